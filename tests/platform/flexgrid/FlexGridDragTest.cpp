// Dragging text out of the cell grid and drops offered to its host: the
// data the host puts on the drag, the effect it ends with, and the drag-over
// states and effects of a drop.
#include "platform/flexgrid/FlexGrid.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace flex;

namespace {

// Exercises both ends of a text drag on a shown grid without a real mouse drag. For drags out, a
// runner set on FlexGrid receives the prepared QDrag and returns the action the target is supposed
// to have taken; for drops, Qt drag events are sent straight to the viewport. The host's handlers
// log to one list, so a single comparison checks the order of the calls as well as their values.
class FlexGridDrag : public ::testing::Test {
protected:
    FlexGridDrag()
    {
        grid.resize(300, 200);
        grid.SetCols(2);
        for (int i = 0; i < 3; ++i) grid.AddItem("a\tb");
        grid.show();
        QApplication::processEvents();
    }
    // The runner is static and its lambdas capture a test's locals by reference, so it must not
    // outlive the test.
    ~FlexGridDrag() override { FlexGrid::SetDragRunner(nullptr); }

    // Gives viewport coordinates, which the drag events sent to the viewport need.
    QPoint CellPoint(int viewRow, int col) const { return grid.visualRect(grid.model()->index(viewRow, col)).center(); }

    FlexGrid grid;
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(FlexGridDrag, TheHostsTextIsDraggedAndTheEffectReported)
{
    std::string dragged;
    Qt::DropActions offered;
    FlexGrid::SetDragRunner([&](QDrag& drag) {
        dragged = drag.mimeData()->text().toStdString();
        offered = drag.supportedActions();
        // Answers with a move although the host allows only effect 1, copy; the grid must then
        // report 0.
        return Qt::MoveAction;
    });
    grid.On.OLEStartDrag = [&](QMimeData*& data, long& allowed) {
        data->setText("BGR\tplan.mjp\t1|2\t0");
        allowed = 1;
        seen.push_back("start");
    };
    grid.On.OLECompleteDrag = [&](long& effect) { seen.push_back("complete " + std::to_string(effect)); };
    grid.OLEDrag();
    EXPECT_EQ(dragged, "BGR\tplan.mjp\t1|2\t0");
    // Only copy was allowed: a move taken elsewhere counts as no effect.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "complete 0"}));

    FlexGrid::SetDragRunner([&](QDrag& drag) {
        offered = drag.supportedActions();
        return Qt::CopyAction;
    });
    // Leaves the allowed effects as the grid passed them; a copy must be among them, as it comes
    // back as 1.
    grid.On.OLEStartDrag = [&](QMimeData*& data, long&) { data->setText("x"); };
    seen.clear();
    grid.OLEDrag();
    EXPECT_EQ(seen, (std::vector<std::string>{"complete 1"}));

    // Without data no drag starts.
    bool ran = false;
    FlexGrid::SetDragRunner([&](QDrag&) {
        ran = true;
        return Qt::CopyAction;
    });
    // With no handler nothing fills the data, so the runner stays uncalled, yet the completion is
    // still reported, with effect 0.
    grid.On.OLEStartDrag = nullptr;
    seen.clear();
    grid.OLEDrag();
    EXPECT_FALSE(ran);
    EXPECT_EQ(seen, (std::vector<std::string>{"complete 0"}));
}

TEST_F(FlexGridDrag, DropsAreOfferedOnlyInManualDropMode)
{
    QMimeData data;
    data.setText("BASOVZ\tbasis.mjb\t1|5\t1");
    grid.On.OLEDragOver = [&](QMimeData*& d, long& effect, int, int, float, float, int& state) {
        // The effect comes in as what the source offers: copy 1 plus move 2 gives 3. State is 0 on
        // entering and 2 on moving.
        seen.push_back("over " + std::to_string(state) + " " + std::to_string(effect) +
                       (d ? " " + d->text().toStdString().substr(0, 6) : ""));
        if (d && d->text().startsWith("BASOVZ")) effect = 1;
        else effect = 0;
    };
    grid.On.OLEDragDrop = [&](QMimeData*& d, long& effect, int, int shift, float, float) {
        seen.push_back("drop " + d->text().toStdString().substr(0, 6) + " " + std::to_string(effect) + " shift " +
                       std::to_string(shift) + " row " + std::to_string(grid.MouseRow()));
    };
    const QPoint at = CellPoint(1, 1);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &enter);
    EXPECT_TRUE(seen.empty());

    grid.SetOLEDropMode(1);
    QApplication::sendEvent(grid.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    // The host narrowed 3 to 1, so of the two offered actions copy remains.
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(grid.viewport(), &drop);
    // The drop handler gets 3 again, not the 1 chosen while dragging over.
    EXPECT_EQ(seen, (std::vector<std::string>{"over 0 3 BASOVZ", "over 2 3 BASOVZ",
                                              "drop BASOVZ 3 shift 1 row " + std::to_string(grid.MouseRow())}));
    EXPECT_GE(grid.MouseRow(), 1);

    // Data the host refuses is not taken.
    QMimeData other;
    other.setText("iets anders");
    // The handler sets effect 0 for text without the BASOVZ prefix, which leaves the event
    // unaccepted.
    QDragMoveEvent refused(at, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}
