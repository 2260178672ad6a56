#include "QebCntrl/NumberText.h"

#include "QebFunc/UtilsNumbers.h"
#include "platform/ui/Modal.h"

#include <QLocale>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace QebCntrl::NumberText {

namespace {

// The text without its blanks and sign; empty when it holds anything but
// digits, points and commas, or no digit at all.
QString NumberBody(const QString& text, bool& negative)
{
    QString body = text.trimmed();
    negative = body.startsWith(u'-');
    if (body.startsWith(u'-') || body.startsWith(u'+'))
        body.remove(0, 1);
    bool digit = false;
    for (const QChar c : body) {
        if (c.unicode() >= '0' && c.unicode() <= '9')
            digit = true;
        else if (c != u'.' && c != u',')
            return {};
    }
    return digit ? body : QString();
}

// Digits in groups of three behind a first group of one to three.
bool ThousandGroups(const QStringList& groups)
{
    if (groups.isEmpty() || groups.front().isEmpty() || groups.front().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return false;
    return true;
}

}  // namespace

namespace {

// The user's decimal character and the other mark of the two, which groups
// thousands in his notation (a point in Dutch settings, a comma in English).
std::pair<QChar, QChar> UsersMarks()
{
    const QString decimal = QLocale().decimalPoint();
    const QChar mark = decimal.isEmpty() ? QChar(u'.') : decimal.front();
    return {mark == u',' ? QChar(u',') : QChar(u'.'), mark == u',' ? QChar(u'.') : QChar(u',')};
}

// Which of the marks in the body is the decimal character: the user's own
// when it stands once; with both marks, the last (once, behind the others);
// the user's grouping mark alone groups thousands when its groups fit, else
// it is taken for a decimal character typed the other way (12.5 in Dutch).
// A null character when there is none; false when the body cannot be read.
bool DecimalMark(const QString& body, QChar& decimal)
{
    const auto [own, grouping] = UsersMarks();
    const qsizetype owns = body.count(own);
    const qsizetype groups = body.count(grouping);
    decimal = QChar();
    if (owns > 0 && groups > 0) {
        decimal = body[std::max(body.lastIndexOf(u'.'), body.lastIndexOf(u','))];
        return body.count(decimal) == 1;
    }
    if (owns == 1)
        decimal = own;
    else if (owns > 1)
        return ThousandGroups(body.split(own));
    else if (groups == 1 && !ThousandGroups(body.split(grouping)))
        decimal = grouping;
    return true;
}

std::optional<double> ReadNumberBody(const QString& body, bool negative)
{
    QChar decimal;
    if (!DecimalMark(body, decimal))
        return std::nullopt;
    const qsizetype at = decimal.isNull() ? body.size() : body.indexOf(decimal);
    QString whole = body.left(at);
    const QString fraction = body.mid(at + 1);
    if (fraction.contains(u'.') || fraction.contains(u','))
        return std::nullopt;
    if (whole.contains(u'.') || whole.contains(u',')) {
        const QChar group = whole.contains(u'.') ? QChar(u'.') : QChar(u',');
        if (whole.contains(group == u'.' ? u',' : u'.') || !ThousandGroups(whole.split(group)))
            return std::nullopt;
        whole.remove(group);
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QStringLiteral("%1.%2").arg(whole.isEmpty() ? QStringLiteral("0") : whole,
                                                fraction.isEmpty() ? QStringLiteral("0") : fraction)
                             .toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::optional<double> ReadDouble(const QString& text)
{
    bool negative = false;
    const QString body = NumberBody(text, negative);
    if (!body.isEmpty())
        return ReadNumberBody(body, negative);
    if (!text.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    // A number the program wrote with an exponent (1E+20, or 5,5e+16 as
    // GeneralText writes a large figure in the user's notation) is still
    // read, and not taken for arithmetic with the number e.
    bool ok = false;
    double value = QLocale::c().toDouble(text.trimmed(), &ok);
    const QString point = QLocale().decimalPoint();
    if (!ok && point != u'.') {
        QString written = text.trimmed();
        if (!written.contains(u'.'))
            value = QLocale::c().toDouble(written.replace(point, QStringLiteral(".")), &ok);
    }
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void TellNoNumber()
{
    ui::MsgBox("Er is geen geldig getal ingevoerd!", ui::vbOKOnly + ui::vbExclamation);
}

bool LooksLikeNumber(const QString& text)
{
    bool negative = false;
    return !NumberBody(text, negative).isEmpty();
}

double RoundWhole(double value)
{
    return std::nearbyint(value);  // the default rounding mode sends halves to even
}

std::optional<std::int32_t> ReadWhole(const QString& text)
{
    const std::optional<double> value = ReadDouble(text);
    if (!value)
        return std::nullopt;
    const double whole = RoundWhole(*value);
    if (whole < std::numeric_limits<std::int32_t>::min() ||
        whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

QChar TypedDecimalCharacter()
{
    return QLocale().toString(1.2).contains(u'.') ? QChar(u'.') : QChar(u',');
}

QString GeneralText(double value)
{
    // The program's number text has a point; the user sees his own separator.
    QString text = QString::fromStdString(Utils::DblToStr(value));
    return text.replace(u'.', QLocale().decimalPoint());
}

double LeadingNumber(const QString& text)
{
    QString number;
    bool point = false;
    bool exponent = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        const QChar last = number.isEmpty() ? QChar() : number.back();
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if ((c == u'-' || c == u'+') && (number.isEmpty() || last == u'E')) {
            number += c;
        } else if (c == u'.' && !point && !exponent) {
            point = true;
            number += c;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && !exponent &&
                   !number.isEmpty() && last.isDigit()) {
            exponent = true;
            number += u'E';
        } else {
            break;
        }
    }
    while (!number.isEmpty() && !number.back().isDigit() && number.back() != u'.')
        number.chop(1);  // a sign or exponent mark without digits behind it
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

std::optional<QDate> ReadDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QLocale locale;
    const QString forms[] = {QStringLiteral("d-M-yyyy"), QStringLiteral("d/M/yyyy"),
                             QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-M-d"),
                             locale.dateFormat(QLocale::ShortFormat),
                             locale.dateFormat(QLocale::LongFormat)};
    for (const QString& form : forms) {
        const QDate date = QDate::fromString(trimmed, form);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

}  // namespace QebCntrl::NumberText
