#pragma once
// The four memo columns of table Cyclus, taken apart into their entries.
// Each memo is a list of entries, each ended by ";":
//   mOverslaan   YYYY;       the occurrence due in YYYY (before any move) is skipped
//   mOpschuiven  FROM-TO;    the occurrence due in FROM moves to TO
//   mJaren       YYYY;       YYYY is a year added by hand
//   mAantallen   YYYY:QTY;   the year YYYY has quantity QTY (a point as decimal separator)
// Empty entries and entries that name no year are passed over; a move counts
// only when it is exactly 9 characters with "-" as the fifth. The entries
// keep views of their text, so the memo texts must outlive them.

#include <string_view>
#include <vector>

namespace CyclusMemo {

struct YearEntry {
    int year;
    std::string_view text;  // the entry as stored, without ";"
};

struct MoveEntry {
    int from;
    int to;
    std::string_view text;
};

struct QuantityEntry {
    int year;
    std::string_view amount;  // from the sixth character on; read by Utils::StrToDbl
    std::string_view text;
};

struct Entries {
    std::vector<YearEntry> skipped;
    std::vector<MoveEntry> moved;
    std::vector<YearEntry> extra;
    std::vector<QuantityEntry> quantities;
};

std::vector<YearEntry> ParseYears(std::string_view memo);
std::vector<MoveEntry> ParseMoves(std::string_view memo);
std::vector<QuantityEntry> ParseQuantities(std::string_view memo);

Entries Parse(std::string_view skipped, std::string_view moved, std::string_view extra,
              std::string_view quantities);

inline bool ContainsYear(const std::vector<YearEntry>& entries, int year)
{
    for (const YearEntry& entry : entries)
        if (entry.year == year) return true;
    return false;
}

}  // namespace CyclusMemo
