/*
 * Builds the main window around an MDI area and passes the user's commands on to the active plan.
 * Toolbar buttons, File menu items and the view and year boxes each end in a handler that looks up
 * the open plans in Global::Parts() at that moment and runs under a Guard, so no plan pointer is
 * stored here. The constructor only builds the controls; Load then fills the view list, restores
 * the window position and refreshes the recent files. Closing runs the other way: the plans must
 * agree first, then Unload saves the position and emits Unloaded.
 */
#include "frame/frmMain.h"

#include "QebCntrl/TextCntrl.h"
#include "QebFunc/UtilsLists.h"
#include "frame/FramePlan.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "frame/ToolIcons.h"
#include "frame/ToolWindowKeys.h"
#include "QebFunc/Twips.h"
#include "frame/clsHelpFile.h"
#include "frame/clsINI.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <cmath>
#include <functional>

namespace {

// Tab from the last year box goes back to the plan whose range the boxes
// show, once the typed year is taken: the next widget of the main window's
// focus chain may lie in another plan window, and would make that plan the
// active one.
class YearBoxTab : public QObject {
public:
    // The box becomes the parent, so the filter is deleted along with it and box_ stays valid for
    // as long as keys can arrive.
    YearBoxTab(QebCntrl::TextCntrl& box, std::function<void()> back) : QObject(&box), box_(box), back_(std::move(back))
    {
        // The filter sits on the line edit inside the control, since that is the widget that
        // receives the typed keys.
        if (QLineEdit* typed = box.findChild<QLineEdit*>()) typed->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Tab is taken; the keypad flag is ignored. Shift+Tab and other combinations
        // go on to the box and move the focus as usual.
        if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // A refused year keeps the focus in the box, as leaving it would.
        if (box_.ApplyTyped() || !box_.Focussed()) back_();
        // Tab is swallowed whether or not the year was taken, otherwise Qt would still move the
        // focus along its own chain.
        return true;
    }

private:
    QebCntrl::TextCntrl& box_;
    std::function<void()> back_;
};

// One toolbar button. The key does four jobs: it picks the icon, names the action, finds it in
// buttons_ and selects the branch in RunCommand, so a changed key must be changed in all those
// places.
struct ButtonDesign {
    const char* key;
    const char* toolTip;
    // Makes the action checkable, so that it holds an on or off state between clicks.
    bool twoState;
    bool separatorAfter;
};

// The toolbar as designed: keys, tool tips, two-state buttons and the nine
// separators that group them.
const ButtonDesign kButtons[] = {
    {"New", "Nieuwe meerjarenbegroting", false, false},
    {"Open", "Openen", false, false},
    {"Save", "Opslaan", false, true},
    {"Print", "Afdrukken", false, false},
    {"Preview", "Afdrukvoorbeeld", false, true},
    {"Undo", "Ongedaan maken", false, false},
    {"Redo", "Opnieuw", false, true},
    {"Cut", "Knippen", false, false},
    {"Copy", "Kopiëren", false, false},
    {"Paste", "Plakken", false, true},
    {"Find", "Zoeken", false, true},
    {"Properties", "Eigenschappen", false, true},
    {"Add", "Toevoegen", false, false},
    {"AddChild", "Toevoegen aan samenstelling", false, false},
    {"Delete", "Wissen", false, true},
    {"Structure", "Structuur aan/uit", true, false},
    {"Years", "Jarenoverzicht aan/uit", true, true},
    {"Basis", "Bibliotheek", true, true},
    {"Help", "Help", false, false},
};

// The position in this list is the index that mnuBestand_Click receives, so it must keep in step
// with the mi constants. The four empty entries are the places for recent files and start hidden.
const char* const kFileItems[] = {"&Nieuw...", "&Openen...", "-", "", "", "", "", "-", "&Afsluiten"};

// Both bounds are themselves accepted by txtJaar_Validate: 1500 and 2500 pass, 1499 and 2501 are
// refused.
constexpr int kFirstYear = 1500;
constexpr int kLastYear = 2500;

QLabel* RightAligned(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

bool IsNumeric(const std::string& text)
{
    bool ok = false;
    QString::fromStdString(text).trimmed().toDouble(&ok);
    return ok;
}

// A step of the window's own that must not stop the steps after it.
template <class Step>
void PassOver(Step&& step)
{
    // A Script::Error goes on to the caller, and its handler stands first so that the general one
    // cannot swallow it. Any other std::exception ends just this step.
    try {
        step();
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
    }
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmMain");
    setWindowTitle("Tarvo 4");
    setWindowIcon(QIcon(ToolIcons::Logo(64)));
    resize(Twips::ToPixels(16950), Twips::ToPixels(6810));

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("mdiArea");
    mdiArea_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea_);

    BuildToolbar();
    BuildStatusBar();
    BuildFileMenu();
    BuildHiddenSurfaces();
    new ToolWindowKeys(*this);
}

frmMain::~frmMain() = default;

void frmMain::BuildToolbar()
{
    // The loop turns each row of kButtons into an action, in the order of the table. The view list
    // and the year range follow in one stretching widget at the right.
    tlbTools_ = new QToolBar("Werkbalk", this);
    tlbTools_->setObjectName("tlbTools");
    tlbTools_->setMovable(false);
    tlbTools_->setFloatable(false);
    tlbTools_->setIconSize(QSize(20, 20));
    tlbTools_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tlbTools_->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, tlbTools_);

