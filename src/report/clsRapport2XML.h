#pragma once
// The XML export of one report run: the document the user named, a style
// sheet beside it copied from the program's xml/template.xsl (its LINK
// pointing to the CSS file), and a CSS file written from the definition's
// print styles; all three share the export's name.
//
// The run driver makes one writer per run and starts it with InitBestand for
// an XML export only. Until then every member that builds the document does
// nothing and answers nothing, so the row printers call the same members in
// every run. Members that make an element make it the current element, on
// which Attrib sets attributes.
//
// The driver ends an export with Maak_CSS and then Opslaan, which raises an
// error when the file cannot be written. A writer released while started and
// not yet saved (a run broken off by an error or a cancel) saves what it has
// on its way out, without raising.

#include "report/XmlKnoop.h"

#include "platform/ado/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

class cAfdrDef;
class clsDataBase;
class QFile;

class clsRapport2XML {
public:
    // `programmaMap` holds xml/template.xsl; empty: the program folder.
    explicit clsRapport2XML(std::string programmaMap = {});
    ~clsRapport2XML();
    clsRapport2XML(const clsRapport2XML&) = delete;
    clsRapport2XML& operator=(const clsRapport2XML&) = delete;

    // Starts the export to `sBestand` and copies the style sheet beside it.
    // A missing template or a failed copy is told in a message and the export
    // goes on without; a copy that is no XML or has no LINK raises an error.
    void InitBestand(const std::string& sBestand);
    bool bCodeActief() const { return actief_; }

    void AlgemeneGegegevens(const std::string& sOrgFile);  // ALGEMEEN
    void SelectieGegevens();                                // SELECTIES
    void SelectieGegeven();                                 // one SELECTIE
    void BegrotingGegevens();                               // BEGROTING

    // OBJECT under BEGROTING (first argument a whole number, its value not
    // used) or under `ouder`, with "niveau" = nNiveau.
    XmlKnoop* ObjectRegel(int opBegroting, std::int16_t nNiveau);
    XmlKnoop* ObjectRegel(XmlKnoop* ouder, std::int16_t nNiveau);
    XmlKnoop* ActieRegel(XmlKnoop* ouder);                                 // ACTIE
    XmlKnoop* BegrotingRegel(XmlKnoop* ouder);                             // POST
    XmlKnoop* MiddelRegel(XmlKnoop* ouder, std::int16_t KostenSoort);      // MIDDEL
    XmlKnoop* JarenOverzicht(XmlKnoop* ouder);                             // JAREN
    XmlKnoop* Jaren(XmlKnoop* ouder);                                      // JAAR
    XmlKnoop* StaartGegevens(XmlKnoop* ouder);                             // STAARTGEGEVENS
    XmlKnoop* TotaalGegevens(XmlKnoop* ouder);                             // TOTAAL
    XmlKnoop* SortCodeRegel(XmlKnoop* ouder, std::int16_t nNiveau);        // makes nothing

    // LAYOUT under the root, once per export; the current element stays.
    void MaakLayoutRegel(std::int16_t nVoorloopKolommen);

    // Sets attribute fnsAttrib(naam) of the current element. A name that is
    // still no XML name after cleaning raises an error.
    void Attrib(const std::string& attribNaam, const ado::Variant& attribWaarde);
    void AttribUpdate(const std::string& attribNaam, const ado::Variant& attribWaarde);

    // Blanks and slashes become "_"; "a_" goes before a leading digit.
    std::string fnsAttrib(const std::string& attribNaam) const;
    std::string fnBoolean(bool bBoolean) const;               // "1" / "0"
    std::string fnKostenSoort(std::int16_t KostenSoort) const;  // "LOON" ... "OVERIG"

    // One slot, no stack: a second NodeBewaar overwrites the first.
    void NodeBewaar();
    void NodeHerstel();

    // Writes the CSS file from the definition's level styles, one rule per
    // level of the plan's Niveau table; also when the writer is not started.
    void Maak_CSS(const cAfdrDef& lcAfdrDef, clsDataBase& planDataBase);

    // Writes the document to the export file, replacing it; raises an error
    // when it cannot be written. Nothing happens for a writer not started.
    void Opslaan();

    XmlKnoop* RootNode() const { return root_; }
    XmlKnoop* ProjectNode() const { return project_; }
    XmlKnoop* LayoutNode() const { return layout_; }
    XmlKnoop* BegrotingNode() const { return begroting_; }
    XmlKnoop* SelectiesNode() const { return selecties_; }
    XmlKnoop* SelectieNode() const { return selectie_; }
    XmlKnoop* StaartNode() const { return staart_; }
    XmlKnoop* TotaalNode() const { return totaal_; }
    void SetRootNode(XmlKnoop* knoop) { root_ = knoop; }
    void SetProjectNode(XmlKnoop* knoop) { project_ = knoop; }
    void SetLayoutNode(XmlKnoop* knoop) { layout_ = knoop; }
    void SetBegrotingNode(XmlKnoop* knoop) { begroting_ = knoop; }
    void SetSelectiesNode(XmlKnoop* knoop) { selecties_ = knoop; }
    void SetSelectieNode(XmlKnoop* knoop) { selectie_ = knoop; }
    void SetStaartNode(XmlKnoop* knoop) { staart_ = knoop; }
    void SetTotaalNode(XmlKnoop* knoop) { totaal_ = knoop; }

    XmlKnoop* HuidigeNode() const { return huidig_; }
    const std::string& ExportBestand() const { return exportBestand_; }
    const std::string& XslBestand() const { return xslBestand_; }
    const std::string& CssBestand() const { return cssBestand_; }

private:
    XmlKnoop* NieuwElement(XmlKnoop* ouder, const char* naam, const char* procedure);
    void KopieerXslTemplate(const std::string& sXslBestand);
    void SchrijfXml(const QString& pad) const;
    QString StylesheetInstructie() const;
    void SchrijfCss(QFile& css, clsDataBase& planDataBase, const cAfdrDef& lcAfdrDef) const;

    std::string programmaMap_;
    bool actief_ = false;
    bool layoutGemaakt_ = false;
    bool opgeslagen_ = false;
    std::string exportBestand_;
    std::string xslBestand_;
    std::string cssBestand_;

    std::unique_ptr<XmlKnoop> document_;  // the root element, owner of all others
    XmlKnoop* root_ = nullptr;
    XmlKnoop* project_ = nullptr;
    XmlKnoop* layout_ = nullptr;
    XmlKnoop* begroting_ = nullptr;
    XmlKnoop* selecties_ = nullptr;
    XmlKnoop* selectie_ = nullptr;
    XmlKnoop* staart_ = nullptr;
    XmlKnoop* totaal_ = nullptr;
    XmlKnoop* huidig_ = nullptr;
    XmlKnoop* bewaard_ = nullptr;
};
