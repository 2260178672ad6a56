#pragma once
// Copies of plan databases. Every working copy and every saved plan file is a
// fresh copy of the database template filled with the rows of the source,
// table by table by the database engine, in one transaction: each table
// receives the columns it shares with the source's table of that name, so a
// source whose upgrade ordered its columns differently copies all the same. A
// table that cannot be copied fails the whole copy. A source whose schema is
// the template's to the letter gives the same rows faster: it is copied page
// by page over the template copy.
//
// The copy is made under a temporary name beside the destination, flushed to
// disk, and only then renamed into the destination's place, so an existing
// destination holds either its old or its new contents, never half of either.
// A copy that fails removes every file it made.
//
// Before its rows are read the source is raised to the current schema in
// place (see PlanUpgrade). A source that cannot be changed (a read-only file
// or folder) is upgraded in a scratch copy instead; a source of a newer
// version than this program knows is refused.
//
// Result codes, each failure told in a message of its own:
//   0 done, -1 copy failed, -2 destination not deletable, -3 template not
//   copied, -4 source not opened (also: no plan, a damaged file or version
//   row, or a newer version),
//   -5 source missing.

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace PlanCopy {

enum eCopyResult {
    crDone = 0,
    crFailed = -1,
    crNotDeletable = -2,
    crTemplateNotCopied = -3,
    crSourceNotOpened = -4,
    crSourceMissing = -5,
};

// An empty destination receives a new working-copy name (prefix "Kw4" in the
// private temp folder), which it keeps afterwards, also after a failure.
int CopyDatabase(const std::string& templatePath, const std::string& sSource, std::string& sDestination);

// Whether a working copy is still the empty file its name was reserved with:
// its making was cut off before the filled copy took its place, so it holds
// nothing of a planner's work.
bool Unfilled(const std::string& workingCopy);

// The first half of a copy: the filled, flushed copy under a new temporary
// name beside `destination`, returned in `workFile`. On failure nothing is
// left behind and `workFile` is empty.
int BuildCopy(const std::string& templatePath, const std::string& sSource, const std::string& destination,
              std::string& workFile);

// The second half: puts the finished copy in the destination's place. On
// failure the copy is removed, the user told, and `destinationTouched` says
// whether the destination may have been changed (only when the rename had to
// fall back to copying across file systems).
int PlaceFile(const std::string& workFile, const std::string& destination, bool* destinationTouched = nullptr);

// Copies a file and flushes the copy to disk; false on any failure, with the
// half-made copy removed and the system's reason in `why` when given.
bool CopyFlushed(const std::string& from, const std::string& to, std::error_code* why = nullptr);

bool SameFile(const std::string& first, const std::string& second);

// The reason of a failed file operation (an errno value) for a message; a
// full disk, a disk that cannot be written, a folder that is gone or closed
// to the user say so and name the folder.
std::string ReasonText(int code, const std::string& folder);

// A seam for tests that end the program at a named point of a copy or a
// save ("template", "copied", "backup", "placed"); nullptr removes it.
void SetHook(std::function<void(std::string_view point)> hook);
void AtHook(std::string_view point);

// Who follows a copy's way through its steps ("checked" once the source
// proved sound, "copied", then a save's "backup" and "placed") to show how
// far it is; nullptr removes it. Passed tells it that a step is done.
void SetStepListener(std::function<void(std::string_view step)> listener);
void Passed(std::string_view step);

}  // namespace PlanCopy
