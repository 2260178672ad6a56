#include "windows/plan/PlanToolWindows.h"

#include "windows/plan/frmEdit.h"
#include "windows/plan/frmZoeken.h"

#include "platform/ReleaseAfterEvent.h"

namespace {

template <class Window>
ToolWindow* Loaded(std::unique_ptr<Window>& window, bool make)
{
    // Asked for from inside the unloaded window's own event, it must not
    // go before that event has returned.
    if (window && window->Unloaded()) platform::ReleaseAfterEvent(std::move(window));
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
