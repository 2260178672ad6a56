/*
 * Cuts memo texts at the semicolons and turns the pieces into entries with their year or years.
 * The parsers share one splitter and differ in what they ask of a piece; one that fails is dropped
 * without stopping the rest. Positions within a piece count 16-bit units, not bytes.
 */
#include "model/CyclusMemo.h"

#include "model/LeadingNumber.h"
#include "model/TextUnits.h"

#include <climits>
#include <cmath>
#include <optional>

namespace CyclusMemo {

namespace {

template <typename Visit>
void ForEachEntry(std::string_view memo, Visit visit)
{
    while (!memo.empty()) {
        const std::size_t end = memo.find(';');
        const std::string_view entry = memo.substr(0, end);
        if (!entry.empty()) visit(entry);
        // A last entry without a semicolon has been visited by now. Going on would loop forever,
        // as npos + 1 wraps to 0 and removes nothing.
        if (end == std::string_view::npos) break;
        memo.remove_prefix(end + 1);
    }
}

// The year a text starts with; nothing when it starts with no whole number
// that fits a Long (such an entry matches no year).
std::optional<int> Year(std::string_view text)
{
    const std::optional<double> number = model::LeadingNumber(text);
    // The range test must precede the cast, which is undefined for a double that no int can hold.
    // NaN differs from its own truncation, so it gives nothing too.
    if (!number || *number != std::trunc(*number) || *number < INT_MIN || *number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(*number);
}

bool IsAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The text from the given 16-bit unit on (the empty text past the end).
std::string_view FromUnit(std::string_view text, std::size_t units)
{
    const std::size_t offset = model::OffsetAfterUnits(text, units);
    return offset == std::string_view::npos ? std::string_view{} : text.substr(offset);
}

// The first `units` 16-bit units of the text.
std::string_view FirstUnits(std::string_view text, std::size_t units)
{
    return text.substr(0, model::OffsetAfterUnits(text, units));
}

std::optional<MoveEntry> Move(std::string_view entry)
{
    const bool ascii = IsAscii(entry);
    // In ASCII text a byte is a unit, so the size serves without counting. 2020-2025 has 9: units
    // 0 to 3 give 2020, unit 4 the hyphen, units 5 to 8 give 2025.
    if ((ascii ? entry.size() : model::CountUnits(entry)) != 9) return std::nullopt;
    const std::string_view fromText = FirstUnits(entry, 4);
    if (FromUnit(entry, 4).substr(0, 1) != "-") return std::nullopt;
    const std::optional<int> from = Year(fromText);
    const std::optional<int> to = Year(FromUnit(entry, 5));
    if (!from || !to) return std::nullopt;
    return MoveEntry{*from, *to, entry};
}

}  // namespace

std::vector<YearEntry> ParseYears(std::string_view memo)
{
    std::vector<YearEntry> entries;
    ForEachEntry(memo, [&](std::string_view entry) {
        if (const std::optional<int> year = Year(entry)) entries.push_back({*year, entry});
    });
    return entries;
}

std::vector<MoveEntry> ParseMoves(std::string_view memo)
{
    std::vector<MoveEntry> entries;
    ForEachEntry(memo, [&](std::string_view entry) {
        if (const std::optional<MoveEntry> move = Move(entry)) entries.push_back(*move);
    });
    return entries;
}

std::vector<QuantityEntry> ParseQuantities(std::string_view memo)
{
    std::vector<QuantityEntry> entries;
    ForEachEntry(memo, [&](std::string_view entry) {
        // For 2024:1.5 the year is read from 2024 and the amount is 1.5; an entry of just 2024
        // counts too, with an empty amount.
        if (const std::optional<int> year = Year(FirstUnits(entry, 4)))
            entries.push_back({*year, FromUnit(entry, 5), entry});
    });
    return entries;
}

Entries Parse(std::string_view skipped, std::string_view moved, std::string_view extra,
              std::string_view quantities)
{
    // The fields are filled by position, and skipped and extra share a type, so swapping them
    // would compile unnoticed.
    return {ParseYears(skipped), ParseMoves(moved), ParseYears(extra),
            ParseQuantities(quantities)};
}

}  // namespace CyclusMemo
