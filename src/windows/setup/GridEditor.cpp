/*
 * Runs the life of a modal editor window around its grids: build, load, edit, save or discard,
 * unload. A derived window adds its grids with AddGrid and then calls Load, which initialises them
 * before GetData binds their data. OK calls SetData, and closing goes through done(), which may
 * ask about unsaved changes and then unloads exactly once. The flag changed_ decides whether that
 * question appears, and grids_ is the list that loading, saving and unloading walk through. The
 * remaining helpers keep a grid row and its recordset's record in step.
 */
#include "windows/setup/GridEditor.h"

#include "editing/clsUndoList.h"
#include "frame/Err.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/clsDataBase.h"
#include "frame/clsHelpFile.h"
#include "frame/clsINI.h"
#include "frame/frmMain.h"
#include "frame/frxImages.h"
#include "grid/Grid.h"
#include "grid/GridHosting.h"
#include "grid/clsColumn.h"
#include "grid/clsColumns.h"
#include "model/clsBegrotingen.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// A twip is 1/1440 inch, so at 96 pixels to the inch one pixel is 15 twips.
constexpr int kTwipsPerPixel = 15;
constexpr int kButtonBarTwips = 555;
constexpr const char* kClosingQuestion =
    "U heeft wijzigingen aangebracht. Als U doorgaat worden deze ongedaan gemaakt.\r\r"
    "Wilt U doorgaan?";

// Whole-number division drops the remainder: 100 twips give 6 pixels, 555 give 37.
int Pixels(long twips) { return int(twips / kTwipsPerPixel); }

}  // namespace

// The parameter helpTopic is moved from first, so keyHelpTopic_ copies the member helpTopic_
// instead. That relies on helpTopic_ being declared before keyHelpTopic_ in the class.
GridEditor::GridEditor(const char* formName, const char* caption, std::string helpTopic, QWidget* parent)
    : QDialog(parent), formName_(formName), helpTopic_(std::move(helpTopic)), keyHelpTopic_(helpTopic_)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    BuildButtons();
    resize(Pixels(7080), Pixels(4875));
}

GridEditor::~GridEditor()
{
    // Covers a window destroyed without passing through done(); otherwise unloaded_ makes it do
    // nothing. The grids are child widgets, which Qt deletes after this body, so they can still be
    // terminated here.
    Unload();
}

void GridEditor::BuildButtons()
{
    picButtons_ = new QWidget(this);
    picButtons_->setObjectName("picButtons");
    auto button = [&](const char* name, const char* text, long left) {
        auto* b = new QPushButton(text, picButtons_);
        b->setObjectName(name);
        // Buttons in a QDialog are auto-default unless told otherwise, and one with the focus
        // would then take Return away from cmdOK_.
        b->setAutoDefault(false);
        b->setGeometry(Pixels(left), Pixels(30), Pixels(1575), Pixels(375));
        return b;
    };
    cmdOK_ = button("cmdOK", "&Ok", 180);
    cmdCancel_ = button("cmdCancel", "&Annuleren", 1800);
    // Return outside the grid (where it opens a cell) is OK.
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { CancelClicked(); });
    if (!helpTopic_.empty()) {
        cmdHelp_ = button("cmdHelp", "&Help", 5280);
        connect(cmdHelp_, &QPushButton::clicked, this, [this] { ShowHelp(helpTopic_); });
    }
}

Grid* GridEditor::AddGrid(const char* name, const char* designColumns)
{
    auto* grid = new ::Grid(this);
    // The name has to be set before WireGrid, which builds the grid's storage context from it.
    grid->setObjectName(name);
    grid->SetEditeable(true);
    grid->SetCanSelect(false);
    grid->SetToolbarStyle(1);
    grid->SetToolbarAppearance(0);
    grid->SetToolbarVisibility(::Grid::tvAlways);
    grid->SetScrollTips(false);
    grid->Columns().SetPropertyBag(0, designColumns);
    WireGrid(*grid);
    grids_.push_back(grid);
    FitDesignedColumns(*grid);
    return grid;
}

// The window opens wide enough for the grid's designed columns beside its
// row header and scroll bar, so that the last column ("Opmaak") shows whole.
void GridEditor::FitDesignedColumns(Grid& grid)
{
    constexpr long kGridFrameTwips = 900;  // margins, row header, scroll bar
    long columns = 0;
    clsColumns& design = grid.Columns();
    for (long index = 1; index <= design.Count(); ++index)
        if (const auto column = design.Item(index); column && !column->Hidden) columns += column->Width;
    const int wanted = Pixels(columns + kGridFrameTwips);
    // Only widens, so with several grids the widest one decides. Columns of 7000 twips want 7900 /
    // 15 = 526 pixels, more than the constructor's 472; columns of 5000 want 393 and change
    // nothing.
    if (wanted > width()) resize(wanted, height());
}

