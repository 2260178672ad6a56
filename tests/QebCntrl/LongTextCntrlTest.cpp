/*
 * Drives a multi-line text control through typed keys, focus changes and host calls under Dutch
 * settings, and checks its limit, casing, validation and numeric value. The fixture sets the
 * locale before it builds the window that holds the control. Line breaks are expected back as
 * "\r\n", also where the text was set with "\n".
 */
#include "QebCntrl/LongTextCntrl.h"

#include "UserAtKeyboard.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace QebCntrl;
using qebcntrl_test::Press;
using qebcntrl_test::Type;

namespace {

class LongTextCntrlTest : public ::testing::Test {
protected:
    LongTextCntrl& box() { return *ui.control; }

    qebcntrl_test::ScopedLocale dutch{QLocale(QLocale::Dutch, QLocale::Netherlands)};
    qebcntrl_test::Window<LongTextCntrl> ui;
};

TEST_F(LongTextCntrlTest, DesignWithoutMaxCutsTo255AndMaxZeroSetsNoLimit)
{
    const std::string long300(300, 'x');
    // A design that stores no "Max" gets the limit of 255, whereas a stored 0 means no limit, so
    // all 300 characters stay.
    box().ReadProperties(PropertyBag{{"Text", ""}});
    box().SetText(long300);
    EXPECT_EQ(ui.Shown().size(), 255u);

    box().ReadProperties(PropertyBag{{"Max", 0.0}});
    box().SetText(long300);
    EXPECT_EQ(ui.Shown(), long300);
}

TEST_F(LongTextCntrlTest, AnyDataTypeReadsBackAsMemo)
{
    EXPECT_EQ(box().DataType(), dtText);
    for (const eTextTypeEnum type : {dtText, dtLong, dtDate}) {
        box().SetDataType(type);
        EXPECT_EQ(box().DataType(), dtMemo);
    }
}

TEST_F(LongTextCntrlTest, ReturnPassesWithoutARecheckAndTheNextKeyRechecks)
{
    box().SetMax(3);
    ui.Enter();
    Type("abc");
    // Return adds its line break although the text then exceeds the limit of 3. The next key
    // triggers the check, which cuts the text back to "abc".
    Press(Qt::Key_Return, "\r");
    EXPECT_EQ(ui.Shown(), "abc\r\n");
    Type("d");
    EXPECT_EQ(ui.Shown(), "abc");
}

TEST_F(LongTextCntrlTest, FirstCapitalOnlyAtTheStartOfTheText)
{
    box().SetTextCase(tcFirstCapital);
    box().SetText("jan\npIET");
    EXPECT_EQ(ui.Shown(), "Jan\r\npiet");
    EXPECT_EQ(box().OriginalText(), "Jan\r\npiet");
}

TEST_F(LongTextCntrlTest, CancelKeepsTheFocusAndTheUsersText)
{
    QObject::connect(&box(), &LongTextCntrl::ValidateText,
                     [](std::string& now, std::string&, bool& cancel) {
                         // On a cancel the host's replacement is dropped and the typed text stays.
                         now = "van de host";
                         cancel = true;
                     });
    ui.Enter();
    Type("eigen tekst");
    Press(Qt::Key_Tab, "\t");
    EXPECT_TRUE(ui.ControlHasFocus());
    EXPECT_EQ(ui.Shown(), "eigen tekst");
}

TEST_F(LongTextCntrlTest, EnteringAndLeavingWithoutTypingChangesNothing)
{
    box().SetText("regel 1\r\nregel 2");
    int asked = 0;
    QObject::connect(&box(), &LongTextCntrl::ValidateText,
                     [&](std::string&, std::string&, bool&) { ++asked; });
    ui.Enter();
    // Entering leaves the text unselected, so a first key would not replace all of it.
    EXPECT_FALSE(box().findChild<QPlainTextEdit*>("txtText")->textCursor().hasSelection());
    ui.Leave();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(box().Changed());
    EXPECT_EQ(ui.Shown(), "regel 1\r\nregel 2");
}

TEST_F(LongTextCntrlTest, ValueIsTheLeadingNumberOfANumericText)
{
    box().SetText("12,5");
    // Reading stops at the comma, even in Dutch settings, so "12,5" gives 12; a text with no
    // leading number gives 0.
    EXPECT_DOUBLE_EQ(box().Value(), 12);
    box().SetText("abc");
    EXPECT_DOUBLE_EQ(box().Value(), 0);
}

}  // namespace
