/*
 * Keeps an element's choices in one of two forms: a single choice in place or, from the second on,
 * all of them in a vector with the in-place one emptied. Add, Contains and Optie walk begin() to
 * end(), which hide the form.
 */
#include "model/SortCodeChoices.h"

#include "platform/ado/TextCompare.h"

#include <algorithm>
#include <array>

namespace {

// The text of a code, shared with the choices made before it: the elements of
// a plan carry the same few codes over and over.
ado::Variant SharedCode(std::string_view code)
{
    // Eight recent texts per thread, overwritten in turn. They are matched exactly, so a code
    // keeps its own spelling even where Contains would call two equal.
    constexpr std::size_t kKept = 8;
    thread_local std::array<ado::Variant, kKept> recent;
    thread_local std::size_t next = 0;
    for (const ado::Variant& text : recent)
        if (text.IsText() && text.AsText() == code) return text;
    ado::Variant made(code);
    recent[next++ % kKept] = made;
    return made;
}

}  // namespace

SortCodeChoices::SortCodeChoices(const SortCodeChoices& other)
    : first_(other.first_),
      more_(other.more_ ? std::make_unique<std::vector<Choice>>(*other.more_) : nullptr)
{
}

SortCodeChoices& SortCodeChoices::operator=(const SortCodeChoices& other)
{
    // The copy is complete before the move replaces this object, so a failed allocation leaves the
    // old choices intact.
    if (this != &other) *this = SortCodeChoices(other);
    return *this;
}

int SortCodeChoices::Count() const
{
    if (more_) return static_cast<int>(more_->size());
    return first_.code.IsEmpty() ? 0 : 1;
}

bool SortCodeChoices::Add(std::string_view code, long optie)
{
    if (Contains(code)) return false;
    Choice choice{SharedCode(code), optie};
    if (Count() == 0) {
        first_ = std::move(choice);
    } else {
        if (!more_) more_ = std::make_unique<std::vector<Choice>>(1, std::move(first_));
        first_ = Choice{};
        more_->push_back(std::move(choice));
    }
    return true;
}

bool SortCodeChoices::Contains(std::string_view code) const
{
    return std::any_of(begin(), end(), [&](const Choice& c) { return ado::EqualsNoCase(c.Code(), code); });
}

long SortCodeChoices::Optie(std::string_view code, long none) const
{
    for (const Choice& c : *this)
        if (ado::EqualsNoCase(c.Code(), code)) return c.optie;
    return none;
}
