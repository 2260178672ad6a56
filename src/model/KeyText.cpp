/*
 * Joins a kind's code, the ID, a bar and the Data number into one text, in the object's own buffer
 * unless the code is long.
 */
#include "model/KeyText.h"

#include "model/Structs.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// The code of a data kind as key texts start with it; made once per kind.
std::string_view KindCode(int kind)
{
    // Kinds -8 to 63 are held: kind -1 stands at index 7.
    constexpr int kFirst = -8, kKinds = 72;
    static const std::array<std::string, kKinds> codes = [] {
        std::array<std::string, kKinds> made;
        for (int i = 0; i < kKinds; ++i) made[std::size_t(i)] = Structs::DataKindToKey(kFirst + i);
        return made;
    }();
    if (kind >= kFirst && kind < kFirst + kKinds) return codes[std::size_t(kind - kFirst)];
    // The returned view lasts only until this thread's next call with a kind outside the table.
    thread_local std::string other;
    other = Structs::DataKindToKey(kind);
    return other;
}

}  // namespace

KeyText::KeyText(const clsKey& key)
{
    const std::string_view code = KindCode(key.Kind);
    if (code.size() > 16) {
        // Never empty, so View picks it over the buffer.
        long_ = std::string(code) + std::to_string(key.ID) + "|" + std::to_string(key.Data);
        return;
    }
    char* at = std::copy(code.begin(), code.end(), text_);
    at = std::to_chars(at, text_ + sizeof text_, key.ID).ptr;
    *at++ = '|';
    at = std::to_chars(at, text_ + sizeof text_, key.Data).ptr;
    size_ = std::size_t(at - text_);
}
