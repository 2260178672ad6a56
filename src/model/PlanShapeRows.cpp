#include "model/PlanShapeRows.h"

#include "model/OpenTableValues.h"
#include "platform/Prefetch.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TextCompare.h"
#include "platform/ado/Variant.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string_view>
#include <utility>

static_assert(sizeof(PlanShapeRow) == 32, "a sort view's build holds one for each cycle");

namespace {

using open_tables::Narrow;
using open_tables::Present;
using open_tables::Unlike;
using open_tables::Whole;

// A whole number, Null read as 0 (as the tree reads a column of the query).
std::int32_t WholeOrZero(const ado::Variant& value) { return Narrow(Whole(value).value_or(0)); }

// An element's code as the rows keep it: a view of the table's text.
struct Code {
    const char* text = nullptr;  // null for no code (a text's is never null)
    std::uint32_t size = 0;
    std::uint32_t joined = 1;  // rows a join of the cycles gives
};

// Every element's code by ID, with the number of rows a join of the cycles
// gives it. Where the IDs lie close together (as a plan's do) each is found
// by its place in a table by ID, one look per link instead of a search.
class CodesById {
public:
    explicit CodesById(ado::Recordset& rows)
    {
        codes_.entries.reserve(std::size_t(std::max(0L, rows.RecordCount())));
        open_tables::EachStoredRow(rows, std::array{"ID_Element", "sCode"}, [&](const auto& row) {
            const ado::Variant& text = *row[1];
            if (!text.IsText() && !text.IsNull()) throw Unlike{};
            const std::string_view chars = text.IsText() ? text.AsText() : std::string_view();
            if (chars.size() > UINT32_MAX) throw Unlike{};
            codes_.entries.emplace_back(Present(*row[0]),
                                        Code{text.IsText() ? chars.data() : nullptr, std::uint32_t(chars.size())});
        });
        // The elements mostly stand in the order of their IDs already.
        if (!std::is_sorted(codes_.entries.begin(), codes_.entries.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; }))
            codes_.Sort();
        places_.emplace(codes_);
    }

    // Each element joins one row per cycle, or one row without any.
    void JoinCycles(const std::vector<long>& cycled)
    {
        auto cycle = cycled.begin();
        for (auto& [id, code] : codes_.entries) {
            while (cycle != cycled.end() && *cycle < id) ++cycle;
            std::uint32_t count = 0;
            for (; cycle != cycled.end() && *cycle == id; ++cycle) ++count;
            code.joined = std::max<std::uint32_t>(1, count);
        }
    }

    const Code* Find(long id) const { return places_->Find(id); }

private:
    open_tables::ById<Code> codes_;
    std::optional<open_tables::ByIdPlaces<Code>> places_;  // made once the codes are read and sorted
};

// The order of the code column: its collation (the program's own compare
// without regard to case), no code before any code.
int CompareCodes(const PlanShapeRow& a, const PlanShapeRow& b)
{
    const bool noA = !a.HasCode();
    const bool noB = !b.HasCode();
    if (noA || noB) return int(noB) - int(noA);
    return ado::CompareNoCase(a.CodeText(), b.CodeText());
}

// The elements that have cycles, each once per cycle, sorted.
std::vector<long> CycledElements(ado::Recordset& cycles)
{
    std::vector<long> cycled;
    cycled.reserve(std::size_t(std::max(0L, cycles.RecordCount())));
    open_tables::EachStoredRow(cycles, std::array{"ID_Element"}, [&](const auto& row) {
        if (const auto id = Whole(*row[0])) cycled.push_back(*id);
    });
    if (!std::is_sorted(cycled.begin(), cycled.end())) std::sort(cycled.begin(), cycled.end());
    return cycled;
}

enum class CodeOrder { ascending, descending };

