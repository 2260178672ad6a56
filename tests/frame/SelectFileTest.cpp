/*
 * Checks the file dialog wrapper by scripting the user's answers and inspecting what was asked.
 * SelectFile is never handed a script: constructing one puts it in place, and the latest one
 * answers, even while the fixture's own still exists. When saving, the extension is settled first
 * and only then is an existing file of that final name asked about. The path argument is both the
 * starting point and the result, and it changes only on success.
 */
#include "frame/SelectFile.h"

#include "platform/ui/Script.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using Utils::SelectFile;

namespace {

// Filters are pairs of description and pattern separated by bars; the filter index counts these
// pairs from 1.
const std::string kPlanFilter = "Tarvo4 meerjarenbegroting(*.mjp)|*.mjp";

class SelectFileTest : public ::testing::Test {
protected:
    // An empty name gives the folder itself, without a slash at its end.
    std::string InDir(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    void Touch(const std::string& name) const
    {
        QFile file(QString::fromStdString(InDir(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The index counts all logged questions, message boxes included. Asking for an entry that
    // isn't a file request throws, which fails the test.
    const ui::FileRequest& Asked(std::size_t at) const { return std::get<ui::FileRequest>(user.Log().at(at)); }

    QTemporaryDir dir;
    ui::Script user;
};

// A dialog whose platform part breaks once it is up.
class BrokenDialog : public ui::Script {
public:
    std::optional<ui::FileChoice> AskFiles(const ui::FileRequest&) override
    {
        throw std::runtime_error("dialog failed");
    }
};

}  // namespace

TEST_F(SelectFileTest, SaveGivesTheNameTheSelectedFiltersExtension)
{
    struct Case {
        std::string filter;
        int filterIndex;
        std::string typed, expected;
    };
    // An extension that fits the chosen pattern in any case is kept, and only the last one counts,
    // so plan.2024.mjp stays. One that doesn't fit is replaced, not appended to: plan.txt becomes
    // plan.mjp. With several patterns a match on any will do and the first is the fallback; *.*
    // changes nothing.
    const std::vector<Case> cases = {
        {kPlanFilter, 1, "plan", "plan.mjp"},
        {kPlanFilter, 1, "plan.txt", "plan.mjp"},
        {kPlanFilter, 1, "plan.MJP", "plan.MJP"},
        {kPlanFilter, 1, "plan.2024.mjp", "plan.2024.mjp"},
        {kPlanFilter + "|Alle bestanden|*.*", 2, "plan.txt", "plan.txt"},
        {"PDF-bestand|*.pdf|Excel-werkmap|*.xls|XML-bestand|*.xml", 3, "rapport", "rapport.xml"},
        {"Afbeeldingen|*.jpg;*.bmp", 1, "foto.bmp", "foto.bmp"},
        {"Afbeeldingen|*.jpg;*.bmp", 1, "foto", "foto.jpg"},
    };
    for (const auto& c : cases) {
        ui::Script script;
        script.PickFile(InDir(c.typed), c.filterIndex);
        std::string path;
        EXPECT_TRUE(SelectFile(true, path, "Opslaan als", c.filter)) << c.typed;
        EXPECT_EQ(path, InDir(c.expected)) << c.filter << " " << c.typed;
    }
}

TEST_F(SelectFileTest, SaveAsksBeforeReplacingTheFileOfTheFinalName)
{
    Touch("plan.mjp");
    user.PickFile(InDir("plan")).Reply(ui::vbYes);
    std::string path;
    ASSERT_TRUE(SelectFile(true, path, "Opslaan als", kPlanFilter));
    EXPECT_EQ(path, InDir("plan.mjp"));
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].text, "plan.mjp bestaat al.\rWilt u het bestand vervangen?");
    EXPECT_EQ(user.Messages()[0].Buttons(), ui::vbYesNo);
    // No is the default, so a hasty Enter doesn't replace the file.
    EXPECT_EQ(user.Messages()[0].DefaultAnswer(), ui::vbNo);
}

TEST_F(SelectFileTest, NoAtTheReplaceQuestionShowsTheDialogAgain)
{
    Touch("plan.mjp");
    const std::string before = InDir("oud.mjp");
    // The three answers follow the order of the questions: pick, refuse to replace, cancel the
    // dialog that returns.
    user.PickFile(InDir("plan.txt")).Reply(ui::vbNo).Cancel();
    std::string path = before;
    EXPECT_FALSE(SelectFile(true, path, "Opslaan als", kPlanFilter));
    EXPECT_EQ(path, before);
    ASSERT_EQ(user.Log().size(), 3u);
    // Entry 0 is the first dialog and 1 the replace question, so 2 is the second dialog. It
    // proposes the name with its final extension, not the typed plan.txt.
    EXPECT_EQ(Asked(2).fileName, "plan.mjp");
    EXPECT_EQ(Asked(2).initDir, InDir("") + "/");

    ui::Script again;
    again.PickFile(InDir("plan")).Reply(ui::vbNo).PickFile(InDir("nieuw"));
    ASSERT_TRUE(SelectFile(true, path, "Opslaan als", kPlanFilter));
    EXPECT_EQ(path, InDir("nieuw.mjp"));
    // All three answers are used up, so the dialog really came back after No.
    EXPECT_EQ(again.Pending(), 0u);
}

TEST_F(SelectFileTest, ANewNameIsTakenWithoutAQuestion)
{
    Touch("plan.txt");  // the typed name exists, the final one does not
    // No reply is scripted, because the question must depend on plan.mjp and not on the typed
    // name.
    user.PickFile(InDir("plan.txt"));
    std::string path;
    EXPECT_TRUE(SelectFile(true, path, "Opslaan als", kPlanFilter));
    EXPECT_EQ(path, InDir("plan.mjp"));
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(SelectFileTest, CancellingLeavesThePathAsItWas)
{
    for (const bool save : {false, true}) {
        ui::Script script;
        script.Cancel();
        std::string path = "/data/plannen/kantoor.mjp";
        EXPECT_FALSE(SelectFile(save, path, "Selecteer een bestand", kPlanFilter));
        EXPECT_EQ(path, "/data/plannen/kantoor.mjp");
    }
}

TEST_F(SelectFileTest, AFailingDialogCountsAsCancelled)
{
    // The exception is thrown inside the dialog call, so SelectFile has to catch it and leave the
    // path alone.
    BrokenDialog broken;
    std::string path = "/data/plannen/kantoor.mjp";
    EXPECT_FALSE(SelectFile(false, path, "Selecteer een bestand", kPlanFilter));
    EXPECT_EQ(path, "/data/plannen/kantoor.mjp");
}

TEST_F(SelectFileTest, TheDialogStartsInTheFolderOfTheGivenPathWithItsName)
{
    // Two picks are queued, one for the opening and one for the saving call further down.
    user.PickFile("/data/plannen/school.mjp").PickFile("/data/plannen/school.mjp");
    std::string path = "/data/plannen/kantoor.mjp";
    ASSERT_TRUE(SelectFile(false, path, "Selecteer een bestand", kPlanFilter));
    EXPECT_EQ(path, "/data/plannen/school.mjp");
    const auto& open = Asked(0);
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.title, "Selecteer een bestand");
    EXPECT_EQ(open.filter, kPlanFilter);
    EXPECT_EQ(open.filterIndex, 1);
    EXPECT_EQ(open.initDir, "/data/plannen/");
    EXPECT_EQ(open.fileName, "kantoor.mjp");
    // The flags for opening and saving differ in the bit 0x1000 only; a multiple selection adds
    // 0x200.
    EXPECT_EQ(open.flags, 0x281004);

    std::string none;
    ASSERT_TRUE(SelectFile(true, none, "Opslaan als", kPlanFilter));
    const auto& save = Asked(1);
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.initDir, "");
    EXPECT_EQ(save.fileName, "");
    // The replace question is asked by SelectFile itself, after the extension.
    EXPECT_EQ(save.flags, 0x280004);
}

TEST_F(SelectFileTest, SeveralChosenFilesComeBackAsFolderAndNames)
{
    user.PickFiles({"/foto/a.jpg", "/foto/b.jpg"}).PickFile("/foto/c.jpg");
    std::string path;
    ASSERT_TRUE(SelectFile(false, path, "Foto toevoegen", "Afbeeldingen|*.jpg", true));
    EXPECT_EQ(Asked(0).flags, 0x281004 | 0x200);
    // The length is needed because the text contains zero characters, at which a plain literal
    // would end: 5 + 1 + 5 + 1 + 5 = 17.
    EXPECT_EQ(path, std::string("/foto\0a.jpg\0b.jpg", 17));
    EXPECT_EQ(Utils::SplitFileNames(path), (std::vector<std::string>{"/foto/a.jpg", "/foto/b.jpg"}));

    // The path still holds the folder and names of the previous call. A single pick comes back as
    // an ordinary full path, without zero characters, and SplitFileNames accepts both forms.
    ASSERT_TRUE(SelectFile(false, path, "Foto toevoegen", "Afbeeldingen|*.jpg", true));
    EXPECT_EQ(path, "/foto/c.jpg");
    EXPECT_EQ(Utils::SplitFileNames(path), std::vector<std::string>{"/foto/c.jpg"});
    EXPECT_TRUE(Utils::SplitFileNames("").empty());
}
