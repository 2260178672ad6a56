#pragma once
// The plan's project data that the report window hands to the store for the
// page header; copied into the options row when the options are read with
// overrule.

#include <string>

struct cAfdrProjectInfo {
    std::string ProjectNr;
    std::string ProjectNaam;
    std::string Valuta;
};