// A row's place in the order, small enough to sort many of them quickly:
// its level and the start of its code folded as the compare folds it (the
// small letters of A to Z, packed so that the numbers order as the texts).
// Most pairs of rows are told apart by these alone, without reaching the
// codes' texts, which lie all over the heap: a plan of a million rows
// sorted by its texts waits for the memory on nearly every compare. A code
// that the start holds whole needs its length only: the compare orders
// such codes by their folded letters and then by length.
struct OrderKey {
    static constexpr std::size_t kFolded = 16;
    long niveau = 0;
    std::uint64_t start0 = 0;  // the first kFolded characters, 0 behind the code's end
    std::uint64_t start1 = 0;
    std::uint32_t row = 0;
    std::uint8_t length = 0;  // of a code held whole
    bool none = false;    // no code
    bool folded = false;  // the start holds only characters below 128 (the compare's quick letters)
    bool whole = false;   // folded, and the code is no longer than the start

    OrderKey(const PlanShapeRow& shape, std::uint32_t index) : niveau(shape.niveau), row(index), none(!shape.HasCode())
    {
        if (none) return;
        const std::string_view code = shape.CodeText();
        const std::size_t length = std::min(code.size(), kFolded);
        std::uint64_t start[2] = {0, 0};
        for (std::size_t k = 0; k < length; ++k) {
            unsigned char c = static_cast<unsigned char>(code[k]);
            if (c >= 0x80) return;
            if (c >= 'A' && c <= 'Z') c += 32;
            start[k / 8] |= std::uint64_t(c) << (8 * (7 - k % 8));
        }
        start0 = start[0];
        start1 = start[1];
        folded = true;
        whole = code.size() <= kFolded;
        this->length = std::uint8_t(length);
    }
};

// The compare of the codes (CompareCodes) of two rows by their keys. Where
// both starts hold only quick letters and differ, the first difference
// decides as it does in the compare (a code that ends there is the shorter
// of two that agree up to it); where they agree and hold both codes whole,
// the shorter goes first; else the texts decide.
int CompareKeys(const OrderKey& a, const OrderKey& b, const std::vector<PlanShapeRow>& rows)
{
    if (a.none || b.none) return int(b.none) - int(a.none);
    if (a.folded && b.folded) {
        if (a.start0 != b.start0) return a.start0 < b.start0 ? -1 : 1;
        if (a.start1 != b.start1) return a.start1 < b.start1 ? -1 : 1;
        if (a.whole && b.whole) return int(a.length) - int(b.length);
    }
    return CompareCodes(rows[a.row], rows[b.row]);
}

// The places of the rows in their order (see SortByLevelAndCode), by
// comparing their keys.
std::vector<std::uint32_t> ComparedOrder(const std::vector<PlanShapeRow>& rows, int sign)
{
    std::vector<OrderKey> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(rows[i], std::uint32_t(i));
    std::sort(keys.begin(), keys.end(), [&](const OrderKey& a, const OrderKey& b) {
        if (a.niveau != b.niveau) return a.niveau < b.niveau;
        const int order = sign * CompareKeys(a, b, rows);
        return order != 0 ? order < 0 : a.row < b.row;
    });
    std::vector<std::uint32_t> from(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) from[i] = keys[i].row;
    return from;
}

// A row's whole place in the order as one number of 128 bits, where its
// level lies in 0 to 255 and its code, if any, is held whole by an OrderKey's
// start of quick letters: from the top the level (8 bits), whether there is
// a code (1), the code's characters folded as OrderKey folds them (7 bits
// each, 0 behind its end) and its length (5), all but the level turned round
// for the descending order. These numbers order such rows as CompareKeys
// does, and rows with equal numbers keep their places.
// Kept in 32-bit words, lowest first, behind them the row's place: 20 bytes.
struct CountedKey {
    std::uint32_t words[4] = {};
    std::uint32_t row = 0;
    CountedKey() = default;
    CountedKey(std::uint64_t high, std::uint64_t low, std::uint32_t index)
        : words{std::uint32_t(low), std::uint32_t(low >> 32), std::uint32_t(high), std::uint32_t(high >> 32)}, row(index)
    {
    }
    unsigned Digit(std::size_t d) const { return (words[d / 4] >> (8 * (d % 4))) & 0xFF; }
};
static_assert(sizeof(CountedKey) == 20);

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

