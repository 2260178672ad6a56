#pragma once
// Amounts as the program shows and writes them: in the notation of the
// locale the test runs in (2,030.00 in English, 2.030,00 in Dutch). Tests
// write the amounts they expect in English notation and put them in the
// locale's with InLocale; what a reader gave back is read with AmountOf.

#include <QLocale>
#include <QRegularExpression>
#include <QString>

#include <string>

namespace testing_support {

// An amount in the locale's notation, thousands separators allowed; `ok`
// tells whether the text was a number at all.
inline double AmountOf(const QString& text, bool* ok = nullptr)
{
    return QLocale().toDouble(text.trimmed(), ok);
}

// The text with every amount in English notation (a comma between thousands,
// a point before the decimals) written in the locale's notation; other
// texts ("incl. 10% opslag", "A.1") stay as they are.
inline QString InLocale(const QString& english)
{
    static const QRegularExpression amount(
        R"((?<![\d.,])(?:\d{1,3}(?:,\d{3})+(?:\.\d+)?|\d+\.\d+)(?![\d]|[.,]\d))");
    const QLocale locale;
    QString text;
    qsizetype from = 0;
    for (auto it = amount.globalMatch(english); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += english.mid(from, match.capturedStart() - from);
        for (const QChar c : match.captured())
            text += c == u',' ? locale.groupSeparator() : c == u'.' ? locale.decimalPoint() : QString(c);
        from = match.capturedEnd();
    }
    return text + english.mid(from);
}

inline std::string InLocale(const char* english) { return InLocale(QString::fromUtf8(english)).toStdString(); }

}  // namespace testing_support
