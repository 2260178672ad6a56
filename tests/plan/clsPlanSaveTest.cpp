// Saving a plan: into its own file with a backup, under a new name, and what
// the user is told when it cannot be done.
#include "plan/PlanDocumentFixture.h"

#include "plan/PlanCopy.h"
#include "QebFunc/Files.h"

#include <csignal>
#include <filesystem>

using testing_support::FilesIn;
using testing_support::PlanDocumentTest;
using testing_support::PlanFixture;

namespace {

class clsPlanSaveTest : public PlanDocumentTest {
protected:
    // A plan without a file of its own, as a recovered working copy is: a
    // copy of the fixture plan left in the temp folder.
    std::shared_ptr<clsPlan> LeftOverPlan()
    {
        const std::string leftOver = Files::DirInfo(Files::diTempFile, "Kw4");
        QFile::remove(QString::fromStdString(leftOver));
        QFile::copy(QString::fromStdString(plan.Path()), QString::fromStdString(leftOver));
        auto document = NewPlan();
        document->SetWorkingDatabase(leftOver);
        return document;
    }
};

std::string Code(const std::string& path, long id)
{
    return testing_support::Value(path, "SELECT sCode FROM Element WHERE ID_Element = ?", {id});
}

void SetReadOnly(const std::string& path, bool readOnly)
{
    using std::filesystem::perms;
    std::filesystem::permissions(path, readOnly ? perms::owner_read | perms::owner_exec : perms::owner_all);
}

}  // namespace

TEST_F(clsPlanSaveTest, ASavedChangeReachesTheFileAndLeavesNothingBeside)
{
    auto document = Open(plan.Path());
    ChangeCode(*document, 10, "Gewijzigd");
    document->SetEdited(true);
    document->SetTreeChanged(true);
    document->NewID();
    ui::Script silent;
    EXPECT_TRUE(document->SaveFile());
    EXPECT_FALSE(document->Edited());
    EXPECT_FALSE(document->TreeChanged());
    EXPECT_EQ(host.window.caption, "Begroting Plan");
    EXPECT_EQ(host.window.columnChangedClears, 1);
    EXPECT_EQ(host.busy, 0);

    EXPECT_EQ(Code(plan.Path(), 10), "Gewijzigd");
    EXPECT_EQ(testing_support::Setting(plan.Path(), "Database", "MaximumID"), "49");
    EXPECT_EQ(testing_support::Setting(plan.Path(), "Columns", "frmPlan.vsPlan.Bedragen"),
              "[KEY=sCode][CAP=Code][WID=1200]");
    EXPECT_NE(testing_support::Setting(plan.Path(), "Position", "frmPlan"), "<none>");
    EXPECT_EQ(testing_support::Value(plan.Path(), "SELECT COUNT(*) FROM INI WHERE Entry = 'Versie'"), "1");
    EXPECT_EQ(FilesIn(plan.Folder()), (std::vector<std::string>{"Plan.mjp", "Template.mjd"}));
    EXPECT_EQ(temp.Files(), std::vector<std::string>{document->WorkingDatabase().substr(
                                document->WorkingDatabase().rfind('/') + 1)});
    // The plan goes on working on the same copy.
    ChangeCode(*document, 10, "Nog eens");
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(Code(plan.Path(), 10), "Nog eens");
}

TEST_F(clsPlanSaveTest, AFolderThatCannotBeWrittenKeepsTheOldFile)
{
    auto document = Open(plan.Path());
    ChangeCode(*document, 10, "Gewijzigd");
    document->SetEdited(true);
    const std::string before = Text(plan.Path());
    SetReadOnly(plan.Folder(), true);
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_FALSE(document->SaveFile());
    SetReadOnly(plan.Folder(), false);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Kan de originele database niet verwijderen!");
    EXPECT_TRUE(document->Edited());
    EXPECT_EQ(host.window.caption, "Begroting Plan *");
    EXPECT_EQ(Text(plan.Path()), before);
    EXPECT_EQ(FilesIn(plan.Folder()), (std::vector<std::string>{"Plan.mjp", "Template.mjd"}));
}

