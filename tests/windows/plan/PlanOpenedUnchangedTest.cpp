// A plan that is opened and only looked at is not changed: setting up its
// views (the sort-code columns, a view without a stored layout) marks
// nothing, and closing it asks no question.
#include "windows/plan/PlanWindowFixture.h"

using plan_window_test::PlanWindowTest;

TEST_F(PlanWindowTest, TheExampleOpensUnchangedAndClosesWithoutAQuestion)
{
    OpenExample();
    EXPECT_FALSE(document->Edited());
    EXPECT_EQ(window->Caption().find('*'), std::string::npos) << window->Caption();
    ui::Script script;
    EXPECT_TRUE(document->CloseFile());
    EXPECT_TRUE(script.Messages().empty()) << script.Messages().front().text;
    document.reset();
}
