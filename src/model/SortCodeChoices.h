#pragma once
// The sort codes an element carries: per sort code text the chosen option's
// ID, at most one per code, codes compared without regard to case, kept in
// the order they were added.

#include <string>
#include <string_view>
#include <vector>

class SortCodeChoices {
public:
    struct Choice {
        std::string code;
        long optie = 0;
    };

    // Adds the choice unless the code is already there; true when added.
    bool Add(std::string_view code, long optie);
    bool Contains(std::string_view code) const;
    // The option chosen for the code; `none` when the code is not there.
    long Optie(std::string_view code, long none = 0) const;
    int Count() const { return static_cast<int>(choices_.size()); }
    auto begin() const { return choices_.begin(); }
    auto end() const { return choices_.end(); }

private:
    std::vector<Choice> choices_;
};
