/*
 * Reads a filter text into entries and uses them to give a saved name its extension. Parse splits
 * on "|" into pairs, and Patterns splits the second half of each pair on ";", trimming blanks and
 * dropping empty patterns. WithChosenExtension runs Parse on the same text, so its index counts
 * the entries Parse returns.
 */
#include "platform/ui/FileFilter.h"

namespace ui {

namespace {

// Empty pieces are kept, so "a|" gives "a" and "", and Parse can rely on positions to pair them.
// The pieces are views and last only as long as the text they were cut from.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Patterns(std::string_view text)
{
    std::vector<std::string> patterns;
    for (auto pattern : Split(text, ';')) {
        pattern = Trimmed(pattern);
        if (!pattern.empty())
            patterns.emplace_back(pattern);
    }
    return patterns;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

// Where a name's extension begins (at its point), or npos; a point in a
// folder's name is no extension.
std::size_t ExtensionAt(std::string_view path)
{
    const std::size_t name = path.find_last_of('/');
    const std::size_t point = path.rfind('.');
    // In "/plans.old/budget" the last point lies before the last slash, so the name has no
    // extension.
    if (point == std::string_view::npos || (name != std::string_view::npos && point < name)) return std::string_view::npos;
    return point;
}

}  // namespace

std::string FileFilter::WithChosenExtension(const std::string& path, std::string_view filter, int index)
{
    const auto entries = Parse(filter);
    if (path.empty() || index < 1 || index > int(entries.size())) return path;
    const std::size_t ownAt = ExtensionAt(path);
    const std::string own = ownAt == std::string::npos ? std::string() : Lower(std::string_view(path).substr(ownAt + 1));
    std::string wanted;
    for (const std::string& pattern : entries[std::size_t(index - 1)].patterns) {
        const std::size_t at = ExtensionAt(pattern);
        const std::string extension = at == std::string::npos ? std::string() : pattern.substr(at + 1);
        // With "*.jpg;*.bmp", "plan.BMP" is returned as it is, while "plan.txt" and "plan" both
        // become "plan.jpg". All patterns are compared before anything is replaced, since a later
        // one may match.
        if (Lower(extension) == own || extension == "*") return path;
        if (wanted.empty()) wanted = extension;
    }
    if (wanted.empty()) return path;
    return path.substr(0, ownAt == std::string::npos ? path.size() : ownAt) + "." + wanted;
}

std::vector<FileFilter> FileFilter::Parse(std::string_view filter)
{
    std::vector<FileFilter> entries;
    if (filter.empty())
        return entries;
    const auto parts = Split(filter, '|');
    // "A|*.a|" splits into three parts; the loop takes the first two and stops, as the last has no
    // partner.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        auto patterns = Patterns(parts[i + 1]);
        if (!patterns.empty())
            entries.push_back({std::string(parts[i]), std::move(patterns)});
    }
    return entries;
}

}  // namespace ui
