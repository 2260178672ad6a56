#pragma once
// The price-update dialog: brings the unit prices of a plan in line with the
// library. For each ticked element kind it lists the plan elements (not
// computed, or without children) whose price differs from that of the
// library element with the same code and kind; "&Vervangen" writes the
// library prices into the plan through its element recordset, recomputes
// each cost, rolls the prices up and records it all as one undo group.
// Nothing in the library changes.

#include <QDialog>

#include <string>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;
class clsDataBase;
class clsPlan;

class frmActualiseren : public QDialog {
public:
    frmActualiseren(clsPlan& plan, clsDataBase& library, QWidget* parent = nullptr);

    // Lists the price changes of one kind (2, 3 or 4) under its category node.
    void GetData(long kind);
    // Writes the listed prices of the ticked kinds; the number replaced.
    long DoReplace();

    QCheckBox& KindBox(long kind);
    QTreeWidget& Tree() { return *trvElement_; }
    QTreeWidgetItem* CategoryNode(long kind) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void KindClicked(long kind);

    clsPlan& plan_;
    clsDataBase& library_;
    QCheckBox* chkActiviteit_ = nullptr;
    QCheckBox* chkBegroting_ = nullptr;
    QCheckBox* chkMiddel_ = nullptr;
    QTreeWidget* trvElement_ = nullptr;
    bool loading_ = false;
};