TEST_F(clsPlanSaveTest, AFailedCopyIsToldAndMarksThePlanChanged)
{
    auto document = Open(plan.Path());
    const std::string before = Text(plan.Path());
    QFile::remove(QString::fromStdString(plan.TemplatePath()));
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_FALSE(document->SaveFile());
    EXPECT_EQ(script.Messages().at(0).text, "Kan de database-template niet kopiëren!");
    EXPECT_TRUE(document->Edited());
    EXPECT_EQ(Text(plan.Path()), before);
    EXPECT_EQ(FilesIn(plan.Folder()), std::vector<std::string>{"Plan.mjp"});
}

TEST_F(clsPlanSaveTest, APlanFileDeletedMeanwhileIsWrittenAnew)
{
    auto document = Open(plan.Path());
    ChangeCode(*document, 10, "Terug");
    QFile::remove(QString::fromStdString(plan.Path()));
    ui::Script silent;
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(Code(plan.Path(), 10), "Terug");
    EXPECT_EQ(FilesIn(plan.Folder()), (std::vector<std::string>{"Plan.mjp", "Template.mjd"}));
}

TEST_F(clsPlanSaveTest, APlanWithoutAFileAsksForOne)
{
    auto document = LeftOverPlan();
    ui::Script script;
    ASSERT_TRUE(document->InitBegroting(true));
    document->SetEdited(true);

    script.Cancel();
    EXPECT_FALSE(document->SaveFile());
    EXPECT_TRUE(document->Edited());
    EXPECT_EQ(document->OriginalDatabase(), "");
    const auto& request = std::get<ui::FileRequest>(script.Log().back());
    EXPECT_EQ(request.title, "Selecteer een begroting");
    EXPECT_TRUE(request.save);

    // A name typed without its extension gets the chosen type's.
    script.PickFile(plan.File("Nieuw"), 2);
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(document->OriginalDatabase(), plan.File("Nieuw.mji"));
    EXPECT_EQ(Code(plan.File("Nieuw.mji"), 10), "A");
    EXPECT_EQ(MainSetting("Paden", "Begroting"), plan.Folder());
    EXPECT_EQ(host.window.caption, "Begroting Nieuw");
}

TEST_F(clsPlanSaveTest, ANewPlanSavedOverAnExistingFileReplacesItSafely)
{
    PlanFixture other(6, "Ander.mjp");
    other.Run("UPDATE Element SET sCode = 'ANDER' WHERE ID_Element = 10");
    auto document = LeftOverPlan();
    ui::Script script;
    ASSERT_TRUE(document->InitBegroting(true));
    script.PickFile(other.Path()).Reply(ui::vbYes);
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(Code(other.Path(), 10), "A");
    EXPECT_EQ(FilesIn(other.Folder()), (std::vector<std::string>{"Ander.mjp", "Template.mjd"}));
}

// The name is asked about as it is written, after its type's extension is
// added: "Ander" typed with the plan type chosen is "Ander.mjp". No keeps
// the file and shows the dialog again on that name.
TEST_F(clsPlanSaveTest, AnExistingFileIsReplacedOnlyAfterTheQuestionHoweverItsNameWasTyped)
{
    PlanFixture other(6, "Ander.mjp");
    other.Run("UPDATE Element SET sCode = 'ANDER' WHERE ID_Element = 10");
    auto document = LeftOverPlan();
    ui::Script script;
    ASSERT_TRUE(document->InitBegroting(true));
    document->SetEdited(true);

    for (const std::string typed : {other.File("Ander"), other.Path()}) {
        script.PickFile(typed, 1).Reply(ui::vbNo).Cancel();
        EXPECT_FALSE(document->SaveFile()) << typed;
        EXPECT_EQ(Code(other.Path(), 10), "ANDER") << typed;
        EXPECT_TRUE(document->Edited());
        EXPECT_EQ(document->OriginalDatabase(), "");
        const auto& question = std::get<ui::MessageRequest>(script.Log().at(script.Log().size() - 2));
        EXPECT_EQ(question.text, "Ander.mjp bestaat al.\rWilt u het bestand vervangen?");
        EXPECT_EQ(question.DefaultAnswer(), ui::vbNo);
        const auto& again = std::get<ui::FileRequest>(script.Log().back());
        EXPECT_EQ(again.fileName, "Ander.mjp");
    }

    script.PickFile(other.File("Ander"), 1).Reply(ui::vbYes);
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(Code(other.Path(), 10), "A");
    EXPECT_EQ(document->OriginalDatabase(), other.Path());
}

