// The one-value boxes as a user types into them: the year box's filter,
// completion and refusal, the percentage box's separator, the lists, the
// date and time display, and a box bound to a column of the options row.
#include "RapportDef/cAfdrDef.h"
#include "RapportDef/uCode.h"
#include "RapportDef/uDatum.h"
#include "RapportDef/uInteger.h"
#include "RapportDef/uJaar.h"
#include "RapportDef/uPercentage.h"
#include "RapportDef/uTijd.h"
#include "RapportDef/ucboNiveau.h"
#include "RapportFolder.h"
#include "UserAtScreen.h"

#include "platform/ui/Script.h"

#include <gtest/gtest.h>

#include <optional>

using namespace rapport_test;

namespace {

struct YearEntry {
    int startJaar;
    const char* typed;
    const char* shown;
    std::optional<int> raised;  // nothing: refused with the message
};

class uJaarTest : public ::testing::TestWithParam<YearEntry> {};

// Typed over the box's text and left: refused with the message, the text
// `kept` back and the focus still in the box.
template <typename Control>
void ExpectRefused(Window<Control>& w, const char* typed, const char* kept)
{
    w.Enter();
    w.control->Box().selectAll();
    Type(typed);
    EXPECT_EQ(w.control->Box().text(), typed);
    ui::Script script;
    script.Reply(ui::vbOK);
    w.Leave();
    ASSERT_EQ(script.Messages().size(), 1u) << typed;
    EXPECT_EQ(script.Messages()[0].text, "Er is geen geldig getal ingevoerd!");
    EXPECT_EQ(w.control->Box().text(), kept) << typed;
    EXPECT_TRUE(w.ControlHasFocus()) << typed;
}

}  // namespace

TEST_P(uJaarTest, LeavingCompletesTheYearOrRefusesIt)
{
    const YearEntry entry = GetParam();
    Window<uJaar> w;
    w.control->StartJaar = std::int16_t(entry.startJaar);
    w.control->Vandaag = [] { return QDate(2009, 6, 1); };
    std::vector<int> raised;
    w.control->Change = [&](std::int16_t n) { raised.push_back(n); };
    w.Enter();
    Type(entry.typed);
    ui::Script script;
    if (!entry.raised) script.Reply(ui::vbOK);
    w.Leave();
    EXPECT_EQ(w.control->Text().ToText(), entry.shown);
    EXPECT_EQ(script.Pending(), 0u);
    if (entry.raised) {
        EXPECT_EQ(raised, std::vector<int>{*entry.raised});
        EXPECT_FALSE(w.ControlHasFocus());
    } else {
        EXPECT_TRUE(raised.empty());
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, "Jaartal moet uit 4 posities zijn opgebouwd.");
        EXPECT_EQ(script.Messages()[0].Icon(), ui::vbInformation);
        EXPECT_TRUE(w.ControlHasFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, uJaarTest,
                         ::testing::Values(YearEntry{-1, "2011", "2011", 2011}, YearEntry{-1, "11", "2011", 2011},
                                           YearEntry{-1, "0", "0", 0}, YearEntry{-1, "201", "201", std::nullopt},
                                           YearEntry{-1, "", "", std::nullopt},
                                           YearEntry{2010, "+5", "2015", 2015}, YearEntry{0, "+1", "2010", 2010},
                                           // relative entry while it is off: the century makes it 20+5
                                           YearEntry{-1, "+5", "20+5", std::nullopt},
                                           YearEntry{2010, "+", "+", std::nullopt},
                                           // a number's marks are no year: never the digits around them
                                           YearEntry{-1, "1,250,00", "1,25", std::nullopt},
                                           YearEntry{-1, "2*3", "2*3", std::nullopt},
                                           YearEntry{-1, "-5", "20-5", std::nullopt}));

TEST(uJaar, NoLettersAndAtMostFourCharactersCanBeTyped)
{
    Window<uJaar> w;
    w.Enter();
    Type("2a0+19");
    EXPECT_EQ(w.control->Text().ToText(), "20+1");
    Press(Qt::Key_Backspace, "\b");
    EXPECT_EQ(w.control->Text().ToText(), "20+");
}

TEST(uInteger, LeavingReportsTheNumberRoundedToEven)
{
    ScopedLocale dutch(Dutch());
    Window<uInteger> w;
    std::vector<int> raised;
    w.control->Change = [&](std::int16_t n) { raised.push_back(n); };
    for (const char* text : {"12", "2,5", "3,5", ""}) {
        w.control->SetText(text);
        w.Enter();
        w.Leave();
        EXPECT_FALSE(w.ControlHasFocus()) << text;
    }
    EXPECT_EQ(raised, (std::vector<int>{12, 2, 4}));
}

// A text that is no 16-bit whole number is refused with a word and the
// number the box held comes back: it stayed on screen while the report kept
// the number before it.
TEST(uInteger, LeavingRefusesATextThatIsNoWholeNumber)
{
    ScopedLocale dutch(Dutch());
    Window<uInteger> w;
    std::vector<int> raised;
    w.control->Change = [&](std::int16_t n) { raised.push_back(n); };
    for (const char* typed : {"abc", "70000", "2*3"}) {
        w.control->SetText("5");
        ExpectRefused(w, typed, "5");
    }
    EXPECT_TRUE(raised.empty());
}

// A point and a comma stay as typed and are read in the user's notation,
// as every number box reads them; once taken the number shows in his own.
TEST(uPercentage, APointOrCommaIsReadInTheUsersNotation)
{
    ScopedLocale dutch(Dutch());
    Window<uPercentage> w;
    EXPECT_EQ(w.control->Value(), 0.0);
    w.Enter();
    Type("2.5x");
    EXPECT_EQ(w.control->Box().text(), "2.5");
    EXPECT_DOUBLE_EQ(w.control->Value(), 2.5);
    w.Leave();
    EXPECT_EQ(w.control->Box().text(), "2,5");
    w.control->SetValue(19.25);
    EXPECT_EQ(w.control->Box().text(), "19,25");
    struct Entry {
        const char* typed;
        double value;
    };
    for (const Entry& e : {Entry{"1.250,00", 1250}, Entry{"1.250", 1250}, Entry{"12,5", 12.5},
                           Entry{"1,250.00", 1250}, Entry{"-5", -5}}) {
        w.Enter();
        w.control->Box().selectAll();
        Type(e.typed);
        w.Leave();
        EXPECT_DOUBLE_EQ(w.control->Value(), e.value) << e.typed;
    }
    ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Entry& e : {Entry{"1,250.00", 1250}, Entry{"1.250", 1.25}, Entry{"-1,5", -1.5}}) {
        w.Enter();
        w.control->Box().selectAll();
        Type(e.typed);
        w.Leave();
        EXPECT_DOUBLE_EQ(w.control->Value(), e.value) << e.typed;
    }
}

