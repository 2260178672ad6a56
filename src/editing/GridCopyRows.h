#pragma once
// The rows of one of the program's grids as the copy buffer copies from and
// pastes into them: the plan window's element grid, or the library window's
// overview and substantiation grids. The grid's window lends its nesting lock
// (a grid without one is only kept from redrawing).

#include "editing/CopyGrid.h"

#include <functional>

class Grid;

class GridCopyRows : public CopyGrid {
public:
    explicit GridCopyRows(Grid& grid, std::function<void(bool)> lock = {}) : grid_(grid), lock_(std::move(lock)) {}

    long Row() const override;
    void SetRow(long row) override;
    long SelectionCount() const override;
    long SelectionRow(long index) const override;
    clsKey RowKey(long row) const override;
    long RowOutlineLevel(long row) const override;
    long KeyRow(const clsKey& key) const override;
    void Collapse(long row) override;
    void Reveal(long row) override;
    void SelectOnly(long row) override;
    void SetLocked(bool locked) override;

private:
    Grid& grid_;
    std::function<void(bool)> lock_;
};
