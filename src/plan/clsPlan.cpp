#include "plan/clsPlan.h"

#include "frame/BusyHold.h"
#include "frame/Err.h"
#include "frame/Guard.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "frame/SelectFile.h"
#include "model/clsBegrotingen.h"
#include "plan/PlanBackup.h"
#include "plan/PlanCopy.h"
#include "plan/PlanFile.h"
#include "plan/PlanHost.h"
#include "plan/PlanInUse.h"
#include "plan/PlanSaveLock.h"
#include "plan/PlanUndo.h"
#include "plan/SaveProgress.h"
#include "plan/WorkingCopyKeeper.h"
#include "platform/MemoryTuning.h"
#include "platform/ReleaseAfterEvent.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"
#include "platform/ui/WaitDialog.h"
#include "QebFunc/Files.h"

#include <QDate>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <utility>
#include <system_error>

namespace {

const char* const kPlanFilter =
    "Tarvo4 meerjarenbegroting(*.mjp)|*.mjp|Tarvo4 initiële meerjarenbegroting(*.mji)|*.mji";

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// A file that another plan window has open is replaced only when the
// planner wants it so; that window then asks before it saves over it.
bool MayReplaceHeld(const std::string& path)
{
    return ui::MsgBox("De begroting '" + path + "' is geopend in een ander venster.\r\rWilt U deze toch vervangen? " +
                          "Het andere venster vraagt dan bij opslaan eerst of het deze versie mag overschrijven.",
                      ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, kProgramTitle) == ui::vbYes;
}

// Another program has held the folder's save lock a while: the planner
// waits on or leaves the work unsaved in the window.
bool AskToWaitForSave(const std::string& folder)
{
    return ui::MsgBox("Een ander programma is bezig een begroting op te slaan in de map '" + folder +
                          "' en is daar nog niet mee klaar.\r\rKies Opnieuw om te wachten tot dat opslaan klaar is, "
                          "of Annuleren om nu niet op te slaan: uw wijzigingen blijven dan in dit venster.",
                      ui::vbRetryCancel + ui::vbExclamation, kProgramTitle) == ui::vbRetry;
}

// The further wait that the planner chose shows itself, paints and can be
// cancelled while it lasts: a wait in a loop would freeze every window.
PlanSaveLock::WaitEnd WaitForSave(const std::string& folder, const std::function<bool()>& take,
                                  std::chrono::milliseconds wait)
{
    ui::WaitDialog window("Tarvo4 wacht tot het andere programma klaar is met opslaan in de map '" + folder +
                              "'.\r\rKies Annuleren om nu niet op te slaan: uw wijzigingen blijven dan in dit venster.",
                          kProgramTitle, take, wait);
    const int result = ui::ShowModal(window);
    if (result == QDialog::Accepted) return PlanSaveLock::WaitEnd::taken;
    return result == ui::WaitDialog::kTimedOut ? PlanSaveLock::WaitEnd::timedOut : PlanSaveLock::WaitEnd::cancelled;
}

// A plan file that another program or planner has open is named so before
// the question whether it may be replaced, as the open of it names them.
void TellOthersHolding(const std::string& path)
{
    std::error_code error;
    const std::string target = PlanBackup::SaveTarget(path);
    if (!std::filesystem::is_regular_file(target, error)) return;
    const auto others = PlanInUse::Others(target);
    if (!others.empty())
        ui::MsgBox(PlanInUse::Notice(Files::ExtractFile(path, false), others), ui::vbExclamation, kProgramTitle);
}

// The save dialog until the user has a name or cancels (empty). The name
// gets the extension of its chosen type, and only then is the user asked
// whether an existing file of that name may be replaced: the dialog itself
// could only check the name as typed, so "Voorbeeld" replaced
// "Voorbeeld.mjp" without a word. No shows the dialog again.
std::string ChooseSavePath(ui::FileRequest request, const std::function<bool(const std::string&)>& heldElsewhere)
{
    request.flags = ui::cdlOFNHideReadOnly | ui::cdlOFNPathMustExist;
    for (;;) {
        const auto choice = ui::ChooseFile(request);
        if (!choice) return {};
        const std::string path =
            Files::AbsolutePath(ui::FileFilter::WithChosenExtension(choice->Path(), request.filter, choice->filterIndex));
        TellOthersHolding(path);
        if (Utils::MayReplaceFile(path) && (!heldElsewhere(path) || MayReplaceHeld(path))) return path;
        request.initDir = Files::ExtractPath(path, true);
        request.fileName = Files::ExtractFile(path, true);
        request.filterIndex = choice->filterIndex;
    }
}

}  // namespace

