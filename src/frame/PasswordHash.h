#pragma once
// Passwords of the program database's users are kept as salted hashes, never
// as text that can be turned back: "1$" + salt + "$" + hash, both base64,
// the hash PBKDF2-HMAC-SHA256 over the password in capitals (passwords have
// always matched without regard to case), cut to 128 bits so that the whole
// fits the 50 characters of the column.

#include <string>

namespace PasswordHash {

// A new hash of the password, with a fresh salt.
std::string Make(const std::string& password);

// Whether the typed password is the one the stored text was made from. An
// empty stored text (a user without a password) takes only an empty one; a
// stored text of another form takes none.
bool Matches(const std::string& stored, const std::string& typed);

}  // namespace PasswordHash