    for (const ButtonDesign& design : kButtons) {
        QAction* button = tlbTools_->addAction(ToolIcons::Icon(design.key), design.toolTip);
        button->setObjectName(design.key);
        button->setToolTip(design.toolTip);
        button->setCheckable(design.twoState);
        const std::string key = design.key;
        // triggered comes from the user's click, not from setChecked(), so code can set a
        // two-state button without running its command. The key is captured as a copy, because the
        // loop variable is gone by then.
        connect(button, &QAction::triggered, this, [this, key] { tlbTools_ButtonClick(key); });
        // The map serves the lookup by key in Button(), the vector keeps the order of the toolbar,
        // which the map would lose.
        buttons_[key] = button;
        buttonOrder_.push_back(button);
        if (design.separatorAfter) tlbTools_->addSeparator();
    }
    auto* views = new QWidget(tlbTools_);
    auto* layout = new QHBoxLayout(views);
    layout->setContentsMargins(Twips::ToPixels(420), 0, 0, 0);
    layout->setSpacing(Twips::ToPixels(120));
    // These two calls fill fraView_[0] and fraView_[1], whose size hints are read for the minimum
    // width below, so they must come first.
    layout->addWidget(BuildViewSelector());
    layout->addWidget(BuildYearRange());
    layout->addStretch(1);
    views->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Room for the year range too while it is hidden, so that the window's
    // first size keeps both in sight when a plan shows it.
    views->setMinimumWidth(layout->contentsMargins().left() + fraView_[0]->sizeHint().width() +
                           layout->spacing() + fraView_[1]->sizeHint().width());
    tlbTools_->addWidget(views);
}

QWidget* frmMain::BuildViewSelector()
{
    auto* frame = new QWidget(this);
    frame->setObjectName("fraView0");
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* label = RightAligned("Weergave :", frame);
    label->setObjectName("Label0");
    lstWeergave_ = new QComboBox(frame);
    lstWeergave_->setObjectName("lstWeergave");
    lstWeergave_->setEditable(false);
    lstWeergave_->setMinimumWidth(Twips::ToPixels(2835));
    label->setBuddy(lstWeergave_);
    layout->addWidget(label);
    layout->addWidget(lstWeergave_);
    // activated is emitted for a choice by the user only. Filling the list in Load or setting the
    // index from code therefore does not change the plan's view.
    connect(lstWeergave_, &QComboBox::activated, this, [this] { lstWeergave_Click(); });
    fraView_[0] = frame;
    return frame;
}

