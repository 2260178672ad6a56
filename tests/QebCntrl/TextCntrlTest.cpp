#include "QebCntrl/TextCntrl.h"

#include "QebFunc/UtilsWindows.h"
#include "platform/ui/Script.h"
#include "UserAtKeyboard.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <vector>

using namespace QebCntrl;
using qebcntrl_test::Press;
using qebcntrl_test::Type;

namespace {

class TextCntrlTest : public ::testing::Test {
protected:
    // A fresh box has Min and Max 0: the maximum goes first.
    void Design(eTextTypeEnum type, double min, double max, const std::string& format = "")
    {
        box().SetMax(max);
        box().SetMin(min);
        box().SetFormatString(format);
        box().SetDataType(type);
    }

    TextCntrl& box() { return *ui.control; }
    QLineEdit& edit() { return *box().findChild<QLineEdit*>("txtText"); }

    qebcntrl_test::ScopedLocale dutch{QLocale(QLocale::Dutch, QLocale::Netherlands)};
    qebcntrl_test::Window<TextCntrl> ui;
};

TEST_F(TextCntrlTest, WholeNumberIsHeldWithinItsBoundsAtEveryKey)
{
    Design(dtLong, 1, 5);
    ui.Enter();
    Type("9");
    EXPECT_EQ(ui.Shown(), "5");
    edit().selectAll();
    Type("0");
    EXPECT_EQ(ui.Shown(), "1");
}

TEST_F(TextCntrlTest, EmptyAndLoneMinusBoxesOnEnteringAndLeaving)
{
    Design(dtLong, -100, 100, "0.00");
    ui.Enter();
    EXPECT_EQ(ui.Shown(), "0");
    ui.Leave();
    EXPECT_EQ(ui.Shown(), "0");

    ui.Enter();
    Type("-");
    ui.Leave();
    EXPECT_EQ(ui.Shown(), "");
    ui.Enter();
    EXPECT_EQ(ui.Shown(), "0");

    box().SetDataType(dtFloat);
    edit().selectAll();
    Type("-");
    ui.Leave();
    EXPECT_EQ(ui.Shown(), "-");
    ui.Enter();
    EXPECT_EQ(ui.Shown(), "");
}

TEST_F(TextCntrlTest, NumberKeysAreFiltered)
{
    Design(dtFloat, -1000, 1000);
    ui.Enter();
    Type("1a2");  // no letters
    EXPECT_EQ(ui.Shown(), "12");

    for (const char* decimal : {"n", ","}) {
        edit().setText("12");
        edit().setCursorPosition(2);
        Type(decimal);
        EXPECT_EQ(ui.Shown(), "12,") << decimal;
    }
    // The point groups thousands in Dutch settings: it stays as typed.
    box().SetMax(100000);
    edit().setText("1");
    edit().setCursorPosition(1);
    Type(".250,5");
    EXPECT_EQ(ui.Shown(), "1.250,5");
    EXPECT_DOUBLE_EQ(box().Value(), 1250.5);
    edit().setText("12,");
    edit().setCursorPosition(3);
    Type("n");  // "n" puts in one decimal character at most
    EXPECT_EQ(ui.Shown(), "12,");

    edit().setCursorPosition(0);
    Type("-");
    edit().setCursorPosition(0);
    Type("-");
    EXPECT_EQ(ui.Shown(), "-12,");

    // Typed over a selected number, a sign and a decimal character are
    // the new number's own: -5 over -12,5 is -5, not 5.
    for (const char* typed : {"-5", "n5", ",5"}) {
        edit().setText("-12,5");
        edit().selectAll();
        Type(typed);
        EXPECT_EQ(ui.Shown(), QString(typed).replace(u'n', u',').toStdString()) << typed;
    }
}

// What a number box cannot read stays as typed and is refused as a whole
// with a message when the box is left, the old value back: a key dropped
// on the way would make another number of it without a word (1,25000 of
// 1,250,00, 12505 of 1250,5 in a whole-number box, 23 of 2*3).
TEST_F(TextCntrlTest, AMistypedNumberIsRefusedWholeOnLeaving)
{
    struct Entry {
        eTextTypeEnum type;
        const char* typed;
    };
    for (const Entry& e : {Entry{dtFloat, "1,250,00"}, Entry{dtFloat, "2*3"}, Entry{dtFloat, "5-2"},
                           Entry{dtLong, "1250,5"}, Entry{dtLong, "2*3"}}) {
        Design(e.type, -100000, 100000);
        box().SetText("55");
        ui.Enter();
        edit().selectAll();
        Type(e.typed);
        EXPECT_EQ(ui.Shown(), e.typed);
        ui::Script script;
        script.Reply(ui::vbOK);
        ui.Leave();
        ASSERT_EQ(script.Messages().size(), 1u) << e.typed;
        EXPECT_EQ(script.Messages()[0].text, "Er is geen geldig getal ingevoerd!");
        EXPECT_DOUBLE_EQ(box().Value(), 55) << e.typed;
    }
    // A whole number written with a fraction of nothing is still whole.
    Design(dtLong, -100000, 100000);
    box().SetText("55");
    ui.Enter();
    edit().selectAll();
    Type("1.250,00");
    ui.Leave();
    EXPECT_DOUBLE_EQ(box().Value(), 1250);
}

TEST_F(TextCntrlTest, TextThatGoesAroundTheKeysStaysOutOfNumberBoxes)
{
    QApplication::clipboard()->setText("abc");
    Design(dtLong, 0, 100);
    ui.Enter();
    Type("5");
    Press(Qt::Key_V, {}, Qt::ControlModifier);
    QInputMethodEvent composed;
    composed.setCommitString("xyz");
    QApplication::sendEvent(&edit(), &composed);
    EXPECT_EQ(ui.Shown(), "5");

    box().SetDataType(dtText);
    box().SetTextCase(tcUpper);
    Press(Qt::Key_V, {}, Qt::ControlModifier);  // pasted, then checked at key-up
    EXPECT_EQ(ui.Shown(), "5ABC");
}

// Ctrl with a letter is a command of a number box as of any box: Ctrl+A
// selects, Ctrl+C copies and Ctrl+V pastes a figure as Shift+Insert does;
// a text no key could type stays out by either paste key.
TEST_F(TextCntrlTest, CtrlKeysCopyAndPasteFiguresInNumberBoxes)
{
    Design(dtFloat, 0, 1000, "0.00");
    ui.Enter();
    Type("12,5");
    Press(Qt::Key_A, {}, Qt::ControlModifier);
    EXPECT_EQ(edit().selectedText(), "12,5");
    Press(Qt::Key_C, {}, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "12,5");
    for (const auto& [key, modifier] : {std::pair{Qt::Key_V, Qt::ControlModifier},
                                        std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
        QApplication::clipboard()->setText("7,25");
        edit().selectAll();
        Press(key, {}, modifier);
        EXPECT_EQ(ui.Shown(), "7,25");
        QApplication::clipboard()->setText("abc");
        edit().selectAll();
        Press(key, {}, modifier);
        EXPECT_EQ(ui.Shown(), "7,25");
    }
    ui.Leave();
    EXPECT_DOUBLE_EQ(box().Value(), 7.25);
}

TEST_F(TextCntrlTest, KeypadDecimalKeyTypesOneSeparator)
{
    Design(dtFloat, 0, 100);
    ui.Enter();
    Type("3");
    Press(Qt::Key_Period, ".", Qt::KeypadModifier);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ui.Shown(), "3,");
}

TEST_F(TextCntrlTest, DateIsTypedAsDayMonthYear)
{
    Design(dtDate, 0, 0);
    ui.Enter();
    Type("15");
    EXPECT_EQ(ui.Shown(), "15-");
    EXPECT_EQ(edit().cursorPosition(), 3);
    Type("032024");
    EXPECT_EQ(ui.Shown(), "15-03-2024");
    Type("1");  // an eleventh key
    EXPECT_EQ(ui.Shown(), "15-03-2024");

    edit().selectAll();
    Type("15");
    Press(Qt::Key_Backspace, "\b");  // passes without a re-check
    EXPECT_EQ(ui.Shown(), "15");
    Type("1");  // refused at position 2; the re-check puts the dash back
    EXPECT_EQ(ui.Shown(), "15-");
}

TEST_F(TextCntrlTest, TextIsCutToItsMaximumAtTheKeyThatPassesIt)
{
    Design(dtText, 0, 12);
    ui.Enter();
    Type("abcdefghijkl");
    EXPECT_EQ(ui.Shown(), "abcdefghijkl");
    Type("m");
    EXPECT_EQ(ui.Shown(), "abcdefghijkl");
    EXPECT_EQ(edit().cursorPosition(), 12);
}

TEST_F(TextCntrlTest, TextIsCasedWhileTypedAndWhenSet)
{
    Design(dtText, 0, 0);
    box().SetTextCase(tcFirstCapital);
    ui.Enter();
    Type("jAN de VRIES");
    ui.Leave();
    EXPECT_EQ(ui.Shown(), "Jan de vries");

    box().SetTextCase(tcUpper);
    EXPECT_EQ(ui.Shown(), "JAN DE VRIES");
    box().SetText("abc");
    EXPECT_EQ(ui.Shown(), "ABC");
}

TEST_F(TextCntrlTest, NumberShowsItsFormatOutsideAndItsPlainFormWhileEditing)
{
    Design(dtFloat, 0, 1E6, "###,###,##0.00");
    std::vector<std::pair<std::string, std::string>> changes;
    QObject::connect(&box(), &TextCntrl::Change,
                     [&](std::string& now, std::string& before) { changes.emplace_back(now, before); });

    box().SetValue(1234.5);
    EXPECT_EQ(ui.Shown(), "1.234,50");
    EXPECT_EQ(box().OriginalText(), "1.234,50");
    EXPECT_DOUBLE_EQ(box().Value(), 1234.5);

    ui.Enter();
    EXPECT_EQ(ui.Shown(), "1234,5");
    EXPECT_EQ(edit().selectedText(), "1234,5");
    EXPECT_EQ(box().OriginalText(), "1.234,50");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], std::make_pair(std::string("1234,5"), std::string("1.234,50")));
    EXPECT_TRUE(box().Focussed());

    ui.Leave();
    EXPECT_EQ(ui.Shown(), "1.234,50");
    EXPECT_FALSE(box().Focussed());
}

