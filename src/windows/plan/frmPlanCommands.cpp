// frmPlan: the commands of the plan window's menus and pop-up menu. Each
// handler takes the item's index in its menu; the command state (clsMenu)
// enables, checks and captions the items and builds the add submenus. After
// the edit, view and pop-up items (and whenever a top menu opens) the state
// is recomputed; the file, extra, window and help items and the select and
// add submenu items leave that to what they run.
#include "windows/plan/frmPlan.h"

#include "editing/clsUndoList.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "frame/ProgramParts.h"
#include "frame/clsINI.h"
#include "frame/clsMenu.h"
#include "frame/frmAbout.h"
#include "frame/frmAboutBrenx8.h"
#include "frame/frmMain.h"
#include "grid/Grid.h"
#include "model/Structs.h"
#include "grid/clsRowAppearances.h"
#include "plan/PlanClipboard.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"
#include "windows/plan/PlanWindowMenus.h"
#include "windows/setup/frmEenheid.h"
#include "windows/setup/frmEigenschappen.h"
#include "windows/setup/frmNiveau.h"
#include "windows/setup/frmSorteerBeeld.h"
#include "windows/setup/frmSorteerCodes.h"

#include <QAction>
#include <QCursor>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace {

enum eBewerken { beInsertEx = 0, beChild = 1, beDelete = 3, beCut = 5, beCopy = 6, bePaste = 7, beUndo = 9,
                 beRedo = 10, beZoeken = 14, beMuteren = 15, beProperties = 18 };
enum ePopup { ppDelete = 1, ppCut = 3, ppCopy = 4, ppPaste = 5, ppZoeken = 9, ppMuteren = 10, ppProperties = 12 };

void RefreshControls()
{
    if (clsMenu* menu = Global::Menu()) menu->RefreshControls();
}

// Shows a set-up dialog modally; true when it closed with OK.
template <class Dialog>
bool SetupDialog()
{
    Dialog dialog(Global::MainWindow());
    ui::ShowModal(dialog);
    return Global::DialogResult() == 1;
}

bool DialogValueTrue()
{
    const ado::Variant& value = Global::DialogValue();
    return !value.IsNull() && !value.IsEmpty() && value.ToBool();
}

}  // namespace

// ---- the menus --------------------------------------------------------------

void frmPlan::BuildMenus()
{
    menus_ = std::make_unique<PlanWindowMenus>(form_);
    menus_->Clicked = [this](int menu, int index) { MenuClicked(menu, index); };
    showPopup = [this] { PopupAt(QCursor::pos()); };
}

PlanMenus* frmPlan::Menus() { return menus_.get(); }

// The window's menus take the main window's menu bar while it is active.
void frmPlan::InstallMenus()
{
    frmMain* main = Global::MainWindow();
    if (main && menus_) main->SetChildMenus(menus_->TopMenus());
}

void frmPlan::UninstallMenus()
{
    frmMain* main = Global::MainWindow();
    if (!main || !menus_ || menus_->TopMenus().empty()) return;
    const QList<QAction*> bar = main->menuBar()->actions();
    if (bar.contains(menus_->TopMenus().front()->menuAction())) main->SetChildMenus({});
}

void frmPlan::PopupAt(const QPoint& globalPosition)
{
    if (!menus_) return;
    PassOver([] {
        if (clsMenu* menu = Global::Menu()) menu->RefreshAdd();
    });
    RefreshControls();
    menus_->Popup().popup(globalPosition);
}

