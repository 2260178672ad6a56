#include "windows/plan/PlanToolWindows.h"

#include "windows/plan/frmEdit.h"
#include "windows/plan/frmZoeken.h"

namespace {

template <class Window>
ToolWindow* Loaded(std::unique_ptr<Window>& window, bool make)
{
    if (window && window->Unloaded()) window.reset();
    if (!window && make) window = std::make_unique<Window>();
    return window.get();
}

}  // namespace

PlanToolWindows::PlanToolWindows() = default;
PlanToolWindows::~PlanToolWindows() = default;

ToolWindow* PlanToolWindows::Find(bool make) { return Loaded(find_, make); }

ToolWindow* PlanToolWindows::Edit(bool make) { return Loaded(edit_, make); }

void PlanToolWindows::Install(ProgramParts& parts)
{
    parts.findWindow = [this](bool make) { return Find(make); };
    parts.editWindow = [this](bool make) { return Edit(make); };
}
