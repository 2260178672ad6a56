#include "windows/setup/frmNewPlan.h"

#include "QebCntrl/TextCntrl.h"
#include "QebFunc/Files.h"
#include "QebFunc/Shell.h"
#include "QebFunc/Twips.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "frame/ProgramPaths.h"
#include "frame/ToolIcons.h"
#include "frame/clsHelpFile.h"
#include "frame/clsINI.h"
#include "frame/frmMain.h"
#include "library/ProgramLibrary.h"
#include "plan/PlanCopy.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"
#include "windows/setup/NewPlanRows.h"

#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>
#include <system_error>

namespace {

const char* const kHelpTopic = "2.2 Initiële begrotingen";

// Places a control by a rectangle in twips.
void Place(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(Twips::ToPixels(left), Twips::ToPixels(top), std::max(0, Twips::ToPixels(width)),
                         std::max(0, Twips::ToPixels(height)));
}

double TwipsOf(int pixels) { return double(Twips::FromPixels(pixels)); }

// This workstation's own folder of initial plans.
std::string OwnInitFolder() { return ProgramPaths::ProgramFolder() + "/Init/"; }

// A folder as the shared settings keep it: workstations on one server share
// the setting, so a folder inside the program folder is kept behind the
// program folder's marker, for each to read against its own.
std::string StoredFolder(const std::string& folder)
{
    return Files::CheckDirName(ProgramPaths::StoredPath(folder, ProgramPaths::Folder::program), true);
}

std::string InitialFolderSetting()
{
    clsINI* settings = Global::Settings();
    if (!settings) return OwnInitFolder();
    return ProgramPaths::ResolvedPath(
        settings->Variable(kSettingsUser, "Paden", "Initieel", StoredFolder(OwnInitFolder())).ToText());
}

}  // namespace

frmNewPlan::frmNewPlan(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmNewPlan");
    setWindowTitle("Nieuw begroting");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    BuildControls();
    resize(Twips::ToPixels(8730), Twips::ToPixels(4680));
    Form_Load();
}

frmNewPlan::~frmNewPlan() = default;

bool frmNewPlan::ShowFor(clsPlan& plan)
{
    frmNewPlan dialog(Global::MainWindow());
    dialog.SetPlanData(&plan);
    ui::ShowModal(dialog);
    return Global::DialogResult() == 1;
}

// --- Controls -----------------------------------------------------------

void frmNewPlan::BuildControls()
{
    lblInitieleBegroting_ = new QLabel("Initiële begroting:", this);
    lblInitieleBegroting_->setObjectName("lblInitieleBegroting");
    lblInitieleBegroting_->move(Twips::ToPixels(100), Twips::ToPixels(150));
    const char* captions[] = {"&Initiële begroting", "&Bibliotheek"};
    for (int index = 0; index < 2; ++index) {
        optNew_[index] = new QRadioButton(captions[index], this);
        optNew_[index]->setObjectName(QString("optNew%1").arg(index));
        optNew_[index]->setVisible(false);
        connect(optNew_[index], &QRadioButton::clicked, this, [this, index] { optNew_Click(index); });
    }
    fraNew_[0] = new QFrame(this);
    fraNew_[0]->setObjectName("fraNew0");
    fraNew_[0]->setProperty("Tag", "INI");
    BuildInitialPage();
    fraNew_[1] = new QFrame(this);
    fraNew_[1]->setObjectName("fraNew1");
    fraNew_[1]->setProperty("Tag", "BAS");
    auto* label = new QLabel(
        "Hier kun je bv. de sorteercodes straks kiezen bij een lege begroting  op basis van het basisbestand",
        fraNew_[1]);
    label->setObjectName("Label1");
    label->setWordWrap(true);
    label->setGeometry(Twips::ToPixels(100), Twips::ToPixels(100), Twips::ToPixels(8000), Twips::ToPixels(600));
    picButtons_ = BuildButtons();
}