// A text that is no number (two decimal commas, a calculation) is refused
// with a message on leaving, the old value back; never taken for 0 nor
// read as its digits.
TEST(uPercentage, LeavingRefusesATextThatIsNoNumber)
{
    ScopedLocale dutch(Dutch());
    Window<uPercentage> w;
    for (const char* typed : {"1,250,00", "2*3"}) {
        w.control->SetValue(21);
        ExpectRefused(w, typed, "21");
        EXPECT_DOUBLE_EQ(w.control->Value(), 21);
    }
}

TEST(uCode, EveryAssignmentAddsTheTexts)
{
    uCode code;
    code.SetLijst({"A", "B", "C"});
    code.SetLijst({"A", "B", "C"});
    EXPECT_EQ(code.Lijst(), (std::vector<std::string>{"A", "B", "C", "A", "B", "C"}));
    code.SetText("B");
    EXPECT_EQ(code.Text(), "B");
}

TEST(ucboNiveau, TheLevelChoosesAnEntryWhenOneHasIt)
{
    ucboNiveau box;
    box.Add("A", 1);
    box.Add("B", 2);
    EXPECT_EQ(box.Niveau(), 0);
    box.SetNiveau(2);
    EXPECT_EQ(box.Combo().currentText(), "B");
    box.SetNiveau(7);
    EXPECT_EQ(box.Niveau(), 2);
    box.Clear();
    EXPECT_EQ(box.Niveau(), 0);
}

TEST(uDatumTijd, ValuesShowAsDayMonthYearAndHoursMinutes)
{
    uDatum datum;
    datum.SetText(ado::Date{39917.0});  // 14 April 2009
    EXPECT_EQ(datum.Box().text(), "14-04-2009");
    datum.SetText("2009-04-14");
    EXPECT_EQ(datum.Box().text(), "14-04-2009");
    datum.SetText("geen datum");
    EXPECT_EQ(datum.Text().ToText(), "geen datum");
    uTijd tijd;
    tijd.SetText(ado::Date{39917.0 + (17 * 3600 + 52 * 60 + 41) / 86400.0});
    EXPECT_EQ(tijd.Box().text(), "17:52");
    tijd.SetText("17:52:00");
    EXPECT_EQ(tijd.Box().text(), "17:52");
}

TEST(BoundBoxes, ABoundBoxShowsAndWritesItsColumnOfTheOptionsRow)
{
    RapportFolder folder;
    cAfdrDef store;
    ASSERT_TRUE(store.OpenDefinitie(folder.File(), folder.Template()));
    store.LeesDefOpties(1, true);
    store.RsDefOpties()->Fields("nVanafJaar").SetValue(2010);
    store.RsDefOpties()->Update();

    Window<uJaar> w;
    w.control->SetDataSource(&store);
    w.control->SetDataField("nVanafJaar");
    EXPECT_EQ(w.control->Text().ToText(), "2010");
    w.Enter();
    w.control->Box().selectAll();
    Type("12");
    w.Leave();
    EXPECT_EQ(store.RsDefOpties()->Fields("nVanafJaar").Value().ToLong(), 2012);

    // A refused year still reaches the column as the box holds it.
    ui::Script script;
    script.Reply(ui::vbOK);
    w.Enter();
    w.control->Box().selectAll();
    Type("123");
    w.Leave();
    EXPECT_TRUE(w.ControlHasFocus());
    EXPECT_EQ(store.RsDefOpties()->Fields("nVanafJaar").Value().ToLong(), 123);
}
