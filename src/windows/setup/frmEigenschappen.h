#pragma once
// The window "Eigenschappen" of the active plan: on its first tab the facts
// of the plan's file (name, folder, size, dates, read-only and hidden), on
// its second the plan's five properties (project, number, author, currency
// and a note), which are settings of the plan itself (section
// "Eigenschappen" of the plan's settings store). OK stores the trimmed
// properties in the store's cache; they reach the plan file with its next
// save, and a plan whose settings changed asks to be saved when it closes.
//
// Shown modally (ui::ShowModal); it takes the active plan when it loads. The
// program-wide dialog result is 1 from loading on and after OK, -1 after
// Cancel; the close box leaves it as it is.

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class clsPlan;
namespace ui {
class MiddleElidedLabel;
}
namespace QebCntrl {
class LongTextCntrl;
class TabStrip;
class TextCntrl;
}  // namespace QebCntrl

class frmEigenschappen : public QDialog {
public:
    explicit frmEigenschappen(QWidget* parent = nullptr);
    ~frmEigenschappen() override;

    // Fills the controls from the active plan; nothing without one.
    void GetData();

    void done(int result) override;
    // The close box: the window closes and nothing is stored.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* BuildGeneralPage();
    QFrame* BuildSettingsPage();
    QWidget* BuildButtons();
    void Form_Load();
    void Form_Resize();
    void ShowFileFacts(const std::string& path);
    void ClearFileFacts();
    void tabInstellingen_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    std::shared_ptr<clsPlan> ActivePlan() const;

    QebCntrl::TabStrip* tabInstellingen_ = nullptr;
    QFrame* fraPages_[2] = {};
    QebCntrl::TextCntrl* txtNaam_ = nullptr;
    ui::MiddleElidedLabel* labLocatie_ = nullptr;
    QLabel* labGrootte_ = nullptr;
    QLabel* labGemaakt_ = nullptr;
    QLabel* labGewijzigd_ = nullptr;
    QLabel* labGeopend_ = nullptr;
    QCheckBox* chkKenmerk_[2] = {};
    QebCntrl::TextCntrl* txtProject_ = nullptr;
    QebCntrl::TextCntrl* txtNummer_ = nullptr;
    QebCntrl::TextCntrl* txtOpgesteld_ = nullptr;
    QebCntrl::TextCntrl* txtValuta_ = nullptr;
    QebCntrl::LongTextCntrl* txtNotitie_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
