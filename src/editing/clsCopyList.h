#pragma once
// A copy buffer of element subtrees: the copied database rows (clsCopy) of
// one or more subtrees, each element before its link and detail rows and
// before its children. It is filled from an open plan (Copy, Cut) or from the
// library (CopyBasis), and written into a plan under a target element by
// Paste, each time with new IDs of that plan, so one copy can be pasted many
// times. The program has one buffer for its Cut, Copy and Paste commands
// (ProgramCopyList); a drop between windows uses a buffer of its own.
//
// What a paste into another plan needs of the source plan's sort codes (the
// codes the copied elements use, with all their options, and the source's
// action level) is read when the copy is made. A paste therefore works the
// same after the source plan was closed.
//
// Texts of sort codes and options are compared in code, never built into a
// filter: a quote or a "|" in a code is a character like any other.

#include "editing/clsCopy.h"
#include "model/clsKey.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CopyGrid;
class clsBasis;
class clsPlan;

class clsCopyList {
public:
    // One pair of a sort code used by a copied element and the link level of
    // that element.
    struct SortUsage {
        std::string code;
        long level = 0;
    };
    // A sort code of the source plan as the copy found it.
    struct SortOption {
        ado::Variant optie;         // sOptie
        ado::Variant omschrijving;  // sOmschrijving
    };
    struct SortCode {
        ado::Variant code;  // sSorteerCode
        ado::Variant type;  // nType
        std::vector<SortOption> options;
    };

    clsCopyList() = default;
    clsCopyList(const clsCopyList&) = delete;
    clsCopyList& operator=(const clsCopyList&) = delete;

    // --- The records ----------------------------------------------------------
    // Appends a record under "CCP" + the next number of the running counter,
    // with its fields from the recordset's current row when one is given.
    clsCopy& add(ado::Recordset* recordset, const std::string& keyField, long id, long table, long level);
    // A record by position (from 1) or key; none when there is no such record.
    clsCopy* Item(long position) const;
    clsCopy* Item(const std::string& key) const;
    long Count() const { return long(records_.size()); }
    void Remove(long position);
    void Remove(const std::string& key);
    // Empties the records and the sort-code usage; the counter, CopyKey,
    // CopyLevel and the source stay.
    void Clear();
    std::vector<clsCopy*> NewEnum() const;
    const std::vector<SortUsage>& SortUsages() const { return usages_; }

    // --- Filling --------------------------------------------------------------
    // Copies the selected rows of the plan's element grid, each with its
    // subtree; answers the number of elements copied. Refuses without a
    // selected row ("Geen selectie", the buffer kept as it was), as Cut and
    // the group edit do, and the top level ("Kan hoogste niveau niet
    // kopiëren!").
    long Copy(clsPlan& plan, CopyGrid& grid);
    // Copy, then deletes exactly the elements copied (the plan's own deletion,
    // with its question). Refuses as Copy does.
    long Cut(clsPlan& plan, CopyGrid& grid);
    // Copies the selected rows of a library grid, or its current row, each
    // with its subtree, from the library's database.
    long CopyBasis(CopyGrid& grid, clsBasis& library);

    // --- Pasting (clsCopyListPaste.cpp) -----------------------------------------
    // Writes the buffer under the target element of the target plan, in one
    // undo group "Plakken elementen", then rolls quantities and prices up from
    // the target. The grid, when given, is the target plan's element grid:
    // the new elements' rows are collapsed and the first made current.
    // Answers the number of elements written.
    long Paste(clsPlan& target, const clsKey& targetKey, CopyGrid* grid = nullptr);

    // --- State ----------------------------------------------------------------
    bool CanPaste() const { return !records_.empty(); }
    // Whether the grid has a current or a selected row to copy.
    static bool CanCopy(const CopyGrid& grid);
    long CopyLevel() const { return copyLevel_; }
    const std::string& CopyKey() const { return copyKey_; }
    bool FromLibrary() const { return fromLibrary_; }
    // Whether the buffer was last filled from this plan, and it is still open.
    bool FromPlan(const clsPlan& plan) const;

    // Called whenever a record is added, and by Status.
    void SetBufferChanged(std::function<void()> handler) { bufferChanged_ = std::move(handler); }
    void Status();

private:
    struct Entry {
        std::string key;
        std::unique_ptr<clsCopy> record;
    };
    class PlanRows;
    class Paster;

    long CopyTree(PlanRows& rows, const clsKey& key, long level);
    void AddSortLinks(PlanRows& rows, long elementID, long linkLevel, long level);
    void AddRows(PlanRows& rows, long table, const char* keyField, long elementID, long level);
    void DescribeRoot(clsPlan& plan, const clsKey& last);
    long CopyBasisTree(clsBasis& library, const clsKey* parent, const clsKey& key, long level);
    void AddMadeUpLink(long id, long kind, long level);
    void AddMadeUpCycle(long id, long level);
    void SetSource(clsPlan* plan);
    std::vector<clsKey> CopiedRoots() const;

    // Pasting (clsCopyListPaste.cpp).
    long PasteLocked(clsPlan& target, const clsKey& targetKey, CopyGrid* grid);
    bool TargetFits(clsPlan& target, const clsKey& targetKey);
    void ShowPasted(CopyGrid& grid, const std::vector<clsKey>& keys);
    // Makes the sort codes and options the copied elements use in a target
    // other than the source; false when the user declined to make the
    // missing codes.
    bool MatchSortCodes(clsPlan& target);
    void AddSortCode(clsPlan& target, const SortCode& source, long level);
    void AddMissingOptions(clsPlan& target, const SortCode& source, long codeID);

    std::vector<Entry> records_;
    long counter_ = 0;
    std::vector<SortUsage> usages_;
    std::vector<SortCode> sortCodes_;  // of the usages, by code
    long sourceL2_ = 4;                // the source's action level
    std::string copyKey_;
    long copyLevel_ = 0;
    bool fromLibrary_ = false;
    const clsPlan* sourcePlan_ = nullptr;
    std::weak_ptr<const clsPlan> sourceAlive_;
    bool sourceShared_ = false;
    std::function<void()> bufferChanged_;
};
