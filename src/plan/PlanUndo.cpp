#include "plan/PlanUndo.h"

#include "frame/Global.h"
#include "frame/clsMenu.h"
#include "plan/clsPlan.h"

PlanUndo::PlanUndo(clsPlan& plan) : plan_(plan), recorder_(list_, *this)
{
    list_.SetPlanData(this);
}

PlanUndo::~PlanUndo()
{
    recorder_.DetachAll();
    list_.SetPlanData(nullptr);
}

void PlanUndo::AttachRecordsets()
{
    recorder_.DetachAll();
    for (long kind : {clsPlan::tkElement, clsPlan::tkKoppel, clsPlan::tkCyclus, clsPlan::tkGebrek,
                      clsPlan::tkSorteerKoppel, clsPlan::tkFoto, clsPlan::tkDocument})
        if (ado::RecordsetPtr recordset = plan_.DataSet(kind)) recorder_.Attach(kind, recordset);
}

ado::RecordsetPtr PlanUndo::DataSet(long eKind) const { return plan_.DataSet(eKind); }

clsDataBase& PlanUndo::DataBase() { return plan_.DataBase(); }

long PlanUndo::InputType() const { return plan_.InputType(); }

void PlanUndo::SetInputType(long value) { plan_.SetInputType(value); }

void PlanUndo::SetKey(const clsKey* cKey) { plan_.SetKey(cKey); }

void PlanUndo::SetEdited(bool value) { plan_.SetEdited(value); }

void PlanUndo::RefreshUndoCommands()
{
    if (clsMenu* menu = Global::Menu()) menu->RefreshUndo();
}
