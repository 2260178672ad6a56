#include "plan/SaveProgress.h"

#include "frame/Global.h"
#include "plan/PlanCopy.h"

#include <string_view>

namespace {

// How far the save is once a step is done, after the time each step takes
// on a large plan: the check of the working copy, its copy, the backup of
// the old file.
long PercentAt(std::string_view point)
{
    if (point == "checked") return 35;
    if (point == "copied") return 65;
    if (point == "backup") return 95;
    if (point == "placed") return 100;
    return 0;
}

}  // namespace

SaveProgress::SaveProgress()
{
    Global::Progress(1);
    PlanCopy::SetStepListener([](std::string_view point) {
        if (const long percent = PercentAt(point)) Global::Progress(percent);
    });
}

SaveProgress::~SaveProgress()
{
    PlanCopy::SetStepListener({});
    Global::Progress(0);
}
