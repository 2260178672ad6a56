// The group-edit window. Each edit row carries, beside what the user sees,
// the column key (data of its "Kolom" cell), the column's drop-down list
// (data of its "Waarde" cell) and the column's data type (data of its
// "Mutatie" cell), so that the mutations offered and the check of an entered
// value follow the column it stands for.
#include "windows/plan/frmEdit.h"

#include "QebCntrl/NumberText.h"
#include "QebFunc/ADO.h"
#include "QebFunc/Twips.h"
#include "QebFunc/UtilsNumbers.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "frame/clsHelpFile.h"
#include "frame/clsINI.h"
#include "frame/frmMain.h"
#include "grid/Grid.h"
#include "model/clsBegrotingen.h"
#include "plan/PlanSavepoint.h"
#include "plan/PlanWindow.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"
#include "windows/plan/PlanCellWriter.h"

#include "platform/ReleaseAfterEvent.h"
#include "platform/WindowKeys.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

using Twips::ToPixels;

namespace NT = QebCntrl::NumberText;

// Kept outside the class because EditLoaded is asked without a window at hand. Load sets it and
// Unload clears it.
bool editLoaded = false;

// Only the value and the mutation can be edited (EDT=Y). The FLD names are the column keys by
// which the rest of the code reaches the cells.
constexpr const char* kColumns =
    "{[CAP=Kolom][FLD=sColKey][POS=1][WDT=2000][ALG=0][FMT=][TYP=8][HID=N][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]}"
    "{[CAP=Waarde][FLD=sValue][POS=2][WDT=2000][ALG=0][FMT=][TYP=8][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}"
    "{[CAP=Mutatie][FLD=sActie][POS=3][WDT=1000][ALG=0][FMT=][TYP=8][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}";

// The two parts of a cell that Value and SetValue are asked for here: the text the user sees, and
// the data kept behind it.
constexpr int kText = 0;
constexpr int kData = 20;

// Null when there is no active plan or it is not a clsPlan, so callers test it or rely on a caller
// that did.
clsPlan* ActivePlanDocument() { return dynamic_cast<clsPlan*>(Begrotingen().ActivePlan().get()); }

// The mutations offered for a column of the data type.
std::vector<std::string> Mutations(long dataType)
{
    // Only the second group is offered percentages. Types 7 and 11 can only be replaced, and types
    // not listed are treated as text, with the value put before or after what is there.
    switch (dataType) {
    case 2: case 3: case 20:
        return {"=", "+", "-", "x", "/"};
    case 4: case 5: case 6: case 14:
        return {"=", "+", "-", "x", "/", "+ %", "- %"};
    case 7: case 11:
        return {"="};
    default:
        return {"=", "+ =", "= +"};
    }
}

// Text that cannot be read as a number counts as 0, so adding 5 to an empty cell gives 5.
double NumberOr0(const std::string& text)
{
    return NT::ReadDouble(QString::fromStdString(text)).value_or(0.0);
}

std::string NumberText(double value) { return NT::GeneralText(value).toStdString(); }

// The new text of a cell by the mutation: the present text and the value.
// A result is written by its 15 significant digits; the plan's write-back
// rounds it to the column's decimals as it rounds a typed figure.
std::string Mutated(const std::string& mutation, const std::string& present, const std::string& value)
{
    const double o = NumberOr0(present);
    const double n = NumberOr0(value);
    // Replacing hands the value on as text, without a trip through a number, so dates, words and
    // option IDs come through unchanged.
    if (mutation == "=") return value;
    if (mutation == "+") return NumberText(o + n);
    if (mutation == "-") return NumberText(o - n);
    if (mutation == "x") return NumberText(o * n);
    if (mutation == "/") return NumberText(Utils::Divide(o, n, o));
    // With 200 present and 10 entered, this gives 200 + 0.1 * 200 = 220, and "- %" gives 180.
    if (mutation == "+ %") return NumberText(o + (n / 100.0) * o);
    if (mutation == "- %") return NumberText(o - o * (n / 100.0));
    // With "bc" present and "A" entered, "+ =" gives "Abc" and "= +" gives "bcA".
    if (mutation == "+ =") return value + present;
    if (mutation == "= +") return present + value;
    // An unknown or empty mutation keeps the present text.
    return present;
}

}  // namespace

