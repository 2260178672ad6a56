// frmObject: building the window, its lifecycle (opening, busy lock, change
// flags, closing question, unloading) and its commands (OK, Annuleren,
// Vorig/Volgend, Help, the tab strip), and the layout on resize.
#include "windows/element/frmObject.h"

#include "QebCntrl/LongTextCntrl.h"
#include "QebCntrl/TextCntrl.h"
#include "QebFunc/UtilsWindows.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/clsHelpFile.h"
#include "frame/clsINI.h"
#include "frame/frmMain.h"
#include "grid/Grid.h"
#include "plan/PlanWindow.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"
#include "windows/element/PlanElementFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

namespace {

constexpr int kTwipsPerPixel = 15;
// The strip that Form_Resize keeps free at the bottom of the window: 555 / 15 = 37 pixels.
constexpr long kButtonBarTwips = 555;
// The left edge of the input boxes, and the width of the captions before them.
constexpr long kField = 1500;
constexpr long kLabel = 1380;
constexpr const char* kHelpTopic = "3.3.2 Wijzigen in het Eigenschappenvenster";
constexpr const char* kClosingQuestion =
    "U heeft wijzigingen aangebracht. Als U doorgaat worden deze ongedaan gemaakt.\r\r"
    "Wilt U doorgaan?";

// Whole division drops the remainder: 400 twips become 26 pixels, not 26.67. Form_Resize, which
// goes back from pixels to twips, therefore finds 8790 for the 8800 asked in the constructor.
int Px(long twips) { return int(twips / kTwipsPerPixel); }

void Place(QWidget& widget, long left, long top, long width, long height)
{
    widget.setGeometry(Px(left), Px(top), Px(width), Px(height));
}

// The page tags in the order of the page frames fraExtra(1) .. (5).
constexpr const char* kPageTags[] = {"", "ACT", "TXT", "SRT", "DOC", "BLD"};

// The previous (index 0) or next shown row that holds an element. A sort
// view's rows of sort codes and options hold none: the window read such a
// row as an element it could not find, kept showing the last one under an
// empty caption, and saved into that one. Without an element beyond them the
// current row stays where it was.
void MoveToElementRow(PlanWindow& window, int index)
{
    // Direction 0 goes back and 1 goes forward, so 1 - index is the opposite direction in the loop
    // that returns to the start.
    auto move = [&](int direction) { return direction == 0 ? window.MovePrevious(-1) : window.MoveNext(-1); };
    int moved = 0;
    // Only moves that succeeded are counted. With two sort rows below the current one and then the
    // end of the view, moved is 2, the third move fails, and two moves back end on the starting
    // row.
    while (move(index)) {
        ++moved;
        const long kind = window.RowKey(window.PlanGridRow()).Kind;
        if (kind >= 1 && kind <= 5) return;
    }
    // The same shown rows lead back.
    for (; moved > 0; --moved) move(1 - index);
}

}  // namespace

// Only makes and connects the controls. What needs a plan, such as files_, waits for Form_Load,
// which the first SetKey runs.
frmObject::frmObject(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmObject");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    BuildControls();
    ConnectFields();
    resize(Px(8800), Px(6900));
}

// Covers a window that is destroyed without passing through done; after a normal close the
// unloaded_ flag makes this call do nothing.
frmObject::~frmObject()
{
    Form_Unload();
}

// --- Building ---------------------------------------------------------------

QLabel* frmObject::Label(QWidget& parent, const char* text, long left, long top, long width)
{
    // Callers pass the top of the input box beside the caption; the 30 twips extra lower the text
    // by 2 pixels against that box.
    auto* label = new QLabel(QString::fromUtf8(text), &parent);
    Place(*label, left, top + 30, width, 255);
    return label;
}

