#pragma once
// The photo and document procedures' view of an open plan: its own Foto and
// Document recordsets and ID counter, the settings store and the program
// folder the element window hands on.

#include "windows/element/ElementFilesHost.h"

class clsPlan;

class PlanElementFiles : public ElementFilesHost {
public:
    // The program's settings store and folder unless others are given.
    explicit PlanElementFiles(clsPlan& plan);
    PlanElementFiles(clsPlan& plan, clsINI* settings, std::string programFolder);

    ado::RecordsetPtr PlanTable(long tableKind) override;
    long NewID() override;
    clsINI* Settings() override { return settings_; }
    std::string ProgramFolder() override { return programFolder_; }

private:
    clsPlan& plan_;
    clsINI* settings_;
    std::string programFolder_;
};