void frmPlan::MenuClicked(int menu, int index)
{
    // A command is the user going on: the word on a refused cell goes
    // (opening a menu is not yet a command).
    if (menu != PlanWindowMenus::hmnuMain) ForgetRefusedCell();
    switch (menu) {
    case PlanMenus::mnuBestand: mnuBestand_Click(index); break;
    case PlanMenus::mnuBewerken: mnuBewerken_Click(index); break;
    case PlanMenus::mnuToevoegen: mnuToevoegen_Click(index); break;
    case PlanMenus::mnuSelecteren: mnuSelecteren_Click(index); break;
    case PlanMenus::mnuBeeld: mnuBeeld_Click(index); break;
    case PlanMenus::popBewerken: popBewerken_Click(index); break;
    case PlanMenus::popToevoegen: popToevoegen_Click(index); break;
    case PlanMenus::popSelecteren: popSelecteren_Click(index); break;
    case PlanWindowMenus::mnuExtra: mnuExtra_Click(index); break;
    case PlanWindowMenus::mnuVenster: mnuVenster_Click(index); break;
    case PlanWindowMenus::mnuHelp: mnuHelp_Click(index); break;
    case PlanWindowMenus::hmnuMain: hmnuMain_Click(index); break;
    default: break;
    }
}

void frmPlan::hmnuMain_Click(int index)
{
    Guard guard("frmPlan.hmnuMain_Click");
    if (index == 1) {
        const bool built = guard.Run([] {
            if (clsMenu* menu = Global::Menu()) menu->RefreshAdd();
        });
        if (!built) return;
    }
    if (index == 4) guard.Run([&] { ListWindows(); });
    guard.Run([] { RefreshControls(); });
}

// "&Venster" lists the plan windows of the main window's document area.
void frmPlan::ListWindows()
{
    frmMain* main = Global::MainWindow();
    QMdiArea* area = main ? main->MdiArea() : nullptr;
    if (!area || !menus_) return;
    std::vector<PlanWindowMenus::ListedWindow> windows;
    for (QMdiSubWindow* window : area->subWindowList()) {
        if (!window->isVisible()) continue;
        const QPointer<QMdiSubWindow> listed(window);
        windows.push_back({window->windowTitle(), window == area->activeSubWindow(), [listed] {
                               if (!listed || !listed->mdiArea()) return;
                               if (listed->isMinimized()) listed->showNormal();
                               listed->mdiArea()->setActiveSubWindow(listed);
                           }});
    }
    menus_->SetWindowList(windows);
}

// ---- Bestand ------------------------------------------------------------------

void frmPlan::mnuBestand_Click(int index)
{
    Guard guard("frmPlan.mnuBestand_Click");
    OpenPlans* plans = Global::Parts().plans;
    guard.Run([&] {
        switch (index) {
        case 0: if (plans) plans->NewPlan(); break;
        case 1: if (plans) plans->OpenPlan({}); break;
        case 2: if (plan_) plan_->SaveFile(); break;
        case 3: if (plan_) plan_->SaveFileAs(); break;
        case 4: if (child_) child_->close(); else form_->close(); break;
        case 6: if (plan_) plan_->Afdrukken(false); break;
        case 7: if (plan_) plan_->Afdrukken(true); break;
        case 9: SetupDialog<frmEigenschappen>(); break;
        case 11: case 12: case 13: case 14:
            if (plans) plans->OpenPlan(menus_->ItemOf(PlanMenus::mnuBestand, index)->data().toString().toStdString());
            break;
        case 16: if (frmMain* main = Global::MainWindow()) main->close(); break;
        default: break;
        }
    });
}

// ---- Bewerken and the pop-up ------------------------------------------------------

// Paste under the current row, or the ancestor where the copied level belongs.
void frmPlan::PasteWithLevelCheck()
{
    if (plan_ && !PlanClipboard::Paste(*plan_))
        ui::MsgBox("Ongeldig niveau om te plakken!", ui::vbOKOnly + ui::vbExclamation, kProgramTitle);
}

// The group edit changes the rows selected, as copy and cut take them: with
// none, the user is told so instead of getting a window that can change
// nothing.
void frmPlan::ShowGroupEdit()
{
    if (vsPlan_->Selections().Count() == 0) {
        ui::MsgBox("Er is niets geselecteerd!", ui::vbOKOnly + ui::vbExclamation, kProgramTitle);
        return;
    }
    Global::ShowEdit(true);
}

