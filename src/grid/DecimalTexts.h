#pragma once
// Numbers of at most two decimals (amounts in cents, quantities, factors) as
// a cell shows them: as QLocale writes them in format 'g' with fifteen
// digits and without group separators, made here digit by digit. A fill of
// 100,000 rows writes several such numbers per row, and each text Qt makes
// (or each search for one made before) costs more than the row's own work.
// Made so only where the locale writes a set of probes (every length, both
// signs, one and two decimals, every digit, trailing zeros) exactly so;
// otherwise, and for numbers with more decimals, negative zero, longer
// numbers or numbers Qt would write with an exponent, there is no text here
// and the caller asks the locale.

#include <QLocale>

#include <cstddef>
#include <string>

class DecimalTexts {
public:
    explicit DecimalTexts(const QLocale& locale);

    // Sets `text` to what the locale writes for the value and answers true,
    // or answers false where the locale itself must be asked.
    bool Write(double value, std::string& text) const;
    // As Write, into `text`'s own bytes: the text's length, 0 where the
    // locale must be asked.
    static constexpr std::size_t kLongest = 32;
    std::size_t Write(double value, char (&text)[kLongest]) const { return usable_ ? Make(value, text) : 0; }

    // The locale's own text for the value, as a cell shows it.
    static std::string OfLocale(const QLocale& locale, double value);

private:
    std::size_t Make(double value, char (&text)[kLongest]) const;

    bool usable_ = false;
    std::string minus_;
    std::string point_;
};
