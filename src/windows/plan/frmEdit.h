#pragma once
// The group-edit window "Wijzigen selectie": one modeless tool window of the
// program that changes columns of every selected element of the active plan
// in one step. It lists one edit row per column of the grid it is attached to
// (the active plan's element or years grid); in each the user enters a value
// and picks a mutation (replace, add, subtract, multiply, divide, raise or
// lower by a percentage, text before or after). Rows that do not apply to
// the first selected element's kind are hidden. "&Wijzig" applies every
// filled-in row to every selected row of the plan's element grid through the
// plan window's cell write-back, as one undo group.

#include "platform/SlotLifetime.h"
#include "frame/ProgramParts.h"

#include <QPointer>

#include <functional>
#include <set>
#include <string>

class Grid;
class QPushButton;
class QWidget;

class frmEdit : public ToolWindow {
public:
    frmEdit();
    ~frmEdit() override;
    frmEdit(const frmEdit&) = delete;
    frmEdit& operator=(const frmEdit&) = delete;

    // True from the window's load to its unload, program-wide.
    static bool EditLoaded();

    // ---- ToolWindow -------------------------------------------------------
    void Show(QWidget& owner) override;
    void Unload() override;
    void SetActiveGrid(FrameGrid* grid) override;
    void TakeKeyboard() override;

    Grid* ActiveGrid() const;
    Grid& EditGrid() { return *vsEdit_; }
    bool Unloaded() const { return unloaded_; }
    QWidget& Form() { return *form_; }

    // The buttons: apply, reset.
    void DoChange();
    void Reset();
    // Shows or hides the edit rows by the kind of the first selected row.
    void mvsGrid_SelectionChanged();

private:
    class FormEvents;

    void BuildForm();
    void Load();
    void GetColumns();
    void LayoutForm();
    void BeforeRowColChange(long row, const std::string& colKey);
    // False when the entry is refused (a mistyped number).
    bool ValidateEdit(long row, const std::string& colKey, std::string& text);
    void KeyDown(int& keyCode, int& shift);
    bool RowApplies(const std::string& colKey, int kind, long elementID);
    // Applies one edit row to one selected row; false when the grid would
    // refuse that cell, which is then left as it is.
    bool ApplyRow(Grid& planGrid, long planRow, long editRow);
    static void TellLeftOut(long rows);
    void Detach();
    void ShowHelp();

    QPointer<QWidget> form_;
    // The context of the connections whose slots reach this window.
    platform::SlotLifetime lifetime_;
    Grid* vsEdit_ = nullptr;
    QPushButton* cmdButton_[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* cmdHelp_ = nullptr;
    QPointer<Grid> grid_;
    std::function<void()> gridSelectionChanged_;  // the grid's own handler, kept and called
    bool unloaded_ = false;
    // The edit rows whose value was picked from their list: the value is the
    // item's data (a sort code's option ID), not a text typed to be matched.
    std::set<long> pickedRows_;
};
