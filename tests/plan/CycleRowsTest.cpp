// The cycles taken from the plan's open tables must be the rows the years
// grid's query gives, in its order, or none at all.
#include "plan/CycleRows.h"

#include "frame/clsDataBase.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

namespace {

constexpr long kFirst = 2020;
constexpr long kLast = 2030;

// Null gets a mark of its own, so a null column and an empty text do not compare as equal.
std::string Text(const ado::Variant& value) { return value.IsNull() ? "-" : value.ToText(); }

// A plan database made from the program's template, with only the
// elements and cycles the years grid reads.
struct CyclePlan {
    CyclePlan()
    {
        const QString path = dir.filePath("plan.mjp");
        QFile::copy(TARVO4_PROGRAM_DIR "/Template.mjd", path);
        // A copy takes over the permissions of its source, so a read-only template would give a
        // plan that cannot be written. This has to happen before the database is opened.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db.SetConnectionString(path.toStdString());
    }
    clsDataBase& DataBase() { return db; }
    void Run(const std::string& sql, const std::vector<ado::Variant>& parameters = {})
    {
        db.Connection()->Execute(sql, parameters);
    }
    void Element(long id, long kind, const std::string& code, double kosten = 0)
    {
        Run("INSERT INTO Element (ID_Element, nType, sCode, dKosten) VALUES (?, ?, ?, ?)",
            {Long(id), Long(kind), ado::Variant(code), ado::Variant(kosten)});
    }
    // The element's ID serves as the cycle's ID too, so this can add one cycle per element; a
    // second one needs its own INSERT. An empty text for aantallen is stored as null.
    void Cycle(long elementId, long n, long type, long start, long end = 0, const std::string& aantallen = "")
    {
        Run("INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar, nEindjaar, mAantallen) VALUES "
            "(?, ?, ?, ?, ?, ?, ?)",
            {Long(elementId), Long(elementId), Long(n), Long(type), Long(start), Long(end),
             aantallen.empty() ? ado::Variant::Null() : ado::Variant(aantallen)});
    }
    static ado::Variant Long(long value) { return ado::Variant(std::int64_t(value)); }

    // Declared before db, so that db is destroyed first and the directory is removed after it.
    QTemporaryDir dir;
    clsDataBase db;
};

// Cycles of actions added in an order unlike their elements' IDs, some
// reaching into the years shown and some not, with memos and costs of all
// sorts.
struct Cycles : CyclePlan {
    Cycles()
    {
        Element(10, 1, "Gebouw");
        Element(40, 2, "Dak", 125.5);
        Element(20, 2, "Goot", 80);
        Element(30, 2, "Kozijn");
        Element(50, 2, "Deur", 10);
        Element(60, 2, "Hek", 7);
        Element(70, 2, "Pad", 3);
        Element(80, 2, "Muur", 4);
        // A null cost must come through as null and not as 0.
        Run("UPDATE Element SET dKosten = NULL WHERE ID_Element = 30");
        Cycle(40, 5, 0, 2021, 0, "2026:3");
        // Starts in the last year shown, so it just counts. Element 60 below is the other edge: it
        // ends in 2020, the first year shown, and counts as well.
        Cycle(20, 1, 1, 2030, 2040);
        Cycle(30, 8, 0, 2031);  // starts after the years shown
        Cycle(50, 4, 0, 2000, 2019);  // ended before them
        Cycle(60, 4, 0, 2000, 2020);
        Cycle(70, 2, 0, 2025);
        Cycle(80, 3, 0, 2022);
        Run("UPDATE Cyclus SET mOverslaan = '2027', mOpschuiven = '2025>2026' WHERE ID_Element = 70");
        // A null start year fails the query's comparison, so this cycle is left out.
        Run("UPDATE Cyclus SET nStartjaar = NULL WHERE ID_Element = 80");
        // A cycle with a null element joins to nothing and is simply skipped. A cycle naming an
        // element that does not exist is different: there the tables give no rows at all.
        Run("INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar, nEindjaar) "
            "VALUES (90, NULL, 1, 0, 2020, 0)");
        OpenTables();
    }