QWidget* frmMain::BuildYearRange()
{
    auto* frame = new QWidget(this);
    frame->setObjectName("fraView1");
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* from = RightAligned("Van :", frame);
    from->setObjectName("Label7");
    QLabel* to = new QLabel("t/m:", frame);
    to->setObjectName("Label1");
    to->setAlignment(Qt::AlignCenter);
    // Index 0 is the first year of the range and index 1 the last; txtJaar_Validate relies on this
    // when it compares them.
    for (int index = 0; index < 2; ++index) {
        auto* box = new QebCntrl::TextCntrl(frame);
        box->setObjectName(index == 0 ? "txtJaar0" : "txtJaar1");
        box->SetDataType(QebCntrl::dtLong);
        box->SetFormatString("0000");
        box->SetMax(100000);
        // A year typed beyond the bound shows as typed until the year check
        // refuses it; held at 100000 the user would not see what he typed.
        box->SetHostRefusesOutside(true);
        box->SetValue(2004);
        box->setFixedWidth(Twips::ToPixels(900));
        connect(box, &QebCntrl::TextCntrlBase::ValidateText, this,
                [this, index](std::string&, std::string&, bool&) { txtJaar_Validate(index); });
        // Return takes the year as Tab does, and the box keeps the focus.
        connect(box, &QebCntrl::TextCntrlBase::KeyDown, this, [box](std::int16_t& key, std::int16_t&) {
            if (key == 13) box->ApplyTyped();
        });
        txtJaar_[index] = box;
    }
    // Only the last box gets this filter; Tab in the first goes on as usual. The active plan is
    // looked up when Tab is pressed, since another plan may be active by then. Without plans, an
    // active plan or a grid, the focus stays where it is.
    new YearBoxTab(*txtJaar_[1], [] {
        OpenPlans* plans = Global::Parts().plans;
        FramePlan* plan = plans ? plans->ActivePlan() : nullptr;
        if (FrameGrid* grid = plan ? plan->PlanGrid() : nullptr) grid->SetFocussed(true);
    });
    layout->addWidget(from);
    layout->addWidget(txtJaar_[0]);
    layout->addWidget(to);
    layout->addWidget(txtJaar_[1]);
    // Stays hidden until lstWeergave_Click shows it for a view of the active plan.
    frame->hide();
    fraView_[1] = frame;
    return frame;
}

void frmMain::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("stsProject");
    bar->setSizeGripEnabled(true);
    // Minimum widths in twips, by panel; 0 sets no minimum. Index i belongs to the object name
    // Panel(i + 1), so the 1300 at index 8 is the width of Panel9, the date.
    const int widths[kPanelCount] = {0, 2400, 2400, 0, 0, 700, 700, 600, 1300, 800};
    const char* const fixedTexts[kPanelCount] = {"", "", "", "", "", "CAPS", "NUM", "INS", "", ""};
    for (int i = 0; i < kPanelCount; ++i) {
        auto* panel = new QLabel(fixedTexts[i], bar);
        panel->setObjectName(QString("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        if (widths[i] > 0) panel->setMinimumWidth(Twips::ToPixels(widths[i]));
        if (i >= 5) panel->setAlignment(Qt::AlignCenter);
        // The lock keys' states cannot be read here; their panels stay grey.
        if (i >= 5 && i <= 7) panel->setEnabled(false);
        if (i == 3 || i == 4) panel->hide();  // shown once they carry a text
        // The first five panels stand at the left, with the first taking all spare room. The
        // others are added as permanent widgets, which a temporary status message does not cover.
        if (i < 5)
            bar->addWidget(panel, i == 0 ? 1 : 0);
        else
            bar->addPermanentWidget(panel);
        panels_.push_back(panel);
    }
    // The progress bar lies inside the third panel, so the loop above must have filled panels_
    // first.
    pgbProgress_ = new QProgressBar(panels_[2]);
    pgbProgress_->setObjectName("pgbProgress");
    pgbProgress_->setRange(0, 100);
    pgbProgress_->setTextVisible(false);
    auto* layout = new QHBoxLayout(panels_[2]);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pgbProgress_);
    pgbProgress_->hide();

    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &frmMain::UpdateClock);
    clock->start(1000);
    // Fills date and time at once; the first tick of the timer comes only after a second.
    UpdateClock();
}

void frmMain::UpdateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    panels_[8]->setText(now.toString("dd-MM-yyyy"));
    panels_[9]->setText(now.toString("HH:mm"));
}

