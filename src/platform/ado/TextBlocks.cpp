#include "platform/ado/TextBlocks.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>

namespace ado {

namespace {

// A full block holds some 40 KB of texts (a thousand of a usual length): few
// enough blocks for a table of a million rows, little room left over in a
// recordset's last one. Blocks start at a few hundred bytes, so a small
// recordset stays small.
constexpr std::size_t kFullBlockBytes = 40 * 1024;
// A text longer than this (a long note) is kept on its own: it would leave
// too much of a block unused.
constexpr std::size_t kLongestInBlock = 1024;

// While a block is being filled its count stands this much higher than the
// texts alive in it, so that texts ending meanwhile never bring it to zero;
// the filler takes the bias back, less the texts it made, when it moves on.
constexpr std::uint32_t kFillBias = 1u << 30;

}  // namespace

struct TextBlocks::Block {
    std::atomic<std::uint32_t> live{kFillBias};  // the holders of its texts, and the bias while it is filled
};

constexpr std::size_t kHeader = (sizeof(std::atomic<std::uint32_t>) + alignof(std::max_align_t) - 1) /
                                alignof(std::max_align_t) * alignof(std::max_align_t);

TextBlocks::~TextBlocks() { FinishBlock(); }

TextBlocks::TextBlocks(TextBlocks&& other) noexcept
    : current_(other.current_), used_(other.used_), room_(other.room_), made_(other.made_),
      nextBytes_(other.nextBytes_)
{
    other.current_ = nullptr;
}

Variant TextBlocks::Text(std::string_view text)
{
    if (text.empty() || text.size() > kLongestInBlock) return Variant(text);
    const std::size_t bytes = Variant::TextNodeBytes(text.size());
    if (!current_ || used_ + bytes > room_) StartBlock(bytes);
    auto* start = reinterpret_cast<std::byte*>(current_);
    Variant value = Variant::TextAt(start + used_, std::uint32_t(used_), text);
    used_ += bytes;
    ++made_;
    return value;
}

void TextBlocks::StartBlock(std::size_t first)
{
    FinishBlock();
    room_ = kHeader + std::max(nextBytes_, first);
    current_ = ::new (::operator new(room_)) Block;
    used_ = kHeader;
    made_ = 0;
    nextBytes_ = std::min(nextBytes_ * 2, kFullBlockBytes);
}

void TextBlocks::FinishBlock()
{
    if (!current_) return;
    Block* block = current_;
    current_ = nullptr;
    if (block->live.fetch_sub(kFillBias - made_, std::memory_order_acq_rel) == kFillBias - made_) {
        block->~Block();
        ::operator delete(block);
    }
}

void TextBlocks::Join(std::byte* start) noexcept
{
    reinterpret_cast<Block*>(start)->live.fetch_add(1, std::memory_order_relaxed);
}

void TextBlocks::Leave(std::byte* start) noexcept
{
    auto* block = reinterpret_cast<Block*>(start);
    if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        ::operator delete(block);
    }
}

}  // namespace ado
