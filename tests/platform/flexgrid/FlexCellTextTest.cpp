// A cell's text in its own eight bytes or in the pool: texts of every length
// around the longest kept inline, told apart by a single byte anywhere, read
// back as written whatever the cell held before, also when given its own.
#include "platform/flexgrid/FlexCellText.h"
#include "platform/flexgrid/FlexRowPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flex;

namespace {

// Texts of no to ten bytes, each with one byte in turn another: a letter,
// a zero, a byte beyond ASCII.
std::vector<std::string> TextsAroundTheInlineSize()
{
    std::vector<std::string> texts;
    for (std::size_t size = 0; size <= 10; ++size) {
        const std::string base(size, 'a');
        texts.push_back(base);
        for (std::size_t at = 0; at < size; ++at)
            for (const char other : {'b', '\0', '\xFF'}) {
                std::string text = base;
                text[at] = other;
                texts.push_back(text);
            }
    }
    return texts;
}

}  // namespace

TEST(FlexCellText, TextsOfEveryLengthReadBackAsWrittenOverAnyEarlierText)
{
    FlexRowPool pool;
    const std::vector<std::string> texts = TextsAroundTheInlineSize();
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
