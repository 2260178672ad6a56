/*
 * Shows the file facts and the five properties of the active plan on two tabs and writes the
 * properties back on OK. The constructor builds the tab strip, both pages and the button bar, and
 * only then runs Form_Load, which calls GetData and shows the first page. GetData and cmdOK_Click
 * each look up the active plan themselves and use the same section and entry names in its
 * settings. OK, Cancel and the close box all end in done, which stores the window's position; what
 * tells them apart is the program-wide dialog result.
 */
#include "windows/setup/frmEigenschappen.h"

#include "QebCntrl/LongTextCntrl.h"
#include "QebCntrl/NumberFormat.h"
#include "QebCntrl/TabStrip.h"
#include "QebCntrl/TextCntrl.h"
#include "QebFunc/Files.h"
#include "QebFunc/Twips.h"
#include "QebFunc/UtilsText.h"
#include "frame/FileTimes.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "frame/clsINI.h"
#include "frame/frmMain.h"
#include "model/clsBegrotingen.h"
#include "plan/clsPlan.h"
#include "platform/ui/MiddleElidedLabel.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace {

const char* const kSection = "Eigenschappen";
const char* const kNotSaved = "< Nog niet opgeslagen begroting >";
const char* const kWholeNumber = "###,###,###,##0";

QRect TwipsRect(double left, double top, double width, double height)
{
    return QRect(Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width), Twips::ToPixels(height));
}

// A file time as the user's local date, weekday and month named in the
// regional settings: "dddd dd mmmm yyyy".
QString DateText(const QDateTime& moment)
{
    // The value counts days from 30 December 1899, with the time of day as the fraction, so floor
    // keeps the date alone: 45292.75 is 18:00 on 1 January 2024 and gives day 45292. A value of 0
    // stands for no date and gives an empty text.
    const double value = Utils::Win32ToVbTime(Utils::FileTimeOf(moment));
    if (value == 0) return {};
    const QDate date = QDate(1899, 12, 30).addDays(qint64(std::floor(value)));
    return QLocale().toString(date, "dddd dd MMMM yyyy");
}

// "1 kB (1.024 bytes)" under Dutch settings.
QString SizeText(qint64 bytes)
{
    // Divided as double so that the fraction reaches Format: 1900 bytes arrive there as about
    // 1.86, where a whole division would already have made it 1.
    return QebCntrl::NumberFormat::Format(double(bytes) / 1024.0, kWholeNumber) + " kB (" +
           QebCntrl::NumberFormat::Format(double(bytes), kWholeNumber) + " bytes)";
}

// The time the file was made; where the file system does not keep it, the
// time its entry last changed, which is the nearest it knows.
QDateTime CreationTime(const QFileInfo& info)
{
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.metadataChangeTime();
}

// Captions run from 150 to 1650 twips and the values start at 1700, so a longer caption has to fit
// within 1500. Values and separators both end at 5300 (1700 + 3600 and 150 + 5150).
QLabel* Caption(const char* text, QWidget* parent, double top)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(TwipsRect(150, top, 1500, 285));
    return label;
}

QRect FactRect(double top) { return TwipsRect(1700, top, 3600, 285); }

QLabel* Fact(const char* name, QWidget* parent, double top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(FactRect(top));
    return label;
}

void Separator(QWidget* parent, double top)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(TwipsRect(150, top, 5150, 30));
}

// A box is 30 twips taller than its caption, so callers place it 30 higher to line up the lower
// edges: a caption at 230 and a box at 200 both end at 515.
QebCntrl::TextCntrl* TextBox(const char* name, QWidget* parent, double top, double maxLength)
{
    auto* box = new QebCntrl::TextCntrl(parent);
    box->setObjectName(name);
    box->SetDataType(QebCntrl::dtText);
    box->SetMax(maxLength);
    box->setGeometry(TwipsRect(1700, top, 3600, 315));
    return box;
}

}  // namespace

