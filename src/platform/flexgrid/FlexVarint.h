#pragma once
// Whole numbers in seven bits a byte, the upper bit telling that another byte
// follows: the small numbers that packed rows and kept keys mostly hold take
// one byte. Written where `at` points, into room the caller made.

#include <cstddef>
#include <cstdint>

namespace flex {

constexpr std::size_t kMostVarintBytes = 10;

inline std::size_t VarintBytes(std::uint64_t value)
{
    std::size_t bytes = 1;
    for (; value >= 0x80; value >>= 7) ++bytes;
    return bytes;
}

template <typename Byte>
Byte* PutVarint(Byte* at, std::uint64_t value)
{
    for (; value >= 0x80; value >>= 7) *at++ = Byte((value & 0x7F) | 0x80);
    *at++ = Byte(value);
    return at;
}

inline std::uint64_t TakeVarint(const std::byte*& at)
{
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = std::uint8_t(*at++);
        value |= std::uint64_t(byte & 0x7F) << shift;
        if (byte < 0x80) return value;
    }
}

}  // namespace flex
