#include "plan/PlanBackup.h"

#include "frame/ProgramNames.h"
#include "plan/PlanCopy.h"
#include "plan/PlanFile.h"
#include "platform/ui/Modal.h"
#include "QebFunc/Files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace PlanBackup {

namespace {

void Tell(const std::string& text) { ui::MsgBox(text, ui::vbCritical, kProgramTitle); }

bool Exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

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
    const std::string backup = PlanFile::BackupPath(planFile);
    if (Exists(backup) && !Remove(backup)) {
        Tell("Kan de backup begroting '" + backup + "' niet verwijderen!");
        return false;
    }
    // A plan file marked read-only is not replaced, as it could not be
    // deleted where the program has always run.
    if (!PlanFile::Writable(planFile)) {
        Tell("Kan de originele database niet verwijderen!");
        return false;
    }
    std::string work;
    if (PlanCopy::BuildCopy(templatePath, workingDatabase, planFile, work) != PlanCopy::crDone) return false;
    std::error_code why;
    if (!PlanCopy::CopyFlushed(planFile, backup, &why)) {
        Remove(work);
        Tell("Kan geen backup maken van de originele database!\r\rMELDING : " + Files::ErrorText(why.value()));
        return false;
    }
    PlanCopy::AtHook("backup");
    bool touched = false;
    if (PlanCopy::PlaceFile(work, planFile, &touched) != PlanCopy::crDone) {
        Restore(planFile, backup, touched);
        return false;
    }
    PlanCopy::AtHook("placed");
    Remove(backup);
    return true;
}

std::string SaveTarget(const std::string& planFile)
{
    std::error_code error;
    const std::string target = fs::weakly_canonical(planFile, error).string();
    return error || target.empty() ? planFile : target;
}

void RemoveLeftOver(const std::string& planFile) { Remove(PlanFile::BackupPath(SaveTarget(planFile))); }

}  // namespace PlanBackup
