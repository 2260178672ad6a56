#include "RapportDef/RapportTijd.h"

#include <QLocale>
#include <QRegularExpression>

namespace RapportTijd {

namespace {

// The character between hours and minutes in the user's short time format.
QString TimeSeparator()
{
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    const qsizetype hours = format.indexOf(QRegularExpression("[hH]"));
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
    return (QStringLiteral("%1%2%3%2%4")
                .arg(time.hour(), 2, 10, QChar('0'))
                .arg(separator)
                .arg(time.minute(), 2, 10, QChar('0'))
                .arg(QStringLiteral("00")))
        .toStdString();
}

}  // namespace RapportTijd