QebCntrl::TextCntrl* frmObject::Number(QWidget& parent, const char* name, const char* format, double min,
                                       double max, long left, long top, long width)
{
    auto* box = new QebCntrl::TextCntrl(&parent);
    box->setObjectName(name);
    // The format decides the data type: "##0" has neither point nor comma and gives a whole
    // number, "########0.000" and "###,###,##0.00" give a fraction. A format with only a thousands
    // comma would count as a fraction too.
    const bool whole = std::string(format).find_first_of(".,") == std::string::npos;
    box->SetDataType(whole ? QebCntrl::dtLong : QebCntrl::dtFloat);
    box->SetMax(max);
    box->SetMin(min);
    box->SetFormatString(format);
    Place(*box, left, top, width, 315);
    return box;
}

QComboBox* frmObject::List(QWidget& parent, const char* name, long left, long top, long width)
{
    auto* list = new QComboBox(&parent);
    list->setObjectName(name);
    Place(*list, left, top, width, 315);
    return list;
}

void frmObject::BuildControls()
{
    Label(*this, "Code :", 90, 60, kLabel);
    txtCode_ = new QebCntrl::TextCntrl(this);
    txtCode_->setObjectName("txtCode");
    txtCode_->SetMax(12);
    Place(*txtCode_, kField, 60, 1800, 315);
    Label(*this, "Omschrijving :", 90, 420, kLabel);
    txtOmschrijving_ = new QebCntrl::LongTextCntrl(this);
    txtOmschrijving_->setObjectName("txtOmschrijving");
    Place(*txtOmschrijving_, kField, 420, 7100, 825);
    BuildElementFrame();
    BuildDefectFrame();
    tabExtra_ = new QTabBar(this);
    tabExtra_->setObjectName("tabExtra");
    tabExtra_->setExpanding(false);
    Place(*tabExtra_, 120, 2700, 8500, 360);
    BuildPages();
    BuildButtons();
}

void frmObject::BuildElementFrame()
{
    fraElement0_ = new QWidget(this);
    fraElement0_->setObjectName("fraElement0");
    Place(*fraElement0_, 0, 1320, 8800, 1260);
    // The controls below are children of the frame, so their positions count from its corner and
    // they show and hide with it.
    QWidget& f = *fraElement0_;
    Label(f, "Hoeveelheid :", 90, 0, kLabel);
    txtAantal_ = Number(f, "txtAantal", "########0.000", -kAmountBound, kAmountBound, kField, 0, 1455);
    Label(f, "Eenheid :", 3100, 0, 900);
    lstEenheid_ = List(f, "lstEenheid", 4150, 0, 1300);
    // The user may type a unit that is not in the list; NoInsert keeps Enter from adding the typed
    // text to the list.
    lstEenheid_->setEditable(true);
    lstEenheid_->setInsertPolicy(QComboBox::NoInsert);
    chkBerekend0_ = new QCheckBox("Berekend", &f);
    chkBerekend0_->setObjectName("chkBerekend0");
    Place(*chkBerekend0_, 5800, 0, 1500, 315);
    Label(f, "Factor :", 90, 390, kLabel);
    txtHoeveelheid_ = Number(f, "txtHoeveelheid", "########0.000", -kAmountBound, kAmountBound, kField, 390, 1455);
    lstType_ = List(f, "lstType", 3100, 390, 1300);
    Label(f, ": Type", 4480, 390, 900);
    fraKosten_ = new QWidget(&f);
    fraKosten_->setObjectName("fraKosten");
    Place(*fraKosten_, 0, 780, 8800, 400);
    txtPrijs_ = Number(*fraKosten_, "txtPrijs", "###,###,##0.00", -kAmountBound, kAmountBound, kField, 0, 1455);
    Label(*fraKosten_, ": Prijs / eh", 3050, 0, 1000);
    txtKosten_ = Number(*fraKosten_, "txtKosten", "###,###,##0.00", -kAmountBound, kAmountBound, 4150, 0, 1455);
    // Locked against typing: the costs are shown here, not entered.
    txtKosten_->SetLocked(true);
    Label(*fraKosten_, ": Kosten", 5700, 0, 1000);
    // A typed figure is rounded as the plan's grid rounds it.
    for (QebCntrl::TextCntrl* box : {txtAantal_, txtHoeveelheid_, txtPrijs_, txtKosten_}) box->SetRoundsTyped(true);
}

