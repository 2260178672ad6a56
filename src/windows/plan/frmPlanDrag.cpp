// frmPlan: dragging rows of the element grid within a plan, between plans and
// from the library's two grids. The drag text names the source in TAB-
// separated fields: "BGR" (a plan grid), "BASOVZ" or "BASOND" (the library's
// overview or substantiation grid); then the source's database, the row key
// of the first dragged row and its depth above the action level (a plan row)
// or a 0/1 flag (a library row). A drop copies, or with Shift moves, the
// source's selection through a copy buffer of its own, so the program's copy
// buffer keeps what the user copied.
#include "windows/plan/frmPlan.h"

#include "editing/GridCopyRows.h"
#include "editing/clsCopyList.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "grid/Grid.h"
#include "library/LibraryWindow.h"
#include "library/ProgramLibrary.h"
#include "model/GridRows.h"
#include "model/clsBegrotingen.h"
#include "plan/PlanSavepoint.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QApplication>
#include <QMimeData>
#include <QStringList>
#include <QTimer>

namespace {

constexpr long kMarkWidth = 200;         // twips
constexpr std::int32_t kAccepted = 65280;  // green
constexpr std::int32_t kRefused = 255;     // red
constexpr int kFloodPercent = 8;
constexpr int kFloodColour = 9;

clsBasis* Library()
{
    auto* library = dynamic_cast<ProgramLibrary*>(Global::Parts().library);
    return library ? &library->Basis() : nullptr;
}

}  // namespace

void frmPlan::ConnectDrag()
{
    tmrDrag_ = new QTimer(form_);
    tmrDrag_->setInterval(1000);
    tmrDrag_->setSingleShot(true);
    QObject::connect(tmrDrag_, &QTimer::timeout, lifetime_.Context(), [this] { DragTimer(); });
    vsPlan_->vsGrid().SetOLEDropMode(1);
    vsPlan_->On.OLECanDrag = [this](bool& cancel) {
        Guard guard("frmPlan.vsPlan_OLECanDrag");
        guard.Run([&] { cancel = plan_ && plan_->ViewMode() > 0; });
    };
    vsPlan_->On.OLEStartDrag = [this](QMimeData*& data, long&) { StartDrag(data); };
    vsPlan_->On.OLEDragOver = [this](QMimeData*& data, long& effect, int, int, float, float, int& state) {
        Guard guard("frmPlan.vsPlan_OLEDragOver");
        guard.Run([&] { DragOver(data, effect, state); });
    };
    vsPlan_->On.OLEDragDrop = [this](QMimeData*& data, long& effect, int, int shift, float, float) {
        PassOver([&] { DragDrop(data, effect, shift); });
    };
    vsPlan_->On.OLECompleteDrag = [this](long&) { PassOver([&] { ClearDragMark(); }); };
}

// The mark is a flood bar about 200 twips wide in the tree column.
void frmPlan::DrawDragMark(long row, bool accepted)
{
    flex::FlexGrid& inner = vsPlan_->vsGrid();
    const long width = std::max(1L, inner.ColWidth(0));
    inner.SetCell(kFloodColour, row, 0, ado::Variant(long(accepted ? kAccepted : kRefused)));
    inner.SetCell(kFloodPercent, row, 0, ado::Variant(kMarkWidth * 100 / width));
}

void frmPlan::ClearDragMark()
{
    if (dragRow_ > 0 && dragRow_ < vsPlan_->Rows()) vsPlan_->vsGrid().SetCell(kFloodPercent, dragRow_, 0, ado::Variant(0L));
}

void frmPlan::StartDrag(QMimeData* data)
{
    Guard guard("frmPlan.vsPlan_OLEStartDrag");
    dragRow_ = 0;
    guard.Run([&] {
        if (!plan_ || vsPlan_->Selections().Count() == 0) return;
        long first = vsPlan_->Selections().Item(1L)->Row();
        const clsKey key = Key(first);
        const long level = vsPlan_->RowOutlineLevel(first);
        const long actionLevel =
            plan_->DataBase().TableValue("SELECT nNiveau FROM Niveau WHERE (nType = 2)", "nNiveau", ado::Variant(0L)).ToLong();
        const std::string text = "BGR\t" + plan_->WorkingDatabase() + "\t" + key.ToString() + "\t" +
                                 std::to_string(actionLevel - (level + 1));
        data->setText(QString::fromStdString(text));
    });
}

