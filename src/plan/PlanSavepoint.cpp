/*
 * Opens a savepoint on construction and releases it on destruction; a failure of either is
 * swallowed.
 */
#include "plan/PlanSavepoint.h"

#include "platform/ado/Connection.h"

#include <exception>

namespace {
const char* const kName = "plan_edit";
}

PlanSavepoint::PlanSavepoint(ado::Connection* connection)
{
    if (!connection) return;
    try {
        connection->Execute(std::string("SAVEPOINT ") + kName);
        // Set only once the savepoint is open, so the destructor releases none that failed to
        // open.
        connection_ = connection;
    } catch (const std::exception&) {
        // The command then writes without one, a row at a time.
    }
}

PlanSavepoint::~PlanSavepoint()
{
    if (!connection_) return;
    try {
        connection_->Execute(std::string("RELEASE ") + kName);
    } catch (const std::exception&) {
    }
}