void frmObject::BuildDefectFrame()
{
    // Takes exactly the rectangle of fraElement0, so only one of the two frames should be visible
    // at a time; this one starts hidden.
    fraElement1_ = new QWidget(this);
    fraElement1_->setObjectName("fraElement1");
    Place(*fraElement1_, 0, 1320, 8800, 1260);
    QWidget& f = *fraElement1_;
    Label(f, "Belang :", 90, 0, kLabel);
    lstBelang_ = List(f, "lstBelang", kField, 0, 1700);
    Label(f, "Omvang :", 90, 390, kLabel);
    lstOmvang_ = List(f, "lstOmvang", kField, 390, 1700);
    Label(f, "Intensiteit :", 90, 780, kLabel);
    lstIntensiteit_ = List(f, "lstIntensiteit", kField, 780, 1700);
    lstConditie_ = List(f, "lstConditie", 4150, 0, 1500);
    Label(f, ": Conditie", 5730, 0, 1000);
    txtZwaarte_ = Number(f, "txtZwaarte", "0", 1, 5, 4150, 390, 600);
    // Starts at the lower bound, so that the box holds a value within its range of 1 to 5 from the
    // beginning.
    txtZwaarte_->SetText("1");
    txtZwaarte_->SetRefusesOutside(true);
    Label(f, ": Zwaarte", 4830, 390, 1000);
    chkBerekend1_ = new QCheckBox(" : Berekend", &f);
    chkBerekend1_->setObjectName("chkBerekend1");
    Place(*chkBerekend1_, 4150, 780, 1500, 315);
    chkOpgelost_ = new QCheckBox(" : Verholpen", &f);
    chkOpgelost_->setObjectName("chkOpgelost");
    Place(*chkOpgelost_, 5800, 780, 1600, 315);
    fraElement1_->hide();
}

void frmObject::BuildPages()
{
    // Pages count from 1 and index 0 stays unused, as in kPageTags. The Tag property is what
    // tabExtra_Click compares with the data of the current tab, so a page whose tag matches no tab
    // cannot be reached. A further page needs an entry in kPageTags and the higher bound in this
    // loop and in those of tabExtra_Click and Form_Resize.
    for (int index = 1; index <= 5; ++index) {
        fraExtra_[index] = new QWidget(this);
        fraExtra_[index]->setObjectName(QString("fraExtra%1").arg(index));
        fraExtra_[index]->setProperty("Tag", kPageTags[index]);
        fraExtra_[index]->hide();
    }
    BuildYearsPage(*fraExtra_[1]);
    QWidget& texts = *fraExtra_[2];
    Label(texts, "Notitie :", 90, 150, kLabel);
    txtNotitie_ = new QebCntrl::LongTextCntrl(&texts);
    txtNotitie_->setObjectName("txtNotitie");
    Place(*txtNotitie_, kField, 150, 5355, 765);
    // Kept in a member, unlike the other captions, because Form_Resize moves it and hides it
    // together with its box.
    labBestek_ = Label(texts, "Bestektekst :", 90, 975, kLabel);
    txtBestek_ = new QebCntrl::LongTextCntrl(&texts);
    txtBestek_->setObjectName("txtBestek");
    Place(*txtBestek_, kField, 960, 5355, 765);
    vsSorteercode_ = MakeGrid(*fraExtra_[3], "vsSorteercode",
                              "{[CAP=Code][FLD=sSorteerCode][POS=1][WDT=2000][ALG=0][FMT=][TYP=8][HID=N][EDT=N]"
                              "[BUT=N][HYP=N][CHK=N][TAG=]}"
                              "{[CAP=Waarde][FLD=sOptie][POS=2][WDT=2000][ALG=0][FMT=][TYP=8][HID=N][EDT=Y]"
                              "[BUT=N][HYP=N][CHK=N][TAG=]}");
    vsDocument_ = MakeGrid(*fraExtra_[4], "vsDocument",
                           "{[CAP=Code][FLD=sCode][POS=1][WDT=1000][ALG=0][FMT=][TYP=8][HID=N][EDT=Y][BUT=N][HYP=N]"
                           "[CHK=N][TAG=]}"
                           "{[CAP=Omschrijving][FLD=sOmschrijving][POS=2][WDT=2000][ALG=0][FMT=][TYP=8][HID=N]"
                           "[EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}"
                           "{[CAP=Locatie][FLD=sLocatie][POS=3][WDT=2000][ALG=0][FMT=][TYP=8][HID=N][EDT=Y]"
                           "[BUT=N][HYP=N][CHK=N][TAG=]}");
    vsFoto_ = MakeGrid(*fraExtra_[5], "vsFoto",
                       "{[CAP=Code][FLD=sCode][POS=1][WDT=2000][ALG=0][FMT=][TYP=8][HID=N][EDT=Y][BUT=N][HYP=N]"
                       "[CHK=N][TAG=]}"
                       "{[CAP=Omschrijving][FLD=sOmschrijving][POS=2][WDT=2000][ALG=0][FMT=][TYP=8][HID=N]"
                       "[EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}"
                       "{[CAP=Voorbeeld][FLD=oleVoorbeeld][POS=3][WDT=1000][ALG=0][FMT=][TYP=13][HID=N][EDT=N]"
                       "[BUT=N][HYP=N][CHK=N][TAG=]}"
                       // The thumbnail's bytes are shown as a picture, never as a column of their own.
                       "{[CAP=][FLD=oleFoto][POS=4][WDT=0][ALG=0][FMT=][TYP=8][HID=Y][EDT=N][BUT=N][HYP=N]"
                       "[CHK=N][TAG=]}");
    for (Grid* grid : {vsDocument_, vsFoto_}) {
        grid->SetCanSelect(false);
        grid->SetToolbarStyle(1);
        grid->SetToolbarAppearance(0);
        grid->SetToolbarVisibility(Grid::tvAlways);
        grid->SetScrollTips(false);
    }
    WireTabGrids();
}

