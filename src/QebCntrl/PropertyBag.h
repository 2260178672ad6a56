#pragma once
// The design-time settings of a hosted control: one value per property name.
// A value equal to the property's default is not kept, so a setting that was
// never changed falls back to whatever default the reader asks for.

#include "platform/ado/Variant.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace QebCntrl {

class PropertyBag {
public:
    PropertyBag() = default;
    PropertyBag(std::initializer_list<std::pair<const std::string, ado::Variant>> values);

    // The stored value, or vDefault when the bag has none under that name.
    ado::Variant ReadProperty(const std::string& Name, const ado::Variant& vDefault = {}) const;

    // Stores vValue, or drops the entry when vValue equals vDefault.
    void WriteProperty(const std::string& Name, const ado::Variant& vValue,
                       const ado::Variant& vDefault = {});

    bool Contains(const std::string& Name) const { return values_.count(Name) > 0; }
    std::size_t Count() const { return values_.size(); }

private:
    std::map<std::string, ado::Variant> values_;
};

}  // namespace QebCntrl
