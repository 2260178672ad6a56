// The database files of the program folder, as the build makes them from the
// SQL under data/.
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

// Ordering by rowid follows the order in which the tables were added to the schema, so a
// comparison with a full list also fixes that order. An extra table, SQLite's own sqlite_sequence
// included, would make it fail.
std::vector<std::string> Tables(const std::string& file)
{
    ado::Connection cn;
    cn.Open(std::string(TARVO4_PROGRAM_DIR) + "/" + file);
    ado::Recordset rs;
    rs.Open("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", cn);
    std::vector<std::string> names;
    for (; !rs.IsEOF(); rs.MoveNext()) names.push_back(rs.Fields("name").Value().ToText());
    return names;
}

// Returns the first field of the first row as a number, so the query must yield a row. It need not
// be a COUNT: the last test here reads a stored value through it.
long Count(const std::string& file, const std::string& sql)
{
    ado::Connection cn;
    cn.Open(std::string(TARVO4_PROGRAM_DIR) + "/" + file);
    ado::Recordset rs;
    rs.Open(sql, cn);
    return long(rs.Fields(0).Value().ToLong());
}

}  // namespace

TEST(DatabaseTemplatesTest, ThePlanTemplateHasTheSeventeenTablesAndNoRows)
{
    const std::vector<std::string> expected{
        "INI", "OLE", "Element", "Koppel", "Niveau", "Kostensoort", "Cyclus", "Jaar", "Eenheid",
        "Foto", "Document", "Gebrek", "SorteerCode", "SorteerOptie", "SorteerKoppel",
        "SorteerBeeld", "SorteerInstelling"};
    EXPECT_EQ(Tables("Template.mjd"), expected);
    for (const std::string& table : expected)
        EXPECT_EQ(Count("Template.mjd", "SELECT COUNT(*) FROM " + table), 0) << table;
}

TEST(DatabaseTemplatesTest, TextColumnsKeepTheirSizeAndCompareWithoutCase)
{
    ado::Connection cn;
    cn.Open(std::string(TARVO4_PROGRAM_DIR) + "/Template.mjd");
    // SQLite compares text with case by default, so 'DAK' finds this 'Dak' because the column
    // itself is set to ignore case.
    cn.Execute("INSERT INTO Element (ID_Element, nType, sCode) VALUES (1, 2, 'Dak')");
    ado::Recordset rs;
    rs.Open("SELECT * FROM Element WHERE sCode = 'DAK'", cn);
    EXPECT_EQ(rs.RecordCount(), 1);
    // The insert gave no value for this column or the next, so the types checked do not come from
    // anything it supplied.
    EXPECT_EQ(rs.Fields("mOmschrijving").Type(), ado::adLongVarWChar);
    EXPECT_EQ(rs.Fields("bBerekend").Type(), ado::adBoolean);
    // The row went into the template file itself, which the test above expects to be empty. The
    // checks before this are EXPECTs, so a failed one still lets the delete run.
    cn.Execute("DELETE FROM Element");
}

TEST(DatabaseTemplatesTest, TheProgramDatabaseAndTheLibrary)
{
    EXPECT_EQ(Tables("Tarvo4.mjd"), (std::vector<std::string>{"INI", "Gebruiker"}));
    const auto library = Tables("Biblio/Basis.mjb");
    // The library differs from the plan template both ways: it has WwwAdres, which the template
    // lacks, and lacks SorteerBeeld, which the template has.
    EXPECT_NE(std::find(library.begin(), library.end(), "WwwAdres"), library.end());
    EXPECT_EQ(std::find(library.begin(), library.end(), "SorteerBeeld"), library.end());
    EXPECT_EQ(Count("Biblio/Basis.mjb",
                    "SELECT Data FROM INI WHERE [User] = 'Tarvo4' AND Section = 'Database' "
                    "AND Entry = 'Versie'"),
              5);
}