clsPlan::clsPlan(PlanHost& host) : host_(host), undo_(std::make_unique<PlanUndo>(*this)) {}

clsPlan::~clsPlan()
{
    later_.End();
    // Dropping a plan leaves its working copy on disk: only closing removes
    // it, so a program ended in an error keeps it for restoring.
    edited_ = false;
    loaded_ = false;
    visible_ = false;
    PassOver([&] {
        if (window_) window_->SetPlanData(nullptr);
    });
    window_.reset();
    CloseDatasets();
    ini_.reset();
    appearance_.SetDataBase(nullptr);
    keeper_.reset();
    dataBase_.reset();
}

// --- Opening ------------------------------------------------------------

bool clsPlan::OpenFile(std::string& sFile, bool bShowForm)
{
    bool result = false;
    Guard guard("clsPlan.OpenFile");
    guard.Run([&] {
        if (!sFile.empty()) return;
        clsINI* settings = host_.MainSettings();
        const std::string folder = Files::CheckDirName(
            settings ? settings->Variable(kSettingsUser, "Paden", "Begroting", host_.ProgramFolder() + "Project/")
                           .ToText()
                     : host_.ProgramFolder() + "Project/",
            true);
        ui::FileRequest request;
        request.title = "Selecteer een bestand";
        request.filter = kPlanFilter;
        request.initDir = folder;
        request.flags = ui::cdlOFNHideReadOnly | ui::cdlOFNFileMustExist | ui::cdlOFNPathMustExist;
        const auto choice = ui::ChooseFile(request);
        sFile = choice ? choice->Path() : std::string();
        if (!sFile.empty() && settings)
            settings->SetVariable(kSettingsUser, "Paden", "Begroting", Files::ExtractPath(sFile, false));
    });
    guard.Run([&] {
        if (sFile.empty()) {
            originalDatabase_.clear();
            return;
        }
        originalDatabase_ = Files::AbsolutePath(sFile);
        result = InitBegroting(bShowForm);
    });
    return result;
}

bool clsPlan::NewFile()
{
    bool result = false;
    Guard guard("clsPlan.NewFile");
    guard.Run([&] { result = host_.ShowNewPlanDialog(*this); });
    return result;
}

bool clsPlan::InitBegroting(bool bShowForm)
{
    bool madeCopy = false;
    bool ready = false;
    const platform::HeapPrefault newPagesAhead;
    Guard guard("clsPlan.InitBegroting");
    guard.Run([&] { ready = MakeWorkingCopy(madeCopy); });
    if (!ready) return false;
    ready = false;
    guard.Run([&] { ready = Connect() && InitDatasets(); });
    if (ready) guard.Run([&] {
        ini_ = std::make_unique<clsINI>();
        ini_->SetDataBase(dataBase_.get());
    });
    if (ready) guard.Run([&] { appearance_.SetDataBase(dataBase_.get()); });
    if (ready) guard.Run([&] { Register(); });
    if (ready) guard.Run([&] { ReadPlanSettings(); });
    if (ready) guard.Run([&] { CreateWindow(bShowForm); });
    if (!ready || guard.Left()) {
        ReleaseAfterFailure(madeCopy);
        return false;
    }
    loaded_ = true;
    if (madeCopy) PassOver([&] { MarkInUse(PlanBackup::SaveTarget(originalDatabase_), true); });
    return true;
}

