/*
 * Brings the main window's toolbar, view panels and recent-file items, and the menus of the open
 * plans, in line with the current state. RefreshControls reads the active plan's state once into a
 * PlanState, hands it to the Set helpers and ends with RefreshCopy and RefreshUndo, which look the
 * plan up themselves and so also work when called alone. Those steps mostly run through PassOver,
 * so one failing item does not leave the rest stale. RefreshAdd rebuilds the add submenus from the
 * table `Niveau` and throws when something it needs is absent. RefreshRecentFiles carries the
 * recent list between the settings, the main window's items and the plans' menus.
 */
#include "frame/clsMenu.h"
#include "QebFunc/UtilsText.h"

#include "QebCntrl/TextCntrl.h"
#include "QebFunc/ADO.h"
#include "QebFunc/Files.h"
#include "QebFunc/UtilsLists.h"
#include "frame/Err.h"
#include "frame/FramePlan.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/PlanMenus.h"
#include "frame/ProgramNames.h"
#include "frame/clsDataBase.h"
#include "frame/clsINI.h"
#include "frame/frmMain.h"
#include "platform/ui/Script.h"

#include <QAction>
#include <QComboBox>

#include <array>

namespace {

using Menu = PlanMenus::eMenu;
using RecentList = std::array<std::string, clsMenu::kRecentFiles>;

constexpr int kResourceKind = 4;
// Negative, so that the tests for `ViewMode() > 0` do not take this view for a sort view. It
// selects other level kinds in LevelQuery and hides the year range in ShowViews.
constexpr long kDefectsView = -3;

// The state the commands are set from, read once per refresh.
struct PlanState {
    FramePlan* plan = nullptr;
    // Stays null when the plan gives no menus; the item helpers accept that and do nothing.
    PlanMenus* menus = nullptr;
    // True for a view mode above 0; adding, deleting, cutting and pasting through the menus are
    // then off.
    bool sortView = false;     // S
    bool element = false;      // E
    int kind = 0;              // T
    // The default of 1 stands for a plan without elements, so a grid that cannot be read counts as
    // 0 rows in the status text.
    long rows = 1;             // R, the header row included
    long selected = 0;         // N
};

// A step whose failure must not stop the steps after it.
template <class Step>
void PassOver(Step&& step)
{
    try {
        step();
    } catch (const ui::Script::Error&) {
        // Script errors must reach the caller. Handlers are tried in order, so this one has to
        // stay ahead of the general one below, which swallows the exception.
        throw;
    } catch (const std::exception&) {
    }
}

// Gives null also while the library is active, even if plans are open: the commands are then set
// as if there were no plan.
FramePlan* ActivePlan()
{
    OpenPlans* plans = Global::Parts().plans;
    if (!plans || plans->BasisActive()) return nullptr;
    return plans->ActivePlan();
}

bool BasisActive()
{
    OpenPlans* plans = Global::Parts().plans;
    return plans && plans->BasisActive();
}

// The lookup of window and button is part of the guarded step, so a missing window or an unknown
// key changes nothing.
void EnableButton(const char* key, bool enabled)
{
    PassOver([&] {
        if (frmMain* window = Global::MainWindow())
            if (QAction* button = window->Button(key)) button->setEnabled(enabled);
    });
}

void PressButton(const char* key, bool pressed)
{
    // Unlike CheckItem this does not make the action checkable; the button must be so already for
    // the pressed state to show.
    PassOver([&] {
        if (frmMain* window = Global::MainWindow())
            if (QAction* button = window->Button(key)) button->setChecked(pressed);
    });
}

void SetToolTip(const char* key, const std::string& text)
{
    PassOver([&] {
        if (frmMain* window = Global::MainWindow())
            if (QAction* button = window->Button(key)) button->setToolTip(QString::fromStdString(text));
    });
}

void EnableItem(PlanMenus* menus, Menu menu, int index, bool enabled)
{
    PassOver([&] {
        if (QAction* item = menus ? menus->Item(menu, index) : nullptr) item->setEnabled(enabled);
    });
}

void CheckItem(PlanMenus* menus, Menu menu, int index, bool checked)
{
    PassOver([&] {
        if (QAction* item = menus ? menus->Item(menu, index) : nullptr) {
            // Only a checkable action shows a check mark, so this comes before the state is set.
            item->setCheckable(true);
            item->setChecked(checked);
        }
    });
}

void CaptionItem(PlanMenus* menus, Menu menu, int index, const std::string& caption)
{
    PassOver([&] {
        if (QAction* item = menus ? menus->Item(menu, index) : nullptr) item->setText(QString::fromStdString(caption));
    });
}

// A view setting: the plan's own (shown when absent) or the global one.
bool PlanSetting(FramePlan& plan, const char* entry)
{
    // This value remains when the plan has no settings store or the read fails. Reading is not
    // without effect: Variable inserts a missing setting into the plan's table with the default
    // given here.
    bool shown = true;
    PassOver([&] {
        if (clsINI* settings = plan.INI())
            shown = settings->Variable(kSettingsUser, "Beeld", entry, ado::Variant(true)).ToBool();
    });
    return shown;
}

bool BasisSetting()
{
    bool shown = false;
    PassOver([&] {
        if (clsINI* settings = Global::Settings())
            shown = settings->Variable(kSettingsUser, "Beeld", "Basisbestand", ado::Variant(false)).ToBool();
    });
    return shown;
}

// Each part is read in a step of its own, so a failing one leaves just its own fields at the
// defaults of PlanState and the others are still filled.
PlanState ReadState(FramePlan& plan)
{
    PlanState state;
    state.plan = &plan;
    PassOver([&] { state.menus = plan.Menus(); });
    PassOver([&] { state.sortView = plan.ViewMode() > 0; });
    PassOver([&] {
        const FrameKey key = plan.CurrentKey();
        state.element = key.id > 0;
        state.kind = key.kind;
    });
    PassOver([&] {
        if (const FrameGrid* grid = plan.PlanGrid()) state.rows = grid->Rows();
    });
    PassOver([&] {
        if (const FrameGrid* grid = plan.PlanGrid()) state.selected = grid->SelectionCount();
    });
    return state;
}

// -- without an active plan -------------------------------------------------

void SetButtonsWithoutPlan()
{
    frmMain* window = Global::MainWindow();
    if (!window) return;
    const bool libraryActive = BasisActive();
    // Walks over all buttons instead of a list of keys, so a button added later is off without a
    // plan unless it is named here. "Find" stays on only while the library is active.
    for (QAction* button : window->Buttons()) {
        PassOver([&] {
            const QString key = button->objectName();
            if (key == "New" || key == "Open" || key == "Basis" || key == "Help")
                button->setEnabled(true);
            else
                button->setEnabled(key == "Find" && libraryActive);
        });
    }
}

void HideViews()
{
    PassOver([] {
        if (frmMain* window = Global::MainWindow()) window->fraView(0)->hide();
    });
    PassOver([] {
        if (frmMain* window = Global::MainWindow()) window->fraView(1)->hide();
    });
}

// -- with an active plan ----------------------------------------------------

void SetToolbar(const PlanState& s)
{
    for (const char* key : {"Find", "Save", "Print", "Preview", "Structure", "Years"}) EnableButton(key, true);
    EnableButton("Properties", s.element);
    // Depends on the current element alone, so it stays available in a sort view, where the add
    // and delete buttons go off.
    EnableButton("Add", !s.sortView);
    EnableButton("AddChild", s.element && !s.sortView);
    EnableButton("Delete", s.element && !s.sortView);
    PressButton("Structure", PlanSetting(*s.plan, "Structuur"));
    PressButton("Years", PlanSetting(*s.plan, "JarenOverzicht"));
    PressButton("Basis", BasisSetting());
}

// The two menus number their items separately: the condition for mnuBewerken 3 also goes to
// popBewerken 1, and that for 15 to popBewerken 10. Inserting an item in either menu means
// changing its indexes here, in SetSelectMenus, RefreshCopy and RefreshUndo. Items 5 to 7 and 9
// and 10 of mnuBewerken are left to those last two.
void SetEditMenus(const PlanState& s)
{
    const bool editable = s.element && !s.sortView;
    PlanMenus* m = s.menus;
    // Adding on the current row's level is what the toolbar's "Add" does:
    // in a plan without elements it adds the first object, so that an empty
    // plan gets its first element by the keyboard too.
    EnableItem(m, PlanMenus::mnuBewerken, 0, editable || (s.rows <= 1 && !s.sortView));
    EnableItem(m, PlanMenus::mnuBewerken, 1, editable && s.kind != kResourceKind);
    EnableItem(m, PlanMenus::mnuBewerken, 2, !s.sortView);
    EnableItem(m, PlanMenus::popBewerken, 0, !s.sortView);
    EnableItem(m, PlanMenus::mnuBewerken, 3, editable);
    EnableItem(m, PlanMenus::popBewerken, 1, editable);
    // More than the header row: there is at least one element row in the grid.
    EnableItem(m, PlanMenus::mnuBewerken, 14, s.rows > 1);
    EnableItem(m, PlanMenus::mnuBewerken, 15, s.rows > 1);
    EnableItem(m, PlanMenus::popBewerken, 10, s.rows > 1);
    EnableItem(m, PlanMenus::mnuBewerken, 18, s.element);
    EnableItem(m, PlanMenus::popBewerken, 12, s.element);
}

void SetSelectMenus(const PlanState& s)
{
    PlanMenus* m = s.menus;
    EnableItem(m, PlanMenus::mnuBewerken, 12, s.element);
    EnableItem(m, PlanMenus::popBewerken, 7, s.element);
    // Both selection menus use the same numbering, so one loop serves them. Item 4 needs selected
    // rows, the first two a current element.
    for (Menu menu : {PlanMenus::mnuSelecteren, PlanMenus::popSelecteren}) {
        EnableItem(m, menu, 0, s.element);
        EnableItem(m, menu, 1, s.element);
        EnableItem(m, menu, 4, s.selected > 0);
    }
}

// Shows the same three settings as the pressed buttons in SetToolbar; a change to one of the two
// belongs in the other as well.
void SetViewMenu(const PlanState& s)
{
    CheckItem(s.menus, PlanMenus::mnuBeeld, 0, PlanSetting(*s.plan, "Structuur"));
    CheckItem(s.menus, PlanMenus::mnuBeeld, 1, PlanSetting(*s.plan, "JarenOverzicht"));
    CheckItem(s.menus, PlanMenus::mnuBeeld, 5, BasisSetting());
}

std::string RowCountText(const PlanState& s)
{
    // The header row is taken off the total: with 13 grid rows and 3 selected the text is
    // "selectie : 3 van 12", and without a selection "rijen : 12".
    if (s.selected > 0)
        return "selectie : " + std::to_string(s.selected) + " van " + std::to_string(s.rows - 1) + "  ";
    return "rijen : " + std::to_string(s.rows - 1);
}

// Selects the plan's view mode without running the selector's command: the
// mode is the plan's own already, so the command would change nothing.
void SelectViewMode(QComboBox& list, long mode)
{
    const int index = Utils::FindItemData(list, ado::Variant(mode), Utils::idmData);
    // Qt sends `activated` only for a choice by the user, not for this call; a handler on
    // `currentIndexChanged` would still run.
    list.setCurrentIndex(index);
}

void ShowViews(FramePlan& plan, frmMain& window)
{
    PassOver([&] { SelectViewMode(*window.lstWeergave(), plan.ViewMode()); });
    PassOver([&] { window.txtJaar(0)->SetValue(double(plan.StartJaar())); });
    PassOver([&] { window.txtJaar(1)->SetValue(double(plan.EindJaar())); });
    PassOver([&] { window.fraView(0)->show(); });
    // The defects view has no years grid, so no year range either (as the
    // selector's command leaves it).
    PassOver([&] { window.fraView(1)->setVisible(plan.ViewMode() != kDefectsView); });
}

// -- recent files -----------------------------------------------------------

std::string RecentEntry(int number) { return "Begroting_" + std::to_string(number); }

// Slots count from 0 but entries from 1, so slot 0 is read from "Begroting_1". Without a settings
// store all paths are empty.
RecentList StoredRecentFiles()
{
    RecentList paths;
    clsINI* settings = Global::Settings();
    if (!settings) return paths;
    for (int i = 0; i < clsMenu::kRecentFiles; ++i)
        paths[i] = Utils::TrimBlanks(
            settings->Variable(kSettingsUser, "Recent", RecentEntry(i + 1), ado::Variant(std::string())).ToText());
    return paths;
}

// Takes the list from the data of the menu items, not from the settings. Items not yet filled read
// as empty paths, and RefreshRecentFiles would then store those over the saved list; its call with
// an empty path, which fills the items, therefore has to come before the first one with a path.
RecentList ListedRecentFiles()
{
    frmMain* window = Global::MainWindow();
    if (!window) return StoredRecentFiles();
    RecentList paths;
    for (int i = 0; i < clsMenu::kRecentFiles; ++i)
        paths[i] = window->MenuItem(frmMain::miRecent1 + i)->data().toString().toStdString();
    return paths;
}

RecentList PutFirst(const std::string& path, const RecentList& listed)
{
    // A path already in the list leaves the order untouched and is not moved to the front. The
    // comparison is exact, so a difference in case makes it another path.
    for (const std::string& known : listed)
        if (known == path) return listed;
    RecentList paths{path};
    // Every known path moves down one slot and the last falls off: adding d to a, b, c, ... gives
    // d, a, b, and so on.
    for (int i = 1; i < clsMenu::kRecentFiles; ++i) paths[i] = Utils::TrimBlanks(listed[i - 1]);
    return paths;
}

void StoreRecentFiles(const RecentList& paths)
{
    clsINI* settings = Global::Settings();
    if (!settings) return;
    // This only sets the values in the store's cache; they reach the table at its next save.
    for (int i = 0; i < clsMenu::kRecentFiles; ++i)
        settings->SetVariable(kSettingsUser, "Recent", RecentEntry(i + 1), ado::Variant(Utils::TrimBlanks(paths[i])));
}

// "&1 Name": the access key, then the file's name; an ampersand of the name
// itself is doubled so that it shows as written.
QString RecentCaption(int number, const std::string& path)
{
    QString name = QString::fromStdString(Files::ExtractFile(path, false));
    // Done before the caption is put together, so that the ampersand of the access key stays
    // single: R&D as number 2 becomes "&2 R&&D".
    name.replace("&", "&&");
    // The name is filled in last, so a "%1" inside a file name is not taken for a place to fill.
    return QString("&%1 %2").arg(number).arg(name);
}

void ShowRecentFiles(const RecentList& paths)
{
    frmMain* window = Global::MainWindow();
    if (!window) return;
    bool any = false;
    for (int i = 0; i < clsMenu::kRecentFiles; ++i) {
        QAction* item = window->MenuItem(frmMain::miRecent1 + i);
        // The full path travels in the item's data, since the caption holds only the shortened
        // name; ListedRecentFiles reads it back from here.
        item->setData(QString::fromStdString(paths[i]));
        item->setText(RecentCaption(i + 1, paths[i]));
        item->setVisible(!paths[i].empty());
        any = any || !paths[i].empty();
    }
    window->MenuItem(frmMain::miRecentSeparator)->setVisible(any);
}

void CopyRecentFiles(const frmMain& window, PlanMenus& menus)
{
    // The recent items are found by counting back from the end of the menu, so items may be added
    // before them but not after. With a last index of 20 they start at 15 and the separator is 19,
    // which leaves room for four paths.
    const int last = menus.UBound(PlanMenus::mnuBestand);
    for (int i = 0; i < clsMenu::kRecentFiles; ++i) {
        const QAction* source = window.MenuItem(frmMain::miRecent1 + i);
        QAction* item = menus.Item(PlanMenus::mnuBestand, last - 5 + i);
        if (!item) continue;
        item->setData(source->data());
        item->setText(source->text());
        item->setVisible(source->isVisible());
    }
    if (QAction* separator = menus.Item(PlanMenus::mnuBestand, last - 1))
        separator->setVisible(window.MenuItem(frmMain::miRecentSeparator)->isVisible());
}

void CopyRecentFilesToPlans()
{
    frmMain* window = Global::MainWindow();
    OpenPlans* plans = Global::Parts().plans;
    if (!window || !plans) return;
    // Goes to every open plan, not just the active one, because each has menus of its own that
    // would otherwise show an old list.
    for (FramePlan* plan : plans->Plans())
        if (PlanMenus* menus = plan->Menus()) CopyRecentFiles(*window, *menus);
}

// -- add submenus -----------------------------------------------------------

// Makes sure the item exists, and shows it enabled with the caption; a
// failing step is skipped.
QAction* LoadMenuItem(PlanMenus& menus, Menu menu, int index, const std::string& caption)
{
    QAction* item = nullptr;
    PassOver([&] { item = menus.Load(menu, index); });
    // The null result tells RefreshAdd to set no key tag for this item.
    if (!item) return nullptr;
    PassOver([&] { item->setText(QString::fromStdString(caption)); });
    // Needed for an item that existed already: UnloadFrom may have disabled and hidden the first
    // one.
    PassOver([&] { item->setEnabled(true); });
    PassOver([&] { item->setVisible(true); });
    return item;
}

// Removes the items from `first` on. The first item stays (it exists from
// design); without any level it is hidden, so it offers no level of a plan
// shown before.
void UnloadFrom(PlanMenus& menus, Menu menu, int first)
{
    // Works from the highest index down, so the indexes still to be removed stay valid. With items
    // 0 to 4 and `first` 2 it removes 4, 3 and 2; with `first` 0 it removes 4 to 1 and hides item
    // 0 below.
    for (int index = menus.UBound(menu); index >= std::max(first, 1); --index) menus.Unload(menu, index);
    if (first > 0) return;
    if (QAction* item = menus.Item(menu, 0)) {
        item->setVisible(false);
        item->setEnabled(false);
    }
}

long CurrentLevel(FramePlan& plan)
{
    const FrameGrid* grid = plan.PlanGrid();
    // The header row and a missing grid give -1, which makes RefreshAdd offer the top level only.
    if (!grid || grid->Row() < 1) return -1;
    return grid->RowOutlineLevel(grid->Row());
}

std::string LevelQuery(long viewMode)
{
    const char* kinds = viewMode == kDefectsView ? "1, 5" : "1, 2, 3, 4";
    // The order matters: RefreshAdd takes a row's position in this result as its outline level.
    return std::string("SELECT * FROM Niveau WHERE (nType IN (") + kinds + ")) ORDER BY nNiveau";
}

}  // namespace

