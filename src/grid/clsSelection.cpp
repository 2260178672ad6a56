/*
 * SetRow stores a row's key and Row searches for it at each call; both treat a failing grid call
 * as no selection.
 */
#include "grid/clsSelection.h"

#include "grid/Grid.h"

long clsSelection::Row() const
{
    if (!grid_ || key_.empty()) return 0;
    try {
        const long row = grid_->FindRow(key_);
        return row > 0 ? row : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void clsSelection::SetRow(long row)
{
    key_.clear();
    if (!grid_ || row <= 0) return;
    try {
        key_ = grid_->RowData(row);
    } catch (const std::exception&) {
        key_.clear();
    }
}
