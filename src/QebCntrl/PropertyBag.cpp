/*
 * Keeps named property values in a map and hands back the caller's default for a name it does not
 * hold.
 */
#include "QebCntrl/PropertyBag.h"

namespace QebCntrl {

PropertyBag::PropertyBag(std::initializer_list<std::pair<const std::string, ado::Variant>> values)
    : values_(values)
{
}

ado::Variant PropertyBag::ReadProperty(const std::string& Name, const ado::Variant& vDefault) const
{
    const auto found = values_.find(Name);
    return found == values_.end() ? vDefault : found->second;
}

void PropertyBag::WriteProperty(const std::string& Name, const ado::Variant& vValue,
                                const ado::Variant& vDefault)
{
    // Erasing removes an earlier value under this name, which a later read would otherwise return
    // instead of the default.
    if (vValue == vDefault)
        values_.erase(Name);
    else
        values_[Name] = vValue;
}

}  // namespace QebCntrl