TEST_F(TextCntrlTest, TextSetConvertsByType)
{
    Design(dtLong, 0, 100000, "0000");
    box().SetText("abc");
    EXPECT_EQ(ui.Shown(), "0000");
    box().SetValue(2004);
    EXPECT_EQ(ui.Shown(), "2004");
    EXPECT_DOUBLE_EQ(box().Value(), 2004);
    box().SetText("12,5");  // halves to the even neighbour
    EXPECT_EQ(ui.Shown(), "0012");
    box().SetText("5000000000");  // beyond 32 bits: the box keeps its text
    EXPECT_EQ(ui.Shown(), "0012");

    box().SetDataType(dtDate);
    box().SetText("15/3/2024");
    EXPECT_EQ(ui.Shown(), "15-03-2024");
    EXPECT_DOUBLE_EQ(box().Value(), 0);
    box().SetText("morgen");
    EXPECT_EQ(ui.Shown(), "");

    box().SetDataType(dtText);
    box().SetText("1,5");
    EXPECT_DOUBLE_EQ(box().Value(), 1);
}

TEST_F(TextCntrlTest, BoundsAndTypeKeepTheirRules)
{
    box().SetMax(1E10);
    box().SetDataType(dtText);
    EXPECT_EQ(box().Max(), 255);
    box().SetMin(300);
    EXPECT_EQ(box().Min(), 255);
    box().SetMax(10);
    EXPECT_EQ(box().Max(), 255);
}

