/*
 * Puts texts too long for a cell's eight bytes into the row pool, and reads and frees them there.
 */
#include "platform/flexgrid/FlexCellText.h"

#include "platform/flexgrid/FlexRowPool.h"

namespace flex {

void FlexCellText::AssignPooled(std::string_view text, FlexRowPool& pool)
{
    // Built before Release, because text may point into the old pooled form that Release frees.
    const std::uint64_t bits =
        text.size() <= kInline ? InlineBits(text) : std::uint64_t(reinterpret_cast<std::uintptr_t>(pool.StoreText(text)));
    Release(pool);
    SetBits(bits);
}

std::string_view FlexCellText::PooledView(std::uint64_t bits) { return FlexRowPool::TextAt(Pooled(bits)); }

void FlexCellText::Release(FlexRowPool& pool)
{
    const std::uint64_t bits = Bits();
    if (bits != 0 && !IsInline(bits)) pool.FreeText(Pooled(bits));
    SetBits(0);
}

}  // namespace flex
