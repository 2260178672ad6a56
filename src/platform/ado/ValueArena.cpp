#include "platform/ado/ValueArena.h"

#include <algorithm>

namespace ado {

namespace {

// A full block holds 32 KB of values: small enough that the room left in a
// recordset's last block hardly counts, large enough that a table of a
// million rows takes a few thousand blocks.
constexpr std::size_t kFullBlockSlots = 4096;

}  // namespace

void ValueSpan::Assign(const std::vector<Variant>& values)
{
    std::copy(values.begin(), values.end(), data_);
}

ValueArena::ValueArena(std::size_t rowWidth)
    : width_(std::max<std::size_t>(rowWidth, 1)),
      rowsPerBlock_(std::max<std::size_t>(1, kFullBlockSlots / width_)),
      rowsNext_(std::min<std::size_t>(rowsPerBlock_, 16))
{
}

ValueArena::~ValueArena()
{
    for (Block& block : blocks_) {
        auto* values = reinterpret_cast<Variant*>(block.storage.get());
        std::destroy(values, values + block.used);
    }
}

Variant* ValueArena::Reserve()
{
    if (blocks_.empty() || blocks_.back().used + width_ > blocks_.back().room) {
        Block block;
        block.room = rowsNext_ * width_;
        block.storage.reset(new std::byte[block.room * sizeof(Variant)]);
        blocks_.push_back(std::move(block));
        rowsNext_ = std::min(rowsNext_ * 2, rowsPerBlock_);
    }
    Block& block = blocks_.back();
    Variant* slot = reinterpret_cast<Variant*>(block.storage.get()) + block.used;
    block.used += width_;
    return slot;
}

}  // namespace ado
