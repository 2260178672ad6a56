#pragma once
// The report windows of the program, as the report run and its output device
// see them: the chooser, the progress window, the status bar and busy cursor,
// and the preview window. The program installs one instance for all runs.

#include "report/RapportVensters.h"
#include "report/RapportVoorbeeld.h"

#include <functional>
#include <memory>
#include <string>

class QDialog;
class frmRapport;
class frmRapportVoortgang;

class RapportSchermen : public RapportVensters, public RapportVoorbeeld {
public:
    // `programmaMap` holds rapport.zqt and rapport/; empty: the program's
    // own template and data folder.
    explicit RapportSchermen(std::string programmaMap = {});
    ~RapportSchermen() override;

    enumAfdrukPlan KiesRapport(cAfdrDef& store, clsPlan& plan, enumAfdrukPlan actie, int& rapportNummer) override;

    void VoortgangInit(int actie) override;
    void VoortgangTekst(const std::string& tekst) override;
    void VoortgangZetten(int procent) override;
    void VoortgangWeg() override;
    bool Geannuleerd() override;

    void Status(const std::string& tekst) override;
    void Zandloper(bool aan) override;

    void SetCaption(const QString& caption) override { caption_ = caption; }
    void ToonModaal(const printer::PrintSurface& surface, int pagina) override;

    // The progress window while a run shows it; nullptr otherwise.
    frmRapportVoortgang* Voortgang() const { return voortgang_.get(); }
    // Called with the chooser before it is shown, so that the program can
    // change it further (the columns and options windows are given here already).
    std::function<void(frmRapport&)> kiezerInrichten;

private:
    std::string programmaMap_;
    std::unique_ptr<frmRapportVoortgang> voortgang_;
    QString caption_ = "Afdrukvoorbeeld";
    bool zandloper_ = false;
};
