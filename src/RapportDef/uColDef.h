#pragma once
// The column layout editor of one report definition: which columns print,
// their headings, widths (in a unit chosen per definition), alignment and
// order, with the width used beside the width the page offers. It works on
// the store's recordsets in memory: OK writes the grid into the definition's
// column rows and the unit into its definition row; saving is the definition
// manager's.

#include "platform/flexgrid/FlexGrid.h"
#include "platform/printer/PrintSurface.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class cAfdrDef;
class cLibrary;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class uColDef : public QWidget {
public:
    explicit uColDef(QWidget* parent = nullptr);
    ~uColDef() override;

    void Init(cAfdrDef& AfdrDef);
    void InitRapport(std::int16_t nRapportNr);
    float fnfBeschikbaar();
    float fnfGebruikt();
    std::string fnsOrgKolomNaam(const std::string& nKolID);
    long fn2Twips(float fEenheid) const;
    float fn2Eenheid(float fTwips, float fNieuweInvoerEenheid = -1) const;
    void KolomBreedtes(float nInvoerEenheid);
    static float fnRound(float fBreedte);
    void GebruiktBeschikbaar();
    std::int16_t AantalKolommen() const;
    void SetAantalKolommen(std::int16_t value);
    bool fnbBreedtePerKolom();
    void SwapRow(long fRow1, long fRow2);
    // The store's question for the width the page offers, in the current unit.
    void PaginaBreedte(long& fBreedte);

    std::function<void()> SaveDef;
    std::function<void()> CancelDef;
    std::function<void()> Help;

    int Eenheid() const { return unit_; }
    flex::FlexGrid& Grid() const { return *vsgrdColumns_; }
    printer::PrintSurface& Printer() { return VSPrinter1_; }
    QComboBox& CboEenheid() const { return *cboEenheid_; }
    QLineEdit& TxtGebruikt() const { return *txtGebruikt_; }
    QLineEdit& TxtBeschikbaar() const { return *txtBeschikbaar_; }
    QPushButton& CmdOK() const { return *cmdOK_; }
    QPushButton& CmdCancel() const { return *cmdCancel_; }
    QPushButton& CmdUp() const { return *cmdUp_; }
    QPushButton& CmdDown() const { return *cmdDown_; }

private:
    void SetUpGrid();
    QPushButton* MakeButton(const char* caption, int left, int top);
    QLineEdit* MakeWidthBox(const char* label, int top);
    bool PreviewKey(QKeyEvent& event);
    static float Factor(float unit);
    void UnitChosen(int code);
    void RefreshUsed();
    void BeforeEdit(long row, long col, bool& cancel);
    void AfterEdit(long row, long col);
    void CurrentCellChanged();
    void MoveRow(int step);
    void cmdOK_Click();

    cAfdrDef* store_ = nullptr;
    std::int16_t reportNr_ = 0;
    int unit_ = 1;
    std::string valueBeforeEdit_;
    std::unique_ptr<cLibrary> library_;
    printer::PrintSurface VSPrinter1_;

    flex::FlexGrid* vsgrdColumns_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdHelp_;
    QPushButton* cmdUp_;
    QPushButton* cmdDown_;
    QLineEdit* txtGebruikt_;
    QLineEdit* txtBeschikbaar_;
    QComboBox* cboEenheid_;
};