void frmMain::BuildFileMenu()
{
    hmnuBestand_ = new QMenu("&Bestand", this);
    hmnuBestand_->setObjectName("hmnuBestand");
    for (int index = 0; index < int(std::size(kFileItems)); ++index) {
        // A separator is drawn as a line only; its design caption "-" is no
        // text to show.
        const bool separator = QString(kFileItems[index]) == "-";
        QAction* item = hmnuBestand_->addAction(separator ? QString() : QString(kFileItems[index]));
        item->setObjectName(QString("mnuBestand%1").arg(index));
        item->setSeparator(separator);
        // The recent-file places and the separator behind them start out hidden, so no empty items
        // show.
        if (index >= miRecent1 && index <= miRecentSeparator) item->setVisible(false);
        // Nieuw answers Ctrl+N as the plan window's File menu does, also
        // while no plan is open.
        if (index == miNew) item->setShortcut(QKeySequence("Ctrl+N"));
        if (index == miOpen) item->setShortcut(QKeySequence("Ctrl+O"));
        connect(item, &QAction::triggered, this, [this, index] { mnuBestand_Click(index); });
        mnuBestand_.push_back(item);
    }
    // The menu is a child of the window, not of the bar, so SetChildMenus can take it off and put
    // it back later.
    menuBar()->addMenu(hmnuBestand_);
}

void frmMain::BuildHiddenSurfaces()
{
    picMain_ = new QWidget(this);
    picMain_->setObjectName("picMain");
    QFont font("Arial");
    font.setPointSizeF(9.75);
    picMain_->setFont(font);
    for (int index = 0; index < 2; ++index) {
        // As children of picMain_ the two text edits take over its font and remain unseen while it
        // is hidden.
        rtfHulp_[index] = new QTextEdit(picMain_);
        rtfHulp_[index]->setObjectName(index == 0 ? "rtfHulp" : "rtfHulp2");
    }
    picMain_->hide();
}

void frmMain::Load()
{
    Guard guard("frmMain.MDIForm_Load");
    guard.Run([&] { setWindowTitle(QString::fromStdString(kProgramTitle)); });
    // The numbers are stored as item data: Bedragen carries -2 and Aantallen -1. lstWeergave_Click
    // hands them to the plan as the view mode.
    guard.Run([&] { Utils::FillListBox(*lstWeergave_, {"Bedragen", "Aantallen"}, {-2, -1}); });
    guard.Run([&] {
        // Without settings the window keeps the size the constructor gave it.
        if (clsINI* settings = Global::Settings()) {
            std::string entry;
            settings->ReadPosition(*this, entry);
        }
    });
    guard.Run([&] {
        if (Global::Parts().refreshRecentFiles) Global::Parts().refreshRecentFiles({});
    });
}

QAction* frmMain::Button(const std::string& key) const
{
    // An unknown key gives nullptr, where operator[] would add an empty entry to the map.
    const auto found = buttons_.find(key);
    return found == buttons_.end() ? nullptr : found->second;
}

std::vector<QAction*> frmMain::Buttons() const { return buttonOrder_; }

QAction* frmMain::MenuItem(int index) const
{
    return index >= 0 && index < int(mnuBestand_.size()) ? mnuBestand_[index] : nullptr;
}

// statusBar() is not const because it creates a missing bar. BuildStatusBar has already made it,
// so nothing is changed here.
QStatusBar* frmMain::stsProject() const { return const_cast<frmMain*>(this)->statusBar(); }

QLabel* frmMain::Panel(int panel) const
{
    // Panels count from 1, as in their object names: Panel(3) is panels_[2], while 0 or 11 gives
    // nullptr.
    return panel >= 1 && panel <= int(panels_.size()) ? panels_[panel - 1] : nullptr;
}

void frmMain::SetChildMenus(const std::vector<QMenu*>& menus)
{
    // clear() takes the menus off the bar without deleting them, which is why the window's own
    // File menu can come back when the list is empty. Menus passed in are shown in the given order
    // and must not be null.
    menuBar()->clear();
    if (menus.empty()) {
        menuBar()->addMenu(hmnuBestand_);
        return;
    }
    for (QMenu* menu : menus) menuBar()->addMenu(menu);
}

