#pragma once
// A stand-in for the plan window: it keeps its caption, tells the test what
// the plan did to it through a record that outlives it, and on unload calls
// back into the plan as the real window's close request does.

#include "plan/PlanWindow.h"
#include "plan/clsPlan.h"

#include <QWidget>

#include <string>

namespace testing_support {

struct WindowRecord {
    clsPlan* plan = nullptr;
    std::string caption = "Begroting";
    int shows = 0;
    int unloads = 0;
    int toFront = 0;
    int columnChangedClears = 0;
    int voegToeChild = 0;
    int structuur = 0;
    int jarenOverzicht = 0;
    bool nestedCloseResult = false;
};

class FakePlanWindow : public PlanWindow {
public:
    explicit FakePlanWindow(WindowRecord& record) : record_(record)
    {
        form_.setObjectName("frmPlan");
        form_.setGeometry(100, 60, 500, 400);
    }

    void SetPlanData(clsPlan* plan) override { record_.plan = plan; }
    void Show() override { ++record_.shows; }
    void Unload() override
    {
        ++record_.unloads;
        if (record_.plan) record_.nestedCloseResult = record_.plan->CloseFile();
    }
    void BringToFront() override { ++record_.toFront; }
    std::string Caption() const override { return record_.caption; }
    void SetCaption(const std::string& caption) override { record_.caption = caption; }
    QWidget& Form() override { return form_; }
    std::string PlanGridID() const override { return "frmPlan.vsPlan"; }
    std::string PlanGridColumns() const override { return "[KEY=sCode][CAP=Code][WID=1200]"; }
    void ClearPlanGridColumnChanged() override { ++record_.columnChangedClears; }
    void VoegToeChild() override { ++record_.voegToeChild; }
    void StructuurAanUit() override { ++record_.structuur; }
    void JarenOverzichtAanUit() override { ++record_.jarenOverzicht; }

private:
    WindowRecord& record_;
    QWidget form_;
};

}  // namespace testing_support
