/*
 * Turns a window's placement into one line of twips and back, and finds a first place for a window
 * with no stored line. Parse fills numbers_ in the order Of writes them, and ApplyTo reads them
 * back by position, so a short line changes only the properties it reaches. Measuring and moving
 * both go through Frame, so a window in the workspace is handled by its subwindow and other
 * windows directly. Size and state pass the checks TakesSize and TakesState before ApplyTo uses
 * them.
 */
#include "QebFunc/FormPosition.h"

#include "QebFunc/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// The values index numbers_, so their order must stay that of the parts Of writes and Parse
// pushes.
enum Slot { kLeft, kTop, kWidth, kHeight, kState };

// A window inside the main window's workspace is placed through its frame.
QWidget& Frame(QWidget& window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget())) return *sub;
    return window;
}

const QWidget& Frame(const QWidget& window)
{
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(window.parentWidget())) return *sub;
    return window;
}

// The main window is known by the workspace it holds as central widget; a QMainWindow without one
// is treated like any other window.
bool IsMainWindow(const QWidget& window)
{
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    return main && qobject_cast<const QMdiArea*>(main->centralWidget());
}

// A window whose size was fixed has equal minimum and maximum sizes, so a difference between them
// means there is room to size it.
bool IsSizable(const QWidget& frame)
{
    return frame.minimumSize() != frame.maximumSize() &&
           !frame.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
}

bool HasMinMaxButtons(const QWidget& frame)
{
    const auto flags = frame.windowFlags();
    return flags.testFlag(Qt::WindowMinimizeButtonHint) && flags.testFlag(Qt::WindowMaximizeButtonHint);
}

// Minimized is tested first because a window can carry both flags at once, when it was maximized
// before it was minimized; it then counts as 1.
int StateOf(const QWidget& frame)
{
    if (frame.windowState() & Qt::WindowMinimized) return 1;
    if (frame.windowState() & Qt::WindowMaximized) return 2;
    return 0;
}

// The number a text begins with, after leading blanks, as the platform's
// Val reads it; none when it does not begin with one.
std::optional<double> LeadingNumber(const std::string& text)
{
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return std::nullopt;
    const std::size_t start = i;
    if (text[i] == '-' || text[i] == '+') ++i;
    const std::size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    // At least one digit before or after the point is required: "5." and ".5" are numbers, while
    // "-" and "." are not.
    bool any = i > digits;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        any = any || i > fraction;
    }
    if (!any) return std::nullopt;
    // Only the scanned characters reach strtod, so trailing text and exponents are left out:
    // "12abc" gives 12 and "1e3" gives 1.
    return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

// The area the frame must lie in: the parent's for a window inside another,
// else the screen it is on, or the primary screen when it is on none.
std::optional<QRect> PlaceFor(const QWidget& frame, const QRect& wanted)
{
    if (frame.parentWidget()) {
        const QRect area = frame.parentWidget()->rect();
        // No value means that no correction is needed. Touching the area is enough, so a window
        // that is partly outside keeps its place.
        return area.intersects(wanted) ? std::nullopt : std::optional<QRect>(area);
    }
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(wanted)) return std::nullopt;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return std::nullopt;
    return primary->availableGeometry();
}

// The window a window opens over: its parent's, else the active window,
// else the program's main window.
const QWidget* Owner(const QWidget& frame)
{
    if (frame.parentWidget()) return frame.parentWidget()->window();
    const QWidget* active = QApplication::activeWindow();
    // The frame itself is passed over, since it may already be the active window and cannot be
    // centred over itself.
    if (active && active != &frame && active->isVisible()) return active;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != &frame && window->isVisible() && IsMainWindow(*window)) return window;
    return nullptr;
}

// Moves the top left corner so that the rectangle fits in the area. QRect's right() is the last
// pixel inside, hence the + 1: in an area from 0 to 1919, a window 400 wide wanted at 2000 lands
// at 1919 - 400 + 1 = 1520. The inner max keeps the upper bound from dropping below the lower,
// which std::clamp requires; a window larger than the area therefore starts at its left or top
// edge.
QPoint Clamped(const QRect& wanted, const QRect& area)
{
    const int x = std::clamp(wanted.left(), area.left(), std::max(area.left(), area.right() - wanted.width() + 1));
    const int y = std::clamp(wanted.top(), area.top(), std::max(area.top(), area.bottom() - wanted.height() + 1));
    return {x, y};
}

}  // namespace

std::string FormPosition::Of(const QWidget& window)
{
    // pos() and size() are the counterparts of the move() and resize() that ApplyTo uses, so a
    // stored line leads back to the same placement, apart from rounding to twips.
    const QWidget& frame = Frame(window);
    const QPoint place = frame.pos();
    const QSize size = frame.size();
    return std::to_string(Twips::FromPixels(place.x())) + "|" + std::to_string(Twips::FromPixels(place.y())) +
           "|" + std::to_string(Twips::FromPixels(size.width())) + "|" +
           std::to_string(Twips::FromPixels(size.height())) + "|" + std::to_string(StateOf(frame));
}

