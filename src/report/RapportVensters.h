#pragma once
// The report windows as the report run sees them: the report chooser, the
// progress window, the status bar and the busy cursor. The run talks to them
// only through this, so that the engine stays below the windows; the report
// windows implement it and tests fake it.

#include "RapportDef/RapportDefEnums.h"

#include <string>

class cAfdrDef;
class clsPlan;

class RapportVensters {
public:
    virtual ~RapportVensters() = default;

    // The chooser, modal: opens the report-definition file through `store`,
    // lets the user pick and edit definitions and answers the action (-1
    // when cancelled). On OK it sets `rapportNummer` to the chosen definition
    // and stores the store's Device as the last report device.
    virtual enumAfdrukPlan KiesRapport(cAfdrDef& store, clsPlan& plan, enumAfdrukPlan actie,
                                       int& rapportNummer) = 0;

    // The progress window: the cancel button shows only for action 1.
    virtual void VoortgangInit(int actie) = 0;
    virtual void VoortgangTekst(const std::string& tekst) = 0;
    virtual void VoortgangZetten(int procent) = 0;
    virtual void VoortgangWeg() = 0;
    // Whether the user pressed the progress window's cancel button; lets
    // waiting events run.
    virtual bool Geannuleerd() = 0;

    virtual void Status(const std::string& tekst) = 0;  // panel 1 of the status bar
    virtual void Zandloper(bool aan) = 0;
};

// The printer device chosen for the last report (empty at start); the
// chooser's OK sets it.
std::string& LaatsteRapportApparaat();
