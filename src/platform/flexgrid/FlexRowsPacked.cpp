#include "platform/flexgrid/FlexRowsPacked.h"

#include "platform/flexgrid/FlexTextWord.h"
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

// The digits 00 to 99, two bytes each: numbers are written two digits a
// division.
constexpr auto kTwoDigits = [] {
    std::array<char, 200> digits{};
    for (std::size_t i = 0; i < 100; ++i) {
        digits[2 * i] = char('0' + i / 10);
        digits[2 * i + 1] = char('0' + i % 10);
    }
    return digits;
}();

// `value` in exactly `count` digits (zeros before), backwards before `at`.
char* PutDigits(char* at, std::uint64_t value, unsigned count)
{
    for (; count >= 2; count -= 2, value /= 100) {
        at -= 2;
        std::memcpy(at, &kTwoDigits[2 * (value % 100)], 2);
    }
    if (count > 0) *--at = char('0' + value % 10);
    return at;
}

// A number's text from its kind (bit 0 a minus sign, bit 1 thousands
// grouped with commas, bits 2-3 the count of decimals after a point) and
// its digits, written backwards into `buffer`.
struct NumberText {
    char buffer[48];
    std::string_view Make(unsigned kind, std::uint64_t digits)
    {
        static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000};
        char* const end = buffer + sizeof buffer;
        char* at = end;
        if (const unsigned decimals = kind >> 2; decimals > 0) {
            at = PutDigits(at, digits % kScale[decimals], decimals);
            digits /= kScale[decimals];
            *--at = '.';
        }
        if (kind & 2) {
            for (; digits >= 1000; digits /= 1000) {
                at = PutDigits(at, digits % 1000, 3);
                *--at = ',';
            }
        }
        for (; digits >= 100; digits /= 100) at = PutDigits(at, digits % 100, 2);
        at = PutDigits(at, digits, digits >= 10 ? 2 : 1);
        if (kind & 1) *--at = '-';
        return {at, std::size_t(end - at)};
    }
};

// The kind and digits of a number text that reads back exactly as it is
// (amounts, quantities, years, codes made of digits); false for any other.
// What NumberText::Make writes, read in one pass: a minus perhaps, a whole
// part without a leading zero (but a lone zero) grouped by threes with
// commas or not at all, and perhaps a point with one to three decimals.
bool AsNumber(std::string_view text, unsigned& kind, std::uint64_t& digits)
{
    if (text.empty() || text.size() > 15) return false;
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool minus = *at == '-';
    if (minus) ++at;
    if (at < end && *at == '0' && end - at > 1 && at[1] != '.') return false;
    digits = 0;
    unsigned inGroup = 0;
    bool grouped = false;
    for (; at < end; ++at) {
        const char c = *at;
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + unsigned(c - '0');
            ++inGroup;
        } else if (c == ',') {
            if (inGroup == 0 || inGroup > 3 || (grouped && inGroup != 3)) return false;
            grouped = true;
            inGroup = 0;
        } else {
            break;
        }
    }
    if (inGroup == 0 || (grouped && inGroup != 3)) return false;
    unsigned decimals = 0;
    if (at < end) {
        if (*at++ != '.') return false;
        for (; at < end && *at >= '0' && *at <= '9'; ++at) {
            digits = digits * 10 + unsigned(*at - '0');
            ++decimals;
        }
        if (at != end || decimals == 0 || decimals > 3) return false;
    }
    kind = (minus ? 1u : 0u) | (grouped ? 2u : 0u) | (decimals << 2);
    return true;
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

// The text's bytes read as whole words (TextWord), a text of eight bytes
// or more as two, the last overlapping the first.
inline FlexRowsPacked::ShortText FlexRowsPacked::Short(std::string_view text)
{
    assert(text.size() <= kShortText);
    const char* const at = text.data();
    const std::size_t size = text.size();
    ShortText made;
    made.words[0] = size | (TextWord(at, size) << 8);
    if (size >= 8) made.words[1] = TextWord(at + size - 8, 8) >> (8 * (kShortText - size));
    return made;
}

inline std::size_t FlexRowsPacked::Find(const Recent& recent, const ShortText& text)
{
    std::size_t place = 0;
    while (place < recent.size() && !(recent[place] == text)) ++place;
    return place;
}

