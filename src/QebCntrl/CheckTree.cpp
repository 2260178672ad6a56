/*
 * Shows a tree whose nodes stand for items with a kind and a state, and turns mouse and key input
 * into state changes. Input arrives through the tree's signals and through an event filter on the
 * tree and its viewport; a press on a picture and the space bar both end in ToggleOption. From
 * there SelectTree carries the state down and raises NodeCheck, and SelectRoot works out the
 * ancestors. Nodes and items are linked by key: ItemOf looks a node's key up in options_, so once
 * Terminate has let go of that collection, input finds no item and changes no state.
 */
#include "QebCntrl/CheckTree.h"

#include "QebCntrl/Images.h"
#include "QebCntrl/KeyCodes.h"
#include "QebCntrl/MouseArgs.h"
#include "QebCntrl/TreePictures.h"
#include "QebCntrl/TreeView.h"
#include "QebFunc/Twips.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <exception>
#include <optional>
#include <vector>

namespace QebCntrl {

namespace {

constexpr std::int16_t kSpace = 32;
// The three style constants are bits that add up: 7 is all of them, 5 is pictures with tree lines
// but no plus and minus boxes.
constexpr int kStylePictures = 1;
constexpr int kStylePlusMinus = 2;
constexpr int kStyleTreeLines = 4;

std::vector<QTreeWidgetItem*> ChildrenOf(const QTreeWidgetItem& node)
{
    // The list is a copy of the pointers, so children added to this node by a NodeCheck handler
    // during SelectTree do not disturb the loop over it and are not visited by it.
    std::vector<QTreeWidgetItem*> children;
    for (int i = 0; i < node.childCount(); ++i)
        children.push_back(node.child(i));
    return children;
}

// The node's siblings in tree order, the node itself included.
std::vector<QTreeWidgetItem*> SiblingsOf(QTreeWidgetItem& node)
{
    if (QTreeWidgetItem* parent = node.parent())
        return ChildrenOf(*parent);
    // A top-level node has no parent item, so its siblings have to come from the widget. A node
    // that is in no tree gives an empty list.
    std::vector<QTreeWidgetItem*> siblings;
    QTreeWidget* tree = node.treeWidget();
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
        siblings.push_back(tree->topLevelItem(i));
    return siblings;
}

}  // namespace

// Builds the inner tree, binds the shared items and pictures to it and hooks up its events.
CheckTree::CheckTree(QWidget* parent) : QWidget(parent), trvTree_(new TreeView(this))
{
    trvTree_->setObjectName(QStringLiteral("trvTree"));
    TreePictures::Fill(imlTreeview_);
    trvTree_->SetImageList(&imlTreeview_);
    options_ = std::make_shared<clsOptions>();
    options_->SetTree(trvTree_);
    images_ = std::make_shared<QebCntrl::Images>();
    images_->SetImageList(&imlTreeview_);

    // Focus given to the control goes on to the inner tree, which is where the key events are
    // caught.
    setFocusProxy(trvTree_);
    setFocusPolicy(trvTree_->focusPolicy());
    // Two filters are needed: keys and focus changes reach the tree itself, mouse events reach its
    // viewport.
    trvTree_->installEventFilter(this);
    trvTree_->viewport()->installEventFilter(this);
    connect(trvTree_, &TreeView::BeforeLabelEdit, this, &CheckTree::OnBeforeLabelEdit);
    connect(trvTree_, &TreeView::AfterLabelEdit, this, &CheckTree::OnAfterLabelEdit);
    // A click goes through SetSelectedItem, so it raises NodeClick even when the node was selected
    // already.
    connect(trvTree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { SetSelectedItem(ItemOf(node)); });
    connect(trvTree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (const auto item = ItemOf(node))
            emit Expand(*item);
    });
    connect(trvTree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        if (const auto item = ItemOf(node))
            emit Collapse(*item);
    });
    connect(trvTree_, &QTreeWidget::currentItemChanged, this, &CheckTree::OnCurrentChanged);
    // Brings the tree in line with the members' starting values; without these calls it would keep
    // Qt's own edit triggers and icon size until a property is set.
    ApplyStyle();
    SetLabelEdit(labelEdit_);
}