// Watches both the form and the edit grid, and passes closing, resizing and F1 on to the window.
// Being a child of the form, it is deleted along with it.
class frmEdit::FormEvents : public QObject {
public:
    FormEvents(QObject* parent, frmEdit& window) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            window_.Unload();
            // False lets Qt carry on with the close. The form is only hidden by it, since it is
            // not set to delete itself on closing.
            return false;
        case QEvent::Resize:
            window_.LayoutForm();
            return false;
        case QEvent::ShortcutOverride:
            // F1 here is this window's help, not the Help menu's start page.
            if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
            // Accepting the override makes Qt deliver F1 as an ordinary key press, which the
            // KeyPress case below answers with the help.
            event->accept();
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
                window_.ShowHelp();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    frmEdit& window_;
};

// The form and its grid must exist before Load, which reads the stored position into the one and
// sets up the other.
frmEdit::frmEdit()
{
    BuildForm();
    Load();
}

frmEdit::~frmEdit()
{
    // Unloading comes first because it still needs the form, to store its position, and the
    // attached grid, to give back its handler. Only then are the connections ended and the form
    // released, after the current event, as that may be a click on one of its own buttons.
    if (!unloaded_) Unload();
    lifetime_.End();
    platform::ReleaseWidgetAfterEvent(form_);
}

Grid* frmEdit::ActiveGrid() const { return grid_; }

bool frmEdit::EditLoaded() { return editLoaded; }

// --- the form ----------------------------------------------------------------

void frmEdit::BuildForm()
{
    // Made without a parent; Show gives the form its owner later.
    form_ = new QWidget(nullptr, Qt::Tool);
    form_->setObjectName("frmEdit");
    form_->setWindowTitle("Wijzigen selectie");
    auto* events = new FormEvents(form_, *this);
    form_->installEventFilter(events);

    vsEdit_ = new Grid(form_);
    vsEdit_->setObjectName("vsEdit");
    vsEdit_->SetEditeable(true);
    vsEdit_->SetCanSelect(false);
    vsEdit_->SetToolbarVisibility(Grid::tvNever);
    vsEdit_->SetScrollTips(false);
    vsEdit_->Columns().SetPropertyBag(0, kColumns);
    vsEdit_->installEventFilter(events);
    // The cancel argument is left alone, so a move to another cell is not refused here; the event
    // only prepares the list of the cell.
    vsEdit_->On.BeforeRowColChange = [this](ado::Recordset*, long row, const std::string& colKey, long, const std::string&,
                                            bool&) { PassOver([&] { BeforeRowColChange(row, colKey); }); };
    // The text goes by reference, so a corrected entry gets back to the grid, and the answer is
    // turned round because the grid asks whether to cancel.
    vsEdit_->On.ValidateEdit = [this](long row, const std::string& colKey, std::string& text, bool& cancel) {
        cancel = !ValidateEdit(row, colKey, text);
    };
    vsEdit_->On.KeyDown = [this](int& keyCode, int& shift) { KeyDown(keyCode, shift); };
    // Without settings the layout keeps the value the grid passed in.
    vsEdit_->On.ColumnsLoad = [this](std::string& layout) {
        Guard guard("frmEdit.vsEdit_ColumnsLoad");
        guard.Run([&] {
            if (clsINI* settings = Global::Settings())
                layout = settings->ReadColumns(kSettingsUser, clsINI::GridID(*vsEdit_), "").ToText();
        });
    };
    // The layout the event brings is ignored; the full one is read from the grid's columns
    // instead.
    vsEdit_->On.ColumnsSave = [this](const std::string&) {
        Guard guard("frmEdit.vsEdit_ColumnsSave");
        guard.Run([&] {
            if (clsINI* settings = Global::Settings())
                settings->WriteColumns(kSettingsUser, clsINI::GridID(*vsEdit_), "",
                                       vsEdit_->Columns().PropertyBag(clsColumn::cmFull));
        });
    };

    auto* bar = new QWidget(form_);
    bar->setObjectName("picButtons");
    auto* row = new QHBoxLayout(bar);
    // The order of this table is the order on the bar, while the index gives the place in
    // cmdButton_ and the object name. The first button shown is therefore cmdButton2.
    const struct {
        int index;
        const char* caption;
    } buttons[] = {{2, "&Wijzig"}, {1, "&Sluiten"}, {0, "&Zoeken"}, {3, "&Reset"}};
    for (const auto& button : buttons) {
        cmdButton_[button.index] = new QPushButton(button.caption, bar);
        cmdButton_[button.index]->setObjectName(QString("cmdButton%1").arg(button.index));
        cmdButton_[button.index]->setFixedSize(ToPixels(1200), ToPixels(330));
        row->addWidget(cmdButton_[button.index]);
    }
    cmdHelp_ = new QPushButton("&Help", bar);
    cmdHelp_->setObjectName("cmdHelp");
    cmdHelp_->setFixedSize(ToPixels(1200), ToPixels(330));
    row->addWidget(cmdHelp_);
    row->addStretch();
    // Slots that use this window are tied to its lifetime context, which the destructor ends, so a
    // click that arrives later does not reach a destroyed object. The search button uses nothing
    // of the window and is tied to the form.
    QObject::connect(cmdButton_[2], &QPushButton::clicked, lifetime_.Context(),
                     [this] { PassOver([&] { DoChange(); }); });
    QObject::connect(cmdButton_[1], &QPushButton::clicked, lifetime_.Context(),
                     [this] { PassOver([&] { Unload(); }); });
    QObject::connect(cmdButton_[0], &QPushButton::clicked, form_, [] { PassOver([&] { Global::ShowZoeken(true); }); });
    QObject::connect(cmdButton_[3], &QPushButton::clicked, lifetime_.Context(), [this] { PassOver([&] { Reset(); }); });
    QObject::connect(cmdHelp_, &QPushButton::clicked, lifetime_.Context(), [this] { PassOver([&] { ShowHelp(); }); });
    // Escape works as a click on "&Sluiten" and so ends in Unload.
    platform::PressOnEscape(*form_, *cmdButton_[1]);
    form_->resize(ToPixels(6840), ToPixels(4575));
}

