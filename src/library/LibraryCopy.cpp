#include "library/LibraryCopy.h"

#include "frame/ProgramNames.h"
#include "frame/StorageMessages.h"
#include "library/LibraryFile.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/StorageFailure.h"
#include "platform/ui/Modal.h"
#include "QebFunc/Files.h"

#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace LibraryCopy {

namespace {

void Tell(const std::string& text, int icon = ui::vbCritical) { ui::MsgBox(text, icon, kProgramTitle); }

void RemoveQuietly(const std::string& path)
{
    std::error_code ignored;
    if (!path.empty()) fs::remove(path, ignored);
}

void TellCopyFailed(const std::string& reason)
{
    Tell("Er is een fout opgetreden bij het kopiëren van de database!\r\rMELDING : " + reason);
}

// A new, empty file in the destination's folder, so that the finished copy
// can take the destination's place in one step; empty when none can be made.
std::string TempBeside(const std::string& destination)
{
    fs::path folder = fs::path(destination).parent_path();
    if (folder.empty()) folder = ".";
    QTemporaryFile temp(QString::fromStdString((folder / "Kw4XXXXXX.tmp").string()));
    temp.setAutoRemove(false);
    if (!temp.open()) return {};
    return temp.fileName().toStdString();
}

// Puts the finished copy in the destination's place in one step, so that the
// destination is at every moment either the old file or the whole copy.
int ReplaceWith(const std::string& copy, const std::string& destination)
{
    std::error_code error;
    fs::rename(copy, destination, error);
    if (!error) return crDone;
    RemoveQuietly(copy);
    std::error_code ignored;
    if (fs::exists(destination, ignored)) {
        Tell("Kan het doelbestand niet verwijderen!");
        return crNotDeletable;
    }
    TellCopyFailed(error.message());
    return crFailed;
}

int CopyInto(const std::string& sSource, const std::string& sDestination)
{
    if (SameFile(sSource, sDestination)) {
        Tell("Kan het bestand niet naar zichzelf kopiëren!", ui::vbExclamation);
        return crNotDeletable;
    }
    std::error_code error;
    if (const auto kind = ado::StorageFailure::OtherKind(sDestination)) {
        Tell(StorageMessages::TargetNotAFileText(sDestination, *kind));
        return crNotDeletable;
    }
    ado::Connection source;
    try {
        source.OpenFile(sSource);
    } catch (const ado::Error&) {
        Tell("Kan de brondatabase niet openen!");
        return crSourceNotOpened;
    }
    const std::string temp = TempBeside(sDestination);
    try {
        if (temp.empty())
            throw ado::Error(ado::err::kProviderFailure,
                             "Kan geen bestand aanmaken in de map van '" + sDestination + "'.");
        // The engine writes the copy from one read of the whole file, so it
        // is consistent even while the library is open elsewhere.
        source.Execute("VACUUM INTO ?", {temp});
        source.Close();
    } catch (const ado::Error& failure) {
        RemoveQuietly(temp);
        TellCopyFailed(failure.Description());
        return crFailed;
    }
    return ReplaceWith(temp, sDestination);
}

}  // namespace

bool SameFile(const std::string& first, const std::string& second)
{
    std::error_code error;
    return fs::exists(first, error) && fs::exists(second, error) && fs::equivalent(first, second, error);
}

int CopyDatabase(const std::string& sSource, std::string& sDestination)
{
    if (const auto kind = ado::StorageFailure::OtherKind(sSource)) {
        Tell("Kan de brondatabase niet openen!\r\rMELDING : " + StorageMessages::NotAFileText(sSource, *kind));
        return crSourceMissing;
    }
    if (!fs::is_regular_file(sSource)) {
        Tell("Het bronbestand '" + sSource + "' is niet aangetroffen!");
        return crSourceMissing;
    }
    const bool newDestination = sDestination.empty();
    if (newDestination) sDestination = Files::DirInfo(Files::diTempFile, "Kw4");
    const int result = CopyInto(sSource, sDestination);
    if (result != crDone && newDestination) RemoveQuietly(sDestination);
    return result;
}

}  // namespace LibraryCopy