    // The tables held open as the plan document holds them.
    void OpenTables()
    {
        // The old recordsets are let go before new ones are opened, so that a second call starts
        // from the data as it is now.
        openElements.reset();
        cycles.reset();
        // Leaves out the plan's own element of type -1, which the query would still join. That
        // difference is why a cycle on that element has to make Read answer nothing.
        openElements = DataBase().Recordset("SELECT * FROM Element WHERE (nType <> -1)", ado::adOpenDynamic,
                                            ado::adLockOptimistic);
        cycles = DataBase().Recordset("SELECT * FROM Cyclus", ado::adOpenDynamic, ado::adLockOptimistic);
    }

    // Empty when the tables cannot vouch for the query's answer; callers must test it before use.
    std::optional<CycleRows> FromTables() { return CycleRows::Read(*cycles, *openElements, kFirst, kLast); }

    // What the years grid's query gives, as "element cost" and the columns a
    // cycle is read from.
    Strings QueryRows()
    {
        Strings rows;
        auto rs = DataBase().Recordset(
            "SELECT Cyclus.*, Element.dKosten FROM Cyclus INNER JOIN Element ON (Cyclus.ID_Element = "
            "Element.ID_Element) WHERE (nStartJaar <= ?) AND ((nEindjaar >= ?) OR (nEindJaar = 0)) ORDER BY "
            "Cyclus.ID_Element",
            ado::adOpenDynamic, ado::adLockReadOnly, {ado::Variant(kLast), ado::Variant(kFirst)});
        for (; !rs->IsEOF(); rs->MoveNext()) {
            std::string row = Text(rs->Fields("ID_Element").Value()) + " " + Text(rs->Fields("dKosten").Value());
            for (const char* column : clsCyclus::kColumns) row += " " + Text(rs->Fields(column).Value());
            rows.push_back(row);
        }
        return rows;
    }

    // Must build its texts exactly as QueryRows does, with element, cost and then the columns in
    // the order of kColumns, or equal rows would compare as different.
    static Strings Texts(const CycleRows& read)
    {
        Strings texts;
        for (const CycleRows::Row& row : read.Rows()) {
            std::string text = std::to_string(row.element) + " " + Text(row.cost);
            for (const ado::Variant* value : read.ValuesOf(row)) text += " " + Text(*value);
            texts.push_back(text);
        }
        return texts;
    }

    void ExpectAsTheQuery(const std::string& step)
    {
        const auto read = FromTables();
        ASSERT_TRUE(read) << step;
        EXPECT_EQ(Texts(*read), QueryRows()) << step;
    }

    // Members of the derived struct, so they are released before the database in the base.
    ado::RecordsetPtr openElements;
    ado::RecordsetPtr cycles;
};

TEST(CycleRowsTest, TheRowsAreTheQuerysInItsOrder)
{
    Cycles plan;
    plan.ExpectAsTheQuery("opened");
    // The cycles of 20, 40, 60 and 70. The fixed number keeps the comparison above from passing on
    // two empty lists.
    EXPECT_EQ(plan.QueryRows().size(), 4u);
}

// Rows written through the open tables, added and deleted: still the query's.
TEST(CycleRowsTest, TheRowsFollowWritesToTheOpenTables)
{
    Cycles plan;
    const auto at = [&](ado::Recordset& table, const std::string& column, long id) {
        // Find searches onward from the current row, so without going back to the start it would
        // miss rows before it.
        table.MoveFirst();
        table.Find(column + " = " + std::to_string(id));
        ASSERT_FALSE(table.IsEOF());
    };
    // The writes build on each other on one plan, so the order counts: each comparison also covers
    // the steps before it.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"a later start", [&] { at(*plan.cycles, "ID_Element", 40); plan.cycles->Fields("nStartjaar").SetValue(2031L); plan.cycles->Update(); }},
        {"an earlier start", [&] { at(*plan.cycles, "ID_Element", 30); plan.cycles->Fields("nStartjaar").SetValue(2029L); plan.cycles->Update(); }},
        {"a new cost", [&] { at(*plan.openElements, "ID_Element", 20); plan.openElements->Fields("dKosten").SetValue(99.25); plan.openElements->Update(); }},
        {"a memo", [&] { at(*plan.cycles, "ID_Element", 20); plan.cycles->Fields("mAantallen").SetValue(std::string("2030:2")); plan.cycles->Update(); }},
        {"a new cycle", [&] {
             plan.Element(15, 2, "Nieuw", 12);
             // The element was inserted by SQL, past the open table, and has to be read in before
             // its cycle is added; a cycle without a known element would make Read give no rows.
             plan.openElements->Requery();
             plan.cycles->AddNew();
             plan.cycles->Fields("ID_Cyclus").SetValue(15L);
             plan.cycles->Fields("ID_Element").SetValue(15L);
             plan.cycles->Fields("nCyclus").SetValue(2L);
             plan.cycles->Fields("nType").SetValue(0L);
             plan.cycles->Fields("nStartjaar").SetValue(2024L);
             plan.cycles->Fields("nEindjaar").SetValue(0L);
             plan.cycles->Update();
         }},
        {"a deleted cycle", [&] { at(*plan.cycles, "ID_Element", 60); plan.cycles->Delete(); }},
    };
    for (const auto& [name, write] : writes) {
        write();
        plan.ExpectAsTheQuery(name);
    }
}

