/*
 * Operates the data error dialog as a user would and checks the choice it returns, its folding
 * message pane and the ways it refuses to close. A ui::Script callback acts on the dialog while
 * ShowModal() is waiting, so each callback has to end with a click on a choice button or the call
 * would not return. The height is remembered across dialogs and is therefore reset before each
 * test.
 */
#include "frame/frmDataError.h"

#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QPushButton* ButtonOf(QDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

class frmDataErrorTest : public ::testing::Test {
protected:
    // Without the reset, a dialog folded in one test would open folded in the next, and the
    // expected start height of 3350 would not hold.
    void SetUp() override { frmDataError::ResetRememberedHeight(); }
};

}  // namespace

TEST_F(frmDataErrorTest, EachButtonGivesItsChoice)
{
    const std::vector<std::pair<const char*, int>> cases = {
        {"cmdRetry", 1}, {"cmdRefresh", 2}, {"cmdCancel", 3}};
    for (const auto& [button, choice] : cases) {
        ui::Script script;
        // The name is copied by an init capture, because a structured binding cannot be captured
        // directly before C++20.
        script.Window([name = button](QDialog& dialog) { ButtonOf(dialog, name)->click(); });
        frmDataError dialog;
        EXPECT_EQ(ui::ShowModal(dialog), choice) << button;
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Gegevensfout");
    }
}

TEST_F(frmDataErrorTest, TheFirstDialogOpensExpandedAndTheInfoButtonFoldsIt)
{
    ui::Script script;
    script.Window([](QDialog& dialog) {
        auto& form = static_cast<frmDataError&>(dialog);
        EXPECT_EQ(form.Height(), 3350);
        EXPECT_EQ(ButtonOf(dialog, "cmdInfo")->text().toStdString(), "<< Melding");
        EXPECT_TRUE(dialog.findChild<QPlainTextEdit*>("txtMessage")->isVisible());
        ButtonOf(dialog, "cmdInfo")->click();
        EXPECT_EQ(form.Height(), 1800);
        EXPECT_EQ(ButtonOf(dialog, "cmdInfo")->text().toStdString(), ">> Melding");
        EXPECT_FALSE(dialog.findChild<QPlainTextEdit*>("txtMessage")->isVisible());
        ButtonOf(dialog, "cmdCancel")->click();
    });
    frmDataError first;
    ui::ShowModal(first);

    // Not shown at all: the remembered height and the matching caption are already in place after
    // construction.
    frmDataError next;
    EXPECT_EQ(next.Height(), 1800);
    EXPECT_EQ(ButtonOf(next, "cmdInfo")->text().toStdString(), ">> Melding");
}

TEST_F(frmDataErrorTest, ShowsTheMessageWithItsLineBreaks)
{
    frmDataError dialog;
    // Each carriage return becomes one line break, including the last.
    dialog.SetErrorMessage("Eerste fout\rTweede fout\r");
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("txtMessage")->toPlainText().toStdString(),
              "Eerste fout\nTweede fout\n");
}

TEST_F(frmDataErrorTest, ClosesOnlyThroughItsChoiceButtons)
{
    ui::Script script;
    bool openAfterwards = false;
    // Escape, close() and Enter are tried in turn, and visibility is read after all three, so any
    // one of them closing the dialog fails the test. Only then does a choice button end it.
    script.Window([&](QDialog& dialog) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &escape);
        dialog.close();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        openAfterwards = dialog.isVisible();
        ButtonOf(dialog, "cmdRefresh")->click();
    });
    frmDataError dialog;
    EXPECT_EQ(ui::ShowModal(dialog), 2);
    EXPECT_TRUE(openAfterwards);
}
