#pragma once
// One report run over a plan: the user chooses a definition, the page is set
// up from it, two passes go over the plan's element tree (the first prepares
// selection, filters and totals, the second prints), the pages are numbered
// and the document goes to the output the action asks for: printer, preview,
// PDF file, spreadsheet or XML file. Made fresh for every run.
//
// Everything is laid out in twips on the program-wide output device; the
// report windows are reached through RapportVensters.

#include "report/RtfHulpBox.h"
#include "report/clsRapportAfdrKolom.h"

#include "RapportDef/RapportDefEnums.h"
#include "model/clsCyclus.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RapportVensters;
class XmlKnoop;
class cAfdrDef;
class clsElement;
class clsElementen;
class clsPlan;
class clsRapport2XML;
class clsRapportLibAfdrukken;
struct cAfdrOptie;

class clsRapportAfdrukPlan {
public:
    // `programmaMap` holds rapport.zqt, rapport/ and xml/; empty: the program folder.
    clsRapportAfdrukPlan(RapportVensters& vensters, clsRapportLibAfdrukken& apparaat, std::string programmaMap = {});
    ~clsRapportAfdrukPlan();
    clsRapportAfdrukPlan(const clsRapportAfdrukPlan&) = delete;
    clsRapportAfdrukPlan& operator=(const clsRapportAfdrukPlan&) = delete;

    void Maken(const std::string& sDocName, enumAfdrukPlan actie, clsPlan& plan);
    // Only the chooser, for managing the definitions: nothing is printed.
    void BeheerDefinities(clsPlan& plan);

    void LeesAfdrukInstellingen(std::int16_t nRapportNr);
    void NieuwePagina();
    void KolomInit();
    void SetDB(const std::string& bestand) { db_ = bestand; }

    // Amount and quantity texts of the rows and totals.
    std::string fnsBedrag(const ado::Variant& waarde) const;
    static std::string fnsAantal(const ado::Variant& waarde);
    static std::string fnsDatumISO(const std::string& sText);
    static std::string fnCyclusOmschr(long n, long cyclusType);
    std::int16_t fnnHoogsteNiveau() const;

    void HfdstkParTotalen();
    void PrintTotaalStrepenBegroting();

    // What a run leaves for a look afterwards.
    const std::vector<clsRapportAfdrKolom>& Kolommen() const { return kolommen_; }
    cAfdrDef* Store() const { return store_.get(); }
    bool Geannuleerd() const { return geannuleerd_; }
    double RapportTotaal(int jaar) const;
    const std::string& LegeBedragTekst() const { return legeBedrag_; }

private:
    using RecordsetPtr = std::shared_ptr<ado::Recordset>;

    // Run driver.
    bool GeenPrinter(enumAfdrukPlan actie) const;
    void Uitvoer(const std::string& sDocName);
    void StartEerstePagina();
    void MaakStore(clsPlan& plan);
    std::string fnsPickListSorteringen();
    cAfdrOptie& Opties() const;

    // Page set-up and page numbers.
    void InitLettertype();
    void PrintPaginaNummers(std::int16_t nPaginas);

    // Page header.
    void PrintKopVoet();
    void KopItems();
    void PrintLogo(double& hoogte);
    void Watermerk();

    // Columns and headings.
    void PrintKolomKoppen();
    void PrintJaarKoppen(int& index, const clsRapportAfdrKolom& kolom);
    const clsRapportAfdrKolom* JarenKolom() const;
    int AantalJaren() const;

    // Element rows.
    void PrintRegelObject(clsElement& element);
    void PrintRegelActie(clsElement& element);
    void PrintRegelMiddel(clsElement& element, long kind);
    void Kolommen(clsElement& element, int soort, double rijTotaal);
    void KolomWaarde(clsElement& element, int soort, const clsRapportAfdrKolom& kolom, int& index,
                     bool& ingesprongen, double rijTotaal);
    void VolgendeRegel();
    void Afdrukken(const ado::Variant& waarde, const clsRapportAfdrKolom& kolom, int index, double inspringen);
    void AfdrukkenOmschrijving(const std::string& tekst, const clsRapportAfdrKolom& kolom, bool eersteRegel);
    void PrintTeksten(clsElement& element, const std::string& omschrijving, const std::string& notitie,
                      const std::string& bestek);
    void PrintTekst(const std::string& tekst, int stijl);
    QStringList Omgebroken(const QString& tekst, double breedte) const;
    std::string fnsInspringen(long niveau) const;
    void PO_PLUS(long niveau);
    long fnSortPositie(const clsRapportAfdrKolom& kolom) const;
    ado::Variant Veld(const char* naam) const;
    std::string VeldTekst(const char* naam) const;  // "" for Null

