#pragma once
// The bytes of a short text as one whole number, the first byte lowest and
// zeros after the last: a cell's text kept inline, or compared with the
// last texts of its column, is made of a few loads rather than a call to
// copy a few bytes (the most frequent step of filling and packing rows).
// Only the text's own bytes are read.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace flex {

static_assert(std::endian::native == std::endian::little, "the first byte of a text is the lowest of its word");

// The `size` bytes (at most eight) at `at`: eight as a word, four to seven
// as two halves that overlap, fewer byte by byte.
inline std::uint64_t TextWord(const char* at, std::size_t size)
{
    const auto load = [](const char* from, auto word) {
        std::memcpy(&word, from, sizeof word);
        return std::uint64_t(word);
    };
    if (size >= 8) return load(at, std::uint64_t());
    if (size >= 4) return load(at, std::uint32_t()) | (load(at + size - 4, std::uint32_t()) << (8 * (size - 4)));
    if (size == 0) return 0;
    const auto byte = [&](std::size_t i) { return std::uint64_t(std::uint8_t(at[i])) << (8 * i); };
    return byte(0) | byte(size / 2) | byte(size - 1);
}

}  // namespace flex
