#pragma once
// What the row-appearance table needs of an open plan to repaint its grid:
// the plan document implements it (the table never sees the plan's window).

#include <string>

class Grid;

class AppearancePlan {
public:
    virtual ~AppearancePlan() = default;

    // The plan window's element grid.
    virtual Grid& PlanGrid() = 0;
    // The plan window's nesting lock: true adds one, false removes one.
    virtual void SetLocked(bool locked) = 0;
    // Re-applies the colours of one row of the plan grid: its appearance to
    // the whole row, and the read-only cells and pictures of its kind.
    // rowKey is the row's data, the row key text.
    virtual void RowColors(const std::string& rowKey, long row) = 0;
    // Rebuilds the years grid from the plan grid.
    virtual void ReadTaken() = 0;
};
