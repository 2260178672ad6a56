/*
 * Pins down which Backend Current answers: the Qt widgets by default, a Script during its
 * lifetime, and otherwise whatever Install was last given. Nested scopes end the inner Script
 * first, so the one before it comes back.
 */
#include "platform/ui/Backend.h"

#include "platform/ui/QtBackend.h"
#include "platform/ui/Script.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(Backend, TheQtWidgetsAreInForceWithoutAScript)
{
    EXPECT_NE(dynamic_cast<QtBackend*>(&Backend::Current()), nullptr);
}

TEST(Backend, AScriptIsInForceWhileItLives)
{
    {
        Script script;
        EXPECT_EQ(&Backend::Current(), &script);
    }
    EXPECT_NE(dynamic_cast<QtBackend*>(&Backend::Current()), nullptr);
}

TEST(Backend, AnInnerScriptGivesWayToTheOuterOne)
{
    Script outer;
    {
        Script inner;
        EXPECT_EQ(&Backend::Current(), &inner);
    }
    EXPECT_EQ(&Backend::Current(), &outer);
}

TEST(Backend, InstallAnswersTheOneItReplaces)
{
    Script script;
    QtBackend widgets;
    EXPECT_EQ(Backend::Install(&widgets), &script);
    EXPECT_EQ(&Backend::Current(), &widgets);
    // Puts `script` back before the scope ends, since `widgets`, declared last, is destroyed
    // first.
    EXPECT_EQ(Backend::Install(&script), &widgets);
}
