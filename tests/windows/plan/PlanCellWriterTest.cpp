// The cell write-back on the scratch plan: object 10 under the root, object
// 11 (quantity 50, factor 25 "N") under it, action 12 (quantity 50, price
// 14, link "V") with its cycle and defect 13 with its scores under 11, sort
// code NLSFB (objects on level 2) with options 21 and 27.
#include "plan/PlanDocumentFixture.h"

#include "editing/clsUndoList.h"
#include "grid/Grid.h"
#include "platform/ui/Script.h"
#include "support/ScopedLocale.h"
#include "windows/plan/PlanCellWriter.h"

#include <QLocale>

#include <algorithm>

using testing_support::PlanDocumentTest;

namespace {

using testing_support::ScopedLocale;

// One braces group per column. FLD is the key under which the tests write and AddRow fills cells.
// TAG=40 on sc_NLSFB is the same number as the ID_Sorteer of the sort option inserted further
// down. dKosten is the one column with EDT=N; the case that writes 123 to it finds 700 still
// stored.
constexpr const char* kColumns =
    "{[CAP=Code][FLD=sCode][POS=1][WDT=900][TYP=8][EDT=Y]}"
    "{[CAP=Omschrijving][FLD=mOmschrijving][POS=2][WDT=900][TYP=8][EDT=Y]}"
    "{[CAP=Eenheid][FLD=sEenheid][POS=3][WDT=900][TYP=8][EDT=Y]}"
    "{[CAP=Prijs][FLD=dPrijs][POS=4][WDT=900][TYP=5][EDT=Y]}"
    "{[CAP=Aantal][FLD=dAantal][POS=5][WDT=900][TYP=5][EDT=Y]}"
    "{[CAP=Factor][FLD=dHoeveelheid][POS=6][WDT=900][TYP=5][EDT=Y]}"
    "{[CAP=Type][FLD=sKoppelType][POS=7][WDT=900][TYP=8][EDT=Y]}"
    "{[CAP=Start][FLD=nStartjaar][POS=8][WDT=900][TYP=3][EDT=Y]}"
    "{[CAP=Eind][FLD=nEindjaar][POS=9][WDT=900][TYP=3][EDT=Y]}"
    "{[CAP=Cyclus][FLD=nCyclus][POS=10][WDT=900][TYP=3][EDT=Y]}"
    "{[CAP=Zwaarte][FLD=nZwaarte][POS=11][WDT=900][TYP=3][EDT=Y]}"
    "{[CAP=Belang][FLD=nBelang][POS=12][WDT=900][TYP=3][EDT=Y]}"
    "{[CAP=Opgelost][FLD=bVerholpen][POS=13][WDT=900][TYP=11][EDT=Y]}"
    "{[CAP=NL-SfB][FLD=sc_NLSFB][POS=14][WDT=900][TYP=8][EDT=Y][TAG=40]}"
    "{[CAP=Kosten][FLD=dKosten][POS=15][WDT=900][TYP=5][EDT=N]}";

// Keeps a hand-filled grid beside an opened plan. The grid holds only the texts set here, so the
// tests judge a write by the entry handed back and by what the working database then contains.
class PlanCellWriterTest : public PlanDocumentTest {
protected:
    // The order matters: the columns must exist before AddRow can address cells by column name,
    // and with the grid cut to its heading row the four added rows become 1 to 4. The tests count
    // on that: 1 is object 10, 2 is object 11, 3 is action 12 and 4 is defect 13.
    PlanCellWriterTest()
    {
        grid.Columns().SetPropertyBag(0, kColumns);
        grid.RefreshColumns();
        grid.SetRows(1);
        // The row data names the element by kind and ID. The writer finds its record through it,
        // so changing this key is enough to point a row at another element, or at none.
        AddRow("OBJ10|0", 0, {{"sKoppelType", "Normaal"}});
        AddRow("OBJ11|0", 1, {{"sKoppelType", "Normaal"}});
        // The link type in the row decides how a quantity is stored. On this "Vast" row a quantity
        // of 7 is itself the factor 7; on the "Normaal" row of object 11 it is converted first.
        AddRow("ACT12|0", 2, {{"sKoppelType", "Vast"}, {"nStartjaar", "2025"}, {"nEindjaar", "0"}});
        AddRow("GBR13|0", 2, {{"sKoppelType", "Normaal"}});
        // The number before the semicolon is what gets stored and the word after it is what the
        // user sees, so the entry "Gering" ends up as 3 in Gebrek.
        grid.vsGrid().SetColComboList(grid.ColIndex("nBelang"), "#1;Ernstig|#2;Serieus|#3;Gering");
        // Row 1 is made current because the cases with row 0 and row 99 fall back on the current
        // row and expect to change object 10.
        grid.SetRow(1);
        document = Open(plan.Path());
        // Cleared last, after opening, so that a later Edited() tells about the write under test
        // alone.
        document->SetEdited(false);
    }

