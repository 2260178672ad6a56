#include "plan/PlanBackup.h"

#include "frame/ProgramNames.h"
#include "frame/StorageMessages.h"
#include "plan/PlanCopy.h"
#include "plan/PlanFile.h"
#include "platform/ado/StorageFailure.h"
#include "platform/ui/Modal.h"
#include "QebFunc/Files.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace PlanBackup {

namespace {

const char* const kBackupSuffix = ".bck";

void Tell(const std::string& text) { ui::MsgBox(text, ui::vbCritical, kProgramTitle); }

bool Remove(const std::string& path)
{
    std::error_code error;
    fs::remove(path, error);
    return !error;
}

// After a failed placing: the old file back from the backup where the
// placing may have touched it. The backup goes once the plan file is sound.
void Restore(const std::string& planFile, const std::string& backup, bool touched)
{
    if (touched && !PlanCopy::CopyFlushed(backup, planFile)) {
        Tell("Kan de originele database niet terugzetten!\r\rDe backup staat in '" + backup + "'.");
        return;
    }
    Remove(backup);
}

}  // namespace

bool WriteOver(const std::string& templatePath, const std::string& workingDatabase, const std::string& planFile)
{
    // A plan file marked read-only is not replaced, as it could not be
    // deleted where the program has always run.
    if (!PlanFile::Writable(planFile)) {
        Tell(NotWritableText(planFile));
        return false;
    }
    std::string work;
    if (PlanCopy::BuildCopy(templatePath, workingDatabase, planFile, work) != PlanCopy::crDone) return false;
    // The backup's name is this save's own, so that two saves at once never
    // share one, and an open removes only what a save of this program left.
    const std::string backup = Files::NewTempBeside(planFile, kBackupSuffix);
    std::error_code why(errno, std::generic_category());
    if (backup.empty() || !PlanCopy::CopyFlushed(planFile, backup, &why)) {
        Remove(work);
        Tell("Kan geen backup maken van de originele database!\r\rMELDING : " +
             PlanCopy::ReasonText(why.value(), Files::ExtractPath(planFile, true)));
        return false;
    }
    PlanCopy::Passed("backup");
    PlanCopy::AtHook("backup");
    bool touched = false;
    if (PlanCopy::PlaceFile(work, planFile, &touched) != PlanCopy::crDone) {
        Restore(planFile, backup, touched);
        return false;
    }
    PlanCopy::Passed("placed");
    PlanCopy::AtHook("placed");
    Remove(backup);
    return true;
}

std::string NotWritableText(const std::string& planFile)
{
    // A folder that is gone or on a disk that cannot be written is no matter
    // of rights.
    const std::string folder = Files::ExtractPath(planFile, true);
    const int trouble = ado::StorageFailure::FolderTrouble(folder);
    if (trouble == ENOENT || trouble == EROFS) {
        std::string cause = StorageMessages::CauseText(trouble, folder).value_or(std::string());
        if (!cause.empty()) cause[0] = char(std::tolower(static_cast<unsigned char>(cause[0])));
        return "De begroting '" + planFile + "' kan niet worden opgeslagen: " + cause;
    }
    return "De begroting '" + planFile +
           "' kan niet worden opgeslagen: u heeft geen schrijfrechten op het bestand of op de map, of het bestand "
           "is alleen-lezen.";
}

std::string SaveTarget(const std::string& planFile)
{
    std::error_code error;
    const std::string target = fs::weakly_canonical(planFile, error).string();
    return error || target.empty() ? planFile : target;
}

void RemoveLeftOver(const std::string& planFile)
{
    const std::string target = SaveTarget(planFile);
    Files::RemoveStaleTempFiles(Files::ExtractPath(target, true), Files::ExtractFile(target, true), kBackupSuffix);
}

}  // namespace PlanBackup