    // Year amounts and totals.
    double PrintJaarKolommen(int& index, const clsRapportAfdrKolom& kolom, clsElement& element, bool alleenRekenen);
    double PrintJaarKolommenTotaal(int& index, const clsRapportAfdrKolom& kolom, clsElement& element,
                                   bool alleenRekenen);
    void JaarWaarde(int& index, const clsRapportAfdrKolom& kolom, double waarde, int jaar, double celBreedte,
                    bool telOp, long koppelNiveau);
    void PrintTotaalStrepen(int vlag);
    void PrintJaarStrepen(const clsRapportAfdrKolom& kolom);
    void PrintTotalen(int index, const std::string& omschrijving, bool strepen);
    void TotaalOptellen(int soort, int jaar, double waarde);
    void PrintTotaalBegroting();

    // The passes over the plan.
    void PrintOnderhoudsplan(bool afdrukken);
    void Voorbereiden();
    void MaakTotaalCyclussen(clsElement& element);
    void FilterChildren(clsElement& element);
    void PrintElementen(const clsElement* ouder);
    void PrintElementInfo(clsElement& element);
    void PrintElementSortInfo(clsElement& element);
    bool NiveauGekozen(long koppelNiveau) const;
    void PositioneerElement(long id);

    // Styles and header texts.
    void ZetStijl(long n);
    void ZetStijlNiveau(long niveau);
    void PasStijlToe(const std::string& lettertype, float grootte, bool vet, bool cursief, bool onderstreept,
                     long kleur);
    void ZetLegeRegelsNieuwePagina(long niveau, const std::string& code, bool geforceerd);
    void ZetKopTekst(const QString& tekst, int kolom, bool alleenReserveren, double& y);
    void ZetAchtergrondKleur(double boven, double links, double onder, double rechts);
    void RegelsVoorStijl(const std::string& code, bool geforceerd);

    // XML rows: act only during an XML export.
    void XmlObjectRegel(long niveau);
    void XmlActieRegel(long ouderNiveau);
    void XmlBegrotingRegel();
    void XmlMiddelRegel(int kostenSoort);
    void XmlJarenOverzicht(long niveau);
    void XmlJaar();
    void xmlAttribuut(const std::string& naam, const ado::Variant& waarde);
    bool XmlActief() const;

    RapportVensters& vensters_;
    clsRapportLibAfdrukken& apparaat_;
    std::string programmaMap_;
    std::unique_ptr<cAfdrDef> store_;
    std::unique_ptr<clsRapport2XML> xml_;
    std::unique_ptr<clsElementen> elementen_;
    clsPlan* plan_ = nullptr;
    RecordsetPtr rsElement_;
    int actie_ = 0;
    int rapportNummer_ = 0;
    bool eerstePagina_ = false;
    bool geannuleerd_ = false;
    std::int16_t hoogsteNiveau_ = 0;
    std::string legeBedrag_;
    std::string db_;
    std::vector<clsRapportAfdrKolom> kolommen_;
    std::map<std::string, long> sorteerIds_;

    long regelHoogte_ = 0;
    long onderGrens_ = 0;
    float bodyTop_ = 0;
    float paginaNummerPos_ = 0;
    std::array<double, 3> kopPositie_{};
    QImage logo_;
    RtfHulpBox rtfHulp_;
    RtfHulpBox rtfHulp2_;
    std::array<long, 16> niveauTellers_{};
    std::map<int, double> totalen_;
    long elementTeller_ = 0;

    std::map<long, XmlKnoop*> xmlNiveaus_;
    XmlKnoop* xmlActie_ = nullptr;
    XmlKnoop* xmlPost_ = nullptr;
    XmlKnoop* xmlJaren_ = nullptr;
};
