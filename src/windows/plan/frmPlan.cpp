// frmPlan: the form, its life from load to unload, the layout with the
// splitter, the lock, and the row members the plan document and the element
// window use. The grids' own events are in frmPlanGrids.cpp.
#include "windows/plan/frmPlan.h"

#include "grid/ColumnText.h"
#include "windows/plan/PlanWindowMenus.h"

#include "QebFunc/Twips.h"
#include "QebFunc/Utils.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "frame/clsHelpFile.h"
#include "frame/clsINI.h"
#include "frame/clsMenu.h"
#include "frame/frmMain.h"
#include "grid/Grid.h"
#include "model/Structs.h"
#include "model/clsBegrotingen.h"
#include "plan/clsPlan.h"
#include "platform/ReleaseAfterEvent.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QShortcut>
#include <QStyle>
#include <QWidget>

#include <utility>

namespace {

const char* const kFormName = "frmPlan";
const char* const kHelpTopic = "3.3.1 Wijzigen in het overzicht";
constexpr long kMargin = 50;
constexpr long kSplitterWidth = 75;
constexpr long kMinimumPane = 1000;
constexpr long kDesignWidth = 9660;
constexpr long kDesignHeight = 5760;
constexpr int kCloseItem = 4;  // "Slui&ten" of the File menu


// Until the user lays the columns out, the tree and the description get
// room for what they hold and the amounts for a budget's figures.
std::string PlanColumns()
{
    return ColumnText::DesignColumn("", "sTree", 1, 2400, 1, "", 8, false) +
           ColumnText::DesignColumn("Code", "sCode", 2, 1100, 0, "", 8, true) +
           ColumnText::DesignColumn("Omschrijving", "mOmschrijving", 3, 3600, 0, "", 8, true) +
           ColumnText::DesignColumn("Eenheid", "sEenheid", 4, 800, 0, "", 8, true) +
           ColumnText::DesignColumn("Prijs / eh", "dPrijs", 5, 1200, 6, "###,###,##0.00", 6, true) +
           ColumnText::DesignColumn("Hoeveelheid", "dAantal", 6, 1200, 6, "###,###,##0.000", 5, true) +
           ColumnText::DesignColumn("Kosten", "dKosten", 7, 1300, 6, "###,###,##0.00", 6, false) +
           ColumnText::DesignColumn("Factor", "dHoeveelheid", 8, 1000, 6, "###,###,##0.000", 5, true) +
           ColumnText::DesignColumn("Type", "sKoppelType", 9, 1000, 0, "", 8, true) +
           ColumnText::DesignColumn("Startjaar", "nStartjaar", 10, 1000, 0, "", 3, true) +
           ColumnText::DesignColumn("Cyclus", "nCyclus", 11, 1000, 0, "", 3, true) +
           ColumnText::DesignColumn("Jaar", "nJaarType", 12, 1000, 0, "", 0, true) +
           ColumnText::DesignColumn("Eindjaar", "nEindjaar", 13, 1000, 0, "", 3, true);
}

long TwipsOf(int pixels) { return Twips::FromPixels(pixels); }
int PixelsOf(double twips) { return Twips::ToPixels(twips); }

void Place(QWidget& widget, long left, long top, long width, long height)
{
    widget.setGeometry(PixelsOf(left), PixelsOf(top), std::max(0, PixelsOf(width)), std::max(0, PixelsOf(height)));
}

}  // namespace

frmPlan::frmPlan()
{
    BuildForm();
    BuildGrids();
    BuildMenus();
    ConnectDrag();
}

frmPlan::~frmPlan()
{
    lifetime_.End();
    if (!form_) return;
    events_->Release();
    // The grids may still get events until the form goes: none reach this.
    vsPlan_->On = GridEvents{};
    vsTaken_->On = GridEvents{};
    // Deleting the child window takes it out of the document area; it goes
    // once the event it may be inside has ended.
    platform::ReleaseWidgetAfterEvent(child_ ? static_cast<QWidget*>(child_) : form_.data());
}