void clsMenu::RefreshControls()
{
    FramePlan* plan = nullptr;
    PassOver([&] { plan = ActivePlan(); });
    frmMain* window = Global::MainWindow();
    if (!plan) {
        SetButtonsWithoutPlan();
        PassOver([] { Global::Status({}, 2); });
        HideViews();
    } else {
        // Read before any control is set, so the toolbar, the menus and the status text all go by
        // the same values.
        const PlanState state = ReadState(*plan);
        // Has to come before ShowViews, which looks up the plan's view mode in this same selector.
        if (window) PassOver([&] { plan->ReadViewModes(*window->lstWeergave()); });
        SetToolbar(state);
        SetEditMenus(state);
        SetSelectMenus(state);
        SetViewMenu(state);
        PassOver([&] { Global::Status(RowCountText(state), 2); });
        if (window) ShowViews(*plan, *window);
    }
    // Called with and without a plan: SetToolbar leaves the cut, copy, paste, undo and redo
    // buttons to these two.
    RefreshCopy();
    RefreshUndo();
}

void clsMenu::RefreshCopy()
{
    FramePlan* plan = nullptr;
    PassOver([&] { plan = ActivePlan(); });
    if (!plan) {
        for (const char* key : {"Cut", "Copy", "Paste"}) EnableButton(key, false);
        return;
    }
    // A question to the plan that fails leaves its answer false, so the command concerned stays
    // off.
    bool canCopy = false, canPaste = false, sortView = false;
    PlanMenus* menus = nullptr;
    PassOver([&] { canCopy = plan->CanCopy(); });
    PassOver([&] { canPaste = plan->CanPaste(); });
    PassOver([&] { sortView = plan->ViewMode() > 0; });
    PassOver([&] { menus = plan->Menus(); });
    const bool copyItems = canCopy && !sortView;
    const bool pasteItem = canPaste && !sortView;
    // The second number is the index of the first of three adjacent items: 5, 6 and 7 in
    // mnuBewerken, 3, 4 and 5 in popBewerken. The first two follow CanCopy, the third CanPaste.
    for (auto [menu, first] : {std::pair{PlanMenus::mnuBewerken, 5}, std::pair{PlanMenus::popBewerken, 3}}) {
        EnableItem(menus, menu, first, copyItems);
        EnableItem(menus, menu, first + 1, copyItems);
        EnableItem(menus, menu, first + 2, pasteItem);
    }
    EnableButton("Cut", canCopy);
    EnableButton("Copy", canCopy);
    EnableButton("Paste", canPaste);
}

