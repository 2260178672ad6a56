/*
 * Tests the path between bound Qt controls and a recordset in both directions: control contents
 * become a filter text or a saved record, and a found record fills the controls. A control is tied
 * to its column by the dynamic property DataField. Each test builds its own small database, so
 * changes made in one do not reach the next. Where a message is expected, a ui::Script holding the
 * answer is set up before the call and afterwards shows what was asked.
 */
#include "QebFunc/ADO.h"
#include "QebFunc/ADOControls.h"
#include "QebFunc/UtilsLists.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"
#include "support/ScopedLocale.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

using ado::Variant;
using testing_support::TestDatabase;

namespace {

// The rows differ where the tests need it: descriptions in mixed case, one with a quote, a
// fractional amount, and Null for the unit and date of row 3. The amounts 12, 2.5 and 30 add up to
// 44.5, the sum checked after an update that finds no row.
TestDatabase ElementDatabase()
{
    return TestDatabase({
        "CREATE TABLE Element (ID LONG PRIMARY KEY, Code TEXT(3), sOmschrijving TEXT(50), Aantal DOUBLE, "
        "Actief BIT, Soort TEXT(1), ID_Eenheid LONG, tDatum DATETIME)",
        "INSERT INTO Element VALUES (1, 'A', 'dakgoot', 12, 1, 'J', 7, '2024-03-01')",
        "INSERT INTO Element VALUES (2, 'B', 'Dakpan', 2.5, 0, 'N', 8, '2025-06-30')",
        "INSERT INTO Element VALUES (3, 'C', 'o''Neil kozijn', 30, 0, 'N', NULL, NULL)",
    });
}

using testing_support::ScopedLocale;

// Gives back the same pointer with its own type, so a widget can be created and bound in one
// member initialiser.
template <class W>
W* Bound(W* widget, const char* field)
{
    widget->setProperty("DataField", field);
    return widget;
}

// The window must stay the first member: members are initialised in order, and the widgets after
// it take it as their parent. It also owns them and deletes them with itself.
struct Controls {
    QWidget window;
    QLineEdit* code = Bound(new QLineEdit(&window), "Code");
    // The blanks around the name are deliberate input: the control must still find the column
    // Aantal.
    QLineEdit* aantal = Bound(new QLineEdit(&window), " Aantal ");
    QCheckBox* actief = Bound(new QCheckBox(&window), "Actief");
    QComboBox* eenheid = Bound(new QComboBox(&window), "ID_Eenheid");
    QLabel* label = Bound(new QLabel(&window), "sOmschrijving");

    Controls()
    {
        // The numbers are the values behind the texts, so index 1 shows "m2" and stands for 7.
        Utils::FillListBox(*eenheid, {"m1", "m2", "st"}, {6, 7, 8});
        // A combo box selects the first item added to it, so the choice is cleared to start with
        // none.
        eenheid->setCurrentIndex(-1);
    }
};

// Runs the filter on the recordset itself, which also proves that the text is a condition the
// recordset accepts. The filter is cleared at the end so that the next call starts from all rows
// again.
std::vector<std::string> CodesAfter(ado::Recordset& rs, const std::string& filter)
{
    rs.SetFilter(filter);
    std::vector<std::string> codes;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) codes.push_back(rs.Fields("Code").Value().ToText());
    rs.SetFilter("");
    return codes;
}

}  // namespace

