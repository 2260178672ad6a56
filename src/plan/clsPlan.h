#pragma once
// One open plan. The document owns the plan's working copy (a private copy of
// the plan file in the temp folder; the plan file itself is only written by a
// save), the connection to it, the nine table recordsets that every part of
// the program borrows by table kind, the plan's settings store and its
// window, and it holds the ID counter, the view mode and the year range.
//
// A plan is held by std::shared_ptr: once opened it registers itself in the
// open-plans collection (Begrotingen()), which keeps it alive until CloseFile
// takes it out.
//
// The members that fill and refresh the plan window's grids, the change
// handlers that feed the undo list, the undo list and the row appearances
// come with the grid and the undo services; they are not part of this class
// yet. clsPlan.cpp holds opening, saving and closing; clsPlanAccess.cpp the
// accessors and the queries.

#include "frame/clsDataBase.h"
#include "frame/clsINI.h"
#include "grid/AppearancePlan.h"
#include "grid/clsRowAppearances.h"
#include "model/PlanDocument.h"
#include "model/PlanSource.h"
#include "model/clsKey.h"
#include "plan/ChildLinkMemo.h"
#include "plan/HeldAncestorSums.h"
#include "plan/PlanFileStamp.h"
#include "plan/PlanRowIndex.h"
#include "plan/PlanWindow.h"
#include "plan/YearAmounts.h"
#include "platform/SlotLifetime.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/flexgrid/FlexKeySet.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Grid;
class PlanHost;
class PlanUndo;
class clsCyclus;
class clsUndoList;
class ConditionNotes;
class WorkingCopyKeeper;