// The working copy: made from the plan file, the plan file itself, or the
// file already at WorkingDatabase (new or restored plans).
bool clsPlan::MakeWorkingCopy(bool& madeCopy)
{
    if (originalDatabase_.empty()) return FileExists(workingDatabase_);
    if (originalDatabase_ == workingDatabase_) return true;
    // What earlier runs that ended during a save or while marking the plan
    // left beside it goes, beside the name as opened and beside the file.
    for (const std::string& file : {originalDatabase_, PlanBackup::SaveTarget(originalDatabase_)})
        Files::RemoveStaleTempFiles(Files::ExtractPath(file, true), Files::ExtractFile(file, true));
    const bool hadName = !workingDatabase_.empty();
    std::string destination = workingDatabase_;
    if (CopyDatabase(originalDatabase_, destination) != PlanCopy::crDone) {
        // The copy removed its files; a name it made for them goes too.
        if (!hadName) workingDatabase_.clear();
        return false;
    }
    workingDatabase_ = destination;
    madeCopy = true;
    // The plan file was read whole into the copy, so it is sound.
    PlanBackup::RemoveLeftOver(originalDatabase_);
    Remember(originalDatabase_, PlanBackup::SaveTarget(originalDatabase_));
    return true;
}

bool clsPlan::Connect()
{
    dataBase_ = std::make_unique<clsDataBase>();
    dataBase_->SetDatabaseFile(workingDatabase_);
    if (dataBase_->Active() && workingDatabase_ != originalDatabase_)
        keeper_ = std::make_unique<WorkingCopyKeeper>(
            workingDatabase_, [this] { return dataBase_ ? dataBase_->Connection() : nullptr; },
            [this] { return PlanName(); });
    return dataBase_->Active();  // the wrapper has told why not
}

void clsPlan::Register()
{
    Begrotingen().add(shared_from_this());
}

void clsPlan::ReadPlanSettings()
{
    const long year = QDate::currentDate().year();
    viewMode_ = SettingNumber("Taken", "Weergave", -2);
    startJaar_ = SettingNumber("Taken", "StartJaar", year);
    eindJaar_ = SettingNumber("Taken", "EindJaar", year + 25);
}

// A stored number; a damaged value reads as the default.
long clsPlan::SettingNumber(const std::string& section, const std::string& entry, long defaultValue)
{
    const ado::Variant value = ini_->Variable(kSettingsUser, section, entry, defaultValue);
    try {
        return long(value.ToLong());
    } catch (const std::exception&) {
        return defaultValue;
    }
}

void clsPlan::CreateWindow(bool bShowForm)
{
    window_ = host_.CreatePlanWindow();
    if (!window_) return;
    window_->SetPlanData(this);
    if (bShowForm) {
        window_->Show();
        visible_ = true;
    }
}

// A plan that did not open is not kept half open, and a working copy made
// for it goes; a restored left-over copy stays for another try.
void clsPlan::ReleaseAfterFailure(bool madeCopy)
{
    PassOver([&] { Begrotingen().Remove(workingDatabase_); });
    PassOver([&] { UnloadWindow(); });
    window_.reset();
    visible_ = false;
    loaded_ = false;
    CloseDatasets();
    ini_.reset();
    appearance_.SetDataBase(nullptr);
    keeper_.reset();
    dataBase_.reset();
    if (madeCopy) {
        Files::RemoveDatabaseFile(workingDatabase_);
        workingDatabase_.clear();
    }
}

bool clsPlan::InitDatasets()
{
    bool result = false;
    Guard guard("clsPlan.InitDatasets");
    guard.Run([&] {
        if (!dataBase_ || !dataBase_->Active()) return;
        CloseDatasets();
        mrsElement = OpenTable("SELECT * FROM Element WHERE (nType <> -1)");
        mrsKoppel = OpenTable("SELECT * FROM Koppel");
        mrsCyclus = OpenTable("SELECT * FROM Cyclus");
        mrsGebrek = OpenTable("SELECT * FROM Gebrek");
        mrsSorteerKoppel = OpenTable("SELECT * FROM SorteerKoppel");
        mrsSorteerCode = OpenTable("SELECT * FROM SorteerCode");
        mrsSorteerOptie = OpenTable("SELECT * FROM SorteerOptie");
        mrsFotos = OpenTable("SELECT * FROM Foto");
        mrsDocument = OpenTable("SELECT * FROM Document");
        undo_->AttachRecordsets();
        maximumID_ = GetMaxID();
        PrepareRowIndexes();
        result = true;
    });
    return result;
}

