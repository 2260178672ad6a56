/*
 * Locks and unlocks groups of Qt controls, and places windows on the screen and in the stacking
 * order. LockControls opens each container in its list one level deep and hands the controls to
 * LockControl, which sorts them by kind: inputs are made read-only and repainted, buttons and
 * labels are disabled. The lock state lives in the controls themselves, as a property or as an
 * attached InputBlocker, so no record is kept here. Colours pass through ColourOf before they
 * reach a palette.
 */
#include "QebFunc/UtilsWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

namespace Utils {

namespace {

enum class ControlKind { Container, Input, Button, Other };

// Finds declared properties only, inherited ones included. This matters because setProperty on an
// undeclared name would merely add a dynamic property and lock nothing.
bool HasProperty(const QWidget& widget, const char* name)
{
    return widget.metaObject()->indexOfProperty(name) >= 0;
}

// A plain frame or widget only holds other controls; their subclasses (labels,
// text edits, the program's own controls) are controls in their own right.
bool IsPlainHolder(const QWidget& widget)
{
    const QByteArray className = widget.metaObject()->className();
    return className == "QFrame" || className == "QWidget";
}

// The order of the tests decides: an input stays an input even when it is also a window, and a
// label or button that is a window of its own counts as a container.
ControlKind KindOf(const QWidget& widget)
{
    if (HasProperty(widget, "locked") || HasProperty(widget, "readOnly") ||
        qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget))
        return ControlKind::Input;
    if (widget.isWindow() || qobject_cast<const QGroupBox*>(&widget) ||
        qobject_cast<const QTabWidget*>(&widget) || IsPlainHolder(widget))
        return ControlKind::Container;
    if (qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLabel*>(&widget))
        return ControlKind::Button;
    return ControlKind::Other;
}

// The controls directly inside a container; those of nested containers are
// left to the container itself.
QList<QWidget*> ControlsInside(QWidget& container)
{
    QList<QWidget*> holders{&container};
    // The controls of a tab widget sit on its pages, and those of a main window on its central
    // widget, so the direct children of these are taken instead.
    if (auto* tabs = qobject_cast<QTabWidget*>(&container)) {
        holders.clear();
        for (int i = 0; i < tabs->count(); ++i)
            holders << tabs->widget(i);
    } else if (auto* window = qobject_cast<QMainWindow*>(&container); window && window->centralWidget()) {
        holders = {window->centralWidget()};
    }
    QList<QWidget*> controls;
    for (QWidget* holder : holders)
        controls << holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return controls;
}

// Keeps a control without a read-only mode of its own (a combo box, a list)
// from being changed while it stays readable: mouse, wheel and key input is
// swallowed, apart from Tab to move on.
class InputBlocker : public QObject {
public:
    // The control becomes the parent and so destroys the blocker along with itself. An item view
    // receives its mouse input on the viewport, which therefore needs the filter too.
    explicit InputBlocker(QWidget& control) : QObject(&control)
    {
        setObjectName(kName);
        control.installEventFilter(this);
        if (auto* view = qobject_cast<QAbstractItemView*>(&control))
            view->viewport()->installEventFilter(this);
    }

    static constexpr const char* kName = "Utils.InputBlocker";

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        // Backtab is what Shift+Tab produces, so the focus can leave in both directions.
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        default: return false;
        }
    }
};

void SetLocked(QWidget& control, bool bLock)
{
    if (HasProperty(control, "locked")) {
        control.setProperty("locked", bLock);
    } else if (HasProperty(control, "readOnly")) {
        control.setProperty("readOnly", bLock);
    } else {
        // The blocker is found again by its object name. Locking twice adds no second one, so a
        // single unlock is enough, and unlocking a control that has none deletes a null pointer,
        // which does nothing.
        auto* blocker = control.findChild<QObject*>(InputBlocker::kName, Qt::FindDirectChildrenOnly);
        if (bLock && !blocker)
            new InputBlocker(control);
        else if (!bLock)
            delete blocker;
    }
}