QWidget* frmNewPlan::BuildInitialPage()
{
    lvNew_ = new QListWidget(fraNew_[0]);
    lvNew_->setObjectName("lvNew");
    lvNew_->setViewMode(QListView::IconMode);
    lvNew_->setResizeMode(QListView::Adjust);
    lvNew_->setMovement(QListView::Static);
    lvNew_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(lvNew_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { cmdOK_Click("frmNewPlan.lvNew_DblClick"); });
    fraPath_ = new QFrame(fraNew_[0]);
    fraPath_->setObjectName("fraPath");
    auto* label = new QLabel("Initieel pad :", fraPath_);
    label->setObjectName("Label0");
    label->setGeometry(0, Twips::ToPixels(40), Twips::ToPixels(1100), Twips::ToPixels(285));
    txtPath_ = new QebCntrl::TextCntrl(fraPath_);
    txtPath_->setObjectName("txtPath");
    txtPath_->SetLocked(true);
    txtPath_->SetBackColor(QebCntrl::TextCntrlBase::clButtonFace);
    txtPath_->setGeometry(Twips::ToPixels(1150), 0, Twips::ToPixels(6000), Twips::ToPixels(315));
    cmdPath_ = new QToolButton(fraPath_);
    cmdPath_->setObjectName("cmdPath");
    cmdPath_->setIcon(ToolIcons::Icon("ClosedFld"));
    cmdPath_->setToolTip("Selecteer een directorie");
    cmdPath_->resize(Twips::ToPixels(375), Twips::ToPixels(315));
    connect(cmdPath_, &QToolButton::clicked, this, [this] { cmdPath_Click(); });
    fraPath_->resize(Twips::ToPixels(8000), Twips::ToPixels(345));
    return fraNew_[0];
}

QWidget* frmNewPlan::BuildButtons()
{
    auto* buttons = new QWidget(this);
    buttons->setObjectName("picButtons");
    buttons->resize(width(), Twips::ToPixels(555));
    const char* names[] = {"cmdOK", "cmdCancel", "cmdHelp"};
    const char* captions[] = {"&Ok", "&Annuleren", "&Help"};
    for (int index = 0; index < 3; ++index) {
        auto* button = new QPushButton(captions[index], buttons);
        button->setObjectName(names[index]);
        // Enter is OK wherever the keyboard is, not the button it is on.
        button->setAutoDefault(false);
        button->setDefault(index == 0);
        Place(button, 100 + index * 1300, 100, 1215, 375);
    }
    connect(buttons->findChild<QPushButton*>("cmdOK"), &QPushButton::clicked, this,
            [this] { cmdOK_Click("frmNewPlan.cmdOK_Click"); });
    connect(buttons->findChild<QPushButton*>("cmdCancel"), &QPushButton::clicked, this,
            [this] { cmdCancel_Click(); });
    connect(buttons->findChild<QPushButton*>("cmdHelp"), &QPushButton::clicked, this, [this] { ShowHelp(); });
    return buttons;
}

// --- Loading and unloading ----------------------------------------------

void frmNewPlan::Form_Load()
{
    Guard guard("frmNewPlan.Form_Load");
    guard.Run([&] {
        if (frmMain* main = Global::MainWindow()) setWindowIcon(main->windowIcon());
    });
    guard.Run([&] {
        std::string entry;
        if (clsINI* settings = Global::Settings()) settings->ReadPosition(*this, entry);
    });
    guard.Run([&] { GetData(); });
    guard.Run([&] {
        optNew_[0]->setChecked(true);
        optNew_Click(0);
    });
    guard.Run([&] { Global::SetDialogResult(-1); });
}

// OK, Cancel and the close box all end here: the window's place is kept.
void frmNewPlan::done(int result)
{
    Guard guard("frmNewPlan.Form_Unload");
    guard.Run([&] {
        std::string entry;
        if (clsINI* settings = Global::Settings()) settings->WritePosition(*this, entry);
    });
    QDialog::done(result);
}

