#pragma once
// What a report definition's options looked like when a window opened: every
// column of the current options row, of the definition's filter rows and of
// its style rows, and the project data. Terug puts back whatever was changed
// since, so that a window the user cancels leaves the definition as it found
// it, although its controls write their columns as the user goes.

#include "RapportDef/cAfdrProjectInfo.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <memory>
#include <vector>

class cAfdrDef;

class OptiesMoment {
public:
    // The options, filter and style rows and the project data; with
    // alleenStijlen only the style rows.
    void Vastleggen(cAfdrDef& store, bool alleenStijlen = false);
    void Terug();

private:
    struct Rij {
        ado::Bookmark plaats;
        std::vector<ado::Variant> waarden;
    };
    struct Rijen {
        std::shared_ptr<ado::Recordset> recordset;
        std::vector<Rij> rijen;
        ado::Bookmark huidige;
        bool leeg = true;
    };

    static Rijen Lees(const std::shared_ptr<ado::Recordset>& rs, bool alleenHuidige);
    static void Zet(Rijen& rijen);

    cAfdrDef* store_ = nullptr;
    cAfdrProjectInfo project_;
    std::vector<Rijen> delen_;
};
