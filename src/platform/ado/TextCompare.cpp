/*
 * Compares, folds and matches UTF-8 text by decoding one code point at a time and case-folding it,
 * with shorter paths for plain ASCII. NextCodePoint and LowerCase lie under all the slower paths,
 * so ordering, equality, keys and patterns agree on what the same letter is. Ordering takes up to
 * two rounds, first by base letter and then by accent, while equality needs only the second.
 * LikeNoCase folds the text and the pattern into code points first and then matches them with a
 * loop that can step back.
 */
#include "platform/ado/TextCompare.h"

#include <QChar>

#include <cstdint>
#include <vector>

namespace ado {

namespace {

// Reads one code point from UTF-8; malformed bytes read as themselves.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // Covers ASCII, a stray continuation byte and a sequence cut off by the end of the text; in
    // each case one byte is taken, so callers' loops always move on.
    if (extra == 0 || i + extra >= text.size()) {
        ++i;
        return lead;
    }
    // The mask keeps the payload bits of the lead byte. For the bytes C3 A9, extra is 1, C3 & 1F
    // is 3, and (3 << 6) | 29 gives E9, the letter é.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is used up; the byte that broke the sequence is read afresh,
            // since it may begin a character of its own.
            ++i;
            return lead;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Every letter of every script: its case-folded form.
char32_t LowerCase(char32_t c)
{
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // Malformed lead bytes can decode to values above the last Unicode code point; they pass
    // through unchanged.
    if (c > 0x10FFFF) return c;
    return QChar::toCaseFolded(c);
}

// The letter without its accent, for the first round of ordering.
char32_t BaseLetter(char32_t lower)
{
    // Expects a folded letter, as accented capitals lie below this range. é is E9, entry 9 of the
    // table, which is 'e'.
    if (lower < 0xE0 || lower > 0xFF) return lower;
    static constexpr char kBase[] = "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
    return static_cast<unsigned char>(kBase[lower - 0xE0]);
}

// With accentsFirst the accents are dropped before comparing, so "é" and "e" tie; without it the
// folded letters themselves decide.
int CompareFolded(std::string_view a, std::string_view b, bool accentsFirst)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t ca = LowerCase(NextCodePoint(a, i));
        char32_t cb = LowerCase(NextCodePoint(b, j));
        if (accentsFirst) {
            ca = BaseLetter(ca);
            cb = BaseLetter(cb);
        }
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // At most one text has anything left here, and the longer one sorts after its own beginning.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

int CompareAscii(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t k = 0; k < n; ++k) {
        unsigned char ca = a[k], cb = b[k];
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string Folded(std::string_view text)
{
    std::u32string folded;
    // A code point takes at least one byte, so the byte count is always room enough.
    folded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) folded += LowerCase(NextCodePoint(text, i));
    return folded;
}

// One element of a pattern: a literal character, or a wildcard.
struct PatternItem {
    enum Kind { Literal, One, Many } kind;
    char32_t c;
};

std::vector<PatternItem> Compile(const std::u32string& pattern, const LikeWildcards& wildcards)
{
    std::vector<PatternItem> items;
    items.reserve(pattern.size());
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const char32_t c = pattern[k];
        // The escape is tested before the wildcards, which is how it can protect one. As the last
        // character it has nothing to protect and is treated like any other.
        if (wildcards.escape != 0 && c == wildcards.escape && k + 1 < pattern.size())
            items.push_back({PatternItem::Literal, pattern[++k]});
        else if (wildcards.many.find(c) != std::u32string_view::npos)
            items.push_back({PatternItem::Many, c});
        else if (wildcards.one.find(c) != std::u32string_view::npos)
            items.push_back({PatternItem::One, c});
        else
            items.push_back({PatternItem::Literal, c});
    }
    return items;
}

}  // namespace

bool LikeNoCase(std::string_view textIn, std::string_view patternIn, const LikeWildcards& wildcards)
{
    const std::u32string text = Folded(textIn);
    LikeWildcards folded = wildcards;
    // The pattern is folded before it is compiled, so a letter used as escape must be folded too
    // or it would not be found.
    folded.escape = wildcards.escape ? LowerCase(wildcards.escape) : 0;
    const std::vector<PatternItem> pattern = Compile(Folded(patternIn), folded);
    // Greedy with one point to go back to: linear in the usual cases.
    std::size_t t = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].kind == PatternItem::Many) {
            // Lets the wildcard take nothing at first and remembers where to resume. With * as a
            // many wildcard, "*bd" on "abcbd" matches the first b, fails on c, and goes back until
            // the run covers "abc".
            star = p++;
            mark = t;
        } else if (p < pattern.size() &&
                   (pattern[p].kind == PatternItem::One || pattern[p].c == text[t])) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // The last wildcard takes one more character and the rest of the pattern is tried
            // again. Earlier wildcards need no second try, as what follows them already matched at
            // its earliest place.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == PatternItem::Many) ++p;
    // Once the text has ended, only wildcards that may stand for nothing can remain.
    return p == pattern.size();
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    // One pass while both texts are ASCII (the engine sorts with this for
    // every pair it orders): the first differing letter decides as it does
    // in the full comparison, whose letters before it are the same; texts
    // the same up to the shorter's end order by length in both.
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    std::size_t k = 0;
    for (; k < n; ++k) {
        unsigned char ca = static_cast<unsigned char>(a[k]), cb = static_cast<unsigned char>(b[k]);
        // Joining the bytes with "or" tests both at once: the high bit is set if either has it.
        if ((ca | cb) >= 0x80) break;
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (k == n) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // Starts again from the beginning. Base letters decide first and accents only break a tie, so
    // "cafe" comes before "café" and "café" before "caff".
    const int base = CompareFolded(a, b, true);
    return base != 0 ? base : CompareFolded(a, b, false);
}

// Accents count here: "café" and "cafe" are not equal, though they sort side by side.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (IsAscii(a) && IsAscii(b)) return a.size() == b.size() && CompareAscii(a, b) == 0;
    return CompareFolded(a, b, false) == 0;
}

std::string FoldCase(std::string_view text)
{
    std::string out;
    // Only a first guess: a malformed byte E9 is read as é and written back as two bytes, so the
    // key can outgrow the text.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) AppendUtf8(out, LowerCase(NextCodePoint(text, i)));
    return out;
}

}  // namespace ado