void frmEdit::LayoutForm()
{
    // The form pointer becomes null by itself when the owner deletes the form.
    if (!form_ || !vsEdit_) return;
    const int margin = ToPixels(90);
    const int buttons = ToPixels(585);
    // At the starting size of 6840 by 4575 twips the grid gets 6840 - 150 = 6690 wide and 4575 -
    // 585 - 90 = 3900 high. On a very small form both stop at 0 instead of going negative.
    const int width = std::max(0, form_->width() - ToPixels(150));
    const int height = std::max(0, form_->height() - buttons - margin);
    vsEdit_->setGeometry(margin, margin, width, height);
    if (QWidget* bar = form_->findChild<QWidget*>("picButtons"))
        bar->setGeometry(0, form_->height() - buttons, form_->width(), buttons);
}

void frmEdit::Load()
{
    Guard guard("frmEdit.Form_Load");
    // Each step has its own guarded run and the outcomes are not looked at, so the next step is
    // tried whatever became of the one before.
    guard.Run([&] {
        if (clsINI* settings = Global::Settings()) {
            std::string entry;
            settings->ReadPosition(*form_, entry);
        }
    });
    guard.Run([&] { vsEdit_->Init(); });
    guard.Run([&] { vsEdit_->SetEditeable(true); });
    // One row is the heading alone. Edit rows start at 1 and are added by GetColumns once a grid
    // is attached.
    guard.Run([&] { vsEdit_->SetRows(1); });
    LayoutForm();
    editLoaded = true;
}

void frmEdit::Show(QWidget& owner)
{
    // Qt resets the window flags when only a parent is given, which would turn the tool window
    // into a plain child widget, so the flags are passed again. Changing the parent also hides the
    // form, hence the show that follows.
    if (form_->parentWidget() != &owner) form_->setParent(&owner, form_->windowFlags());
    form_->show();
    form_->raise();
}

