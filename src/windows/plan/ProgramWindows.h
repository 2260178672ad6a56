#pragma once
// The program's parts above the frame, wired together as the program runs
// them: the command state, the open plans with their windows (plan window,
// new-plan dialog), the report windows and engine, and the library. The
// program's entry makes one and hands its parts to start-up; so does a test
// that runs the whole program.

#include "frame/ProgramParts.h"

#include <memory>

class clsMenu;
class ProgramLibrary;
class PlanToolWindows;
class ProgramPlans;
class RapportSchermen;

class ProgramWindows {
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // What start-up is given.
    const ProgramParts& Parts() const { return parts_; }
    ProgramPlans& Plans() { return *plans_; }
    ProgramLibrary& Library() { return *library_; }
    PlanToolWindows& ToolWindows() { return *toolWindows_; }

private:
    std::unique_ptr<clsMenu> menu_;
    std::unique_ptr<ProgramPlans> plans_;
    std::unique_ptr<RapportSchermen> rapportSchermen_;
    std::unique_ptr<ProgramLibrary> library_;
    std::unique_ptr<PlanToolWindows> toolWindows_;
    ProgramParts parts_;
};