void frmPlan::BuildForm()
{
    form_ = new QWidget(nullptr);
    form_->setObjectName(kFormName);
    form_->setWindowTitle("Begroting");
    form_->resize(PixelsOf(kDesignWidth), PixelsOf(kDesignHeight));
    form_->setAttribute(Qt::WA_DeleteOnClose, false);
    events_ = new FormEvents(form_, this);
    auto* events = events_;
    form_->installEventFilter(events);

    // Ctrl+F4 closes the document window that has the keyboard, as the File
    // menu's "Sluiten" does (with the question whether to save).
    auto* close = new QShortcut(QKeySequence(QStringLiteral("Ctrl+F4")), form_);
    close->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(close, &QShortcut::activated, lifetime_.Context(), [this] { mnuBestand_Click(kCloseItem); });

    picSizeHor_ = new QWidget(form_);
    picSizeHor_->setObjectName("picSizeHor");
    picSizeHor_->setCursor(Qt::SizeHorCursor);
    picSizeHor_->setAutoFillBackground(true);
    picSizeHor_->resize(PixelsOf(kSplitterWidth), 100);
    picSizeHor_->installEventFilter(events);

    // The plan window is a child of the main window's document area; without
    // a main window (a test of the window alone) it stands on its own.
    if (frmMain* main = Global::MainWindow()) {
        child_ = main->MdiArea()->addSubWindow(form_);
        child_->setObjectName(kFormName);
        child_->setAttribute(Qt::WA_DeleteOnClose, false);
        child_->installEventFilter(events);
        child_->hide();
        GiveDesignPlace();
        // The area outlives this window (and its form outlives it until the
        // current event ends): the connection ends with this window itself.
        QObject::connect(main->MdiArea(), &QMdiArea::subWindowActivated, lifetime_.Context(),
                         [this](QMdiSubWindow* window) {
                             if (window && window == child_) Activated();
                         });
    }
}

// The document area sizes a new sub-window to its size hint, which for a
// form without a layout is a bare title bar; the stored placement is read
// against the sub-window's size before it is first shown, so a plan without
// one would open (and be stored) that small. The sub-window gets the form's
// design size with its frame instead, and a place a title bar lower and
// further right than the plan windows already open, as new document windows
// take; a stored placement then moves it where it was.
void frmPlan::GiveDesignPlace()
{
    const QSize design(PixelsOf(kDesignWidth), PixelsOf(kDesignHeight));
    child_->ensurePolished();
    const QSize frame = child_->size() - child_->contentsRect().size();
    child_->resize(design + frame);
    long open = 0;
    if (QMdiArea* area = child_->mdiArea())
        for (QMdiSubWindow* window : area->subWindowList())
            if (window != child_ && window->isVisible()) ++open;
    const int step = CascadeStep(*child_);
    child_->move(step * int(open % 8), step * int(open % 8));
}

int frmPlan::CascadeStep(const QWidget& window)
{
    return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 4;
}

