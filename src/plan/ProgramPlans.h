#pragma once
// The open plans as the frame works on them: the program-wide collection
// (Begrotingen()) seen through one adapter per plan, and the opening of new,
// chosen and left-over plans.

#include "frame/ProgramParts.h"
#include "plan/PlanFrameAdapter.h"
#include "plan/ProgramPlanHost.h"

#include <map>
#include <memory>

class PlanDocument;

class ProgramPlans : public OpenPlans {
public:
    FramePlan* ActivePlan() override;
    std::vector<FramePlan*> Plans() override;
    bool IsOpen(const std::string& workingDatabase) override;
    bool BasisActive() const override;
    bool NewPlan() override;
    bool OpenPlan(const std::string& path) override;
    bool RecoverPlan(const std::string& workingDatabase) override;
    bool Recoverable(const std::string& workingDatabase) override;
    bool HoldsWork(const std::string& workingDatabase) override;
    bool CloseAll() override;

    // The program around the plans, for the windows the entry hands in.
    ProgramPlanHost& Host() { return host_; }

private:
    // The adapter of an open plan, made on first use; adapters of plans that
    // closed are dropped.
    FramePlan* AdapterOf(const std::shared_ptr<PlanDocument>& plan);
    void DropClosed();

    ProgramPlanHost host_;
    std::map<const PlanDocument*, std::unique_ptr<PlanFrameAdapter>> adapters_;
};
