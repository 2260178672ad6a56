#pragma once
// Hashing and comparing row key texts without regard to case, for keyed
// lookups that must not allocate: key texts are ASCII (a kind code, digits
// and "|"), so folding ASCII letters is enough.

#include <cstddef>
#include <string>
#include <string_view>

struct KeyTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept
    {
        std::size_t hash = 1469598103934665603ull;
        for (const char c : text) {
            hash ^= static_cast<unsigned char>(Lower(c));
            hash *= 1099511628211ull;
        }
        return hash;
    }
    static char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }
};

struct KeyTextEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept
    {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (KeyTextHash::Lower(a[i]) != KeyTextHash::Lower(b[i])) return false;
        return true;
    }
};