TEST(ADOControlsTest, FilterOfTextBoxesByTheColumnsKind)
{
    // Dutch settings make "2,5" a number and "1-3-2024" the first of March.
    ScopedLocale dutch(QLocale(QLocale::Dutch, QLocale::Netherlands));
    TestDatabase db = ElementDatabase();
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Element ORDER BY ID");
    QLineEdit box;
    box.setProperty("DataField", "Code");
    struct Case { const char* field; const char* typed; const char* expected; };
    // A leading operator is kept, and without one the condition is an equality. An asterisk turns
    // a text condition into a contains search and the wildcards themselves drop out, so "a*b?"
    // searches for 'ab'. An operator or wildcard with nothing else gives no condition, nor does an
    // unreadable date or an unknown column. Quotes in the input are doubled, so typed SQL stays
    // inside one literal.
    const Case cases[] = {
        {"Code", ">=B", "(Code >= 'B')"},
        {"Code", "*dak*", "(INSTR(Code, 'dak') > 0)"},
        {"Code", "a*b?", "(INSTR(Code, 'ab') > 0)"},
        {"Code", "<>x", "(Code <> 'x')"},
        {"Code", "   ", ""},
        {"Code", "*", ""},
        {"Code", ">=", ""},
        {"Aantal", "12", "(Aantal = 12)"},
        {"Aantal", "2,5", "(Aantal = 2.5)"},           // the user's separator, written with a point
        {"Aantal", "<3", "(Aantal < 3)"},
        {"Aantal", "5*", "(Aantal = '5*')"},           // no number: a value, never part of the condition
        {"Aantal", "1 OR 1=1", "(Aantal = '1 OR 1=1')"},
        {"Code", "x') OR (Code <> 'x", "(Code = 'x'') OR (Code <> ''x')"},
        {"tDatum", "1-3-2024", "(tDatum = #2024-03-01#)"},
        {"tDatum", ">=30-06-2025", "(tDatum >= #2025-06-30#)"},
        {"tDatum", "gisteren", ""},
        {"Onbekend", "A", ""},
    };
    for (const Case& c : cases) {
        box.setProperty("DataField", c.field);
        box.setText(c.typed);
        EXPECT_EQ(ADO::Filter(*rs, {&box}), c.expected) << c.field << " " << c.typed;
    }
}

TEST(ADOControlsTest, FilterJoinsTheControlsAndTheRecordsetTakesIt)
{
    TestDatabase db = ElementDatabase();
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Element ORDER BY ID");
    Controls c;
    EXPECT_EQ(ADO::Filter(*rs, {}), "");

    c.code->setText(">=B");
    // An unchecked box still adds a condition, here Actief = FALSE. Rows B and C satisfy both
    // halves.
    EXPECT_EQ(ADO::Filter(*rs, {c.code, c.actief}), "(Code >= 'B') AND (Actief = FALSE)");
    EXPECT_EQ(CodesAfter(*rs, ADO::Filter(*rs, {c.code, c.actief})), (std::vector<std::string>{"B", "C"}));

    c.actief->setProperty("DataField", "Soort");
    // The parameter holds the value for checked before the bar and the one for unchecked after it.
    // A partially checked box counts as unchecked, and an empty half, as in "J|", gives no
    // condition.
    EXPECT_EQ(ADO::Filter(*rs, {c.actief}, {Variant("J|N")}), "(Soort = 'N')");
    c.actief->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(ADO::Filter(*rs, {c.actief}, {Variant("J|N")}), "(Soort = 'N')");
    c.actief->setCheckState(Qt::Checked);
    EXPECT_EQ(ADO::Filter(*rs, {c.actief}, {Variant("J|N")}), "(Soort = 'J')");
    c.actief->setCheckState(Qt::Unchecked);
    EXPECT_EQ(ADO::Filter(*rs, {c.actief}, {Variant("J|")}), "");

    // A control naming a column the recordset lacks adds nothing, after one that did.
    c.aantal->setProperty("DataField", "Geen");
    c.aantal->setText("3");
    EXPECT_EQ(ADO::Filter(*rs, {c.code, c.aantal}), "(Code >= 'B')");

    // A quote typed into a contains search stays part of the value.
    c.code->setProperty("DataField", "sOmschrijving");
    c.code->setText("*o'n*");
    // Only row 3, "o'Neil kozijn", contains o'n, and it matches despite the capital N.
    EXPECT_EQ(CodesAfter(*rs, ADO::Filter(*rs, {c.code})), (std::vector<std::string>{"C"}));
    c.code->setText("*DAK*");
    // Case does not count: "DAK" finds both "dakgoot" and "Dakpan".
    EXPECT_EQ(CodesAfter(*rs, ADO::Filter(*rs, {c.code})), (std::vector<std::string>{"A", "B"}));
}

TEST(ADOControlsTest, FilterOfComboBoxes)
{
    TestDatabase db = ElementDatabase();
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Element ORDER BY ID");
    Controls c;
    // Without a chosen item there is no condition, whatever the parameter says.
    EXPECT_EQ(ADO::Filter(*rs, {c.eenheid}, {Variant(2)}), "");
    c.eenheid->setCurrentIndex(1);
    // With the parameter 2 the condition takes the value behind the item, 7, and not its text
    // "m2".
    EXPECT_EQ(ADO::Filter(*rs, {c.eenheid}, {Variant(2)}), "(ID_Eenheid = 7)");
    c.eenheid->setProperty("DataField", "Code");
    // The parameter may also be text, and the value is then still written without quotes, even for
    // the text column Code.
    EXPECT_EQ(ADO::Filter(*rs, {c.eenheid}, {Variant("2")}), "(Code = 7)");

    QComboBox text;
    text.setEditable(true);
    text.setProperty("DataField", "Code");
    text.setEditText("abcdef");
    EXPECT_EQ(ADO::Filter(*rs, {&text}), "(Code = 'abc')");  // cut to the column's three characters
}