static_assert(std::endian::native == std::endian::little, "characters are read eight at a time");

// Eight characters below 128 as read from memory (the first in the lowest
// byte), folded as OrderKey folds them and packed 7 bits each, the first
// character highest: 56 bits.
std::uint64_t PackedCharacters(std::uint64_t bytes)
{
    const std::uint64_t fromA = (bytes + (0x80 - 'A') * kEveryByte) & (0x80 * kEveryByte);
    const std::uint64_t beyondZ = (bytes + (0x80 - 'Z' - 1) * kEveryByte) & (0x80 * kEveryByte);
    std::uint64_t x = __builtin_bswap64(bytes | ((fromA & ~beyondZ) >> 2));
    x = (x & 0x007F007F007F007Full) | ((x & 0x7F007F007F007F00ull) >> 1);
    x = (x & 0x00003FFF00003FFFull) | ((x & 0x3FFF00003FFF0000ull) >> 2);
    return (x & 0x000000000FFFFFFFull) | ((x & 0x0FFFFFFF00000000ull) >> 4);
}

bool CountedKeyOf(const PlanShapeRow& shape, bool descending, std::uint32_t index, CountedKey& key)
{
    if (shape.niveau < 0 || shape.niveau > 255) return false;
    std::uint64_t high = std::uint64_t(shape.niveau) << 56;
    std::uint64_t low = 0;
    if (shape.HasCode()) {
        const std::string_view text = shape.CodeText();
        if (text.size() > OrderKey::kFolded) return false;
        unsigned char chars[OrderKey::kFolded] = {};
        if (!text.empty()) std::memcpy(chars, text.data(), text.size());
        std::uint64_t first, second;
        std::memcpy(&first, chars, 8);
        std::memcpy(&second, chars + 8, 8);
        if ((first | second) & (0x80 * kEveryByte)) return false;
        const std::uint64_t start = PackedCharacters(first);
        high |= (std::uint64_t{1} << 55) | (start >> 1);
        low = (start << 63) | (PackedCharacters(second) << 7) | (std::uint64_t(text.size()) << 2);
    }
    if (descending) {
        high ^= (std::uint64_t{1} << 56) - 1;
        low ^= ~std::uint64_t{3};
    }
    key = CountedKey(high, low, index);
    return true;
}

// The same order counted out byte by byte from the lowest of the rows'
// CountedKeys (a byte that all rows share is passed over), a few steps per
// row instead of a comparison sort's many compares; nothing where a row's
// key cannot hold its place.
std::optional<std::vector<std::uint32_t>> CountedOrder(const std::vector<PlanShapeRow>& rows, int sign)
{
    if (rows.size() >= UINT32_MAX) return std::nullopt;
    std::vector<CountedKey> keys(rows.size());
    CountedKey any(0, 0, 0);
    CountedKey every(~std::uint64_t{0}, ~std::uint64_t{0}, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The codes' texts lie where their elements do, in no order of the rows.
        if (i + 16 < rows.size()) platform::Prefetch(rows[i + 16].codeText);
        CountedKey& key = keys[i];
        if (!CountedKeyOf(rows[i], sign < 0, std::uint32_t(i), key)) return std::nullopt;
        for (std::size_t w = 0; w < 4; ++w) {
            any.words[w] |= key.words[w];
            every.words[w] &= key.words[w];
        }
    }
    std::vector<CountedKey> moved(keys.size());
    for (std::size_t d = 0; d < 16; ++d) {
        if (any.Digit(d) == every.Digit(d)) continue;
        std::array<std::uint32_t, 256> count{};
        for (const CountedKey& key : keys) ++count[key.Digit(d)];
        std::uint32_t start = 0;
        for (std::uint32_t& c : count) start += std::exchange(c, start);
        for (const CountedKey& key : keys) moved[count[key.Digit(d)]++] = key;
        keys.swap(moved);
    }
    std::vector<CountedKey>().swap(moved);
    std::vector<std::uint32_t> from(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) from[i] = keys[i].row;
    return from;
}

