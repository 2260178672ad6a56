#pragma once
// The dialog "Nieuw begroting" through which a new plan comes into being. It
// lists the initial plans ("*.mji") of the folder in the setting
// Paden/Initieel (this workstation's Init folder, else the program folder,
// when that folder is missing); OK makes a
// working copy of the chosen initial plan (raised to the current schema in
// place first), adds the root element and the library's levels to it, opens
// the plan on it with its window shown, and marks the plan changed. The plan
// has no file of its own until its first save.
//
// The caller sets PlanData and shows the dialog modally (ui::ShowModal); the
// program-wide dialog result is 1 exactly when a plan was made. ShowFor does
// all of it and is what the plan document's host calls.

#include <QDialog>

#include <string>

class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class clsPlan;
namespace QebCntrl {
class TextCntrl;
}

class frmNewPlan : public QDialog {
public:
    explicit frmNewPlan(QWidget* parent = nullptr);
    ~frmNewPlan() override;

    // Shows the dialog modally for the plan; true when OK made the plan.
    static bool ShowFor(clsPlan& plan);

    clsPlan* PlanData() const { return plan_; }
    void SetPlanData(clsPlan* plan) { plan_ = plan; }

    // The library file whose levels every new plan receives; empty (the
    // default) takes the program's open library.
    const std::string& LibraryFile() const { return libraryFile_; }
    void SetLibraryFile(const std::string& path) { libraryFile_ = path; }

    // Fills the path box and the list from the initial-plans folder.
    void GetData();
    // Makes the plan from the selected entry; true when the plan was made.
    bool SetData();
    void ShowHelp();

    // The folder the list shows, with its closing "/".
    std::string ListedFolder() const { return listedFolder_; }

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildInitialPage();
    QWidget* BuildButtons();
    void Form_Load();
    void Form_Resize();
    void cmdOK_Click(const char* context);
    void cmdCancel_Click();
    void cmdPath_Click();
    void optNew_Click(int index);
    std::string LibraryPath() const;
    std::string SelectedSource() const;

    clsPlan* plan_ = nullptr;
    std::string libraryFile_;
    std::string listedFolder_;

    QLabel* lblInitieleBegroting_ = nullptr;
    QRadioButton* optNew_[2] = {};
    QFrame* fraNew_[2] = {};
    QListWidget* lvNew_ = nullptr;
    QFrame* fraPath_ = nullptr;
    QebCntrl::TextCntrl* txtPath_ = nullptr;
    QToolButton* cmdPath_ = nullptr;
    QWidget* picButtons_ = nullptr;
};
