#include "platform/flexgrid/FlexCellText.h"

#include <cstring>
#include <new>

namespace flex {

namespace {

// The heap form: the length, then the bytes (no terminating zero).
using Length = std::size_t;

}  // namespace

FlexCellText& FlexCellText::operator=(const FlexCellText& other)
{
    if (this != &other) Assign(other.View());
    return *this;
}

FlexCellText& FlexCellText::operator=(FlexCellText&& other) noexcept
{
    if (this != &other) {
        Free();
        bits_ = other.bits_;
        other.bits_ = 0;
    }
    return *this;
}

void FlexCellText::Assign(std::string_view text)
{
    // The bytes may be this text's own: they are read before the old form goes.
    std::uint64_t bits = 0;
    if (text.size() <= kInline) {
        if (!text.empty()) {
            bits = 1u | (std::uint64_t(text.size()) << 1);
            unsigned char bytes[8] = {};
            std::memcpy(bytes + 1, text.data(), text.size());
            std::uint64_t packed = 0;
            std::memcpy(&packed, bytes, sizeof packed);
            bits |= packed;
        }
    } else {
        const Length length = Length(text.size());
        auto* block = static_cast<char*>(::operator new(sizeof(Length) + text.size()));
        std::memcpy(block, &length, sizeof length);
        std::memcpy(block + sizeof(Length), text.data(), text.size());
        bits = std::uint64_t(reinterpret_cast<std::uintptr_t>(block));
    }
    Free();
    bits_ = bits;
}

std::string_view FlexCellText::View() const
{
    if (bits_ == 0) return {};
    if (IsInline())
        return {reinterpret_cast<const char*>(&bits_) + 1, std::size_t((bits_ >> 1) & 7u)};
    const char* block = Heap();
    Length length = 0;
    std::memcpy(&length, block, sizeof length);
    return {block + sizeof(Length), length};
}

const char* FlexCellText::Heap() const { return reinterpret_cast<const char*>(std::uintptr_t(bits_)); }

void FlexCellText::Free()
{
    if (bits_ != 0 && !IsInline()) ::operator delete(const_cast<char*>(Heap()));
    bits_ = 0;
}

}  // namespace flex