void frmNewPlan::optNew_Click(int index)
{
    Guard guard("frmNewPlan.optNew_Click");
    guard.Run([&] {
        for (int page = 0; page < 2; ++page) fraNew_[page]->setVisible(page == index);
    });
}

// --- The list of initial plans ------------------------------------------

void frmNewPlan::GetData()
{
    Guard guard("frmNewPlan.GetData");
    std::string folder;
    guard.Run([&] { folder = Files::CheckDirName(InitialFolderSetting(), true); });
    guard.Run([&] {
        // A missing folder (another workstation's, stored whole by an older
        // version) lists this workstation's own, else the program folder;
        // the setting keeps its value.
        const auto exists = [](const std::string& path) {
            return Files::ExistFile(Files::CheckDirName(path, false), Files::atFolder);
        };
        if (!exists(folder)) folder = exists(OwnInitFolder()) ? OwnInitFolder() : ProgramPaths::ProgramFolder() + "/";
        listedFolder_ = folder;
    });
    guard.Run([&] { txtPath_->SetText(folder); });
    guard.Run([&] { lvNew_->clear(); });
    guard.Run([&] {
        // Hidden and system entries are left out, read-only files are listed.
        // Name filters compare without regard to case, as the file search did.
        QDir caseless(QString::fromStdString(folder));
        caseless.setFilter(QDir::Files);
        caseless.setNameFilters({"*.mji"});
        caseless.setSorting(QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& file : caseless.entryInfoList()) {
            const std::string name = file.fileName().toStdString();
            auto* item = new QListWidgetItem(ToolIcons::Icon("New"),
                                             QString::fromStdString(Files::ExtractFile(name, false)), lvNew_);
            item->setData(Qt::UserRole, QString::fromStdString(folder + name));
        }
        // No entry is chosen for the user, and none may look chosen: without
        // this the list puts its keyboard cursor on the first entry when it
        // gets the focus, and the style paints that entry as if chosen while
        // Ok finds nothing selected. The first arrow key then chooses.
        lvNew_->setCurrentIndex(QModelIndex());
    });
}

void frmNewPlan::cmdPath_Click()
{
    Guard guard("frmNewPlan.cmdPath_Click");
    std::string chosen;
    guard.Run([&] { chosen = Shell::BrowseFolder(this, true, "Selecteer een directorie"); });
    if (guard.Left() || chosen.empty()) return;
    guard.Run([&] {
        if (clsINI* settings = Global::Settings())
            settings->SetVariable(kSettingsUser, "Paden", "Initieel", StoredFolder(chosen));
    });
    guard.Run([&] { GetData(); });
}

// --- OK and Cancel ------------------------------------------------------

void frmNewPlan::cmdOK_Click(const char* context)
{
    Guard guard(context);
    bool made = false;
    guard.Run([&] { made = SetData(); });
    if (!made) return;
    guard.Run([&] { Global::SetDialogResult(1); });
    guard.Run([&] { accept(); });
}

void frmNewPlan::cmdCancel_Click()
{
    Guard guard("frmNewPlan.cmdCancel_Click");
    guard.Run([&] { Global::SetDialogResult(-1); });
    guard.Run([&] { reject(); });
}

std::string frmNewPlan::SelectedSource() const
{
    const QList<QListWidgetItem*> selected = lvNew_->selectedItems();
    if (selected.isEmpty()) return {};
    return selected.front()->data(Qt::UserRole).toString().toStdString();
}

std::string frmNewPlan::LibraryPath() const
{
    if (!libraryFile_.empty()) return libraryFile_;
    auto* library = dynamic_cast<ProgramLibrary*>(Global::Parts().library);
    if (!library || !library->Loaded()) return {};
    return library->Basis().WorkingDatabase();
}