void frmPlan::BuildGrids()
{
    vsPlan_ = new Grid(form_);
    vsPlan_->setObjectName("vsPlan");
    vsTaken_ = new Grid(form_);
    vsTaken_->setObjectName("vsTaken");
    for (Grid* grid : {vsPlan_, vsTaken_}) {
        grid->SetEditeable(true);
        grid->SetDataMode(0);
        grid->SetToolbarVisibility(Grid::tvNever);
        grid->SetToolbarStyle(1);
        grid->SetToolbarAppearance(0);
        grid->SetScrollTips(false);
        grid->vsGrid().installEventFilter(events_);
        // Both grids keep the room of a horizontal scroll bar, needed or not:
        // their rows then stand in viewports of one height, and the years
        // grid can stand beside the element grid's rows to the last one.
        grid->vsGrid().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    vsPlan_->SetCanSelect(true);
    vsTaken_->SetCanSelect(false);
    vsPlan_->Columns().SetPropertyBag(clsColumn::cmFull, PlanColumns());
    ConnectPlanGrid();
    ConnectTakenGrid();
}

// ---- life -----------------------------------------------------------------

void frmPlan::Show()
{
    if (!loaded_ && !unloaded_) {
        loaded_ = true;
        Load();
    }
    if (child_) {
        child_->show();
        if (QMdiArea* area = child_->mdiArea()) area->setActiveSubWindow(child_);
        // The document area tells of the activation only while the main
        // window is active: a plan shown behind the splash or a file dialog
        // would keep its menus out of the menu bar and the commands grey.
        Activated();
    } else {
        form_->show();
    }
    PassOver([&] { ResizeForm(false); });
}

void frmPlan::Load()
{
    Guard guard("frmPlan.Form_Load");
    guard.Run([&] {
        if (frmMain* main = Global::MainWindow()) form_->setWindowIcon(main->windowIcon());
    });
    guard.Run([&] {
        std::string entry;
        if (plan_ && plan_->INI()) plan_->INI()->ReadPosition(Form(), entry);
    });
    guard.Run([&] {
        if (plan_) plan_->LoadTreeComplete();
    });
    guard.Run([&] {
        if (plan_) plan_->ReadTaken();
    });
    // The first row is current, as the grid shows it: the commands on the
    // current row work before the user clicks one.
    guard.Run([&] {
        if (vsPlan_->Row() < 1 && vsPlan_->Rows() > 1) vsPlan_->SetRow(1);
    });
    guard.Run([&] {
        if (plan_) plan_->SetPlanCaption();
    });
    guard.Run([&] {
        if (plan_ && Global::Menu()) Global::Menu()->RefreshRecentFiles(plan_->OriginalDatabase());
    });
}

// The window's plan becomes the active plan, which brings the window to
// the front and refreshes the command state.
void frmPlan::Activated()
{
    Guard guard("frmPlan.Form_Activate");
    guard.Run([&] {
        if (!plan_ || unloaded_) return;
        InstallMenus();
        Begrotingen().SetActivePlan(plan_->shared_from_this());
    });
}

// The plan decides: it asks whether to save a changed plan and answers false
// when the close is refused (busy, Cancel).
bool frmPlan::CloseRequest()
{
    bool accept = true;
    Guard guard("frmPlan.Form_QueryUnload");
    ForgetRefusedCell();
    guard.Run([&] { accept = !plan_ || plan_->CloseFile(); });
    return accept;
}

void frmPlan::Unload()
{
    if (unloaded_) return;
    unloaded_ = true;
    PassOver([&] { UninstallMenus(); });
    PassOver([&] { vsPlan_->Terminate(); });
    PassOver([&] { vsTaken_->Terminate(); });
    if (child_) child_->hide();
    form_->hide();
}

void frmPlan::BringToFront()
{
    if (child_) {
        if (QMdiArea* area = child_->mdiArea(); area && area->activeSubWindow() != child_)
            area->setActiveSubWindow(child_);
        return;
    }
    form_->raise();
}

std::string frmPlan::Caption() const { return form_->windowTitle().toStdString(); }

void frmPlan::SetCaption(const std::string& caption) { form_->setWindowTitle(QString::fromStdString(caption)); }

QWidget& frmPlan::Form() { return child_ ? static_cast<QWidget&>(*child_) : *form_; }

std::string frmPlan::PlanGridID() const { return clsINI::GridID(*vsPlan_); }

std::string frmPlan::PlanGridColumns() const { return vsPlan_->Columns().PropertyBag(clsColumn::cmFull); }

void frmPlan::ClearPlanGridColumnChanged() { vsPlan_->Columns().ColumnChanged = false; }

bool frmPlan::FormEvent(QObject* watched, QEvent* event)
{
    // The form is placed in the document area before its grids exist.
    if (!vsPlan_ || !vsTaken_) return false;
    if (watched == picSizeHor_) return SplitterEvent(event);
    if (watched == &vsPlan_->vsGrid() || watched == &vsTaken_->vsGrid()) return PreviewKey(event);
    if (watched != form_) return false;
    switch (event->type()) {
    case QEvent::Resize:
        PassOver([&] { ResizeForm(false); });
        break;
    case QEvent::WindowActivate:
        if (!child_) Activated();
        break;
    case QEvent::Close: {
        auto* close = static_cast<QCloseEvent*>(event);
        if (unloaded_) return false;
        // CloseRequest may release this window: nothing of it is touched after.
        const bool accept = CloseRequest();
        close->setAccepted(accept);
        return !accept;
    }
    default:
        break;
    }
    return false;
}

// Key preview: Insert alone adds an element beside the current row, F1 opens
// the window's help; both keys go on to the grid as well.
bool frmPlan::PreviewKey(QEvent* event)
{
    // F1 in a grid is the window's own help, not the Help menu's "Intro":
    // the grid claims the key before the menu shortcut can take it.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto modifiers = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_Insert && modifiers == Qt::NoModifier && plan_) PassOver([&] { plan_->InsertEx(); });
    if (key->key() == Qt::Key_F1) ShowHelp();
    return false;
}

void frmPlan::ShowHelp()
{
    PassOver([&] { Global::HelpFile().Help(Global::MainWindow(), kHelpTopic); });
}

// ---- layout -----------------------------------------------------------------

bool frmPlan::YearsShown() const
{
    if (!plan_ || !plan_->INI()) return true;
    if (plan_->ViewMode() == -3) return false;
    return plan_->INI()->Variable(kSettingsUser, "Beeld", "JarenOverzicht", true).ToBool();
}

double frmPlan::Ratio() const
{
    if (!plan_ || !plan_->INI()) return 50;
    return Utils::StrToDbl(plan_->INI()->Variable(kSettingsUser, "Beeld", "Verhouding", 50).ToText());
}

void frmPlan::ResizeForm(bool dragging)
{
    const long width = TwipsOf(form_->width());
    const long height = TwipsOf(form_->height());
    if (YearsShown()) {
        const long planWidth = long((width - kMargin) / 100.0 * Ratio());
        PassOver([&] { Place(*vsPlan_, kMargin, kMargin, planWidth, height - 2 * kMargin); });
        const long takenLeft = kMargin + planWidth + kMargin;
        PassOver([&] { Place(*vsTaken_, takenLeft, kMargin, width - kMargin - planWidth - 2 * kMargin, height - 2 * kMargin); });
        if (!dragging)
            PassOver([&] {
                Place(*picSizeHor_, kMargin + planWidth - 30, kMargin, TwipsOf(picSizeHor_->width()), height - 2 * kMargin);
            });
        vsTaken_->show();
        picSizeHor_->show();
        picSizeHor_->raise();
    } else {
        PassOver([&] { Place(*vsPlan_, kMargin, kMargin, width - 2 * kMargin, height - 2 * kMargin); });
        vsTaken_->hide();
        picSizeHor_->hide();
    }
}

bool frmPlan::SplitterEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        QPalette palette = picSizeHor_->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Shadow));
        picSizeHor_->setPalette(palette);
        break;
    }
    case QEvent::MouseButtonRelease:
        picSizeHor_->setPalette(form_->palette());
        break;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        SplitterMove(mouse->buttons() == Qt::LeftButton ? 1 : int(mouse->buttons()), int(mouse->position().x()));
        break;
    }
    default:
        break;
    }
    return false;
}

