#pragma once
// The pages of a tab control, in the order in which they were added and
// found by 1-based position or key, kept in step with the strip's tabs.
// Errors of the strip (a position or key that is not there) reach the caller.

#include "QebCntrl/Sheet.h"
#include "platform/ado/Variant.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QebCntrl {

class TabCntrl;

class Sheets {
public:
    using SheetPtr = std::shared_ptr<Sheet>;

    // A page with its tab at the end; none without an owner or when the
    // strip already has a tab with that key.
    SheetPtr Add(const std::string& sKey, const std::string& sCaption);
    // The page at that position (from 1) or with that key; ado::Error when
    // there is none.
    SheetPtr Item(const ado::Variant& vntIndexKey) const;
    SheetPtr Item(const std::string& sKey) const { return Item(ado::Variant(sKey)); }
    SheetPtr Item(const char* sKey) const { return Item(ado::Variant(sKey)); }
    SheetPtr Item(int nPosition) const { return Item(ado::Variant(nPosition)); }
    std::int32_t Count() const { return static_cast<std::int32_t>(pages_.size()); }
    // Removes the tab first, then the page.
    void Remove(const ado::Variant& vntIndexKey);
    void RemoveAll();

    auto begin() const { return pages_.begin(); }
    auto end() const { return pages_.end(); }

    TabCntrl* Owner() const { return owner_; }
    void SetOwner(TabCntrl* owner) { owner_ = owner; }

private:
    std::size_t IndexOf(const ado::Variant& vntIndexKey) const;

    std::vector<SheetPtr> pages_;
    QPointer<TabCntrl> owner_;
};

}  // namespace QebCntrl
