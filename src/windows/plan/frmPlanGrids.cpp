// frmPlan: the events of its two grids. Both show the same current row,
// first visible row and hidden rows: each grid's row and scroll events move
// the other under the window's lock, and a locked window ignores them, so
// that nothing echoes back. The element grid decides which rows may be
// selected together and which cells open for editing (the read-only colour
// of the plan's row colours); the years grid takes a quantity per year in
// the quantities view.
#include "windows/plan/frmPlan.h"

#include "QebCntrl/NumberText.h"
#include "QebFunc/ADO.h"
#include "QebFunc/UtilsNumbers.h"
#include "frame/GridKeyOutline.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "frame/ProgramParts.h"
#include "frame/clsINI.h"
#include "frame/clsMenu.h"
#include "grid/Grid.h"
#include "model/Structs.h"
#include "model/clsBegrotingen.h"
#include "model/clsCyclus.h"
#include "plan/clsPlan.h"
#include "platform/DecimalRounding.h"
#include "platform/flexgrid/FlexNumberText.h"
#include "platform/ui/Modal.h"
#include "windows/plan/PlanCellWriter.h"

#include <QLocale>

#include <cmath>

namespace {

const char* const kRefusedCell = "Deze cel kan niet worden gewijzigd.";

// Holds the window's lock for as long as it lives.
class LockHold {
public:
    explicit LockHold(frmPlan& window) : window_(window) { window_.SetLocked(true); }
    ~LockHold()
    {
        try {
            window_.SetLocked(false);
        } catch (...) {
        }
    }
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;

private:
    frmPlan& window_;
};

void AttachToolWindows(Grid& grid)
{
    for (const auto& make : {Global::Parts().findWindow, Global::Parts().editWindow})
        PassOver([&] {
            if (!make) return;
            if (ToolWindow* window = make(false)) window->SetActiveGrid(&grid);
        });
}

// Moves `to` to the current row given and scrolls it to where `from`
// stands, row for row (also at the end of the scroll range, where the top
// row of both is cut by as much).
void Follow(Grid& to, long row, const Grid& from)
{
    PassOver([&] {
        if (row >= 0 && row < to.Rows()) to.SetRow(row);
    });
    PassOver([&] { to.vsGrid().ScrollAlongWith(from.vsGrid()); });
}

// A number in the user's notation, without digit grouping.
std::string RegionalText(double value, int decimals = -1)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return (decimals < 0 ? locale.toString(value, 'g', 15) : locale.toString(value, 'f', decimals)).toStdString();
}

}  // namespace

// ---- the element grid ---------------------------------------------------------

void frmPlan::KeepYearsInStep() { Follow(*vsTaken_, vsPlan_->Row(), *vsPlan_); }

namespace {

// Either decimal key typed in a number column (its format groups digits,
// "###") is the user's decimal character, so that the keypad's key and the
// point both give a fraction, never a thousands mark: 1.250 is 1,25 in Dutch.
int TypedDecimal(Grid& grid, int keyAscii)
{
    if (keyAscii != '.' && keyAscii != ',') return keyAscii;
    const clsColumns::ColumnPtr column = grid.Columns().Item(grid.ColKey(grid.Col()));
    if (!column || column->ColFormat.find("###") == std::string::npos) return keyAscii;
    return QebCntrl::NumberText::TypedDecimalCharacter().unicode();
}

}  // namespace

