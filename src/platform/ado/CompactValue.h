#pragma once
// A value of a table's row in four bytes, where it fits: most values of a
// plan's large tables are small whole numbers, whole doubles (1.0, 0.0),
// amounts in whole cents (12.34), booleans, Null or the empty text, and a row
// store holds millions of them. A value that does not fit (a text, another
// fraction, a large number, a date) is kept whole elsewhere and the four bytes
// say where (an escape).
//
//   ...xxxx0  a whole number (Long) of 31 bits
//   ...xxx01  a whole double of 30 bits, never -0.0 (its sign would be lost)
//   ...x0011  Empty, Null, Missing, False, True, the empty text, no bytes
//   ...x1011  a double that is a number of hundredths (28 bits), kept only
//             when that number divided by 100 gives back the very same double
//   ...x0111  an escape: the place of the whole value, this cell's own
//   ...x1111  a shared escape: the place of a whole value that other cells
//             hold too (a text that repeats down a column); never changed
//             through a cell

#include "platform/ado/Variant.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace ado {

struct CompactValue {
    // The value's four bytes; false when it does not fit.
    [[gnu::always_inline]] static bool Fit(const Variant& value, std::uint32_t& cell)
    {
        const std::uint64_t bits = value.bits_;
        switch (value.TagOf()) {
        case 0: return FitDouble(std::bit_cast<double>(bits), cell);
        case Variant::kSmallLong: return FitLong(std::bit_cast<std::int64_t>(bits << 16) >> 16, cell);
        case Variant::kSpecial: return Special(std::uint32_t(bits - Variant::kEmpty), cell);
        case Variant::kBool: return Special(3 + std::uint32_t(bits & 1), cell);
        case Variant::kText: return (bits & Variant::kPayload) == 0 && Special(5, cell);
        case Variant::kBytes: return (bits & Variant::kPayload) == 0 && Special(6, cell);
        default: return false;
        }
    }

    // The cell of a whole number; false when it does not fit.
    [[gnu::always_inline]] static bool FitLong(std::int64_t v, std::uint32_t& cell)
    {
        if (v < -kLongLimit || v >= kLongLimit) return false;
        cell = static_cast<std::uint32_t>(v) << 1;
        return true;
    }
    // The cell of a double; false when it does not fit.
    [[gnu::always_inline]] static bool FitDouble(double d, std::uint32_t& cell)
    {
        if (!(d >= -kDoubleLimit && d < kDoubleLimit)) return false;  // NaN too
        const auto whole = static_cast<std::int32_t>(d);
        if (static_cast<double>(whole) != d) return FitCents(d, cell);
        if (whole == 0 && std::signbit(d)) return false;
        cell = (static_cast<std::uint32_t>(whole) << 2) | 1u;
        return true;
    }
    static bool FitNull(std::uint32_t& cell) { return Special(1, cell); }
    static bool FitBool(bool value, std::uint32_t& cell) { return Special(3 + std::uint32_t(value), cell); }
    static bool FitEmptyText(std::uint32_t& cell) { return Special(5, cell); }

    // Either kind of escape: the value is kept whole at PlaceOf(cell).
    static bool IsEscape(std::uint32_t cell) { return (cell & 7u) == 7u; }
    static bool IsOwnEscape(std::uint32_t cell) { return (cell & 15u) == 7u; }
    static std::uint32_t Escape(std::uint32_t place) { return (place << 4) | 7u; }
    static std::uint32_t SharedEscape(std::uint32_t place) { return (place << 4) | 15u; }
    static std::uint32_t PlaceOf(std::uint32_t cell) { return cell >> 4; }
    static constexpr std::uint32_t kMostPlaces = 1u << 28;

    // The value of a cell that is not an escape.
    static Variant Value(std::uint32_t cell)
    {
        Variant v;
        v.bits_ = Bits(cell);
        return v;
    }
    // The same made in `value`, which it replaces.
    static void Put(std::uint32_t cell, Variant& value)
    {
        if (value.Owns()) value = Variant();
        value.bits_ = Bits(cell);
    }

private:
    // A value that holds nothing shared: its bits are the whole of it.
    static std::uint64_t Bits(std::uint32_t cell)
    {
        if ((cell & 1u) == 0) {
            const std::int64_t whole = static_cast<std::int32_t>(cell) >> 1;
            return Variant::Tagged(Variant::kSmallLong, std::bit_cast<std::uint64_t>(whole) & Variant::kPayload);
        }
        if ((cell & 3u) == 1u) return std::bit_cast<std::uint64_t>(static_cast<double>(static_cast<std::int32_t>(cell) >> 2));
        if ((cell & 8u) == 0) return kSpecials[cell >> 4];
        return std::bit_cast<std::uint64_t>(FromCents(static_cast<std::int32_t>(cell) >> 4));
    }
    static double FromCents(std::int32_t cents) { return static_cast<double>(cents) / 100.0; }
    // A fraction kept as hundredths only where they give back its every bit:
    // an amount read as 12.34 does, a computed 0.1 + 0.2 does not.
    static bool FitCents(double d, std::uint32_t& cell)
    {
        if (!(d > -kCentsLimit && d < kCentsLimit)) return false;
        const double scaled = d * 100.0;
        const auto cents = static_cast<std::int32_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
        if (cents < -kMostCents || cents >= kMostCents) return false;
        if (std::bit_cast<std::uint64_t>(FromCents(cents)) != std::bit_cast<std::uint64_t>(d)) return false;
        cell = (static_cast<std::uint32_t>(cents) << 4) | 11u;
        return true;
    }
    static bool Special(std::uint32_t index, std::uint32_t& cell)
    {
        cell = (index << 4) | 3u;
        return true;
    }
    static constexpr double kDoubleLimit = double(1 << 29);
    static constexpr std::int64_t kLongLimit = std::int64_t{1} << 30;
    static constexpr std::int32_t kMostCents = std::int32_t{1} << 27;
    static constexpr double kCentsLimit = double(kMostCents) / 100.0;
    static constexpr std::uint32_t kSpecialCount = 7;
    static constexpr std::uint64_t kSpecials[kSpecialCount] = {
        Variant::kEmpty,
        Variant::kNull,
        Variant::kMissing,
        Variant::Tagged(Variant::kBool, 0),
        Variant::Tagged(Variant::kBool, 1),
        Variant::Tagged(Variant::kText, 0),
        Variant::Tagged(Variant::kBytes, 0),
    };
};

}  // namespace ado