// The look-ups an edit and its roll-up use, built with the recordsets: in a
// large plan building them takes as long as many edits, and the planner
// expects that wait when opening rather than at the first edit.
void clsPlan::PrepareRowIndexes()
{
    elementIndex_.Prepare(mrsElement);
    linkIndex_.Prepare(mrsKoppel);
    childLinkIndex_.Prepare(mrsKoppel);
    cycleIndex_.Prepare(mrsCyclus);
    gebrekIndex_.Prepare(mrsGebrek);
}

ado::RecordsetPtr clsPlan::OpenTable(const std::string& sql)
{
    return dataBase_->Recordset(sql, ado::adOpenDynamic, ado::adLockOptimistic);
}

void clsPlan::CloseDatasets()
{
    undo_->DetachRecordsets();
    readerClones_.clear();
    mrsElement.reset();
    mrsKoppel.reset();
    mrsCyclus.reset();
    mrsGebrek.reset();
    mrsSorteerKoppel.reset();
    mrsSorteerCode.reset();
    mrsSorteerOptie.reset();
    mrsFotos.reset();
    mrsDocument.reset();
}

long clsPlan::GetMaxID()
{
    long result = 0;
    Guard guard("clsPlan.GetMaxID");
    guard.Run([&] {
        long largest = 1;
        for (const auto& [column, table] : PlanFile::IdColumns()) {
            const ado::Variant value =
                dataBase_->TableValue("SELECT MAX(" + column + ") AS Maximum FROM " + table, "Maximum", 0L);
            long maximum = 0;
            try {
                maximum = long(value.ToLong());
            } catch (const std::exception&) {
            }
            largest = std::max(largest, maximum + 1);
        }
        result = largest;
    });
    return result;
}

std::string clsPlan::CaptionName() const
{
    return originalDatabase_.empty() ? std::string("<nog niet opgeslagen>") : Files::ExtractFile(originalDatabase_, false);
}

std::string clsPlan::PlanName() const { return originalDatabase_.empty() ? CaptionName() : originalDatabase_; }

void clsPlan::SetPlanCaption()
{
    if (!window_) return;
    window_->SetCaption("Begroting " + CaptionName() + (edited_ ? " *" : ""));
}

// --- Closing ------------------------------------------------------------

bool clsPlan::CloseFile()
{
    // The window's own close request, reached while this closing unloads it,
    // finds the plan closing already.
    if (closing_) return true;
    bool result = false;
    const std::shared_ptr<clsPlan> keepAlive = weak_from_this().lock();
    Guard guard("clsPlan.CloseFile");
    bool go = false;
    guard.Run([&] { go = !host_.IsBusy(); });
    if (go && loaded_) guard.Run([&] { go = TakeOpenEntries() && AskToSave(); });
    if (!go || guard.Left()) return false;
    closing_ = true;
    guard.Run([&] { loaded_ = false; });
    guard.Run([&] {
        const auto active = Begrotingen().ActivePlan();
        if (active && active.get() == static_cast<PlanDocument*>(this)) Begrotingen().SetActivePlan(nullptr);
    });
    guard.Run([&] { Begrotingen().Remove(workingDatabase_); });
    PassOver([&] { UnmarkInUse(); });
    guard.Run([&] { UnloadWindow(); });
    guard.Run([&] { CloseDatasets(); });
    guard.Run([&] {
        ini_.reset();
        appearance_.SetDataBase(nullptr);
        keeper_.reset();
        dataBase_.reset();
    });
    guard.Run([&] {
        if (workingDatabase_ != originalDatabase_ && FileExists(workingDatabase_))
            Files::RemoveDatabaseFile(workingDatabase_);
    });
    guard.Run([&] {
        if (Begrotingen().PlanCount() == 0) host_.CloseToolWindows();
    });
    guard.Run([&] { result = true; });
    closing_ = false;
    return result;
}