void frmMain::tlbTools_ButtonClick(const std::string& key)
{
    Global::ForgetPassingStatus();
    Guard guard("frmMain.tlbTools_ButtonClick");
    const bool done = guard.Run([&] {
        OpenPlans* plans = Global::Parts().plans;
        RunCommand(key, plans ? plans->ActivePlan() : nullptr);
    });
    // The controls are refreshed only after a command that ran to its end, and only if a refresh
    // function has been set.
    if (done && Global::Parts().refreshControls) Global::Parts().refreshControls();
}

// The order of the branches matters. Commands that work without a plan come first, then a missing
// plan ends the search, so each branch after that may use the pointer unchecked. An unknown key
// does nothing.
void frmMain::RunCommand(const std::string& key, FramePlan* plan)
{
    OpenPlans* plans = Global::Parts().plans;
    if (key == "New") {
        if (plans) plans->NewPlan();
    } else if (key == "Open") {
        if (plans) plans->OpenPlan({});
    } else if (key == "Find") {
        Global::ShowZoeken(true);
    } else if (key == "Basis") {
        // The action has already changed its state when triggered arrives, so isChecked() is the
        // new state: a click on a button that was off passes true.
        Global::ShowBasis(Button("Basis")->isChecked());
    } else if (key == "Help") {
        HelpFile();
    } else if (!plan) {
        return;  // the plan commands need an active plan
    } else if (key == "Save") {
        plan->SaveFile();
    } else if (key == "Print" || key == "Preview") {
        // Print and preview share one call; the argument is true for the preview.
        plan->Afdrukken(key == "Preview");
    } else if (key == "Undo") {
        if (plan->CanUndo()) plan->Undo();
    } else if (key == "Redo") {
        if (plan->CanRedo()) plan->Redo();
    } else if (key == "Cut") {
        plan->Cut();
    } else if (key == "Copy") {
        plan->Copy();
    } else if (key == "Paste") {
        PasteSteps(*plan);
    } else if (key == "Properties") {
        plan->Properties();
    } else if (key == "Add") {
        plan->InsertEx();
    } else if (key == "AddChild") {
        plan->VoegToeChild();
    } else if (key == "Delete") {
        plan->Delete();
    } else if (key == "Structure") {
        plan->StructuurAanUit();
    } else if (key == "Years") {
        plan->JarenOverzichtAanUit();
    }
}

void frmMain::PasteSteps(FramePlan& plan)
{
    if (!plan.Paste())
        ui::MsgBox("Ongeldig niveau om te plakken!", ui::vbOKOnly + ui::vbExclamation, kProgramTitle);
}

void frmMain::mnuBestand_Click(int index)
{
    Guard guard("frmMain.mnuBestand_Click");
    guard.Run([&] {
        OpenPlans* plans = Global::Parts().plans;
        if (index == miNew) {
            if (plans) plans->NewPlan();
        } else if (index == miOpen) {
            if (plans) plans->OpenPlan({});
        } else if (index >= miRecent1 && index <= miRecent4) {
            // The path is read from the item's data, not from its caption, so whoever fills the
            // recent files must set both.
            const std::string path = MenuItem(index)->data().toString().toStdString();
            if (plans) plans->OpenPlan(path);
        } else if (index == miExit) {
            // Goes through closeEvent, so the plans can still refuse and keep the program open.
            close();
        }
    });
}

void frmMain::lstWeergave_Click()
{
    Guard guard("frmMain.lstWeergave_Click");
    guard.Run([&] {
        OpenPlans* plans = Global::Parts().plans;
        FramePlan* plan = plans ? plans->ActivePlan() : nullptr;
        if (!plan) return;
        // With nothing selected the first entry is chosen. setCurrentIndex emits no activated, so
        // the handler calls itself; the second pass finds index 0 and goes no deeper.
        if (lstWeergave_->currentIndex() < 0) {
            if (lstWeergave_->count() == 0) return;
            lstWeergave_->setCurrentIndex(0);
            lstWeergave_Click();
            return;
        }
        const long mode = lstWeergave_->currentData(Utils::ItemDataRole).toInt();
        plan->SetViewMode(mode);
        // The year range shows for each mode but -3, so it appears for both entries that Load puts
        // in the list.
        fraView_[1]->setVisible(mode != -3);
        plan->ResizeForm(false);
    });
}

