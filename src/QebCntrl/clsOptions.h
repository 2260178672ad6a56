#pragma once
// The items of one check-box tree, in the order in which they were added and
// found by key or 1-based position. Every item is mirrored by a node of the
// bound tree view with the item's key, under the node of its parent item.

#include "QebCntrl/clsOption.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QebCntrl {

class TreeView;

class clsOptions {
public:
    using ItemPtr = std::shared_ptr<clsOption>;

    clsOptions() = default;
    ~clsOptions();
    clsOptions(const clsOptions&) = delete;
    clsOptions& operator=(const clsOptions&) = delete;

    TreeView* Tree() const { return tree_; }
    void SetTree(TreeView* tree) { tree_ = tree; }

    // Adds an item with a node: none when lID is below 0, when no tree is
    // bound, when sParent names no node or when sKey is in use. An empty
    // sKey becomes "OPT" and the number of this call, written back to the
    // caller's variable. A new item is unchecked; its ID 0 makes it bold.
    ItemPtr Add(optKindEnum eKind, std::int32_t lID, const std::string& sName,
                const std::string& sDescription, const std::string& sParent, std::string& sKey,
                const ado::Variant& vImage = ado::Variant::Missing());
    ItemPtr Add(optKindEnum eKind, std::int32_t lID, const std::string& sName,
                const std::string& sDescription, const std::string& sParent = {},
                const std::string& sKey = {},
                const ado::Variant& vImage = ado::Variant::Missing());

    // None when there is no such entry.
    ItemPtr Item(const std::string& sKey) const;
    ItemPtr Item(const char* sKey) const { return Item(std::string(sKey)); }
    ItemPtr Item(int nPosition) const;  // from 1
    ItemPtr Item(const ado::Variant& vntIndexKey) const;
    ItemPtr operator[](const std::string& sKey) const { return Item(sKey); }

    // The first item in collection order with that ID; none without a match.
    ItemPtr GetByID(std::int32_t lID) const;

    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }

    // Removes the item, its descendants and their nodes.
    void Remove(const ado::Variant& vntIndexKey);
    void Remove(const std::string& sKey) { Remove(ado::Variant(sKey)); }
    void Remove(const char* sKey) { Remove(ado::Variant(sKey)); }
    void Remove(int nPosition) { Remove(ado::Variant(nPosition)); }
    // Removes all items and every node of the tree.
    void Clear();

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::ptrdiff_t IndexOf(const ado::Variant& vntIndexKey) const;
    void RemoveEntry(const std::string& sKey);
    void RemoveChildren(const std::string& sKey);
    void DetachNodes();

    TreeView* tree_ = nullptr;
    std::int32_t addCounter_ = 0;
    std::vector<ItemPtr> items_;
};

}  // namespace QebCntrl
