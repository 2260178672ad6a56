#pragma once
// Utils: taking texts apart, cutting, replacing and filtering characters, and
// the reversible scrambler. Texts are UTF-8; lengths and positions count
// characters, and every search compares case-sensitively.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Utils {

enum eCheckStringEnum { csNormal = 0, csUpper = 1, csLower = 2, csDigits = 4 };

enum eCryptEnum { cmEncrypt = 1, cmDecrypt = 2 };

// The text without the blanks (spaces) at either end.
std::string TrimBlanks(std::string_view text);

// Segment nNumber (from 1) of sStr split at every sChr; an empty text for a segment
// that is not there, a number below 1 or an empty separator.
std::string StringPart(const std::string& sStr, const std::string& sChr, int nNumber);

// sTekst cut before the earliest occurrence of any of sBreak, then to at most
// nLen characters. A negative nLen raises an ado::Error.
std::string TrimString(const std::string& sTekst, const std::vector<std::string>& sBreak,
                       int nLen = 255);

// Replaces, entry by entry, every sChars[i] by sNews[i]; inserted text is not
// searched again for the same entry. When sNews runs short, the text as
// replaced so far comes back. Empty entries are skipped.
std::string ReplaceChars(const std::string& sString, const std::vector<std::string>& sChars,
                         const std::vector<std::string>& sNews);

// Keeps the ASCII letters, the digits when eType holds csDigits, and the other
// characters found in sCodeTabel; then upper- or lower-cases the result.
// Both csUpper and csLower cancel out, and are taken out of eType.
std::string CheckString(const std::string& sValue, const std::string& sCodeTabel, int& eType);

// The Windows-1252 codes of a text's characters, and the text of such codes;
// a character outside that code page raises an ado::Error.
std::vector<std::uint8_t> AnsiCodes(const std::string& text);
std::string AnsiText(const std::vector<std::uint8_t>& codes);

// Scrambles (cmEncrypt) or unscrambles (any other mode) a text without a key;
// the result has as many characters. Each character must be one of the
// Windows-1252 code page; any other raises an ado::Error.
std::string Crypt(const std::string& sStr, int eMode);

}  // namespace Utils
