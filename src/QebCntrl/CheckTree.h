#pragma once
// CheckTree: a tree of items that are plain pictures, check boxes or option
// buttons. Clicking an item's picture or pressing Space on the selected item
// toggles it: a check box flips, an option button checks itself and unchecks
// its checked siblings. A group item (ID 0), or any item with PropagateDown,
// pushes its state down to its descendants; with PropagateUp a check box's
// ancestors become checked, unchecked or partly checked after its children.
//
// The tree view's events are relayed with items in place of nodes. Arguments
// pass by reference: connect to the signals directly, so that what a handler
// leaves in a cancel flag or a new label reaches the tree.

#include "QebCntrl/CheckTreeEnums.h"
#include "QebCntrl/ImageList.h"
#include "QebCntrl/PropertyBag.h"
#include "QebCntrl/clsOptions.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QTreeWidgetItem;

namespace QebCntrl {

class Images;
class TreeView;

class CheckTree : public QWidget {
    Q_OBJECT

public:
    explicit CheckTree(QWidget* parent = nullptr);
    ~CheckTree() override;

    std::shared_ptr<QebCntrl::Images> Images() const { return images_; }
    eKenmerkType DataType() const { return dataType_; }
    void SetDataType(eKenmerkType eType) { dataType_ = eType; }

    // The item of the selected node; none when no node is selected.
    std::shared_ptr<clsOption> SelectedItem() const;
    // Selects the item's node and raises NodeClick; an item without a node in
    // the tree selects nothing and raises nothing.
    void SetSelectedItem(const std::shared_ptr<clsOption>& oItem);

    // A collection set here is not bound to the tree by the control.
    std::shared_ptr<clsOptions> Options() const { return options_; }
    void SetOptions(std::shared_ptr<clsOptions> options) { options_ = std::move(options); }

    const QebCntrl::ImageList& ListImages() const { return imlTreeview_; }

    // 0 automatic, 1 manual (only StartLabelEdit starts an edit).
    std::int32_t LabelEdit() const { return labelEdit_; }
    void SetLabelEdit(std::int32_t nValue);
    // 0 tree lines, 1 root lines (top-level nodes are indented too).
    std::int32_t LineStyle() const { return lineStyle_; }
    void SetLineStyle(std::int32_t nValue);
    // 0 to 7: text, with pictures (odd), plus and minus boxes (2, 3, 6, 7)
    // and tree lines (from 4).
    std::int32_t Style() const { return style_; }
    void SetStyle(std::int32_t nValue);
    // Selecting a node expands it and collapses the one selected before.
    bool SingleSel() const { return singleSel_; }
    void SetSingleSel(bool bValue);
    bool HotTracking() const { return hotTracking_; }
    void SetHotTracking(bool bValue);
    std::int32_t MousePointer() const { return mousePointer_; }
    void SetMousePointer(std::int32_t nValue);

    bool PropagateUp() const { return propagateUp_; }
    void SetPropagateUp(bool bValue);
    bool PropagateDown() const { return propagateDown_; }
    void SetPropagateDown(bool bValue);

    bool Focussed() const { return focussed_; }
    void SetFocussed(bool bFocussed);

    // Unbinds and lets go of the items and the picture wrapper.
    void Terminate();
    void StartLabelEdit();
    // Pushes eState down to the item's descendants when bSelectChildren or
    // PropagateDown asks for it, then raises NodeCheck for each visited
    // descendant (after its own descendants) and for the item last.
    void SelectTree(clsOption& oItem, optStateEnum eState, bool bSelectChildren);
    // Sets each ancestor's state after its children, up to the top.
    void SelectRoot(clsOption& oItem);
    bool ExistOption(const ado::Variant& vIndex) const;
    void Clear();
    // Unchecks every check and option item, without events.
    void UnCheck();
    // The item at the point (in twips), or none.
    std::shared_ptr<clsOption> HitTest(std::int32_t X, std::int32_t Y) const;

    void ReadProperties(const PropertyBag& PropBag);
    void WriteProperties(PropertyBag& PropBag) const;

    // The inner tree view, for hosts and tests that need its geometry.
    TreeView& Tree() const { return *trvTree_; }

signals:
    void NodeCheck(QebCntrl::clsOption& Item);
    void NodeClick(QebCntrl::clsOption& Item);
    void AfterLabelEdit(QebCntrl::clsOption& Item, std::string& sNewString, std::int16_t& nCancel);
    void BeforeLabelEdit(QebCntrl::clsOption& Item, std::int16_t& nCancel);
    void Expand(QebCntrl::clsOption& Item);
    void Collapse(QebCntrl::clsOption& Item);
    void Click();
    void DblClick();
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift);
    void KeyPress(std::int16_t& KeyASCII);
    // A stored property was set; the host's design is out of date.
    void PropertyChanged(const std::string& PropertyName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<clsOption> ItemOf(const QTreeWidgetItem* node) const;
    void ToggleOption(clsOption& oItem);
    void CheckOption(clsOption& oItem);
    double ImageOffset(const QPoint& point) const;
    void OnMousePress(const QMouseEvent& event);
    void RelayMouse(const QMouseEvent& event);
    void OnKeyPress(const QKeyEvent& event);
    void OnBeforeLabelEdit(bool& cancel);
    void OnAfterLabelEdit(QString& newText, bool& cancel);
    void OnCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void ApplyStyle();
    void ReadStoredProperties(const PropertyBag& PropBag);

    TreeView* trvTree_;
    QebCntrl::ImageList imlTreeview_;
    bool propagateUp_ = false;
    bool propagateDown_ = false;
    bool focussed_ = false;
    std::shared_ptr<clsOptions> options_;
    std::shared_ptr<QebCntrl::Images> images_;
    eKenmerkType dataType_ = KNM_TEXT;

    std::int32_t labelEdit_ = 1;
    std::int32_t lineStyle_ = 1;
    std::int32_t style_ = 7;
    bool singleSel_ = false;
    bool hotTracking_ = false;
    std::int32_t mousePointer_ = 0;
};

}  // namespace QebCntrl
