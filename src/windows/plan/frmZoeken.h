#pragma once
// The find and select-special window: one modeless tool window of the
// program, over one grid at a time (the active plan's element or years grid,
// or the library's overview grid). In find mode each press of the search
// button moves the grid's current cell to the next row, downward and round
// from the last row to the first, whose cell in the chosen column meets the
// criteria; in select-special mode one press makes the rows that meet them
// the grid's selection. The criteria: the column, a comparison by the
// column's kind (number, text or list), a level, only rows not hidden in a
// collapsed branch, only rows of the selection.
//
// The window follows its grid: a click in another column switches the
// column, and a move in the grid makes the next search start from there.

#include "platform/SlotLifetime.h"
#include "frame/ProgramParts.h"

#include <QPointer>

#include <cstdint>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
namespace QebCntrl { class TextCntrl; }

class frmZoeken : public ToolWindow {
public:
    enum eKind { skNumber = 0, skText = 1, skList = 2 };

    frmZoeken();
    ~frmZoeken() override;
    frmZoeken(const frmZoeken&) = delete;
    frmZoeken& operator=(const frmZoeken&) = delete;

    // True from the window's load to its unload, program-wide.
    static bool ZoekenLoaded();

    // ---- ToolWindow -------------------------------------------------------
    void SetSelecteren(bool selecteren) override;
    void SetCaption(const std::string& caption) override;
    void Show(QWidget& owner) override;
    void Unload() override;
    void SetActiveGrid(FrameGrid* grid) override;
    void TakeKeyboard() override;

    Grid* ActiveGrid() const;
    bool Selecteren() const { return selecteren_; }
    bool Unloaded() const { return unloaded_; }
    QWidget& Form() { return *form_; }
    eKind SearchKind() const { return kind_; }

    // The search button.
    void cmdOk_Click();
    // F1: the help page on finding and selecting.
    void ShowHelp();

private:
    class FormEvents;

    void BuildForm();
    void BuildInputs();
    void Load();
    void GetColumn(long col);
    void FollowGrid();
    void ResetStart();
    long NextRow();
    bool MatchRow(long row, long col) const;
    bool PassesFilters(long row, long level, bool exactLevel) const;
    long RowLevel(long row) const;
    void Find(long col, long level);
    void SelectSpecial(long col, long level);
    void ShowHit(long row, long col, bool passEnded);
    void Tell(const std::string& text);
    void RememberSelection();
    void FillLevels();
    void AllLevelsItem(bool present);
    void Detach();
    void lstGetal_Click();

    QPointer<QWidget> form_;
    // The context of the connections whose slots reach this window.
    platform::SlotLifetime lifetime_;
    QMetaObject::Connection backAfterMessage_;  // while a closed message hands the keyboard back
    QComboBox* lstColumn_ = nullptr;
    QWidget* fraZoeken_[3] = {nullptr, nullptr, nullptr};
    QComboBox* lstGetal_ = nullptr;
    QebCntrl::TextCntrl* txtNumber_[2] = {nullptr, nullptr};
    QLabel* labTM_ = nullptr;
    QebCntrl::TextCntrl* txtText_ = nullptr;
    QComboBox* lstZoeken_ = nullptr;
    QComboBox* lstNiveau_ = nullptr;
    QCheckBox* chkOpen_ = nullptr;
    QCheckBox* chkSelectie_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;

    QPointer<Grid> grid_;
    std::function<void()> gridSelChange_;  // the grid's own handler, kept and called
    std::int32_t savedBackColorSel_ = 0;
    bool selecteren_ = false;
    eKind kind_ = skText;
    long startRow_ = 0;
    long position_ = 0;
    std::vector<std::pair<std::string, long>> remembered_;  // selection key, row
    int storedLevel_ = 0;
    bool busy_ = false;
    bool unloaded_ = false;
};
