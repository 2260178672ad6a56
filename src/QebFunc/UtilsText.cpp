/*
 * Cuts, splits, filters and converts UTF-8 texts, and scrambles them reversibly by rotating the
 * bits of their code page values. Searching and cutting work directly on the bytes, while
 * filtering and code page work go through QString. AnsiCodes, AnsiText and Crypt share one pair of
 * lookups between characters and byte values. Nothing is kept between calls, but CheckString may
 * also change its eType argument. A negative length or a character outside the code page ends in
 * the same ado::Error.
 */
#include "QebFunc/UtilsText.h"

#include "platform/ado/Error.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace Utils {

// Only spaces go; tabs and line ends stay. For " ab " the first non-blank is at 1 and the last at
// 2, so two characters are taken.
std::string TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}


namespace {

constexpr long kInvalidCall = 5;

[[noreturn]] void RaiseInvalidCall()
{
    throw ado::Error(kInvalidCall, "Ongeldige procedure-aanroep of ongeldig argument", "Utils");
}

// Byte length of the first nChars characters of a UTF-8 text.
std::size_t Utf8PrefixLength(const std::string& text, std::size_t nChars)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx and are not counted, so a cut never falls
        // inside a character. For "é1" and nChars 1 the bytes are C3 A9 31 and the result is 2.
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && count++ == nChars)
            return i;
    }
    return text.size();
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

bool IsAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// The characters of Windows-1252 from 0x80 to 0x9F; the five codes that the
// page leaves free map to the control characters of the same number.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t CharacterOfCode(std::uint8_t code)
{
    return (code >= 0x80 && code <= 0x9F) ? kCp1252High[code - 0x80] : char16_t{code};
}

// Inverse of CharacterOfCode: the table holds no duplicates, so each byte value can be found again
// from its character.
std::uint8_t CodeOfCharacter(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<std::uint8_t>(c);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] == c)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    RaiseInvalidCall();
}

// Rotates b by |n| bits: to the left for n > 0, to the right otherwise.
std::uint8_t RotateByte(std::uint8_t b, int n)
{
    const int bits = (n < 0 ? -n : n) % 8;
    if (bits == 0)
        return b;
    // The cast drops the bits shifted beyond the byte: 0x81 turned left by 3 gives 0x408 | 0x04,
    // which is cut to 0x0C.
    if (n > 0)
        return static_cast<std::uint8_t>((b << bits) | (b >> (8 - bits)));
    return static_cast<std::uint8_t>((b >> bits) | (b << (8 - bits)));
}

// Rotation amounts, by position modulo 3.
constexpr std::array<int, 3> kRotations = {3, 1, 2};

}  // namespace

std::string StringPart(const std::string& sStr, const std::string& sChr, int nNumber)
{
    if (nNumber < 1 || sChr.empty())
        return {};
    // Skips nNumber - 1 separators, then takes the text up to the next one or the end: part 2 of
    // "a;b;c" split at ";" starts at 2, ends at 3 and is "b".
    std::size_t start = 0;
    for (int segment = 1; segment < nNumber; ++segment) {
        const std::size_t found = sStr.find(sChr, start);
        if (found == std::string::npos)
            return {};
        start = found + sChr.size();
    }
    const std::size_t end = sStr.find(sChr, start);
    return sStr.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string TrimString(const std::string& sTekst, const std::vector<std::string>& sBreak,
                       int nLen)
{
    if (nLen < 0)
        RaiseInvalidCall();
    std::string text = sTekst;
    // Each cut shortens the text that the next entry searches.
    for (const std::string& entry : sBreak) {
        const std::size_t found = text.find(entry);
        if (found != std::string::npos)
            text.erase(found);
    }
    text.erase(Utf8PrefixLength(text, static_cast<std::size_t>(nLen)));
    return text;
}

std::string ReplaceChars(const std::string& sString, const std::vector<std::string>& sChars,
                         const std::vector<std::string>& sNews)
{
    std::string text = sString;
    for (std::size_t i = 0; i < sChars.size(); ++i) {
        if (i >= sNews.size())
            return text;
        const std::string& find = sChars[i];
        const std::string& replacement = sNews[i];
        if (find.empty() || find == replacement)
            continue;
        // The search resumes behind the inserted text; otherwise replacing "a" by "aa" would never
        // end. Later entries do search it: "a" to "b" followed by "b" to "c" turns "a" into "c".
        for (std::size_t at = text.find(find); at != std::string::npos;
             at = text.find(find, at + replacement.size())) {
            text.replace(at, find.size(), replacement);
        }
    }
    return text;
}

std::string CheckString(const std::string& sValue, const std::string& sCodeTabel, int& eType)
{
    if ((eType & csUpper) && (eType & csLower))
        eType &= ~(csUpper | csLower);

    const QList<uint> table = QString::fromStdString(sCodeTabel).toUcs4();
    QString kept;
    for (const uint c : QString::fromStdString(sValue).toUcs4()) {
        const char32_t ch = static_cast<char32_t>(c);
        // Digits depend on csDigits alone; listing them in sCodeTabel does not keep them.
        const bool keep = IsAsciiLetter(ch) ? true
                          : IsAsciiDigit(ch) ? (eType & csDigits) != 0
                                             : table.contains(c);
        if (keep)
            kept += QString::fromUcs4(&ch, 1);
    }
    if (eType & csUpper)
        kept = kept.toUpper();
    else if (eType & csLower)
        kept = kept.toLower();
    return kept.toStdString();
}

std::vector<std::uint8_t> AnsiCodes(const std::string& text)
{
    const QString characters = QString::fromStdString(text);
    std::vector<std::uint8_t> codes;
    codes.reserve(static_cast<std::size_t>(characters.size()));
    for (const QChar c : characters) codes.push_back(CodeOfCharacter(c.unicode()));
    return codes;
}

std::string AnsiText(const std::vector<std::uint8_t>& codes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(codes.size()));
    for (const std::uint8_t code : codes) text += QChar(CharacterOfCode(code));
    return text.toStdString();
}

std::string Crypt(const std::string& sStr, int eMode)
{
    const QString text = QString::fromStdString(sStr);
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The amounts run 1, 2, 3 and then repeat, starting at the first character. "A" is 0x41;
        // turned left by 1 it becomes 0x82, written as U+201A, and decrypting turns that right by
        // 1 to 0x41 again.
        const int amount = kRotations[static_cast<std::size_t>((i + 1) % 3)];
        const std::uint8_t code = CodeOfCharacter(text[i].unicode());
        result += QChar(CharacterOfCode(RotateByte(code, eMode == cmEncrypt ? amount : -amount)));
    }
    return result.toStdString();
}

}  // namespace Utils
