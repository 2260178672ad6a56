/*
 * Checks what Errors::ErrorHandler answers and when it shows its dialog. A ui::Script takes the
 * user's place: each queued step receives the dialog and clicks a button by object name, and that
 * button decides the answer. The last test needs a child process, because its button ends the
 * program.
 */
#include "frame/Errors.h"

#include "frame/Err.h"
#include "frame/Guard.h"
#include "frame/frmError.h"
#include "platform/ui/Script.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

void Click(QDialog& dialog, const char* name)
{
    dialog.findChild<QPushButton*>(name)->click();
}

// Stands for an open plan: its working copy is removed when it is released.
class WorkingCopy {
public:
    explicit WorkingCopy(std::string path) : path_(std::move(path)) {}
    ~WorkingCopy() { std::filesystem::remove(path_); }

private:
    std::string path_;
};

}  // namespace

TEST(Errors, AnErrorWhileTheDialogShowsIsLeftWithoutASecondDialog)
{
    frmError::ResetRememberedHeight();
    ui::Script script;
    int nestedAnswer = -1;
    script.Window([&](QDialog& dialog) {
        // Called while the first dialog is still open, this returns ecExitProc at once; the log
        // therefore ends with one dialog, not two.
        nestedAnswer = Errors::ErrorHandler("frmError.cmdInfo_Click", 5, "fout in de dialoog");
        Click(dialog, "cmdExitProc");
    });

    EXPECT_EQ(Errors::ErrorHandler("Global.Main", 5, "eerste fout"), frmError::ecExitProc);
    EXPECT_EQ(nestedAnswer, frmError::ecExitProc);
    EXPECT_EQ(script.Log().size(), 1u);
}

TEST(Errors, TheHandlerShowsADialogAgainAfterAnUnscriptedOne)
{
    {
        ui::Script script;
        // The exception must not leave the handler believing a dialog is still showing, or the
        // next call would return ecExitProc without a dialog instead of ecRetry.
        EXPECT_THROW(Errors::ErrorHandler("Global.Main", 5, "fout"), ui::Script::Error);
    }
    ui::Script script;
    script.Window([](QDialog& dialog) { Click(dialog, "cmdRetry"); });
    EXPECT_EQ(Errors::ErrorHandler("Global.Main", 5, "fout"), frmError::ecRetry);
}

TEST(ErrorsDeathTest, EndingTheProgramKeepsTheWorkingCopiesOfOpenPlans)
{
    // The fast style forks without starting the test again. A restarted child would make a
    // temporary directory of its own, and the check at the end would look at a different file.
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir temp;
    const std::string copy = temp.filePath("Kw4A1B2.tmp").toStdString();
    QFile file(QString::fromStdString(copy));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EXIT(
        {
            WorkingCopy plan(copy);
            Errors::AtTerminate([] { std::fputs("werkkopieen bewaard\n", stderr); });
            ui::Script script;
            script.Window([](QDialog& dialog) { Click(dialog, "cmdExitApp"); });
            Guard guard("Global.Main");
            guard.Run([] { throw Err(5, "fout"); });
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "werkkopieen bewaard");

    // Exiting does not unwind the stack, so the child never runs the destructor of WorkingCopy,
    // which would have removed the file.
    EXPECT_TRUE(std::filesystem::exists(copy));
}
