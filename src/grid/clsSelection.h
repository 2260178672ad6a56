#pragma once
// One selected row of a grid, kept by the row's key (its row data text), so
// that it stays on its element when rows are sorted, collapsed or read again;
// a key whose row has left the grid answers row 0.

#include "platform/ado/Variant.h"

#include <string>

class Grid;

class clsSelection {
public:
    clsSelection() = default;
    clsSelection(Grid* grid, std::string key) : grid_(grid), key_(std::move(key)) {}

    void SetGrid(Grid* grid) { grid_ = grid; }

    // The row that carries the key now; 0 without grid or key, or when no row
    // carries it.
    long Row() const;
    // Points the entry at a row by taking the row's key; the key is left
    // empty for a row of 0 or less or without grid.
    void SetRow(long row);

    const std::string& Key() const { return key_; }
    void SetKey(const std::string& key) { key_ = key; }

    // A free value for the host; the grid never reads it.
    ado::Variant Tag;

private:
    Grid* grid_ = nullptr;
    std::string key_;
};