TEST(ADOControlsTest, UpdateControlsShowsTheRecordTheCriterionFinds)
{
    ScopedLocale dutch(QLocale(QLocale::Dutch, QLocale::Netherlands));
    TestDatabase db = ElementDatabase();
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Element ORDER BY ID");
    Controls c;
    const std::vector<QWidget*> all{c.code, c.aantal, c.actief, c.eenheid, c.label};

    // Starting on row 3 shows that the criterion is looked for from the top and not onward from
    // the current row.
    rs->MoveLast();
    ADO::UpdateControls(rs.get(), all, "ID = 2");
    EXPECT_EQ(c.code->text(), "B");
    EXPECT_EQ(c.aantal->text(), "2,5");
    // Row 2 has unit 8, the value behind the third item.
    EXPECT_EQ(c.eenheid->currentIndex(), 2);
    EXPECT_EQ(c.label->text(), "Dakpan");

    ADO::UpdateControls(rs.get(), all, "ID = 3");  // Null empties the box's choice
    EXPECT_EQ(c.eenheid->currentIndex(), -1);
    EXPECT_EQ(c.code->text(), "C");

    // Past the last row there is no record to show, so the controls keep what they had. The same
    // goes for a criterion that finds nothing, and a null recordset is accepted.
    rs->MoveLast();
    rs->MoveNext();
    c.code->setText("blijft");
    ADO::UpdateControls(rs.get(), all);
    EXPECT_EQ(c.code->text(), "blijft");
    ADO::UpdateControls(rs.get(), all, "ID = 99");
    EXPECT_EQ(c.code->text(), "blijft");
    ADO::UpdateControls(nullptr, all);
}

TEST(ADOControlsTest, UpdateRecordWritesTheControlsAndSaves)
{
    TestDatabase db = ElementDatabase();
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Element ORDER BY ID", ado::adOpenDynamic,
                           ado::adLockOptimistic);
    Controls c;
    // One character more than the column Code can hold; the saved value is cut to "XYZ".
    c.code->setText("XYZW");
    c.aantal->setText("geen getal");  // the numeric column refuses the text and keeps its value
    c.eenheid->setCurrentIndex(0);
    c.label->setText("niet geschreven");
    // The refused amount does not stop the other fields from being saved. The combo box writes the
    // value behind its first item, 6, and the label is passed along only to show that labels are
    // never written back.
    ADO::UpdateRecord(rs.get(), {c.code, c.aantal, c.eenheid, c.label}, "ID = 2");

    // Reads through a new recordset, so the checks see what reached the database and not values
    // still held by rs.
    auto check = ADO::DataSet(db.Connection(), "SELECT * FROM Element WHERE ID = 2");
    EXPECT_EQ(check->Fields("Code").Value().ToText(), "XYZ");
    EXPECT_EQ(check->Fields("Aantal").Value().ToDouble(), 2.5);
    EXPECT_EQ(check->Fields("ID_Eenheid").Value().ToLong(), 6);
    EXPECT_EQ(check->Fields("sOmschrijving").Value().ToText(), "Dakpan");

    c.aantal->setText("7");
    ADO::UpdateRecord(rs.get(), {c.aantal}, "ID = 99");  // no row: nothing written
    EXPECT_EQ(ADO::TableValue(db.Connection(), "SELECT SUM(Aantal) AS s FROM Element", "s", 0).ToDouble(), 44.5);
}