// The commands the edit menu and the pop-up share, by the edit menu's index.
void frmPlan::EditCommand(int index)
{
    if (!plan_) return;
    switch (index) {
    case beInsertEx: plan_->InsertEx(); break;
    case beChild: VoegToeChild(); break;
    case beDelete: plan_->Delete(-1); break;
    case beCut: PlanClipboard::Cut(*plan_); break;
    case beCopy: PlanClipboard::Copy(*plan_); break;
    case bePaste: PasteWithLevelCheck(); break;
    case beUndo:
        if (!plan_->Undo().CanUndo()) break;
        plan_->KeepWorkingCopy();
        plan_->Undo().Undo();
        break;
    case beRedo:
        if (!plan_->Undo().CanRedo()) break;
        plan_->KeepWorkingCopy();
        plan_->Undo().Redo();
        break;
    case beZoeken: Global::ShowZoeken(true); break;
    case beMuteren: ShowGroupEdit(); break;
    case beProperties: plan_->Properties(); break;
    default: break;
    }
}

void frmPlan::mnuBewerken_Click(int index)
{
    Guard guard("frmPlan.mnuBewerken_Click");
    if (!guard.Run([&] { EditCommand(index); })) return;
    guard.Run([] { RefreshControls(); });
}

void frmPlan::popBewerken_Click(int index)
{
    static const std::map<int, int> kAsEdit = {{ppDelete, beDelete}, {ppCut, beCut}, {ppCopy, beCopy},
                                               {ppPaste, bePaste}, {ppZoeken, beZoeken}, {ppMuteren, beMuteren},
                                               {ppProperties, beProperties}};
    Guard guard("frmPlan.popBewerken_Click");
    const auto command = kAsEdit.find(index);
    if (command != kAsEdit.end() && !guard.Run([&] { EditCommand(command->second); })) return;
    guard.Run([] { RefreshControls(); });
}

void frmPlan::mnuToevoegen_Click(int index) { popToevoegen_Click(index); }

void frmPlan::mnuSelecteren_Click(int index) { popSelecteren_Click(index); }

// An add item's tag is a key: the level's kind, and how many levels the item
// lies above the current row (-1: the level below it).
void frmPlan::popToevoegen_Click(int index)
{
    Guard guard("frmPlan.popToevoegen_Click");
    guard.Run([&] {
        QAction* item = menus_->ItemOf(PlanMenus::popToevoegen, index);
        if (!item || !plan_) return;
        // The tag names no row: its ID counts levels, and is 0 for the
        // current row's own level and -1 for the level below it, so the key
        // is taken whatever FromString answers, only its kind must be known.
        clsKey key;
        key.FromString(item->data().toString().toStdString());
        if (key.Kind < Structs::dkObject) return;
        long row = vsPlan_->Row();
        if (row > 0 && key.ID >= 0) {
            for (int step = 0; step <= key.ID && row > 0; ++step) row = vsPlan_->vsGrid().GetNodeRow(row, 1);
        }
        plan_->Insert(key.Kind, row);
    });
}

void frmPlan::popSelecteren_Click(int index)
{
    PassOver([&] {
        clsSelections& selections = vsPlan_->Selections();
        switch (index) {
        case 0:
            selections.Clear();
            selections.add(ado::Variant(vsPlan_->Row()));
            break;
        case 1: SelectLevel(); break;
        case 2:
            selections.Clear();
            Global::ShowSelecteren(true);
            break;
        case 4: selections.Clear(); break;
        default: break;
        }
    });
}

// The current row and every sibling of it, straight into the selection.
void frmPlan::SelectLevel()
{
    clsSelections& selections = vsPlan_->Selections();
    clsSelections::Batch batch(selections);
    selections.Clear();
    const long current = vsPlan_->Row();
    if (current < 1) return;
    const flex::FlexGrid& inner = vsPlan_->vsGrid();
    for (long row = inner.GetNodeRow(current, 4); row >= 1; row = inner.GetNodeRow(row, 6))
        selections.add(ado::Variant(row));
}

