#pragma once
// The sort codes an element carries: per sort code text the chosen option's
// ID, at most one per code, codes compared without regard to case, kept in
// the order they were added.
//
// A large plan has a choice on nearly every element and few codes: the one
// choice most elements carry is kept in place, and the text of a code is
// shared by the elements that carry it.

#include "platform/ado/Variant.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SortCodeChoices {
public:
    struct Choice {
        ado::Variant code;  // a text
        long optie = 0;
        std::string_view Code() const { return code.AsText(); }
    };

    SortCodeChoices() = default;
    SortCodeChoices(const SortCodeChoices& other);
    SortCodeChoices& operator=(const SortCodeChoices& other);
    SortCodeChoices(SortCodeChoices&&) noexcept = default;
    SortCodeChoices& operator=(SortCodeChoices&&) noexcept = default;

    // Adds the choice unless the code is already there; true when added.
    bool Add(std::string_view code, long optie);
    bool Contains(std::string_view code) const;
    // The option chosen for the code; `none` when the code is not there.
    long Optie(std::string_view code, long none = 0) const;
    int Count() const;
    const Choice* begin() const { return more_ ? more_->data() : &first_; }
    const Choice* end() const { return begin() + Count(); }

private:
    Choice first_;  // the only choice, while there is one; code Empty while there is none
    std::unique_ptr<std::vector<Choice>> more_;  // every choice, once there are two or more
};
