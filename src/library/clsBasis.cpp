#include "library/clsBasis.h"
#include "frame/PassOver.h"
#include "frame/BusyHold.h"
#include "QebFunc/UtilsText.h"
#include "QebFunc/Files.h"

#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "library/BasisHost.h"
#include "library/LibraryCopy.h"
#include "library/LibraryFile.h"
#include "library/LibraryUpgrade.h"
#include "model/Structs.h"
#include "platform/ReleaseAfterEvent.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"
#include "QebFunc/Files.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace {

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

const char* const kLibraryFilter = "Tarvo4 meerjarenbibliotheek(*.mjb)|*.mjb";

}  // namespace

clsBasis::clsBasis(BasisHost& host) : host_(host) {}

clsBasis::~clsBasis()
{
    edited_ = false;
    loaded_ = false;
    visible_ = false;
    PassOver([&] {
        if (window_) window_->SetBasisData(nullptr);
    });
    window_.reset();
    ini_.reset();
    dataBase_.reset();
}

void clsBasis::Tell(const std::string& text) const { ui::MsgBox(text, ui::vbCritical, kProgramTitle); }

bool clsBasis::OpenFile(const std::string& sFile, bool bShowForm)
{
    bool result = false;
    Guard guard("clsBasis.OpenFile");
    // A library that is open is closed first; one that refuses stays open.
    if (!CloseOpenLibrary()) return false;
    guard.Run([&] {
        // The library is used in place: the path opened is the library file.
        originalDatabase_ = Files::AbsolutePath(sFile);
        workingDatabase_ = originalDatabase_;
    });
    guard.Run([&] { result = InitBibliotheek(bShowForm); });
    return result;
}

bool clsBasis::InitBibliotheek(bool bShowForm)
{
    if (!CloseOpenLibrary()) return false;
    bool opened = false;
    Guard guard("clsBasis.InitBibliotheek");
    guard.Run([&] { opened = Connect() && UpgradeLibrary(); });
    if (opened) guard.Run([&] {
        ini_ = std::make_unique<clsINI>();
        ini_->SetDataBase(dataBase_.get());
    });
    if (opened) guard.Run([&] { CreateWindow(bShowForm); });
    // A library that did not open completely is not kept half open.
    if (!opened || guard.Left()) {
        Release();
        return false;
    }
    loaded_ = true;
    return true;
}

// Opening anew first closes (and so saves) the library that is open, so that
// its settings store never outlives the connection it writes through.
bool clsBasis::CloseOpenLibrary()
{
    return !loaded_ || CloseFile();
}

// The connection to a library file that can be changed; false (with the
// reason shown) for a missing, damaged, foreign or read-only file.
bool clsBasis::Connect()
{
    dataBase_ = std::make_unique<clsDataBase>();
    dataBase_->SetDatabaseFile(workingDatabase_);
    if (!dataBase_->Active()) return false;  // the connection wrapper has told why
    // A version row that names no version would be read as the oldest and
    // the library rewritten by the upgrade.
    if (!LibraryFile::IsLibrary(*dataBase_) || LibraryUpgrade::VersionDamaged(*dataBase_)) {
        Tell("Het bestand '" + workingDatabase_ + "' is geen geldig basisbestand!");
        return false;
    }
    const int version = LibraryUpgrade::Version(*dataBase_);
    if (version > LibraryUpgrade::kCurrentVersion) {
        Tell("Het basisbestand '" + workingDatabase_ + "' is gemaakt met een nieuwere versie van " + kProgramTitle +
             " (versie " + std::to_string(version) + ") en kan niet worden geopend!");
        return false;
    }
    if (!LibraryFile::Writable(*dataBase_, workingDatabase_)) {
        const char* why =
            LibraryFile::ShutToAll(workingDatabase_) ? "heeft geen lees- en schrijfrechten" : "is alleen-lezen";
        Tell("Het basisbestand '" + workingDatabase_ + "' " + why + " en kan niet worden geopend!");
        return false;
    }
    return true;
}

bool clsBasis::UpgradeLibrary()
{
    std::string failure;
    if (LibraryUpgrade::Run(*dataBase_, failure)) return true;
    Tell("Het basisbestand '" + workingDatabase_ + "' kan niet worden bijgewerkt naar versie " +
         std::to_string(LibraryUpgrade::kCurrentVersion) + "!\r\rMELDING : " + failure);
    return false;
}

void clsBasis::CreateWindow(bool bShowForm)
{
    window_ = host_.CreateBasisWindow();
    if (!window_) return;
    window_->SetBasisData(this);
    if (bShowForm) {
        window_->Show();
        visible_ = true;
    }
}

// The window's placement and the overview grid's full layout, into the main
// settings store while there is one, once the window was laid out from it.
void clsBasis::WriteWindowLayout()
{
    clsINI* mainSettings = host_.MainSettings();
    if (!mainSettings || !window_ || !window_->LaidOut()) return;
    PassOver([&] {
        std::string entry;
        mainSettings->WritePosition(window_->Form(), entry);
    });
    PassOver([&] {
        mainSettings->WriteColumns(kSettingsUser, window_->BasisGridID(), "", window_->BasisGridColumns());
    });
}