std::optional<FormPosition> FormPosition::Parse(const std::string& value)
{
    FormPosition position;
    std::size_t start = 0;
    // Reading stops after five numbers and ignores what follows them. "100|200" gives two numbers,
    // but "100|" is refused, because the empty text after the bar holds no number.
    while (position.numbers_.size() < 5) {
        const std::size_t bar = value.find('|', start);
        const auto number = LeadingNumber(value.substr(start, bar == std::string::npos ? bar : bar - start));
        if (!number) return std::nullopt;
        // Fractions are rounded, with halves away from zero: "12.5" is kept as 13.
        position.numbers_.push_back(std::lround(*number));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return position;
}

bool FormPosition::TakesSize(const QWidget& window)
{
    return IsMainWindow(window) || IsSizable(Frame(window));
}

bool FormPosition::TakesState(const QWidget& window)
{
    return IsMainWindow(window) || (TakesSize(window) && HasMinMaxButtons(Frame(window)));
}

QWidget& FormPosition::FrameOf(QWidget& window)
{
    return Frame(window);
}

// Reads by the same rules as Parse, but turns a text without a number into 0 where Parse would
// refuse the whole value.
long FormPosition::LeadingWhole(const std::string& text)
{
    const auto number = LeadingNumber(text);
    return number ? std::lround(*number) : 0;
}

void FormPosition::SetState(QWidget& window, long state)
{
    // This check also guards the array below, which is indexed by the state.
    if (state < 0 || state > 2) return;
    QWidget& frame = Frame(window);
    // Other flags, such as full screen, are carried over; only the minimized and maximized ones
    // are replaced.
    const Qt::WindowStates others = frame.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    const Qt::WindowStates wantedState[] = {others, others | Qt::WindowMinimized, others | Qt::WindowMaximized};
    frame.setWindowState(wantedState[state]);
}

void FormPosition::PlaceUnstored(QWidget& window)
{
    QWidget& frame = Frame(window);
    if (IsMainWindow(window)) {
        const QScreen* screen = frame.screen() ? frame.screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        // The available geometry leaves out task bars and docks. Nine tenths of a room of 1920 by
        // 1040 is 1728 by 936.
        const QRect room = screen->availableGeometry();
        // Never narrower than its own layout asks, so that a small screen
        // does not push the tool bar's view selector out of sight.
        const QSize size = QSize(room.width() * 9 / 10, room.height() * 9 / 10).expandedTo(frame.sizeHint());
        frame.setGeometry(QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size));
        return;
    }
    // A dialog may have a parent and still be a window of its own; it goes on to the centring
    // below.
    if (frame.parentWidget() && !frame.isWindow()) {
        const QSize room = frame.parentWidget()->size();
        // A workspace not laid out yet has no size to go by.
        if (room.width() < 200 || room.height() < 150) return;
        // The size is only ever reduced to the room, never enlarged, and the frame starts in the
        // workspace's upper left corner.
        const QSize size = frame.size().boundedTo(room);
        frame.setGeometry(QRect(QPoint(0, 0), size));
        return;
    }
    const QWidget* owner = Owner(frame);
    // With nothing to centre over, the window is left where it is.
    if (!owner) return;
    const QRect over = owner->frameGeometry();
    // Half the frame's size is taken from the owner's centre. For an owner of 1000 by 800 at 100,
    // 100 the centre is 599, 499, so a frame of 400 by 300 goes to 399, 349.
    QRect wanted(over.center() - QPoint(frame.width() / 2, frame.height() / 2), frame.size());
    // The owner's screen sets the limits, so a window opened over an owner near the edge does not
    // hang off that screen.
    if (const QScreen* screen = owner->screen()) wanted.moveTopLeft(Clamped(wanted, screen->availableGeometry()));
    frame.move(wanted.topLeft());
}

void FormPosition::ApplyTo(QWidget& window) const
{
    QWidget& frame = Frame(window);
    const bool sizable = TakesSize(window);
    const bool takesState = TakesState(window);
    // Gives none for a slot beyond the numbers stored, which is how a shortened value leaves the
    // remaining properties alone.
    const auto number = [this](Slot p) -> std::optional<long> {
        return std::size_t(p) < numbers_.size() ? std::optional<long>(numbers_[p]) : std::nullopt;
    };

    // Starts from the current placement, so whatever is not overwritten below stays as it is.
    QRect wanted(frame.pos(), frame.size());
    // moveLeft and moveTop shift the whole rectangle; setLeft and setTop would change its width
    // and height instead.
    if (auto left = number(kLeft)) wanted.moveLeft(Twips::ToPixels(*left));
    if (auto top = number(kTop)) wanted.moveTop(Twips::ToPixels(*top));
    // The size must be settled before the place is checked, because the clamping works with the
    // width and height wanted here.
    if (sizable) {
        if (auto width = number(kWidth); width && *width > 0) wanted.setWidth(Twips::ToPixels(*width));
        if (auto height = number(kHeight); height && *height > 0) wanted.setHeight(Twips::ToPixels(*height));
    }
    // A window closed while minimized, or on a screen since removed, comes
    // back where the user can reach it; the stored value stays as it is.
    if (const auto area = PlaceFor(frame, wanted)) wanted.moveTopLeft(Clamped(wanted, *area));
    frame.move(wanted.topLeft());
    if (wanted.size() != frame.size()) frame.resize(wanted.size());

    // The state comes last, so that the place and size are already set when the window is
    // minimized or maximized.
    const auto state = number(kState);
    if (takesState && state) SetState(window, *state);
}
