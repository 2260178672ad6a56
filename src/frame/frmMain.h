#pragma once
// The program's one top-level window: an MDI frame whose children are the
// plan windows. It carries the toolbar (buttons found by key), the view
// selector "Weergave :", the year range "Van :" / "t/m:", the status bar with
// its panels and progress bar, and the File menu that shows while no plan
// window is active (an active plan window has its own menus swapped in).
//
// The window keeps no data of its own: its commands work on the active plan,
// the library and the tool windows through the program-wide parts (Global),
// and the command state sets its buttons, selector, years and second panel.

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTextEdit;
class QToolBar;
class FramePlan;

namespace QebCntrl {
class TextCntrl;
}

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    // The File menu's items by index.
    enum eFileItem { miNew = 0, miOpen = 1, miRecent1 = 3, miRecent4 = 6, miRecentSeparator = 7, miExit = 8 };
    static constexpr int kPanelCount = 10;

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The window's load: caption, view selector, stored placement, recent files.
    void Load();
    // Runs at the end of closing, after the plans agreed and the placement was
    // stored: shuts the program down.
    void SetOnUnload(std::function<void()> onUnload) { onUnload_ = std::move(onUnload); }

    // The toolbar's buttons by key ("New", "Open", ... "Help"); nullptr for an
    // unknown key. Buttons() in toolbar order, separators left out.
    QAction* Button(const std::string& key) const;
    std::vector<QAction*> Buttons() const;
    QToolBar* Toolbar() const { return tlbTools_; }
    // The File menu and its items by index (separators included).
    QMenu* FileMenu() const { return hmnuBestand_; }
    QAction* MenuItem(int index) const;

    QComboBox* lstWeergave() const { return lstWeergave_; }
    QWidget* fraView(int index) const { return fraView_[index == 0 ? 0 : 1]; }
    QebCntrl::TextCntrl* txtJaar(int index) const { return txtJaar_[index == 0 ? 0 : 1]; }

    QStatusBar* stsProject() const;
    // Panels counted from 1; nullptr out of range.
    QLabel* Panel(int panel) const;
    QProgressBar* pgbProgress() const { return pgbProgress_; }

    QMdiArea* MdiArea() const { return mdiArea_; }
    // The hidden rich-text surfaces the report engine measures text on.
    QTextEdit* rtfHulp(int index) const { return rtfHulp_[index == 0 ? 0 : 1]; }

    // Shows these menus in the menu bar (an active plan window's), or the
    // window's own File menu for an empty list.
    void SetChildMenus(const std::vector<QMenu*>& menus);

    // The commands, as a click on the toolbar, the File menu, the view
    // selector and leaving a year box run them.
    void tlbTools_ButtonClick(const std::string& key);
    void mnuBestand_Click(int index);
    void lstWeergave_Click();
    // True when the entry was taken; false when the plan's year was put back.
    bool txtJaar_Validate(int index);
    // The help topic "Intro".
    void HelpFile();

    // The busy lock's part on this window: the toolbar, each button (enabled
    // again as it was when the lock was taken), the File menu, the pointer.
    void LockToolbar(bool locked);
    void LockFileMenu(bool locked);

signals:
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolbar();
    QWidget* BuildViewSelector();
    QWidget* BuildYearRange();
    void BuildStatusBar();
    void BuildFileMenu();
    void BuildHiddenSurfaces();
    void RunCommand(const std::string& key, FramePlan* plan);
    void PasteSteps(FramePlan& plan);
    void Unload();
    void UpdateClock();

    QMdiArea* mdiArea_ = nullptr;
    QToolBar* tlbTools_ = nullptr;
    std::map<std::string, QAction*> buttons_;
    std::vector<QAction*> buttonOrder_;
    std::map<QAction*, bool> enabledBeforeLock_;
    QComboBox* lstWeergave_ = nullptr;
    QWidget* fraView_[2] = {nullptr, nullptr};
    QebCntrl::TextCntrl* txtJaar_[2] = {nullptr, nullptr};
    std::vector<QLabel*> panels_;
    QProgressBar* pgbProgress_ = nullptr;
    QMenu* hmnuBestand_ = nullptr;
    std::vector<QAction*> mnuBestand_;
    QWidget* picMain_ = nullptr;
    QTextEdit* rtfHulp_[2] = {nullptr, nullptr};
    std::function<void()> onUnload_;
};