void clsMenu::RefreshUndo()
{
    FramePlan* plan = nullptr;
    PassOver([&] { plan = ActivePlan(); });
    bool canUndo = false, canRedo = false;
    PlanMenus* menus = nullptr;
    // The plan may be null here; both answers are then false, the buttons go off and the tooltips
    // get their default texts.
    PassOver([&] { canUndo = plan && plan->CanUndo(); });
    PassOver([&] { canRedo = plan && plan->CanRedo(); });
    PassOver([&] { menus = plan ? plan->Menus() : nullptr; });
    EnableButton("Undo", canUndo);
    EnableButton("Redo", canRedo);
    EnableItem(menus, PlanMenus::mnuBewerken, 9, canUndo);
    EnableItem(menus, PlanMenus::mnuBewerken, 10, canRedo);

    // The defaults differ on purpose of place: the tooltip says that there is nothing to undo,
    // while the menu item gets its plain caption with access key back. They also remain when the
    // action's text cannot be read.
    std::string undoText = "Kan niets ongedaan maken", undoCaption = "&Ongedaan maken";
    if (canUndo) PassOver([&] { undoText = undoCaption = plan->UndoActionText() + " ongedaan maken"; });
    SetToolTip("Undo", undoText);
    CaptionItem(menus, PlanMenus::mnuBewerken, 9, undoCaption);

    std::string redoText = "Kan niets opnieuw doen", redoCaption = "Opnie&uw";
    if (canRedo) PassOver([&] { redoText = redoCaption = plan->RedoActionText() + " opnieuw doen"; });
    SetToolTip("Redo", redoText);
    CaptionItem(menus, PlanMenus::mnuBewerken, 10, redoCaption);
}

