#pragma once
// The program's list of open plans, each under the path of its working copy
// (compared without regard to case), in the order they were opened; it knows
// the active plan and whether the library window is the active window.
// The collection keeps each plan alive from its registration until its
// closing takes it out.

#include "model/PlanDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class clsBegrotingen {
public:
    using PlanPtr = std::shared_ptr<PlanDocument>;

    // Adds the plan under its working-copy path and answers it; nullptr adds
    // nothing. A path already present goes to the error handler (retry tries
    // again, leave answers nullptr).
    PlanPtr add(PlanPtr cPlan);
    PlanPtr Item(int index) const;  // 1-based; nullptr when there is none
    PlanPtr Item(std::string_view workingDatabase) const;
    bool Exists(std::string_view workingDatabase) const { return Item(workingDatabase) != nullptr; }
    long Count() const { return long(plans_.size()); }
    void Remove(int index);
    void Remove(std::string_view workingDatabase);
    void Clear();
    auto begin() const { return plans_.begin(); }
    auto end() const { return plans_.end(); }

    // Asks every plan, first to last, to close; stops at the first refusal.
    bool CloseAll();
    int PlanCount() const;

    PlanPtr ActivePlan() const { return active_.lock(); }
    void SetActivePlan(const PlanPtr& plan);
    bool BasisActive() const { return basisActive_; }
    void SetBasisActive(bool active);

    // Recomputes the command state; set by start-up to the menu's refresh.
    std::function<void()> RefreshControls;

private:
    int IndexOf(std::string_view workingDatabase) const;  // 0-based; -1 when absent
    void Refresh();

    bool basisActive_ = false;
    std::weak_ptr<PlanDocument> active_;
    std::vector<PlanPtr> plans_;
};

// The one program-wide collection.
clsBegrotingen& Begrotingen();
