/*
 * Checks the error dialog, mostly through Errors::ErrorHandler(), which shows it modally and
 * returns the button chosen. The script has to be set up before that call, because its callback
 * works on the open dialog and ends it. Texts and states are copied into locals inside the
 * callback and compared after the handler returns. As the folded height is kept for later dialogs,
 * each test starts by resetting it.
 */
#include "frame/frmError.h"

#include "frame/Errors.h"
#include "platform/ui/Script.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QPushButton* ButtonOf(QDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

// sendEvent() delivers the key before it returns, so the caller can check the dialog's state on
// the next line.
void Press(QDialog& dialog, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
}

class frmErrorTest : public ::testing::Test {
protected:
    void SetUp() override { frmError::ResetRememberedHeight(); }
};

}  // namespace

TEST_F(frmErrorTest, ShowsTheProcedureAndTheNumberedMessage)
{
    ui::Script script;
    std::string heading, message, title;
    script.Window([&](QDialog& dialog) {
        title = dialog.windowTitle().toStdString();
        heading = dialog.findChild<QLabel*>("labModule")->text().toStdString();
        message = dialog.findChild<QPlainTextEdit*>("txtMessage")->toPlainText().toStdString();
        ButtonOf(dialog, "cmdExitProc")->click();
    });

    // The handler puts the procedure name into the heading and builds the message from the code,
    // an empty line and the text.
    EXPECT_EQ(Errors::ErrorHandler("Global.Main", 91, "Objectvariabele niet ingesteld"), frmError::ecExitProc);
    EXPECT_EQ(title, "Fout");
    EXPECT_EQ(heading, "Er is een fout opgetreden in de functie 'Global.Main'");
    EXPECT_EQ(message, "Foutcode 91\n\nObjectvariabele niet ingesteld");
}

TEST_F(frmErrorTest, AnEmptyTextStillShowsTheNumberAndEnablesTheInfoButton)
{
    ui::Script script;
    bool infoEnabled = false;
    std::string message;
    script.Window([&](QDialog& dialog) {
        infoEnabled = ButtonOf(dialog, "cmdInfo")->isEnabled();
        message = dialog.findChild<QPlainTextEdit*>("txtMessage")->toPlainText().toStdString();
        ButtonOf(dialog, "cmdExitProc")->click();
    });
    // Even with an empty text the composed message is not empty, as it still holds the code and
    // two line breaks. That is why the info button is enabled here.
    Errors::ErrorHandler("Global.Main", 5, "");
    EXPECT_TRUE(infoEnabled);
    EXPECT_EQ(message, "Foutcode 5\n\n");
}

TEST_F(frmErrorTest, TheInfoButtonIsEnabledExactlyForAText)
{
    frmError dialog;
    EXPECT_FALSE(ButtonOf(dialog, "cmdInfo")->isEnabled());
    dialog.SetErrorMessage("Foutcode 5");
    EXPECT_TRUE(ButtonOf(dialog, "cmdInfo")->isEnabled());
    // Clearing the text has to disable the button again, so the state follows each call and is not
    // merely switched on once.
    dialog.SetErrorMessage("");
    EXPECT_FALSE(ButtonOf(dialog, "cmdInfo")->isEnabled());
}

TEST_F(frmErrorTest, EnterRetriesAndEscapeDoesNotClose)
{
    ui::Script script;
    bool openAfterEscape = false;
    script.Window([&](QDialog& dialog) {
        Press(dialog, Qt::Key_Escape);
        openAfterEscape = dialog.isVisible();
        // No button is clicked here: Enter alone has to end the dialog with the retry choice. If
        // it did not, the handler would keep waiting.
        Press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(Errors::ErrorHandler("Global.Main", 5, "fout"), frmError::ecRetry);
    EXPECT_TRUE(openAfterEscape);
}

TEST_F(frmErrorTest, TheFoldedPaneCarriesOverToTheNextError)
{
    ui::Script script;
    std::string firstCaption, foldedCaption, nextCaption;
    int nextHeight = 0;
    bool nextPaneShown = true;
    // The two callbacks are used in order, one for each ErrorHandler() call below. The first folds
    // the pane before leaving, the second only looks at what it finds and closes.
    script
        .Window([&](QDialog& dialog) {
            auto& form = static_cast<frmError&>(dialog);
            firstCaption = ButtonOf(dialog, "cmdInfo")->text().toStdString();
            EXPECT_EQ(form.Height(), 3350);
            ButtonOf(dialog, "cmdInfo")->click();
            foldedCaption = ButtonOf(dialog, "cmdInfo")->text().toStdString();
            ButtonOf(dialog, "cmdExitProc")->click();
        })
        .Window([&](QDialog& dialog) {
            nextHeight = static_cast<frmError&>(dialog).Height();
            nextCaption = ButtonOf(dialog, "cmdInfo")->text().toStdString();
            nextPaneShown = dialog.findChild<QPlainTextEdit*>("txtMessage")->isVisible();
            ButtonOf(dialog, "cmdExitProc")->click();
        });

    Errors::ErrorHandler("Global.Main", 5, "eerste");
    Errors::ErrorHandler("Global.Main", 5, "tweede");

    EXPECT_EQ(firstCaption, "<< Melding");
    EXPECT_EQ(foldedCaption, ">> Melding");
    // The second dialog opens at the folded height of 2000 instead of 3350, without a click on its
    // info button.
    EXPECT_EQ(nextHeight, 2000);
    EXPECT_EQ(nextCaption, ">> Melding");
    EXPECT_FALSE(nextPaneShown);
    // The height outlasts both dialogs, so it is not held by either of them.
    EXPECT_EQ(frmError::RememberedHeight(), 2000);
}

TEST_F(frmErrorTest, EachButtonGivesItsChoice)
{
    const std::vector<std::pair<const char*, int>> cases = {
        {"cmdRetry", frmError::ecRetry}, {"cmdExitProc", frmError::ecExitProc}};
    for (const auto& [button, choice] : cases) {
        ui::Script script;
        // Copied by an init capture, as a structured binding cannot be captured directly before
        // C++20.
        script.Window([name = button](QDialog& dialog) { ButtonOf(dialog, name)->click(); });
        EXPECT_EQ(Errors::ErrorHandler("Global.Main", 5, "fout"), choice) << button;
    }
}
