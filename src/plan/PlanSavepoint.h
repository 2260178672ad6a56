#pragma once
// Holds the writes of one editing command in one transaction of the plan's
// working copy for as long as it lives: a roll-up or a deletion writes a row
// at a time through the recordsets, and each write on its own would be a
// transaction of its own, with its journal written and flushed to disk. What
// was written stays written when the command fails part-way: the savepoint
// is released, never rolled back. Savepoints nest, so a command inside
// another's transaction joins it.

#include <string>

namespace ado { class Connection; }

class PlanSavepoint {
public:
    // Nothing is held without a connection.
    explicit PlanSavepoint(ado::Connection* connection);
    ~PlanSavepoint();
    PlanSavepoint(const PlanSavepoint&) = delete;
    PlanSavepoint& operator=(const PlanSavepoint&) = delete;

private:
    ado::Connection* connection_ = nullptr;
};