void frmObject::BuildYearsPage(QWidget& page)
{
    Label(page, "Startjaar :", 90, 150, 900);
    txtJaar_[0] = Number(page, "txtJaar0", "###0", 0, 100000, 1020, 150, 800);
    txtJaar_[1] = Number(page, "txtJaar1", "###0", 0, 100000, 1920, 150, 800);
    Label(page, ": Eindjaar", 2790, 150, 1000);
    Label(page, "Cyclus :", 90, 540, 900);
    txtCyclus_ = Number(page, "txtCyclus", "##0", 1, 100, 1020, 540, 600);
    // A year or cycle outside its range is refused, never held at the bound.
    for (QebCntrl::TextCntrl* box : {txtJaar_[0], txtJaar_[1], txtCyclus_}) box->SetRefusesOutside(true);
    lstJaar_ = List(page, "lstJaar", 1710, 540, 1300);
    Label(page, "Jaren :", 90, 930, 800);
    vsJaren_ = MakeGrid(page, "vsJaren",
                        "{[CAP=][FLD=nOverslaan][POS=1][WDT=400][ALG=3][FMT=][TYP=11][HID=N][EDT=Y][BUT=N][HYP=N]"
                        "[CHK=Y][TAG=]}"
                        "{[CAP=Jaar][FLD=nJaar][POS=2][WDT=1000][ALG=6][FMT=][TYP=8][HID=N][EDT=N][BUT=N][HYP=N]"
                        "[CHK=N][TAG=]}"
                        "{[CAP=-> naar][FLD=nOpschuiven][POS=3][WDT=1000][ALG=6][FMT=][TYP=8][HID=N][EDT=Y]"
                        "[BUT=N][HYP=N][CHK=N][TAG=]}"
                        "{[CAP=Aantal][FLD=dAantal][POS=4][WDT=1000][ALG=6][FMT=][TYP=5][HID=N][EDT=Y][BUT=N]"
                        "[HYP=N][CHK=N][TAG=]}");
    // Replaces the general rectangle given by MakeGrid; for an element of kind 2 Form_Resize later
    // stretches the height to the page.
    Place(*vsJaren_, 1020, 930, 4665, 1185);
    vsJaren_->SetToolbarVisibility(Grid::tvAlways);
    WireYears();
}