frmEigenschappen::frmEigenschappen(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmEigenschappen");
    setWindowTitle("Eigenschappen");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Has to come before BuildButtons, which places the bar by the window's height and width.
    setFixedSize(Twips::ToPixels(5835), Twips::ToPixels(7170));
    tabInstellingen_ = new QebCntrl::TabStrip(this);
    tabInstellingen_->setObjectName("tabInstellingen");
    tabInstellingen_->Add("ALG", "&Algemeen");
    tabInstellingen_->Add("INS", "&Instellingen");
    tabInstellingen_->setTabToolTip(0, "Algemene begrotinggegevens");
    tabInstellingen_->setTabToolTip(1, "Begrotingsinstellingen");
    tabInstellingen_->setGeometry(TwipsRect(100, 100, 5635, 375));
    fraPages_[0] = BuildGeneralPage();
    fraPages_[1] = BuildSettingsPage();
    BuildButtons();
    // Hooked only now because tabInstellingen_Click uses both pages without a null test, and a tab
    // bar already reports a change when its first tab is added.
    connect(tabInstellingen_, &QTabBar::currentChanged, this, [this](int) { tabInstellingen_Click(); });
    Form_Load();
}

frmEigenschappen::~frmEigenschappen() = default;

// --- Controls -----------------------------------------------------------

QFrame* frmEigenschappen::BuildGeneralPage()
{
    auto* page = new QFrame(this);
    page->setObjectName("fraAlgemeen");
    // Must equal the key given to the tab strip: tabInstellingen_Click shows the page whose Tag
    // matches the current tab's key.
    page->setProperty("Tag", "ALG");
    Caption("Bestand :", page, 200);
    txtNaam_ = new QebCntrl::TextCntrl(page);
    txtNaam_->setObjectName("txtNaam");
    txtNaam_->SetLocked(true);
    txtNaam_->SetBackColor(QebCntrl::TextCntrlBase::clButtonFace);
    txtNaam_->setGeometry(TwipsRect(1700, 170, 3600, 315));
    Separator(page, 600);
    Caption("Locatie :", page, 750);
    labLocatie_ = new ui::MiddleElidedLabel(page);
    labLocatie_->setObjectName("labLocatie");
    labLocatie_->setGeometry(FactRect(750));
    Caption("Grootte :", page, 1100);
    labGrootte_ = Fact("labGrootte", page, 1100);
    Separator(page, 1500);
    Caption("Gemaakt :", page, 1650);
    labGemaakt_ = Fact("labGemaakt", page, 1650);
    Caption("Gewijzigd :", page, 2000);
    labGewijzigd_ = Fact("labGewijzigd", page, 2000);
    Caption("Laatst geopend :", page, 2350);
    labGeopend_ = Fact("labGeopend", page, 2350);
    Separator(page, 2750);
    Caption("Kenmerken :", page, 2900);
    // The order fixes the indexes that ShowFileFacts sets: 0 is read-only, 1 is hidden. The boxes
    // are disabled, so they show the attributes and cannot change them.
    const char* attributes[] = {"Alleen lezen", "Verborgen"};
    for (int index = 0; index < 2; ++index) {
        chkKenmerk_[index] = new QCheckBox(attributes[index], page);
        chkKenmerk_[index]->setObjectName(QString("chkKenmerk%1").arg(index));
        chkKenmerk_[index]->setEnabled(false);
        chkKenmerk_[index]->setGeometry(TwipsRect(1700, 2900 + index * 350, 3000, 285));
    }
    return page;
}

QFrame* frmEigenschappen::BuildSettingsPage()
{
    auto* page = new QFrame(this);
    page->setObjectName("fraInstellingen");
    page->setProperty("Tag", "INS");
    Caption("Project :", page, 230);
    txtProject_ = TextBox("txtProject", page, 200, 100);
    Caption("Nummer :", page, 630);
    txtNummer_ = TextBox("txtNummer", page, 600, 25);
    Caption("Opgesteld door :", page, 1030);
    txtOpgesteld_ = TextBox("txtOpgesteld", page, 1000, 100);
    Caption("Valuta :", page, 1430);
    txtValuta_ = TextBox("txtValuta", page, 1400, 25);
    Caption("Notitie :", page, 1830);
    txtNotitie_ = new QebCntrl::LongTextCntrl(page);
    txtNotitie_->setObjectName("txtNotitie");
    txtNotitie_->setGeometry(TwipsRect(1700, 1800, 3600, 3600));
    return page;
}

