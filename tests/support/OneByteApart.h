#pragma once
// Texts told apart by a single byte anywhere: for every length up to
// `longest`, a text of one letter, and that text with each byte in turn
// another of `others` (a letter, a zero, a byte beyond ASCII).

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> TextsOneByteApart(std::size_t longest, std::initializer_list<char> others)
{
    std::vector<std::string> texts;
    for (std::size_t size = 0; size <= longest; ++size) {
        const std::string base(size, 'a');
        texts.push_back(base);
        for (std::size_t at = 0; at < size; ++at)
            for (const char other : others) {
                std::string text = base;
                text[at] = other;
                texts.push_back(text);
            }
    }
    return texts;
}

}  // namespace testing_support
