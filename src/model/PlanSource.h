#pragma once
// What the element tree reads of the plan it is built for: its database,
// its view mode and its year range. The plan document implements it.

class clsDataBase;

class PlanSource {
public:
    virtual ~PlanSource() = default;
    virtual clsDataBase& DataBase() = 0;
    virtual long ViewMode() const = 0;  // -3 defects, -2 amounts, -1 quantities, >0 a sort view
    virtual int StartJaar() const = 0;
    virtual int EindJaar() const = 0;
};
