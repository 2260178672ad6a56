#pragma once
// One open plan as the main window and the command state work on it: the
// plan document, and through it the plan window's lock, grids and menus, and
// cut, copy and paste on its element grid. A plan without a window has no
// current row and nothing selected, so nothing to copy or paste into.

#include "frame/FramePlan.h"

#include <memory>

class clsPlan;

class PlanFrameAdapter : public FramePlan {
public:
    explicit PlanFrameAdapter(std::shared_ptr<clsPlan> plan) : plan_(std::move(plan)) {}
    clsPlan* Plan() const { return plan_.get(); }

    std::string WorkingDatabase() const override;
    bool Visible() const override;
    void SetLocked(bool locked) override;

    bool SaveFile() override;
    void Afdrukken(bool preview) override;
    bool CanUndo() const override;
    void Undo() override;
    bool CanRedo() const override;
    void Redo() override;
    void Cut() override;
    void Copy() override;
    bool Paste() override;
    void Properties() override;
    void InsertEx() override;
    void VoegToeChild() override;
    void Delete() override;
    void StructuurAanUit() override;
    void JarenOverzichtAanUit() override;

    long ViewMode() const override;
    void SetViewMode(long mode) override;
    long StartJaar() const override;
    void SetStartJaar(long year) override;
    long EindJaar() const override;
    void SetEindJaar(long year) override;
    void ResizeForm(bool dragging) override;

    FrameGrid* PlanGrid() override;
    FrameGrid* TakenGrid() override;

    FrameKey CurrentKey() override;
    std::string UndoActionText() const override;
    std::string RedoActionText() const override;
    bool CanCopy() const override;
    bool CanPaste() const override;
    clsINI* INI() override;
    clsDataBase* DataBase() override;
    void ReadViewModes(QComboBox& lstWeergave) override;
    PlanMenus* Menus() override;

private:
    std::shared_ptr<clsPlan> plan_;
};