QWidget* frmEigenschappen::BuildButtons()
{
    auto* bar = new QWidget(this);
    bar->setObjectName("picButtons");
    // The height of 555 twips is used again in Form_Resize, where the pages end at the top of this
    // bar; change both together.
    bar->setGeometry(0, height() - Twips::ToPixels(555), width(), Twips::ToPixels(555));
    auto* cmdOK = new QPushButton("&Ok", bar);
    cmdOK->setObjectName("cmdOK");
    // Push buttons in a dialog are auto-default unless told otherwise. With this off for both and
    // no default set, the dialog does not turn Enter into a click on either button.
    cmdOK->setAutoDefault(false);
    cmdOK->setGeometry(TwipsRect(3000, 100, 1215, 375));
    cmdCancel_ = new QPushButton("&Annuleren", bar);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setAutoDefault(false);
    cmdCancel_->setGeometry(TwipsRect(4320, 100, 1215, 375));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    return bar;
}

// --- Loading and unloading ----------------------------------------------

void frmEigenschappen::Form_Load()
{
    Guard guard("frmEigenschappen.Form_Load");
    guard.Run([&] {
        if (frmMain* main = Global::MainWindow()) setWindowIcon(main->windowIcon());
    });
    guard.Run([&] {
        // The border is fixed: the stored size does not change the window's.
        std::string entry;
        if (clsINI* settings = Global::Settings()) settings->ReadPosition(*this, entry);
    });
    guard.Run([&] { GetData(); });
    guard.Run([&] {
        tabInstellingen_->setCurrentIndex(0);
        // Called outright because setCurrentIndex sends no signal when tab 0 is already current,
        // and both pages would then stay visible.
        tabInstellingen_Click();
    });
    guard.Run([&] { Global::SetDialogResult(1); });
}

// QDialog's accept and reject both come through here, so the position is written in one place, and
// before the base class hides the window.
void frmEigenschappen::done(int result)
{
    Guard guard("frmEigenschappen.Form_Unload");
    guard.Run([&] {
        std::string entry;
        if (clsINI* settings = Global::Settings()) settings->WritePosition(*this, entry);
    });
    QDialog::done(result);
}

void frmEigenschappen::reject() { QDialog::reject(); }

// --- Reading ------------------------------------------------------------

std::shared_ptr<clsPlan> frmEigenschappen::ActivePlan() const
{
    // Gives null without an active plan and also when the active one is not a clsPlan, so callers
    // have to test the result.
    return std::dynamic_pointer_cast<clsPlan>(Begrotingen().ActivePlan());
}

void frmEigenschappen::GetData()
{
    Guard guard("frmEigenschappen.GetData");
    // Held for the whole method, so the plan stays alive while the plain pointer from INI() is in
    // use.
    std::shared_ptr<clsPlan> plan;
    guard.Run([&] { plan = ActivePlan(); });
    if (!plan) return;
    guard.Run([&] {
        if (plan->OriginalDatabase().empty()) ClearFileFacts();
        else ShowFileFacts(plan->OriginalDatabase());
    });
    guard.Run([&] {
        clsINI* settings = plan->INI();
        if (!settings) return;
        // An entry that was not stored before reads as an empty text. The entry names must match
        // those in cmdOK_Click, or a property would be saved in one place and read from another.
        const auto read = [&](const char* entry) { return settings->Variable(kSettingsUser, kSection, entry, "").ToText(); };
        txtOpgesteld_->SetText(read("Opgesteld"));
        txtValuta_->SetText(read("Valuta"));
        txtNotitie_->SetText(read("Notitie"));
        txtProject_->SetText(read("Project"));
        txtNummer_->SetText(read("Nummer"));
    });
}

// A file that can no longer be found shows no dates, 0 kB and no attributes.
void frmEigenschappen::ShowFileFacts(const std::string& path)
{
    txtNaam_->SetText(Files::ExtractFile(path, true));
    labLocatie_->SetPath(QString::fromStdString(Files::ExtractPath(path, false)));
    const QFileInfo info(QString::fromStdString(path));
    // A folder at this path counts as not found.
    const bool found = info.exists() && info.isFile();
    labGemaakt_->setText(found ? DateText(CreationTime(info)) : QString());
    labGewijzigd_->setText(found ? DateText(info.lastModified()) : QString());
    labGeopend_->setText(found ? DateText(info.lastRead()) : QString());
    labGrootte_->setText(SizeText(found ? info.size() : 0));
    // The test on found is needed here: a missing file has no permissions at all and would
    // otherwise be ticked as read-only.
    chkKenmerk_[0]->setChecked(found && !(info.permissions() & QFileDevice::WriteOwner));
    chkKenmerk_[1]->setChecked(found && info.isHidden());
}

