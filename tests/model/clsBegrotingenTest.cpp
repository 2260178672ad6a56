/*
 * Exercises the collection of open plans with a fake plan that counts how often it is closed or
 * brought to the front. The fake keeps a reference to its collection and removes itself from it
 * when closed, so the collection has to outlive the plan and shrinks while CloseAll is running.
 */
#include "model/clsBegrotingen.h"

#include "platform/ui/Script.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// An open plan as the collection sees it: closing takes it out, unless the
// user answers Cancel.
class FakePlan : public PlanDocument {
public:
    FakePlan(clsBegrotingen& plans, std::string path, bool cancelsClose = false)
        : plans_(plans), path_(std::move(path)), cancelsClose_(cancelsClose)
    {
    }
    std::string WorkingDatabase() const override { return path_; }
    bool CloseFile() override
    {
        ++closeCalls;
        if (cancelsClose_) return false;
        // Gives up the active slot before leaving the collection, so that a closed plan does not
        // stay active.
        if (plans_.ActivePlan().get() == this) plans_.SetActivePlan(nullptr);
        // The test that closes plans holds its own shared_ptr to each, so this object survives its
        // removal.
        plans_.Remove(path_);
        return true;
    }
    void BringWindowToFront() override { ++broughtToFront; }

    int closeCalls = 0;
    int broughtToFront = 0;

private:
    clsBegrotingen& plans_;
    std::string path_;
    bool cancelsClose_;
};

TEST(clsBegrotingenTest, PlansAreFoundByTheirWorkingCopyWithoutRegardToCase)
{
    clsBegrotingen plans;
    auto plan = std::make_shared<FakePlan>(plans, "/tmp/tarvo/Kw4A1.tmp");
    EXPECT_EQ(plans.add(plan), plan);
    EXPECT_EQ(plans.add(nullptr), nullptr);
    EXPECT_EQ(plans.Count(), 1);
    EXPECT_EQ(plans.Item("/TMP/Tarvo/kw4a1.TMP"), plan);
    EXPECT_EQ(plans.Item(1), plan);
    // Positions start at 1, and one past the end gives null instead of an error.
    EXPECT_EQ(plans.Item(2), nullptr);
    EXPECT_FALSE(plans.Exists("/tmp/tarvo/Kw4B2.tmp"));
    plans.Remove("/tmp/tarvo/Kw4B2.tmp");
    plans.Remove(7);
    EXPECT_EQ(plans.PlanCount(), 1);
    plans.Remove("/tmp/TARVO/kw4a1.tmp");
    EXPECT_EQ(plans.PlanCount(), 0);
}

TEST(clsBegrotingenTest, ASecondPlanOnTheSameWorkingCopyGoesToTheErrorDialog)
{
    clsBegrotingen plans;
    plans.add(std::make_shared<FakePlan>(plans, "/tmp/a.tmp"));
    ui::Script script;
    // Has to be in place before add, which opens the dialog and waits for its button.
    script.Window([](QDialog& dialog) { dialog.findChild<QPushButton*>("cmdExitProc")->click(); });
    EXPECT_EQ(plans.add(std::make_shared<FakePlan>(plans, "/TMP/A.tmp")), nullptr);
    EXPECT_EQ(plans.Count(), 1);
}

TEST(clsBegrotingenTest, CloseAllStopsAtThePlanWhoseUserCancels)
{
    clsBegrotingen plans;
    auto first = std::make_shared<FakePlan>(plans, "/tmp/1.tmp");
    auto second = std::make_shared<FakePlan>(plans, "/tmp/2.tmp", true);
    auto third = std::make_shared<FakePlan>(plans, "/tmp/3.tmp");
    for (auto& p : {first, second, third}) plans.add(p);
    plans.SetActivePlan(first);

    EXPECT_FALSE(plans.CloseAll());
    EXPECT_EQ(first->closeCalls, 1);
    EXPECT_EQ(second->closeCalls, 1);
    EXPECT_EQ(third->closeCalls, 0);
    EXPECT_EQ(plans.Count(), 2);
    // The first plan is gone, so the one that refused has moved up to position 1.
    EXPECT_EQ(plans.Item(1), second);
    EXPECT_EQ(plans.ActivePlan(), nullptr);

    // Taken out directly, because its CloseFile would refuse again.
    plans.Remove(second->WorkingDatabase());
    EXPECT_TRUE(plans.CloseAll());
    EXPECT_EQ(plans.Count(), 0);
}

TEST(clsBegrotingenTest, ActivatingRefreshesTheCommandStateAndFrontsOnlyAPlan)
{
    clsBegrotingen plans;
    int refreshes = 0;
    plans.RefreshControls = [&] { ++refreshes; };
    auto plan = std::make_shared<FakePlan>(plans, "/tmp/1.tmp");
    plans.add(plan);

    plans.SetActivePlan(plan);
    EXPECT_EQ(plan->broughtToFront, 1);
    plans.SetActivePlan(nullptr);
    EXPECT_EQ(plan->broughtToFront, 1);
    plans.SetBasisActive(true);
    EXPECT_TRUE(plans.BasisActive());
    // One refresh for each of the two SetActivePlan calls and one for SetBasisActive; adding the
    // plan counts for none.
    EXPECT_EQ(refreshes, 3);
}

}  // namespace
