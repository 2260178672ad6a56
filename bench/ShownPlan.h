#pragma once
// A plan file opened with its real window, shown offscreen at 1200 by 800,
// for the benchmarks that drive the plan window; closed unsaved.

#include "BenchPlanHost.h"
#include "PlanClosing.h"

#include "grid/Grid.h"
#include "model/Structs.h"
#include "model/clsBegrotingen.h"
#include "model/clsKey.h"
#include "plan/clsPlan.h"
#include "platform/ui/Script.h"
#include "windows/plan/frmPlan.h"

#include <QApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The plan opens with its real window.
class WindowPlanHost : public BenchPlanHost {
public:
    std::unique_ptr<PlanWindow> CreatePlanWindow() override { return std::make_unique<frmPlan>(); }
};

struct ShownPlan {
    WindowPlanHost host;
    std::string path;
    std::shared_ptr<clsPlan> plan;
    frmPlan* window = nullptr;

    explicit ShownPlan(std::string file) : path(std::move(file))
    {
        ui::Script quiet;
        plan = std::make_shared<clsPlan>(host);
        std::string opened = path;
        if (!plan->OpenFile(opened, true)) {
            plan.reset();
            return;
        }
        Begrotingen().SetActivePlan(plan);
        window = dynamic_cast<frmPlan*>(plan->PlanWindow());
        if (!window) return;
        window->Form().resize(1200, 800);
        window->Form().show();
        QApplication::processEvents();
    }
    ~ShownPlan()
    {
        if (!plan) return;
        CloseShownPlanUnsaved(*plan);
        Begrotingen().Clear();
    }
    ShownPlan(const ShownPlan&) = delete;
    ShownPlan& operator=(const ShownPlan&) = delete;
    Grid& Rows() { return *window->PlanGrid(); }
    flex::FlexGrid& Inner() { return Rows().vsGrid(); }
};

// Rows without children of the actions' level, `count` of them, selected;
// their element IDs.
inline std::vector<std::int64_t> SelectLeaves(ShownPlan& open, long count)
{
    Grid& rows = open.Rows();
    flex::FlexGrid& grid = open.Inner();
    std::vector<std::int64_t> ids;
    rows.Selections().Clear();
    for (long row = grid.FixedRows(); row < grid.Rows() && long(ids.size()) < count; ++row) {
        clsKey key;
        if (!key.FromString(rows.RowData(row)) || key.Kind != Structs::dkAction || grid.Data().HasChildren(row)) continue;
        rows.Selections().add(ado::Variant(row));
        ids.push_back(key.ID);
    }
    return ids;
}

// The row under which the first of the actions stands: a paste's target.
inline long TargetRow(ShownPlan& open, std::int64_t firstId)
{
    clsKey key;
    key.InitKey(Structs::dkAction, int(firstId), 0);
    const long row = open.Inner().Data().GetNode(key.ToString());
    return row > 0 ? open.Inner().GetNodeRow(row, 1) : -1;
}

}  // namespace bench
