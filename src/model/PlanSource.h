#pragma once
// What the element tree reads of the plan it is built for: its database,
// its view mode, its year range and the tables it holds open. The plan
// document implements it.

class clsDataBase;

namespace ado {
class Recordset;
}

class PlanSource {
public:
    virtual ~PlanSource() = default;
    virtual clsDataBase& DataBase() = 0;
    virtual long ViewMode() const = 0;  // -3 defects, -2 amounts, -1 quantities, >0 a sort view
    virtual int StartJaar() const = 0;
    virtual int EindJaar() const = 0;
    // The tables of elements (all but the plan's own top element) and of
    // links as the plan holds them open for editing, equal to the database;
    // nullptr where it holds none. The tree's shape is read from them rather
    // than asked of the database again.
    virtual ado::Recordset* OpenElements() { return nullptr; }
    virtual ado::Recordset* OpenLinks() { return nullptr; }
    // Likewise the cycles, and the sort codes, their options and the
    // elements' links to them: a sort view's tree is read from them.
    virtual ado::Recordset* OpenCycles() { return nullptr; }
    virtual ado::Recordset* OpenSortCodes() { return nullptr; }
    virtual ado::Recordset* OpenSortOptions() { return nullptr; }
    virtual ado::Recordset* OpenSortLinks() { return nullptr; }
};
