/*
 * Builds the command state, the plans, the report screens, the library and the tool windows, and
 * joins them by filling in each other's hooks. The constructor hands raw pointers and callbacks to
 * program-wide places and to parts_, while this object keeps the ownership. The destructor empties
 * the program-wide hooks first, because the members they point to are destroyed right after its
 * body.
 */
#include "windows/plan/ProgramWindows.h"

#include "editing/GridCopyRows.h"
#include "editing/ProgramCopyList.h"
#include "editing/clsCopyList.h"
#include "frame/Global.h"
#include "frame/clsMenu.h"
#include "frame/frmMain.h"
#include "library/ProgramLibrary.h"
#include "model/clsBegrotingen.h"
#include "plan/ProgramPlans.h"
#include "report/clsRapportLibAfdrukken.h"
#include "report/mRapportPrinten.h"
#include "report/windows/RapportSchermen.h"
#include "windows/element/frmObject.h"
#include "windows/plan/PlanToolWindows.h"
#include "windows/plan/frmPlan.h"
#include "windows/setup/frmNewPlan.h"

ProgramWindows::ProgramWindows()
    : menu_(std::make_unique<clsMenu>()),
      plans_(std::make_unique<ProgramPlans>()),
      rapportSchermen_(std::make_unique<RapportSchermen>()),
      library_(std::make_unique<ProgramLibrary>()),
      toolWindows_(std::make_unique<PlanToolWindows>())
{
    Global::SetMenu(menu_.get());
    // The plans make their windows and reports through these host hooks, so they must be set
    // before a plan is opened.
    plans_->Host().newPlanDialog = &frmNewPlan::ShowFor;
    plans_->Host().planWindow = [] { return std::make_unique<frmPlan>(); };
    plans_->Host().elementWindow = [] { return std::make_unique<frmObject>(Global::MainWindow()); };
    clsRapportLibAfdrukken::Instance().SetVoorbeeld(rapportSchermen_.get());
    mRapportPrinten::Installeer(rapportSchermen_.get(), &clsRapportLibAfdrukken::Instance());
    plans_->Host().printReport = &mRapportPrinten::RapportAfdrukken;
    plans_->Host().exportReport = [](int kind, const std::string& file) {
        mRapportPrinten::RapportExporteren(std::int16_t(kind), file);
    };
    parts_.plans = plans_.get();
    parts_.library = library_.get();
    library_->Host().copyRows = [](clsBasis& basis, Grid& grid, const std::function<void(bool)>& lock) {
        GridCopyRows rows(grid, lock);
        ProgramCopyList().CopyBasis(rows, basis);
    };
    // The callbacks hold the plain pointer, so they may be called only while menu_ lives.
    clsMenu* menu = menu_.get();
    parts_.refreshControls = [menu] { menu->RefreshControls(); };
    parts_.refreshRecentFiles = [menu](const std::string& path) { menu->RefreshRecentFiles(path); };
    Begrotingen().RefreshControls = parts_.refreshControls;
    toolWindows_->Install(parts_);
    // Release destroys the library ahead of the other members; from then on Library() has no
    // object to return.
    parts_.release = [this] { library_.reset(); };
}

ProgramWindows::~ProgramWindows()
{
    Begrotingen().RefreshControls = nullptr;
    mRapportPrinten::Installeer(nullptr, nullptr);
    clsRapportLibAfdrukken::Instance().SetVoorbeeld(nullptr);
    Global::SetMenu(nullptr);
}
