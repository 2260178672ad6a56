/*
 * Pairs each page in the list with a tab on the owner's strip. Adding and removing go to the strip
 * first, so an error raised there comes before that page is listed or erased. Lookups and removals
 * share IndexOf, and without an owner removal works on the list alone.
 */
#include "QebCntrl/Sheets.h"

#include "QebCntrl/TabCntrl.h"
#include "QebCntrl/TabStrip.h"
#include "QebFunc/UtilsLists.h"
#include "platform/ado/Error.h"

namespace QebCntrl {

namespace {

constexpr long kSubscriptOutOfRange = 9;
constexpr long kInvalidArgument = 5;

}  // namespace

Sheets::SheetPtr Sheets::Add(const std::string& sKey, const std::string& sCaption)
{
    if (!owner_ || Utils::ItemExists(owner_->Tabs(), ado::Variant(sKey)))
        return nullptr;
    auto page = std::make_shared<Sheet>();
    owner_->Tabs().Add(sKey, sCaption);
    pages_.push_back(page);
    page->SetOwner(owner_);
    // The key must be set before SetCaption, which finds the tab by it.
    page->Key = sKey;
    page->SetCaption(sCaption);
    return page;
}

Sheets::SheetPtr Sheets::Item(const ado::Variant& vntIndexKey) const
{
    return pages_[IndexOf(vntIndexKey)];
}

void Sheets::Remove(const ado::Variant& vntIndexKey)
{
    if (owner_)
        owner_->Tabs().Remove(vntIndexKey);
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(IndexOf(vntIndexKey)));
}

void Sheets::RemoveAll()
{
    while (!pages_.empty()) {
        // By key, not position, so tabs added straight to the strip don't shift the match.
        if (owner_)
            owner_->Tabs().Remove(ado::Variant(pages_.front()->Key));
        pages_.erase(pages_.begin());
    }
}

std::size_t Sheets::IndexOf(const ado::Variant& vntIndexKey) const
{
    if (vntIndexKey.IsNumeric()) {
        const auto position = vntIndexKey.ToLong();
        if (position < 1 || position > Count())
            throw ado::Error(kSubscriptOutOfRange, "Subscript valt buiten het bereik", "Sheets");
        // With three pages, positions 1 to 3 pass and become 0 to 2.
        return static_cast<std::size_t>(position - 1);
    }
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]->Key == vntIndexKey.ToText())
            return i;
    }
    throw ado::Error(kInvalidArgument, "Ongeldige procedureaanroep of ongeldig argument", "Sheets");
}

}  // namespace QebCntrl