void GridEditor::WireGrid(Grid& grid)
{
    const std::string context = Context(grid.objectName().toStdString().c_str());
    GridHosting::StoreLayout(grid, context);
    GridHosting::StandardTools(grid, context);
    // The context is captured by value because the handler outlives this function; the grid is
    // captured by reference and must outlive its handler.
    grid.On.ToolsAvailable = [this, &grid, context](GridButtons& tools) {
        Guard guard(context + "_ToolsAvailable");
        guard.Run([&] { ToolsAvailable(grid, tools); });
    };
}

void GridEditor::ToolsAvailable(Grid& grid, GridButtons& tools)
{
    if (auto* tool = tools.Item("New")) tool->SetEnabled(true);
    if (auto* tool = tools.Item("Delete")) tool->SetEnabled(grid.Row() > 0);
}

// Has to be called from the derived constructor or later: during the base constructor GetData is
// still pure virtual.
void GridEditor::Load()
{
    Guard guard(Context("Form_Load"));
    guard.Run([&] {
        if (auto* settings = Global::Settings()) {
            std::string entry;
            settings->ReadPosition(*this, entry);
        }
    });
    for (Grid* grid : grids_) guard.Run([&] { grid->Init(); });
    guard.Run([&] { GetData(); });
    guard.Run([&] { Global::SetDialogResult(-1); });
    // Cleared only after GetData, so that changes marked while the grids fill do not count as the
    // user's.
    guard.Run([&] { changed_ = false; });
    guard.Run([&] { LayoutGrids(width() * kTwipsPerPixel, (height() * kTwipsPerPixel)); });
    // The keyboard starts in the first grid, so F2 and typing reach a cell.
    if (!grids_.empty()) grids_.front()->vsGrid().setFocus(Qt::OtherFocusReason);
}

void GridEditor::OpenOwnUndoGroup(const std::string& actionText)
{
    Plan().BeginUndoGroup(actionText);
    groupOpen_ = true;
    // Remembered so that TakeBackOwnGroup can tell this window's records from older ones.
    undoGroup_ = Plan().Undo().Group();
}

void GridEditor::TakeBackOwnGroup()
{
    if (!groupOpen_) return;
    // Cleared before anything else, so a second call returns at once.
    groupOpen_ = false;
    clsPlan& plan = Plan();
    plan.EndUndoGroup();
    clsUndoList& undo = plan.Undo();
    clsUndo* newest = undo.CanUndo() ? undo.Item(undo.Index()) : nullptr;
    // Undoes only when the newest record belongs to this window. If undoGroup_ is 7 and the newest
    // record has group 6, the window left nothing in the list, and an undo would hit earlier work.
    if (Changed() && newest && newest->Group == undoGroup_) undo.Undo();
}

// Looks the plan up on each call and throws when there is none or it is not a clsPlan. The local
// pointer is released on return, so the reference is good only while the plan is held elsewhere.
clsPlan& GridEditor::Plan() const
{
    auto plan = std::dynamic_pointer_cast<clsPlan>(Begrotingen().ActivePlan());
    if (!plan) throw Err(Err::kObjectNotSet, "Er is geen actieve begroting.", formName_);
    return *plan;
}

clsDataBase& GridEditor::DataBase() const
{
    return Plan().DataBase();
}

ado::RecordsetPtr GridEditor::Bind(Grid& grid, const std::string& sql)
{
    grid.SetDataMode(2);
    ado::RecordsetPtr recordset = DataBase().Recordset(sql, ado::adOpenDynamic, ado::adLockBatchOptimistic);
    grid.SetRecordset(recordset.get());
    return recordset;
}

void GridEditor::ShowRows(Grid& grid, long row)
{
    ado::Recordset* recordset = grid.Recordset();
    if (!recordset) return;
    // BOF and EOF together mean an empty recordset, which has no first record to move to.
    if (!(recordset->IsBOF() && recordset->IsEOF())) recordset->MoveFirst();
    grid.vsGrid().DataRefresh();
    const long last = grid.Rows() - 1;
    // With one header and three data rows last is 3, so row 5 becomes 3 and row 0 becomes 1. With
    // only the header last is 0, and the inner min lowers the lower bound to 0 too, as std::clamp
    // needs bounds in order.
    grid.SetRow(std::clamp(row, std::min(1L, last), last));
    ToCurrentRecord(grid);
    grid.RefreshTools();
}

void GridEditor::EditNewRow(Grid& grid, const char* colKey)
{
    grid.SetCol(grid.ColIndex(colKey));
    grid.vsGrid().EditCell();  // its editor takes the keyboard
}

bool GridEditor::ToCurrentRecord(Grid& grid)
{
    ado::Recordset* recordset = grid.Recordset();
    const long row = grid.Row();
    if (!recordset || row < grid.FixedRows() || row >= grid.Rows()) return false;
    // Record positions count from 1 and grid rows from 0 with the fixed rows first: with two fixed
    // rows, grid row 2 is record 2 - 2 + 1 = 1.
    recordset->SetAbsolutePosition(row - grid.FixedRows() + 1);
    return !recordset->IsEOF() && !recordset->IsBOF();
}