    // The cells are given as column name and text. A column that is not listed stays unset in the
    // grid, even when the plan has a value for it.
    void AddRow(const std::string& key, long level, const std::vector<std::pair<const char*, const char*>>& cells)
    {
        // The new row's number is needed for the key, the outline level and the cells alike. The
        // level sets the nesting: 0 for object 10, 1 for object 11, 2 for the action and the
        // defect.
        const long row = grid.AddRow();
        grid.SetRowData(row, ado::Variant(key));
        grid.SetRowOutlineLevel(row, level);
        for (const auto& [col, text] : cells) grid.SetValue(col, row, ado::Variant(text));
    }

    // Does one cell write inside its own undo group, so that a single Undo takes back the value
    // together with the costs it changed. The entry is passed by reference because the writer may
    // replace it by what the cell must show, for example "9" by "5" for a weight.
    bool Write(long row, const std::string& key, std::string& entry)
    {
        document->BeginUndoGroup("Wijzigen element");
        PlanCellWriter writer(*document, grid);
        // The result is held until the undo group is closed, so a refused entry closes its group
        // too.
        const bool accepted = writer.UpdateValue(row, key, entry);
        document->EndUndoGroup();
        return accepted;
    }

    // Each text typed into each column of row 3 is refused with the word for
    // a mistyped number.
    void ExpectRefusedAsMistyped(std::initializer_list<const char*> keys, std::initializer_list<const char*> texts)
    {
        for (const char* key : keys)
            for (const char* typed : texts) {
                // A new script for each text keeps the message count at one per refusal. The entry
                // is copied anew as well, since a write may alter it.
                ui::Script script;
                script.Reply(ui::vbOK);
                std::string entry = typed;
                EXPECT_FALSE(Write(3, key, entry)) << key << " " << typed;
                ASSERT_EQ(script.Messages().size(), 1u) << key << " " << typed;
                EXPECT_EQ(script.Messages()[0].text, "Er is geen geldig getal ingevoerd!");
            }
    }

    // Reads the working database directly, past the grid and the entry, so a value that was shown
    // but not stored is noticed.
    std::string Stored(const std::string& sql) const
    {
        return testing_support::Value(document->WorkingDatabase(), sql);
    }

