// A cell's text in its own eight bytes or in the pool: texts of every length
// around the longest kept inline, told apart by a single byte anywhere, read
// back as written whatever the cell held before, also when given its own.
#include "platform/flexgrid/FlexCellText.h"
#include "platform/flexgrid/FlexRowPool.h"
#include "support/OneByteApart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flex;

TEST(FlexCellText, TextsOfEveryLengthReadBackAsWrittenOverAnyEarlierText)
{
    FlexRowPool pool;
    // Texts of no to ten bytes: around the longest kept inline.
    const std::vector<std::string> texts = testing_support::TextsOneByteApart(10, {'b', '\0', '\xFF'});
    for (const std::string earlier : {"", "kort", "een omschrijving langer dan zeven"}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE("earlier '" + earlier + "', text of " + std::to_string(text.size()) + " bytes");
            FlexCellText cell;
            cell.Assign(earlier, pool);
            cell.Assign(text, pool);
            ASSERT_EQ(cell.View(), text);
            ASSERT_EQ(cell.Text(), text);
            ASSERT_EQ(cell.Empty(), text.empty());
            cell.Assign(cell.View(), pool);  // its own bytes
            ASSERT_EQ(cell.View(), text);
            cell.Release(pool);
            ASSERT_TRUE(cell.Empty());
        }
    }
}
