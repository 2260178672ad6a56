#include "editing/FieldName.h"

#include <mutex>
#include <unordered_set>

namespace {

struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
};

}  // namespace

FieldName::FieldName(std::string_view name)
{
    // The names are the columns of a plan's and the library's tables: a
    // handful, never given back. A set's texts stay where they are as it grows.
    static std::mutex guard;
    static std::unordered_set<std::string, NameHash, std::equal_to<>> names;
    const std::lock_guard lock(guard);
    auto found = names.find(name);
    if (found == names.end()) found = names.emplace(name).first;
    text_ = &*found;
}