void frmPlan::ConnectPlanGrid()
{
    GridEvents& on = vsPlan_->On;
    on.KeyDown = [this](int& keyCode, int& shift) { Utils::GridKeyOutline(*vsPlan_, keyCode, shift); };
    // A point or a comma typed into a number cell stays as typed: the whole
    // entry is read when it is taken (PlanCellWriter), so that 1.250,00 can
    // still be told from 1,250 there. Turning each mark into the decimal
    // separator as it is typed made 1,250,00 of it, which read as nothing.
    on.Focused = [this] {
        KeepYearsInStep();
        AttachToolWindows(*vsPlan_);
    };
    on.AfterRowColChange = [this](ado::Recordset*, long newRow, const std::string&, long, const std::string&) {
        if (locked_) return;
        LockHold lock(*this);
        Follow(*vsTaken_, newRow, *vsPlan_);
    };
    on.RowColChange = [this](ado::Recordset*, long newRow, const std::string&, long, const std::string&, long reason) {
        if (reason != Grid::rcEnd) ForgetRefusedCell();
        if (reason == Grid::rcCol || reason == Grid::rcEnd) return;
        PassOver([&] {
            if (Global::Menu() && !locked_) Global::Menu()->RefreshControls();
        });
        PassOver([&] { vsPlan_->vsGrid().ShowCell(newRow, 0); });
    };
    on.AfterScroll = [this](long, long, long, long) {
        if (locked_) return;
        LockHold lock(*this);
        Follow(*vsTaken_, vsPlan_->Row(), *vsPlan_);
    };
    on.BeforeScrollTip = [this](long row, std::string& tip) { PassOver([&] { ScrollTip(row, tip); }); };
    on.AfterCollapse = [this](long row, int state) {
        Guard guard("frmPlan.vsPlan_AfterCollapse");
        guard.Run([&] { CopyHiddenRows(row); });
        // Unfolded rows in a level's larger font were not measured when hidden.
        guard.Run([&] {
            if (plan_ && state == flex::outlineExpanded) plan_->Appearance().FitToLooks(*vsPlan_, *vsTaken_);
        });
    };
    on.AfterUserResize = [this](long, const std::string&) {
        if (plan_) plan_->SetEdited(true);
    };
    on.DblClick = [this] {
        Guard guard("frmPlan.vsPlan_DblClick");
        guard.Run([&] {
            long row = -1;
            if (!plan_ || Key(row).Kind == Structs::dkSortOption) return;
            // The element window answers the double click: no cell edit
            // opens under it.
            vsPlan_->vsGrid().TakeDoubleClick();
            plan_->Properties();
        });
    };
    on.MouseDown = [this](int& button, int&, float&, float&) {
        if (button != 2) return;
        Guard guard("frmPlan.vsPlan_MouseDown");
        guard.Run([&] {
            const long row = vsPlan_->vsGrid().MouseRow();
            if (row > 0) vsPlan_->SetRow(row);
            ShowPopup();
        });
    };
    on.MouseUp = [this](int&, int&, float&, float&) {
        PassOver([&] { vsPlan_->SetSelecting(vsPlan_->Selections().Count() == 0); });
    };
    on.BeforeSelect = [this](long row, bool& cancel) {
        Guard guard("frmPlan.vsPlan_BeforeSelect");
        guard.Run([&] { cancel = !MaySelect(row); });
    };
    on.UnSelect = [this](long row) {
        Guard guard("frmPlan.vsPlan_UnSelect");
        guard.Run([&] {
            if (plan_) plan_->RowColors(RowKey(row), row, false);
        });
    };
    on.SelectionChanged = [this] {
        // The row count is the active plan's: a window that is closing, or
        // one behind another plan, leaves the status bar to that plan.
        if (unloaded_ || !plan_ || Begrotingen().ActivePlan().get() != plan_) return;
        PassOver([&] {
            if (Global::Menu()) Global::Menu()->RefreshCopy();
        });
        PassOver([&] { Global::Status(SelectionStatus(), 2); });
    };
    on.KeyPress = [this](int& keyAscii) { PassOver([&] { keyAscii = TypedDecimal(*vsPlan_, keyAscii); }); };
    on.BeforeEdit = [this](long row, const std::string& colKey, bool& cancel) {
        Guard guard("frmPlan.vsPlan_BeforeEdit");
        cancel = true;
        guard.Run([&] { cancel = !MayEdit(row, colKey); });
        // A grey cell refuses typing with a word, so that a value typed
        // there is not lost unnoticed (the grid beeps as well).
        if (cancel)
            PassOver([] { Global::PassingStatus(kRefusedCell); });
        else
            ForgetRefusedCell();
    };
    on.ValidateEdit = [this](long row, const std::string& colKey, std::string& text, bool& cancel) {
        if (!plan_) return;
        plan_->BeginUndoGroup("Wijzigen element");
        bool written = false;
        try {
            written = UpdateValue(row, colKey, text);
        } catch (...) {
            plan_->EndUndoGroup();
            throw;
        }
        plan_->EndUndoGroup();
        cancel = !written;
    };
}

