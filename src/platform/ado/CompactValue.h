#pragma once
// A value of a table's row in four bytes, where it fits: most values of a
// plan's large tables are small whole numbers, whole doubles (1.0, 0.0),
// booleans, Null or the empty text, and a row store holds millions of them.
// A value that does not fit (a text, a fraction, a large number, a date) is
// kept whole elsewhere and the four bytes say where (an escape).
//
//   ...xxxx0  a whole number (Long) of 31 bits
//   ...xxx01  a whole double of 30 bits, never -0.0 (its sign would be lost)
//   ...xx011  Empty, Null, Missing, False, True, the empty text, no bytes
//   ...xx111  an escape: the place of the whole value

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
        case 0: {
            const double d = std::bit_cast<double>(bits);
            if (!(d >= -kDoubleLimit && d < kDoubleLimit)) return false;  // NaN too
            const auto whole = static_cast<std::int32_t>(d);
            if (static_cast<double>(whole) != d || (whole == 0 && std::signbit(d))) return false;
            cell = (static_cast<std::uint32_t>(whole) << 2) | 1u;
            return true;
        }
        case Variant::kSmallLong: {
            const std::int64_t v = value.AsLong();
            if (v < -kLongLimit || v >= kLongLimit) return false;
            cell = static_cast<std::uint32_t>(v) << 1;
            return true;
        }
        case Variant::kSpecial: return Special(std::uint32_t(bits - Variant::kEmpty), cell);
        case Variant::kBool: return Special(3 + std::uint32_t(bits & 1), cell);
        case Variant::kText: return (bits & Variant::kPayload) == 0 && Special(5, cell);
        case Variant::kBytes: return (bits & Variant::kPayload) == 0 && Special(6, cell);
        default: return false;
        }
    }

    static bool IsEscape(std::uint32_t cell) { return (cell & 7u) == 7u; }
    static std::uint32_t Escape(std::uint32_t place) { return (place << 3) | 7u; }
    static std::uint32_t PlaceOf(std::uint32_t cell) { return cell >> 3; }
    static constexpr std::uint32_t kMostPlaces = 1u << 29;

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
        return kSpecials[cell >> 3];
    }
    static bool Special(std::uint32_t index, std::uint32_t& cell)
    {
        cell = (index << 3) | 3u;
        return true;
    }
    static constexpr double kDoubleLimit = double(1 << 29);
    static constexpr std::int64_t kLongLimit = std::int64_t{1} << 30;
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