CheckTree::~CheckTree()
{
    // A host may still hold the shared collection or the picture wrapper after the control has
    // gone, so the pointers to the tree and the image list are taken out of them first.
    Terminate();
}

std::shared_ptr<clsOption> CheckTree::SelectedItem() const
{
    return ItemOf(trvTree_->SelectedNode());
}

void CheckTree::SetSelectedItem(const std::shared_ptr<clsOption>& oItem)
{
    // The node is looked up by key in this control's tree, so an item that belongs elsewhere is
    // matched by its key alone.
    QTreeWidgetItem* node = oItem ? trvTree_->FindNode(oItem->Key()) : nullptr;
    if (!node)
        return;
    // Changing the current node runs OnCurrentChanged first, so with SingleSel the node is
    // expanded before NodeClick is raised.
    trvTree_->setCurrentItem(node);
    emit NodeClick(*oItem);
}

void CheckTree::SetLabelEdit(std::int32_t nValue)
{
    labelEdit_ = nValue;
    // Any value other than 0 switches off the editing that the user can start.
    trvTree_->setEditTriggers(nValue == 0 ? QAbstractItemView::SelectedClicked |
                                                QAbstractItemView::EditKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
    emit PropertyChanged("LabelEdit");
}

void CheckTree::SetLineStyle(std::int32_t nValue)
{
    lineStyle_ = nValue;
    ApplyStyle();
    emit PropertyChanged("LineStyle");
}

void CheckTree::SetStyle(std::int32_t nValue)
{
    style_ = nValue;
    ApplyStyle();
    emit PropertyChanged("Style");
}

void CheckTree::SetSingleSel(bool bValue)
{
    singleSel_ = bValue;
    emit PropertyChanged("SingleSel");
}

void CheckTree::SetHotTracking(bool bValue)
{
    hotTracking_ = bValue;
    trvTree_->setMouseTracking(bValue);
    emit PropertyChanged("HotTracking");
}

void CheckTree::SetMousePointer(std::int32_t nValue)
{
    mousePointer_ = nValue;
    // A number without a case here is still kept in mousePointer_ and written to the design; the
    // tree then shows the cursor it inherits.
    switch (nValue) {
    case 1: trvTree_->setCursor(Qt::ArrowCursor); break;
    case 2: trvTree_->setCursor(Qt::CrossCursor); break;
    case 3: trvTree_->setCursor(Qt::IBeamCursor); break;
    case 11: trvTree_->setCursor(Qt::WaitCursor); break;
    case 12: trvTree_->setCursor(Qt::ForbiddenCursor); break;
    default: trvTree_->unsetCursor(); break;
    }
    emit PropertyChanged("MousePointer");
}

void CheckTree::SetPropagateUp(bool bValue)
{
    propagateUp_ = bValue;
    emit PropertyChanged("PropagateUp");
}

void CheckTree::SetPropagateDown(bool bValue)
{
    propagateDown_ = bValue;
    emit PropertyChanged("PropagateDown");
}

void CheckTree::SetFocussed(bool bFocussed)
{
    // False merely records the flag and takes no focus away. The flag also follows the real focus
    // through eventFilter.
    focussed_ = bFocussed;
    if (bFocussed)
        trvTree_->setFocus(Qt::OtherFocusReason);
}

// Can be called more than once: after the first call both pointers are empty and nothing is left
// to unbind. The destructor relies on this when a host has called it before.
void CheckTree::Terminate()
{
    if (options_) {
        options_->SetTree(nullptr);
        options_.reset();
    }
    if (images_) {
        images_->SetImageList(nullptr);
        images_.reset();
    }
}

void CheckTree::StartLabelEdit()
{
    if (QTreeWidgetItem* node = trvTree_->SelectedNode())
        trvTree_->StartEdit(*node);
}

// The state of oItem itself is not set here; ToggleOption has done that before the call. Without a
// push down, all that remains is the NodeCheck for the item.
void CheckTree::SelectTree(clsOption& oItem, optStateEnum eState, bool bSelectChildren)
{
    QTreeWidgetItem* node = oItem.Node();
    if ((bSelectChildren || propagateDown_) && node) {
        for (QTreeWidgetItem* childNode : ChildrenOf(*node)) {
            const auto child = ItemOf(childNode);
            if (!child)
                continue;  // a node the host made itself has no state to set
            // A picture item keeps its own state, but the walk goes on below it, so check boxes
            // under a picture are reached too.
            if (child->Kind() != keGraphic)
                child->SetState(eState);
            SelectTree(*child, eState, bSelectChildren);
        }
    }
    emit NodeCheck(oItem);
}

// Climbs by calling itself with the parent, and stops at a top-level node or at a parent that has
// no item. The ancestors change without a NodeCheck.
void CheckTree::SelectRoot(clsOption& oItem)
{
    QTreeWidgetItem* node = oItem.Node();
    QTreeWidgetItem* parentNode = node ? node->parent() : nullptr;
    const auto parent = ItemOf(parentNode);
    if (!parent)
        return;
    // With siblings checked, checked, unchecked, common becomes checked and the third clears
    // allEqual, so the parent turns seTristate. When all are seTristate, common is seTristate and
    // the parent takes that over. A node without an item counts as unchecked.
    std::optional<optStateEnum> common;
    bool allEqual = true;
    for (QTreeWidgetItem* sibling : SiblingsOf(*node)) {
        const auto item = ItemOf(sibling);
        const optStateEnum state = item ? item->State() : seUnChecked;
        if (!common)
            common = state;
        else if (state != *common)
            allEqual = false;
    }
    // The node is among its own siblings, so the loop has run at least once and common holds a
    // value.
    parent->SetState(allEqual ? *common : seTristate);
    SelectRoot(*parent);
}

bool CheckTree::ExistOption(const ado::Variant& vIndex) const
{
    return options_ && options_->Item(vIndex) != nullptr;
}

void CheckTree::Clear()
{
    // The items go first, because clear() below deletes the nodes. That call also removes nodes
    // the host made itself, for which the collection has no item.
    if (options_)
        options_->Clear();
    trvTree_->clear();
}

void CheckTree::UnCheck()
{
    if (!options_)
        return;
    for (const auto& item : *options_) {
        if (item->Kind() != keGraphic)
            item->SetState(seUnChecked);
    }
}

std::shared_ptr<clsOption> CheckTree::HitTest(std::int32_t X, std::int32_t Y) const
{
    // The point is in twips from the viewport's corner, the same measure the mouse signals give,
    // so a handler can ask for the item under its own coordinates.
    const QPoint point(Twips::ToPixels(X), Twips::ToPixels(Y));
    return ItemOf(trvTree_->itemAt(point));
}

void CheckTree::ReadProperties(const PropertyBag& PropBag)
{
    try {
        ReadStoredProperties(PropBag);
    } catch (const std::exception&) {
        // A value that cannot be read ends the reading; the rest keep theirs.
    }
}

void CheckTree::ReadStoredProperties(const PropertyBag& PropBag)
{
    // The setters are used rather than the members, so that the tree takes over each value as it
    // is read. The defaults match those in WriteProperties; change both together, or a value
    // missing from the bag comes back as a different one.
    const QSignalBlocker quiet(this);  // loading is no change of the design
    SetLabelEdit(static_cast<std::int32_t>(PropBag.ReadProperty("LabelEdit", 1).ToLong()));
    SetLineStyle(static_cast<std::int32_t>(PropBag.ReadProperty("LineStyle", 1).ToLong()));
    SetStyle(static_cast<std::int32_t>(PropBag.ReadProperty("Style", 7).ToLong()));
    SetSingleSel(PropBag.ReadProperty("SingleSel", false).ToBool());
    SetHotTracking(PropBag.ReadProperty("HotTracking", false).ToBool());
    SetMousePointer(static_cast<std::int32_t>(PropBag.ReadProperty("MousePointer", 0).ToLong()));
    // Both propagate flags start as false in a new control but default to true here, so reading an
    // empty bag switches propagation on.
    SetPropagateUp(PropBag.ReadProperty("PropagateUp", true).ToBool());
    SetPropagateDown(PropBag.ReadProperty("PropagateDown", true).ToBool());
}

void CheckTree::WriteProperties(PropertyBag& PropBag) const
{
    try {
        PropBag.WriteProperty("LabelEdit", labelEdit_, 1);
        PropBag.WriteProperty("LineStyle", lineStyle_, 1);
        PropBag.WriteProperty("Style", style_, 7);
        PropBag.WriteProperty("SingleSel", singleSel_, false);
        PropBag.WriteProperty("HotTracking", hotTracking_, false);
        PropBag.WriteProperty("MousePointer", mousePointer_, 0);
        PropBag.WriteProperty("PropagateUp", propagateUp_, true);
        PropBag.WriteProperty("PropagateDown", propagateDown_, true);
    } catch (const std::exception&) {
        // What was not written yet stays out of the design.
    }
}

// Watches the tree's events before the tree handles them, and then lets them through, so MouseDown
// and KeyDown handlers run while the old selection still stands.
bool CheckTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == trvTree_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: OnMousePress(static_cast<QMouseEvent&>(*event)); break;
        case QEvent::MouseMove: RelayMouse(static_cast<QMouseEvent&>(*event)); break;
        case QEvent::MouseButtonRelease:
            RelayMouse(static_cast<QMouseEvent&>(*event));
            emit Click();
            break;
        // Qt sends the second press of a double click as this event and not as a press, so a
        // double click toggles an item once. Its second release still raises MouseUp and Click.
        case QEvent::MouseButtonDblClick: emit DblClick(); break;
        default: break;
        }
    } else if (watched == trvTree_) {
        switch (event->type()) {
        case QEvent::KeyPress: OnKeyPress(static_cast<QKeyEvent&>(*event)); break;
        case QEvent::KeyRelease: {
            const auto& key = static_cast<QKeyEvent&>(*event);
            std::int16_t keyCode = KeyCodes::KeyCodeOf(key);
            std::int16_t shift = KeyCodes::ShiftOf(key);
            emit KeyUp(keyCode, shift);
            break;
        }
        case QEvent::FocusIn: focussed_ = true; break;
        case QEvent::FocusOut: focussed_ = false; break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CheckTree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    trvTree_->setGeometry(rect());
}

std::shared_ptr<clsOption> CheckTree::ItemOf(const QTreeWidgetItem* node) const
{
    if (!node || !options_)
        return nullptr;
    // A node the host made itself may have a key that the collection does not know; callers must
    // allow for an empty result.
    return options_->Item(TreeView::NodeKey(*node));
}

void CheckTree::ToggleOption(clsOption& oItem)
{
    switch (oItem.Kind()) {
    case keCheck:
        // A partly checked box becomes unchecked, just like a checked one; only an unchecked box
        // becomes checked.
        oItem.SetState(oItem.State() == seUnChecked ? seChecked : seUnChecked);
        // This call also raises NodeCheck for the item. It comes before SelectRoot, so a handler
        // that reads an ancestor's state still sees the old one.
        SelectTree(oItem, oItem.State(), oItem.ID() == 0);
        if (propagateUp_)
            SelectRoot(oItem);
        break;
    case keOption:
        // An option button that is already checked stays so, but its state is pushed down and
        // NodeCheck is raised again.
        if (oItem.State() == seUnChecked)
            CheckOption(oItem);
        SelectTree(oItem, oItem.State(), oItem.ID() == 0);
        break;
    case keGraphic:
        break;
    }
}

// Checks an option button and unchecks every checked sibling, of whatever kind.
void CheckTree::CheckOption(clsOption& oItem)
{
    // The NodeCheck for this item is left to the SelectTree call in ToggleOption, so the handlers
    // hear of the unchecked siblings first.
    oItem.SetState(seChecked);
    if (!oItem.Node())
        return;
    for (QTreeWidgetItem* siblingNode : SiblingsOf(*oItem.Node())) {
        const auto sibling = ItemOf(siblingNode);
        // The item is recognised by its key, as ItemOf looks items up by key too. Siblings that
        // are unchecked or partly checked are left alone.
        if (!sibling || sibling->Key() == oItem.Key() || sibling->State() != seChecked)
            continue;
        sibling->SetState(seUnChecked);
        emit NodeCheck(*sibling);
    }
}

// The distance of the point from the left edge of its node's picture, in
// pixels; 0 when no node is there.
double CheckTree::ImageOffset(const QPoint& point) const
{
    QTreeWidgetItem* node = trvTree_->itemAt(point);
    if (!node)
        return 0;
    // The rectangle of a node starts after its indentation, so the offset means the same at every
    // depth of the tree.
    return point.x() - trvTree_->visualItemRect(node).left();
}

void CheckTree::OnMousePress(const QMouseEvent& event)
{
    if (event.button() == Qt::LeftButton) {
        const QPoint point = event.position().toPoint();
        QTreeWidgetItem* node = trvTree_->itemAt(point);
        const auto item = ItemOf(node);
        // The toggle comes before the relay below, so a MouseDown handler already sees the new
        // state. Other buttons are relayed without toggling.
        if (item && ImageOffset(point) < imlTreeview_.ImageWidth())
            ToggleOption(*item);
    }
    RelayMouse(event);
}

void CheckTree::RelayMouse(const QMouseEvent& event)
{
    // The signals take references, so each value needs a variable of its own; what a handler
    // writes into them is not read back.
    std::int16_t button = MouseArgs::ButtonOf(event);
    std::int16_t shift = MouseArgs::ShiftOf(event.modifiers());
    float x = MouseArgs::TwipsOf(event.position().x());
    float y = MouseArgs::TwipsOf(event.position().y());
    switch (event.type()) {
    case QEvent::MouseButtonPress: emit MouseDown(button, shift, x, y); break;
    case QEvent::MouseMove: emit MouseMove(button, shift, x, y); break;
    // The callers pass presses, moves and releases, so this branch stands for the release.
    default: emit MouseUp(button, shift, x, y); break;
    }
}

void CheckTree::OnKeyPress(const QKeyEvent& event)
{
    std::int16_t keyCode = KeyCodes::KeyCodeOf(event);
    std::int16_t shift = KeyCodes::ShiftOf(event);
    // Space toggles before KeyDown is raised, so a handler that clears the key code does not hold
    // the toggle back.
    if (keyCode == kSpace) {
        const auto item = SelectedItem();
        if (item && item->Kind() != keGraphic)
            ToggleOption(*item);
    }
    emit KeyDown(keyCode, shift);
    // Keys that produce no character, such as the arrows, raise KeyDown without a KeyPress.
    if (const std::optional<QChar> typed = KeyCodes::CharacterOf(event)) {
        std::int16_t keyAscii = static_cast<std::int16_t>(typed->unicode());
        emit KeyPress(keyAscii);
    }
}

void CheckTree::OnBeforeLabelEdit(bool& cancel)
{
    // Without an item, cancel keeps the value the tree view gave it.
    const auto item = SelectedItem();
    if (!item)
        return;
    // An item that may not be edited is refused at once, without asking the host.
    if (!item->Editeable()) {
        cancel = true;
        return;
    }
    std::int16_t nCancel = 0;
    emit BeforeLabelEdit(*item, nCancel);
    cancel = nCancel != 0;
}

void CheckTree::OnAfterLabelEdit(QString& newText, bool& cancel)
{
    const auto item = SelectedItem();
    if (!item)
        return;
    std::string sNewString = newText.toStdString();
    std::int16_t nCancel = 0;
    emit AfterLabelEdit(*item, sNewString, nCancel);
    // The text goes back to the tree view even when the handler changed nothing or cancelled; the
    // cancel flag is passed separately.
    newText = QString::fromStdString(sNewString);
    cancel = nCancel != 0;
}

void CheckTree::OnCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (!singleSel_)
        return;
    // There is no previous node at the first selection. Folding and unfolding here also raise
    // Collapse and Expand, through the tree's own signals.
    if (previous && previous != current)
        previous->setExpanded(false);
    if (current)
        current->setExpanded(true);
}

void CheckTree::ApplyStyle()
{
    const bool lines = (style_ & kStyleTreeLines) != 0;
    // Top-level nodes get their boxes when LineStyle is 1 and the style has plus and minus boxes
    // or tree lines: style 7 qualifies, style 1 does not. An icon size of 0 by 0 hides the
    // pictures without removing them from the nodes.
    trvTree_->setRootIsDecorated(lineStyle_ == 1 && ((style_ & kStylePlusMinus) != 0 || lines));
    trvTree_->setIconSize((style_ & kStylePictures) != 0 ? QSize(16, 16) : QSize(0, 0));
}

}  // namespace QebCntrl