// The pop-up menu of the element grid comes with the window's commands.
void frmPlan::ShowPopup()
{
    if (showPopup) showPopup();
}

// A selection holds rows of one kind on one outline level, and never starts
// on a sort option.
bool frmPlan::MaySelect(long row) const
{
    const clsKey key = RowKey(row);
    const clsSelections& selections = vsPlan_->Selections();
    if (selections.Count() == 0) return key.Kind != Structs::dkSortOption;
    const long first = vsPlan_->FindRow(selections.Item(1L)->Key());
    if (first < 1) return true;
    if (key.Kind != RowKey(first).Kind) return false;
    return vsPlan_->RowOutlineLevel(row) == vsPlan_->RowOutlineLevel(first);
}

// Sort codes go with the kind (and for objects the level) they are defined
// for; other cells open unless their row's data makes them read-only (the
// rule that greys them, asked of the data, so that a selected row, painted
// in the highlight, is judged as any other).
bool frmPlan::MayEdit(long row, const std::string& colKey) const
{
    if (!plan_) return false;
    long at = row;  // the group edit asks for rows other than the current one
    const clsKey key = Key(at);
    if (colKey.rfind("sc_", 0) == 0) {
        const ado::RecordsetPtr codes = plan_->DataSet(clsPlan::tkSorteerCode);
        if (!codes) return false;
        const ado::RecordsetPtr code = codes->Clone();
        bool found = false;
        for (code->MoveFirst(); !code->IsEOF() && !found; code->MoveNext())
            if (ADO::CheckNull(code->Fields("sSorteerCode"), "").ToText() == colKey.substr(3)) {
                found = true;
                break;
            }
        if (!found) return false;
        const long type = long(ADO::CheckNull(code->Fields("nType"), 0L).ToLong());
        if (key.Kind != Structs::dkObject) return type == key.Kind;
        plan_->SetKey(&key);
        const ado::RecordsetPtr link = plan_->DataSet(clsPlan::tkKoppel);
        if (!link || link->IsEOF()) return false;
        return type == 1 && ADO::CheckNull(code->Fields("nNiveau"), 0L).ToLong() ==
                                ADO::CheckNull(link->Fields("nNiveau"), 0L).ToLong() + 1;
    }
    if (key.Kind == Structs::dkSortOption) return false;
    return !plan_->ReadOnlyCell(key, row, colKey);
}

void frmPlan::ScrollTip(long row, std::string& tip)
{
    if (row <= 0 || !plan_ || !plan_->HasDataBase()) return;
    const clsKey key = RowKey(row);
    plan_->SetKey(&key);
    const ado::RecordsetPtr link = plan_->DataSet(clsPlan::tkKoppel);
    long level = 0;
    if (link && !link->IsEOF()) level = long(ADO::CheckNull(link->Fields("nNiveau"), 0L).ToLong());
    const std::string name = plan_->DataBase()
                                 .TableValue("SELECT sOmschrijving FROM Niveau WHERE (nNiveau = ?)", "sOmschrijving",
                                             std::string(), {ado::Variant(level + 1)})
                                 .ToText();
    tip = name + " " + vsPlan_->Value("sTree", row, flex::cellText, std::string()).ToText();
}

void frmPlan::CopyHiddenRows(long row)
{
    const long rows = std::min(vsPlan_->Rows(), vsTaken_->Rows());
    if (rows < 2) return;
    if (row <= 0) {
        for (long r = 1; r < rows; ++r) vsTaken_->SetRowHidden(r, vsPlan_->RowHidden(r));
        return;
    }
    const long level = vsPlan_->RowOutlineLevel(row);
    for (long r = row + 1; r < rows && vsPlan_->RowOutlineLevel(r) > level; ++r)
        vsTaken_->SetRowHidden(r, vsPlan_->RowHidden(r));
}

// The word on a refused cell is about that cell: it goes once the user
// moves on, edits another cell, gives a command or closes the plan.
void frmPlan::ForgetRefusedCell() { Global::ForgetPassingStatus(); }

std::string frmPlan::SelectionStatus() const
{
    const long count = vsPlan_->Selections().Count();
    const long rows = vsPlan_->Rows() - 1;
    if (count > 0) return "selectie : " + std::to_string(count) + " van " + std::to_string(rows) + "  ";
    return "rijen : " + std::to_string(rows);
}