bool frmMain::txtJaar_Validate(int index)
{
    // Stays false when there is no active plan, when the year is refused and when the guarded part
    // breaks off early.
    bool taken = false;
    Guard guard("frmMain.txtJaar_Validate");
    guard.Run([&] {
        OpenPlans* plans = Global::Parts().plans;
        FramePlan* plan = plans ? plans->ActivePlan() : nullptr;
        if (!plan) return;
        QebCntrl::TextCntrl& box = *txtJaar_[index];
        const double value = box.Value();
        // A year is wrong if it is no number, lies outside the bounds or turns the range round.
        // With 2004 in the last box, typing 2010 in the first is refused because 2004 < 2010;
        // equal years are accepted.
        const bool wrong = !IsNumeric(box.Text()) || value < kFirstYear || value > kLastYear ||
                           txtJaar_[1]->Value() < txtJaar_[0]->Value();
        if (wrong) {
            // Told, not silently undone: the plan's own year comes back.
            box.SetValue(double(index == 0 ? plan->StartJaar() : plan->EindJaar()));
            ui::MsgBox("Er is geen geldig jaartal ingevoerd!", ui::vbOKOnly + ui::vbExclamation, kProgramTitle);
            return;
        }
        // The control holds its value as a double, while the plan takes a whole year.
        const long year = std::lround(value);
        if (index == 0)
            plan->SetStartJaar(year);
        else
            plan->SetEindJaar(year);
        taken = true;
    });
    return taken;
}

void frmMain::HelpFile() { Global::HelpFile().Help(this, "Intro"); }

void frmMain::LockToolbar(bool locked)
{
    // Disabling the toolbar does not alter the actions' own enabled flags, so the states read
    // below are those from before the lock. Lock and unlock must alternate, because a second lock
    // would remember the buttons as disabled.
    tlbTools_->setEnabled(!locked);
    if (locked) {
        enabledBeforeLock_.clear();
        for (QAction* button : buttonOrder_) {
            enabledBeforeLock_[button] = button->isEnabled();
            button->setEnabled(false);
        }
        return;
    }
    for (QAction* button : buttonOrder_) {
        const auto found = enabledBeforeLock_.find(button);
        // A button that was grey before the lock is grey again afterwards. One without a
        // remembered state, as after an unlock with no lock before it, becomes enabled.
        button->setEnabled(found == enabledBeforeLock_.end() || found->second);
    }
    enabledBeforeLock_.clear();
}

void frmMain::LockFileMenu(bool locked)
{
    hmnuBestand_->setEnabled(!locked);
    // The menu's action is its title in the menu bar; disabling it keeps the menu from being
    // opened there.
    hmnuBestand_->menuAction()->setEnabled(!locked);
    if (locked)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // A minimized window would leave the questions that follow out of sight, so it is first
    // brought back, maximized.
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    // The plans' save questions come next: no word of an earlier step stands beside them.
    Global::ForgetPassingStatus();
    OpenPlans* plans = Global::Parts().plans;
    // A plan that refuses to close stops everything: the event is ignored, the window stays and
    // Unload does not run.
    if (plans && !plans->CloseAll()) {
        event->ignore();
        return;
    }
    event->accept();
    Unload();
}

void frmMain::Unload()
{
    // The position is written first, while the window still stands. Each step has its own
    // PassOver, so a settings file that cannot be written does not keep the help from closing or
    // onUnload_ from running.
    PassOver([&] {
        if (clsINI* settings = Global::Settings()) {
            std::string entry;
            settings->WritePosition(*this, entry);
        }
    });
    PassOver([&] { Global::HelpFile().HelpQuit(this); });
    PassOver([&] {
        if (onUnload_) onUnload_();
    });
    // Comes last, so that receivers find the position handled, the help told to quit and onUnload_
    // done.
    emit Unloaded();
}
