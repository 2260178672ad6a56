#pragma once
// The program's two tool windows over the active grid, the find window and
// the group-edit window, made on first use and made anew after they were
// unloaded. The program's entry hands their factories to the frame.

#include "frame/ProgramParts.h"

#include <memory>

class frmEdit;
class frmZoeken;

class PlanToolWindows {
public:
    PlanToolWindows();
    ~PlanToolWindows();
    PlanToolWindows(const PlanToolWindows&) = delete;
    PlanToolWindows& operator=(const PlanToolWindows&) = delete;

    // The window when it is loaded; with `make` a new one when it is not.
    ToolWindow* Find(bool make);
    ToolWindow* Edit(bool make);
    // Puts both factories into the program's parts.
    void Install(ProgramParts& parts);

    frmZoeken* FindWindow() const { return find_.get(); }
    frmEdit* EditWindow() const { return edit_.get(); }

private:
    std::unique_ptr<frmZoeken> find_;
    std::unique_ptr<frmEdit> edit_;
};