// The text first among the column's recent ones, those before `from` one
// place down (the one at `from` goes); the text's view there.
inline std::string_view FlexRowsPacked::Bring(Recent& recent, std::size_t from, ShortText text)
{
    static_assert(std::tuple_size_v<Recent> == 4);
    switch (from) {  // not a loop: one the compiler would make a call to move memory
    case 3: recent[3] = recent[2]; [[fallthrough]];
    case 2: recent[2] = recent[1]; [[fallthrough]];
    case 1: recent[1] = recent[0]; [[fallthrough]];
    default: recent[0] = text;
    }
    return recent[0].View();
}

// The row's settings and its cells' columns, styles and empty texts.
std::string_view FlexRowsPacked::PutShape(const Row& row, int dataKind, std::span<const Cell> cells)
{
    assert(row.flags < 0x40);
    const std::size_t most = 1 + 4 * kMostVarintBytes + 2 * kMostVarintBytes * cells.size() + 8;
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
    std::memset(at, 0, 8);  // for ShapeNumber's hash, which reads whole words
    return {start, std::size_t(at - start)};
}

// Most texts are one of their column's last few: their place, written here
// without a call; any other piece by PutOtherText.
inline char* FlexRowsPacked::PutText(char* at, Recent* recent, std::string_view text, std::string_view before)
{
    if (!recent || text.size() > kShortText) return PutOtherText(at, recent, text, before, nullptr);
    const ShortText shortText = Short(text);
    const std::size_t place = Find(*recent, shortText);
    if (place == recent->size()) return PutOtherText(at, recent, text, before, &shortText);
    Bring(*recent, place, shortText);
    return PutVarint(at, place);
}