// Opened from the menu or Ctrl+M, the window takes the keyboard on the value
// of its first row, so that a planner goes on typing there.
void frmEdit::TakeKeyboard()
{
    form_->activateWindow();
    form_->raise();
    flex::FlexGrid& inner = vsEdit_->vsGrid();
    const long valueCol = vsEdit_->ColIndex("sValue");
    // Rows hidden for the selected kind are skipped. When all are hidden, or the value column is
    // missing, no cell is selected but the grid still takes the focus.
    for (long row = inner.FixedRows(); row < inner.Rows() && valueCol >= 0; ++row) {
        if (inner.RowHidden(row)) continue;
        inner.Select(row, valueCol);
        break;
    }
    inner.setFocus(Qt::OtherFocusReason);
}

void frmEdit::Unload()
{
    if (unloaded_) return;
    // Set before the work starts, so that a close event or a second call arriving meanwhile
    // returns at once.
    unloaded_ = true;
    if (!form_) {  // the main window took the form with it
        editLoaded = false;
        return;
    }
    PassOver([&] {
        if (clsINI* settings = Global::Settings()) {
            std::string entry;
            settings->WritePosition(*form_, entry);
        }
    });
    // The grid is terminated while the settings can still be reached through its ColumnsSave
    // handler and before the form is hidden.
    PassOver([&] { vsEdit_->Terminate(); });
    Detach();
    editLoaded = false;
    if (form_) form_->hide();
}

void frmEdit::ShowHelp()
{
    PassOver([&] { Global::HelpFile().Help(Global::MainWindow(), "3.3.3 Groepsgewijs wijzigen"); });
}

// --- attaching and the edit rows ---------------------------------------------

void frmEdit::Detach()
{
    if (!grid_) return;
    // Puts back the handler that SetActiveGrid saved. While attached, this window holds the grid's
    // only SelectionChanged place, so other code must not replace it in between.
    grid_->On.SelectionChanged = gridSelectionChanged_;
    gridSelectionChanged_ = nullptr;
    grid_ = nullptr;
}

void frmEdit::SetActiveGrid(FrameGrid* frameGrid)
{
    // A null or a frame grid of another class comes out as null, which detaches the window and
    // leaves it without edit rows.
    Grid* grid = dynamic_cast<Grid*>(frameGrid);
    if (grid == grid_) return;
    Detach();
    grid_ = grid;
    if (grid_) {
        gridSelectionChanged_ = grid_->On.SelectionChanged;
        // The grid's own handler runs first, then the edit rows follow the new selection. The
        // function stored in the grid refers to this window, so Detach has to run before the
        // window goes.
        grid_->On.SelectionChanged = [this] {
            if (gridSelectionChanged_) gridSelectionChanged_();
            PassOver([&] { mvsGrid_SelectionChanged(); });
        };
    }
    GetColumns();
}

void frmEdit::GetColumns()
{
    Guard guard("frmEdit.GetColumns");
    guard.Run([&] { vsEdit_->SetRows(1); });
    // Picked rows are remembered by number, and after a rebuild the same number can stand for
    // another column.
    pickedRows_.clear();
    if (!grid_) return;
    guard.Run([&] {
        if (grid_->Col() < 0 || grid_->Cols() == 0) return;
        const long fixed = grid_->FixedCols();
        // One row per column that is not fixed, plus the heading: 13 columns with 1 fixed give 13
        // rows, and column 1 lands on edit row 1.
        vsEdit_->SetRows(grid_->Cols() - fixed + 1);
        flex::FlexGrid& inner = grid_->vsGrid();
        for (long col = fixed, row = 1; col < grid_->Cols(); ++col, ++row) {
            const std::string key = grid_->ColKey(col);
            std::string list = inner.ColComboList(col);
            // Drops a leading separator, so "|a|b" is kept as "a|b".
            if (!key.empty() && !list.empty() && list.front() == '|') list.erase(0, 1);
            vsEdit_->SetValue("sColKey", row, kText, ado::Variant(inner.Cell(0, 0, col).ToText()));
            vsEdit_->SetValue("sColKey", row, kData, ado::Variant(key));
            // Starting on "=" means that a value entered without choosing a mutation replaces what
            // is there.
            vsEdit_->SetValue("sActie", row, kText, ado::Variant("="));
            vsEdit_->SetValue("sActie", row, kData, ado::Variant(long(inner.ColDataType(col))));
            vsEdit_->SetValue("sValue", row, kData, ado::Variant(list));
            vsEdit_->SetValue("sValue", row, kText, ado::Variant(std::string()));
        }
        // With no edit rows the range from row 1 to the last would run backwards.
        if (vsEdit_->Rows() > 1) {
            const long keyCol = vsEdit_->ColIndex("sColKey");
            vsEdit_->vsGrid().SetCell(6, 1, keyCol, vsEdit_->Rows() - 1, keyCol, ado::Variant(long(flex::colourButtonFace)));
        }
    });
    // New rows start out visible, so the present selection is applied to them at once.
    guard.Run([&] { mvsGrid_SelectionChanged(); });
}

