#pragma once
// The write-back of one edited cell of a plan window's element grid into the
// plan: the only road by which a typed value, or one the group edit applies,
// reaches the tables Element, Koppel, Cyclus, Gebrek and SorteerKoppel.
//
// It checks the entry and corrects it where the column asks for it (cut to
// the field's width, arithmetic worked out, rounded, clamped), asks where a
// value looks wrong, writes the changed fields through the plan's own
// recordsets (so the caller's open undo group records every write) and starts
// the plan's roll-ups. It opens no undo group of its own and keeps nothing
// between calls.

#include "model/clsKey.h"

#include <string>

class Grid;
class clsPlan;

class PlanCellWriter {
public:
    PlanCellWriter(clsPlan& plan, Grid& grid) : plan_(plan), grid_(grid) {}

    // Writes the entry of the cell in `row` (0 or less, or past the last row:
    // the current row) and column `colKey`. On return `entry` holds what the
    // cell must show. True when the grid may keep the entry; false when it
    // was refused (the element is gone, a check or the user said no, or the
    // database refused a write). Every accepted call marks the plan changed;
    // a refused write ends the call, keeping what was written before and the
    // plan's changed mark as it was.
    bool UpdateValue(long row, const std::string& colKey, std::string& entry);

    // Whether an entry is written as a number alone yet cannot be read as
    // one (1,250,00); the user is told so. Such an entry is refused rather
    // than worked out as arithmetic to 0.
    static bool MistypedNumber(const std::string& entry);

private:
    // Each handler answers false when it refuses the entry.
    bool Dispatch(const std::string& colKey, std::string& entry);
    bool Code(std::string& entry);
    bool Description(std::string& entry);
    bool Unit(std::string& entry);
    bool Price(std::string& entry);
    bool Quantity(std::string& entry);
    bool Factor(std::string& entry);
    bool LinkType(const std::string& entry);
    bool Cycle(const std::string& colKey, std::string& entry);
    bool StartYear(const std::string& entry);
    bool EndYear(const std::string& entry);
    bool Defect(const std::string& colKey, std::string& entry);
    bool SortCode(const std::string& colKey, std::string& entry);

    // The number an entry stands for: read as typed (a point or a comma as
    // decimal separator, thousands grouped or not), or worked
    // out as a calculation (0 when it cannot be); a calculation's result
    // replaces the entry's text.
    static double EntryNumber(std::string& entry);
    // The value picked in the open drop-down editor of the column; without
    // an open editor the entry itself (its item's data when it names an item
    // of the column's list).
    std::string PickedData(const std::string& colKey, const std::string& entry) const;
    long CellYear(const char* colKey) const;
    std::string LinkTypeCell() const;
    double FactorFromQuantity(double quantity) const;
    bool LinkPresent() const;
    bool AskYear(long year) const;

    clsPlan& plan_;
    Grid& grid_;
    clsKey key_;
    long row_ = 0;
};
