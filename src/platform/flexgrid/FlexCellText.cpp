#include "platform/flexgrid/FlexCellText.h"

#include "platform/flexgrid/FlexRowPool.h"

#include <cstring>

namespace flex {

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
        const char* block = pool.StoreText(text);
        bits = std::uint64_t(reinterpret_cast<std::uintptr_t>(block));
    }
    Release(pool);
    SetBits(bits);
}

std::string_view FlexCellText::View() const
{
    const std::uint64_t bits = Bits();
    if (bits == 0) return {};
    if (IsInline(bits)) return {reinterpret_cast<const char*>(words_) + 1, std::size_t((bits >> 1) & 7u)};
    return FlexRowPool::TextAt(Pooled(bits));
}

void FlexCellText::Release(FlexRowPool& pool)
{
    const std::uint64_t bits = Bits();
    if (bits != 0 && !IsInline(bits)) pool.FreeText(Pooled(bits));
    SetBits(0);
}

}  // namespace flex