// The field name doubles as the grid's column key. The recordset is left standing on the written
// record; a row outside the data rows is ignored.
void GridEditor::WriteField(Grid& grid, long row, const std::string& field, const ado::Variant& value)
{
    ado::Recordset* recordset = grid.Recordset();
    if (!recordset || row < grid.FixedRows() || row >= grid.Rows()) return;
    recordset->SetAbsolutePosition(row - grid.FixedRows() + 1);
    recordset->Fields(field).SetValue(value);
    recordset->Update();
    grid.SetValue(field, row, value);
}

long GridEditor::SaveBatch(ado::Recordset* recordset)
{
    // No recordset counts as written, the same answer 0 as a successful save.
    if (!recordset) return 0;
    long answer = 0;
    do {
        answer = DataBase().UpdateRecordset(*recordset);
    } while (answer == 1);
    return answer;
}

bool GridEditor::AnyOther(ado::Recordset& recordset, const std::string& criterion)
{
    // Filtering a clone leaves the filter and current record of the grid's own recordset alone.
    // Nothing here skips the row being checked, so the criterion must exclude it.
    auto clone = recordset.Clone();
    clone->SetFilter(criterion);
    const bool found = !clone->IsEOF();
    clone->Close();
    return found;
}

// Apostrophes are doubled, so that a name such as "m'" stays one literal
// instead of breaking the criterion.
std::string GridEditor::Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        // The text m' comes out as 'm''': opening quote, m, the doubled apostrophe, closing quote.
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

bool GridEditor::Warn(const std::string& text)
{
    ui::MsgBox(text, ui::vbExclamation);
    return true;
}

void GridEditor::OkClicked()
{
    Guard guard(Context("cmdOK_Click"));
    bool saved = false;
    guard.Run([&] {
        // A cell still open for editing is finished first, so that SetData sees its text.
        for (Grid* grid : grids_)
            if (grid->vsGrid().IsEditing()) grid->vsGrid().FinishEditing();
    });
    guard.Run([&] { saved = SetData(); });
    // When SetData refuses or fails, saved is still false and the window stays open with its
    // changes.
    if (!saved) return;
    guard.Run([&] {
        Global::SetDialogResult(1);
        // Ends in done(), where a changed_ still set would bring up the closing question after a
        // good save. This class resets it only in Load, so SetData has to call ClearChanged.
        accept();
    });
}

void GridEditor::CancelClicked()
{
    Guard guard(Context("cmdCancel_Click"));
    guard.Run([&] {
        Global::SetDialogResult(-1);
        reject();
    });
}

// Every way of closing passes here: OK, Cancel, Escape and the close box.
void GridEditor::done(int result)
{
    if (unloaded_) {
        QDialog::done(result);
        return;
    }
    if (!QueryUnload()) return;
    // Runs before QDialog::done hides the window, so the position is stored while it is still on
    // screen.
    Unload();
    QDialog::done(result);
}

bool GridEditor::QueryUnload()
{
    Guard guard(Context("Form_QueryUnload"));
    bool close = true;
    guard.Run([&] {
        if (changed_) close = ui::MsgBox(kClosingQuestion, ui::vbYesNo + ui::vbExclamation) == ui::vbYes;
    });
    return close;
}

void GridEditor::Unload()
{
    if (unloaded_) return;
    // Set before the work starts, so that done() or the destructor coming by again skips it.
    unloaded_ = true;
    Guard guard(Context("Form_Unload"));
    // Comes first because a derived window may still need its grids, which are terminated last.
    guard.Run([&] { BeforeUnload(); });
    guard.Run([&] {
        if (auto* settings = Global::Settings()) {
            std::string entry;
            settings->WritePosition(*this, entry);
        }
    });
    for (Grid* grid : grids_) guard.Run([&] { grid->Terminate(); });
}

void GridEditor::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Guard guard(Context("Form_Resize"));
    guard.Run([&] {
        picButtons_->setGeometry(0, height() - Pixels(kButtonBarTwips), width(), Pixels(kButtonBarTwips));
    });
    guard.Run([&] { LayoutGrids(long(width()) * kTwipsPerPixel, long(height()) * kTwipsPerPixel); });
}

// A window too small for its grids keeps them at no size rather than failing.
void GridEditor::LayoutGrids(long width, long height)
{
    // A resize can arrive before the first AddGrid.
    if (grids_.empty()) return;
    const long w = std::max(0L, width - 200);
    const long h = std::max(0L, height - kButtonBarTwips - 200);
    // Places only the first grid; a window with two has to override this. At 7080 by 4875 twips
    // the grid gets 6880 by 4120, or 458 by 274 pixels, which leaves 100 twips of margin around it
    // above the button bar.
    grids_.front()->setGeometry(Pixels(100), Pixels(100), Pixels(w), Pixels(h));
}

void GridEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && !keyHelpTopic_.empty()) {
        ShowHelp(keyHelpTopic_);
        event->accept();
        return;
    }
    // Escape is Cancel in every editor, help or not; the closing question
    // still guards unsaved changes.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Called instead of leaving Escape to QDialog, whose reject() would not set the
        // program-wide result.
        CancelClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GridEditor::ShowHelp(const std::string& topic)
{
    Global::HelpFile().Help(Global::MainWindow(), topic);
}
