#pragma once
// What the frame's row helpers need of a grid whose rows form an outline: the
// rows with their outline levels and row data (the row key text), the current
// row, the fixed header rows and the collapsed state of a row's node. The
// program's grid control implements it; the helpers never see more of a grid.
//
// Rows count from 0, fixed rows included; the data rows are FixedRows() to
// Rows() - 1. Every data row is a node of the outline: its parent is the
// nearest row above it with a lower outline level.

#include <string>
#include <string_view>

class OutlineGrid {
public:
    // A node's collapsed state, as the grid reads and sets it.
    enum eCollapsed { flexOutlineExpanded = 0, flexOutlineCollapsed = 2 };

    virtual ~OutlineGrid() = default;

    virtual long Rows() const = 0;       // fixed rows included
    virtual long FixedRows() const = 0;  // the header rows at the top
    // The current row; a row above the data rows (0 or less) when none is.
    virtual long Row() const = 0;
    // 0 for a top row, one more per level below; -1 for a row out of range.
    virtual long RowOutlineLevel(long row) const = 0;
    // The row key text the row carries; empty for a row out of range.
    virtual std::string RowData(long row) const = 0;

    virtual int IsCollapsed(long row) const = 0;
    virtual void SetIsCollapsed(long row, int state) = 0;

    // The row of the node's parent; -1 for a top row, a fixed row or a row out
    // of range. Answered from the outline levels; a grid that keeps its own
    // node index may answer it faster.
    virtual long ParentRow(long row) const;
    // The first data row whose row data is exactly `data`; -1 when none is.
    virtual long FindRow(std::string_view data) const;

    bool IsDataRow(long row) const { return row >= FixedRows() && row < Rows(); }
};