Grid* frmObject::MakeGrid(QWidget& page, const char* name, const char* columns)
{
    // The grid gets its columns here but is not started: Form_Load calls Init and Form_Unload
    // calls Terminate, so a grid added to this window must be added there too. The rectangle is a
    // first one that Form_Resize replaces.
    auto* grid = new Grid(&page);
    grid->setObjectName(name);
    grid->SetEditeable(true);
    grid->Columns().SetPropertyBag(0, columns);
    Place(*grid, 150, 150, 6555, 1785);
    return grid;
}

void frmObject::BuildButtons()
{
    // The bar has no place of its own yet; Form_Resize puts it along the bottom edge, and the
    // buttons' positions count from the bar.
    picButtons_ = new QWidget(this);
    picButtons_->setObjectName("picButtons");
    auto button = [&](const char* name, const char* text, long left) {
        auto* b = new QPushButton(QString::fromUtf8(text), picButtons_);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an input
        // box would then press one of them.
        b->setAutoDefault(false);
        Place(*b, left, 90, 1215, 375);
        return b;
    };
    cmdOK_ = button("cmdOK", "&Ok", 120);
    cmdCancel_ = button("cmdCancel", "&Annuleren", 1425);
    cmdMove_[0] = button("cmdMove0", "<< &Vorig", 3000);
    cmdMove_[1] = button("cmdMove1", "V&olgend >>", 4305);
    cmdHelp_ = button("cmdHelp", "&Help", 6960);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdMove_[0], &QPushButton::clicked, this, [this] { cmdMove_Click(0); });
    connect(cmdMove_[1], &QPushButton::clicked, this, [this] { cmdMove_Click(1); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // The signal follows each change of the current tab, also one made by the program, such as
    // adding the first tab, and not just a click.
    connect(tabExtra_, &QTabBar::currentChanged, this, [this](int) { tabExtra_Click(); });
}

// --- Opening ----------------------------------------------------------------

bool frmObject::Edit(clsPlan& plan, const clsKey& parentKey, const clsKey& key)
{
    // The order matters. SetParentKey reads the parent's quantity only when a plan is set, and
    // SetKey needs the plan for Form_Load and new IDs and the parent for the level of a new
    // element.
    SetPlan(&plan);
    SetParentKey(parentKey);
    SetKey(key);
    ui::ShowModal(*this);
    // ShowModal returns after the window has closed; cmdOK_Click has then set the result to 1, or
    // cmdCancel_Click to -1.
    return Global::DialogResult() == 1;
}

void frmObject::SetParentKey(const std::optional<clsKey>& key)
{
    parentKey_ = key;
    // A factor of 1 leaves quantities as they are. It holds for an element without a parent,
    // without a plan, or with a parent whose quantity is not a number; a parent with quantity 12.5
    // gives 12.5.
    parentAantal_ = 1.0;
    if (!key || !plan_) return;
    const ado::Variant value =
        plan_->DataBase().TableValue("SELECT dAantal FROM Element WHERE (Element.ID_Element = ?) AND (nType = ?)",
                                     "dAantal", 1.0, {long(key->ID), long(key->Kind)});
    parentAantal_ = value.IsNumeric() ? value.ToDouble() : 1.0;
}

void frmObject::SetKey(const clsKey& key)
{
    // The first key set loads the window, so the plan must have been set before; later keys, as
    // from cmdMove_Click, reuse the loaded window.
    if (!loaded_) Form_Load();
    SetChanged(false);
    key_ = key;
    // The window's level is one above the link scale. An element directly under the root has link
    // level 0 and gets niveau_ 1; its child has link level 1 and gets 2.
    if (key_.ID > 0) {
        niveau_ = LinkLevel(key_) + 1;
        new_ = false;
    } else {
        // An ID of 0 or less asks for a new element, which draws its ID from the plan right away,
        // before anything is saved.
        key_.ID = int(plan_->NewID());
        new_ = true;
        // A new element has no link yet, so its level comes from the parent: under a parent with
        // link level 0 it is 0 + 2 = 2, the same as when the saved element is opened again. No
        // parent, or one of kind 0 or less, gives 1.
        niveau_ = (!parentKey_ || parentKey_->Kind <= 0) ? 1 : LinkLevel(*parentKey_) + 2;
    }
    inserted_ = false;
    SetControls();
    ReadData();
}

// The element's level on the link scale (0 directly under the root); 0 when
// it has no link.
long frmObject::LinkLevel(const clsKey& key)
{
    return TableNumber("SELECT nNiveau FROM Koppel WHERE (ID_Child = ?) AND (nChildType = ?)", "nNiveau",
                       {long(key.ID), long(key.Kind)}, 0);
}

void frmObject::Form_Load()
{
    // Set before the work, so that a step that fails does not make the next SetKey load everything
    // again. Each step has its own guarded run, and a failure in one leaves the others to go on.
    loaded_ = true;
    Guard guard("frmObject.Form_Load");
    guard.Run([&] {
        if (auto* main = Global::MainWindow()) setWindowIcon(main->windowIcon());
    });
    guard.Run([&] {
        if (auto* settings = Global::Settings()) {
            std::string entry;
            settings->ReadPosition(*this, entry);
        }
    });
    guard.Run([&] {
        // Init comes before the settings of the inner grid; the other three grids below follow the
        // same order.
        vsJaren_->Init();
        vsJaren_->vsGrid().SetExplorerBar(2);
    });
    guard.Run([&] {
        vsSorteercode_->Init();
        vsSorteercode_->vsGrid().SetExplorerBar(2);
    });
    guard.Run([&] {
        vsFoto_->Init();
        vsFoto_->SetDataMode(2);
    });
    guard.Run([&] {
        vsDocument_->Init();
        vsDocument_->SetDataMode(2);
    });
    // files_ holds a reference to this plan and is made once, so the window stays tied to the plan
    // of its first key and must not use files_ after that plan is gone.
    guard.Run([&] { files_ = std::make_unique<PlanElementFiles>(*plan_); });
    guard.Run([&] { FillControls(); });
}

// --- State ------------------------------------------------------------------

bool frmObject::IsChanged() const
{
    // One flag set is enough for QueryUnload to ask the closing question.
    for (bool flag : changed_)
        if (flag) return true;
    return false;
}

void frmObject::SetChanged(bool changed)
{
    // Treats all flags alike. The button reads "Annuleren" while there are changes to undo and
    // "Sluiten" when closing loses nothing.
    for (bool& flag : changed_) flag = changed;
    cmdCancel_->setText(changed ? "&Annuleren" : "&Sluiten");
}

void frmObject::SetBusy(bool busy)
{
    // Calls may be nested: after two with true, the first false brings the count to 1 and the
    // window stays locked, the second brings it to 0 and releases it. A false too many is ignored,
    // so the count does not fall below 0.
    if (busy) ++busyCount_;
    else if (busyCount_ > 0) --busyCount_;
    const bool now = busyCount_ > 0;
    // Locking and the cursor change only when the state turns, not at every nested call. On
    // release SetControls runs after the unlocking and with busy_ already false, so what it sets
    // on these controls is not undone by the unlocking.
    if (now != locked_) {
        Utils::LockControls({txtCode_, cmdOK_, cmdCancel_, cmdMove_[0], cmdMove_[1]}, now);
        locked_ = now;
        busy_ = now;
        if (!now) SetControls();
        if (now) setCursor(Qt::WaitCursor);
        else unsetCursor();
    }
    busy_ = now;
}

void frmObject::ShowHelp()
{
    Global::HelpFile().Help(Global::MainWindow(), kHelpTopic);
}

// --- Commands ---------------------------------------------------------------

// A click on a button takes the focus from the box being edited, which then
// reports its edit before the button acts. A button pressed by its key or
// from a program keeps that order here.
bool frmObject::ValidateFocusedBox()
{
    QWidget* focused = QApplication::focusWidget();
    // There is no edit to report when nothing has the focus, when it is outside this window, or
    // when it is on a button; check boxes count as buttons here.
    if (!focused || !isAncestorOf(focused) || qobject_cast<QAbstractButton*>(focused)) return true;
    // Moving the focus away makes the box handle its edit as after a mouse click. If the focus is
    // still on the box afterwards, as when it takes the focus back, the answer is false and the
    // calling command should not save.
    cmdOK_->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() != focused;
}

void frmObject::cmdOK_Click()
{
    Guard guard("frmObject.cmdOK_Click");
    bool saved = false;
    guard.Run([&] {
        // Each step runs only when the one before it succeeded. An error leaves saved false, so
        // the window stays open with the user's input.
        if (ValidateFocusedBox() && CheckData()) saved = SetData();
    });
    if (!saved) return;
    guard.Run([&] {
        // Set before accept, since closing ends the modal loop and Edit then reads this result.
        // accept passes through done, so a change flag that SetData leaves set still brings up the
        // closing question.
        Global::SetDialogResult(1);
        accept();
    });
}

void frmObject::cmdCancel_Click()
{
    Guard guard("frmObject.cmdCancel_Click");
    guard.Run([&] {
        // A QPointer turns null when its widget is destroyed, so the check at the end does not
        // touch a box that disappeared meanwhile.
        const QPointer<QWidget> focused = QApplication::focusWidget();
        // The answer is ignored on purpose of cancelling: a refused value must not keep the window
        // open. The call still matters, because an edit reported now can count as a change before
        // reject leads to the closing question.
        ValidateFocusedBox();
        Global::SetDialogResult(-1);
        reject();
        // Kept open by the closing question: the user goes on where he was,
        // not on "Ok", which the check of the box had given the keyboard.
        if (isVisible() && focused && isAncestorOf(focused)) focused->setFocus(Qt::OtherFocusReason);
    });
}

void frmObject::cmdMove_Click(int index)
{
    Guard guard("frmObject.cmdMove_Click");
    bool saved = false;
    // The element is saved before the row moves; when a box, the check or the saving refuses, the
    // window stays on the same element.
    guard.Run([&] { saved = ValidateFocusedBox() && CheckData() && SetData(); });
    if (!saved) return;
    ::PlanWindow* window = plan_ ? plan_->PlanWindow() : nullptr;
    // Without a plan window there are no rows to move along; the element has been saved and stays
    // shown.
    if (!window) return;
    guard.Run([&] { MoveToElementRow(*window, index); });
    clsKey next;
    // The key is read after the move. When no element lies in that direction the row is unchanged,
    // and the same element is read again.
    guard.Run([&] { next = window->RowKey(window->PlanGridRow()); });
    // The parent goes first: the factor rules of the element read next work
    // with the parent's quantity, which must be the new parent's.
    guard.Run([&] { SetParentKey(plan_->ParentKey(&next)); });
    guard.Run([&] { SetKey(next); });
}

void frmObject::tabExtra_Click()
{
    const int current = tabExtra_->currentIndex();
    // Without a current tab the key is empty, which equals none of the five page tags, so all
    // pages are hidden.
    const QString key = current >= 0 ? tabExtra_->tabData(current).toString() : QString();
    for (int index = 1; index <= 5; ++index)
        fraExtra_[index]->setVisible(fraExtra_[index]->property("Tag").toString() == key);
}

void frmObject::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        event->accept();
        return;
    }
    // Escape is the window's "Annuleren" / "Sluiten".
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // QDialog's own handling of Escape would call reject directly, without checking the
        // focused box or setting the dialog result. While the button is disabled the key does
        // nothing.
        if (cmdCancel_->isEnabled()) cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- Closing ----------------------------------------------------------------

