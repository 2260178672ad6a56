#include "platform/ui/FileFilter.h"

namespace ui {

namespace {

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

}  // namespace

std::vector<FileFilter> FileFilter::Parse(std::string_view filter)
{
    std::vector<FileFilter> entries;
    if (filter.empty())
        return entries;
    const auto parts = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        auto patterns = Patterns(parts[i + 1]);
        if (!patterns.empty())
            entries.push_back({std::string(parts[i]), std::move(patterns)});
    }
    return entries;
}

}  // namespace ui
