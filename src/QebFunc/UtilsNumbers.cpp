#include "QebFunc/UtilsNumbers.h"

#include "QebFunc/UtilsText.h"
#include "platform/DecimalRounding.h"
#include "platform/ado/Error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace Utils {

namespace {

constexpr long kDivisionByZero = 11;

[[noreturn]] void RaiseOverflow()
{
    throw ado::Error(ado::err::kOverflow, "Overloop", "Utils");
}

// The user's regional settings: the system locale, unless a test has set a
// default of its own (production never does).
QLocale UserLocale()
{
    return QLocale();
}

// The user's locale for numbers the user types or sees: no thousands
// separators are written, and none are accepted.
QLocale UserNumberLocale()
{
    QLocale locale = UserLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// The date separator is the first character of the short date pattern that is
// outside a day, month or year field.
QString DateSeparator(const QLocale& locale)
{
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && c != u'\'')
            return QString(c);
    }
    return {};
}

// Parses a number in the user's notation; false when the text is no number.
bool ParseUserNumber(const std::string& text, double& value)
{
    bool ok = false;
    const double parsed = UserNumberLocale().toDouble(QString::fromStdString(text), &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// The standard text of a number: up to 15 significant digits, in the user's
// notation. Zero is written without a sign.
std::string UserNumberText(double value)
{
    if (value == 0.0)
        value = 0.0;
    return UserNumberLocale().toString(value, 'g', 15).toStdString();
}

std::string ValueAsEntryText(const ado::Variant& value)
{
    switch (value.Type()) {
    case ado::VarType::Long: return UserNumberText(static_cast<double>(value.AsLong()));
    case ado::VarType::Double: return UserNumberText(value.AsDouble());
    default: return value.ToText();  // Null throws: the caller goes on with an empty text
    }
}

// Notes whether Escape is held while Wait lets events run.
class EscapeWatcher : public QObject {
public:
    bool held = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                held = event->type() == QEvent::KeyPress;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

std::string UserName()
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return qEnvironmentVariable("USER").toStdString();
}

std::string ControlPanel(int eSetting)
{
    const QLocale locale = UserLocale();
    QString value;
    switch (eSetting) {
    case cpDecimal: value = locale.decimalPoint(); break;
    case cpThousand: value = locale.groupSeparator(); break;
    case cpCurrency: value = locale.currencySymbol(); break;
    case cpDate: value = DateSeparator(locale); break;
    case cpShortDate: value = locale.dateFormat(QLocale::ShortFormat); break;
    case cpLongDate: value = locale.dateFormat(QLocale::LongFormat); break;
    case cpLanguage:
        value = QLocale::languageToCode(locale.language(), QLocale::ISO639Part2T).toUpper();
        break;
    default: return {};
    }
    return value.toStdString();
}

void CopyVar(void* pDest, const void* pSrc, std::size_t lLen)
{
    std::memmove(pDest, pSrc, lLen);
}

void Wait(int nSeconds)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime end = now.addMSecs(-now.time().msec()).addSecs(nSeconds);
    EscapeWatcher escape;
    QCoreApplication* app = QCoreApplication::instance();
    if (app)
        app->installEventFilter(&escape);
    while (QDateTime::currentDateTime() < end && !escape.held) {
        if (app)
            QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    if (app)
        app->removeEventFilter(&escape);
}

double Divide(double dTeller, double dNoemer, double dZero)
{
    if (dNoemer == 0.0)
        return dZero;
    const double quotient = dTeller / dNoemer;
    if (std::isinf(quotient) && std::isfinite(dTeller))
        RaiseOverflow();
    return quotient;
}

double Round(double Value, int Decimals)
{
    if (Decimals < 0)
        throw ado::Error(kDivisionByZero, "Deling door nul", "Utils");
    if (Decimals > 9)
        RaiseOverflow();
    if (std::isinf(Value * std::pow(10.0, Decimals)))
        RaiseOverflow();
    return DecimalRounding::Round(Value, Decimals);
}

double StrToDbl(const std::string& sValue, double dError)
{
    const std::string sep = ControlPanel(cpDecimal);
    std::string text = QString::fromStdString(sValue).trimmed().toStdString();
    if (sep != ".")
        text = ReplaceChars(text, {"."}, {sep});
    double value = 0.0;
    return ParseUserNumber(text, value) ? value : dError;
}

std::string DblToStr(double dValue)
{
    if (dValue == 0.0)
        dValue = 0.0;  // no "-0"
    return QString::number(dValue, 'g', 15).toStdString();
}

std::string CheckDecimal(const ado::Variant& vValue, int nDecimalen, bool& bNegatief,
                         double dError)
{
    std::string text;
    const std::string sep = ControlPanel(cpDecimal);
    try {
        text = ValueAsEntryText(vValue);
        bNegatief = bNegatief && !text.empty() && text.front() == '-';

        const QString allowed = QStringLiteral("0123456789") + QString::fromStdString(sep);
        QString kept;
        for (const QChar c : QString::fromStdString(text)) {
            if (allowed.contains(c))
                kept += c;
        }
        text = kept.toStdString();
        if (bNegatief)
            text.insert(0, "-");

        // Only the first separator counts; later ones were slips of the hand.
        const std::size_t first = sep.empty() ? std::string::npos : text.find(sep);
        if (first != std::string::npos) {
            const std::size_t behind = first + sep.size();
            text = text.substr(0, behind) + ReplaceChars(text.substr(behind), {sep}, {""});
        }
    } catch (const std::exception&) {
        // Goes on with the text as cleaned so far.
    }

    double value = 0.0;
    if (!ParseUserNumber(text, value))
        return UserNumberText(dError);
    if (nDecimalen < 0)
        return text;
    return UserNumberText(Round(value, nDecimalen));
}

}  // namespace Utils
