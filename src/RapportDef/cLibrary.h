#pragma once
// Small conversions of the report-definition library: keys of bracketed
// settings strings such as "[FNM=Arial][FSZ=825]", texts to Booleans and
// numbers, and whether a file exists.

#include "platform/ado/Variant.h"

#include <cstdint>
#include <string>

class cLibrary {
public:
    // True for "-1" and "true" in any case.
    bool fnStr2Boolean(const std::string& text) const;
    // 0 for Null or a value that is no number in the user's notation (a point
    // is read too); otherwise rounded half to even. A number outside the 16-bit
    // range raises an overflow error.
    std::int16_t fnStr2Integer(const ado::Variant& value) const;
    // 0 for Null or a value that is no number; otherwise with its fraction.
    float fnStr2Single(const ado::Variant& value) const;
    // True when the name, trimmed, is not empty and names a file or folder that
    // is not hidden; wildcards in the last part match any entry.
    bool ExistFile(const std::string& name) const;
    // LeesOptie(s, item + option).
    std::string LeesOpmaak(const std::string& settings, const std::string& item,
                           const std::string& option) const;
    // The text between key + "=" (found case-sensitively) and the next "]";
    // "" when the key is absent. A key without a closing "]" raises an error.
    std::string LeesOptie(const std::string& settings, const std::string& key) const;
    // True for "J" and "Y" in any case.
    bool fnJN2Bool(const std::string& text) const;
};