bool clsBasis::SaveFile()
{
    if (host_.IsBusy()) return false;
    if (!ini_) return false;  // no library open: nothing is stored
    BusyHold<BasisHost> busy(host_);
    bool stored = false;
    PassOver([&] { WriteWindowLayout(); });
    PassOver([&] {
        ini_->SetVariable(kSettingsUser, "Database", "MaximumID", ado::Variant(0L));
        stored = ini_->SaveSettings();
    });
    // A library whose settings could not be written stays edited, so that
    // the failure is not reported as a save.
    PassOver([&] { SetEdited(!stored); });
    PassOver([&] {
        if (!edited_ && window_) window_->ClearBasisGridColumnChanged();
    });
    PassOver([&] { SetPlanCaption(); });
    return !edited_;
}

bool clsBasis::CloseFile()
{
    bool result = false;
    Guard guard("clsBasis.CloseFile");
    bool go = false;
    guard.Run([&] { go = !host_.IsBusy(); });
    if (go && loaded_) guard.Run([&] {
        SetEdited(edited_ || (ini_ && ini_->Edited()));
        if (edited_) go = SaveFile();
    });
    if (!go) return false;
    guard.Run([&] { loaded_ = false; });
    guard.Run([&] { UnloadWindow(); });
    guard.Run([&] {
        ini_.reset();
        dataBase_.reset();
    });
    guard.Run([&] { result = true; });
    return result;
}

// The window leaves the document before its unload runs, so that a close
// that the unload starts finds no window to unload a second time.
void clsBasis::UnloadWindow()
{
    if (!window_) return;
    std::unique_ptr<LibraryWindow> window = std::move(window_);
    window->Unload();
    visible_ = false;
    // The close may come from the window's own event: it is freed after.
    platform::ReleaseAfterEvent(std::move(window));
}

void clsBasis::Release()
{
    loaded_ = false;
    PassOver([&] { UnloadWindow(); });
    window_.reset();
    visible_ = false;
    ini_.reset();
    dataBase_.reset();
}

void clsBasis::SetEdited(bool value)
{
    edited_ = value;
    if (!window_) return;
    PassOver([&] {
        const std::string caption = window_->Caption();
        const bool marked = !caption.empty() && caption.back() == '*';
        if (value && !marked) window_->SetCaption(caption + " *");
        if (!value && marked) window_->SetCaption(Utils::TrimBlanks(caption.substr(0, caption.size() - 1)));
    });
}

void clsBasis::SetPlanCaption()
{
    if (!window_) return;
    window_->SetCaption("Bibliotheek " + Files::ExtractFile(originalDatabase_, false) + (edited_ ? " *" : ""));
}

int clsBasis::CopyDatabase(const std::string& sSource, std::string& sDestination)
{
    return LibraryCopy::CopyDatabase(sSource, sDestination);
}

bool clsBasis::SaveFileAs()
{
    bool result = false;
    std::string path;
    Guard guard("clsBasis.SaveFileAs");
    guard.Run([&] {
        if (host_.IsBusy()) return;
        ui::FileRequest request;
        request.save = true;
        request.title = "Opslaan als";
        request.filter = kLibraryFilter;
        request.initDir = Files::ExtractPath(originalDatabase_);
        request.fileName = Files::ExtractFile(originalDatabase_, true);
        request.flags = ui::cdlOFNHideReadOnly | ui::cdlOFNPathMustExist;
        const auto choice = ui::ChooseFile(request);
        if (!choice) return;
        path = choice->Path();
        const bool own = path == originalDatabase_ || LibraryCopy::SameFile(path, originalDatabase_);
        if (!own && Files::ExistFile(path) &&
            ui::MsgBox("Het bestand bestaat al, wilt U het bestand overschrijven?",
                       ui::vbYesNo + ui::vbExclamation, kProgramTitle) != ui::vbYes)
            return;
        const std::string extension = LowerCase(Files::ExtractExt(path));
        if (extension == "pdf" || extension == "xlsx") {  // the workbook is Office Open XML
            host_.ExportReport(extension == "pdf" ? 0 : 1, path);
            return;
        }
        // The library's state goes into the file first, so the copy carries it.
        if (!SaveFile()) return;
        result = own || CopyDatabase(workingDatabase_, path) == LibraryCopy::crDone;
    });
    if (result && !basis_) guard.Run([&] { host_.RefreshRecentFiles(path); });
    return result;
}

void clsBasis::Properties()
{
    Guard guard("clsBasis.Properties");
    guard.Run([&] {
        if (!window_) return;
        clsKey root;
        root.InitKey(Structs::dkRoot, 1, 0);
        const clsKey key = window_->Key();
        const clsKey parentKey = window_->ParentNodeKey().value_or(root);
        host_.ShowProperties(*this, parentKey, key);
    });
}
