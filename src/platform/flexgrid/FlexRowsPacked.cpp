#include "platform/flexgrid/FlexRowsPacked.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace flex {

namespace {

constexpr std::size_t kFirstChunk = 4096;
constexpr std::size_t kLastChunk = 256 * 1024;
// The most bytes a row's settings or a cell's take before its text.
constexpr std::size_t kMostHeadBytes = 48;

// The flags' two upper bits tell which settings follow.
constexpr std::uint8_t kHasHeight = 0x40;
constexpr std::uint8_t kHasStyle = 0x80;
// A cell's length is shifted by one: the lowest bit tells a style follows.

// Numbers in seven bits a byte, the upper bit telling another byte follows:
// columns, lengths and styles mostly take one byte.
std::byte* PutNumber(std::byte* at, std::uint64_t value)
{
    while (value >= 0x80) {
        *at++ = std::byte(value | 0x80);
        value >>= 7;
    }
    *at++ = std::byte(value);
    return at;
}

std::uint64_t TakeNumber(const std::byte*& at)
{
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = std::uint8_t(*at++);
        value |= std::uint64_t(byte & 0x7F) << shift;
        if (byte < 0x80) return value;
    }
}

// Small numbers of either sign in one byte.
std::uint64_t Signed(std::int64_t value) { return (std::uint64_t(value) << 1) ^ std::uint64_t(value >> 63); }
std::int64_t Unsigned(std::uint64_t value) { return std::int64_t(value >> 1) ^ -std::int64_t(value & 1); }

}  // namespace

// A new chunk when the last has no room: a piece never spans two, so the
// reader moves on when it reaches a chunk's end.
std::byte* FlexRowsPacked::Room(std::size_t bytes)
{
    if (chunks_.empty() || chunks_.back().size - chunks_.back().used < bytes) {
        std::size_t held = 0;
        for (const Chunk& chunk : chunks_) held += chunk.size;
        const std::size_t size = std::max(bytes, std::clamp(held, kFirstChunk, kLastChunk));
        chunks_.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size, 0});
    }
    Chunk& last = chunks_.back();
    return last.bytes.get() + last.used;
}

void FlexRowsPacked::AddRow(Row&& row)
{
    assert((row.flags & (kHasHeight | kHasStyle)) == 0);
    std::byte* const start = Room(kMostHeadBytes);
    std::uint8_t flags = row.flags;
    if (row.height != -1) flags |= kHasHeight;
    if (row.style != 0) flags |= kHasStyle;
    std::byte* at = start;
    *at++ = std::byte(flags);
    at = PutNumber(at, Signed(row.level));
    if (flags & kHasHeight) at = PutNumber(at, Signed(row.height));
    if (flags & kHasStyle) at = PutNumber(at, row.style);
    at = PutNumber(at, row.cells);
    chunks_.back().used += std::size_t(at - start);
    data_.push_back(std::move(row.data));
    previousCol_ = 0;
}

void FlexRowsPacked::AddCell(const Cell& cell)
{
    std::byte* const start = Room(kMostHeadBytes + cell.text.size());
    std::byte* at = PutNumber(start, Signed(std::int64_t(cell.col) - std::int64_t(previousCol_)));
    at = PutNumber(at, (std::uint64_t(cell.text.size()) << 1) | (cell.style != 0 ? 1 : 0));
    if (cell.style != 0) at = PutNumber(at, cell.style);
    if (!cell.text.empty()) std::memcpy(at, cell.text.data(), cell.text.size());
    at += cell.text.size();
    chunks_.back().used += std::size_t(at - start);
    previousCol_ = cell.col;
}

// The next piece; a chunk read to its end goes.
const std::byte* FlexRowsPacked::Next()
{
    while (readAt_ >= chunks_[readChunk_].used) {
        chunks_[readChunk_] = {};
        ++readChunk_;
        readAt_ = 0;
    }
    return chunks_[readChunk_].bytes.get() + readAt_;
}

bool FlexRowsPacked::NextRow(Row& row)
{
    if (readRow_ >= data_.size()) {
        std::vector<Chunk>().swap(chunks_);
        std::vector<ado::Variant>().swap(data_);
        return false;
    }
    const std::byte* const start = Next();
    const std::byte* at = start;
    const auto flags = std::uint8_t(*at++);
    row.flags = flags & std::uint8_t(~(kHasHeight | kHasStyle));
    row.level = int(Unsigned(TakeNumber(at)));
    row.height = (flags & kHasHeight) ? std::int32_t(Unsigned(TakeNumber(at))) : -1;
    row.style = (flags & kHasStyle) ? std::uint32_t(TakeNumber(at)) : 0;
    row.cells = std::uint32_t(TakeNumber(at));
    row.data = std::move(data_[readRow_++]);
    readAt_ += std::size_t(at - start);
    previousCol_ = 0;
    return true;
}

FlexRowsPacked::Cell FlexRowsPacked::NextCell()
{
    const std::byte* const start = Next();
    const std::byte* at = start;
    Cell cell;
    cell.col = std::uint32_t(std::int64_t(previousCol_) + Unsigned(TakeNumber(at)));
    const std::uint64_t length = TakeNumber(at);
    if (length & 1) cell.style = std::uint32_t(TakeNumber(at));
    cell.text = {reinterpret_cast<const char*>(at), std::size_t(length >> 1)};
    at += cell.text.size();
    readAt_ += std::size_t(at - start);
    previousCol_ = cell.col;
    return cell;
}

std::size_t FlexRowsPacked::BytesHeld() const
{
    std::size_t held = data_.capacity() * sizeof(ado::Variant);
    for (const Chunk& chunk : chunks_) held += chunk.size;
    return held;
}

}  // namespace flex