// A drag of the bar at x pixels from its left edge; the ratio stored is that
// of the bar's place before this move.
void frmPlan::SplitterMove(int button, int x)
{
    if (button != 1) return;
    Guard guard("frmPlan.picSizeHor_MouseMove");
    guard.Run([&] {
        const long width = TwipsOf(form_->width());
        const long barLeft = TwipsOf(picSizeHor_->x());
        const long newLeft = barLeft + TwipsOf(x);
        if (newLeft <= kMinimumPane || newLeft >= width - kMinimumPane) return;
        if (plan_ && plan_->INI())
            plan_->INI()->SetVariable(kSettingsUser, "Beeld", "Verhouding",
                                      Utils::DblToStr(double(barLeft) / double(width) * 100.0));
        picSizeHor_->move(PixelsOf(newLeft), picSizeHor_->y());
        ResizeForm(true);
    });
}

// ---- lock -------------------------------------------------------------------

void frmPlan::SetLocked(bool locked)
{
    if (locked)
        ++lockCount_;
    else if (lockCount_ > 0)
        --lockCount_;
    const bool state = lockCount_ > 0;
    if (state == locked_) return;
    if (state) {
        locked_ = true;
        lockedOnRow_.clear();
        PassOver([&] { lockedOnRow_ = vsPlan_->RowData(vsPlan_->Row()); });
    }
    PassOver([&] { vsPlan_->SetUpdating(state); });
    PassOver([&] { vsTaken_->SetUpdating(state); });
    if (!state) {
        // A command that made another row current (a paste its first row)
        // shows it, after the scrolls to the rows it added; one that
        // scrolled the element grid did so while the lock kept the years
        // grid from following.
        PassOver([&] {
            const long row = vsPlan_->Row();
            if (row > 0 && vsPlan_->RowData(row) != lockedOnRow_) vsPlan_->vsGrid().ShowCell(row, 0);
        });
        PassOver([&] { KeepYearsInStep(); });
        locked_ = false;
    }
    if (menus_) PassOver([&] { menus_->SetTopMenusEnabled(!state); });
    if (state)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    if (!state && Global::Menu()) PassOver([&] { Global::Menu()->RefreshControls(); });
}

void frmPlan::SetPlanGridUpdating(bool updating) { vsPlan_->SetUpdating(updating); }

// ---- rows ---------------------------------------------------------------------

long frmPlan::PlanGridRow() const { return vsPlan_->Row(); }

long frmPlan::PlanGridRows() const { return vsPlan_->Rows(); }

clsKey frmPlan::RowKey(long row) const
{
    clsKey key;
    if (row < 1 || row >= vsPlan_->Rows()) return key;
    key.FromString(vsPlan_->RowData(row));
    return key;
}

long frmPlan::ParentRow(long row) const
{
    if (row < 1 || row >= vsPlan_->Rows()) return -1;
    const long parent = vsPlan_->vsGrid().GetNodeRow(row, 1);
    return parent > 0 ? parent : -1;
}

clsKey frmPlan::Key(long& row) const
{
    clsKey key;
    try {
        if (row <= 0 || row >= vsPlan_->Rows()) row = vsPlan_->Row();
        const std::string data = vsPlan_->RowData(row);
        if (data.size() > 3) key.FromString(data);
    } catch (const std::exception&) {
    }
    return key;
}