// Every way of closing passes here: OK, Annuleren and the close box.
void frmObject::done(int result)
{
    // Returning here without calling QDialog::done is what keeps the window open after a "no".
    // Form_Unload comes before the base call, so the placement is saved before the window is
    // hidden.
    if (!unloaded_ && !QueryUnload()) return;
    Form_Unload();
    QDialog::done(result);
}

bool frmObject::QueryUnload()
{
    Guard guard("frmObject.Form_QueryUnload");
    // Starts as true, so an error while asking does not keep the user locked in the window. Yes to
    // the question means that the changes are given up.
    bool close = true;
    guard.Run([&] {
        if (IsChanged()) close = ui::MsgBox(kClosingQuestion, ui::vbYesNo + ui::vbExclamation) == ui::vbYes;
    });
    return close;
}

void frmObject::Form_Unload()
{
    // Nothing to undo for a window that was not loaded. The flag is set before the work, so the
    // later call from the destructor does not write the placement or end the grids a second time.
    if (unloaded_ || !loaded_) return;
    unloaded_ = true;
    Guard guard("frmObject.Form_Unload");
    guard.Run([&] {
        if (auto* settings = Global::Settings()) {
            std::string entry;
            settings->WritePosition(*this, entry);
        }
    });
    // Each grid has its own guarded run, so an error in ending one does not keep the rest from
    // being ended.
    for (Grid* grid : {vsJaren_, vsSorteercode_, vsFoto_, vsDocument_}) guard.Run([&] { grid->Terminate(); });
    colSorteerOpties_.clear();
}