void Paint(QWidget& control, const QColor& colour)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, colour);
    // A combo box that is not editable may be drawn in the button colour instead of the base
    // colour, so both are set.
    if (qobject_cast<QComboBox*>(&control))
        palette.setColor(QPalette::Button, colour);
    control.setPalette(palette);
}

// No earlier state is remembered: unlocking enables a button and paints an input clNormal,
// whatever they were before. A container met here is left untouched, so nested containers need
// their own entry in the list.
void LockControl(QWidget* control, bool bLock, std::int32_t clNormal, std::int32_t clLocked)
{
    if (!control)
        return;
    switch (KindOf(*control)) {
    case ControlKind::Input:
        SetLocked(*control, bLock);
        Paint(*control, ColourOf(bLock ? clLocked : clNormal));
        break;
    case ControlKind::Button: control->setEnabled(!bLock); break;
    default: break;
    }
}

// The place of the parent in the coordinates the form moves in.
QRect ParentRect(const QWidget& form, const QWidget& parent)
{
    // A window moves in global coordinates, any other widget in those of its own parent, so the
    // rectangle is converted to match.
    if (form.isWindow()) {
        return parent.isWindow() ? parent.frameGeometry()
                                 : QRect(parent.mapToGlobal(QPoint()), parent.size());
    }
    const QWidget* holder = form.parentWidget();
    const QPoint topLeft = holder ? holder->mapFromGlobal(parent.mapToGlobal(QPoint())) : parent.pos();
    return {topLeft, parent.size()};
}

QRect ScreenRect(const QWidget& form)
{
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

}  // namespace

QColor ColourOf(std::int32_t colour)
{
    // Unsigned, so that the high bit can be tested and the shifts bring in zeros. 0x8000000F has
    // the high bit set and index 15, the button face; 0x000000FF is plain red, because red is the
    // lowest byte.
    const auto value = static_cast<std::uint32_t>(colour);
    if (value & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (value & 0xFFu) {
        case 5: return palette.color(QPalette::Base);          // window background
        case 8: return palette.color(QPalette::Text);          // window text
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 15: return palette.color(QPalette::Button);       // button face
        case 18: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void LockControls(const std::vector<QWidget*>& ControlList, bool bLock, std::int32_t clNormal,
                  std::int32_t clLocked)
{
    for (QWidget* element : ControlList) {
        if (!element)
            continue;
        if (KindOf(*element) == ControlKind::Container) {
            for (QWidget* control : ControlsInside(*element))
                LockControl(control, bLock, clNormal, clLocked);
        } else {
            LockControl(element, bLock, clNormal, clLocked);
        }
    }
}

void CenterScreen(QWidget& fForm, const QWidget* fParent)
{
    const QRect outer = fParent ? ParentRect(fForm, *fParent) : ScreenRect(fForm);
    const QSize size = fForm.frameGeometry().size();
    // Half of the spare room goes before the form: in an outer area starting at 100 and 800 wide,
    // a form 300 wide lands at 100 + 250 = 350.
    fForm.move(outer.left() + (outer.width() - size.width()) / 2,
               outer.top() + (outer.height() - size.height()) / 2);
}

long WindowPosition(QWidget& fForm, int eMode, bool bOnTop)
{
    // Must be read before the flag changes, because setWindowFlag hides the window; a visible one
    // is shown again at the end, while a hidden one stays hidden.
    const bool visible = fForm.isVisible();
    fForm.setWindowFlag(Qt::WindowStaysOnTopHint, bOnTop);
    if (!(eMode & SWP_NOMOVE))
        fForm.move(0, 0);
    if (!(eMode & SWP_NOSIZE))
        fForm.resize(0, 0);
    if (visible)
        fForm.show();
    return 1;
}

}  // namespace Utils
