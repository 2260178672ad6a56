#pragma once
// The options window of one report definition: which texts and levels are
// printed, the code filters per level and sort code, the years of the years
// overview, amounts or quantities with reservations, surcharge, price
// increase and VAT, the layout of amounts and rows, and the page header with
// its logo. Most controls are tied to a column of the store's current options
// row and write it as the user leaves them; the level lists, the option
// groups, the sort view and the logo bytes are written by SaveOpties on OK.
//
// The caller sets AfdrDef (standing on the definition's options row) and
// AfdrData, calls Laden, shows the window modally and reads bOK. Annuleren
// and the close box put back every value the window wrote since Laden, so a
// cancelled window leaves the definition as it was.

#include "report/windows/OptiesGebonden.h"
#include "report/windows/OptiesMoment.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class cAfdrDef;
class clsPlan;
class uFilter;
class uInteger;
class uTextBase;
class uJaar;
class uKopInfoAanUit;
class uNiveau;
class uPercentage;

namespace ado {
class Field;
class Recordset;
}

class frmRapportOpties : public QDialog {
public:
    explicit frmRapportOpties(QWidget* owner = nullptr);
    ~frmRapportOpties() override;

    cAfdrDef* AfdrDef = nullptr;
    clsPlan* AfdrData = nullptr;
    bool bOK = false;

    // Icon, centring, Init and LeesOpties, as the window loads.
    void Laden();
    void Init();
    void LeesOpties() {}
    void SaveOpties();
    void ToonHelp();

    // The display text of a filter row ("" when the report has no such row);
    // with bEdit the user first edits the row in the filter editor.
    std::string fnFilterText(std::int16_t nNiveauOfType, bool bEdit, const std::vector<std::string>& colLijst = {});
    std::int16_t fnLegeRegelPagValue(std::int16_t nNiveauOfType);
    static std::string fnsCode(const std::string& sRegel);

    void InitKopInfoControls();
    void uVanReserveringenEnable();
    // Lets the user choose a picture file, starting from sFileName; false
    // with an empty name when the user cancels.
    bool OpenDialog(std::string& sFileName);
    // Every byte of the file into the field; false, with the field as it
    // was, when there is no field or no such file.
    bool Foto_SaveThumbnailToRecordset2(ado::Field* oFld, const std::string& sFile);
    // The level list enabled for 0 and disabled for any other value.
    void NiveausAan(int waarde);

    uNiveau& Niveaus() const { return *uNiveau1_; }
    uFilter& Filter() const { return *uFilter_; }
    QComboBox& SortWeergave() const { return *lstSortWeergave_; }
    QComboBox& SorteerCode(int nr) const { return nr == 1 ? *cboSorteerCode1_ : *cboSorteerCode2_; }
    QTabWidget& Tabs() const { return *SSTab1_; }

    // A control of the window by its name.
    template <class W>
    W& Ctl(const char* naam) const
    {
        return *findChild<W*>(QString::fromLatin1(naam));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    // Leaving the level lists is watched on the whole application; the watch
    // ends with the window, before its parts go.
    QMetaObject::Connection focusWatch_;
    void BouwSelectie(QWidget& tab);
    void BouwTekst(QWidget& tab);
    void BouwNiveaus(QWidget& tab);
    void BouwJarenoverzicht(QWidget& tab);
    void BouwBedragRegels(QWidget& frame);
    void BouwFilter(QWidget& tab);
    void BouwOpmaak(QWidget& tab);
    void BouwLayout(QWidget& tab);
    void BouwKop(QWidget& tab);
    void BouwKopOnderaan(QWidget& frame);
    void BouwKnoppen();
    void KoppelRegels();
    void KoppelKop();
    void KoppelJaren();

    void VulNiveaus();
    void VulSortWeergave();
    void VulSorteerCodes();
    void BindAlles();
    void ZetOptieGroepen();
    void PasRegelsToe();

    // The enabling rules of the amounts and their rows.
    bool MetBedragen() const;
    void WatAfdrukkenClick();
    void OpslagClick();
    void PrijsstijgingClick();
    void BTWClick();
    void FilterClick();
    void NiveausVerlaten();
    void FilterBewerken(std::string& sFilterText, std::int16_t nNiveauOfType);
    std::vector<std::string> FilterCodeLijst(std::int16_t nNiveauOfType);
    ado::Variant GekozenSorteerCode(int nr) const;
    void KiesLogo();
    void ToonLogo();

    // The linked year fields of one group.
    void AantalJarenGewijzigd(uJaar& van, uJaar& tm, const std::string& tmKolom, std::int16_t nWaarde);
    void TmJaarGewijzigd(uJaar& van, uInteger& aantal, const std::string& aantalKolom, std::int16_t nJaar);
    void KopGewijzigd(const std::string& bKolom, const std::string& sKolom, const std::string& uKolom, bool bAan,
                      const ado::Variant& vWaarde, int eUitlijnen);
    void SchrijfKolom(const std::string& kolom, const ado::Variant& waarde);
    ado::Variant Kolom(const std::string& kolom) const;
    std::shared_ptr<ado::Recordset> OptieRij() const;

    QTabWidget* SSTab1_;
    uNiveau* uNiveau1_ = nullptr;
    uFilter* uFilter_ = nullptr;
    QComboBox* lstSortWeergave_ = nullptr;
    QComboBox* cboSorteerCode1_ = nullptr;
    QComboBox* cboSorteerCode2_ = nullptr;
    QButtonGroup* optWatAfdrukken_ = nullptr;
    QButtonGroup* optAfdrukken_ = nullptr;
    QButtonGroup* optNulKosten_ = nullptr;
    QButtonGroup* optAfronden_ = nullptr;
    QButtonGroup* optPaginaNummering_ = nullptr;
    std::vector<uKopInfoAanUit*> kop_;  // the eleven header items, top to bottom
    QLabel* picLogo_ = nullptr;
    OptiesGebonden gebonden_{AfdrDef};
    std::shared_ptr<ado::Recordset> adoSortCode_;
    OptiesMoment moment_;
};
