#pragma once
// Writing a working copy over an existing plan file without ever leaving the
// user without a good file: the new file is made beside the plan file under a
// temporary name and flushed; the old file is copied to a backup beside it
// under a name of this save's own (see Files::NewTempBeside, ending ".bck");
// the new file is renamed over the old one in one step; the backup is removed
// only after that succeeded. A failure on the way leaves the old file in
// place (put back from the backup where it had been touched) and is told.

#include <string>

namespace PlanBackup {

// True when the plan file now holds the working copy's plan.
bool WriteOver(const std::string& templatePath, const std::string& workingDatabase, const std::string& planFile);

// The file a save writes: a plan file reached through a symbolic link is
// written where the link points, so the link stays a link and its target gets
// the new content (and the backup beside it).
std::string SaveTarget(const std::string& planFile);

// Removes the backups that saves cut off (the program ended between the
// backup and the replacement) left beside the plan file: only backups of this
// program's own naming whose process has ended, never a file of the user's
// nor a backup of a save that is running. Called only once the plan file has
// proven sound, so such a backup holds nothing the plan file lacks.
void RemoveLeftOver(const std::string& planFile);

// The planner's message for a plan file that this user may not replace.
std::string NotWritableText(const std::string& planFile);

}  // namespace PlanBackup
