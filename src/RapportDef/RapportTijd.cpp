/*
 * Writes a moment as date or time text and reads stored values back into moments. The date text
 * has a fixed form, while the time text borrows its separator from the user's locale. AlsMoment
 * takes date values and texts, and answers with no value for other types or texts it cannot read.
 */
#include "RapportDef/RapportTijd.h"

#include "platform/ado/DateText.h"

#include <cmath>

#include <QLocale>
#include <QRegularExpression>

namespace RapportTijd {

namespace {

// The character between hours and minutes in the user's short time format.
QString TimeSeparator()
{
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    const qsizetype hours = format.indexOf(QRegularExpression("[hH]"));
    // Starts at the hour letter, so a sign before it is not mistaken for the separator: "HH:mm"
    // gives ":" and "H.mm" gives ".".
    for (qsizetype i = hours < 0 ? 0 : hours; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (!c.isLetter() && !c.isSpace()) return QString(c);
    }
    return QStringLiteral(":");
}

}  // namespace

std::string DatumTekst(const QDateTime& moment)
{
    return moment.date().toString(QStringLiteral("dd-MM-yyyy")).toStdString();
}

std::string TijdTekst(const QDateTime& moment)
{
    const QString separator = TimeSeparator();
    const QTime time = moment.time();
    // Seconds are written as 00 whatever the moment holds: 09:05:47 becomes "09:05:00" with a
    // colon as separator. The marker %2 occurs twice, so one arg call fills both places.
    return (QStringLiteral("%1%2%3%2%4")
                .arg(time.hour(), 2, 10, QChar('0'))
                .arg(separator)
                .arg(time.minute(), 2, 10, QChar('0'))
                .arg(QStringLiteral("00")))
        .toStdString();
}

}  // namespace RapportTijd

namespace RapportTijd {

std::optional<QDateTime> AlsMoment(const ado::Variant& value)
{
    ado::Date date;
    if (value.Type() == ado::VarType::Date) {
        date = value.AsDate();
    } else if (!value.IsText() || !ado::DateText::Parse(value.AsText(), date)) {
        if (!value.IsText()) return std::nullopt;
        // Reached only by texts that DateText::Parse has refused; the formats below are tried in
        // their order.
        const QString text = QString::fromUtf8(QByteArrayView(value.AsText())).trimmed();
        for (const char* format : {"dd-MM-yyyy", "d-M-yyyy", "HH:mm:ss", "HH:mm", "H:mm"}) {
            const QDateTime moment = QDateTime::fromString(text, QString::fromLatin1(format));
            if (moment.isValid()) return moment;
            const QTime time = QTime::fromString(text, QString::fromLatin1(format));
            if (time.isValid()) return QDateTime(QDate(1899, 12, 30), time);
        }
        return std::nullopt;
    }
    // The serial counts days from 30 December 1899, with the time as a fraction: 2.25 is 1 January
    // 1900, 06:00.
    const double days = std::floor(date.serial);
    // Rounding to whole milliseconds removes the small error of the binary fraction. The result is
    // added to midnight, so a fraction that rounds up to a full day carries into the next date.
    const qint64 millis = std::llround((date.serial - days) * 86400000.0);
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(days)), QTime(0, 0)).addMSecs(millis);
}

}  // namespace RapportTijd
