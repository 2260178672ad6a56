// frmPlan: the write-back of an edited element-grid cell into the plan (see
// PlanCellWriter). The element grid's validate-edit handler and the group
// edit call it inside the undo group they opened.
#include "windows/plan/frmPlan.h"

#include "windows/plan/PlanCellWriter.h"

bool frmPlan::UpdateValue(long row, const std::string& colKey, std::string& value)
{
    if (!plan_ || !vsPlan_) return false;
    PlanCellWriter writer(*plan_, *vsPlan_);
    return writer.UpdateValue(row, colKey, value);
}
