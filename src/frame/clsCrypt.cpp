#include "frame/clsCrypt.h"

#include "frame/Registry.h"
#include "QebFunc/UtilsText.h"

#include <algorithm>

clsCrypt::clsCrypt() : clsCrypt(Registry::UserNameKey()) {}

// An empty key mixes with a blank rather than dividing by nothing.
clsCrypt::clsCrypt(std::string key) : key_(key.empty() ? std::string(1, ' ') : std::move(key)) {}

// The key from its second character on, starting again at its first after
// its last.
unsigned char clsCrypt::KeyCode(std::size_t position) const
{
    return static_cast<unsigned char>(key_[position % key_.size()]);
}

std::string clsCrypt::Encode(const std::string& text) const
{
    std::vector<std::uint8_t> codes = Utils::AnsiCodes(text);
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<std::uint8_t>(255 - (codes[i] ^ KeyCode(i + 1)));
    std::reverse(codes.begin(), codes.end());
    return Utils::AnsiText(codes);
}

std::string clsCrypt::Decode(const std::string& text) const
{
    std::vector<std::uint8_t> codes = Utils::AnsiCodes(text);
    std::reverse(codes.begin(), codes.end());
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<std::uint8_t>((255 - codes[i]) ^ KeyCode(i + 1));
    return Utils::AnsiText(codes);
}