class clsPlan : public PlanDocument,
                public PlanSource,
                public AppearancePlan,
                public std::enable_shared_from_this<clsPlan> {
public:
    // Table kinds of DataSet.
    enum eTableKind : long {
        tkElement = 0,
        tkKoppel = 10,
        tkCyclus = 20,
        tkGebrek = 25,
        tkSorteerKoppel = 30,
        tkSorteerCode = 31,
        tkSorteerOptie = 32,
        tkFoto = 40,
        tkDocument = 50,
    };
    // Fields of fnGetKoppelInfo.
    enum eKoppelInfo : long { kiHoeveelheid = 1, kiType = 2 };

    explicit clsPlan(PlanHost& host);
    ~clsPlan() override;
    clsPlan(const clsPlan&) = delete;
    clsPlan& operator=(const clsPlan&) = delete;

    // --- Lifecycle -------------------------------------------------------
    // Opens the plan file sFile, asking for one when it is empty (the choice
    // is written back; a cancel empties it). True when the plan is open.
    bool OpenFile(std::string& sFile, bool bShowForm);
    // The new-plan dialog for this plan; true when it ended with OK.
    bool NewFile();
    // Sets the plan up on its working copy: made from OriginalDatabase when
    // that is set and differs, else the existing file at WorkingDatabase (a
    // new plan, or a left-over working copy being restored). A working copy
    // made here is removed again when the set-up fails.
    bool InitBegroting(bool bShowForm);
    // (Re)opens the nine recordsets and resets the ID counter.
    bool InitDatasets();
    void CloseDatasets();
    // The first free ID: the largest key of the plan's tables + 1, at least 1.
    long GetMaxID();
    // Closes the plan, asking to save it when it has changed; the working
    // copy is removed. False when refused (busy lock, Cancel, failed save).
    bool CloseFile() override;
    void SetPlanCaption();

    // --- Copying and saving ----------------------------------------------
    // See PlanCopy::CopyDatabase; the template is the program's.
    int CopyDatabase(const std::string& sSource, std::string& sDestination);
    // Writes the plan to its file (asking for a name when it has none), with
    // a backup of the old file while it is replaced. True when the plan has
    // no unsaved changes afterwards.
    bool SaveFile();
    // Saves under a name the user chooses, or exports the report for a name
    // ending in "pdf", "xlsx" or "xml". Always false.
    bool SaveFileAs();

    // --- Accessors -------------------------------------------------------
    bool Edited() const { return edited_; }
    // Stores the flag and adds or takes off the caption's " *".
    void SetEdited(bool value);
    bool TreeChanged() const { return treeChanged_; }
    void SetTreeChanged(bool value) { treeChanged_ = value; }
    // The element grid's rows no longer stand as the last full read left
    // them (an edit reached them): the next switch of view reads them anew.
    void MarkRowsEdited()
    {
        rowsAsRead_ = false;
        plainRows_.reset();
    }
    bool Visible() const { return visible_; }
    bool Loaded() const { return loaded_; }
    void SetLoaded(bool value) { loaded_ = value; }
    clsDataBase& DataBase() override;
    bool HasDataBase() const { return dataBase_ != nullptr; }
    clsINI* INI() const { return ini_.get(); }
    const std::string& OriginalDatabase() const { return originalDatabase_; }
    void SetOriginalDatabase(const std::string& path) { originalDatabase_ = path; }
    std::string WorkingDatabase() const override { return workingDatabase_; }
    void SetWorkingDatabase(const std::string& path) { workingDatabase_ = path; }
    ::PlanWindow* PlanWindow() const { return window_.get(); }
    long InputType() const { return inputType_; }
    void SetInputType(long value) { inputType_ = value; }
    long MaximumID() const { return maximumID_; }

    long ViewMode() const override { return viewMode_; }
    int StartJaar() const override { return int(startJaar_); }
    int EindJaar() const override { return int(eindJaar_); }
    ado::Recordset* OpenElements() override { return mrsElement.get(); }
    ado::Recordset* OpenLinks() override { return mrsKoppel.get(); }
    ado::Recordset* OpenCycles() override { return mrsCyclus.get(); }
    ado::Recordset* OpenSortCodes() override { return mrsSorteerCode.get(); }
    ado::Recordset* OpenSortOptions() override { return mrsSorteerOptie.get(); }
    ado::Recordset* OpenSortLinks() override { return mrsSorteerKoppel.get(); }
    // A new view mode stores the element grid's layout and tree state under
    // the old one, is stored itself and rebuilds both grids with the new
    // view's layout and tree state. A new year is stored and rebuilds the
    // years grid. Setting the current value rebuilds nothing.
    void SetViewMode(long eViewmode);
    void SetStartJaar(long year);
    void SetEindJaar(long year);
    // "Bedragen", "Aantallen", "Gebreken", "Sort:" + n for a sort view, else "".
    static std::string ViewModeKey(long viewMode);
    // The entries of the main window's view selector: "Bedragen" (-2),
    // "Aantallen" (-1), then "Gesorteerd - " + name for each sort view by name.
    std::vector<std::pair<std::string, long>> ReadViewModes();

    // The recordset of a table kind (0 to 5 all name the element table), or
    // none for any other number. Borrowers never close it.
    ado::RecordsetPtr DataSet(long eKind) const;
    // The rows of a table kind whose column holds `id`, found through the
    // index the plan keeps of that column and checked on `reader`, a clone of
    // the kind's recordset: a copy finds its rows without indexing whole
    // tables again and without moving the plan's recordsets. None when the
    // plan keeps no index of that column.
    std::optional<std::vector<ado::Bookmark>> IndexedRows(long eKind, std::string_view column, ado::Recordset& reader,
                                                          long id);
    // A clone of the recordset of a table kind, for a reader that must leave
    // the plan's own recordset where it stands (a copy). It is kept for as
    // long as that recordset holds the same rows: a new clone of a table from
    // which rows were deleted lists every row, a million in a large plan,
    // where a kept one only takes in the rows added since.
    ado::RecordsetPtr ReaderClone(long eKind);
    void SetDataSet(long eKind, ado::RecordsetPtr rsData);

    // Raises the ID counter and hands out the new value; one range serves
    // every table of the plan.
    long NewID();

    // Positions the recordsets on the rows of a row key: a sort code or
    // option on its own row; any other kind the link by its child, the
    // element, and for an action its cycle, for a defect its scores.
    void SetKey(const clsKey* cKey);
    // The key of the element's parent as its link records it; none for an
    // element directly under the root or without a link.
    std::optional<clsKey> ParentKey(const clsKey* cKey);

    void Afdrukken(bool bAfdrukvoorbeeld);
    // The number of level rows.
    int maxNiveau();
    // One value of the link of fChildId under fParentId: 1 the factor
    // (default 0), 2 the link type (default "N"); Empty for any other field.
    ado::Variant fnGetKoppelInfo(long fParentId, long fChildId, long eField);
    // The option an element has for the sort code nPositie (an ID_Sorteer).
    bool GetSorteercode(long fElementID, long nPositie, std::string& sSortCode, std::string& sSortOmschr);
    // The sort option nPositie (an ID_Optie) with its code's level.
    bool GetSorteercode2(long nPositie, std::string& sSortCode, std::string& sSortOmschr, long& nSortNiveau);
    // The ID of the nSortPositie-th active sort code on level nNiveau + 1; -1
    // when there is none.
    long GetSorteercodeID(long nNiveau, long nSortPositie);
    // The level of an active sort code, with nSortPositie 1; -1 for both when
    // the code is missing or inactive.
    long GetSorteercodeNiveau(long nSortID, long& nSortPositie);

    void VoegToeChild();
    void StructuurAanUit();
    void JarenOverzichtAanUit();
    void BringWindowToFront() override;

    // === The window's grids ================================================
    // Set-up, the full read and the tree states (clsPlanGrids.cpp), rows and
    // their colours (clsPlanRows.cpp), the years grid (clsPlanTaken.cpp),
    // defects (clsPlanConditie.cpp) and sort-code columns
    // (clsPlanSortCodes.cpp). Without a window with grids they do nothing.

    // The window's element and years grids; nullptr without them.
    Grid* PlanGridOrNull() const;
    Grid* TakenGridOrNull() const;
    // The display options of both grids, before every read.
    void InitGrids();
    // The element grid's columns for the view mode, its stored layout, the
    // choice lists and the tree column.
    void LoadGrids();
    // Saves ("Save") or restores (any other mode) which rows are collapsed,
    // per view mode, in memory for as long as the plan is open.
    void Treestate(long viewMode, const std::string& mode);
    // The rows a view's state keeps as folded (for the tests).
    std::size_t TreestateSize(long viewMode) const
    {
        const auto state = treeStates_.find(viewMode);
        return state == treeStates_.end() ? 0 : state->second.size();
    }
    // Reads the whole plan into the element grid for the current view mode;
    // a first read of a view collapses the rows at depth 1. A selection
    // standing is dropped.
    void LoadTreeComplete();
    // An element's option of a sort code changed (an entry, the element
    // window, the group edit, a paste, an undo or redo). A sort view groups
    // its elements by their options, so it is read anew, with its folds and
    // current element kept, once the command is done: it then shows the rows
    // that reading the plan anew shows.
    void NoteSortLinksChanged();
    // The level number of a row (0 or less, or past the end: the current
    // row, written back); sort-code levels of a sort view do not count.
    long GetLevel(long& row) const;
    // Colours one element-grid row by its level's appearance and marks its
    // read-only cells; with bTaken the years-grid row takes the appearance.
    void RowColors(const clsKey& key, long row, bool bTaken);
    // Whether a cell of the element grid takes no entry, by what its row
    // holds (the same rule that greys it): a sum the tree works out, a
    // computed price of an element with children, a column of no meaning
    // for the row's kind. Selected rows are asked alike, whatever they show.
    bool ReadOnlyCell(const clsKey& key, long row, const std::string& colKey);
    // Whether a read gives a row of a kind the looks it learned from an
    // earlier row that started and was coloured alike, in one step, and a
    // row's settings (the tree cell's alignment, the price's data) the looks
    // it made once, with the row's texts (as it runs); or colours and sets
    // every row setting by setting (as the tests compare).
    void SetLearnRowLooks(bool learn) { learnRowLooks_ = learn; }
    // The row of a new element under its parent, in both grids at its place
    // among its siblings; -1 when none was added.
    long AddTreeRow(const clsKey& parent, const clsKey& child, ado::Recordset* element, ado::Recordset* link);
    // Refills the element's rows from the recordsets given (nullptr: those
    // columns stay); bColors recolours, bTaken also fills the years.
    void FillPlanRow(const clsKey& key, ado::Recordset* own, ado::Recordset* link, ado::Recordset* sortLink,
                     bool bColors, bool bTaken);
    // Whether the view shows elements of the kind: the defects view objects
    // and defects, every other view objects, actions, budget lines and
    // resources. A row added later (an undo, a paste) follows the same rule
    // as the read of the whole tree.
    bool ShowsKind(long kind) const;
    // The row before which a new row of `code` on `level` belongs.
    long FindInsertRow(long startRow, const std::string& code, long level) const;
    // The years grid: built whole, rows in step with the element grid, and
    // one action's row filled from its cycle or cleared.
    void ReadTaken() override;
    void SyncTakenRows();
    void FollowHiddenRows();
    void FillTaskRow(const clsKey& key, double dKosten, ado::Recordset& rsCyclus);
    void RefreshTaskRow(const clsKey& key);
    // While held, the sums of the rows above a changed action wait, and are
    // written once when the last hold ends: each sum adds up its row's whole
    // subtree, so a paste of many actions under one row would add up the
    // same building again for each of them. Every undo group holds them, and
    // so does every undo and redo.
    void HoldAncestorSums();
    void WriteHeldAncestorSums();
    // An element's rows went from the element grid or came into it.
    void ElementRowsMoved(const clsKey& key);
    // Defects: the condition table, a defect's derived score, the mean
    // scores up the tree, and a defect row's score cells.
    static long GetConditie(long eBelang, long eOmvang, long eIntensiteit);
    void SetConditie(const clsKey& cGebrek);
    void ChangeConditie(const clsKey& cParent);
    // The same with a copy of the link table to walk, made when null.
    void ChangeConditie(const clsKey& cParent, ado::RecordsetPtr& links);
    void ReadConditie();
    // The rows that noted changes made stale shown again as a read of the
    // view shows them: a written defect's colours by its resolved mark, and
    // the mean score of every noted row and of the rows above it. Nothing is
    // written to the plan, and the current row stays.
    void ShowConditions(const ConditionNotes& notes);
    void FillGebrekRow(const clsKey& key, ado::Recordset& rsGebrek);
    // Sort-code columns: (re)built with their lists, true when a column came
    // or went; and the options written into the rows (all for 0 or less).
    bool SetSorteerCodes(bool bRefresh);
    void ReadSorteerCodes(long elementID);
    // The levels of the shown sort view (kinds 31 and 35), from the last read.
    const std::vector<clsKey>& Sorteercodes() const { return sorteercodes_; }
    // The row appearances of the plan's levels and sort options.
    clsRowAppearances& Appearance() { return appearance_; }
    // An element on the deepest level offered under the current row.
    void InsertChild();

    // AppearancePlan
    Grid& PlanGrid() override;
    void SetLocked(bool locked) override;
    void RowColors(const std::string& rowKey, long row) override;

    // === Editing ===========================================================
    // Roll-up of prices, quantities and costs (clsPlanRollUp.cpp), inserting
    // and deleting elements and the level check (clsPlanEdit.cpp), units and
    // the price update (clsPlanUnits.cpp), undo groups (clsPlanUndoGroup.cpp).

    // --- Undo groups -------------------------------------------------------
    // The one hook through which every command that writes the plan opens
    // its undo group (before its first write, under its action text) and
    // closes it (after its last). Everything the plan's recordsets record in
    // between belongs to that group.
    void BeginUndoGroup(const std::string& actionText);
    void EndUndoGroup();
    // A working copy that a cleaner of the temporary folder removed takes no
    // writes: it is made again from the open plan before a command writes
    // (the opening of an undo group, undo and redo), so that no edit is
    // lost. The planner is told either way.
    void KeepWorkingCopy();
    // The action text of the open group; empty while none is open.
    const std::string& UndoGroupText() const { return undoGroup_; }
    // The plan's undo list; the recorder on the plan's recordsets fills it.
    clsUndoList& Undo();
    const clsUndoList& Undo() const;

    // --- Roll-up -------------------------------------------------------------
    // The roll-ups open no undo group: their callers have one open. Both
    // write only dAantal, dPrijs and dKosten of Element rows, through the
    // plan's element recordset, and leave the element of the key as the
    // element grid's current row.
    // After a new price: the ancestors up to the first object are recomputed
    // from their children.
    void SetPrijs(const clsKey& key);
    // After a new quantity, link factor, link type or computed-price flag:
    // the quantities below the element follow through their links, costs and
    // computed prices are settled bottom-up, then the ancestors as SetPrijs.
    void SetAantal(const clsKey& key);
    // The quantity of the element's parent; 0 without one.
    double GetParentAantal(const clsKey& key);

    // --- Inserting and deleting ----------------------------------------------
    // The element window for the element of the current row.
    void Properties();
    // A new element of the current row's kind beside it (under its parent
    // row); a new object under the root on an empty plan.
    void InsertEx();
    // A new element of `kind` under the element of `parentRow` (the root for
    // 0 or less), made in the element window. Refused under a sort row.
    void Insert(long kind, long parentRow);
    // Asks, then deletes the selected elements (the one selected row's when
    // one is selected, else the current row's), each with its subtree, in one
    // undo group, and recomputes their parents. `row` is not used (callers
    // pass -1).
    void Delete(long row = -1);
    // Adds object levels (and moves the lower levels down) until every
    // object that has children has a level of its own.
    void CheckNiveaus();

    // --- Units and price update ----------------------------------------------
    // Adds a unit unless the plan has it; true when it exists afterwards and
    // the unit list of the element grid has been refreshed.
    bool AddEenheid(const std::string& sEenheid);
    void UpdateComboListEenheden();
    // The library's price-update window over this (the active) plan.
    void Actualiseren();

private:
    bool MakeWorkingCopy(bool& madeCopy);
    bool Connect();
    void ReadPlanSettings();
    void CreateWindow(bool bShowForm);
    void Register();
    void ReleaseAfterFailure(bool madeCopy);
    bool TakeOpenEntries();
    bool AskToSave();
    // The plan's name as its caption and its save question give it.
    std::string CaptionName() const;
    // The plan's file as messages about its working copy name it.
    std::string PlanName() const;
    void UnloadWindow();
    void StoreWindowState();
    bool WritePlan();
    enum class Written { done, failed, notWritable };
    Written WriteTo(const std::string& path);
    std::string AskPlanPath();
    std::string AskOtherPath();
    // Whether another open plan window has this file as its plan file.
    bool AnotherWindowHolds(const std::string& file) const;
    // What this window knows of its plan file after reading or writing it.
    void Remember(const std::string& name, const std::string& target);
    void MarkInUse(const std::string& target, bool tell);
    void UnmarkInUse();
    bool ChangedSinceRead(const std::string& target) const;
    bool LeadsElsewhere(const std::string& path, const std::string& target) const;
    long SettingNumber(const std::string& section, const std::string& entry, long defaultValue);
    ado::RecordsetPtr OpenTable(const std::string& sql);
    void PrepareRowIndexes();
    ado::RecordsetPtr ReadOnly(const std::string& sql, const std::vector<ado::Variant>& parameters,
                               const char* context);

    PlanHost& host_;
    bool edited_ = false;
    bool treeChanged_ = false;
    bool rowsAsRead_ = false;
    bool learnRowLooks_ = true;
    bool loaded_ = false;
    bool visible_ = false;
    bool closing_ = false;
    long maximumID_ = 0;
    long inputType_ = 1;
    long viewMode_ = 0;
    long startJaar_ = 0;
    long eindJaar_ = 0;
    std::string originalDatabase_;
    std::string workingDatabase_;
    // The plan file as this window last read or wrote it, and the file
    // whose mark of use this window set.
    std::string stampName_;  // the name the file was read or written by
    std::string stampFile_;
    std::optional<PlanFileStamp> stamp_;
    std::string markedFile_;
    std::unique_ptr<clsDataBase> dataBase_;
    std::unique_ptr<clsINI> ini_;
    std::unique_ptr<::PlanWindow> window_;
    std::unique_ptr<WorkingCopyKeeper> keeper_;

    ado::RecordsetPtr mrsElement;
    ado::RecordsetPtr mrsKoppel;
    ado::RecordsetPtr mrsCyclus;
    ado::RecordsetPtr mrsGebrek;
    ado::RecordsetPtr mrsSorteerKoppel;
    ado::RecordsetPtr mrsSorteerCode;
    ado::RecordsetPtr mrsSorteerOptie;
    ado::RecordsetPtr mrsFotos;
    ado::RecordsetPtr mrsDocument;

    // === Editing (private) =================================================
    void ChangePrijs(const clsKey& key);
    double ChangeAantal(const clsKey& key, double parentAantal, long depth);
    double SumChildCosts(long parentID);
    bool SettleParent(const clsKey& parent, double sum);
    double SettleElement(const clsKey& key, double quantity, double cost, bool hasChildren);
    double StandingCost(long id);
    // The element recordset's fields a cost is made of, found once.
    struct CostFields {
        explicit CostFields(ado::Recordset& rs)
            : quantity(rs.Fields("dAantal")), price(rs.Fields("dPrijs")), cost(rs.Fields("dKosten")),
              computed(rs.Fields("bBerekend"))
        {
        }
        ado::Field& quantity;
        ado::Field& price;
        ado::Field& cost;
        ado::Field& computed;
    };
    double StandingCost(long id, const CostFields& fields);
    void RefreshTaskRow(const clsKey& action, double cost);
    std::vector<clsKey> ChildKeys(long parentID);
    // ChildKeys, remembered while a command's undo group is open.
    std::vector<clsKey> HeldChildKeys(long parentID);
    bool HasChildren(long id);
    long OneRowToDelete() const;
    bool DeleteRow(long row);
    void DeleteTree(const clsKey& key, bool& deleted);
    void DeleteRows(PlanRowIndex& index, const ado::RecordsetPtr& rs, long elementID, bool& deleted);
    std::optional<clsKey> RecomputeParent(long row, const clsKey& key);
    std::string LevelName(const clsKey& key);

    // === The window's grids (private) =======================================
    struct RowColumns {
        explicit RowColumns(const Grid& grid);
        ~RowColumns();
        long tree, code, description, unit, quantity, price, cost, factor, linkType;
        // The columns a row's colours mark read-only.
        long cycle, yearType, startYear, endYear;
        long importance, extent, condition, intensity, weight, resolved;
        // The cells a full read writes into a row after its fill: the sort
        // codes' cells, and an action's cycle cells besides.
        std::vector<long> sortCodes, sortCodesAndCycle;
        // A field of a recordset the fill reads, found by name once. Each row
        // of a kind reads its fields in the same order: the field read after
        // the last one, when that was read before, is tried first.
        ado::Field& FieldOf(ado::Recordset& rs, const char* name) const
        {
            if (last_ && last_->next && last_->next->rs == &rs && last_->next->name == name) {
                last_ = last_->next;
                return *last_->field;
            }
            return FindField(rs, name);
        }
        // The rows' looks, each read from its appearance once for as long as
        // these columns serve (one fill: the appearances stay meanwhile).
        struct Looks;
        std::unique_ptr<Looks> looks;

    private:
        ado::Field& FindField(ado::Recordset& rs, const char* name) const;
        struct FoundField {
            const ado::Recordset* rs = nullptr;
            const char* name = nullptr;
            ado::Field* field = nullptr;
            FoundField* next = nullptr;  // the slot read after this one last time
        };
        // By the recordset and the name's address (the fill's names are
        // literals): a slot or two read per field; the rest in a list.
        mutable std::array<FoundField, 64> slots_{};
        mutable std::vector<FoundField> found_;
        mutable FoundField* last_ = nullptr;  // the slot read last
    };
    void RowColors(const RowColumns& columns, const clsKey& key, long row, bool bTaken);
    // The columns of a row that take no entry, in the order they are painted.
    struct ReadOnlyCols {
        std::array<long, 16> cols{};
        std::size_t count = 0;
        void Add(long col);
        bool Has(long col) const;
    };
    // hasChildRow: the row has rows below it in the grid (see HasChildRow),
    // which the painting of a row has found already.
    ReadOnlyCols ReadOnlyColumns(Grid& grid, const RowColumns& columns, const clsKey& key, long row,
                                 bool hasChildRow) const;
    static bool HasChildRow(Grid& grid, long row);
    void FillRow(const RowColumns& columns, long row, const clsKey& key, ado::Recordset* own,
                 ado::Recordset* link, ado::Recordset* sortLink, bool bColors, bool bTaken);
    struct YearChange {
        long col;
        double difference;
    };
    class AncestorSums;
    class YearCells;
    // `before` the year columns in which the action's rows held an amount.
    void FillTaskYears(clsCyclus& cyclus, long row, const std::vector<long>& before);
    // The changes are kept in `cells` until the next row is written.
    const std::vector<YearChange>& WriteTaskYears(clsCyclus& cyclus, long row, YearCells& cells);
    // `earlier` the amounts of an earlier build, kept where the rows come out the same.
    void WriteAllTaskYears(YearAmounts earlier);
    void WriteAncestorSums(long row, const std::vector<long>& cols);
    void WriteSumsOf(long row, const std::vector<long>& cols);
    HeldAncestorSums heldSums_;
    // The open undo group holds the sums (one hold of heldSums_).
    bool groupHoldsSums_ = false;
    // The open undo group holds the children the roll-up found (one hold).
    ChildLinkMemo childLinks_;
    void EndGroupSums();
    std::vector<long> AmountColumns(const std::string& rowKey) const;
    YearAmounts yearAmounts_;
    // The amounts a new build of the years may find again: the plain view's
    // set aside while another view shows, else the current ones.
    YearAmounts TakeEarlierYearAmounts();
    void CollapseFirstLevel(const std::vector<long>& rows);
    // The display options of both grids; keepRows leaves the element grid's
    // rows, moving its current row to the header as dropping them would.
    void InitGrids(bool keepRows);
    // A switch between two views that show the same plain tree with the same
    // columns keeps the element grid's rows and cells when they still stand
    // as the last full read left them; false when it could not.
    bool ReloadKeepingRows(long previousMode);
    void DropSelectionBeforeRead();
    void FinishTreeRead(Grid& grid);
    static bool SharesRows(long viewMode, long otherMode);
    // The plain tree's rows of both grids, set aside while a sort view or the
    // defects view shows rows of its own, and put back when a plain view
    // comes again with nothing in the plan changed meanwhile.
    struct PlainRowsAside;
    std::shared_ptr<PlainRowsAside> plainRows_;
    void SetPlainRowsAside(long previousMode);
    // SetKey for a row fill: only the tables the fill reads are positioned.
    void PositionForFill(const clsKey& key);
    // Brings the rows PositionForFill will put the tables on into the cache.
    void PrefetchForFill(const clsKey& key);
    // The plan's tables at the row of `key`; `ownRows` also the action's
    // cycle and the defect's own row.
    void Position(const clsKey& key, bool ownRows);
    enum class PutBack { none, rows, rowsAndYears };
    PutBack PutPlainRowsBack();
    long long DatabaseChanges() const;
    void DropPlainRowsIfWritten();
    void NoteChangesForPlainRows();
    void ExpandKeptRows();
    void AddYearColumns();
    void QueueSortViewRead(int delayMs);
    void ReadSortViewAnew();
    std::vector<std::string> ColumnKeys() const;
    std::vector<long> RowsOf(const clsKey& key) const;
    long RowOfKey(const std::string& keyText) const;
    // The parent named by the link the plan's Koppel recordset stands on.
    clsKey ParentOfLink() const;
    // Defects: the link levels (counted from 0) that defects hang on, as a
    // query and as read; a parent's defects summed by their weights, and
    // whether it has links on those levels at all; one row's mean score made
    // anew from the database or from its children's means.
    std::string DefectLinkLevelsQuery();
    std::set<long> DefectLinkLevels();
    struct DefectSum {
        double sum = 0;
        double weight = 0;
        bool onDefectLevel = false;
    };
    DefectSum SumDefects(long parentID, ado::RecordsetPtr& links, const std::set<long>* levels);
    void ShowRowConditie(long row, long col, const std::set<long>& levels, ado::RecordsetPtr& links);

    // Keys of the collapsed rows, looked up by the rows' own key texts.
    using KeySet = flex::FlexKeySet;
    std::map<long, KeySet> treeStates_;
    // The sort view shows an element under an option it no longer has; the
    // read that mends it waits until the command that changed it is done.
    bool sortViewStale_ = false;
    platform::SlotLifetime later_;
    std::vector<clsKey> sorteercodes_;
    clsRowAppearances appearance_;

    std::string undoGroup_;
    std::unique_ptr<PlanUndo> undo_;
    // Keyed look-ups into the table recordsets.
    PlanRowIndex elementIndex_{"ID_Element"};
    PlanRowIndex linkIndex_{"ID_Child"};
    PlanRowIndex childLinkIndex_{"ID_Parent"};
    PlanRowIndex cycleIndex_{"ID_Element"};
    PlanRowIndex gebrekIndex_{"ID_Element"};
    PlanRowIndex sortLinkIndex_{"ID_Element"};
    PlanRowIndex fotoIndex_{"ID_Element"};
    PlanRowIndex documentIndex_{"ID_Element"};
    // ReaderClone's clones, by the recordset they are clones of.
    std::unordered_map<const ado::Recordset*, ado::RecordsetPtr> readerClones_;
};
