#pragma once
// The undo list of one plan: every row change the plan's recordsets make is
// kept as one record (clsUndo), oldest first, in numbered groups that carry
// the action text of the command that made them ("Wijzigen element",
// "Verwijderen selectie", ...). Undo and Redo apply one whole group, each in
// one transaction of the plan's database: a group is applied whole or not at
// all. Only the records of the newest hundred groups or so are kept.
//
// The plan creates the list when it opens and hands it itself (SetPlanData);
// its change recorder adds the records, its commands open the groups.

#include "editing/UndoListEvents.h"
#include "editing/clsUndo.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UndoPlan;
namespace ado { class Recordset; }

class clsUndoList {
public:
    // Groups kept below the newest recorded one.
    static constexpr long kGroupLimit = 100;

    clsUndoList() = default;
    clsUndoList(const clsUndoList&) = delete;
    clsUndoList& operator=(const clsUndoList&) = delete;

    // Records one row change in the current group and answers the record for
    // the caller to fill (AddRecord); the redo tail goes, and so do the
    // records of groups more than kGroupLimit below the newest recorded one.
    // Its ID is elementID when above 0, else keyID; its Kind elementKind, or
    // tableKind for -1. Nothing when the step failed and was left.
    clsUndo* add(long change, long keyID, long tableKind, const std::string& keyField, long elementID,
                 long elementKind);
    // A record by position (from 1) or by its key ("CHG" + a number); none
    // when there is no such record.
    clsUndo* Item(long position) const;
    clsUndo* Item(const std::string& key) const;
    long Count() const { return long(records_.size()); }
    // Takes one record out; Index stays in range.
    void Remove(long position);
    void Remove(const std::string& key);
    // Takes every record out; nothing is left to undo or redo.
    void Clear();
    // The records in order.
    std::vector<clsUndo*> NewEnum() const;

    // Opens the next group under its action text.
    void NewGroup(const std::string& actionText);
    // Undoes the group of the record at Index; redoes the group after it.
    void Undo();
    void Redo();

    UndoPlan* PlanData() const { return plan_; }
    void SetPlanData(UndoPlan* plan) { plan_ = plan; }
    // The record being applied while an undo or redo runs.
    clsUndo* Current() const { return current_; }
    bool CanUndo() const { return index_ > 0; }
    bool CanRedo() const { return index_ < Count(); }
    long Index() const { return index_; }
    long Group() const { return group_; }
    // The action text of a group; empty when it has none (group 0, a group
    // dropped by the limit).
    std::string ActionText(long group) const;
    void SetActionText(long group, const std::string& text);

    void AddListener(UndoListEvents* listener);
    void RemoveListener(UndoListEvents* listener);

private:
    struct Entry {
        std::string key;
        std::unique_ptr<clsUndo> record;
    };

    void DropRedoTail();
    void ApplyGroupLimit();
    void RaiseChanged();

    // Undo and redo (clsUndoListRun.cpp).
    bool RunGroup(bool undo);
    long GroupSize(long from, bool undo) const;
    void ApplyRecord(clsUndo& record, bool undo);
    bool Locate(const clsUndo& record, ado::Recordset& recordset);
    void WriteValues(clsUndo& record, ado::Recordset& recordset, bool oldValues);
    void Reselect(const clsUndo& record);
    void RollBack(const std::vector<long>& tables);
    void ReportFailure(bool undo, long group, const std::exception& error);

    std::deque<Entry> records_;
    std::map<long, std::string> actionTexts_;
    long keyCounter_ = 0;
    long index_ = 0;
    long group_ = 0;
    UndoPlan* plan_ = nullptr;
    clsUndo* current_ = nullptr;
    std::vector<UndoListEvents*> listeners_;
};
