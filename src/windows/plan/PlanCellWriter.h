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

#include <optional>
#include <string>

class Grid;
class clsPlan;

class PlanCellWriter {
public:
    PlanCellWriter(clsPlan& plan, Grid& grid) : plan_(plan), grid_(grid) {}

    // What the caller hands over: a text as typed, or the data of an item
    // picked from the column's list elsewhere (the group edit's own list),
    // which for a sort-code column is the option's ID. An option's text may
    // itself be a number ("21"), so the two are never guessed from the text.
    enum class Entry { typed, picked };

    // Writes the entry of the cell in `row` (0 or less, or past the last row:
    // the current row) and column `colKey`. On return `entry` holds what the
    // cell must show. True when the grid may keep the entry; false when it
    // was refused (the element is gone, a check or the user said no, or the
    // database refused a write). Every accepted call marks the plan changed;
    // a refused write ends the call, keeping what was written before and the
    // plan's changed mark as it was.
    // An item picked in the element grid's own open list counts as picked
    // whatever `kind` says.
    bool UpdateValue(long row, const std::string& colKey, std::string& entry, Entry kind = Entry::typed);

    // The number a typed entry stands for: read in the user's notation
    // (thousands grouped or not), or worked out as a calculation (2*3); 0
    // for an empty entry. Nothing for a mistyped number (1,250,00), a text
    // that is neither, or a number beyond any amount (WithinAnAmount).
    static std::optional<double> TypedNumber(const std::string& entry);
    // Whether an entry for a number column is no number (TypedNumber gives
    // nothing); the user is told so, and the entry is refused rather than
    // stored as 0.
    static bool MistypedNumber(const std::string& entry);
    // Whether the number of an entry for a whole-number column lies beyond
    // what the column holds; the user is told so, as of a mistyped number.
    static bool NoWholeNumber(const std::string& entry);
    // The decimals a number column keeps (2 for a price, 3 for a quantity or
    // factor); -1 for a column that is not rounded.
    static int Decimals(const std::string& colKey);

private:
    static bool WithinAnAmount(double value);
    void ShowStoredRow();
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

    // The number of an entry that MistypedNumber let pass (TypedNumber); a
    // calculation's result replaces the entry's text.
    static double EntryNumber(std::string& entry);
    // The data of the item picked for the entry: handed over as picked, or
    // picked in the element grid's open list; nothing for a typed entry.
    std::optional<std::string> Picked(const std::string& entry) const;
    // The value picked for the column; for a typed entry the entry itself
    // (its item's data when it names an item of the column's list).
    std::string PickedData(const std::string& colKey, const std::string& entry) const;
    // The ID of the option of sort code `sortID` whose `field` (ID_Optie or
    // sOptie) holds `value`; 0 when none does.
    long OptionOfCode(long sortID, const char* field, const std::string& value) const;
    long CellYear(const char* colKey) const;
    std::string LinkTypeCell() const;
    double FactorFromQuantity(double quantity) const;
    bool LinkPresent() const;
    bool AskYear(long year) const;

    clsPlan& plan_;
    Grid& grid_;
    clsKey key_;
    long row_ = 0;
    Entry entryKind_ = Entry::typed;
};
