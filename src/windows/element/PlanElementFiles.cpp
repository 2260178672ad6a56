/*
 * Passes the photo and document procedures' requests for tables and new IDs on to one open plan,
 * held by reference, so the plan must outlive this object.
 */
#include "windows/element/PlanElementFiles.h"

#include "frame/Global.h"
#include "frame/ProgramPaths.h"
#include "plan/clsPlan.h"

PlanElementFiles::PlanElementFiles(clsPlan& plan)
    : PlanElementFiles(plan, Global::Settings(), ProgramPaths::ProgramFolder() + "/")
{
}

PlanElementFiles::PlanElementFiles(clsPlan& plan, clsINI* settings, std::string programFolder)
    : plan_(plan), settings_(settings), programFolder_(std::move(programFolder))
{
}

ado::RecordsetPtr PlanElementFiles::PlanTable(long tableKind)
{
    // Any other table kind gets a null recordset instead of the plan's data.
    if (tableKind != clsPlan::tkFoto && tableKind != clsPlan::tkDocument) return nullptr;
    return plan_.DataSet(tableKind);
}

long PlanElementFiles::NewID() { return plan_.NewID(); }
