/*
 * Passes the main window's calls on to one plan document. Most go straight to clsPlan; the lock,
 * the resizing, the menus and the current row go through its plan window, which is fetched anew at
 * each call and checked for null. Undo and Redo call KeepWorkingCopy before they touch the undo
 * list. Cut, copy and paste hand the plan to PlanClipboard, while CanPaste asks the program's copy
 * list without naming a plan.
 */
#include "plan/PlanFrameAdapter.h"

#include "editing/ProgramCopyList.h"
#include "editing/clsCopyList.h"
#include "editing/clsUndoList.h"
#include "grid/Grid.h"
#include "plan/PlanClipboard.h"
#include "plan/clsPlan.h"

#include <QComboBox>

std::string PlanFrameAdapter::WorkingDatabase() const { return plan_->WorkingDatabase(); }

bool PlanFrameAdapter::Visible() const { return plan_->Visible(); }

bool PlanFrameAdapter::SaveFile() { return plan_->SaveFile(); }

void PlanFrameAdapter::Afdrukken(bool preview) { plan_->Afdrukken(preview); }

void PlanFrameAdapter::VoegToeChild() { plan_->VoegToeChild(); }

void PlanFrameAdapter::StructuurAanUit() { plan_->StructuurAanUit(); }

void PlanFrameAdapter::JarenOverzichtAanUit() { plan_->JarenOverzichtAanUit(); }

long PlanFrameAdapter::ViewMode() const { return plan_->ViewMode(); }

long PlanFrameAdapter::StartJaar() const { return plan_->StartJaar(); }

long PlanFrameAdapter::EindJaar() const { return plan_->EindJaar(); }

clsINI* PlanFrameAdapter::INI() { return plan_->INI(); }

// HasDataBase is asked first because DataBase() gives a reference, which can't express "none";
// callers get nullptr instead and must check for it.
clsDataBase* PlanFrameAdapter::DataBase() { return plan_->HasDataBase() ? &plan_->DataBase() : nullptr; }

void PlanFrameAdapter::ReadViewModes(QComboBox& lstWeergave)
{
    // Emptied first, so that filling the same box again doesn't list the modes twice.
    lstWeergave.clear();
    // Each mode number travels as the item's data, stored as qlonglong, so it need not equal the
    // item's position in the box.
    for (const auto& [text, mode] : plan_->ReadViewModes())
        lstWeergave.addItem(QString::fromStdString(text), QVariant::fromValue<qlonglong>(mode));
}

bool PlanFrameAdapter::CanUndo() const { return plan_->Undo().CanUndo(); }

void PlanFrameAdapter::Undo()
{
    plan_->KeepWorkingCopy();
    plan_->Undo().Undo();
}

bool PlanFrameAdapter::CanRedo() const { return plan_->Undo().CanRedo(); }

void PlanFrameAdapter::Redo()
{
    plan_->KeepWorkingCopy();
    plan_->Undo().Redo();
}

// The group Undo would take back is that of the record at the list's index;
// Redo's is that of the record after it.
std::string PlanFrameAdapter::UndoActionText() const
{
    const clsUndoList& list = plan_->Undo();
    // Item is asked for only when CanUndo agrees; otherwise the text is empty. The text belongs to
    // the record's group, not to the single record.
    const clsUndo* record = list.CanUndo() ? list.Item(list.Index()) : nullptr;
    return record ? list.ActionText(record->Group) : std::string();
}

std::string PlanFrameAdapter::RedoActionText() const
{
    const clsUndoList& list = plan_->Undo();
    // With the index at 4 this reads item 5, where UndoActionText reads item 4; CanRedo guards the
    // step past the index.
    const clsUndo* record = list.CanRedo() ? list.Item(list.Index() + 1) : nullptr;
    return record ? list.ActionText(record->Group) : std::string();
}

void PlanFrameAdapter::Properties() { plan_->Properties(); }

void PlanFrameAdapter::InsertEx() { plan_->InsertEx(); }

void PlanFrameAdapter::Delete() { plan_->Delete(-1); }

bool PlanFrameAdapter::CanPaste() const { return ProgramCopyList().CanPaste(); }

void PlanFrameAdapter::SetLocked(bool locked)
{
    // Without a window the request is dropped; nothing here keeps it for a window that comes
    // later.
    if (::PlanWindow* window = plan_->PlanWindow()) window->SetLocked(locked);
}

void PlanFrameAdapter::SetViewMode(long mode) { plan_->SetViewMode(mode); }

void PlanFrameAdapter::SetStartJaar(long year) { plan_->SetStartJaar(year); }

void PlanFrameAdapter::SetEindJaar(long year) { plan_->SetEindJaar(year); }

void PlanFrameAdapter::ResizeForm(bool dragging)
{
    if (::PlanWindow* window = plan_->PlanWindow()) window->ResizeForm(dragging);
}

FrameGrid* PlanFrameAdapter::PlanGrid() { return plan_->PlanGridOrNull(); }

FrameGrid* PlanFrameAdapter::TakenGrid() { return plan_->TakenGridOrNull(); }

FrameKey PlanFrameAdapter::CurrentKey()
{
    ::PlanWindow* window = plan_->PlanWindow();
    if (!window) return {};
    // The window turns its grid row into a key, of which only the kind and ID are handed on.
    const clsKey key = window->RowKey(window->PlanGridRow());
    return FrameKey{key.Kind, key.ID};
}

void PlanFrameAdapter::Cut() { PlanClipboard::Cut(*plan_); }

void PlanFrameAdapter::Copy() { PlanClipboard::Copy(*plan_); }

bool PlanFrameAdapter::Paste() { return PlanClipboard::Paste(*plan_); }

bool PlanFrameAdapter::CanCopy() const { return PlanClipboard::CanCopy(*plan_); }

PlanMenus* PlanFrameAdapter::Menus()
{
    ::PlanWindow* window = plan_->PlanWindow();
    // Callers must expect nullptr, which is the answer for a plan without a window.
    return window ? window->Menus() : nullptr;
}