// The working copy is filled before the plan opens on it, so that the plan
// reads its recordsets, its next free ID and its row appearances once, with
// the root element and the levels in place, and its window shows them.
bool frmNewPlan::SetData()
{
    if (!plan_) return false;
    bool result = false;
    Guard guard("frmNewPlan.SetData");
    guard.Run([&] {
        plan_->SetOriginalDatabase({});
        plan_->SetWorkingDatabase({});
    });
    bool fromLibrary = false;
    std::string source;
    guard.Run([&] {
        if (optNew_[0]->isChecked()) {
            source = SelectedSource();
        } else if (optNew_[1]->isChecked()) {
            fromLibrary = true;
            source = Global::TemplatePath();
        }
    });
    if (guard.Left() || source.empty()) return false;
    std::string workingCopy;
    int copied = PlanCopy::crFailed;
    guard.Run([&] { copied = plan_->CopyDatabase(source, workingCopy); });
    if (guard.Left() || copied != PlanCopy::crDone) return false;
    guard.Run([&] { NewPlanRows::AddRoot(workingCopy); });
    guard.Run([&] {
        std::vector<std::string> tables{"Niveau"};
        if (fromLibrary) tables.insert(tables.end(), {"Eenheid", "SorteerCode", "SorteerOptie"});
        NewPlanRows::CopyFromLibrary(workingCopy, LibraryPath(), tables);
    });
    guard.Run([&] { plan_->SetWorkingDatabase(workingCopy); });
    bool opened = false;
    guard.Run([&] { opened = plan_->InitBegroting(true); });
    if (!opened || guard.Left()) {
        // A working copy that no plan opened would be offered for recovery
        // at the next start: it goes now.
        std::error_code ignored;
        std::filesystem::remove(workingCopy, ignored);
        plan_->SetWorkingDatabase({});
        return false;
    }
    guard.Run([&] { plan_->SetEdited(true); });
    guard.Run([&] { result = true; });
    return result;
}

void frmNewPlan::ShowHelp()
{
    Guard guard("frmNewPlan.ShowHelp");
    guard.Run([&] { Global::HelpFile().Help(Global::MainWindow(), kHelpTopic); });
}

void frmNewPlan::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        event->accept();
        return;
    }
    // Enter is OK on the chosen plan, Escape is Cancel.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        cmdOK_Click("frmNewPlan.cmdOK_Click");
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- Layout -------------------------------------------------------------

void frmNewPlan::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Each statement that fails is skipped: a dialog made too small only
// squeezes its controls.
void frmNewPlan::Form_Resize()
{
    const double innerWidth = TwipsOf(width());
    const double innerHeight = TwipsOf(height());
    const double buttonsHeight = 555;
    picButtons_->setGeometry(0, std::max(0, height() - Twips::ToPixels(buttonsHeight)), width(),
                             Twips::ToPixels(buttonsHeight));
    for (QFrame* frame : fraNew_) Place(frame, 100, 500, innerWidth - 200, innerHeight - buttonsHeight - 600);
    const double frameWidth = TwipsOf(fraNew_[1]->width());
    const double frameHeight = TwipsOf(fraNew_[1]->height());
    const double pathHeight = TwipsOf(txtPath_->height());
    Place(lvNew_, 100, 100, frameWidth - 200, frameHeight - pathHeight - 250);
    const double listBottom = TwipsOf(lvNew_->y() + lvNew_->height());
    Place(fraPath_, TwipsOf(lvNew_->x()), listBottom + 50, TwipsOf(lvNew_->width()), TwipsOf(fraPath_->height()));
    const double pathRowWidth = TwipsOf(fraPath_->width());
    const double buttonWidth = TwipsOf(cmdPath_->width());
    txtPath_->resize(std::max(0, Twips::ToPixels(pathRowWidth - TwipsOf(txtPath_->x()) - buttonWidth - 30)),
                     txtPath_->height());
    cmdPath_->move(std::max(0, Twips::ToPixels(pathRowWidth - buttonWidth)), 0);
}
