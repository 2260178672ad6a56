#pragma once
// One item of the check-box tree: a plain picture item, a check box or an
// option button, shown by one node of the tree view. The item's picture
// follows its kind and state; a plain item shows a picture of its own.

#include "QebCntrl/CheckTreeEnums.h"
#include "platform/ado/Variant.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string>

class QTreeWidgetItem;

namespace QebCntrl {

class clsOption {
public:
    clsOption() = default;
    clsOption(const clsOption&) = delete;
    clsOption& operator=(const clsOption&) = delete;

    // 0 marks a group item: its label is bold and a toggle pushes its state
    // down to all its descendants.
    std::int32_t ID() const { return id_; }
    void SetID(std::int32_t lID) { id_ = lID; }

    const std::string& Text() const { return text_; }
    void SetText(const std::string& sText);  // the node's label follows

    const std::string& Description() const { return description_; }
    void SetDescription(const std::string& s) { description_ = s; }
    const std::string& Parent() const { return parent_; }
    void SetParent(const std::string& s) { parent_ = s; }
    // Changing the key afterwards re-keys neither the node nor the entry.
    const std::string& Key() const { return key_; }
    void SetKey(const std::string& s) { key_ = s; }
    bool Editeable() const { return editeable_; }
    void SetEditeable(bool b) { editeable_ = b; }

    // A new kind shows once the state or image is next assigned.
    optKindEnum Kind() const { return kind_; }
    void SetKind(optKindEnum eKind) { kind_ = eKind; }

    optStateEnum State() const { return state_; }
    void SetState(optStateEnum eState);

    eKenmerkType DataType() const { return dataType_; }
    void SetDataType(eKenmerkType e) { dataType_ = e; }

    // A plain item's own picture (a key or a 1-based position in the tree's
    // pictures); for a check or option item the key of its state's picture,
    // which assigning leaves alone.
    const ado::Variant& Image() const { return image_; }
    void SetImage(const ado::Variant& vImage);

    const std::any& Tag() const { return tag_; }
    void SetTag(std::any vTag) { tag_ = std::move(vTag); }

    // The node that shows the item; none before it is added and after its
    // node was removed from the tree.
    QTreeWidgetItem* Node() const { return node_; }
    void SetNode(QTreeWidgetItem* node) { node_ = node; }

    // The number of ancestors of the item's node; 0 without a node.
    std::int16_t Level() const;

private:
    void UpdateImage(const std::optional<ado::Variant>& vImage = std::nullopt);

    std::int32_t id_ = 0;
    std::string text_;
    std::string description_;
    std::string parent_;
    std::string key_;
    bool editeable_ = true;
    optKindEnum kind_ = keGraphic;
    optStateEnum state_ = seUnChecked;
    eKenmerkType dataType_ = KNM_NONE;
    ado::Variant image_;
    std::any tag_;
    QTreeWidgetItem* node_ = nullptr;
};

}  // namespace QebCntrl
