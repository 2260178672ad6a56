#include "platform/ui/FileFilter.h"

#include <gtest/gtest.h>

using ui::FileFilter;

TEST(FileFilter, PairsDescriptionsWithPatterns)
{
    EXPECT_EQ(FileFilter::Parse("Tarvo4 meerjarenbegroting(*.mjp)|*.mjp|Initiele begroting|*.mji"),
              (std::vector<FileFilter>{{"Tarvo4 meerjarenbegroting(*.mjp)", {"*.mjp"}},
                                       {"Initiele begroting", {"*.mji"}}}));
}

TEST(FileFilter, AClosingBarChangesNothing)
{
    EXPECT_EQ(FileFilter::Parse("Begroting|*.mjp|"), FileFilter::Parse("Begroting|*.mjp"));
    EXPECT_EQ(FileFilter::Parse("Begroting|*.mjp|").size(), 1u);
}

TEST(FileFilter, SplitsSeveralPatternsOfOneEntry)
{
    const auto entries = FileFilter::Parse("Afbeeldingen|*.jpg; *.bmp;;*.gif");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].patterns, (std::vector<std::string>{"*.jpg", "*.bmp", "*.gif"}));
}

TEST(FileFilter, ADescriptionWithoutPatternIsNoEntry)
{
    EXPECT_EQ(FileFilter::Parse("Begroting|*.mjp|Alles").size(), 1u);
    EXPECT_EQ(FileFilter::Parse("Leeg||Begroting|*.mjp"),
              (std::vector<FileFilter>{{"Begroting", {"*.mjp"}}}));
}

TEST(FileFilter, AnEmptyFilterHasNoEntries)
{
    EXPECT_TRUE(FileFilter::Parse("").empty());
    EXPECT_TRUE(FileFilter::Parse("|").empty());
}

TEST(FileFilter, KeepsPatternsAsWritten)
{
    const auto entries = FileFilter::Parse("Alle bestanden (*.*)|*.*");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].description, "Alle bestanden (*.*)");
    EXPECT_EQ(entries[0].patterns, std::vector<std::string>{"*.*"});
}
