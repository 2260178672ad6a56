#pragma once
// The element properties window: one element of a plan (object, action,
// budget line, resource or defect) with its link to its parent, its cycle
// and years (an action) or its scores (a defect), its texts, sort codes,
// documents and pictures. Nothing reaches the plan before the save, which
// writes every changed part through the plan's own recordsets in one undo
// group "Wijzigen object" and then rolls the quantity or price up through
// the tree.
//
// Callers set Plan, ParentKey and Key in that order and show the window
// modally (Edit does all of it). Six change flags tell the save what to
// write and the closing what to ask; the window's own busy lock keeps the
// change handlers quiet while the program fills the controls.
//
// The functions are spread over frmObject*.cpp by subject: lifecycle and
// commands, reading and the controls per kind, the field rules, the save,
// the years tab, and the sort code, document and picture tabs.

#include "model/clsKey.h"
#include "plan/ElementWindow.h"
#include "platform/ado/Recordset.h"

#include <QDialog>

#include <map>
#include <memory>
#include <optional>
#include <string>

class Grid;
class GridButton;
class GridButtons;
class PlanElementFiles;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;
class QWidget;
namespace QebCntrl {
class LongTextCntrl;
class TextCntrl;
class TextCntrlBase;
}  // namespace QebCntrl

class frmObject : public QDialog, public ElementWindow {
public:
    explicit frmObject(QWidget* parent = nullptr);
    ~frmObject() override;

    // Plan, ParentKey and Key, then the window modally; true after OK.
    bool Edit(clsPlan& plan, const clsKey& parentKey, const clsKey& key) override;

    // --- The public members ------------------------------------------------
    // Saves the window's changes; true when there was nothing to save or the
    // save ran to its end.
    bool SetData();
    clsPlan* Plan() const { return plan_; }
    void SetPlan(clsPlan* plan) { plan_ = plan; }
    const std::optional<clsKey>& ParentKey() const { return parentKey_; }
    // Stores the parent and reads its quantity (1 without one).
    void SetParentKey(const std::optional<clsKey>& key);
    const clsKey& Key() const { return key_; }
    // Sets the window up for the element: a key with an ID of 0 or less asks
    // for a new element, which takes the plan's next ID at once.
    void SetKey(const clsKey& key);

    bool IsChanged() const;
    bool IsBusy() const { return busy_; }
    bool IsNew() const { return new_; }
    double ParentAantal() const { return parentAantal_; }
    long Niveau() const { return niveau_; }

    // Lays the controls out over the window's inner size.
    void Form_Resize();

    // The flags, for the checks of the window's tests.
    enum eChange { chElement, chKoppel, chFoto, chDocument, chSorteerKoppel, chDetail, chCount };
    bool Changed(eChange flag) const { return changed_[flag]; }

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The range of every amount box: price, cost, quantity, factor.
    static constexpr double kAmountBound = 100000000000.0;

    // --- Building (frmObject.cpp) ------------------------------------------
    void BuildControls();
    void BuildElementFrame();
    void BuildDefectFrame();
    void BuildPages();
    void BuildYearsPage(QWidget& page);
    void BuildButtons();
    Grid* MakeGrid(QWidget& page, const char* name, const char* columns);
    QLabel* Label(QWidget& parent, const char* text, long left, long top, long width);
    QebCntrl::TextCntrl* Number(QWidget& parent, const char* name, const char* format, double min, double max,
                                long left, long top, long width);
    QComboBox* List(QWidget& parent, const char* name, long left, long top, long width);
    void ConnectFields();

    // --- Lifecycle and commands (frmObject.cpp) ----------------------------
    void Form_Load();
    bool QueryUnload();
    void Form_Unload();
    void SetChanged(bool changed);
    void SetBusy(bool busy);
    void ShowHelp();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdMove_Click(int index);
    bool ValidateFocusedBox();
    void tabExtra_Click();
    void Mark(eChange flag) { changed_[flag] = true; }
    void MarkUnlessBusy(eChange flag)
    {
        if (!busy_) changed_[flag] = true;
    }

