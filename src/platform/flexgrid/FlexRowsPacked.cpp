#include "platform/flexgrid/FlexRowsPacked.h"

#include "platform/flexgrid/FlexVarint.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace flex {

static_assert(std::endian::native == std::endian::little, "a short text keeps its length in the lowest byte");

namespace {

constexpr std::size_t kFirstChunk = 4096;
constexpr std::size_t kLastChunk = 256 * 1024;
// Shapes beyond this many are not kept in the table: a row of such a shape
// carries it along (a grid whose rows hardly repeat a shape).
constexpr std::size_t kMostShapes = 4096;

// What a row's data is, in the two upper bits of its shape's first byte.
enum DataKind : std::uint8_t { kNoData = 0, kKey = 1, kOtherData = 2 };

// The piece of a cell with a text: 0-3 one of the column's last short texts,
// 4 the text of the cell before in the row, 5-20 a number (the kind of
// number in the four bits after 5, then its digits as one number), 21-24 a
// text that ends in a number (a code, a numbered name): one of the column's
// last short texts followed by digits, then the digits as one number; 25 the
// same with the text before the digits as its count and bytes; from 26 on
// the text's bytes (their count after 26).
constexpr std::uint64_t kBeforeText = 4;
constexpr std::uint64_t kNumber = 5;
constexpr std::uint64_t kHeadAndNumber = 21;
constexpr std::uint64_t kNewHeadAndNumber = 25;
constexpr std::uint64_t kBytes = 26;

// Small numbers of either sign in one byte.
std::uint64_t Signed(std::int64_t value) { return (std::uint64_t(value) << 1) ^ std::uint64_t(value >> 63); }
std::int64_t Unsigned(std::uint64_t value) { return std::int64_t(value >> 1) ^ -std::int64_t(value & 1); }

// A number's text from its kind (bit 0 a minus sign, bit 1 thousands
// grouped with commas, bits 2-3 the count of decimals after a point) and
// its digits, written backwards into `buffer`.
struct NumberText {
    char buffer[48];
    std::string_view Make(unsigned kind, std::uint64_t digits)
    {
        const unsigned decimals = kind >> 2;
        char* const end = buffer + sizeof buffer;
        char* at = end;
        for (unsigned i = 0; i < decimals; ++i) {
            *--at = char('0' + digits % 10);
            digits /= 10;
        }
        if (decimals > 0) *--at = '.';
        unsigned inGroup = 0;
        do {
            if ((kind & 2) && inGroup == 3) {
                *--at = ',';
                inGroup = 0;
            }
            *--at = char('0' + digits % 10);
            digits /= 10;
            ++inGroup;
        } while (digits > 0);
        if (kind & 1) *--at = '-';
        return {at, std::size_t(end - at)};
    }
};

// The kind and digits of a number text that reads back exactly as it is
// (amounts, quantities, years, codes made of digits); false for any other.
bool AsNumber(std::string_view text, unsigned& kind, std::uint64_t& digits)
{
    if (text.empty() || text.size() > 15) return false;
    const bool minus = text[0] == '-';
    bool grouped = false;
    int decimals = -1;
    unsigned count = 0;
    digits = 0;
    for (std::size_t i = minus ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + unsigned(c - '0');
            ++count;
            if (decimals >= 0) ++decimals;
        } else if (c == ',' && decimals < 0) {
            grouped = true;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || decimals > 3) return false;
    kind = (minus ? 1u : 0u) | (grouped ? 2u : 0u) | unsigned(std::max(decimals, 0) << 2);
    NumberText made;
    return made.Make(kind, digits) == text;
}

// The digits a text ends in, as one number, and the text before them: a
// text before them of at most `mostHead` bytes, not ending in a digit, and
// digits that read back as the number (no leading zero, at most eighteen).
bool EndsInNumber(std::string_view text, std::size_t mostHead, std::string_view& head, std::uint64_t& digits)
{
    std::size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    const std::size_t count = text.size() - start;
    if (count == 0 || count > 18 || start == 0 || start > mostHead || (count > 1 && text[start] == '0')) return false;
    head = text.substr(0, start);
    digits = 0;
    for (std::size_t i = start; i < text.size(); ++i) digits = digits * 10 + unsigned(text[i] - '0');
    return true;
}

}  // namespace

// A new chunk when the last has no room: a row never spans two, so the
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

FlexRowsPacked::ShortText FlexRowsPacked::Short(std::string_view text)
{
    char bytes[sizeof(ShortText)] = {};
    bytes[0] = char(text.size());
    std::memcpy(bytes + 1, text.data(), text.size());
    ShortText made;
    std::memcpy(made.words, bytes, sizeof bytes);
    return made;
}

std::size_t FlexRowsPacked::Find(const Recent& recent, const ShortText& text)
{
    std::size_t place = 0;
    while (place < recent.size() && !(recent[place] == text)) ++place;
    return place;
}

