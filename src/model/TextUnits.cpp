#include "model/TextUnits.h"

#include <algorithm>

namespace model {

namespace {

// Bytes of the UTF-8 sequence that starts with `lead`; a stray continuation
// byte counts as a character of its own.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::size_t CountUnits(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[offset]));
        units += length == 4 ? 2 : 1;
        offset += length;
    }
    return units;
}

std::size_t OffsetAfterUnits(std::string_view text, std::size_t count)
{
    std::size_t offset = 0;
    for (std::size_t units = 0; units < count;) {
        if (offset >= text.size()) return std::string_view::npos;
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[offset]));
        units += length == 4 ? 2 : 1;
        offset = std::min(offset + length, text.size());
    }
    return offset;
}

}  // namespace model