    // --- Reading and the controls per kind (frmObjectRead.cpp) -------------
    void FillControls();
    void SetControls();
    void SetTabs();
    void SetMoveButtons();
    void SetCaption();
    void EnableControls();
    bool ReadData();
    void ReadNew();
    void ReadExisting();
    void ReadElement();
    void ReadCycle();
    void ReadDefect();
    void ReadLink();
    void BindGrids();
    long TableNumber(const std::string& sql, const std::string& field, const std::vector<ado::Variant>& parameters,
                     long valueOnError);
    long LinkLevel(const clsKey& key);

    // --- The field rules (frmObjectFields.cpp) -----------------------------
    void txtAantal_Change(const std::string& newText);
    void txtHoeveelheid_Change(const std::string& newText);
    void txtPrijs_Change();
    void txtKosten_Change();
    void lstType_Click();
    void chkBerekend_Click(int index);
    void lstEenheid_Validate();
    void RefillUnits();
    void lstScore_Click();
    void lstConditie_Click();
    void chkOpgelost_Click();
    void SelectComputedConditie();
    long ComputedConditie() const;
    void txtJaar_Validate(int index, const std::string& oldText);
    void txtCyclus_Validate();
    void lstJaar_Click();
    void RebuildYears();
    bool AcceptYear(long year);

    // --- The save (frmObjectSave.cpp) --------------------------------------
    bool CheckData();
    bool InsertData();
    void AddElementRow();
    void AddDetailRow();
    void AddLinkRow();
    long WriteElement(bool& quantityChanged, bool& priceChanged);
    long WriteDetail();
    void WriteCycle();
    void WriteDefect();
    void WriteSortCodes();
    long WriteLink(bool& quantityChanged);
    long WriteFiles(Grid& grid, long tableKind, const char* idField);
    long WriteRow(ado::Recordset& rs);
    std::string LinkType() const;
    void EndSave(long result, bool quantityChanged, bool priceChanged, bool& done);

    // --- The years tab (frmObjectYears.cpp) --------------------------------
    void InitYears(long start, long end, long cycle, const std::string& shifts, const std::string& skips,
                   const std::string& extras, const std::string& quantities);
    void RefreshYears(long row);
    void PaintYears();
    void PaintYearRow(long row, long cycleType, double cycle);
    void WireYears();
    void vsJaren_BeforeEdit(long row, const std::string& key, bool& cancel);
    void vsJaren_ValidateEdit(long row, const std::string& key, std::string& text, bool& cancel);
    void vsJaren_AfterEdit(long row, const std::string& key);
    void vsJaren_ToolsAvailable(GridButtons& tools);
    void vsJaren_ToolClick(const std::string& key);
    void AddYear();
    long CycleType() const;
    long YearOf(long row) const;
    long ShiftOf(long row) const;
    bool AddedByHand(long row) const;
    double QuantityOf(long row) const;
    struct YearLists {
        std::string overslaan, opschuiven, jaren, aantallen;
        bool operator==(const YearLists&) const = default;
    };
    YearLists BuildYearLists() const;

    // --- What the window showed once the element was read ------------------
    // The save writes a field only when its control now shows another value:
    // a figure the window rounds for showing (a price of three decimals) or
    // a field the user left alone is never written back.
    struct Shown {
        std::string code, omschrijving, notitie, bestek, eenheid;
        std::string aantal, prijs, hoeveelheid;
        int linkType = -1;
        bool berekend = false;
        std::string startjaar, eindjaar, cyclus;
        int cycleType = -1;
        YearLists years;
        int belang = -1, omvang = -1, intensiteit = -1, conditie = -1;
        std::string zwaarte;
        bool berekendGebrek = false, opgelost = false;
    };
    Shown NowShown() const;
    // A new element takes every field; an element read takes the fields the
    // user changed.
    template <class T>
    bool Differs(const T& now, const T& read) const
    {
        return new_ || now != read;
    }

