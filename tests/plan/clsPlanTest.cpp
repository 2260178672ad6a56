// Opening and closing a plan.
#include "plan/PlanDocumentFixture.h"

#include "frame/Err.h"
#include "frame/frmError.h"
#include "QebFunc/Files.h"

#include <QDate>

#include <filesystem>
#include <regex>

using testing_support::PlanDocumentTest;
using testing_support::PlanFixture;

namespace {

using clsPlanTest = PlanDocumentTest;

// Drives a plan document through opening, editing, saving and closing, and checks what each step
// leaves in the temp folder, in the collection of open plans and at the host window. Opening
// copies the chosen file to a working copy that takes the edits; the original changes on saving,
// and closing removes the copy. The tests reach this through OpenFile, or set the database paths
// by hand and call InitBegroting. A ui::Script must get its answers before the call that shows a
// dialog, and afterwards holds what was asked.
bool Exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace

TEST_F(clsPlanTest, OpeningThroughTheDialogMakesAWorkingCopyAndShowsThePlan)
{
    auto document = NewPlan();
    ui::Script script;
    script.PickFile(plan.Path());
    std::string file;
    ASSERT_TRUE(document->OpenFile(file, true));
    EXPECT_EQ(file, plan.Path());

    // std::get throws when the first logged entry is not a file request, so another dialog coming
    // first fails the test here.
    const auto& request = std::get<ui::FileRequest>(script.Log().at(0));
    EXPECT_EQ(request.title, "Selecteer een bestand");
    EXPECT_EQ(request.filter, "Tarvo4 meerjarenbegroting(*.mjp)|*.mjp|Tarvo4 initiële meerjarenbegroting(*.mji)|*.mji");
    EXPECT_EQ(request.initDir, plan.Folder() + "/Project/");
    EXPECT_EQ(MainSetting("Paden", "Begroting"), plan.Folder());

    EXPECT_EQ(document->OriginalDatabase(), plan.Path());
    // regex_match must cover the whole path: a numbered folder, then Kw4 and four uppercase hex
    // digits, such as Kw40A3F.tmp.
    EXPECT_TRUE(std::regex_match(document->WorkingDatabase(), std::regex(".*/Tarvo4-[0-9]+/Kw4[0-9A-F]{4}\\.tmp")));
    EXPECT_EQ(temp.Files().size(), 1u);
    EXPECT_TRUE(document->Loaded());
    EXPECT_TRUE(document->Visible());
    EXPECT_EQ(host.window.shows, 1);
    EXPECT_EQ(host.window.plan, document.get());
    EXPECT_EQ(Begrotingen().PlanCount(), 1);
    // Open plans are looked up by working path, not by original path, since one file can be open
    // twice.
    EXPECT_EQ(Begrotingen().Item(document->WorkingDatabase()), document);

    EXPECT_EQ(document->ViewMode(), -2);
    EXPECT_EQ(document->StartJaar(), 2024);  // stored in the plan
    // The end year follows the clock: a run in 2030 expects 2055, so a fixed number here would
    // fail a year later.
    EXPECT_EQ(document->EindJaar(), QDate::currentDate().year() + 25);
    // The largest key is 47 (a sort-view setting); the first new ID is 49.
    EXPECT_EQ(document->MaximumID(), 48);
    // Each call uses up a number, 49 and then 50, so these two checks depend on their order.
    EXPECT_EQ(document->NewID(), 49);
    EXPECT_EQ(document->NewID(), 50);
    // Neither opening nor handing out IDs may mark the plan as edited, or closing an untouched
    // plan would ask to save.
    EXPECT_FALSE(document->Edited());
}

TEST_F(clsPlanTest, CancellingTheDialogOpensNothing)
{
    auto document = NewPlan();
    ui::Script script;
    script.Cancel();
    std::string file;
    EXPECT_FALSE(document->OpenFile(file, true));
    EXPECT_EQ(file, "");
    EXPECT_EQ(document->OriginalDatabase(), "");
    EXPECT_EQ(document->WorkingDatabase(), "");
    EXPECT_TRUE(temp.Files().empty());
    EXPECT_EQ(Begrotingen().PlanCount(), 0);
}

TEST_F(clsPlanTest, AnInitialPlanOpensLikeAPlan)
{
    PlanFixture initial(3, "Start.mji");
    auto document = Open(initial.Path());
    EXPECT_EQ(document->OriginalDatabase(), initial.Path());
    EXPECT_EQ(testing_support::Setting(initial.Path(), "Database", "Versie"), "6");
    EXPECT_EQ(document->DataSet(0)->RecordCount(), 4);  // the root is left out
}

TEST_F(clsPlanTest, BadFilesAreToldAndLeaveNothingBehind)
{
    struct Case {
        const char* name;
        // A function rather than a path, so that each case prepares its file when its turn in the
        // loop comes.
        std::function<std::string()> file;
        std::string message;
    };
    const Case cases[] = {
        {"missing", [&] { return plan.File("weg.mjp"); }, "Het bronbestand '" + plan.File("weg.mjp") + "' is niet aangetroffen!"},
        {"no database",
         [&] {
             // The temporary stream closes at the end of this statement, so all 3000 bytes are on
             // disk before the path is returned.
             std::ofstream(plan.File("kapot.mjp")) << std::string(3000, 'x');
             return plan.File("kapot.mjp");
         },
         "Kan de brondatabase niet openen!"},
        {"version 7",
         [&] {
             // This alters the fixture's own plan, so a case placed after this one that opens
             // plan.Path() would meet version 7 as well.
             plan.SetVersionRow("7");
             return plan.Path();
         },
         "De begroting '" + plan.Path() + "' is gemaakt met een nieuwere versie van Tarvo4 (versie 7) en kan niet "
         "worden geopend!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.file();
        // Read after the case has prepared its file, so the comparison at the end covers what
        // OpenFile did and nothing else.
        const std::string before = Text(file);
        auto document = NewPlan();
        ui::Script script;
        script.Reply(ui::vbOK);
        // OpenFile can write to its argument, as it does with a path picked in the dialog; the
        // copy keeps file intact for the checks.
        std::string path = file;
        EXPECT_FALSE(document->OpenFile(path, true));
        // Guards the index below. In this loop a failed ASSERT ends the whole test, so the
        // remaining cases do not run.
        ASSERT_EQ(script.Messages().size(), 1u);
        // Compares the start of the text, which may go on after it. A shorter text gives a shorter
        // substr and a plain mismatch, no exception.
        EXPECT_EQ(script.Messages()[0].text.substr(0, c.message.size()), c.message);
        EXPECT_TRUE(temp.Files().empty());
        EXPECT_EQ(Begrotingen().PlanCount(), 0);
        EXPECT_FALSE(document->Loaded());
        EXPECT_EQ(Text(file), before);
    }
}

TEST_F(clsPlanTest, AFailedSetUpRemovesTheWorkingCopyItMade)
{
    // A set-up that fails part way must undo its earlier steps: no file in the temp folder, no
    // entry among the open plans, and Loaded false.
    host.failWindow = true;
    auto document = NewPlan();
    ui::Script script;
    script.Window(frmError::ecExitProc);  // the error dialog: leave
    std::string file = plan.Path();
    EXPECT_FALSE(document->OpenFile(file, true));
    EXPECT_TRUE(temp.Files().empty());
    EXPECT_EQ(Begrotingen().PlanCount(), 0);
    EXPECT_FALSE(document->Loaded());
}

TEST_F(clsPlanTest, ClosingAnswersTheSaveQuestion)
{
    // No: the working copy goes, unsaved.
    auto document = Open(plan.Path());
    // Taken before the close, so the check for the file does not depend on what a closed document
    // still reports.
    const std::string working = document->WorkingDatabase();
    ChangeCode(*document, 10, "Z");
    document->SetEdited(true);
    {
        // Each answer gets a script in its own block, so Messages() holds the questions of this
        // one close.
        ui::Script script;
        script.Reply(ui::vbNo);
        EXPECT_TRUE(document->CloseFile());
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, "De begroting 'Plan' is gewijzigd, wilt U deze opslaan?");
        EXPECT_EQ(script.Messages()[0].style, ui::vbYesNoCancel + ui::vbInformation);
    }
    EXPECT_FALSE(Exists(working));
    // Reads the original file: the "Z" went into the working copy and was lost with it.
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 10"), "A");
    EXPECT_EQ(Begrotingen().PlanCount(), 0);
    EXPECT_EQ(host.window.unloads, 1);
    EXPECT_TRUE(host.window.nestedCloseResult);
    EXPECT_EQ(host.toolWindowsClosed, 1);
    EXPECT_FALSE(document->Loaded());
    EXPECT_FALSE(document->Visible());

    // Cancel: nothing changes.
    auto second = Open(plan.Path());
    // A changed tree is enough to bring up the save question; SetEdited is not called for this
    // plan.
    second->SetTreeChanged(true);
    {
        ui::Script script;
        script.Reply(ui::vbCancel);
        EXPECT_FALSE(second->CloseFile());
    }
    EXPECT_TRUE(Exists(second->WorkingDatabase()));
    EXPECT_TRUE(second->Loaded());
    EXPECT_EQ(Begrotingen().PlanCount(), 1);
    // The first close left this counter at 1, so 0 shows both that it started afresh for the
    // second plan and that Cancel unloaded nothing.
    EXPECT_EQ(host.window.unloads, 0);

    // Yes: saved, then closed.
    ChangeCode(*second, 10, "B");
    {
        ui::Script script;
        script.Reply(ui::vbYes);
        EXPECT_TRUE(second->CloseFile());
    }
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 10"), "B");
    EXPECT_TRUE(temp.Files().empty());
}

TEST_F(clsPlanTest, AnUnchangedPlanClosesWithoutAQuestionButNotWhileBusy)
{
    auto document = Open(plan.Path());
    // While the host is busy the close is refused outright, even for a plan without changes.
    host.busy = 1;
    EXPECT_FALSE(document->CloseFile());
    EXPECT_TRUE(document->Loaded());
    host.busy = 0;
    ui::Script silent;
    EXPECT_TRUE(document->CloseFile());
    EXPECT_TRUE(temp.Files().empty());
}

TEST_F(clsPlanTest, ClosingTheActivePlanLeavesNoActivePlan)
{
    auto first = Open(plan.Path());
    auto second = Open(plan.Path());  // the same file twice: two working copies
    EXPECT_NE(first->WorkingDatabase(), second->WorkingDatabase());
    EXPECT_EQ(Begrotingen().PlanCount(), 2);
    Begrotingen().SetActivePlan(second);
    ui::Script silent;
    EXPECT_TRUE(second->CloseFile());
    // The active plan is cleared, not passed on to the first plan, although that one is still
    // open.
    EXPECT_EQ(Begrotingen().ActivePlan(), nullptr);
    EXPECT_EQ(host.toolWindowsClosed, 0);  // one plan is still open
    EXPECT_TRUE(first->CloseFile());
    EXPECT_EQ(host.toolWindowsClosed, 1);
}

TEST_F(clsPlanTest, ALeftOverWorkingCopyOpensAsAChangedPlanWithoutAFile)
{
    const std::string leftOver = Files::DirInfo(Files::diTempFile, "Kw4");
    // The temp file call has already created the file, and QFile::copy refuses to overwrite, so it
    // must go before the plan can be copied to that name.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(leftOver)));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(plan.Path()), QString::fromStdString(leftOver)));
    auto document = NewPlan();
    // Only the working path is set. With no original path, the caption and the save question show
    // the "not yet saved" text in place of a name.
    document->SetWorkingDatabase(leftOver);
    ui::Script script;
    ASSERT_TRUE(document->InitBegroting(true));
    document->SetEdited(true);
    // Called after SetEdited, so that the caption is made with the changed state and ends in the
    // star.
    document->SetPlanCaption();
    EXPECT_EQ(host.window.caption, "Begroting <nog niet opgeslagen> *");
    EXPECT_EQ(document->DataSet(0)->RecordCount(), 4);

    script.Reply(ui::vbNo);
    EXPECT_TRUE(document->CloseFile());
    EXPECT_EQ(script.Messages().at(0).text, "De begroting '<nog niet opgeslagen>' is gewijzigd, wilt U deze opslaan?");
    EXPECT_FALSE(Exists(leftOver));
}

TEST_F(clsPlanTest, AMissingLeftOverCopyIsNoPlan)
{
    auto document = NewPlan();
    // A name of the usual form for which no file was made, so InitBegroting must fail without
    // registering a plan.
    document->SetWorkingDatabase(temp.Path() + "/Kw4FFFF.tmp");
    ui::Script silent;
    EXPECT_FALSE(document->InitBegroting(true));
    EXPECT_EQ(Begrotingen().PlanCount(), 0);
}

TEST_F(clsPlanTest, APlanWorkingOnItsOwnFileKeepsIt)
{
    auto document = NewPlan();
    document->SetOriginalDatabase(plan.Path());
    // Original and working path are the same file here, so the removal of the working copy on
    // closing must be skipped or the plan itself would be lost.
    document->SetWorkingDatabase(plan.Path());
    ui::Script silent;
    // With false the plan is set up but its window stays hidden.
    ASSERT_TRUE(document->InitBegroting(false));
    EXPECT_FALSE(document->Visible());
    ChangeCode(*document, 10, "Eigen");
    EXPECT_TRUE(document->SaveFile());
    EXPECT_TRUE(document->CloseFile());
    // The query also proves that the file outlived the close.
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 10"), "Eigen");
    EXPECT_TRUE(temp.Files().empty());
}

TEST_F(clsPlanTest, NewFileIsTheNewPlanDialog)
{
    auto document = NewPlan();
    // No dialog is installed yet, so there is nothing to show and NewFile gives false; below, it
    // returns the dialog's own answer.
    EXPECT_FALSE(document->NewFile());
    clsPlan* shown = nullptr;
    host.newPlanDialog = [&](clsPlan& p) {
        shown = &p;
        return true;
    };
    EXPECT_TRUE(document->NewFile());
    EXPECT_EQ(shown, document.get());
}