// The text first among the column's recent ones, those before `from` one
// place down (the one at `from` goes); the text's view there.
std::string_view FlexRowsPacked::Bring(Recent& recent, std::size_t from, ShortText text)
{
    for (std::size_t i = from; i > 0; --i) recent[i] = recent[i - 1];
    recent[0] = text;
    return recent[0].View();
}

// The row's settings and its cells' columns, styles and empty texts.
std::string_view FlexRowsPacked::PutShape(const Row& row, int dataKind, std::span<const Cell> cells)
{
    assert(row.flags < 0x40);
    const std::size_t most = 1 + 4 * kMostVarintBytes + 2 * kMostVarintBytes * cells.size();
    if (shape_.size() < most) shape_.resize(most);
    char* const start = shape_.data();
    char* at = start;
    *at++ = char(row.flags | (dataKind << 6));
    at = PutVarint(at, Signed(row.level));
    at = PutVarint(at, Signed(row.height));
    at = PutVarint(at, row.style);
    at = PutVarint(at, cells.size());
    std::uint32_t col = 0;
    for (const Cell& cell : cells) {
        at = PutVarint(at, Signed(std::int64_t(cell.col) - std::int64_t(col)));
        at = PutVarint(at, (std::uint64_t(cell.style) << 1) | (cell.text.empty() ? 1 : 0));
        col = cell.col;
    }
    return {start, std::size_t(at - start)};
}

