#pragma once
// The report chooser: the definition manager over the run's report-definition
// store, in which the user picks the definition a run uses and manages the
// definitions (add, copy, delete, page set-up, columns, options). The caller
// sets AfdrDef, AfdrData and eActie, calls Laden, shows the window modally
// and then reads eActie (-1: cancelled) and RapportNummer.

#include "RapportDef/RapportDefEnums.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class cAfdrDef;
class clsPlan;
class uReportDef;

class frmRapport : public QDialog {
public:
    // `programmaMap` holds rapport.zqt and the folder rapport/ with the
    // definitions file; empty: the program's own template and data folder.
    explicit frmRapport(std::string programmaMap, QWidget* owner = nullptr);
    ~frmRapport() override;

    cAfdrDef* AfdrDef = nullptr;
    clsPlan* AfdrData = nullptr;
    enumAfdrukPlan eActie = AfdrukPlan_Definitie;
    std::int16_t RapportNummer = 0;

    // The options and columns windows, which the chooser shows modally for
    // the current definition; the options window answers whether the user
    // confirmed it. Until they are set, both buttons change nothing.
    std::function<bool(cAfdrDef&, clsPlan&)> optiesVenster;
    std::function<void(cAfdrDef&)> kolommenVenster;

    // Opens the definitions file (made from the template when missing), fills
    // the project data and the manager; false, after telling the user, when
    // the file can be neither opened nor made; eActie is then -1.
    bool Laden();
    void ToonHelp();

    std::string DefinitieBestand() const;
    std::string DefinitieSjabloon() const;
    uReportDef& uReportDef1() const { return *uReportDef1_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void KoppelGebeurtenissen();
    void LeesProjectInfo();
    void Bevestigd(std::int16_t nRapportNr);
    void Verwijderen(std::int16_t nID, const std::string& sRapportOmsch, bool& Cancel);
    void Opties(bool& Cancel);

    std::string programmaMap_;
    uReportDef* uReportDef1_;
};