    // --- The sort code, document and picture tabs (frmObjectTabs.cpp) -----
    void WireTabGrids();
    void vsSorteercode_UnboundReadData();
    void vsSorteercode_RowColChange(long row, const std::string& key, long reason);
    void vsSorteercode_BeforeEdit(long row, const std::string& key, bool& cancel);
    void vsSorteercode_ValidateEdit(long row, const std::string& key, bool& cancel);
    void FileToolsAvailable(Grid& grid, GridButtons& tools);
    void vsDocument_ToolClick(const std::string& key);
    void vsFoto_ToolClick(const std::string& key);
    void OpenDocument();
    void ShowFoto();
    void vsFoto_AfterDataRefresh();
    static void ShowRows(Grid& grid);
    long CurrentID(Grid& grid, const char* field) const;

    // --- State -------------------------------------------------------------
    clsPlan* plan_ = nullptr;
    std::optional<clsKey> parentKey_;
    clsKey key_;
    bool new_ = false;
    bool inserted_ = false;  // a new element's rows are in the plan's recordsets
    long niveau_ = 1;
    double parentAantal_ = 1.0;
    bool changed_[chCount] = {};
    Shown read_;  // as the element was read
    bool busy_ = false;
    int busyCount_ = 0;
    bool locked_ = false;
    bool loaded_ = false;
    bool unloaded_ = false;
    std::map<std::string, std::string> colSorteerOpties_;
    ado::RecordsetPtr rsElement_, rsKoppel_, rsDetail_, rsSorteerKoppel_;
    ado::RecordsetPtr rsSorteercode_, rsDocument_, rsFoto_;
    std::unique_ptr<PlanElementFiles> files_;
    std::string unitAtFocus_;
    std::string chosenOption_;  // the code of the option picked in the sort codes grid

    // --- Controls ----------------------------------------------------------
    QebCntrl::TextCntrl* txtCode_ = nullptr;
    QebCntrl::LongTextCntrl* txtOmschrijving_ = nullptr;
    QWidget* fraElement0_ = nullptr;
    QWidget* fraElement1_ = nullptr;
    QWidget* fraKosten_ = nullptr;
    QebCntrl::TextCntrl* txtAantal_ = nullptr;
    QebCntrl::TextCntrl* txtHoeveelheid_ = nullptr;
    QComboBox* lstEenheid_ = nullptr;
    QComboBox* lstType_ = nullptr;
    QCheckBox* chkBerekend0_ = nullptr;
    QebCntrl::TextCntrl* txtPrijs_ = nullptr;
    QebCntrl::TextCntrl* txtKosten_ = nullptr;
    QComboBox* lstBelang_ = nullptr;
    QComboBox* lstOmvang_ = nullptr;
    QComboBox* lstIntensiteit_ = nullptr;
    QComboBox* lstConditie_ = nullptr;
    QebCntrl::TextCntrl* txtZwaarte_ = nullptr;
    QCheckBox* chkBerekend1_ = nullptr;
    QCheckBox* chkOpgelost_ = nullptr;
    QTabBar* tabExtra_ = nullptr;
    QWidget* fraExtra_[6] = {};
    QebCntrl::TextCntrl* txtJaar_[2] = {};
    QebCntrl::TextCntrl* txtCyclus_ = nullptr;
    QComboBox* lstJaar_ = nullptr;
    Grid* vsJaren_ = nullptr;
    QebCntrl::LongTextCntrl* txtNotitie_ = nullptr;
    QebCntrl::LongTextCntrl* txtBestek_ = nullptr;
    QLabel* labBestek_ = nullptr;
    Grid* vsSorteercode_ = nullptr;
    Grid* vsDocument_ = nullptr;
    Grid* vsFoto_ = nullptr;
    QWidget* picButtons_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdMove_[2] = {};
    QPushButton* cmdHelp_ = nullptr;
};