// ---- Beeld, Extra, Venster, Help ---------------------------------------------------

void frmPlan::mnuBeeld_Click(int index)
{
    Guard guard("frmPlan.mnuBeeld_Click");
    const bool done = guard.Run([&] {
        switch (index) {
        case 0: StructuurAanUit(); break;
        case 1: JarenOverzichtAanUit(); break;
        case 3:
            if (SetupDialog<frmSorteerBeeld>() && DialogValueTrue() && plan_ && plan_->ViewMode() >= 1) {
                plan_->LoadTreeComplete();
                plan_->ReadTaken();
            }
            break;
        case 5: Global::ShowBasis(!Global::BasisVisibleSetting()); break;
        case 7:
            if (!plan_) break;
            plan_->LoadTreeComplete();
            plan_->ReadTaken();
            plan_->SetEdited(true);
            break;
        default: break;
        }
    });
    if (done) guard.Run([] { RefreshControls(); });
}

void frmPlan::mnuExtra_Click(int index)
{
    Guard guard("frmPlan.mnuExtra_Click");
    guard.Run([&] {
        if (!plan_) return;
        switch (index) {
        case 0:
            if (!SetupDialog<frmNiveau>()) return;
            if (DialogValueTrue()) {
                plan_->Appearance().Refresh();
                plan_->Appearance().RefreshGrid(*plan_);
                plan_->Appearance().CopyRowHeight(*vsPlan_, *vsTaken_);
            }
            plan_->SetEdited(true);
            break;
        case 1:
            if (!SetupDialog<frmSorteerCodes>()) return;
            plan_->SetSorteerCodes(true);
            plan_->LoadTreeComplete();
            plan_->ReadTaken();
            plan_->SetEdited(true);
            break;
        case 2:
            if (!SetupDialog<frmEenheid>()) return;
            plan_->UpdateComboListEenheden();
            plan_->SetEdited(true);
            break;
        case 4: plan_->Actualiseren(); break;
        default: break;
        }
    });
}

// Cascaded (0), one under the other (1), side by side (2). Qt's own cascade
// sizes each window to its size hint, which for a plan window without a
// layout is a bare title bar: each window here keeps a working size, every
// next one a title bar lower and further right.
void frmPlan::mnuVenster_Click(int index)
{
    frmMain* main = Global::MainWindow();
    QMdiArea* area = main ? main->MdiArea() : nullptr;
    if (!area) return;
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area->subWindowList())
        if (window->isVisible() && !window->isMinimized()) windows.push_back(window);
    if (windows.isEmpty()) return;
    const QRect space = area->viewport()->rect();
    const int count = int(windows.size());
    const int step = CascadeStep(*windows.front());
    const QSize cascaded(std::max(space.width() - step * (count - 1), space.width() * 2 / 3),
                         std::max(space.height() - step * (count - 1), space.height() * 2 / 3));
    for (int i = 0; i < count; ++i) {
        windows[i]->showNormal();
        if (index == 0) {
            windows[i]->setGeometry(QRect(QPoint(step * i, step * i), cascaded));
            windows[i]->raise();
        } else if (index == 1) {
            windows[i]->setGeometry(0, space.height() * i / count, space.width(), space.height() / count);
        } else {
            windows[i]->setGeometry(space.width() * i / count, 0, space.width() / count, space.height());
        }
    }
    if (index == 0) area->setActiveSubWindow(windows.back());
}

void frmPlan::mnuHelp_Click(int index)
{
    frmMain* main = Global::MainWindow();
    switch (index) {
    case 0: if (main) main->HelpFile(); break;
    case 2: frmAbout::Open(main); break;
    case 3: frmAboutBrenx8::Open(main); break;
    default: break;
    }
}
