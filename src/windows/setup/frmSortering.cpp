/*
 * Lets the user arrange sort codes among the plan's levels and hands the resulting order to the
 * caller. GetData fills the drop-down list with codes and the SortOrderList with levels;
 * AddChosenCode moves a code from the first to the second, and the list itself decides which moves
 * and deletions are possible. RefreshTools derives the button states from both and has to follow
 * whatever changes them. OkClicked turns the rows into keys and publishes them before the dialog
 * closes, and closing passes through Unload, which stores the window position once.
 */
#include "windows/setup/frmSortering.h"

#include "QebFunc/UtilsLists.h"
#include "frame/Err.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/clsDataBase.h"
#include "frame/clsINI.h"
#include "frame/frxImages.h"
#include "model/Structs.h"
#include "model/clsBegrotingen.h"
#include "plan/clsPlan.h"
#include "windows/setup/SortOrderList.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kTwipsPerPixel = 15;
int Pixels(long twips) { return int(twips / kTwipsPerPixel); }

// Levels of other types get no row, which is why AddChosenCode first checks that a code's level is
// listed.
constexpr const char* kLevelsSQL = "SELECT * FROM Niveau WHERE (nType IN (1, 2, 3, 4)) ORDER BY nNiveau";

// Throws when there is no active plan or when it is not a clsPlan. The reference belongs to the
// plan, so it is fetched again for each use and not kept.
clsDataBase& PlanDataBase()
{
    auto plan = std::dynamic_pointer_cast<clsPlan>(Begrotingen().ActivePlan());
    if (!plan) throw Err(Err::kObjectNotSet, "Er is geen actieve begroting.", "frmSortering");
    return plan->DataBase();
}

}  // namespace

frmSortering::frmSortering(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSortering");
    setWindowTitle("Sortering");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    BuildControls();
    resize(Pixels(5745), Pixels(4695));

    Guard guard("frmSortering.Form_Load");
    guard.Run([&] {
        if (auto* settings = Global::Settings()) {
            std::string entry = "frmSortering";
            settings->ReadPosition(*this, entry);
        }
    });
    guard.Run([&] { GetData(); });
    // Comes after loading, because the button states depend on what the two lists contain.
    guard.Run([&] { RefreshTools(); });
    // Holds until OkClicked sets 1, so closing the dialog in another way reads as cancelled.
    guard.Run([&] { Global::SetDialogResult(-1); });
}

// Covers a dialog that is destroyed without having gone through done().
frmSortering::~frmSortering()
{
    Unload();
}

void frmSortering::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* fraSortering = new QWidget(this);
    fraSortering->setObjectName("fraSortering");
    auto* row = new QHBoxLayout(fraSortering);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel("Sorteercode toev. :", fraSortering);
    label->setObjectName("labSorteercode");
    lstSorteercode_ = new QComboBox(fraSortering);
    lstSorteercode_->setObjectName("lstSorteercode");
    lstSorteercode_->setEditable(false);
    row->addWidget(label);
    row->addWidget(lstSorteercode_, 1);
    layout->addWidget(fraSortering);

    tlbSortering_ = new QToolBar(this);
    tlbSortering_->setObjectName("tlbSortering");
    const ImageList& images = frxImages::Instance().imlGrid();
    tlbSortering_->setIconSize(images.ImageSize());
    const std::pair<const char*, const char*> buttons[] = {{"UP", "Sorteercode omhoog"},
                                                            {"DOWN", "Sorteercode omlaag"},
                                                            {"SORTEERCODE", "Sorteercode toevoegen"},
                                                            {"DELETE", "Sorteercode verwijderen"}};
    // The key has three uses: it picks the picture, becomes the object name by which Button()
    // finds the action, and is the text ButtonClick compares with. A change to it must be made in
    // all three places.
    for (const auto& [key, tip] : buttons) {
        QAction* action = tlbSortering_->addAction(QIcon(images.Picture(key)), tip);
        action->setObjectName(key);
        action->setToolTip(tip);
        const std::string name = key;
        connect(action, &QAction::triggered, this, [this, name] { ButtonClick(name); });
    }
    layout->addWidget(tlbSortering_);

    lvSortering_ = new SortOrderList(this);
    layout->addWidget(lvSortering_, 1);

    auto* picButtons = new QWidget(this);
    picButtons->setObjectName("picButtons");
    auto* bar = new QHBoxLayout(picButtons);
    auto* cmdOK = new QPushButton("&Ok", picButtons);
    cmdOK->setObjectName("cmdOK");
    auto* cmdCancel = new QPushButton("&Annuleren", picButtons);
    cmdCancel->setObjectName("cmdCancel");
    // Push buttons in a QDialog are auto-default unless told otherwise; with this off, Enter in a
    // list does not press one of them.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    bar->addWidget(cmdOK);
    bar->addWidget(cmdCancel);
    bar->addStretch();
    layout->addWidget(picButtons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Guard guard("frmSortering.cmdCancel_Click");
        guard.Run([&] {
            Global::SetDialogResult(-1);
            reject();
        });
    });
    connect(lstSorteercode_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { RefreshTools(); });
    connect(lvSortering_, &QTreeWidget::itemClicked, this, [this] { RefreshTools(); });
}

