#include "model/SortCodeChoices.h"

#include "platform/ado/TextCompare.h"

#include <algorithm>

bool SortCodeChoices::Add(std::string_view code, long optie)
{
    if (Contains(code)) return false;
    choices_.push_back({std::string(code), optie});
    return true;
}

bool SortCodeChoices::Contains(std::string_view code) const
{
    return std::any_of(choices_.begin(), choices_.end(),
                       [&](const Choice& c) { return ado::EqualsNoCase(c.code, code); });
}

long SortCodeChoices::Optie(std::string_view code, long none) const
{
    for (const Choice& c : choices_)
        if (ado::EqualsNoCase(c.code, code)) return c.optie;
    return none;
}