void frmPlan::SetKey(const clsKey& key)
{
    PassOver([&] {
        if (Structs::DataKindToKey(key.Kind).empty()) return;
        const auto node = vsPlan_->vsGrid().GetNode(key.ToString());
        if (!node) return;
        vsPlan_->SetRow(node->Row);
        flex::FlexGrid& inner = vsPlan_->vsGrid();
        if (vsPlan_->ColHidden(inner.Col())) vsPlan_->SetCol(inner.LeftCol());
    });
}

bool frmPlan::RowHidden(long row) const { return vsPlan_ && vsPlan_->RowHidden(row); }

bool frmPlan::MoveNext(long kind) { return Move(kind, 1); }

bool frmPlan::MovePrevious(long kind) { return Move(kind, -1); }

// The next shown row of the kind in the direction of step (1 or -1).
bool frmPlan::Move(long kind, int step)
{
    bool moved = false;
    Guard guard(step > 0 ? "frmPlan.MoveNext" : "frmPlan.MovePrevious");
    guard.Run([&] {
        const std::string code = kind >= 0 ? Structs::DataKindToKey(int(kind)) : std::string();
        const long rows = vsPlan_->Rows();
        const long current = vsPlan_->Row();
        if (step > 0 && current >= rows - 1) return;
        if (step < 0 && current < 2) return;
        const long last = step > 0 ? rows - 1 : 1;
        for (long row = current + step;; row += step) {
            const bool fits =
                !vsPlan_->RowHidden(row) && (code.empty() || vsPlan_->RowData(row).compare(0, 3, code) == 0);
            if (fits) {
                vsPlan_->SetRow(row);
                moved = true;
                return;
            }
            if (row == last) return;
        }
    });
    return moved;
}

// A key made current that has no row (an insert undone) leaves the current
// row where it was: that row is not the one to select.
void frmPlan::SetCurrentKey(const clsKey& key)
{
    SetKey(key);
    long row = -1;
    reselect_ = Key(row).ToString() == key.ToString();
}

// The current row becomes the selection, painted as selected rows are, so
// that what shows selected is what the next command acts on. (Marking the
// whole row as the cell grid's range painted it selected with nothing
// selected.)
void frmPlan::SelectRow()
{
    const bool reselect = std::exchange(reselect_, true);
    PassOver([&] {
        clsSelections::Batch batch(vsPlan_->Selections());
        vsPlan_->Selections().Clear();
        const long row = vsPlan_->Row();
        if (reselect && row >= 1) vsPlan_->SelectRows(0, row, row);
    });
}

long frmPlan::SelectionCount() const { return vsPlan_->Selections().Count(); }

long frmPlan::SelectionRow(long index) const
{
    if (index < 1 || index > vsPlan_->Selections().Count()) return 0;
    const auto selection = vsPlan_->Selections().Item(index);
    if (!selection) return 0;
    return vsPlan_->FindRow(selection->Key());
}

void frmPlan::ClearSelection() { vsPlan_->Selections().Clear(); }


// ---- commands the toolbar reaches -----------------------------------------

void frmPlan::StructuurAanUit()
{
    if (!plan_ || !plan_->INI()) return;
    const bool shown = !plan_->INI()->Variable(kSettingsUser, "Beeld", "Structuur", true).ToBool();
    plan_->INI()->SetVariable(kSettingsUser, "Beeld", "Structuur", shown);
    PassOver([&] { vsPlan_->SetColHidden(0, !shown); });
}

void frmPlan::JarenOverzichtAanUit()
{
    if (!plan_ || !plan_->INI()) return;
    const bool shown = !plan_->INI()->Variable(kSettingsUser, "Beeld", "JarenOverzicht", true).ToBool();
    plan_->INI()->SetVariable(kSettingsUser, "Beeld", "JarenOverzicht", shown);
    PassOver([&] { ResizeForm(false); });
}

// An element on the deepest level offered under the current row: the level
// below the row's own when the plan has one, else the row's own level.
void frmPlan::VoegToeChild()
{
    if (!plan_) return;
    PassOver([&] { plan_->InsertChild(); });
}

void frmPlan::FillTaskRow(const clsKey& action, double cost, ado::Recordset& cycle)
{
    if (plan_) plan_->FillTaskRow(action, cost, cycle);
}

void frmPlan::SetUnitList(const std::vector<std::string>& units)
{
    PassOver([&] { vsPlan_->ComboList("sEenheid", units, {}, 1); });
}
