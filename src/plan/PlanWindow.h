#pragma once
// The plan window (frmPlan) as the plan document sees it. The document has it
// made by its host, hands it itself, shows it, writes its caption, stores its
// placement and the element grid's layout in the plan's settings, forwards
// three menu commands to it and unloads it when the plan closes. The window
// implements this; tests fake it.

#include <string>

class QWidget;
class clsPlan;

class PlanWindow {
public:
    virtual ~PlanWindow() = default;

    // The plan the window shows; nullptr when the plan goes.
    virtual void SetPlanData(clsPlan* plan) = 0;
    // Shows the window modeless. Its loading places it from the plan's
    // settings, reads the plan into its grids and writes the caption.
    virtual void Show() = 0;
    // Runs the window's unload. Its close request may call clsPlan::CloseFile
    // meanwhile, which then finds the plan closing and answers True.
    virtual void Unload() = 0;
    virtual void BringToFront() = 0;

    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;

    // The form whose placement is stored under "Position" / its name.
    virtual QWidget& Form() = 0;

    // The element grid vsPlan: its ID ("frmPlan.vsPlan"), its full
    // column-definition string, and clearing the definitions' changed flag.
    virtual std::string PlanGridID() const = 0;
    virtual std::string PlanGridColumns() const = 0;
    virtual void ClearPlanGridColumnChanged() = 0;

    // Menu commands of the window that the main toolbar reaches through the
    // plan: add to the current row's composition, the tree column on or off,
    // the years overview on or off.
    virtual void VoegToeChild() = 0;
    virtual void StructuurAanUit() = 0;
    virtual void JarenOverzichtAanUit() = 0;
};