// Tells whether a column makes sense for an element of the kind. Ordinary columns are settled by
// their key, while sort code columns ("sc_" and the code) are looked up in the plan. An unknown
// code throws, which the caller takes as leaving the row alone.
bool frmEdit::RowApplies(const std::string& colKey, int kind, long elementID)
{
    if (colKey == "dPrijs" || colKey == "dKosten") return kind != 1;
    if (colKey == "nStartjaar" || colKey == "nEindjaar" || colKey == "nCyclus" || colKey == "nJaarType")
        return kind == 2;
    if (colKey.rfind("sc_", 0) != 0) return true;
    clsPlan* plan = ActivePlanDocument();
    const ado::RecordsetPtr codes = plan ? plan->DataSet(clsPlan::tkSorteerCode) : nullptr;
    std::string code = colKey.substr(3);
    std::string quoted = "'";
    // Doubles each quote inside the code, so that O'B is searched for as 'O''B' and does not end
    // the text early.
    for (char c : code) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    if (!codes || !ADO::GetRecord(*codes, "(sSorteerCode = " + quoted + "')")) throw std::runtime_error("keep");
    const long type = codes->Fields("nType").Value().ToLong();
    // For kinds other than 1 the type of the sort code decides alone. Kind 1 must also match on
    // level, for which the element's own level is read from Koppel.
    if (kind != 1) return type == kind;
    // The plan cannot be null here: without one there are no codes, and the throw above has
    // already been taken.
    const long level = plan->DataBase()
                           .TableValue("SELECT nNiveau FROM Koppel WHERE (ID_Parent = ?)", "nNiveau", ado::Variant(0L),
                                       {ado::Variant(elementID)})
                           .ToLong();
    return codes->Fields("nNiveau").Value().ToLong() == level && type == kind;
}

void frmEdit::mvsGrid_SelectionChanged()
{
    const long rows = vsEdit_->Rows();
    // With nothing selected there is no kind to go by, so all edit rows are hidden.
    if (!grid_ || grid_->Selections().Count() == 0) {
        for (long row = 1; row < rows; ++row) vsEdit_->SetRowHidden(row, true);
        return;
    }
    clsKey first;
    // Selections count from 1. The first one decides for all; cells of the other selected rows
    // that cannot take a change are turned down later, in ApplyRow.
    first.FromString(grid_->Selections().Item(1L)->Key());
    for (long row = 1; row < rows; ++row) {
        const std::string key = vsEdit_->Value("sColKey", row, kData, ado::Variant(std::string())).ToText();
        try {
            vsEdit_->SetRowHidden(row, !RowApplies(key, first.Kind, first.ID));
        } catch (const std::exception&) {
            // A sort code that is not found leaves its row as it was.
        }
    }
}

// --- editing the rows ----------------------------------------------------------

void frmEdit::BeforeRowColChange(long row, const std::string& colKey)
{
    // Sets the list for the cell about to become current, since the inner grid has one list for
    // whichever cell is edited. A column with its own values offers those under the value and no
    // mutations, as arithmetic on a list item has no meaning.
    flex::FlexGrid& inner = vsEdit_->vsGrid();
    const std::string list = vsEdit_->Value("sValue", row, kData, ado::Variant(std::string())).ToText();
    if (colKey == "sValue") {
        inner.SetComboList(list);
    } else if (colKey == "sActie" && list.empty()) {
        const long type = vsEdit_->Value("sActie", row, kData, ado::Variant(0L)).ToLong();
        inner.SetComboList(vsEdit_->ComboList({}, Mutations(type)));
    } else {
        inner.SetComboList("");
    }
}

