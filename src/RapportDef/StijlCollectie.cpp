/*
 * Keeps the styles in a vector in order of addition and finds them through a map from case-folded
 * key to vector place, so an addition has to reach both.
 */
#include "RapportDef/StijlCollectie.h"

#include "platform/ado/Error.h"
#include "platform/ado/TextCompare.h"

namespace {

constexpr long kInvalidProcedureCall = 5;
constexpr long kKeyInUse = 457;

}  // namespace

void StijlCollectie::Add(const std::string& key, const cAfdrFont& font)
{
    const std::string folded = ado::FoldCase(key);
    if (index_.count(folded))
        ado::Raise(kKeyInUse, "De opmaak '" + key + "' komt meer dan eens voor in de rapportdefinitie.");
    // The size before the append is the place the new item gets: 0 for the first style.
    index_.emplace(folded, items_.size());
    items_.emplace_back(key, font);
}

const cAfdrFont& StijlCollectie::Item(const std::string& key) const
{
    const auto found = index_.find(ado::FoldCase(key));
    if (found == index_.end())
        ado::Raise(kInvalidProcedureCall, "De opmaak '" + key + "' ontbreekt in de rapportdefinitie.");
    // The reference points into the vector, so a later Add can invalidate it.
    return items_[found->second].second;
}

bool StijlCollectie::Exists(const std::string& key) const { return index_.count(ado::FoldCase(key)) > 0; }

std::vector<std::string> StijlCollectie::Keys() const
{
    std::vector<std::string> keys;
    for (const auto& item : items_) keys.push_back(item.first);
    return keys;
}
