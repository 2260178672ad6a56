#include "plan/GridElementRows.h"

#include "model/Structs.h"
#include "platform/flexgrid/FlexGridData.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// The kind code and ID a row key starts with, as its part up to its first
// "|" reads: a known code followed by an ID, or an ID alone (kind
// `noCode`); the ID written in plain decimals as std::to_string writes it.
struct KeyStart {
    int kind = 0;
    long id = 0;
    bool dataZero = false;  // the key reads "<code><ID>|0" exactly
};

bool IsPlainDecimal(std::string_view text, long& value)
{
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return false;
    // "007", "-0" or "+7" read as numbers that std::to_string writes otherwise.
    char written[24];
    const auto [writtenEnd, writeError] = std::to_chars(written, written + sizeof written, value);
    return writeError == std::errc() && std::string_view(written, std::size_t(writtenEnd - written)) == text;
}

bool ReadKeyStart(std::string_view key, int noCode, KeyStart& start)
{
    const std::size_t bar = key.find('|');
    if (bar == std::string_view::npos) return false;
    std::string_view number = key.substr(0, bar);
    start.kind = noCode;
    if (number.size() >= 3)
        if (const int kind = Structs::DataKeyToKind(number.substr(0, 3)); kind != Structs::dkNone) {
            start.kind = kind;
            number.remove_prefix(3);
        }
    if (!IsPlainDecimal(number, start.id)) return false;
    start.dataZero = key.substr(bar + 1) == "0";
    return true;
}

// Room for every row with a quarter to spare: a larger table of a large
// grid is fresh memory to be cleared, which costs more than the longer runs
// of taken slots.
std::size_t Capacity(long count)
{
    const std::size_t rows = std::size_t(count > 0 ? count : 0);
    std::size_t size = 16;
    while (size <= rows + rows / 4) size *= 2;
    return size;
}

}  // namespace

GridElementRows::GridElementRows(const flex::FlexGridData& data, bool plain)
    : slots_(Capacity(data.Rows())), nextRow_(plain ? 0 : std::size_t(std::max(0L, data.Rows())), -1)
{
    // From the bottom up, so that each element's chain of rows runs down
    // the grid and a plain view's element is its first row.
    const long first = plain ? std::max(1L, data.FixedRows()) : 1;
    KeyStart start;
    for (long row = data.Rows() - 1; row >= first; --row) {
        const auto& key = data.RowData(row);
        if (!key.IsText() || !ReadKeyStart(key.AsText(), kNoCode, start)) continue;
        if (plain && !start.dataZero) continue;
        Slot& slot = SlotOf(start.kind, start.id);
        if (slot.row >= 0 && !plain) nextRow_[std::size_t(row)] = slot.row;
        slot = {start.id, start.kind, std::int32_t(row)};
    }
}

void GridElementRows::Find(long kind, long id, std::vector<long>& rows) const
{
    rows.clear();
    for (long row = SlotOf(CodeKind(kind), id).row; row >= 0; row = nextRow_.empty() ? -1 : nextRow_[std::size_t(row)])
        rows.push_back(row);
}

bool GridElementRows::ElementOfRow(const flex::FlexGridData& data, long row, Element& element)
{
    const auto& key = data.RowData(row);
    KeyStart start;
    if (!key.IsText() || !ReadKeyStart(key.AsText(), kNoCode, start)) return false;
    element = {start.kind, start.id, start.dataZero};
    return true;
}

// A link's kind reaches the rows whose key starts with the kind's code, the
// empty text for a kind without one (the kind is taken as an int, as the
// key of a row is made).
int GridElementRows::CodeKind(long kind)
{
    return Structs::DataKindToKey(int(kind)).empty() ? kNoCode : int(kind);
}

const GridElementRows::Slot& GridElementRows::SlotOf(int kind, long id) const
{
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t hash = (std::uint64_t(id) ^ (std::uint64_t(std::uint32_t(kind)) << 40)) * 0x9E3779B97F4A7C15ull;
    for (std::size_t at = std::size_t(hash ^ (hash >> 32)) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.row < 0 || (slot.id == id && slot.kind == kind)) return slot;
    }
}