bool frmEdit::ValidateEdit(long row, const std::string& colKey, std::string& text)
{
    if (colKey != "sValue") return true;
    const long type = vsEdit_->Value("sActie", row, kData, ado::Variant(0L)).ToLong();
    const auto calculated = [&] { text = NumberText(PlanCellWriter::TypedNumber(text).value_or(0.0)); };
    const bool number = type == 2 || type == 4 || type == 5 || type == 6 || type == 14 || type == 3 || type == 20;
    // Has to come before the calculation, which would turn an unreadable entry into 0 and so into
    // an empty cell without a word to the user.
    if (number && PlanCellWriter::MistypedNumber(text)) return false;
    switch (type) {
    case 2: case 4: case 5: case 6: case 14:
        calculated();
        // A result of 0 empties the cell, and ApplyRow takes an empty value as nothing to change.
        if (text == "0") text.clear();
        break;
    case 3: case 20:
        // The same as above, but the figure is also rounded to a whole number, as these two types
        // hold no decimals.
        calculated();
        if (text == "0")
            text.clear();
        else if (const auto number = NT::ReadDouble(QString::fromStdString(text)))
            text = NumberText(NT::RoundWhole(*number));
        break;
    case 7:
        // An entry that cannot be read as a date is emptied rather than refused.
        if (!NT::ReadDate(QString::fromStdString(text))) text.clear();
        break;
    default:
        break;
    }
    // Remembers whether the value came from the list or was typed, because ApplyRow tells the cell
    // writer which it was. Typing over a picked value takes the mark away again.
    if (vsEdit_->vsGrid().ComboIndex() >= 0)
        pickedRows_.insert(row);
    else
        pickedRows_.erase(row);
    return true;
}

void frmEdit::KeyDown(int& keyCode, int&)
{
    if (keyCode != 46) return;
    const long row = vsEdit_->Row();
    if (row < 1) return;
    // Only rows with a list are emptied here. The picked mark goes too, since the cell no longer
    // holds an item, and the key code is left unchanged for the grid.
    if (!vsEdit_->Value("sValue", row, kData, ado::Variant(std::string())).ToText().empty()) {
        vsEdit_->SetValue("sValue", row, kText, ado::Variant(std::string()));
        pickedRows_.erase(row);
    }
}

void frmEdit::Reset()
{
    pickedRows_.clear();
    PassOver([&] {
        for (long row = 1; row < vsEdit_->Rows(); ++row) {
            // Only the shown text is cleared. The key, list and data type behind the cells stay,
            // so the rows can be used again without GetColumns.
            vsEdit_->SetValue("sValue", row, kText, ado::Variant(std::string()));
            if (row >= 2) vsEdit_->SetValue("sActie", row, kText, ado::Variant("="));
        }
    });
}

// --- applying ------------------------------------------------------------------