TEST_F(TextCntrlTest, LockingPaintsButtonFaceAndUnlockingWhite)
{
    box().SetBackColor(0x0000FF);
    box().SetLocked(true);
    EXPECT_TRUE(edit().isReadOnly());
    EXPECT_EQ(box().BackColor(), TextCntrlBase::clButtonFace);
    EXPECT_EQ(edit().palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    box().SetLocked(false);
    EXPECT_EQ(box().BackColor(), TextCntrlBase::clWhite);
    EXPECT_EQ(edit().palette().color(QPalette::Base), QColor(Qt::white));

    Utils::LockControls({&box()}, true);  // the window-wide lock reaches the control too
    EXPECT_TRUE(box().Locked());
}

TEST_F(TextCntrlTest, ValidateTextIsAskedOnlyForANewText)
{
    Design(dtText, 0, 0);
    box().SetText("oud");
    int asked = 0;
    QObject::connect(&box(), &TextCntrl::ValidateText,
                     [&](std::string&, std::string&, bool&) { ++asked; });
    ui.Enter();
    ui.Leave();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(box().Changed());

    ui.Enter();
    Type("nieuw");
    EXPECT_TRUE(box().Changed());
    ui.Leave();
    EXPECT_EQ(asked, 1);
}

TEST_F(TextCntrlTest, CancelledValidationKeepsTheFocusAndShowsTheHostsText)
{
    Design(dtLong, 0, 100);
    box().SetText("10");
    QObject::connect(&box(), &TextCntrl::ValidateText,
                     [&](std::string& now, std::string& before, bool& cancel) {
                         EXPECT_EQ(now, "77");
                         EXPECT_EQ(before, "10");
                         now = "onjuist";
                         cancel = true;
                     });
    ui.Enter();
    Type("77");
    Press(Qt::Key_Tab, "\t");
    EXPECT_TRUE(ui.ControlHasFocus());
    EXPECT_TRUE(box().Focussed());
    EXPECT_EQ(ui.Shown(), "onjuist");
    EXPECT_EQ(box().OriginalText(), "10");
}

TEST_F(TextCntrlTest, FormattedNumberCountsAsChangedWithoutTyping)
{
    Design(dtFloat, 0, 1E6, "###,###,##0.00");
    box().SetValue(1234.5);
    bool changedDuringValidation = false;
    QObject::connect(&box(), &TextCntrl::ValidateText, [&](std::string&, std::string&, bool&) {
        changedDuringValidation = box().Changed();
    });
    ui.Enter();
    ui.Leave();
    EXPECT_TRUE(changedDuringValidation);
}

TEST_F(TextCntrlTest, KeyDownTellsTheKeyAndTheHostCanTakeItOver)
{
    Design(dtText, 0, 0);
    std::vector<std::pair<int, int>> keys;
    QObject::connect(&box(), &TextCntrl::KeyDown, [&](std::int16_t& code, std::int16_t& shift) {
        keys.emplace_back(code, shift);
        if (code == 46)
            code = 0;  // the host handles Delete itself
    });
    box().SetText("ab");
    ui.Enter();
    edit().setCursorPosition(0);
    Press(Qt::Key_Return, "\r");
    Press(Qt::Key_A, "A", Qt::ShiftModifier);
    Press(Qt::Key_Delete);
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{13, 0}, {65, 1}, {46, 0}}));
    EXPECT_EQ(ui.Shown(), "Aab");
}

