#pragma once
// The definition manager: every report definition of the store in a grid
// (description, paper size and orientation edited in place), with buttons to
// copy, add, delete and set up a definition, to open its column layout and
// options (the host's windows, through events) and to choose one with OK.
// Additions, copies and deletions go straight into the store's disconnected
// recordsets; grid edits follow with OK, Columns or Options; only OK saves.

#include "platform/ado/Variant.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/printer/PrintSurface.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class cAfdrDef;
class cLibrary;
class QPushButton;

namespace ado {
class Recordset;
}

class uReportDef : public QWidget {
public:
    explicit uReportDef(QWidget* parent = nullptr);
    ~uReportDef() override;

    void SetFocus();
    void Init(cAfdrDef& AfdrDef, std::int16_t nMaxNiveaus, bool bNoModify);
    std::int16_t ReportNr() const { return std::int16_t(vsgrdColumns_->Row()); }
    void InitPrinters();
    void Record2Grid();
    void Grid2Recordset();
    long fnfPageWidth();

    // Making definitions and marking the default one.
    long AddRapport(std::string sDescription);
    std::string fnsPrinterOpmaak() const;
    long CopyRapport(std::int16_t nRapportNr, std::string sDescription);
    long fnDefaultRapport();
    long CopyRapport1(std::int16_t nRapportNr, const std::string& sRapportOmsch);
    void MaakRapportDefault();

    // Events.
    std::function<void(std::int16_t& nRapportNr)> PrintDef;  // never raised
    std::function<void(std::int16_t& nRapportNr)> SaveDef;
    std::function<void()> CancelDef;
    std::function<void(ado::Variant& nNewID, ado::Variant& sDescription, ado::Variant& nPaperFormat,
                       ado::Variant& nOrientation)>
        Add;
    std::function<void(std::int16_t nID, const std::string& sRapportOmsch, bool& Cancel)> Delete;
    std::function<void(ado::Variant& sDescription)> NewRapport;
    std::function<void()> Columns;
    std::function<void(bool& Cancel)> Options;
    std::function<void()> HourGlassOn;
    std::function<void()> HourGlassOff;
    std::function<void(std::int16_t& nRapportNr)> ReadOptions;
    std::function<void()> Help;

    // The parts, for the window that hosts the control and for tests.
    flex::FlexGrid& Grid() const { return *vsgrdColumns_; }
    printer::PrintSurface& Printer() { return VSPrinter1_; }
    QPushButton& CmdCopy() const { return *cmdCopy_; }
    QPushButton& CmdAdd() const { return *cmdAdd_; }
    QPushButton& CmdDelete() const { return *cmdDelete_; }
    QPushButton& CmdPaginaSetup() const { return *cmdPaginaSetup_; }
    QPushButton& CmdColDef() const { return *cmdColDef_; }
    QPushButton& CmdOptions() const { return *cmdOptions_; }
    QPushButton& CmdOK() const { return *cmdOK_; }
    QPushButton& CmdCancel() const { return *cmdCancel_; }
    QPushButton& CmdHelp() const { return *cmdHelp_; }
    const std::string& PaperName(int code) const;

private:
    void SetUpGrid();
    QPushButton* MakeButton(const char* caption, int left, int top);
    bool PreviewKey(QKeyEvent& event);
    void CurrentCellChanged();
    void UpdateDeleteButton();
    std::int16_t RowID(long row) const;
    std::int16_t CurrentID() const { return RowID(vsgrdColumns_->Row()); }
    bool FindDefinition(long id);
    void RowIntoPrinter();
    void DeleteRowsOf(ado::Recordset& rows, const std::string& keyField, long id);
    void CopyRowsOf(ado::Recordset& rows, const std::string& idField, const std::function<long()>& newId,
                    const std::string& keyField, long from, long to);
    std::string CutToNameSize(const std::string& description);

    void cmdOK_Click();
    void cmdCopy_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdColDef_Click();
    void cmdOptions_Click();
    void cmdPaginaSetup_Click();

    cAfdrDef* store_ = nullptr;
    std::int16_t nMaxNiveaus_ = 0;
    std::string paperNames_[42];
    bool filling_ = false;
    std::unique_ptr<cLibrary> library_;
    printer::PrintSurface VSPrinter1_;

    flex::FlexGrid* vsgrdColumns_;
    QPushButton* cmdCopy_;
    QPushButton* cmdAdd_;
    QPushButton* cmdDelete_;
    QPushButton* cmdPaginaSetup_;
    QPushButton* cmdColDef_;
    QPushButton* cmdOptions_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdHelp_;
};
