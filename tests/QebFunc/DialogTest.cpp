/*
 * Tests the file dialog helper with a script that plays the user and records each request. The
 * name goes in as the proposal, split into folder and file, and comes back as the choice. Answers
 * are queued before the call, and the recorded request is examined after it.
 */
#include "QebFunc/Dialog.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/Script.h"

#include <gtest/gtest.h>

namespace {

// Throws, and so fails the test, when nothing was asked or the first entry is not a file request.
const ui::FileRequest& Asked(const ui::Script& script)
{
    return std::get<ui::FileRequest>(script.Log().at(0));
}

}  // namespace

TEST(DialogTest, OpensInTheFolderOfTheNameAndHandsBackTheChoice)
{
    ui::Script script;
    script.PickFile("/data/Nieuw.mjp");
    std::string name = "/data/plannen/Plan.mjp";
    EXPECT_TRUE(Dialog::GetFileName(nullptr, name, "Begrotingen|*.mjp", Dialog::OFN_FILEMUSTEXIST, "Openen"));
    EXPECT_EQ(name, "/data/Nieuw.mjp");
    const ui::FileRequest& request = Asked(script);
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.initDir, "/data/plannen/");
    EXPECT_EQ(request.fileName, "Plan.mjp");
    EXPECT_EQ(request.title, "Openen");
    EXPECT_EQ(request.flags, Dialog::OFN_FILEMUSTEXIST);
    EXPECT_EQ(request.filterIndex, 1);
}

TEST(DialogTest, EmptyOrBareNamesAndTheClosingBarOfTheFilter)
{
    // A bar at the end of the filter must not add an empty entry: both texts parse to the same
    // single filter.
    for (const char* filter : {"Begrotingen|*.mjp", "Begrotingen|*.mjp|"}) {
        ui::Script script;
        script.PickFile("/x/a.mjp");
        std::string name;
        EXPECT_TRUE(Dialog::GetFileName(nullptr, name, filter, Dialog::OFN_OVERWRITEPROMPT));
        EXPECT_EQ(Asked(script).initDir, "");
        EXPECT_EQ(Asked(script).fileName, "");
        EXPECT_FALSE(Asked(script).save);  // always the open dialog
        EXPECT_EQ(ui::FileFilter::Parse(Asked(script).filter),
                  (std::vector<ui::FileFilter>{{"Begrotingen", {"*.mjp"}}}));
    }
    ui::Script script;
    script.PickFile("/x/a.mjp");
    std::string bare = "Plan.mjp";
    EXPECT_TRUE(Dialog::GetFileName(nullptr, bare, "Alles|*.*", 0));
    EXPECT_EQ(Asked(script).initDir, "");
    EXPECT_EQ(Asked(script).fileName, "Plan.mjp");
}

TEST(DialogTest, CancelEmptiesTheNameAndSeveralFilesComeBackJoined)
{
    ui::Script script;
    // Answers are used in order: the first call is cancelled, the second gets two files.
    script.Cancel().PickFiles({"/f/a.jpg", "/f/b.jpg"});
    std::string name = "/data/Plan.mjp";
    EXPECT_FALSE(Dialog::GetFileName(nullptr, name, "Alles|*.*", 0));
    EXPECT_EQ(name, "");
    EXPECT_TRUE(Dialog::GetFileName(nullptr, name, "Foto's|*.jpg", Dialog::OFN_ALLOWMULTISELECT));
    // The folder comes first, then the bare names, parted by zero characters: 2 + 1 + 5 + 1 + 5 =
    // 14. The length must be given, because a plain literal would end at the first zero.
    EXPECT_EQ(name, std::string("/f\0a.jpg\0b.jpg", 14));
}
