#pragma once
// Whole numbers as a QLocale writes them in format 'f' without decimals,
// made here digit by digit: the years grid of a large plan shows hundreds of
// thousands of different amounts, and each text Qt makes costs a walk
// through the locale's number formatting. Made so only where the locale
// writes a set of probes (every length up to fifteen digits, both signs,
// every digit) exactly so; otherwise, and for zero and longer numbers, there
// is no text here and the caller asks the locale.

#include <QLocale>

#include <string>

class WholeNumberTexts {
public:
    explicit WholeNumberTexts(const QLocale& locale);

    // Sets `text` to what the locale writes for the value and answers true,
    // or answers false where the locale itself must be asked.
    bool Write(double value, std::string& text) const;

private:
    void Make(double value, std::string& text) const;

    bool usable_ = false;
    std::string minus_;
    std::string group_;  // empty where the locale groups no digits
};
