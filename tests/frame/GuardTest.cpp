/*
 * Runs statements through Guard while a ui::Script answers the error dialogs, one queued step per
 * dialog in the order given. When a callable throws, the button decides: cmdRetry runs that same
 * callable again, while cmdExitProc makes Run return false and marks the guard as left. Later Run
 * calls on a guard that was left skip their callables, which is how a procedure ends early yet
 * still returns what it had assigned. The script must exist before the first error occurs.
 */
#include "frame/Guard.h"

#include "frame/Err.h"
#include "frame/frmError.h"
#include "platform/ado/Error.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// What the error dialog showed, filled in by Answer.
struct Shown {
    std::string heading;
    std::string message;
};

// A script step that reads the error dialog and presses one of its buttons.
std::function<void(QDialog&)> Answer(const char* button, Shown* shown = nullptr)
{
    // The step runs later, when the dialog appears, so the Shown object must outlive the script's
    // use of it.
    return [button, shown](QDialog& dialog) {
        if (shown) {
            shown->heading = dialog.findChild<QLabel*>("labModule")->text().toStdString();
            shown->message = dialog.findChild<QPlainTextEdit*>("txtMessage")->toPlainText().toStdString();
        }
        dialog.findChild<QPushButton*>(button)->click();
    };
}

// A command as the program's handlers write them: three statements, the
// second of which fails `failures` times.
struct Command {
    int failures = 0;
    int firstRuns = 0;
    int secondRuns = 0;
    int thirdRuns = 0;

    int Run()
    {
        int result = 0;
        // One guard serves all three statements, since leaving at one must skip the rest. Its text
        // appears in the dialog's heading.
        Guard guard("frmPlan.mnuBewerken_Click");
        guard.Run([&] {
            ++firstRuns;
            result = 1;
        });
        guard.Run([&] {
            ++secondRuns;
            // Counts down on every run: with failures 3, runs 1 to 3 throw and run 4 goes through.
            // The throw comes before the assignment, so a failing run leaves result as it was.
            if (failures-- > 0) throw Err(13, "Typen komen niet overeen");
            result = 2;
        });
        guard.Run([&] {
            ++thirdRuns;
            result = 3;
        });
        return result;
    }
};

class GuardTest : public ::testing::Test {
protected:
    // The dialog's remembered height outlives a single test; resetting it keeps the tests
    // independent of their order.
    void SetUp() override { frmError::ResetRememberedHeight(); }
};

}  // namespace

TEST_F(GuardTest, RetryRunsTheFailingStatementAgainAndLeaveReturnsWhatWasAssigned)
{
    ui::Script script;
    Shown shown;
    script.Window(Answer("cmdRetry", &shown)).Window(Answer("cmdExitProc"));
    // More failures than the script has answers for, so the retry fails as well and the second
    // dialog is sure to appear.
    Command command{.failures = 5};

    EXPECT_EQ(command.Run(), 1);

    EXPECT_EQ(command.firstRuns, 1);
    EXPECT_EQ(command.secondRuns, 2);  // the first run and the retry
    EXPECT_EQ(command.thirdRuns, 0);   // left before it
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(shown.heading, "Er is een fout opgetreden in de functie 'frmPlan.mnuBewerken_Click'");
    EXPECT_EQ(shown.message, "Foutcode 13\n\nTypen komen niet overeen");
}

TEST_F(GuardTest, RetryAsOftenAsTheErrorRecursThenGoesOn)
{
    ui::Script script;
    script.Window(Answer("cmdRetry")).Window(Answer("cmdRetry")).Window(Answer("cmdRetry"));
    Command command{.failures = 3};

    EXPECT_EQ(command.Run(), 3);
    EXPECT_EQ(command.secondRuns, 4);
    EXPECT_EQ(command.thirdRuns, 1);
}

TEST_F(GuardTest, AFunctionLeftBeforeAssigningReturnsTheEmptyValue)
{
    ui::Script script;
    script.Window(Answer("cmdExitProc"));
    // Left at the first statement, the function skips the assignment and returns the string as it
    // was constructed.
    const auto read = [] {
        std::string result;
        Guard guard("clsINI.ReadSettings");
        guard.Run([&] { throw ado::Error(ado::err::kObjectClosed, "gesloten"); });
        guard.Run([&] { result = "gelezen"; });
        return result;
    };
    EXPECT_EQ(read(), "");
}

TEST_F(GuardTest, DataLayerAndStandardErrorsReachTheHandlerWithTheirNumbers)
{
    struct Case {
        std::function<void()> fail;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[] { throw ado::Error(ado::err::kNoCurrentRecord, "Geen huidige record"); },
         "Foutcode 3021\n\nGeen huidige record"},
        {[] { std::vector<int>().at(1); }, "Foutcode 9\n\nSubscript valt buiten het bereik"},
    };
    for (const auto& c : cases) {
        ui::Script script;
        Shown shown;
        script.Window(Answer("cmdExitProc", &shown));
        Guard guard("Global.Main");
        // Run reports the leaving to its direct caller, and Left() lets code further on ask for
        // it.
        EXPECT_FALSE(guard.Run(c.fail));
        EXPECT_TRUE(guard.Left());
        EXPECT_EQ(shown.message, c.expected);
    }
}

TEST_F(GuardTest, ADialogClosedWithoutAButtonLeavesTheProcedure)
{
    ui::Script script;
    script.Window([](QDialog&) {});  // the dialog is closed from outside
    Command command{.failures = 1};
    EXPECT_EQ(command.Run(), 1);
    EXPECT_EQ(command.thirdRuns, 0);
}

TEST_F(GuardTest, AnErrorInsideAGuardedCalleeIsSettledThere)
{
    ui::Script script;
    script.Window(Answer("cmdExitProc"));
    int afterCall = 0;
    Guard outer("frmMain.tlbTools_ButtonClick");
    outer.Run([&] {
        Guard inner("clsDataBase.TableValue");
        // The inner guard settles the error and Run returns normally, so the line after it is
        // reached and the outer guard sees no exception.
        inner.Run([] { throw Err(5, "fout"); });
        ++afterCall;
    });
    EXPECT_EQ(afterCall, 1);
    EXPECT_FALSE(outer.Left());
}

TEST_F(GuardTest, AnUnscriptedInteractionOfATestIsNoErrorOfTheProgram)
{
    ui::Script script;
    Guard guard("Global.App_Template");
    // The script's own error has to pass through Guard. Treated as a program error, it would open
    // the error dialog and hide the missing step from the test.
    EXPECT_THROW(guard.Run([] { ui::MsgBox("Kan de database-template niet vinden!", ui::vbCritical, "Tarvo4"); }),
                 ui::Script::Error);
    EXPECT_EQ(script.Log().size(), 1u);  // the message only, no error dialog
}