TEST_F(TextCntrlTest, DesignIsReadAndWrittenWithItsDefaults)
{
    PropertyBag design{{"DataType", int{dtLong}}, {"FormatString", "0000"}, {"Max", 100000.0},
                       {"Text", "2004"}, {"Locked", true}};
    box().ReadProperties(design);
    EXPECT_EQ(box().DataType(), dtLong);
    EXPECT_EQ(ui.Shown(), "2004");
    EXPECT_TRUE(box().Locked());
    EXPECT_EQ(box().BackColor(), TextCntrlBase::clWhite);  // loading paints no locked colour

    PropertyBag written;
    box().WriteProperties(written);
    EXPECT_EQ(written.ReadProperty("Value"), ado::Variant(2004.0));
    EXPECT_EQ(written.ReadProperty("Max"), ado::Variant(100000.0));
    EXPECT_FALSE(written.Contains("Min"));
    EXPECT_FALSE(written.Contains("BackColor"));
    EXPECT_EQ(written.Count(), 6u);  // Value, Text, DataType, FormatString, Locked, Max

    TextCntrl fresh;
    fresh.ReadProperties(PropertyBag{{"DataType", int{dtLong}}});
    EXPECT_EQ(fresh.Max(), 1E10);  // the read default of a design without "Max"
}

}  // namespace

// A number given to the box is read back as itself, not as the rounded text
// it shows; once the user types, the box holds what it shows.
TEST_F(TextCntrlTest, ANumberGivenIsReadBackWholeUntilTheUserTypes)
{
    Design(dtFloat, -1000, 1000, "###,###,##0.00");
    box().SetValue(6.375);
    EXPECT_EQ(box().Text(), "6,38");
    EXPECT_DOUBLE_EQ(box().Value(), 6.375);
    box().SetValue(2000);
    EXPECT_EQ(box().Text(), "1.000,00");
    EXPECT_DOUBLE_EQ(box().Value(), 1000);
    box().SetValue(6.375);
    ui.Enter();
    edit().selectAll();
    Type("6,375");
    EXPECT_DOUBLE_EQ(box().Value(), 6.375);
    edit().selectAll();
    Type("4,5");
    EXPECT_DOUBLE_EQ(box().Value(), 4.5);
}