// ---- the years grid -------------------------------------------------------------

void frmPlan::ConnectTakenGrid()
{
    GridEvents& on = vsTaken_->On;
    on.Focused = [this] {
        ForgetRefusedCell();
        Follow(*vsPlan_, vsTaken_->Row(), *vsTaken_);
        AttachToolWindows(*vsTaken_);
    };
    on.AfterRowColChange = [this](ado::Recordset*, long newRow, const std::string&, long, const std::string&) {
        if (locked_) return;
        LockHold lock(*this);
        Follow(*vsPlan_, newRow, *vsTaken_);
    };
    on.AfterScroll = [this](long, long, long, long) {
        if (locked_) return;
        LockHold lock(*this);
        Follow(*vsPlan_, vsTaken_->Row(), *vsTaken_);
    };
    on.AfterUserResize = [this](long, const std::string& colKey) {
        Guard guard("frmPlan.vsTaken_AfterUserResize");
        guard.Run([&] { OneYearWidth(colKey); });
    };
    on.BeforeEdit = [this](long, const std::string&, bool& cancel) {
        Guard guard("frmPlan.vsTaken_BeforeEdit");
        guard.Run([&] {
            if (!plan_ || plan_->ViewMode() != -1) {
                ui::MsgBox("Er kunnen alleen aantallen worden gewijzigd!\r\rDe huidige weergave is 'bedragen'.",
                           ui::vbExclamation);
                cancel = true;
            }
        });
    };
    on.ValidateEdit = [this](long row, const std::string& colKey, std::string& text, bool& cancel) {
        Guard guard("frmPlan.vsTaken_ValidateEdit");
        guard.Run([&] {
            if (PlanCellWriter::MistypedNumber(text)) cancel = true;  // the year keeps its quantity
            else YearQuantity(row, colKey, text);
        });
    };
    on.MouseDown = [this](int& button, int&, float& x, float& y) {
        Guard guard("frmPlan.vsTaken_MouseDown");
        guard.Run([&] { PressYear(button, x, y); });
    };
    on.MouseMove = [this](int& button, int&, float& x, float& y) {
        Guard guard("frmPlan.vsTaken_MouseMove");
        guard.Run([&] { DragYear(button, x, y); });
    };
    on.MouseUp = [this](int&, int&, float&, float&) {
        Guard guard("frmPlan.vsTaken_MouseUp");
        guard.Run([&] { ReleaseYear(); });
    };
}

void frmPlan::OneYearWidth(const std::string& colKey)
{
    flex::FlexGrid& years = vsTaken_->vsGrid();
    const long col = years.ColIndex(colKey);
    if (col < 0) return;
    const long width = years.ColWidth(col);
    for (long c = 0; c < years.Cols(); ++c) years.SetColWidth(c, width);
    if (plan_ && plan_->INI()) plan_->INI()->SetVariable(kSettingsUser, "Taken", "Breedte", width);
}

// A quantity typed for one year of an action's cycle, in the quantities
// view. The cycle's rules decide: a year without occurrence becomes an extra
// year; a skipped year, the original year of a moved occurrence and a year
// outside the cycle's own range are refused with a message. The cell keeps
// no quantity that was not stored: a refused one, or one typed in the row
// of an element without a cycle of its own.
void frmPlan::YearQuantity(long row, const std::string& colKey, std::string& text)
{
    if (!plan_) return;
    flex::FlexGrid& years = vsTaken_->vsGrid();
    const long col = years.ColIndex(colKey);
    plan_->BeginUndoGroup("Wijzigen jaren");
    struct GroupEnd {
        clsPlan* plan;
        ~GroupEnd() { plan->EndUndoGroup(); }
    } groupEnd{plan_};
    // The edited row's element, whichever row is current.
    const clsKey key = Key(row);
    plan_->SetKey(&key);
    const int year = col >= 0 ? int(years.ColData(col).ToLong()) : 0;
    if (plan_->ViewMode() == -1) {
        text = RegionalText(PlanCellWriter::TypedNumber(text).value_or(0.0));
        bool shown = false;
        if (const auto number = flex::FlexNumberText::Parse(text)) {
            const double value = DecimalRounding::Round(*number, 2);  // as the years grid shows it
            const ado::RecordsetPtr cycle = plan_->DataSet(clsPlan::tkCyclus);
            const ado::RecordsetPtr element = plan_->DataSet(clsPlan::tkElement);
            if (key.Kind == Structs::dkAction && cycle && !cycle->IsEOF() && element && !element->IsEOF() &&
                cycle->Fields("ID_Element").Value().ToLong() == key.ID) {
                shown = !StoreYearQuantity(*cycle, *element, year, value) && value != 0;
                if (shown && value != std::nearbyint(value)) text = RegionalText(value, 2);
            }
        }
        if (!shown) text.clear();
    }
    PassOver([&] {
        if (col >= 0) years.SetCol(col);
    });
}

