#pragma once
// The program-wide objects of the layers above the frame, as the frame's
// start-up, main window and services use them: the open plans and the making
// of new plan documents, the library document, the command state and the
// modeless tool windows. Start-up is handed them by the program's entry
// (which builds them from the plan document, the library document and the
// plan windows); tests hand in fakes. Any of them may be missing: the frame
// then does without.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class FrameGrid;
class FramePlan;

// The open-plans collection and the plan documents made from the frame.
class OpenPlans {
public:
    virtual ~OpenPlans() = default;

    // The active plan; nullptr when none.
    virtual FramePlan* ActivePlan() = 0;
    // Every open plan, in the order they were opened.
    virtual std::vector<FramePlan*> Plans() = 0;
    // Whether a plan works on this working copy (case ignored).
    virtual bool IsOpen(const std::string& workingDatabase) = 0;
    // Whether the library window is the active window.
    virtual bool BasisActive() const = 0;

    // A new plan document through the new-plan dialog; false when none came.
    virtual bool NewPlan() = 0;
    // Opens the plan file (an empty path: the user chooses) through a working
    // copy and shows its window; false when it did not open.
    virtual bool OpenPlan(const std::string& path) = 0;
    // Takes a left-over working copy back as a changed plan without a file of
    // its own and shows its window; false when it cannot be opened.
    virtual bool RecoverPlan(const std::string& workingDatabase) = 0;
    // Whether a left-over working copy is a sound plan database, worth
    // offering for recovery.
    virtual bool Recoverable(const std::string&) { return true; }
    // Whether a left-over working copy that is no sound plan held work that
    // is now lost: a copy whose making was cut off held none.
    virtual bool HoldsWork(const std::string&) { return true; }
    // Asks every plan to close, first to last; false at the first refusal.
    virtual bool CloseAll() = 0;
};

// The library document and its window.
class FrameLibrary {
public:
    virtual ~FrameLibrary() = default;

    // Opens the library file in place with its window hidden; false when it
    // did not open (the library is then not loaded).
    virtual bool OpenFile(const std::string& path) = 0;
    // Saves the library without a question when it changed, and closes it;
    // false when it refused (busy lock).
    virtual bool CloseFile() = 0;
    virtual bool Loaded() const = 0;
    virtual bool Visible() const = 0;
    // Shows the library window modeless, owned by `owner`, with the keyboard
    // in it (the user's command), or hides it; the document keeps the
    // visibility.
    virtual void ShowWindow(QWidget& owner) = 0;
    virtual void HideWindow() = 0;
    // The library window's overview grid; nullptr without window.
    virtual FrameGrid* BasisGrid() = 0;
};

// A modeless tool window over the active grid: the find window (which also
// does the special select) and the group-edit window.
class ToolWindow {
public:
    virtual ~ToolWindow() = default;
    // The find window's mode: special select (true) or plain find.
    virtual void SetSelecteren(bool) {}
    virtual void SetCaption(const std::string&) {}
    virtual void Show(QWidget& owner) = 0;
    // Unloads the window; its unload stores its place and settings.
    virtual void Unload() = 0;
    virtual void SetActiveGrid(FrameGrid* grid) = 0;
    // Once attached, the window takes the keyboard on the box the user types
    // into, so that a search can be typed and started with Enter at once.
    virtual void TakeKeyboard() {}
};

struct ProgramParts {
    OpenPlans* plans = nullptr;
    FrameLibrary* library = nullptr;
    // The command state: recomputed after commands, and the recent-file
    // items rebuilt (an empty path only re-reads the stored list).
    std::function<void()> refreshControls;
    std::function<void(const std::string&)> refreshRecentFiles;
    // The tool windows: made when `make` is true and there is none yet;
    // nullptr while there is none (or the program has none at all).
    std::function<ToolWindow*(bool make)> findWindow;
    std::function<ToolWindow*(bool make)> editWindow;
    // Releases the copy buffer, the command state, the library document and
    // the open plans, in that order, at the end of shut-down.
    std::function<void()> release;
};