char* FlexRowsPacked::PutText(char* at, Recent* recent, std::string_view text, std::string_view before)
{
    const bool isShort = recent && text.size() <= kShortText;
    ShortText shortText;
    if (isShort) {
        shortText = Short(text);
        if (const std::size_t place = Find(*recent, shortText); place < recent->size()) {
            Bring(*recent, place, shortText);
            return PutVarint(at, place);
        }
    }
    unsigned kind = 0;
    std::uint64_t digits = 0;
    std::string_view head;
    if (text == before) {
        at = PutVarint(at, kBeforeText);
    } else if (isShort && AsNumber(text, kind, digits)) {  // its text is made among the column's
        at = PutVarint(at, kNumber + kind);
        at = PutVarint(at, digits);
    } else if (recent && EndsInNumber(text, kShortText, head, digits)) {
        // The text before the digits goes among the column's texts, not the whole.
        const ShortText shortHead = Short(head);
        const std::size_t place = Find(*recent, shortHead);
        if (place < recent->size()) {
            at = PutVarint(at, kHeadAndNumber + place);
        } else {
            at = PutVarint(at, kNewHeadAndNumber);
            at = PutVarint(at, head.size());
            std::memcpy(at, head.data(), head.size());
            at += head.size();
        }
        Bring(*recent, std::min(place, recent->size() - 1), shortHead);
        return PutVarint(at, digits);
    } else {
        at = PutVarint(at, kBytes + text.size());
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
    if (isShort) Bring(*recent, recent->size() - 1, shortText);
    return at;
}

void FlexRowsPacked::Add(Row&& row, std::span<const Cell> cells)
{
    assert(!reading_);
    const int dataKind = row.data.IsText() ? kKey : row.data.IsEmpty() ? kNoData : kOtherData;
    const std::string_view shapeBytes = PutShape(row, dataKind, cells);
    const std::string_view key = dataKind == kKey ? row.data.AsText() : std::string_view();
    std::size_t most = 4 * kMostVarintBytes + shapeBytes.size() + key.size();
    for (const Cell& cell : cells) most += 2 * kMostVarintBytes + cell.text.size();
    char* const start = reinterpret_cast<char*>(Room(most));
    char* at = start;
    auto shape = shapeNumbers_.find(shapeBytes);
    if (shape == shapeNumbers_.end() && shapes_.size() < kMostShapes) {
        shape = shapeNumbers_.emplace(std::string(shapeBytes), std::uint32_t(shapes_.size())).first;
        shapes_.push_back(&shape->first);
    }
    if (shape != shapeNumbers_.end()) {
        at = PutVarint(at, std::uint64_t(shape->second) + 1);
    } else {
        at = PutVarint(at, 0);
        at = PutVarint(at, shapeBytes.size());
        std::memcpy(at, shapeBytes.data(), shapeBytes.size());
        at += shapeBytes.size();
    }
    if (dataKind == kKey) {
        const std::size_t shared =
            std::size_t(std::mismatch(key.begin(), key.begin() + std::min(key.size(), key_.size()), key_.begin()).first -
                        key.begin());
        at = PutVarint(at, shared);
        at = PutVarint(at, key.size() - shared);
        if (key.size() > shared) std::memcpy(at, key.data() + shared, key.size() - shared);
        at += key.size() - shared;
        key_.assign(key);
        row.data = {};
    } else if (dataKind == kOtherData) {
        data_.push_back(std::move(row.data));
    }
    std::string_view before;
    for (const Cell& cell : cells) {
        if (cell.text.empty()) continue;
        at = PutText(at, RecentOf(cell.col), cell.text, before);
        before = cell.text;
    }
    chunks_.back().used += std::size_t(at - start);
    ++rows_;
}

// The next row's bytes; a chunk read to its end goes.
const std::byte* FlexRowsPacked::NextPiece()
{
    while (readAt_ >= chunks_[readChunk_].used) {
        chunks_[readChunk_] = {};
        ++readChunk_;
        readAt_ = 0;
    }
    return chunks_[readChunk_].bytes.get() + readAt_;
}

std::string_view FlexRowsPacked::TakeText(std::uint32_t col, const std::byte*& at, std::string_view before)
{
    static_assert(std::tuple_size_v<Recent> == kBeforeText);
    Recent* const recent = RecentOf(col);
    const std::uint64_t piece = TakeVarint(at);
    if (piece < kBeforeText) return Bring(*recent, piece, (*recent)[piece]);
    std::string_view text;
    NumberText number;
    if (piece == kBeforeText) {
        text = before;
    } else if (piece < kHeadAndNumber) {
        text = number.Make(unsigned(piece - kNumber), TakeVarint(at));
    } else if (piece < kBytes) {
        std::string_view head;
        if (piece < kNewHeadAndNumber) {
            head = Bring(*recent, piece - kHeadAndNumber, (*recent)[piece - kHeadAndNumber]);
        } else {
            const std::size_t size = std::size_t(TakeVarint(at));
            head = Bring(*recent, recent->size() - 1, Short({reinterpret_cast<const char*>(at), size}));
            at += size;
        }
        const std::string_view digits = number.Make(0, TakeVarint(at));
        Made& made = made_[col];
        std::memcpy(made.bytes, head.data(), head.size());
        std::memcpy(made.bytes + head.size(), digits.data(), digits.size());
        return {made.bytes, head.size() + digits.size()};
    } else {
        text = {reinterpret_cast<const char*>(at), std::size_t(piece - kBytes)};
        at += text.size();
    }
    return recent && text.size() <= kShortText ? Bring(*recent, recent->size() - 1, Short(text)) : text;
}

bool FlexRowsPacked::Next(Row& row, std::vector<Cell>& cells)
{
    if (!reading_) {
        reading_ = true;
        // At full size at once: a cell's text may be a view into its column's texts.
        recent_.assign(kColsWithRecent, Recent{});
        made_.assign(kColsWithRecent, Made{});
        key_.clear();
    }
    if (readRow_ >= rows_) {
        std::vector<Chunk>().swap(chunks_);
        std::vector<ado::Variant>().swap(data_);
        std::vector<const std::string*>().swap(shapes_);
        decltype(shapeNumbers_)().swap(shapeNumbers_);
        std::vector<Recent>().swap(recent_);
        std::vector<Made>().swap(made_);
        std::string().swap(key_);
        cells.clear();
        return false;
    }
    const std::byte* const start = NextPiece();
    const std::byte* at = start;
    const std::byte* shape = at;
    if (const std::uint64_t number = TakeVarint(at); number > 0) {
        shape = reinterpret_cast<const std::byte*>(shapes_[number - 1]->data());
    } else {
        const std::uint64_t bytes = TakeVarint(at);
        shape = at;
        at += bytes;
    }
    const auto first = std::uint8_t(*shape++);
    const int dataKind = first >> 6;
    row.flags = first & 0x3F;
    row.level = int(Unsigned(TakeVarint(shape)));
    row.height = std::int32_t(Unsigned(TakeVarint(shape)));
    row.style = std::uint32_t(TakeVarint(shape));
    cells.resize(std::size_t(TakeVarint(shape)));
    row.keyed = dataKind == kKey;
    row.key = {};
    row.data = {};
    if (dataKind == kKey) {
        const std::size_t shared = std::size_t(TakeVarint(at));
        const std::size_t rest = std::size_t(TakeVarint(at));
        key_.resize(shared);
        key_.append(reinterpret_cast<const char*>(at), rest);
        at += rest;
        row.key = key_;
    } else if (dataKind == kOtherData) {
        row.data = std::move(data_[readData_++]);
    }
    std::string_view before;
    std::uint32_t col = 0;
    for (Cell& cell : cells) {
        col = std::uint32_t(std::int64_t(col) + Unsigned(TakeVarint(shape)));
        const std::uint64_t styleAndEmpty = TakeVarint(shape);
        cell.col = col;
        cell.style = std::uint32_t(styleAndEmpty >> 1);
        cell.text = {};
        if (styleAndEmpty & 1) continue;
        cell.text = TakeText(col, at, before);
        before = cell.text;
    }
    readAt_ += std::size_t(at - start);
    ++readRow_;
    return true;
}

std::size_t FlexRowsPacked::BytesHeld() const
{
    std::size_t held = data_.capacity() * sizeof(ado::Variant) + recent_.capacity() * sizeof(Recent) +
                       made_.capacity() * sizeof(Made);
    for (const Chunk& chunk : chunks_) held += chunk.size;
    for (const std::string* shape : shapes_) held += 64 + shape->capacity();
    return held;
}

}  // namespace flex
