/*
 * Holds the open plans in a vector searched by working path, so positions shift when an earlier
 * plan is removed. Public positions count from 1, those of IndexOf from 0. The active plan is held
 * weakly and apart from the list: removing a plan does not reset it, and it reads as null once
 * nothing owns the plan. Setting the active state ends in the refresh hook; adding and removing do
 * not call it.
 */
#include "model/clsBegrotingen.h"

#include "frame/Err.h"
#include "frame/Guard.h"
#include "platform/ado/TextCompare.h"

namespace {
constexpr long kKeyInUse = 457;
}

clsBegrotingen::PlanPtr clsBegrotingen::add(PlanPtr cPlan)
{
    if (!cPlan) return nullptr;
    Guard guard("clsBegrotingen.Add");
    // The search runs inside the guarded step, so a retry looks again and succeeds once the path
    // is free.
    const bool added = guard.Run([&] {
        if (IndexOf(cPlan->WorkingDatabase()) >= 0)
            throw Err(kKeyInUse, "Deze sleutel is al gekoppeld aan een element van deze verzameling");
        plans_.push_back(cPlan);
    });
    return added ? cPlan : nullptr;
}

int clsBegrotingen::IndexOf(std::string_view workingDatabase) const
{
    for (std::size_t i = 0; i < plans_.size(); ++i)
        if (ado::EqualsNoCase(plans_[i]->WorkingDatabase(), workingDatabase)) return int(i);
    return -1;
}

clsBegrotingen::PlanPtr clsBegrotingen::Item(int index) const
{
    if (index < 1 || index > int(plans_.size())) return nullptr;
    return plans_[std::size_t(index - 1)];
}

clsBegrotingen::PlanPtr clsBegrotingen::Item(std::string_view workingDatabase) const
{
    const int at = IndexOf(workingDatabase);
    return at < 0 ? nullptr : plans_[std::size_t(at)];
}

void clsBegrotingen::Remove(int index)
{
    if (index >= 1 && index <= int(plans_.size())) plans_.erase(plans_.begin() + (index - 1));
}

void clsBegrotingen::Remove(std::string_view workingDatabase)
{
    const int at = IndexOf(workingDatabase);
    if (at >= 0) plans_.erase(plans_.begin() + at);
}

void clsBegrotingen::Clear()
{
    plans_.clear();
}

bool clsBegrotingen::CloseAll()
{
    // Each plan takes itself out while it closes; the copy keeps the walk
    // steady and every plan alive until its own closing has returned.
    const std::vector<PlanPtr> snapshot = plans_;
    Guard guard("clsBegrotingen.CloseAll");
    bool allClosed = true;
    for (const PlanPtr& plan : snapshot) {
        // Either an error or a refusal ends the walk; plans closed before it stay closed.
        if (!guard.Run([&] { allClosed = plan->CloseFile(); }) ) return false;
        if (!allClosed) return false;
    }
    return true;
}

int clsBegrotingen::PlanCount() const
{
    int count = 0;
    for (const PlanPtr& plan : plans_)
        if (plan) ++count;
    return count;
}

void clsBegrotingen::SetActivePlan(const PlanPtr& plan)
{
    // Recorded first, so whatever runs while the window comes forward already finds this plan
    // active. Null clears it.
    active_ = plan;
    if (plan) plan->BringWindowToFront();
    Refresh();
}

void clsBegrotingen::SetBasisActive(bool active)
{
    basisActive_ = active;
    Refresh();
}

void clsBegrotingen::Refresh()
{
    if (RefreshControls) RefreshControls();
}

clsBegrotingen& Begrotingen()
{
    static clsBegrotingen collection;
    return collection;
}
