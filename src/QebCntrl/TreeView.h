#pragma once
// The tree view inside the check-box tree: nodes found by key, each showing a
// picture of the tree's image list by key or position, and label edits that
// the owner may refuse before they start or after the user typed.

#include "platform/ado/Variant.h"

#include <QTreeWidget>

#include <string>

namespace QebCntrl {

class ImageList;

class TreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent = nullptr);

    QebCntrl::ImageList* ImageList() const { return imageList_; }
    void SetImageList(QebCntrl::ImageList* list) { imageList_ = list; }

    static std::string NodeKey(const QTreeWidgetItem& node);
    QTreeWidgetItem* FindNode(const std::string& sKey) const;

    // A node under sKey with the text sText, the last child of the node keyed
    // sParent or, for an empty sParent, the last top-level node. A parent that
    // is not there or a key already in use raises ado::Error.
    QTreeWidgetItem* AddNode(const std::string& sParent, const std::string& sKey,
                             const std::string& sText);

    // The picture a node shows: a key or a 1-based position in the image list.
    static void SetNodeImage(QTreeWidgetItem& node, const ado::Variant& vImage);
    static ado::Variant NodeImage(const QTreeWidgetItem& node);

    // Starts editing the node's label, whatever the edit triggers say.
    void StartEdit(QTreeWidgetItem& node);

    // The selected node, none when no node is selected.
    QTreeWidgetItem* SelectedNode() const;

signals:
    // A label edit is about to start on the selected node.
    void BeforeLabelEdit(bool& Cancel);
    // The user ended a label edit with NewText; Cancel keeps the old label.
    void AfterLabelEdit(QString& NewText, bool& Cancel);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void ShowImage(QTreeWidgetItem& node) const;

    QebCntrl::ImageList* imageList_ = nullptr;
};

}  // namespace QebCntrl
