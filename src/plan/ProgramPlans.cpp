/*
 * Gives the frame one adapter per open plan and starts new, chosen and recovered plans. The
 * adapters are kept by document address and belong to this class, so the frame's pointers last
 * only until DropClosed removes them. ActivePlan and Plans therefore drop the adapters of closed
 * plans before they hand any out.
 */
#include "plan/ProgramPlans.h"

#include "model/clsBegrotingen.h"
#include "plan/PlanCopy.h"
#include "plan/PlanFile.h"
#include "plan/PlanUpgrade.h"
#include "plan/clsPlan.h"
#include "platform/ado/Connection.h"

FramePlan* ProgramPlans::AdapterOf(const std::shared_ptr<PlanDocument>& document)
{
    auto plan = std::dynamic_pointer_cast<clsPlan>(document);
    // Tested before the map is touched, so a document of another kind leaves no empty entry
    // behind, which DropClosed would dereference.
    if (!plan) return nullptr;
    std::unique_ptr<PlanFrameAdapter>& adapter = adapters_[document.get()];
    if (!adapter) adapter = std::make_unique<PlanFrameAdapter>(plan);
    return adapter.get();
}

void ProgramPlans::DropClosed()
{
    for (auto it = adapters_.begin(); it != adapters_.end();) {
        // The name alone is not enough: another document may be open under the same working
        // database, so the collection's item must also be the very document this adapter was made
        // for.
        if (Begrotingen().Exists(it->second->WorkingDatabase()) &&
            Begrotingen().Item(it->second->WorkingDatabase()).get() == it->first)
            ++it;
        else
            it = adapters_.erase(it);
    }
}

FramePlan* ProgramPlans::ActivePlan()
{
    DropClosed();
    const auto active = Begrotingen().ActivePlan();
    return active ? AdapterOf(active) : nullptr;
}

std::vector<FramePlan*> ProgramPlans::Plans()
{
    DropClosed();
    std::vector<FramePlan*> plans;
    for (const auto& plan : Begrotingen())
        if (FramePlan* adapter = AdapterOf(plan)) plans.push_back(adapter);
    return plans;
}

bool ProgramPlans::IsOpen(const std::string& workingDatabase) { return Begrotingen().Exists(workingDatabase); }

bool ProgramPlans::BasisActive() const { return Begrotingen().BasisActive(); }

bool ProgramPlans::NewPlan()
{
    auto plan = std::make_shared<clsPlan>(host_);
    return plan->NewFile();
}

bool ProgramPlans::OpenPlan(const std::string& path)
{
    auto plan = std::make_shared<clsPlan>(host_);
    std::string file = path;
    return plan->OpenFile(file, true);
}

// The recovered work has not been saved anywhere: the plan counts as changed,
// so that closing it asks to save instead of deleting the working copy.
bool ProgramPlans::RecoverPlan(const std::string& workingDatabase)
{
    auto plan = std::make_shared<clsPlan>(host_);
    plan->SetOriginalDatabase({});
    plan->SetWorkingDatabase(workingDatabase);
    plan->SetEdited(true);
    if (!plan->InitBegroting(true)) return false;
    // Marked again after InitBegroting, so that the plan ends up changed whatever loading did to
    // the mark.
    plan->SetEdited(true);
    plan->SetPlanCaption();
    return true;
}

bool ProgramPlans::Recoverable(const std::string& workingDatabase)
{
    try {
        ado::Connection connection;
        connection.OpenFile(workingDatabase);
        // The tests run from left to right and stop at the first that fails. A working copy that
        // lacks even one table or column of the current schema is refused.
        return PlanFile::IsPlan(connection) && PlanFile::Intact(connection) &&
               !PlanUpgrade::VersionDamaged(connection) && PlanUpgrade::Missing(connection).empty();
    } catch (const std::exception&) {
        return false;
    }
}

// A plan that was still being opened when the program ended left only the
// name of its working copy: the plan file itself holds all its work.
bool ProgramPlans::HoldsWork(const std::string& workingDatabase) { return !PlanCopy::Unfilled(workingDatabase); }

bool ProgramPlans::CloseAll()
{
    const bool closed = Begrotingen().CloseAll();
    // Done even when CloseAll answers false, since some plans may have closed before one stayed
    // open.
    DropClosed();
    return closed;
}