    // Declared before the grid and the plan, so it is constructed before them and destroyed after
    // them. Entries such as "2,125" and "2018,5" depend on the decimal comma.
    ScopedLocale dutch{QLocale(QLocale::Dutch, QLocale::Netherlands)};
    Grid grid;
    std::shared_ptr<clsPlan> document;
};

// One write on a fresh fixture, with what must come back and what must be stored. Rows do not
// build on each other, so they may be added or reordered freely.
struct WriteCase {
    // Also becomes the test's name once other characters are turned into underscores, so two names
    // may not differ in punctuation alone.
    const char* name;
    long row;
    const char* key;
    const char* entry;
    bool accepted;
    // May differ from what is stored: a first year typed as "2018,5" stays on show like that while
    // the table holds 2018. A null skips the check.
    const char* shown;   // the entry on return
    // Need not read the field that was written. The case for the last year 2010 reads both years,
    // because the first year moves along with it.
    const char* query;   // what the working copy holds afterwards
    // Written with a decimal point, whatever the notation in force.
    const char* stored;
    const char* message = nullptr;  // the refusal the user is told
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WriteCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteCases : public PlanCellWriterTest, public ::testing::WithParamInterface<WriteCase> {};

// Some outcomes worked out. Price 2,125 becomes 2,13, where half to even would give 2,12; weight
// 2,5 does go to the even 2, and weights are held within 1 to 5. Object 11 has quantity 50 at
// factor 25, so its parent counts 2, and a quantity of 100 gives factor 100 / 2 = 50. A last year
// of 2010 before the first year 2025 pulls the first year back to 2010. A last year of 0 is an
// open end and stays 0. Sort text " 21 " is trimmed and comes back as the option's ID, 43.
const WriteCase kWriteCases[] = {
    {"formula price", 3, "dPrijs", "2*3", true, "6", "SELECT dPrijs FROM Element WHERE ID_Element = 12", "6"},
    {"price rounded half away from zero, as shown", 3, "dPrijs", "2,125", true, "2,13",
     "SELECT dPrijs FROM Element WHERE ID_Element = 12", "2.13"},
    {"price with thousands in Dutch notation", 3, "dPrijs", "1.250,00", true, "1250",
     "SELECT dPrijs FROM Element WHERE ID_Element = 12", "1250"},
    {"price with thousands in English notation", 3, "dPrijs", "1,250.00", true, "1250",
     "SELECT dPrijs FROM Element WHERE ID_Element = 12", "1250"},
    {"price with a point for the decimals", 3, "dPrijs", "12.5", true, "12,5",
     "SELECT dPrijs FROM Element WHERE ID_Element = 12", "12.5"},
    {"price below zero kept as typed", 3, "dPrijs", "-5", true, "-5", "SELECT dPrijs FROM Element WHERE ID_Element = 12",
     "-5"},
    {"formula that cannot be worked out", 3, "dPrijs", "2*/", false, "2*/",
     "SELECT dPrijs FROM Element WHERE ID_Element = 12", "14", "Er is geen geldig getal ingevoerd!"},
    {"empty unit without a question", 1, "sEenheid", "", true, "", "SELECT sEenheid FROM Element WHERE ID_Element = 10",
     ""},
    {"unknown column key", 1, "dKosten", "123", true, "123", "SELECT dKosten FROM Element WHERE ID_Element = 10",
     "700"},
    {"key in other letter case", 1, "SCODE", "Z", true, "Z", "SELECT sCode FROM Element WHERE ID_Element = 10", "A"},
    {"row 0 is the current row", 0, "mOmschrijving", "Blok", true, "Blok",
     "SELECT mOmschrijving FROM Element WHERE ID_Element = 10", "Blok"},
    {"row past the end is the current row", 99, "mOmschrijving", "Blok", true, "Blok",
     "SELECT mOmschrijving FROM Element WHERE ID_Element = 10", "Blok"},
    {"quantity of a fixed link is its factor", 3, "dAantal", "7", true, "7",
     "SELECT dHoeveelheid FROM Koppel WHERE ID_Child = 12", "7"},
    {"quantity of a normal link gives its factor", 2, "dAantal", "100", true, "100",
     "SELECT dHoeveelheid FROM Koppel WHERE ID_Child = 11", "50"},
    {"cycle years on a defect refused", 4, "nStartjaar", "2030", false, "2030",
     "SELECT nStartjaar FROM Cyclus WHERE ID_Element = 12", "2025"},
    {"first year rounded half to even", 3, "nStartjaar", "2018,5", true, "2018,5",
     "SELECT nStartjaar FROM Cyclus WHERE ID_Element = 12", "2018"},
    {"first year after the open end", 3, "nStartjaar", "2040", true, "2040",
     "SELECT nEindjaar FROM Cyclus WHERE ID_Element = 12", "0"},
    {"plausible last year before the first", 3, "nEindjaar", "2010", true, "2010",
     "SELECT nStartjaar || '-' || nEindjaar FROM Cyclus WHERE ID_Element = 12", "2010-2010"},
    {"cycle length 0", 3, "nCyclus", "0", true, "0", "SELECT nCyclus FROM Cyclus WHERE ID_Element = 12", "0"},
    {"weight clamped down", 4, "nZwaarte", "9", true, "5", "SELECT nZwaarte FROM Gebrek WHERE ID_Element = 13", "5"},
    {"weight clamped up", 4, "nZwaarte", "0", true, "1", "SELECT nZwaarte FROM Gebrek WHERE ID_Element = 13", "1"},
    {"weight half to even", 4, "nZwaarte", "2,5", true, "2", "SELECT nZwaarte FROM Gebrek WHERE ID_Element = 13", "2"},
    {"defect column on an object refused", 1, "nZwaarte", "3", false, "3",
     "SELECT nZwaarte FROM Gebrek WHERE ID_Element = 13", "4"},
    {"importance by its item without an editor", 4, "nBelang", "Gering", true, "Gering",
     "SELECT nBelang FROM Gebrek WHERE ID_Element = 13", "3"},
    {"sort option changes the element's link", 2, "sc_NLSFB", " 21 ", true, "43",
     "SELECT ID_Optie FROM SorteerKoppel WHERE ID_Element = 11", "43"},
    {"sort code of another level refused", 1, "sc_NLSFB", "21", false, "21",
     "SELECT COUNT(*) FROM SorteerKoppel WHERE ID_Element = 10", "0"},
    {"emptied sort cell clears the link", 2, "sc_NLSFB", "", true, "",
     "SELECT COUNT(*) FROM SorteerKoppel WHERE ID_Element = 11", "0"},
    {"sort entry without an option keeps the link", 2, "sc_NLSFB", "99", false, "99",
     "SELECT ID_Optie FROM SorteerKoppel WHERE ID_Element = 11", "44"},
    {"sort entry with an apostrophe keeps the link", 2, "sc_NLSFB", "2'1", false, "2'1",
     "SELECT ID_Optie FROM SorteerKoppel WHERE ID_Element = 11", "44"},
};

}  // namespace

// Runs each row of the table through the same steps: write, then compare the result, the message
// if one is named, the entry, the stored value and the changed mark.
TEST_P(WriteCases, StoresAndShowsWhatTheColumnAsks)
{
    const WriteCase& c = GetParam();
    ui::Script script;
    script.Reply(c.message ? ui::vbOK : ui::vbYes);  // a first year outside 1900..2200 is asked about
    std::string entry = c.entry;
    EXPECT_EQ(Write(c.row, c.key, entry), c.accepted);
    // Only rows that name a message check what the user was told.
    if (c.message) {
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, c.message);
    }
    if (c.shown) {
        EXPECT_EQ(entry, c.shown);
    }
    if (c.stored) {
        // A stored number reads with the notation's decimal character.
        std::string stored = Stored(c.query);
        std::replace(stored.begin(), stored.end(), ',', '.');
        EXPECT_EQ(stored, c.stored);
    }
    // Holds because the fixture cleared the mark after opening: an accepted entry sets it and a
    // refused one leaves the plan unchanged.
    EXPECT_EQ(document->Edited(), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Columns, WriteCases, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) {
                             std::string name;
                             // GoogleTest wants letters, digits and underscores in these names:
                             // "cycle length 0" becomes "cycle_length_0". The cast is needed
                             // because isalnum is undefined for a negative char.
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// The field's length is not repeated here. It is enough that fewer than 80 characters are stored
// and that the entry was cut to the same text, so the cell does not show more than the plan holds.
TEST_F(PlanCellWriterTest, ACodeLongerThanTheFieldIsCutAndShownCut)
{
    std::string entry(80, 'X');
    EXPECT_TRUE(Write(1, "sCode", entry));
    const std::string stored = Stored("SELECT sCode FROM Element WHERE ID_Element = 10");
    EXPECT_LT(stored.size(), 80u);
    EXPECT_EQ(entry, stored);
}

TEST_F(PlanCellWriterTest, AnEmptyCodeIsRefusedWithItsMessage)
{
    ui::Script script;
    script.Reply(ui::vbOK);
    std::string entry;
    EXPECT_FALSE(Write(1, "sCode", entry));
    // Both at() and std::get throw when there is no first log entry or it is not a message, so a
    // missing message fails the test instead of reading past the log.
    EXPECT_EQ(std::get<ui::MessageRequest>(script.Log().at(0)).text, "Er moet een code worden ingevoerd!");
    EXPECT_EQ(Stored("SELECT sCode FROM Element WHERE ID_Element = 10"), "A");
    EXPECT_FALSE(document->Edited());
}

TEST_F(PlanCellWriterTest, AnUnknownUnitWithAnApostropheIsAddedOnYesAndRefusedOnNo)
{
    {
        // The inner block ends this script before the next one begins, so the No and the Yes
        // cannot get mixed up.
        ui::Script script;
        script.Reply(ui::vbNo);
        std::string entry = "m'";
        EXPECT_FALSE(Write(1, "sEenheid", entry));
        EXPECT_EQ(Stored("SELECT sEenheid FROM Element WHERE ID_Element = 10"), "st");
    }
    ui::Script script;
    // One Yes for the two writes that follow: the first asks and uses it, the second must manage
    // without.
    script.Reply(ui::vbYes);
    std::string entry = "m'";
    EXPECT_TRUE(Write(1, "sEenheid", entry));
    EXPECT_EQ(Stored("SELECT sEenheid FROM Element WHERE ID_Element = 10"), "m'");
    // Inside an SQL literal a quote is doubled, so 'm''' stands for m'. The count of 1 shows that
    // the unit was added once, with its apostrophe intact.
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM Eenheid WHERE sEenheid = 'm'''"), "1");
    // Known now: no second question.
    std::string again = "m'";
    EXPECT_TRUE(Write(2, "sEenheid", again));
}

// A number typed wrongly, or a calculation that cannot be worked out, would
// become 0 and be stored; it is refused with a message and the price stays.
TEST_F(PlanCellWriterTest, AMistypedNumberIsRefusedWithAMessageNotStoredAsZero)
{
    // The three texts run against one plan, so the price must still be 14 and the plan unmarked
    // after all of them. The first repeats the comma, the second repeats the point, and the third
    // is a calculation that breaks off.
    for (const char* typed : {"1,250,00", "1.25.0", "2*/"}) {
        ui::Script script;
        script.Reply(ui::vbOK);
        std::string entry = typed;
        EXPECT_FALSE(Write(3, "dPrijs", entry)) << typed;
        ASSERT_EQ(script.Messages().size(), 1u) << typed;
        EXPECT_EQ(script.Messages()[0].text, "Er is geen geldig getal ingevoerd!");
        EXPECT_EQ(Stored("SELECT dPrijs FROM Element WHERE ID_Element = 12"), "14");
        EXPECT_FALSE(document->Edited());
    }
}

// A number beyond any amount of a plan (typed with an exponent, or worked
// out) would make the costs above and below it overflow: the price shown
// as "inf", the cost as "nan", and both stored. It is refused as a mistyped
// number, before anything is written.
TEST_F(PlanCellWriterTest, ANumberBeyondAnyAmountIsRefusedBeforeAnythingIsWritten)
{
    // Price, quantity and cost of the elements in one string, so that a change that reached an
    // ancestor's cost would show as well as one in row 3.
    const std::string before = Stored("SELECT group_concat(dPrijs || '/' || dAantal || '/' || dKosten) FROM Element");
    // Too small is refused like too large: 1e-300 fails while 0,000001 is accepted below. At the
    // upper end 999999999999999 passes and 1e16 does not. The product 1e200*1e200 does not even
    // fit a double and would become infinite.
    ExpectRefusedAsMistyped({"dPrijs", "dAantal", "dHoeveelheid"},
                            {"1e308", "-1E+300", "1e16", "99999999999999999", "1e-300", "1e200*1e200"});
    EXPECT_EQ(Stored("SELECT group_concat(dPrijs || '/' || dAantal || '/' || dKosten) FROM Element"), before);
    EXPECT_FALSE(document->Edited());
    // The largest amounts a plan may hold still go in.
    std::string large = "999999999999999";
    // Stays in place for the next write, so the small factor is entered on an action that already
    // has this price.
    EXPECT_TRUE(Write(3, "dPrijs", large));
    std::string small = "0,000001";
    EXPECT_TRUE(Write(3, "dHoeveelheid", small));
}

// The price is 14 already, so no record needs changing, yet the entry counts as accepted and marks
// the plan.
TEST_F(PlanCellWriterTest, AnEqualEntryWritesNothingButMarksThePlanChanged)
{
    const long before = document->Undo().Count();
    std::string entry = "14";
    EXPECT_TRUE(Write(3, "dPrijs", entry));
    // The undo group that Write opens and closes adds nothing to the list when nothing was written
    // in it.
    EXPECT_EQ(document->Undo().Count(), before);
    EXPECT_TRUE(document->Edited());
}

// Action 12 has quantity 50, so a price of 20 costs 20 x 50 = 1000, and object 11 above it takes
// over that 1000.
TEST_F(PlanCellWriterTest, APriceRollsUpToTheAncestorsInOneUndoGroup)
{
    std::string entry = "20";
    EXPECT_TRUE(Write(3, "dPrijs", entry));
    EXPECT_EQ(Stored("SELECT dKosten FROM Element WHERE ID_Element = 12"), "1000");
    EXPECT_EQ(Stored("SELECT dKosten FROM Element WHERE ID_Element = 11"), "1000");
    // A single step must restore both the price of 14 and the cost above it, 14 x 50 = 700. If the
    // roll-up were recorded in a group of its own, one of the two would stay behind.
    document->Undo().Undo();
    EXPECT_EQ(Stored("SELECT dPrijs FROM Element WHERE ID_Element = 12"), "14");
    EXPECT_EQ(Stored("SELECT dKosten FROM Element WHERE ID_Element = 11"), "700");
}

// The trigger makes SQLite abort each update of Element with the text "nee", so the failure comes
// from the database during the write and not from a check on the entry.
TEST_F(PlanCellWriterTest, AWriteTheDatabaseRefusesEndsTheCallWithoutMarkingThePlan)
{
    // The element row is gone from under the recordset: the write fails.
    testing_support::Run(document->WorkingDatabase(),
                         "CREATE TRIGGER refuse BEFORE UPDATE ON Element BEGIN SELECT RAISE(ABORT, 'nee'); END");
    ui::Script script;
    script.Reply(ui::vbOK);
    std::string entry = "Nieuw";
    EXPECT_FALSE(Write(1, "mOmschrijving", entry));
    EXPECT_FALSE(document->Edited());
    EXPECT_EQ(Stored("SELECT mOmschrijving FROM Element WHERE ID_Element = 10"), "Woning");
    // Said plainly, so that the entry is not thought saved.
    ASSERT_EQ(script.Messages().size(), 1u);
    // The part after MELDING is the database's own error text, here the word the trigger raises.
    EXPECT_EQ(script.Messages()[0].text, "De wijziging is niet in de begroting opgenomen.\r\rMELDING : nee");
}

TEST_F(PlanCellWriterTest, ARowWhoseElementIsGoneIsRefusedSilently)
{
    // Points row 1 at an ID that has no element in the plan. No script is set up in this test, so
    // there is no reply ready should the writer ask something.
    grid.SetRowData(1, ado::Variant("OBJ999|0"));
    std::string entry = "Z";
    EXPECT_FALSE(Write(1, "sCode", entry));
    EXPECT_FALSE(document->Edited());
}

// 1850 lies below 1900, so the year is questioned rather than refused outright. The No turns the
// question into a refusal and 2025 stays.
TEST_F(PlanCellWriterTest, AYearOutsideTheRangeIsAskedAndRefusedOnNo)
{
    ui::Script script;
    script.Reply(ui::vbNo);
    std::string entry = "1850";
    EXPECT_FALSE(Write(3, "nStartjaar", entry));
    EXPECT_EQ(std::get<ui::MessageRequest>(script.Log().at(0)).text,
              "Het ingevoerde jaar 1850 lijkt niet geldig.\r\rWilt U het toch gebruiken?");
    EXPECT_EQ(Stored("SELECT nStartjaar FROM Cyclus WHERE ID_Element = 12"), "2025");
}

// Differs from the accepted last year 2010 in the table: both come before 2025, but 1500 is also
// outside the plausible years, so it does not pull the first year back.
TEST_F(PlanCellWriterTest, AnImplausibleLastYearBeforeTheFirstIsRefusedWithItsMessage)
{
    ui::Script script;
    script.Reply(ui::vbOK);
    std::string entry = "1500";
    EXPECT_FALSE(Write(3, "nEindjaar", entry));
    EXPECT_EQ(std::get<ui::MessageRequest>(script.Log().at(0)).text,
              "Het eindjaar moet hoger zijn als het startjaar!");
}

// A year or cycle beyond what a whole number of the table holds is refused
// with the message of a mistyped number; nothing is written.
TEST_F(PlanCellWriterTest, AWholeNumberBeyondTheTablesRangeIsRefusedWithAMessage)
{
    // The last two texts are one step outside a signed 32-bit number, which runs from -2147483648
    // to 2147483647. The helper allows one message per entry, so these years may not raise the
    // question about a doubtful year as well.
    ExpectRefusedAsMistyped({"nStartjaar", "nEindjaar", "nCyclus"}, {"99999999999", "2147483648", "-2147483649"});
    EXPECT_EQ(Stored("SELECT nStartjaar || '/' || nEindjaar FROM Cyclus WHERE ID_Element = 12"), "2025/0");
    EXPECT_FALSE(document->Edited());
}

TEST_F(PlanCellWriterTest, ASecondOptionUpdatesTheNewLinkInsteadOfAddingOne)
{
    // With the links gone the first write has to add one. InitDatasets follows because the rows
    // were deleted straight in the database, outside the document.
    testing_support::Run(document->WorkingDatabase(), "DELETE FROM SorteerKoppel");
    document->InitDatasets();
    std::string first = "21";
    EXPECT_TRUE(Write(2, "sc_NLSFB", first));
    std::string second = "27";
    EXPECT_TRUE(Write(2, "sc_NLSFB", second));
    // Count and option in one value: a second link would give 2 in front, and a link left on the
    // first option would give 43 behind.
    EXPECT_EQ(Stored("SELECT COUNT(*) || '/' || MAX(ID_Optie) FROM SorteerKoppel WHERE ID_Element = 11"), "1/44");
}

// Options with numbers for texts are common, and a text may equal another
// option's ID: option "44" (ID 901) beside "21" (ID 43) and "27" (ID 44,
// linked to object 11). A picked option travels as its ID, a typed text
// names an option by its text only.
TEST_F(PlanCellWriterTest, ATypedOptionIsFoundByItsTextAndAPickedOneByItsID)
{
    testing_support::Run(document->WorkingDatabase(),
                         "INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie) VALUES (901, 40, '44')");
    // Called after the direct insert, before any write has to find the new option.
    document->InitDatasets();
    const char* linked = "SELECT ID_Optie FROM SorteerKoppel WHERE ID_Element = 11";
    struct Case {
        const char* entry;
        PlanCellWriter::Entry kind;
        bool accepted;
        const char* stored;
    };
    // The order matters, as all cases work on one plan and a refused entry expects the link its
    // predecessor left: "43" typed keeps 901 from the first case, and "21" picked keeps 901 from
    // the case before it.
    const Case cases[] = {
        {"44", PlanCellWriter::Entry::typed, true, "901"},   // the text "44", not the option with ID 44
        {"43", PlanCellWriter::Entry::typed, false, "901"},  // no option's text: the link stays
        {" 21 ", PlanCellWriter::Entry::typed, true, "43"},
        {"44", PlanCellWriter::Entry::picked, true, "44"},   // the option with ID 44 ("27")
        {"901", PlanCellWriter::Entry::picked, true, "901"},
        {"21", PlanCellWriter::Entry::picked, false, "901"},  // no option of the code has ID 21
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.kind == PlanCellWriter::Entry::picked ? " picked" : " typed"));
        std::string entry = c.entry;
        document->BeginUndoGroup("Wijzigen element");
        // The writer is called directly here because Write does not pass on whether an entry was
        // typed or picked.
        PlanCellWriter writer(*document, grid);
        EXPECT_EQ(writer.UpdateValue(2, "sc_NLSFB", entry, c.kind), c.accepted);
        document->EndUndoGroup();
        EXPECT_EQ(Stored(linked), c.stored);
        if (c.accepted) {
            // An accepted entry comes back as the option's ID, also when its text was typed: "44"
            // returns as "901".
            EXPECT_EQ(entry, c.stored);
        }
    }