// True to go on closing: no changes, No, or a successful save after Yes.
bool clsPlan::AskToSave()
{
    SetEdited(edited_ || treeChanged_ || (ini_ && ini_->Edited()));
    if (!edited_) return true;
    const auto answer =
        ui::MsgBox("De begroting '" + CaptionName() + "' is gewijzigd, wilt U deze opslaan?",
                   ui::vbYesNoCancel + ui::vbInformation, kProgramTitle);
    if (answer == ui::vbCancel) return false;
    if (answer == ui::vbYes) return SaveFile();
    return true;
}

// The window leaves the document before its unload runs, so that a close
// that the unload starts finds no window to unload a second time. The
// unload hides it; it is freed only after the event that closes the plan
// (its own menu, its close box) has returned.
void clsPlan::UnloadWindow()
{
    if (!window_) return;
    std::unique_ptr<::PlanWindow> window = std::move(window_);
    window->Unload();
    window->SetPlanData(nullptr);
    visible_ = false;
    platform::ReleaseAfterEvent(std::move(window));
}

// --- Copying and saving -------------------------------------------------

int clsPlan::CopyDatabase(const std::string& sSource, std::string& sDestination)
{
    return PlanCopy::CopyDatabase(host_.TemplatePath(), sSource, sDestination);
}

bool clsPlan::SaveFile()
{
    if (host_.IsBusy()) return false;
    BusyHold<PlanHost> busy(host_);
    // Settings and plan are written through the working copy.
    if (keeper_ && !keeper_->Restore()) return false;
    PassOver([&] { StoreWindowState(); });
    bool settingsStored = true;
    PassOver([&] {
        if (!ini_ || !ini_->Edited()) return;
        // The plan's settings go into its working copy: a failure there is
        // the plan's save that fails, not the program's settings.
        ini_->SetFailureHeading("Kan de werkkopie van de begroting '" + PlanName() +
                                "' niet bijwerken: de begroting is niet opgeslagen!");
        settingsStored = ini_->SaveSettings();
    });
    // Settings that did not reach the working copy would not reach the file.
    bool written = false;
    if (settingsStored)
        PassOver([&] {
            SaveProgress progress;
            written = WritePlan();
        });
    PassOver([&] {
        if (edited_ || !written) return;
        treeChanged_ = false;
        if (window_) window_->ClearPlanGridColumnChanged();
    });
    PassOver([&] { SetPlanCaption(); });
    return written && !edited_;
}

void clsPlan::StoreWindowState()
{
    if (!ini_) return;
    if (window_) {
        PassOver([&] {
            std::string entry;
            ini_->WritePosition(window_->Form(), entry);
        });
        PassOver([&] {
            ini_->WriteColumns(kSettingsUser, window_->PlanGridID(), "." + ViewModeKey(viewMode_),
                               window_->PlanGridColumns());
        });
    }
    ini_->SetVariable(kSettingsUser, "Database", "MaximumID", maximumID_);
}

// True when the plan file holds the working copy's plan.
bool clsPlan::WritePlan()
{
    if (workingDatabase_ == originalDatabase_) {
        SetEdited(false);
        return true;
    }
    std::string path = originalDatabase_;
    if (path.empty()) {
        path = AskPlanPath();
        if (path.empty()) return false;
    }
    Written written = WriteTo(path);
    // A file this user may not write is told before anything is tried, and
    // another name offered; the work stays in the window whatever the answer.
    while (written == Written::notWritable) {
        const auto answer = ui::MsgBox(PlanBackup::NotWritableText(path) +
                                           "\r\rWilt U de begroting onder een andere naam opslaan?",
                                       ui::vbYesNo + ui::vbExclamation, kProgramTitle);
        if (answer != ui::vbYes) break;
        const std::string other = AskOtherPath();
        if (other.empty()) break;
        path = other;
        written = WriteTo(path);
        if (written == Written::done) host_.RefreshRecentFiles(path);
    }
    if (written != Written::done) {
        // The file does not hold what the working copy holds.
        SetEdited(true);
        return false;
    }
    originalDatabase_ = path;
    SetEdited(false);
    // A plan saved under another name is in use there now.
    if (const std::string target = PlanBackup::SaveTarget(path); markedFile_ != target) {
        UnmarkInUse();
        MarkInUse(target, false);
    }
    return true;
}