// Where the tables could answer otherwise than the query, they do not answer.
TEST(CycleRowsTest, TablesThatMightDifferFromTheQueryGiveNoRows)
{
    struct Case {
        const char* name;
        const char* change;
    };
    // With two cycles of one element the query's ORDER BY does not settle which comes first, so
    // the tables cannot promise the same order. A text in a number column may likewise be compared
    // by the database in another way than by the code.
    for (const Case& c : {Case{"a cycle of the plan's own element",
                               "INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar, nEindjaar) "
                               "VALUES (91, 1, 1, 0, 2020, 0)"},
                          Case{"a cycle of no element",
                               "INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar, nEindjaar) "
                               "VALUES (91, 999, 1, 0, 2020, 0)"},
                          Case{"two cycles of one element",
                               "INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar, nEindjaar) "
                               "VALUES (91, 40, 1, 0, 2020, 0)"},
                          Case{"a year that is no whole number", "UPDATE Cyclus SET nEindjaar = 'x' WHERE ID_Element = 20"},
                          Case{"a cost that is no number", "UPDATE Element SET dKosten = 'veel' WHERE ID_Element = 40"}}) {
        Cycles plan;
        // OR IGNORE, because the plan may already hold an element with ID 1, which the first case
        // needs.
        plan.Run("INSERT OR IGNORE INTO Element (ID_Element, nType, sCode) VALUES (1, -1, 'Begroting')");
        plan.Run(c.change);
        // The change went in by SQL, so the tables are opened again to hold it.
        plan.OpenTables();
        EXPECT_FALSE(plan.FromTables()) << c.name;
    }
    {
        Cycles plan;
        // Tried on the first and on the last row, so that an edit is noticed wherever the table
        // stands.
        for (const bool last : {false, true}) {
            if (last) plan.cycles->MoveLast(); else plan.cycles->MoveFirst();
            // Setting a field starts an edit that lasts until Update. Meanwhile the open table
            // holds a value the database does not have, so the query could not give the same row.
            plan.cycles->Fields("nCyclus").SetValue(9L);
            EXPECT_FALSE(plan.FromTables()) << "a row being edited, last " << last;
            EXPECT_EQ(plan.cycles->EditMode(), ado::adEditInProgress) << "the edit is left as it is";
            // Ends the edit, so that the second pass starts without a pending one and the
            // comparison after the loop finds both changes stored.
            plan.cycles->Update();
        }
        plan.ExpectAsTheQuery("the edit written");
    }
    Cycles plan;
    // A sort changes the order in which the open table hands out its rows, and Read then declines
    // to answer.
    plan.cycles->SetSort("ID_Element");
    EXPECT_FALSE(plan.FromTables()) << "sorted";
}

}  // namespace
