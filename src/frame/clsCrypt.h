#pragma once
// The scrambler of the users' names in the program database: each character's
// Windows-1252 code is mixed with a key of seven lowercase letters and the
// result is reversed, so Decode undoes Encode and Encode undoes Decode. It
// only hides a name from a casual look; it protects nothing. The key is a
// setting (Registry::UserNameKey).

#include <string>

class clsCrypt {
public:
    clsCrypt();
    explicit clsCrypt(std::string key);

    // A text of as many characters. A character outside Windows-1252 raises
    // an ado::Error.
    std::string Encode(const std::string& text) const;
    std::string Decode(const std::string& text) const;

private:
    unsigned char KeyCode(std::size_t position) const;  // position from 1

    std::string key_;
};