void clsMenu::RefreshAdd()
{
    FramePlan* plan = ActivePlan();
    if (!plan) return;
    PlanMenus* menus = plan->Menus();
    clsDataBase* database = plan->DataBase();
    // Failures are not passed over in this method but thrown, so the caller has to handle them.
    if (!menus || !database) throw Err::Numbered(Err::kObjectNotSet, "cMenu.RefreshAdd");

    const long level = CurrentLevel(*plan);
    auto levels = database->Recordset(LevelQuery(plan->ViewMode()), ado::adOpenStatic, ado::adLockReadOnly);
    // A failing query has already shown its own message by now; the throw keeps the submenus from
    // being rebuilt without levels.
    if (!levels) throw Err::Numbered(Err::kObjectNotSet, "cMenu.RefreshAdd");
    int index = 0;
    // Offers the levels from the top down to one below the current row. On a row of level 1 the
    // indexes run 0, 1, 2; without a current row `level` is -1 and only index 0 is offered.
    for (; !levels->IsEOF() && index <= level + 1; ++index, levels->MoveNext()) {
        const std::string caption = ADO::CheckNull(levels->Fields("sOmschrijving"), std::string()).ToText();
        const int kind = int(ADO::CheckNull(levels->Fields("nType"), 0L).ToLong());
        for (Menu menu : {PlanMenus::mnuToevoegen, PlanMenus::popToevoegen}) {
            if (LoadMenuItem(*menus, menu, index, caption))
                menus->SetKeyTag(menu, index, kind, int(level - index), 0);
        }
    }
    levels->Close();
    // `index` is now the number of levels offered, so this removes the items left from a deeper
    // row.
    for (Menu menu : {PlanMenus::mnuToevoegen, PlanMenus::popToevoegen}) UnloadFrom(*menus, menu, index);
}

void clsMenu::RefreshRecentFiles(const std::string& sPath)
{
    Guard guard("cMenu.RefreshRecentFiles");
    RecentList paths;
    // An empty path only shows the stored list again; a path given is worked into the list and
    // stored.
    if (sPath.empty()) {
        guard.Run([&] { paths = StoredRecentFiles(); });
    } else {
        guard.Run([&] { paths = PutFirst(sPath, ListedRecentFiles()); });
        guard.Run([&] { StoreRecentFiles(paths); });
    }
    guard.Run([&] { ShowRecentFiles(paths); });
    // Must follow ShowRecentFiles, because the plans' menus are copied from the main window's
    // items and not from `paths`.
    guard.Run([&] { CopyRecentFilesToPlans(); });
}
