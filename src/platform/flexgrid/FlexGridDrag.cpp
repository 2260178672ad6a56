// FlexGrid: dragging data out of the grid and offering drops on it to the
// host, with the effects and drag-over states the program's handlers use.
#include "platform/flexgrid/FlexGrid.h"

#include "platform/flexgrid/FlexKeys.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>

namespace flex {

namespace {

constexpr long effectNone = 0, effectCopy = 1, effectMove = 2;

FlexGrid::DragRunner& Runner()
{
    static FlexGrid::DragRunner runner;
    return runner;
}

long EffectsOf(Qt::DropActions actions)
{
    return (actions & Qt::CopyAction ? effectCopy : 0) | (actions & Qt::MoveAction ? effectMove : 0);
}

Qt::DropActions ActionsOf(long effects)
{
    Qt::DropActions actions;
    if (effects & effectCopy) actions |= Qt::CopyAction;
    if (effects & effectMove) actions |= Qt::MoveAction;
    return actions;
}

// The proposed action when the host allows it, else copy before move.
Qt::DropAction ChosenAction(Qt::DropActions actions, Qt::DropAction proposed)
{
    if (actions & proposed) return proposed;
    return actions & Qt::CopyAction ? Qt::CopyAction : Qt::MoveAction;
}

bool HasData(const QMimeData* data)
{
    return data && !data->formats().isEmpty();
}

}  // namespace

void FlexGrid::SetDragRunner(DragRunner runner)
{
    Runner() = std::move(runner);
}

void FlexGrid::SetOLEDropMode(int mode)
{
    oleDropMode_ = mode;
    setAcceptDrops(mode == 1);
    viewport()->setAcceptDrops(mode == 1);
}

void FlexGrid::OLEDrag()
{
    QMimeData* data = new QMimeData;
    long allowed = effectCopy | effectMove;
    if (On.OLEStartDrag) On.OLEStartDrag(data, allowed);
    long effect = effectNone;
    if (HasData(data) && ActionsOf(allowed)) {
        auto* drag = new QDrag(this);
        drag->setMimeData(data);  // the drag owns the data from here
        data = nullptr;
        QObject::connect(drag, &QDrag::actionChanged, this, [this](Qt::DropAction action) {
            long feedback = EffectsOf(action);
            bool defaultCursors = true;
            if (On.OLEGiveFeedback) On.OLEGiveFeedback(feedback, defaultCursors);
        });
        const Qt::DropAction taken = Runner() ? Runner()(*drag) : drag->exec(ActionsOf(allowed), Qt::CopyAction);
        effect = EffectsOf(taken) & allowed;
        drag->deleteLater();
    }
    delete data;
    if (On.OLECompleteDrag) On.OLECompleteDrag(effect);
}

// Raises OLEDragOver with the effects the source allows; the effect the host
// leaves decides whether the drop is taken here and how.
bool FlexGrid::RaiseDragOver(QDropEvent* event, int state)
{
    HitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    QMimeData* data = const_cast<QMimeData*>(event->mimeData());
    long effect = EffectsOf(event->possibleActions());
    int button = FlexKeys::Buttons(event->buttons());
    int shift = FlexKeys::ShiftBits(event->modifiers());
    float x = float(ToTwipsX(event->position().toPoint().x()));
    float y = float(ToTwipsY(event->position().toPoint().y() + horizontalHeader()->height()));
    if (On.OLEDragOver) On.OLEDragOver(data, effect, button, shift, x, y, state);
    const Qt::DropActions actions = ActionsOf(effect) & event->possibleActions();
    if (!actions) {
        event->ignore();
        return false;
    }
    event->setDropAction(ChosenAction(actions, event->proposedAction()));
    event->accept();
    return true;
}

void FlexGrid::dragEnterEvent(QDragEnterEvent* event)
{
    if (oleDropMode_ != 1) return QTableView::dragEnterEvent(event);
    // Qt asks no more of a drag whose entry was refused: it is taken here and
    // the effect decided move by move.
    RaiseDragOver(event, 0);
    event->accept();
}

void FlexGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (oleDropMode_ != 1) return QTableView::dragMoveEvent(event);
    RaiseDragOver(event, 2);
}

void FlexGrid::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (oleDropMode_ != 1) return QTableView::dragLeaveEvent(event);
    QMimeData* data = nullptr;
    long effect = effectNone;
    int state = 1;
    if (On.OLEDragOver) On.OLEDragOver(data, effect, 0, 0, 0, 0, state);
}

void FlexGrid::dropEvent(QDropEvent* event)
{
    if (oleDropMode_ != 1) return QTableView::dropEvent(event);
    HitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    QMimeData* data = const_cast<QMimeData*>(event->mimeData());
    long effect = EffectsOf(event->possibleActions());
    int button = FlexKeys::Buttons(event->buttons());
    int shift = FlexKeys::ShiftBits(event->modifiers());
    float x = float(ToTwipsX(event->position().toPoint().x()));
    float y = float(ToTwipsY(event->position().toPoint().y() + horizontalHeader()->height()));
    if (On.OLEDragDrop) On.OLEDragDrop(data, effect, button, shift, x, y);
    const Qt::DropActions actions = ActionsOf(effect) & event->possibleActions();
    if (!actions) {
        event->ignore();
        return;
    }
    event->setDropAction(ChosenAction(actions, event->proposedAction()));
    event->accept();
}

}  // namespace flex
