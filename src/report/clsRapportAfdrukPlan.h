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
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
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

    // Small rules the passes share.
    static bool fnInRange(const std::string& code, const std::string& van, const std::string& tm,
                          const std::string& plus, const std::string& muv);
    static long fnMaxWaarde(long a, long b, long c);
    static bool fnbGelijk(long a, long b) { return a == b; }
    std::int16_t fnSortLevel(std::int16_t nNiveau);
    static double KopMiddenX(double links, double breedte);
    // A code cut or padded with blanks to the 12 characters a row shows.
    static std::string Code12(const std::string& code);

    // The adjustments of the element cycles and of the total cycle.
    void CalcReserveringen(int nVanafJaar);
    void CalcOpslag(float fPerc);
    void CalcBtw(float fPerc);
    void CalcOpslagTotaal(float fPerc);
    void CalcBtwTotaal(float fPerc);
    static void MergeCyclussen(clsElement* e1, clsElement* e2);
    void OverruleOpties() {}
    // Nothing is kept of a cycle for print: the hook is empty.
    static void PrintCyclus(const clsCyclus&) {}

    // What a run leaves for a look afterwards.
    const std::vector<clsRapportAfdrKolom>& Kolommen() const { return kolommen_; }
    cAfdrDef* Store() const { return store_.get(); }
    bool Geannuleerd() const { return geannuleerd_; }
    double RapportTotaal(int jaar) const;
    const clsCyclus& TotaalCyclus() const { return totaalCyclus_; }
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
    struct JaarKopVorm {
        bool kort = false;  // the last two digits only
        int stap = 1;       // every how many years a heading is printed
    };
    JaarKopVorm JaarKopVormVoor(int celBreedte) const;
    const clsRapportAfdrKolom* JarenKolom() const;
    int AantalJaren() const;

    // Element rows.
    void PrintRegelObject(clsElement& element);
    void PrintRegelActie(clsElement& element);
    void PrintRegelMiddel(clsElement& element, long kind);
    void Kolommen(clsElement& element, int soort, double rijTotaal);
    void HoudRijBijElkaar(clsElement& element);
    void KolomWaarde(clsElement& element, int soort, const clsRapportAfdrKolom& kolom, int& index,
                     bool& ingesprongen, double rijTotaal);
    void VolgendeRegel();
    void Afdrukken(const ado::Variant& waarde, const clsRapportAfdrKolom& kolom, int index, double inspringen);
    void AfdrukkenOmschrijving(const std::string& tekst, const clsRapportAfdrKolom& kolom, bool eersteRegel);
    void PrintTeksten(clsElement& element, const std::string& omschrijving, const std::string& notitie,
                      const std::string& bestek);
    void PrintTekst(const std::string& tekst, int stijl, const clsRapportAfdrKolom& kolom);
    // Whether the user cancelled, asked every so many lines of a long text.
    bool AfgebrokenBijRegel(int regel);
    void VulRTFBox(const std::string& tekst, long soort, const clsRapportAfdrKolom* kolom);
    bool EenRegel(const std::string& tekst, const clsRapportAfdrKolom& kolom) const;
    std::string fnsInspringen(long niveau) const;
    void PO_PLUS(long niveau);
    long fnSortPositie(const clsRapportAfdrKolom& kolom) const;
    ado::Variant Veld(const char* naam) const;
    std::string VeldTekst(const char* naam) const;  // "" for Null

    // Year amounts and totals.
    double PrintJaarKolommen(int& index, const clsRapportAfdrKolom& kolom, clsElement& element, bool alleenRekenen);
    double PrintJaarKolommenTotaal(int& index, const clsRapportAfdrKolom& kolom, clsElement& element,
                                   bool alleenRekenen);
    double JaarReeks(int& index, const clsRapportAfdrKolom& kolom, const clsElement& element, bool alleenRekenen,
                     long xmlNiveau, const std::function<double(int)>& waarde);
    void JaarWaarde(int& index, const clsRapportAfdrKolom& kolom, double waarde, int jaar, double celBreedte,
                    bool telOp, long koppelNiveau);
    void PrintTotaalStrepen(int vlag);
    void PrintJaarStrepen(const clsRapportAfdrKolom& kolom);
    void PrintTotalen(int index, const std::string& omschrijving, bool strepen);
    double PrintJaarTotalen(int& index, const clsRapportAfdrKolom& kolom, bool alleenTellen);
    void TotaalOptellen(int soort, int jaar, double waarde);
    void PrintTotaalBegroting();

    // The passes over the plan.
    void PrintOnderhoudsplan(bool afdrukken);
    void Voorbereiden();
    void BouwElementen();
    void ZetCyclusJaren();
    bool ToontReserveringen() const;
    void Aanpassingen();
    void NiveausOverslaan();
    void RapportStaart();
    void Vrijgeven();
    void MaakTotaalCyclussen(clsElement& element);
    void AanmakenTotalen();
    void FilterChildren(clsElement& element);
    bool fnbOverslaan(clsElement& element);
    bool fnbNiveau(long nNiveau) const;
    static bool fnbSortCode(const clsElement& element);
    bool fnbCodering(long nIndex) const;
    bool fnbInFilter(clsElement& element);
    bool OpSorteerNiveau(const clsElement& element, long sorteerId, long niveau) const;
    bool SorteerFilter(clsElement& element, int bit, long sorteerId, long index);
    bool FilterRij(long index, std::string& van, std::string& tm, std::string& plus, std::string& muv);
    void MarkeerUit(clsElement& element, bool& resultaat);
    void CalcGefilterdeKosten();
    void CalcPercentageTotaal(float fPerc);
    void CalcPrijsstijging(int nVanaf, float fPerc);
    void CalcPrijsstijgingTotaal(int nVanaf, float fPerc);

    // The element walk.
    void PrintElementen(const std::string& sParentKey);
    static void SorteerOpCode(std::vector<clsElement*>& elementen);
    std::vector<clsElement*> ElementenSamenvoegen(const std::vector<clsElement*>& elementen);
    void PrintElementInfo(clsElement& element, bool bPrint);
    void PrintElementSortInfo(clsElement& element);
    void PrintRegelSortCode(clsElement& element);
    void Voortgang();
    void ZoekElement(const clsElement& element);
    ado::Variant fnRecordField(const clsElement& element, const char* veld);
    bool NiveauGekozen(long koppelNiveau) const { return fnbNiveau(koppelNiveau); }

    // The walk that reads the tree level by level with SQL.
    void PrintElement(long parentId, const std::string& code, int overgeslagen, bool afdrukken, int niveau,
                      bool samenvoegen);
    std::string fnSql(long parentId, const std::string& code, int overgeslagen, int niveau, bool samenvoegen);
    bool fnbGefilterd(const clsElement& element) const;
    void RecordsSamenvoegen(ado::Recordset& rs);

    // Pictures and documents under a row.
    void PrintDocumenten(clsElement& element);
    void VulPicBox(const QImage& foto, long links);

    // Styles and header texts.
    void ZetStijl(long n);
    void ZetStijlNiveau(long niveau);
    void PasStijlToe(const std::string& lettertype, float grootte, bool vet, bool cursief, bool onderstreept,
                     long kleur);
    void ZetLegeRegelsNieuwePagina(long koppelNiveau, long niveau, bool geforceerd);
    static constexpr long kGeenRij = -1000;  // no style row for a separation
    void ZetStijlSortcode(long sortNiveau);
    void ZetLegeRegelsNieuwePaginaSortCode(long niveau, long sortNiveau, bool geforceerd);
    void PasStijlCodeToe(const std::string& code);
    long Scheiding(const std::string& prefix, const std::string& code, long teller);
    bool StijlRijGekozen(const std::string& code) const;
    void ZetKopTekst(const QString& tekst, int kolom, bool alleenReserveren, double& y);
    void ZetAchtergrondKleur(double boven, double links, double onder, double rechts);
    void RegelsVoorStijl(const std::string& code, bool geforceerd);

    // XML rows: act only during an XML export.
    void XmlObjectRegel(long niveau);
    void XmlActieRegel(long ouderNiveau);
    void XmlBegrotingRegel();
    void XmlMiddelRegel(int kostenSoort);
    XmlKnoop* XmlOuderRij() const;
    void XmlJarenOverzicht(long niveau);
    void XmlJaar();
    void XmlSortCodeRegel(long niveau);
    void XmlStaartRegel();
    void XmlTotaalRegel();
    void xmlAttribuut(const std::string& naam, const ado::Variant& waarde);
    bool XmlActief() const;

    RapportVensters& vensters_;
    clsRapportLibAfdrukken& apparaat_;
    std::string programmaMap_;
    std::unique_ptr<cAfdrDef> store_;
    std::unique_ptr<clsRapport2XML> xml_;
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
    std::optional<std::pair<long, std::string>> rtfTekst_;  // the style and text rtfHulp_ was last filled with
    std::array<long, 16> niveauTellers_{};

    // The run's own element tree, its rows in list order after level skipping
    // and, for the walk, each parent's rows in that order.
    std::unique_ptr<clsElementen> elementen_;
    std::vector<clsElement*> aElementen_;
    std::unordered_map<std::string, std::vector<clsElement*>> kinderen_;
    // Per row that siblings were merged into, the keys of those siblings:
    // their children are listed under it with its own.
    std::unordered_map<std::string, std::vector<std::string>> samengevoegd_;
    std::unordered_map<long, long> rijVanElement_;  // ID_Element -> position in the snapshot
    long lTeller_ = 0;
    long lAantal_ = 0;
    clsCyclus totaalCyclus_;
    struct SorteerNiveau {
        std::int16_t L = 0;
        std::int16_t P = 0;
    } tSorteerNiveau_;
    RecordsetPtr rsDocumenten_;
    RecordsetPtr rsFotos_;
    std::array<std::string, 16> sNiveauSql_;
    std::array<std::optional<std::string>, 16> sqlWaarden_;
    std::vector<ado::Variant> sqlParameters_;
    std::array<long, 16> lNiveauParent_{};

    std::array<XmlKnoop*, 10> vNodeNiveau_{};
    // The nodes of the rows the walk is below, outermost first: a row's node
    // hangs under the row it is printed under, also when the levels between
    // them are not printed.
    std::vector<XmlKnoop*> xmlRijen_;
    XmlKnoop* xmlNieuweRij_ = nullptr;  // the node of the row printed last, if it wrote one
    XmlKnoop* xmlActie_ = nullptr;
    XmlKnoop* xmlPost_ = nullptr;
    XmlKnoop* xmlMiddel_ = nullptr;
    XmlKnoop* xmlStaart_ = nullptr;
    XmlKnoop* xmlTotaal_ = nullptr;
    XmlKnoop* xmlJaren_ = nullptr;
};