bool frmPlan::StoreYearQuantity(ado::Recordset& cycle, ado::Recordset& element, int year, double value)
{
    clsCyclus cyclus;
    const double cost = ADO::CheckNull(element.Fields("dKosten"), 0.0).ToDouble();
    cyclus.ReadCyclus(cycle, cost, plan_->StartJaar(), plan_->EindJaar());
    const char* refusal = nullptr;
    if (cyclus.ExistYear(year)) {
        clsJaar& entry = *cyclus.Year(year);
        if (entry.JaarType() == 0) {
            entry.SetJaarType(2);
            entry.SetAantal(value);
            entry.SetOverslaan(false);
        } else if (entry.Overslaan()) {
            refusal = "Kan geen aantallen invoeren voor een overgeslagen jaar!";
        } else if (entry.Verschoven()) {
            refusal = "Kan geen aantallen invoeren voor het oorspronkelijke jaar van een verschoven cyclus!";
        } else {
            entry.SetAantal(value);
        }
    } else if (year >= cyclus.StartJaar() && year <= cyclus.EindJaar()) {
        cyclus.add(year, year, value, cost, false, 2);
    } else {
        refusal = "Kan geen aantallen invoeren buiten het start- of eindjaar!";
    }
    if (refusal) {
        ui::MsgBox(refusal, ui::vbExclamation);
        return true;
    }
    cyclus.WriteCyclus(cycle);
    plan_->DataBase().UpdateRecordset(cycle);
    return false;
}

void frmPlan::PressYear(int button, float x, float y)
{
    flex::FlexGrid& years = vsTaken_->vsGrid();
    if (button != 1 || years.MouseRow() <= 0 || years.MouseCol() < 0) return;
    pressYear_ = long(years.Cell(flex::cellData, years.MouseRow(), years.MouseCol()).ToLong());
    if (pressYear_ > 0) {
        pressRow_ = years.MouseRow();
        markCol_ = -1;
        pressX_ = long(x);
        pressY_ = long(y);
    } else {
        pressX_ = pressY_ = 0;
    }
}

void frmPlan::DragYear(int button, float x, float y)
{
    if (button != 1 || pressX_ <= 0 || pressY_ <= 0) return;
    if (std::abs(long(x) - pressX_) <= 200 && std::abs(long(y) - pressY_) <= 200) return;
    flex::FlexGrid& years = vsTaken_->vsGrid();
    if (pressRow_ > 0 && markCol_ >= 0) years.SetCell(flex::cellFloodPercent, pressRow_, markCol_, 0L);
    if (years.Col() >= 0 && years.ColData(years.Col()).ToLong() >= pressYear_) {
        markCol_ = years.Col();
        if (pressRow_ > 0 && markCol_ >= 0) {
            years.SetCell(flex::cellFloodColor, pressRow_, markCol_, 255L);
            years.SetCell(flex::cellFloodPercent, pressRow_, markCol_, 100L);
        }
    }
    years.viewport()->setCursor(Qt::SizeHorCursor);
}

void frmPlan::ReleaseYear()
{
    flex::FlexGrid& years = vsTaken_->vsGrid();
    if (pressRow_ > 0 && markCol_ >= 0) {
        years.SetCell(flex::cellFloodPercent, pressRow_, markCol_, 0L);
        pressX_ = pressY_ = 0;
    }
    years.viewport()->unsetCursor();
}
