/*
 * Extends Qt's tree widget so that nodes are found by a text key, carry a reference into an image
 * list, and have their label edits put before the owner. Key and image reference are item data in
 * column 0, so no separate index has to be kept in step with the nodes. An edit first passes
 * edit(), which may keep the editor from opening, and then the delegate, which may drop or alter
 * the typed text before the model gets it.
 */
#include "QebCntrl/TreeView.h"

#include "QebCntrl/ImageList.h"
#include "platform/ado/Error.h"

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

namespace QebCntrl {

namespace {

constexpr int KeyRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;
constexpr long kElementNotFound = 35601;
constexpr long kKeyNotUnique = 35602;

// Hands the typed label to the tree before it reaches the node, so that the
// owner can refuse or change it.
class LabelDelegate : public QStyledItemDelegate {
public:
    explicit LabelDelegate(TreeView& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        QString text = line->text();
        bool cancel = false;
        // The answer is read as soon as emit returns, so handlers must be connected directly. With
        // cancel set, the node keeps its old label.
        emit tree_.AfterLabelEdit(text, cancel);
        if (!cancel)
            model->setData(index, text, Qt::EditRole);
    }

private:
    TreeView& tree_;
};

}  // namespace

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With no triggers set, clicks and keys open no editor; StartEdit still does.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    // A view does not own its delegate; the tree is also its parent and so deletes it.
    setItemDelegate(new LabelDelegate(*this));
}

std::string TreeView::NodeKey(const QTreeWidgetItem& node)
{
    return node.data(0, KeyRole).toString().toStdString();
}

QTreeWidgetItem* TreeView::FindNode(const std::string& sKey) const
{
    // Nodes with an empty key are never found, so AddNode accepts several of them.
    if (sKey.empty())
        return nullptr;
    const QString key = QString::fromStdString(sKey);
    // Walks the tree from the top, parents before children, so each AddNode costs more as the tree
    // grows.
    for (QTreeWidgetItemIterator it(const_cast<TreeView*>(this)); *it; ++it) {
        if ((*it)->data(0, KeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem* TreeView::AddNode(const std::string& sParent, const std::string& sKey,
                                   const std::string& sText)
{
    // Both checks throw before the node is created, so a refused call leaves the tree as it was.
    QTreeWidgetItem* parent = nullptr;
    if (!sParent.empty()) {
        parent = FindNode(sParent);
        if (!parent)
            throw ado::Error(kElementNotFound, "Element niet gevonden", "TreeView");
    }
    if (FindNode(sKey))
        throw ado::Error(kKeyNotUnique, "De sleutel is niet uniek in de verzameling", "TreeView");
    auto* node = new QTreeWidgetItem({QString::fromStdString(sText)});
    node->setData(0, KeyRole, QString::fromStdString(sKey));
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}

// A node that is not yet in a TreeView only stores the reference; its icon is not set until
// ShowImage runs for it.
void TreeView::SetNodeImage(QTreeWidgetItem& node, const ado::Variant& vImage)
{
    if (vImage.IsNumeric())
        node.setData(0, ImageRole, static_cast<int>(vImage.ToLong()));
    else
        node.setData(0, ImageRole, QString::fromStdString(vImage.ToText()));
    if (auto* tree = qobject_cast<TreeView*>(node.treeWidget()))
        tree->ShowImage(node);
}

ado::Variant TreeView::NodeImage(const QTreeWidgetItem& node)
{
    const QVariant value = node.data(0, ImageRole);
    // The stored type tells a number from a text, so the reference comes back in the kind it was
    // stored as.
    if (value.typeId() == QMetaType::Int)
        return value.toInt();
    return value.isValid() ? ado::Variant(value.toString().toStdString()) : ado::Variant();
}

void TreeView::StartEdit(QTreeWidgetItem& node)
{
    // AllEditTriggers makes Qt open the editor whatever triggers are set; the call still runs
    // through the override below, so BeforeLabelEdit can cancel it.
    edit(indexFromItem(&node), AllEditTriggers, nullptr);
}

QTreeWidgetItem* TreeView::SelectedNode() const
{
    QTreeWidgetItem* node = currentItem();
    // Qt's current item can remain set while nothing is selected, so the selection is checked too.
    return node && node->isSelected() ? node : nullptr;
}

void TreeView::ShowImage(QTreeWidgetItem& node) const
{
    // Without a list the position counts as 0, and the empty icon then replaces an earlier
    // picture.
    const int position = imageList_ ? imageList_->Find(NodeImage(node)) : 0;
    node.setIcon(0, position > 0 ? QIcon(imageList_->Picture(position)) : QIcon());
}

bool TreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The base is asked on every click and key; only an edit that would start
    // is put before the owner.
    const bool starts = index.isValid() && state() != EditingState &&
                        (trigger == AllEditTriggers || (editTriggers() & trigger) != 0);
    if (!starts)
        return QTreeWidget::edit(index, trigger, event);
    bool cancel = false;
    emit BeforeLabelEdit(cancel);
    return cancel ? false : QTreeWidget::edit(index, trigger, event);
}

}  // namespace QebCntrl