// The rows by level, then by code (`sign` 1 ascending, -1 descending), rows
// with equal keys in the order they stand in.
void SortByLevelAndCode(std::vector<PlanShapeRow>& rows, int sign)
{
    std::optional<std::vector<std::uint32_t>> counted = CountedOrder(rows, sign);
    const std::vector<std::uint32_t> from = counted ? std::move(*counted) : ComparedOrder(rows, sign);
    // The rows gathered into their order, each asked for some rows ahead: a
    // move in place follows the order's cycles, and so waits for the memory
    // of nearly every row of a large plan in turn. The second table is freed
    // before the tree takes its memory.
    constexpr std::size_t kAhead = 16;
    std::vector<PlanShapeRow> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (i + kAhead < from.size()) platform::Prefetch(&rows[from[i + kAhead]]);
        sorted.push_back(rows[from[i]]);
    }
    rows.swap(sorted);
}

// The tree's rows (see the header) in the order of the links, with the
// cycles of `cycles` joined in where given.
std::vector<PlanShapeRow> LinkRows(ado::Recordset& elements, ado::Recordset& links, ado::Recordset* cycles)
{
    CodesById codes(elements);
    if (cycles) codes.JoinCycles(CycledElements(*cycles));
    std::vector<PlanShapeRow> rows;
    rows.reserve(std::size_t(std::max(0L, links.RecordCount())));
    open_tables::EachStoredRow(
        links, std::array{"nChildType", "ID_Child", "nNiveau", "nParentType", "ID_Parent"}, [&](const auto& link) {
            const std::optional<long> kind = Whole(*link[0]);
            if (!kind || *kind < 1 || *kind > 4) return;
            const std::optional<long> id = Whole(*link[1]);
            if (!id) return;
            const Code* code = codes.Find(*id);
            // An element these rows lack may still be in the plan (its own top).
            if (!code) throw Unlike{};
            PlanShapeRow row;
            row.niveau = Narrow(Present(*link[2]));
            row.parentType = WholeOrZero(*link[3]);
            row.parent = WholeOrZero(*link[4]);
            row.childType = std::int32_t(*kind);
            row.child = Narrow(*id);
            row.codeText = code->text;
            row.codeSize = code->size;
            for (std::uint32_t i = 0; i < code->joined; ++i) rows.push_back(row);
        });
    return rows;
}

// The same in the tree's order. The codes by ID are gone before the rows
// are sorted.
std::optional<std::vector<PlanShapeRow>> ReadRows(ado::Recordset& elements, ado::Recordset& links,
                                                  ado::Recordset* cycles, CodeOrder order)
{
    if (!open_tables::Plain(elements) || !open_tables::Plain(links) || (cycles && !open_tables::Plain(*cycles)))
        return std::nullopt;
    try {
        std::vector<PlanShapeRow> rows = LinkRows(elements, links, cycles);
        SortByLevelAndCode(rows, order == CodeOrder::ascending ? 1 : -1);
        return rows;
    } catch (const Unlike&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::vector<PlanShapeRow>> ReadPlanShapeRows(ado::Recordset& elements, ado::Recordset& links)
{
    return ReadRows(elements, links, nullptr, CodeOrder::ascending);
}

std::optional<std::vector<PlanShapeRow>> ReadSortLevelRows(ado::Recordset& elements, ado::Recordset& links,
                                                           ado::Recordset& cycles)
{
    return ReadRows(elements, links, &cycles, CodeOrder::descending);
}