// Saves of one folder take turns, and a file that changed since this window
// read or wrote it is written over only when the planner says so: another
// window or another planner may have saved work there that this window does
// not hold. So is a file other than the one this window read, where the
// plan's name now leads elsewhere.
clsPlan::Written clsPlan::WriteTo(const std::string& path)
{
    const std::string target = PlanBackup::SaveTarget(path);
    for (;;) {
        PlanSaveLock turn(target, AskToWaitForSave, {}, WaitForSave);
        if (!turn.Taken()) return Written::failed;
        if (LeadsElsewhere(path, target)) {
            turn.Release();
            const auto answer = ui::MsgBox(
                "De begroting '" + path + "' leidt nu naar een ander bestand dan dit venster heeft geopend of " +
                    "opgeslagen: '" + target + "'.\r\rWilt U de begroting uit dit venster in dat bestand opslaan? " +
                    "Wat daarin staat gaat dan verloren.\r\rKies Nee om niets te overschrijven: uw wijzigingen " +
                    "blijven in dit venster en kunnen met Opslaan als onder een andere naam worden bewaard.",
                ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, kProgramTitle);
            if (answer != ui::vbYes) return Written::failed;
            Remember(path, target);  // written over only as the planner saw it
            continue;
        }
        std::error_code error;
        if (!std::filesystem::exists(target, error)) {
            if (!PlanFile::FolderWritable(Files::ExtractPath(target, true))) return Written::notWritable;
            std::string destination = target;
            if (CopyDatabase(workingDatabase_, destination) != PlanCopy::crDone) return Written::failed;
            Remember(path, target);
            return Written::done;
        }
        if (!PlanFile::Writable(target)) return Written::notWritable;
        if (ChangedSinceRead(target)) {
            const auto seen = PlanFileStamp::Of(target);
            turn.Release();
            const auto answer = ui::MsgBox(
                "De begroting '" + target + "' is gewijzigd sinds dit venster deze heeft geopend of opgeslagen, " +
                    "in een ander venster of door een andere gebruiker.\r\rWilt U deze overschrijven met de " +
                    "begroting uit dit venster? De wijzigingen die daar zijn opgeslagen gaan dan verloren.\r\r" +
                    "Kies Nee om niets te overschrijven: uw wijzigingen blijven in dit venster en kunnen met " +
                    "Opslaan als onder een andere naam worden bewaard.",
                ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, kProgramTitle);
            if (answer != ui::vbYes) return Written::failed;
            stamp_ = seen;  // written over only as the planner saw it
            continue;
        }
        if (!PlanBackup::WriteOver(host_.TemplatePath(), workingDatabase_, target)) return Written::failed;
        Remember(path, target);
        return Written::done;
    }
}

void clsPlan::Remember(const std::string& name, const std::string& target)
{
    stampName_ = name;
    stampFile_ = target;
    stamp_ = PlanFileStamp::Of(target);
}

// The plan's own file name now leads to another file than this window read
// or wrote: a link put in its place, or a folder link pointed elsewhere.
bool clsPlan::LeadsElsewhere(const std::string& path, const std::string& target) const
{
    return !stampFile_.empty() && path == stampName_ && target != stampFile_;
}

bool clsPlan::ChangedSinceRead(const std::string& target) const
{
    return target == stampFile_ && PlanFileStamp::Of(target) != stamp_;
}

