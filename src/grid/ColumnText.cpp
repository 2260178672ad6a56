/*
 * Takes column-definition strings apart and builds them. NextGroup peels off one bracketed group
 * per call, the number and flag readers interpret the values, and DesignColumn writes a complete
 * definition in the same bracketed form.
 */
#include "grid/ColumnText.h"

#include <QString>

#include <cctype>
#include <cmath>

namespace ColumnText {

namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The length of the number at the start of `text`: sign, digits, one point
// and digits; 0 when there is no digit.
std::size_t NumberLength(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    std::size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at, ++digits;
    }
    // A bare sign or point counts as no number, while "12." and "-.5" count in full. Exponents are
    // not read, so "1e3" has length 1.
    return digits == 0 ? 0 : at;
}

}  // namespace

std::optional<std::string> NextGroup(std::string_view& rest, char open, char close, bool& stopped)
{
    stopped = false;
    // Both searches start at the front and know no nesting or escapes: the first closing character
    // ends the group. From "[A= 1 ][B=2]" comes "A= 1", leaving "[B=2]". Without a result, `rest`
    // stays where it was.
    const auto first = rest.find(open);
    const auto last = rest.find(close);
    if (first == std::string_view::npos || last == std::string_view::npos) return std::nullopt;
    if (last < first) {
        stopped = true;
        return std::nullopt;
    }
    std::string group(Trim(rest.substr(first + 1, last - first - 1)));
    rest.remove_prefix(last + 1);
    return group;
}

std::optional<long> LeadingWhole(std::string_view text)
{
    text = Trim(text);
    const std::size_t length = NumberLength(text);
    if (length == 0) return std::nullopt;
    const double value = std::stod(std::string(text.substr(0, length)));
    const double rounded = std::nearbyint(value);  // the default mode: halves to even
    // The bound is tested before the cast because long has 32 bits on some platforms; it is
    // symmetric, so -2147483648 is refused too.
    if (!std::isfinite(rounded) || std::fabs(rounded) > 2147483647.0) return std::nullopt;
    return long(rounded);
}

bool IsNumber(std::string_view text)
{
    text = Trim(text);
    return !text.empty() && NumberLength(text) == text.size();
}

std::string Flag(bool value) { return value ? "Y" : "N"; }

// Looser than AppearanceText::IsOn: "Yes" is on here, though "y" is still off.
bool ReadFlag(std::string_view value) { return !value.empty() && value.front() == 'Y'; }

bool SameKey(std::string_view a, std::string_view b)
{
    // Equal bytes need no conversion. Otherwise the texts are compared as Unicode, so accented
    // letters also match across case; a different byte count alone proves nothing.
    if (a.size() == b.size() && a == b) return true;
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

std::string DesignColumn(const char* caption, const char* field, int position, int width, int alignment,
                         const char* format, int type, bool editable)
{
    // Caption, field and format go in as they are, so they must not hold "]" or "}", at which
    // NextGroup would end the group early.
    return std::string("{[CAP=") + caption + "][FLD=" + field + "][POS=" + std::to_string(position) +
           "][WDT=" + std::to_string(width) + "][ALG=" + std::to_string(alignment) + "][FMT=" + format +
           "][TYP=" + std::to_string(type) + "][HID=N][EDT=" + Flag(editable) + "][BUT=N][HYP=N][CHK=N][TAG=]}";
}

}  // namespace ColumnText
