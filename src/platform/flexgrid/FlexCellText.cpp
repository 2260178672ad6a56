#include "platform/flexgrid/FlexCellText.h"

#include "platform/flexgrid/FlexRowPool.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace flex {

namespace {

// The pooled form: the length, then the bytes (no terminating zero).
using Length = std::uint32_t;

std::size_t PooledBytes(std::size_t length) { return sizeof(Length) + length; }

}  // namespace

void FlexCellText::Assign(std::string_view text, FlexRowPool& pool)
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
        if (text.size() > std::numeric_limits<Length>::max()) throw std::length_error("FlexCellText: text too long");
        const Length length = Length(text.size());
        auto* block = static_cast<char*>(pool.Allocate(PooledBytes(text.size())));
        std::memcpy(block, &length, sizeof length);
        std::memcpy(block + sizeof(Length), text.data(), text.size());
        bits = std::uint64_t(reinterpret_cast<std::uintptr_t>(block));
    }
    Release(pool);
    bits_ = bits;
}

std::string_view FlexCellText::View() const
{
    if (bits_ == 0) return {};
    if (IsInline())
        return {reinterpret_cast<const char*>(&bits_) + 1, std::size_t((bits_ >> 1) & 7u)};
    const char* block = Pooled();
    Length length = 0;
    std::memcpy(&length, block, sizeof length);
    return {block + sizeof(Length), length};
}

void FlexCellText::Release(FlexRowPool& pool)
{
    if (bits_ != 0 && !IsInline()) pool.Free(const_cast<char*>(Pooled()), PooledBytes(View().size()));
    bits_ = 0;
}

}  // namespace flex
