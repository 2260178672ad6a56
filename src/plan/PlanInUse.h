#pragma once
// The marks beside a plan file that say who has it open: one per program
// that opened it, "." + the file's name + "." + the computer's tag (its
// machine id, Files::ComputerTag) + "." + the process + "-" + a tag of this
// run + ".in-gebruik", holding the user's name, the computer's host name and
// when the process started. A plan opened where another program's mark
// stands (another user, or the same user elsewhere) is told to the planner,
// so that two planners know of each other before their saves meet.
// The program holds its mark open with a lock on the whole file for as long
// as it has the plan open; the system ends that lock when the program ends,
// however it ends. A mark that no program holds so is stale: it says nothing
// and goes, whichever computer or earlier version wrote it. Where the file
// system cannot tell of locks, a mark counts. A mark is only ever a notice:
// it never keeps a plan from opening or saving. Only regular files are read
// as marks, without following a link and without waiting on what is no file.

#include <string>
#include <vector>

namespace PlanInUse {

struct Holder {
    std::string user;
    std::string computer;  // the host name, as the planner knows the computer
    long long process = 0;
};

// This program's mark for the plan file.
std::string MarkPath(const std::string& planFile);

// Marks the plan as opened by this program and answers the other programs
// that have it open; stale marks go. The mark is written before the others
// are read, so that of two programs opening the plan at once each finds the
// other's mark. A folder that cannot be written gets no mark.
std::vector<Holder> Claim(const std::string& planFile);

// The other programs that have the plan open, without marking it; stale
// marks go.
std::vector<Holder> Others(const std::string& planFile);

// Removes this program's mark and ends its lock.
void Release(const std::string& planFile);

// The planner's notice about the others that have the plan open.
std::string Notice(const std::string& planName, const std::vector<Holder>& holders);

}  // namespace PlanInUse