TEST_F(clsPlanSaveTest, SaveAsExportsReportsOrSavesUnderTheNewName)
{
    auto document = Open(plan.Path());
    struct Case {
        std::string name;
        int filterIndex;
        int kind;
    };
    // A typed ".xlsx" is kept as it is; a bare name gets the workbook's ".xlsx".
    const Case exports[] = {{"Rapport.pdf", 3, 0}, {"plan.xlsx", 4, 1}, {"Rapport", 4, 1}, {"Rapport", 5, 2}};
    for (const Case& c : exports) {
        ui::Script script;
        script.PickFile(plan.File(c.name), c.filterIndex);
        EXPECT_FALSE(document->SaveFileAs());
        ASSERT_FALSE(host.exports.empty());
        EXPECT_EQ(host.exports.back().first, c.kind) << c.name;
        if (c.kind == 1)
            EXPECT_EQ(host.exports.back().second, plan.File(c.name == "Rapport" ? "Rapport.xlsx" : c.name));
    }
    EXPECT_EQ(host.exports.back().second, plan.File("Rapport.XML"));
    EXPECT_EQ(document->OriginalDatabase(), plan.Path());
    EXPECT_TRUE(host.recentFiles.empty());

    ui::Script script;
    script.PickFile(plan.File("Kopie.mjp"));
    EXPECT_FALSE(document->SaveFileAs());
    const auto& request = std::get<ui::FileRequest>(script.Log().at(0));
    EXPECT_EQ(request.title, "Opslaan als");
    EXPECT_EQ(request.fileName, "Plan");
    EXPECT_EQ(document->OriginalDatabase(), plan.File("Kopie.mjp"));
    EXPECT_EQ(host.recentFiles, std::vector<std::string>{plan.File("Kopie.mjp")});
    EXPECT_EQ(Code(plan.File("Kopie.mjp"), 10), "A");
}

TEST_F(clsPlanSaveTest, SavingRefusesWhileBusy)
{
    auto document = Open(plan.Path());
    host.busy = 1;
    EXPECT_FALSE(document->SaveFile());
    EXPECT_EQ(testing_support::Setting(plan.Path(), "Database", "MaximumID"), "<none>");
}

// The program ended in the middle of a save, at each point of it: the plan
// file, or else its backup, is a sound plan, and the plan opens again.
TEST_F(clsPlanSaveTest, APlanSurvivesTheProgramEndingDuringASave)
{
    // The child is forked, so that it works on this test's own files.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const char* point : {"copied", "backup", "placed"}) {
        SCOPED_TRACE(point);
        EXPECT_EXIT(
            {
                auto document = Open(plan.Path());
                ChangeCode(*document, 10, "Half");
                PlanCopy::SetHook([point](std::string_view at) {
                    if (at == point) std::raise(SIGKILL);
                });
                document->SaveFile();
                std::exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        const std::string backup = plan.File("Plan.bck");
        const std::string code = Code(plan.Path(), 10);
        const bool replaced = std::string(point) == "placed";
        EXPECT_EQ(code, replaced ? "Half" : "A");
        EXPECT_EQ(std::filesystem::exists(backup), std::string(point) != "copied");
        if (std::filesystem::exists(backup)) {
            EXPECT_EQ(Code(backup, 10), "A");
        }
        auto again = Open(plan.Path());
        EXPECT_TRUE(again->Loaded());
        EXPECT_FALSE(std::filesystem::exists(backup));  // the plan file proved sound
        ui::Script silent;
        EXPECT_TRUE(again->CloseFile());
    }
}

// A backup beside a plan file that does not open may be all the planner has.
TEST_F(clsPlanSaveTest, ABackupStaysBesideAPlanFileThatIsRefused)
{
    const std::string backup = plan.File("Plan.bck");
    std::filesystem::copy_file(plan.Path(), backup);
    testing_support::DamagePage(plan.Path(), "Element");
    const std::string before = Text(backup);
    ui::Script script;
    script.Reply(ui::vbOK);
    std::string file = plan.Path();
    EXPECT_FALSE(NewPlan()->OpenFile(file, true));
    EXPECT_EQ(Text(backup), before);
}