void frmEigenschappen::ClearFileFacts()
{
    txtNaam_->SetText(kNotSaved);
    labLocatie_->SetPath({});
    for (QLabel* label : {labGrootte_, labGemaakt_, labGewijzigd_, labGeopend_}) label->clear();
}

// --- Tabs and layout ----------------------------------------------------

void frmEigenschappen::tabInstellingen_Click()
{
    Guard guard("frmEigenschappen.tabInstellingen_Click");
    guard.Run([&] {
        const int index = tabInstellingen_->currentIndex();
        // Without a current tab the key is empty and matches no page, so both are hidden. With
        // index 1 the key is "INS": the settings page shows and the general page hides.
        const std::string key = index < 0 ? std::string() : tabInstellingen_->Key(index);
        for (QFrame* page : fraPages_) page->setVisible(page->property("Tag").toString().toStdString() == key);
    });
}

void frmEigenschappen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The pages get no geometry when they are built. Although the window has a fixed size, Qt
    // sends a resize event when it is first shown, and that one puts the pages in place.
    Form_Resize();
}

// The pages lie on the tab strip's client area: below the tabs, above the
// button bar. A failing move is skipped.
void frmEigenschappen::Form_Resize()
{
    const int left = tabInstellingen_->x();
    // QRect::bottom() is the last pixel row inside the strip, hence the 1 to start below it.
    const int top = tabInstellingen_->geometry().bottom() + 1;
    const int bottom = height() - Twips::ToPixels(555);
    for (QFrame* page : fraPages_) {
        if (!page) continue;
        // The left margin is repeated on the right: with the strip at 100 twips in a window of
        // 5835 the page is 5635 wide, as wide as the strip. Negative sizes are cut off at 0.
        page->setGeometry(left, top, std::max(0, width() - 2 * left), std::max(0, bottom - top));
    }
    if (auto* bar = findChild<QWidget*>("picButtons"))
        bar->setGeometry(0, bottom, width(), Twips::ToPixels(555));
}

// --- OK and Cancel ------------------------------------------------------

void frmEigenschappen::cmdOK_Click()
{
    Guard guard("frmEigenschappen.cmdOK_Click");
    std::shared_ptr<clsPlan> plan;
    guard.Run([&] { plan = ActivePlan(); });
    // Stays null without a plan or without its settings; store then does nothing and the window
    // still closes with result 1.
    clsINI* settings = plan ? plan->INI() : nullptr;
    const auto store = [&](const char* entry, const std::string& text) {
        guard.Run([&] {
            // Blanks around the text are dropped before storing, so " EUR " is kept as "EUR".
            if (settings) settings->SetVariable(kSettingsUser, kSection, entry, Utils::TrimBlanks(text));
        });
    };
    store("Opgesteld", txtOpgesteld_->Text());
    store("Valuta", txtValuta_->Text());
    store("Notitie", txtNotitie_->Text());
    store("Project", txtProject_->Text());
    store("Nummer", txtNummer_->Text());
    // Set before accept, so that the result is in place by the time the modal call returns to its
    // caller.
    guard.Run([&] { Global::SetDialogResult(1); });
    guard.Run([&] { accept(); });
}

void frmEigenschappen::cmdCancel_Click()
{
    Guard guard("frmEigenschappen.cmdCancel_Click");
    // This is what sets Cancel apart from the close box, which goes through reject without
    // touching the result. There is nothing to undo, since the texts reach the settings only in
    // cmdOK_Click.
    guard.Run([&] { Global::SetDialogResult(-1); });
    guard.Run([&] { QDialog::reject(); });
}

void frmEigenschappen::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handling of Escape would call reject and leave the dialog result as it was.
    // Clicking the button makes Escape a real Cancel with result -1.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
