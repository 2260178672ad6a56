#pragma once
// The texts of the years grid in the user's notation: "###,###,##0" for an
// amount (whole units, digit grouping, halves away from zero), "########0"
// for a whole quantity and "########0.00" for another. Made once per build
// of the grid: whole numbers are written digit by digit where the locale
// writes them so, the rest remembered, as the same ones come back in many
// cells.

#include "grid/WholeNumberTexts.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class YearTexts {
public:
    YearTexts();

    std::string Amount(double value) const;
    // As Amount, made once per whole amount while it stays in a small table
    // of the last ones made: a build writes the same amounts in many cells
    // (an action's every year, the actions of one cost). The text holds
    // until the next call.
    std::string_view AmountText(double value) const;
    std::string Quantity(double value) const;

private:
    const WholeNumberTexts amounts_;
    const WholeNumberTexts wholes_;
    // The amounts' texts made last, by the whole amount's bits (-0 apart
    // from 0); a length of 0 marks a free place.
    struct Recent {
        std::uint64_t bits = 0;
        std::uint8_t length = 0;
        std::array<char, 23> text{};
    };
    static constexpr int kRecentBits = 12;
    static constexpr std::size_t kRecent = std::size_t(1) << kRecentBits;
    mutable std::vector<Recent> recent_;
    mutable std::string made_;  // a text too long for its place
};