// --- Layout -----------------------------------------------------------------

void frmObject::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Sizes that would come out negative in a very small window keep the
// control's last size.
void frmObject::Form_Resize()
{
    // Worked out in twips, like the building. A window of 586 by 460 pixels gives 8790 by 6900.
    const long width = long(this->width()) * kTwipsPerPixel;
    const long height = long(this->height()) * kTwipsPerPixel;
    auto fits = [](long w, long h) { return w > 0 && h > 0; };
    // Comes before the returns below, so the buttons stay at the bottom edge even when the window
    // is too small for the pages.
    picButtons_->setGeometry(0, this->height() - Px(kButtonBarTwips), this->width(), Px(kButtonBarTwips));
    const QRect memo = txtOmschrijving_->geometry();
    if (fits(width - kField - 200, 1)) txtOmschrijving_->resize(Px(width - kField - 200), memo.height());
    const long tabTop = 2700;
    // What remains between the top of the tab strip and the button bar, less a margin: with a
    // height of 6900 this is 6900 - 2700 - 555 - 200 = 3445.
    const long tabHeight = height - tabTop - kButtonBarTwips - 200;
    if (!fits(width - 300, tabHeight)) return;
    Place(*tabExtra_, 150, tabTop, width - 300, 360);
    // Every page takes the tab strip's client area.
    const long w = width - 300;
    // The strip itself takes 360 of that height, which leaves 3085 for a page in the same example.
    const long h = tabHeight - 360;
    if (!fits(w, h)) return;
    for (int index = 1; index <= 5; ++index) Place(*fraExtra_[index], 150, tabTop + 360, w, h);
    // Only for kind 2 does the years grid follow the page height, here 3085 - 930 - 100 = 2055.
    if (key_.Kind == 2 && fits(1, h - 930 - 100)) Place(*vsJaren_, 1020, 930, 4665, h - 930 - 100);
    const bool withBestek = key_.Kind == 1 || key_.Kind == 2;
    if (withBestek && fits(w - kField - 100, (h - 400) / 2)) {
        // The two text boxes share the page height: with h = 3085 each gets 1342, and the second
        // starts at 150 + 1342 + 100 = 1592, which leaves 151 below it.
        const long half = (h - 400) / 2;
        Place(*txtNotitie_, kField, 150, w - kField - 100, half);
        Place(*txtBestek_, kField, 150 + half + 100, w - kField - 100, half);
        Place(*labBestek_, 90, 150 + half + 100 - 15 + 30, 1100, 255);
    } else if (!withBestek && fits(w - kField - 100, h - 300)) {
        // Without the second box the note takes the whole page but for 300 twips of margin, 2785
        // in the same example.
        Place(*txtNotitie_, kField, 150, w - kField - 100, h - 300);
    }
    // Visibility depends on key_.Kind, so after a change to an element of another kind this method
    // has to run again, not just after a resize.
    txtBestek_->setVisible(withBestek);
    labBestek_->setVisible(withBestek);
    if (fits(w - 200, h - 250))
        for (Grid* grid : {vsSorteercode_, vsDocument_, vsFoto_}) Place(*grid, 90, 150, w - 200, h - 250);
}