    // Picked in the cell's own open list: the item "44" is option 901.
    const long col = grid.ColIndex("sc_NLSFB");
    // Each item gives the ID and then the text, so "44" occurs both as the ID of the second item
    // and as the text of the third.
    grid.vsGrid().SetColComboList(col, "#43;21|#44;27|#901;44");
    grid.SetRow(2);
    grid.SetCol(col);
    // Opens the editor on the current cell, so the row and column have to be set first.
    grid.vsGrid().EditCell();
    ASSERT_TRUE(grid.vsGrid().IsEditing());
    // The link goes from 901 to 43, to 901 and to 44. Each pick changes it, so no step can pass on
    // a value that was there already.
    for (const auto& [index, stored] : {std::pair{0L, "43"}, std::pair{2L, "901"}, std::pair{1L, "44"}}) {
        grid.vsGrid().SetComboIndex(index);
        // Taken from the open editor after the item is chosen, and written while the editor is
        // still open, without saying that it was picked.
        std::string entry = grid.vsGrid().EditText();
        EXPECT_TRUE(Write(2, "sc_NLSFB", entry));
        EXPECT_EQ(Stored(linked), stored);
    }
    // Only after the loop, since choosing an item and reading its text both need the open editor.
    grid.vsGrid().FinishEditing(true);
}