// The key must be one of the four given in BuildControls, since the action found is dereferenced
// at once.
QAction& frmSortering::Button(const char* key) const
{
    return *tlbSortering_->findChild<QAction*>(key);
}

void frmSortering::GetData()
{
    clsDataBase& db = PlanDataBase();
    Utils::DataListbox(*db.Connection(), *lstSorteercode_,
                       "SELECT ID_Sorteer, nNiveau, sSorteerCode FROM SorteerCode ORDER BY nNiveau, sSorteerCode",
                       "ID_Sorteer", {"sSorteerCode"}, {}, false, true);
    // Nothing is preselected, so the current text is empty and RefreshTools leaves the add button
    // disabled until a code is picked.
    lstSorteercode_->setCurrentIndex(-1);
    ado::RecordsetPtr levels = db.Recordset(kLevelsSQL, ado::adOpenDynamic, ado::adLockReadOnly);
    if (!levels) return;
    while (!levels->IsEOF()) {
        lvSortering_->AddLevel(levels->Fields("nNiveau").Value().ToLong(),
                               levels->Fields("sOmschrijving").Value().ToText(),
                               levels->Fields("nType").Value().ToLong());
        levels->MoveNext();
    }
    db.CloseRecordset(levels);
}

void frmSortering::RefreshTools()
{
    Button("SORTEERCODE").setEnabled(!lstSorteercode_->currentText().isEmpty());
    Button("UP").setEnabled(lvSortering_->CanMoveUp());
    Button("DOWN").setEnabled(lvSortering_->CanMoveDown());
    Button("DELETE").setEnabled(lvSortering_->CanDelete());
}

void frmSortering::ButtonClick(const std::string& key)
{
    Guard guard("frmSortering.tlbSortering_ButtonClick");
    guard.Run([&] {
        if (key == "UP") lvSortering_->MoveSelected(-1);
        else if (key == "DOWN") lvSortering_->MoveSelected(1);
        else if (key == "SORTEERCODE") AddChosenCode();
        else if (key == "DELETE") lvSortering_->DeleteSelected();
    });
    // A guarded step of its own, after the action, because moving, adding or deleting changes
    // which buttons apply.
    guard.Run([&] { RefreshTools(); });
}

// A code whose level is not listed is not placed, but it leaves the list of
// choices all the same.
void frmSortering::AddChosenCode()
{
    const int chosen = lstSorteercode_->currentIndex();
    if (chosen < 0) return;
    const long id = lstSorteercode_->itemData(chosen, Utils::ItemDataRole).toInt();
    const std::string text = lstSorteercode_->itemText(chosen).toStdString();
    // The drop-down list carries just the ID and the text, so the level is looked up; 0 is the
    // fallback when none is found.
    const long level =
        PlanDataBase().TableValue("SELECT nNiveau FROM SorteerCode WHERE (ID_Sorteer = ?)", "nNiveau", 0L, {id}).ToLong();
    // Level rows are keyed "LVL" plus their number, so a code of level 3 needs a row "LVL3" to be
    // placed.
    if (lvSortering_->Find("LVL" + std::to_string(level)) >= 0) lvSortering_->InsertCode(id, text, level, level);
    // Taken out of the choices so that the same code cannot be added a second time from here.
    lstSorteercode_->removeItem(chosen);
    // Removing the current entry makes Qt select a neighbour; clearing that stops a second click
    // from adding a code nobody picked.
    lstSorteercode_->setCurrentIndex(-1);
}

// Reads the rows from top to bottom, so the position in the result is the sort order. A code with
// ID 12 above level 3 gives (dkSortCode, 12, 0) followed by (dkLevel, 0, 3).
std::vector<clsKey> frmSortering::GetSortering() const
{
    std::vector<clsKey> keys;
    for (int i = 0; i < lvSortering_->Count(); ++i) {
        const long number = SortOrderList::Number(lvSortering_->Key(i));
        clsKey key;
        if (lvSortering_->IsCode(i)) key.InitKey(Structs::dkSortCode, int(number), 0);
        else key.InitKey(Structs::dkLevel, 0, int(number));
        keys.push_back(key);
    }
    return keys;
}

void frmSortering::OkClicked()
{
    Guard guard("frmSortering.cmdOK_Click");
    guard.Run([&] {
        // Result, text and dialog result are set before accept(), since the caller may read them
        // as soon as the dialog closes.
        result_ = GetSortering();
        std::string texts;
        for (const clsKey& key : result_) texts += (texts.empty() ? "" : ",") + key.ToString();
        Global::SetDialogValue(texts);
        Global::SetDialogResult(1);
        accept();
    });
}

// QDialog sends both accept() and reject() through here, so the position is stored while the
// window is still on screen.
void frmSortering::done(int result)
{
    Unload();
    QDialog::done(result);
}

void frmSortering::Unload()
{
    if (unloaded_) return;
    // Set before writing, so the destructor's call after done() does nothing, even if the first
    // attempt failed.
    unloaded_ = true;
    Guard guard("frmSortering.Form_Unload");
    guard.Run([&] {
        if (auto* settings = Global::Settings()) {
            std::string entry = "frmSortering";
            settings->WritePosition(*this, entry);
        }
    });
}
