#pragma once
// One year of an action's maintenance cycle (see clsCyclus): whether
// something falls due in it, from which year it was moved, its quantity and
// its cost per occurrence.

#include "platform/ado/Variant.h"

class clsJaar {
public:
    enum eJaarType : int {
        jtNone = 0,        // a year of the cycle in which nothing falls due
        jtOccurrence = 1,  // an occurrence of the cycle
        jtExtra = 2,       // a year added by hand
    };

    // A free value for callers; the plan document keeps a number of its own
    // here while it fills its years grid.
    const ado::Variant& Tag() const { return tag_; }
    void SetTag(const ado::Variant& value) { tag_ = value; }

    double Aantal() const { return aantal_; }
    void SetAantal(double value) { aantal_ = value; }

    double Kosten() const { return kosten_; }
    void SetKosten(double value) { kosten_ = value; }

    // The year this object stands for.
    int Jaar() const { return jaar_; }
    void SetJaar(int value) { jaar_ = value; }

    // For an occurrence, the year in which it fell due before any move.
    int Oorspronkelijk() const { return oorspronkelijk_; }
    void SetOorspronkelijk(int value) { oorspronkelijk_ = value; }

    bool Overslaan() const { return overslaan_; }
    void SetOverslaan(bool value) { overslaan_ = value; }

    bool Verschoven() const { return jaar_ != oorspronkelijk_; }

    int JaarType() const { return jaarType_; }
    void SetJaarType(int value) { jaarType_ = value; }

    // Set by the report engine to leave the year out of its totals.
    bool Filter() const { return filter_; }
    void SetFilter(bool value) { filter_ = value; }

private:
    // In this order the fields take 40 bytes without gaps.
    ado::Variant tag_;
    int jaar_ = 0;
    int oorspronkelijk_ = 0;
    double aantal_ = 0.0;
    double kosten_ = 0.0;
    int jaarType_ = jtNone;
    bool overslaan_ = false;
    bool filter_ = false;
};