void clsPlan::MarkInUse(const std::string& target, bool tell)
{
    const auto others = PlanInUse::Claim(target);
    markedFile_ = target;
    if (!others.empty() && tell) ui::MsgBox(PlanInUse::Notice(CaptionName(), others), ui::vbExclamation, kProgramTitle);
}

// The mark stays while another window of this program has the file open.
void clsPlan::UnmarkInUse()
{
    const std::string marked = std::exchange(markedFile_, std::string());
    if (!marked.empty() && !AnotherWindowHolds(marked)) PlanInUse::Release(marked);
}

bool clsPlan::AnotherWindowHolds(const std::string& file) const
{
    for (const auto& document : Begrotingen()) {
        const auto plan = std::dynamic_pointer_cast<clsPlan>(document);
        if (!plan || plan.get() == this || plan->OriginalDatabase().empty()) continue;
        if (plan->OriginalDatabase() == file || PlanCopy::SameFile(plan->OriginalDatabase(), file)) return true;
    }
    return false;
}

// The file a plan without one is saved to; empty on Cancel.
std::string clsPlan::AskPlanPath()
{
    clsINI* settings = host_.MainSettings();
    const std::string folder = Files::CheckDirName(
        settings ? settings->Variable(kSettingsUser, "Paden", "Begroting", host_.ProgramFolder() + "Project/").ToText()
                 : host_.ProgramFolder() + "Project/",
        true);
    ui::FileRequest request;
    request.save = true;
    request.title = "Selecteer een begroting";
    request.filter = kPlanFilter;
    request.initDir = folder;
    const std::string path =
        ChooseSavePath(request, [this](const std::string& file) { return AnotherWindowHolds(file); });
    if (path.empty()) return {};
    if (settings) settings->SetVariable(kSettingsUser, "Paden", "Begroting", Files::ExtractPath(path, false));
    return path;
}

// Another plan file for a plan that cannot be written where it is.
std::string clsPlan::AskOtherPath()
{
    ui::FileRequest request;
    request.save = true;
    request.title = "Opslaan als";
    request.filter = kPlanFilter;
    request.fileName = Files::ExtractFile(originalDatabase_, false);
    return ChooseSavePath(request, [this](const std::string& file) { return AnotherWindowHolds(file); });
}

bool clsPlan::SaveFileAs()
{
    Guard guard("clsPlan.SaveFileAs");
    guard.Run([&] {
        if (host_.IsBusy()) return;
        const std::string filter = std::string(kPlanFilter) +
                                   "|Adobe PDF-formaat|*.PDF|Microsoft Excel|*.xlsx|Brenx8 XML-export|*.XML";
        ui::FileRequest request;
        request.save = true;
        request.title = "Opslaan als";
        request.filter = filter;
        request.initDir = originalDatabase_.empty() ? std::string() : Files::ExtractPath(originalDatabase_, true);
        request.fileName = Files::ExtractFile(originalDatabase_, false);
        const std::string path =
            ChooseSavePath(request, [this](const std::string& file) { return AnotherWindowHolds(file); });
        if (path.empty()) return;
        const std::string extension = LowerCase(Files::ExtractExt(path));
        // The spreadsheet export writes an Office Open XML workbook, so its
        // name ends in ".xlsx": spreadsheet programs refuse a name that
        // disagrees with the content.
        if (extension == "pdf" || extension == "xlsx" || extension == "xml") {
            host_.ExportReport(extension == "pdf" ? 0 : extension == "xlsx" ? 1 : 2, path);
            return;
        }
        // The window stays on its own file until the new one holds the plan,
        // so that a failed save leaves Ctrl+S writing where it did.
        const std::string ownFile = std::exchange(originalDatabase_, path);
        const std::string ownName = std::exchange(stampName_, std::string());  // the dialog asked before replacing
        if (SaveFile()) {
            host_.RefreshRecentFiles(path);
            return;
        }
        originalDatabase_ = ownFile;
        stampName_ = ownName;
        PassOver([&] { SetPlanCaption(); });
    });
    return false;
}