bool frmEdit::ApplyRow(Grid& planGrid, long planRow, long editRow)
{
    const std::string value = vsEdit_->Value("sValue", editRow, kText, ado::Variant(std::string())).ToText();
    // True means that nothing was refused, so an edit row left empty does not count the element as
    // skipped.
    if (value.empty()) return true;
    const std::string key = vsEdit_->Value("sColKey", editRow, kData, ado::Variant(std::string())).ToText();
    const std::string mutation = vsEdit_->Value("sActie", editRow, kText, ado::Variant(std::string())).ToText();
    // A column the element grid lacks (the window listed the years grid's
    // columns) has no present text and is not written.
    if (planGrid.ColIndex(key) < 0) return true;
    // A cell the grid refuses (a computed element's price, the sum of its
    // children) is left as it is: the tree would take a figure written there
    // back at its next roll-up.
    const PlanWindow* window = ActivePlanDocument()->PlanWindow();
    // Uses the active plan without a test, which holds because DoChange has already found its
    // window and grid.
    if (window && !window->MayEdit(planRow, key)) return false;
    const std::string present = planGrid.Value(key, planRow, kText, ado::Variant(std::string())).ToText();
    std::string written = Mutated(mutation, present, value);
    // A figure worked out beyond any amount (a price times a large factor)
    // is left out with the others, not refused with a message per row.
    if (PlanCellWriter::Decimals(key) >= 0 && !PlanCellWriter::TypedNumber(written)) return false;
    // The plan window's own write-back, as for a typed value.
    PlanCellWriter writer(*ActivePlanDocument(), planGrid);
    // Only a plain replacement still holds the picked item itself; any other mutation makes a new
    // text from it, which must be handled as typed.
    const bool picked = mutation == "=" && pickedRows_.count(editRow) > 0;
    const auto entry = picked ? PlanCellWriter::Entry::picked : PlanCellWriter::Entry::typed;
    if (writer.UpdateValue(planRow, key, written, entry))
        planGrid.SetValue(key, planRow, kText, ado::Variant(written));
    return true;
}

// The word after a run that left rows out, so that a figure not raised is
// not taken for one that was.
void frmEdit::TellLeftOut(long rows)
{
    // Nothing is said when all rows took the change.
    if (rows <= 0) return;
    const std::string text = rows == 1 ? "Er is 1 rij overgeslagen" : "Er zijn " + std::to_string(rows) + " rijen overgeslagen";
    ui::MsgBox(text + ": de cel kan daar niet worden gewijzigd.", ui::vbOKOnly + ui::vbExclamation, kProgramTitle);
}

void frmEdit::DoChange()
{
    Guard guard("frmEdit.DoChange");
    // Ends an edit still in progress first, so that the value being typed is in its cell before
    // the rows are read.
    guard.Run([&] { vsEdit_->EndEdit(); });
    clsPlan* plan = ActivePlanDocument();
    PlanWindow* window = plan ? plan->PlanWindow() : nullptr;
    Grid* planGrid = window ? window->PlanGrid() : nullptr;
    if (!planGrid) return;
    // Every way out from here must turn updating on again, as the return for an empty selection
    // does below.
    planGrid->SetUpdating(true);
    if (planGrid->Selections().Count() == 0) {
        ui::MsgBox("Er is niets geselecteerd!", ui::vbOKOnly + ui::vbExclamation, kProgramTitle);
        Global::Progress(0);
        planGrid->SetUpdating(false);
        return;
    }
    // Opened before the first write and closed after the loop, so the whole run is undone in one
    // step.
    plan->BeginUndoGroup("Bloksgewijs wijzigen element");
    long leftOut = 0;
    {
        // One transaction for the whole run: a thousand rows are not a thousand
        // flushes of the working copy to disk.
        PlanSavepoint savepoint(plan->DataBase().Connection());
        // Goes through the plan's element grid, even when the edit rows were listed from the years
        // grid.
        for (long i = 1; i <= planGrid->Selections().Count(); ++i) {
            const bool done = guard.Run([&] {
                const long planRow = planGrid->Selections().Item(i)->Row();
                bool whole = true;
                // ApplyRow stands before the && on purpose: the other way round, the first refused
                // cell would keep the remaining edit rows from being applied to this element.
                for (long editRow = 1; editRow < vsEdit_->Rows(); ++editRow)
                    whole = ApplyRow(*planGrid, planRow, editRow) && whole;
                // Counts elements, not cells: one with three refused cells adds 1.
                if (!whole) ++leftOut;
                // Progress is a whole percentage; the first of three selected rows gives 33.
                Global::Progress(long(std::nearbyint(double(i) / double(planGrid->Selections().Count()) * 100.0)));
            });
            // A failed row ends the run, but the steps below still close the undo group, clear the
            // progress and let the grid update.
            if (!done) break;
        }
    }
    plan->EndUndoGroup();
    PassOver([&] { planGrid->Selections().Repaint(); });
    Global::Progress(0);
    planGrid->SetUpdating(false);
    // The message waits until the grid is updating again, so that the user reads it beside the new
    // figures.
    PassOver([&] { TellLeftOut(leftOut); });
}
