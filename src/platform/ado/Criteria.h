#pragma once
// A filter or find criterion as the program writes them: comparisons of a
// column with a literal ("(ID_Parent = 12)", "[Section] = 'Beeld'",
// "sCode LIKE 'A*'", "dPrijs >= 1.5", "bActief = True", "mNotitie = NULL"),
// joined by AND and OR, with parentheses. Texts compare without regard to
// case; a quote inside a text is doubled. "INSTR(sCode, 'dak') > 0" asks for the
// rows whose column holds the text.

#include "platform/ado/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ado {

class RowStore;
struct Row;

class Criteria {
public:
    using Resolver = std::function<int(const std::string& column)>;  // index, or throws

    // Throws ado::Error (invalid argument) for a text it cannot read and
    // whatever the resolver throws for an unknown column.
    static Criteria Parse(const std::string& text, const Resolver& resolve);

    bool Matches(const RowStore& store, const Row& row) const;
    bool Empty() const { return root_ == nullptr; }

    struct Node;

private:
    std::shared_ptr<const Node> root_;
};

// A sort order "col [ASC|DESC], ...".
struct SortKey {
    int column = 0;
    bool descending = false;
};
std::vector<SortKey> ParseSort(const std::string& text, const Criteria::Resolver& resolve);

}  // namespace ado
