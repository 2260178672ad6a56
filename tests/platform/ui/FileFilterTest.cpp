/*
 * Checks how a filter string of descriptions and patterns, taken by turns between bars, is read
 * into entries, and how a chosen path gets its extension from one of those entries. Parse drops
 * incomplete pairs, and WithChosenExtension takes the same string with an entry number that counts
 * from 1.
 */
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
    // The space after the first semicolon is trimmed and the empty piece between the two
    // semicolons is dropped, which leaves three patterns.
    const auto entries = FileFilter::Parse("Afbeeldingen|*.jpg; *.bmp;;*.gif");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].patterns, (std::vector<std::string>{"*.jpg", "*.bmp", "*.gif"}));
}

TEST(FileFilter, ADescriptionWithoutPatternIsNoEntry)
{
    EXPECT_EQ(FileFilter::Parse("Begroting|*.mjp|Alles").size(), 1u);
    // The empty pattern still fills its place in the pair. "Leeg" is dropped with it, and
    // "Begroting" is read as the next description, not as the pattern of "Leeg".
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

TEST(FileFilter, AChosenNameTakesItsEntrysExtensionInPlaceOfItsOwn)
{
    const std::string filter = "Begroting|*.mjp|Adobe PDF-formaat|*.PDF|Afbeeldingen|*.jpg;*.bmp|Alle bestanden|*.*";
    struct Case {
        std::string path;
        int index;
        std::string chosen;
    };
    // The filter has four entries, so 0 and 5 both fall outside it and leave the path alone. Where
    // an entry has several patterns, a foreign extension gives way to the first: foto.png becomes
    // foto.jpg.
    const Case cases[] = {
        {"/p/Plan", 1, "/p/Plan.mjp"},
        {"/p/Anders.txt", 1, "/p/Anders.mjp"},
        {"/p/Groot.MJP", 1, "/p/Groot.MJP"},          // its own in capitals
        {"/p.v2/Plan", 1, "/p.v2/Plan.mjp"},          // a point in the folder is no extension
        {"/p/Rapport", 2, "/p/Rapport.PDF"},          // as the pattern writes it
        {"/p/foto.bmp", 3, "/p/foto.bmp"},            // any pattern of the entry
        {"/p/foto.png", 3, "/p/foto.jpg"},
        {"/p/Anders.txt", 4, "/p/Anders.txt"},        // any extension
        {"/p/Anders.txt", 0, "/p/Anders.txt"},        // no entry chosen
        {"/p/Anders.txt", 5, "/p/Anders.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileFilter::WithChosenExtension(c.path, filter, c.index), c.chosen) << c.path << " " << c.index;
}