void frmPlan::DragOver(QMimeData* data, long& effect, int state)
{
    if (!plan_ || plan_->ViewMode() >= 0) return;
    dropAccepted_ = false;
    const long under = vsPlan_->vsGrid().MouseRow();
    const bool changed = under != dragRow_;
    ClearDragMark();
    dragRow_ = under;
    if (data && data->hasText()) {
        const QStringList fields = data->text().split('\t');
        if (fields.size() >= 4) {
            clsKey key;
            if (!key.FromString(fields[2].toStdString())) key = clsKey();
            dropAccepted_ = Utils::CanInsertAt(plan_->DataBase(), *vsPlan_, fields[0] != "BGR", dragRow_, key,
                                               fields[3].trimmed().toLong());
        }
    }
    if ((state == 0 || state == 2) && dragRow_ >= 1) DrawDragMark(dragRow_, dropAccepted_);
    if (!dropAccepted_)
        effect = 0;
    else
        effect = QApplication::keyboardModifiers() & Qt::ShiftModifier ? 2 : 1;
    BringToFront();
    if (changed) {
        tmrDrag_->stop();
        tmrDrag_->start();
    }
}

void frmPlan::DragTimer()
{
    PassOver([&] {
        if (dragRow_ > 0 && vsPlan_->IsCollapsed(dragRow_) == 2) vsPlan_->SetIsCollapsed(dragRow_, 0);
    });
    tmrDrag_->stop();
}

// A drop lands under the row the drag-over marked: the row of an element, or
// the plan's root when the copied level belongs at the top.
void frmPlan::DragDrop(QMimeData* data, long&, int shift)
{
    tmrDrag_->stop();
    ClearDragMark();
    if (!plan_ || !dropAccepted_ || dragRow_ < Utils::kRootRow || dragRow_ >= vsPlan_->Rows()) return;
    if (!data || !data->hasText()) {
        ui::MsgBox("Geen geldige gegevens!", ui::vbOKOnly + ui::vbCritical, kProgramTitle);
        return;
    }
    const QStringList fields = data->text().split('\t');
    try {
        PasteDropped(fields.value(0).toStdString(), fields.value(1).toStdString(), (shift & 1) != 0);
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
        // A failing drop ends quietly; its own copy buffer goes with it.
    }
    if (const auto column = vsPlan_->Columns().Item("dAantal")) vsPlan_->SetCol(column->Position - 1);
}

// Whether the row or one of its ancestors is selected.
bool frmPlan::UnderSelection(long row) const
{
    for (; row >= vsPlan_->FixedRows(); row = vsPlan_->ParentRow(row))
        if (vsPlan_->Selections().Exists(ado::Variant(row))) return true;
    return false;
}

void frmPlan::PasteDropped(const std::string& source, const std::string& sourcePath, bool move)
{
    // The drop writes its rows one by one: in one transaction they are
    // flushed to disk once instead of at every row.
    PlanSavepoint savepoint(plan_->DataBase().Connection());
    clsCopyList dropped;
    GridCopyRows target(*vsPlan_, [this](bool locked) { SetLocked(locked); });
    const clsKey parent = Utils::ParentKeyAt(*vsPlan_, dragRow_);
    if (source == "BGR") {
        auto sourcePlan = std::dynamic_pointer_cast<clsPlan>(Begrotingen().Item(sourcePath));
        ::PlanWindow* window = sourcePlan ? sourcePlan->PlanWindow() : nullptr;
        Grid* grid = window ? window->PlanGrid() : nullptr;
        if (!grid) {
            ui::MsgBox("Geen geldige gegevens!", ui::vbOKOnly + ui::vbCritical, kProgramTitle);
            return;
        }
        // Moving rows under one of themselves would delete the target with
        // them: the move is refused and nothing changes.
        if (move && sourcePlan.get() == plan_ && UnderSelection(dragRow_)) return;
        GridCopyRows rows(*grid, [window](bool locked) { window->SetLocked(locked); });
        const long copied = move ? dropped.Cut(*sourcePlan, rows) : dropped.Copy(*sourcePlan, rows);
        if (copied > 0) dropped.Paste(*plan_, parent, &target);
    } else if (source == "BASOVZ" || source == "BASOND") {
        clsBasis* library = Library();
        LibraryWindow* window = library ? library->BasisWindow() : nullptr;
        Grid* grid = window ? (source == "BASOVZ" ? window->BasisGrid() : window->OnderbouwingGrid()) : nullptr;
        if (!grid) return;
        GridCopyRows rows(*grid);
        if (dropped.CopyBasis(rows, *library) > 0) dropped.Paste(*plan_, parent, &target);
    }
}
