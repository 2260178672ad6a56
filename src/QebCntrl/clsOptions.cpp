/*
 * Holds the items of a check-box tree as shared pointers and keeps them paired with the tree's
 * nodes by key. Add makes the node first and lists the item last, so a failed Add leaves no entry
 * behind. Lookups by key or position all go through IndexOf. Since a host may still hold an item
 * after its removal, node pointers are cleared before the nodes they point at are deleted.
 */
#include "QebCntrl/clsOptions.h"

#include "QebCntrl/TreeView.h"

#include <QFont>
#include <QTreeWidgetItem>

#include <exception>

namespace QebCntrl {

clsOptions::~clsOptions()
{
    // Items a host still holds must not point at nodes of a tree that goes.
    DetachNodes();
}

clsOptions::ItemPtr clsOptions::Add(optKindEnum eKind, std::int32_t lID,
                                    const std::string& sName, const std::string& sDescription,
                                    const std::string& sParent, std::string& sKey,
                                    const ado::Variant& vImage)
{
    // Refused calls count too, so generated numbers can skip: if the first call fails, an empty
    // key on the second becomes OPT2.
    ++addCounter_;
    if (lID < 0)
        return nullptr;
    if (sKey.empty())
        sKey = "OPT" + std::to_string(addCounter_);
    try {
        if (!tree_ || IndexOf(ado::Variant(sKey)) >= 0)
            return nullptr;
        auto item = std::make_shared<clsOption>();
        item->SetID(lID);
        item->SetText(sName);
        item->SetDescription(sDescription);
        item->SetParent(sParent);
        item->SetKey(sKey);
        // Raises for an unknown parent; the catch below turns that into a null result.
        QTreeWidgetItem* node = tree_->AddNode(sParent, sKey, sName);
        item->SetNode(node);
        item->SetKind(eKind);
        // Node and kind are set by now, because the image and state setters pick the picture by
        // kind and show it on the node.
        item->SetImage(vImage);
        item->SetState(seUnChecked);
        QFont font = node->font(0);
        font.setBold(lID == 0);
        node->setFont(0, font);
        items_.push_back(item);
        return item;
    } catch (const std::exception&) {
        return nullptr;
    }
}

clsOptions::ItemPtr clsOptions::Add(optKindEnum eKind, std::int32_t lID,
                                    const std::string& sName, const std::string& sDescription,
                                    const std::string& sParent, const std::string& sKey,
                                    const ado::Variant& vImage)
{
    // The generated key lands in this copy; the caller reads it from the returned item's Key().
    std::string key = sKey;
    return Add(eKind, lID, sName, sDescription, sParent, key, vImage);
}

clsOptions::ItemPtr clsOptions::Item(const std::string& sKey) const
{
    return Item(ado::Variant(sKey));
}

clsOptions::ItemPtr clsOptions::Item(int nPosition) const
{
    return Item(ado::Variant(nPosition));
}

clsOptions::ItemPtr clsOptions::Item(const ado::Variant& vntIndexKey) const
{
    const std::ptrdiff_t index = IndexOf(vntIndexKey);
    return index >= 0 ? items_[index] : nullptr;
}

clsOptions::ItemPtr clsOptions::GetByID(std::int32_t lID) const
{
    // Add accepts an ID more than once, and group items share 0, so later items with the same ID
    // are not reached here.
    for (const ItemPtr& item : items_) {
        if (item->ID() == lID)
            return item;
    }
    return nullptr;
}

void clsOptions::Remove(const ado::Variant& vntIndexKey)
{
    const ItemPtr item = Item(vntIndexKey);
    if (!item)
        return;
    const std::string key = item->Key();
    // Children go first, because RemoveChildren finds the node through the item's entry. The local
    // item pointer keeps the object alive after RemoveEntry, so its node can still be reached
    // below.
    RemoveChildren(key);
    RemoveEntry(key);
    if (QTreeWidgetItem* node = item->Node()) {
        // The node's descendants go with it.
        item->SetNode(nullptr);
        delete node;
    }
}

void clsOptions::Clear()
{
    // Must precede tree_->clear(), which deletes the nodes the items point at.
    DetachNodes();
    items_.clear();
    if (tree_)
        tree_->clear();
}

std::ptrdiff_t clsOptions::IndexOf(const ado::Variant& vntIndexKey) const
{
    try {
        if (vntIndexKey.IsNumeric()) {
            const auto position = vntIndexKey.ToLong();
            // With three items, 1 to 3 become indexes 0 to 2, while 0 and 4 give -1.
            return position >= 1 && position <= Count() ? position - 1 : -1;
        }
        if (!vntIndexKey.IsText())
            return -1;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i]->Key() == vntIndexKey.AsText())
                return static_cast<std::ptrdiff_t>(i);
        }
    } catch (const std::exception&) {
    }
    return -1;
}

void clsOptions::RemoveEntry(const std::string& sKey)
{
    const std::ptrdiff_t index = IndexOf(ado::Variant(sKey));
    if (index >= 0)
        items_.erase(items_.begin() + index);
}

void clsOptions::RemoveChildren(const std::string& sKey)
{
    const ItemPtr item = Item(sKey);
    QTreeWidgetItem* node = item ? item->Node() : nullptr;
    if (!node)
        return;
    // No node is deleted during this walk, so the child indexes stay valid. Each child's own
    // descendants are handled before its entry goes, since the recursion looks the child up by
    // key.
    for (int i = 0; i < node->childCount(); ++i) {
        const std::string childKey = TreeView::NodeKey(*node->child(i));
        RemoveChildren(childKey);
        if (const ItemPtr child = Item(childKey))
            child->SetNode(nullptr);  // its node goes with the parent's
        RemoveEntry(childKey);
    }
}

void clsOptions::DetachNodes()
{
    for (const ItemPtr& item : items_)
        item->SetNode(nullptr);
}

}  // namespace QebCntrl