// `shortText`: the text as a short one, none for a text too long or of a
// column without texts of its own.
char* FlexRowsPacked::PutOtherText(char* at, Recent* recent, std::string_view text, std::string_view before,
                                   const ShortText* shortText)
{
    const bool isShort = shortText != nullptr;
    unsigned kind = 0;
    std::uint64_t digits = 0;
    std::string_view head;
    // A short text compared with the one before as words, not by a call.
    if (isShort ? before.size() == text.size() && Short(before) == *shortText : text == before) {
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
    if (isShort) Bring(*recent, recent->size() - 1, *shortText);
    return at;
}

// The shape's number in the table, kNoShape when the table is full and has
// it not. The rows of a view repeat a few hundred shapes over and over: a
// slot picked by a quick hash of the shape's words names the shape found
// there last, compared before the table is asked.
std::uint32_t FlexRowsPacked::ShapeNumber(std::string_view bytes)
{
    std::uint64_t hash = bytes.size();
    for (std::size_t at = 0; at < bytes.size(); at += 8) {  // the shape's bytes end in eight zeros
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
    }
    std::uint32_t& slot = shapeSlots_[hash >> (64 - kShapeSlotBits)];
    if (slot < shapes_.size()) {
        const std::string& shape = *shapes_[slot];
        if (shape.size() == bytes.size() && std::memcmp(shape.data(), bytes.data(), bytes.size()) == 0) return slot;
    }
    auto shape = shapeNumbers_.find(bytes);
    if (shape == shapeNumbers_.end()) {
        if (shapes_.size() >= kMostShapes) return kNoShape;
        shape = shapeNumbers_.emplace(std::string(bytes), std::uint32_t(shapes_.size())).first;
        shapes_.push_back(&shape->first);
    }
    slot = shape->second;
    return slot;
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
    if (const std::uint32_t shape = ShapeNumber(shapeBytes); shape != kNoShape) {
        at = PutVarint(at, std::uint64_t(shape) + 1);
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
    // The texts of the row's columns at hand at once: its cells are in column order.
    if (!cells.empty()) RecentOf(std::min(cells.back().col, kColsWithRecent - 1));
    Recent* const recents = recent_.data();
    std::string_view before;
    for (const Cell& cell : cells) {
        if (cell.text.empty()) continue;
        at = PutText(at, cell.col < kColsWithRecent ? recents + cell.col : nullptr, cell.text, before);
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

// One of the column's last few texts, the most frequent piece, read here
// without a call; any other piece by TakeOtherText.
inline std::string_view FlexRowsPacked::TakeText(std::uint32_t col, const std::byte*& at, std::string_view before)
{
    static_assert(std::tuple_size_v<Recent> == kBeforeText);
    const auto piece = std::uint8_t(*at);  // a one-byte varint when a place
    if (piece >= kBeforeText) return TakeOtherText(col, at, before);
    ++at;
    assert(col < kColsWithRecent);  // the writer names a place only of a column with texts
    Recent& recent = recent_[col];  // at full size while reading
    return piece == 0 ? recent[0].View() : Bring(recent, piece, recent[piece]);
}

std::string_view FlexRowsPacked::TakeOtherText(std::uint32_t col, const std::byte*& at, std::string_view before)
{
    Recent* const recent = col < kColsWithRecent ? &recent_[col] : nullptr;  // at full size while reading
    const std::uint64_t piece = TakeVarint(at);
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

// A shape's bytes read into its settings and cells, the cells appended to `cells`.
FlexRowsPacked::ReadShape FlexRowsPacked::Decode(const std::byte* at, std::vector<ShapeCell>& cells)
{
    ReadShape shape;
    const auto first = std::uint8_t(*at++);
    shape.dataKind = std::uint8_t(first >> 6);
    shape.flags = first & 0x3F;
    shape.level = int(Unsigned(TakeVarint(at)));
    shape.height = std::int32_t(Unsigned(TakeVarint(at)));
    shape.style = std::uint32_t(TakeVarint(at));
    shape.count = std::uint32_t(TakeVarint(at));
    shape.firstCell = std::uint32_t(cells.size());
    std::uint32_t col = 0;
    for (std::uint32_t i = 0; i < shape.count; ++i) {
        col = std::uint32_t(std::int64_t(col) + Unsigned(TakeVarint(at)));
        const std::uint64_t styleAndEmpty = TakeVarint(at);
        cells.push_back({col, std::uint32_t(styleAndEmpty >> 1), (styleAndEmpty & 1) != 0});
    }
    return shape;
}

// The shape a row names, read once for all the rows of that shape; a shape
// the row carries along, each time. Its cells follow in `cells`.
const FlexRowsPacked::ReadShape& FlexRowsPacked::TakeShape(const std::byte*& at, const ShapeCell*& cells)
{
    const std::uint64_t number = TakeVarint(at);
    if (number == 0) {
        const std::uint64_t bytes = TakeVarint(at);
        carriedCells_.clear();
        carried_ = Decode(at, carriedCells_);
        at += bytes;
        cells = carriedCells_.data();
        return carried_;
    }
    if (readShapes_.empty()) readShapes_.resize(shapes_.size());
    ReadShape& shape = readShapes_[number - 1];
    if (!shape.read) {
        shape = Decode(reinterpret_cast<const std::byte*>(shapes_[number - 1]->data()), readCells_);
        shape.read = true;
    }
    cells = readCells_.data() + shape.firstCell;
    return shape;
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
        std::vector<ReadShape>().swap(readShapes_);
        std::vector<ShapeCell>().swap(readCells_);
        std::vector<ShapeCell>().swap(carriedCells_);
        std::vector<Recent>().swap(recent_);
        std::vector<Made>().swap(made_);
        std::string().swap(key_);
        cells.clear();
        return false;
    }
    const std::byte* const start = NextPiece();
    const std::byte* at = start;
    const ShapeCell* shapeCells = nullptr;
    const ReadShape& shape = TakeShape(at, shapeCells);
    row.flags = shape.flags;
    row.level = shape.level;
    row.height = shape.height;
    row.style = shape.style;
    row.keyed = shape.dataKind == kKey;
    row.key = {};
    row.data = {};
    if (shape.dataKind == kKey) {
        const std::size_t shared = std::size_t(TakeVarint(at));
        const std::size_t rest = std::size_t(TakeVarint(at));
        key_.resize(shared);
        key_.append(reinterpret_cast<const char*>(at), rest);
        at += rest;
        row.key = key_;
    } else if (shape.dataKind == kOtherData) {
        row.data = std::move(data_[readData_++]);
    }
    const std::uint32_t count = shape.count;
    cells.resize(count);
    Cell* const to = cells.data();  // read once: a call may reach the vector
    std::string_view before;
    for (std::uint32_t i = 0; i < count; ++i) {
        const ShapeCell& was = shapeCells[i];
        Cell& cell = to[i];
        cell.col = was.col;
        cell.style = was.style;
        cell.text = {};
        if (was.empty) continue;
        cell.text = TakeText(was.col, at, before);
        before = cell.text;
    }
    readAt_ += std::size_t(at - start);
    ++readRow_;
    return true;
}

std::size_t FlexRowsPacked::BytesHeld() const
{
    std::size_t held = data_.capacity() * sizeof(ado::Variant) + recent_.capacity() * sizeof(Recent) +
                       made_.capacity() * sizeof(Made) + readShapes_.capacity() * sizeof(ReadShape) +
                       (readCells_.capacity() + carriedCells_.capacity()) * sizeof(ShapeCell);
    for (const Chunk& chunk : chunks_) held += chunk.size;
    for (const std::string* shape : shapes_) held += 64 + shape->capacity();
    return held;
}

}  // namespace flex
