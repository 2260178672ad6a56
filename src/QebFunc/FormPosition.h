#pragma once
// The stored placement of a window: Left, Top, Width and Height in whole
// twips and the window state (0 normal, 1 minimized, 2 maximized), joined by
// "|" without blanks. A stored value may hold fewer numbers; a missing one
// leaves that property of the window as it is.

#include <optional>
#include <string>
#include <vector>

class QWidget;

class FormPosition {
public:
    // The window's current placement in the stored form.
    static std::string Of(const QWidget& window);

    // The numbers of a stored value, each text between the bars read as the
    // number it begins with; none when the value is damaged (empty, or a
    // text between the bars that does not begin with a number).
    static std::optional<FormPosition> Parse(const std::string& value);

    // Places the window. Left and Top apply to every window; Width and Height
    // to the main window and to windows the user can size; the state to the
    // main window and to sizable windows with both a minimize and a maximize
    // button. A size below 1 or an unknown state is passed over. A place that
    // would put the window off every screen is brought back onto the screen.
    void ApplyTo(QWidget& window) const;

    // The first place of a window that has none stored: the main window
    // takes most of its screen; a window inside the main window's workspace
    // fits inside it; any other window keeps its designed size and opens
    // centred over the window it belongs to (its parent's, else the active
    // window, else the main window), on that window's screen.
    static void PlaceUnstored(QWidget& window);

    const std::vector<long>& Numbers() const { return numbers_; }

    // What a stored placement may set besides the place: the size for the
    // main window and windows the user can size; the state for the main
    // window and sizable windows with both a minimize and a maximize button.
    static bool TakesSize(const QWidget& window);
    static bool TakesState(const QWidget& window);
    // The widget that is moved and sized for the window: its frame inside
    // the main window's workspace, else the window itself.
    static QWidget& FrameOf(QWidget& window);
    // The number a text begins with after leading blanks, rounded to whole;
    // 0 when it begins with none.
    static long LeadingWhole(const std::string& text);
    // Sets the window state 0 normal, 1 minimized, 2 maximized; others are passed over.
    static void SetState(QWidget& window, long state);

private:
    std::vector<long> numbers_;
};