TEST(ADOControlsTest, AFailingSaveIsReportedAndItsChangesCancelled)
{
    // The UNIQUE column makes the save fail: writing 'B' to row 1 clashes with row 2.
    TestDatabase db({"CREATE TABLE Code (ID LONG PRIMARY KEY, sCode TEXT(10) UNIQUE)",
                     "INSERT INTO Code VALUES (1, 'A')", "INSERT INTO Code VALUES (2, 'B')"});
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Code ORDER BY ID", ado::adOpenDynamic,
                           ado::adLockOptimistic);
    QLineEdit code;
    code.setProperty("DataField", "sCode");
    code.setText("B");
    ui::Script script;
    script.Reply(ui::vbOK);
    ADO::UpdateRecord(rs.get(), {&code}, "ID = 1");
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].caption, "Utils");
    // A result of 0 from rfind with start 0 means that the text begins this way. The part behind
    // it comes from the database and is not checked.
    EXPECT_EQ(script.Messages()[0].text.rfind("Er is een onverwachte database-fout opgetreden!\r\rMELDING : ", 0), 0u);
    // The failed edit must not stay pending: the recordset is out of edit mode and shows the
    // stored value again.
    EXPECT_EQ(rs->EditMode(), ado::adEditNone);
    EXPECT_EQ(rs->Fields("sCode").Value().ToText(), "A");
}

TEST(ADOControlsTest, ErrorUpdateOffersTheOtherUsersDataWhereTheRowCanBeReread)
{
    TestDatabase db = ElementDatabase();
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Element ORDER BY ID", ado::adOpenDynamic,
                           ado::adLockOptimistic);
    const std::string conflict =
        "De gegevens zijn niet naar de database geschreven,\rwaarschijnlijk heeft een andere gebruiker de gegevens "
        "gewijzigd!";
    // Without a recordset the answer is false, and no script is set up here to answer a message.
    EXPECT_FALSE(ADO::ErrorUpdate(nullptr, -2147217864, "x"));

    // Plays the other user: the row changes in the database after rs was opened, and then rs gets
    // an edit of its own. Answering Yes must drop the pending "Y" and show the stored "Z".
    db.Connection().Execute("UPDATE Element SET Code = 'Z' WHERE ID = 1");
    rs->Fields("Code").SetValue("Y");
    {
        ui::Script script;
        script.Reply(ui::vbYes);
        // The text passed in does not appear in the message; for this number the fixed conflict
        // text is shown.
        EXPECT_TRUE(ADO::ErrorUpdate(rs.get(), -2147217864, "genegeerd"));
        EXPECT_EQ(script.Messages()[0].text, conflict + "\r\rWilt u met deze nieuwe gegevens verder werken?");
        EXPECT_EQ(script.Messages()[0].style, ui::vbYesNo + ui::vbExclamation);
        EXPECT_EQ(rs->Fields("Code").Value().ToText(), "Z");
    }
    {
        ui::Script script;
        script.Reply(ui::vbNo);
        EXPECT_FALSE(ADO::ErrorUpdate(rs.get(), 6153, ""));
    }
    // A count has no table row that could be read again, so the message comes without the question
    // and the result is false.
    auto computed = ADO::DataSet(db.Connection(), "SELECT COUNT(*) AS n FROM Element");
    {
        ui::Script script;
        script.Reply(ui::vbOK);
        EXPECT_FALSE(ADO::ErrorUpdate(computed.get(), -2147217864, ""));
        EXPECT_EQ(script.Messages()[0].text, conflict);
        EXPECT_EQ(script.Messages()[0].style, ui::vbExclamation);
    }
}

TEST(ADOControlsTest, ErrorTextByNumber)
{
    struct Case { long number; std::string start; };
    // The first two numbers share one text. The last two carry the given text behind MELDING, and
    // 42 stands for a number without a text of its own.
    const Case cases[] = {
        {-2147467259, "Er is een fout opgetreden bij het opvragen of wijzigen van de gegevens!"},
        {16389, "Er is een fout opgetreden bij het opvragen of wijzigen van de gegevens!"},
        {-2147217865, "Het SQL statement is waarschijnlijk incorrect of onvolledig!\r\rMELDING : tekst"},
        {42, "Er is een onverwachte database-fout opgetreden!\r\rMELDING : tekst"},
    };
    for (const Case& c : cases) {
        // A new script for each case, so that Messages()[0] belongs to that case.
        ui::Script script;
        script.Reply(ui::vbOK);
        // The result is the button the user chose, and a null recordset is allowed.
        EXPECT_EQ(ADO::ErrorText(nullptr, c.number, "tekst"), ui::vbOK);
        EXPECT_EQ(script.Messages()[0].text.rfind(c.start, 0), 0u) << c.number;
        EXPECT_EQ(script.Messages()[0].style, ui::vbCritical);
        EXPECT_EQ(script.Messages()[0].caption, "Utils");
    }
}
