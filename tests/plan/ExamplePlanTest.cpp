// The example plan and the initial plan that ship in the program folder: they
// open as plans, and the example's stored figures are the ones the roll-up
// computes, so a planner's first edit changes only what it should.
#include "plan/PlanChangeLog.h"
#include "plan/PlanDocumentFixture.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QFile>

using testing_support::PlanChangeLog;
using testing_support::PlanDocumentTest;

namespace {

// Each test copies a shipped plan into the scratch folder under its own name and opens that copy,
// so the program folder is left as it was. Count opens a second, read-only recordset on the
// document's working database and so sees what is stored there, not what the plan's own recordsets
// hold. The roll-up test also drives the document itself and listens through PlanChangeLog for
// element rows being rewritten.
class ExamplePlanTest : public PlanDocumentTest {
protected:
    // A copy of a shipped plan in the scratch folder, opened as a plan.
    std::shared_ptr<clsPlan> OpenShipped(const std::string& relative, const std::string& name)
    {
        const std::string copy = plan.File(name);
        EXPECT_TRUE(QFile::copy(QString::fromStdString(std::string(TARVO4_PROGRAM_DIR "/") + relative),
                                QString::fromStdString(copy)));
        // QFile::copy carries the permissions of the source along, so a write-protected shipped
        // file would give a copy the plan can't write to.
        QFile::setPermissions(QString::fromStdString(copy), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return Open(copy);
    }

    static long Count(clsPlan& document, const std::string& sql)
    {
        ado::Connection connection;
        connection.Open(document.WorkingDatabase());
        ado::Recordset rs;
        rs.Open(sql, connection, ado::adOpenForwardOnly, ado::adLockReadOnly);
        return long(rs.Fields(0).Value().ToDouble());
    }
};

clsKey Key(int kind, int id)
{
    clsKey key;
    key.InitKey(kind, id, 0);
    return key;
}

}  // namespace

TEST_F(ExamplePlanTest, TheExampleOpensWithItsTreeLevelsViewsAndDefects)
{
    auto document = OpenShipped("Voorbeelden/Voorbeeld.mjp", "Voorbeeld.mjp");
    ASSERT_TRUE(document->Loaded());
    EXPECT_GT(Count(*document, "SELECT COUNT(*) FROM Element"), 300);
    // Type -1 marks the root, and there must be exactly one.
    EXPECT_EQ(Count(*document, "SELECT COUNT(*) FROM Element WHERE nType = -1"), 1);
    // Every element but the root hangs under an existing parent.
    EXPECT_EQ(Count(*document, "SELECT COUNT(*) FROM Element e WHERE e.nType <> -1 AND NOT EXISTS "
                               "(SELECT 1 FROM Koppel k JOIN Element p ON p.ID_Element = k.ID_Parent "
                               "WHERE k.ID_Child = e.ID_Element)"),
              0);
    // An action (type 2) needs at least one row in Cyclus.
    EXPECT_EQ(Count(*document, "SELECT COUNT(*) FROM Element e WHERE nType = 2 AND NOT EXISTS "
                               "(SELECT 1 FROM Cyclus c WHERE c.ID_Element = e.ID_Element)"),
              0);
    EXPECT_GT(Count(*document, "SELECT COUNT(*) FROM Gebrek"), 5);
    EXPECT_EQ(Count(*document, "SELECT COUNT(*) FROM SorteerBeeld"), 2);
    EXPECT_EQ(Count(*document, "SELECT COUNT(*) FROM Niveau"), 7);
    // Both years count, so 2027 up to 2046 is a span of 20 years.
    EXPECT_EQ(document->StartJaar(), 2027);
    EXPECT_EQ(document->EindJaar(), 2046);
}

TEST_F(ExamplePlanTest, TheExamplesFiguresAreWhatTheRollUpComputes)
{
    auto document = OpenShipped("Voorbeelden/Voorbeeld.mjp", "Voorbeeld.mjp");
    ASSERT_TRUE(document->Loaded());
    std::vector<long> parts;
    {
        // The inner block ends the connection and recordset before the edits begin, leaving only
        // the collected IDs.
        ado::Connection connection;
        connection.Open(document->WorkingDatabase());
        ado::Recordset rs;
        rs.Open("SELECT ID_Child FROM Koppel WHERE nChildType = 1 AND nNiveau = 2", connection,
                ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) parts.push_back(long(rs.Fields(0).Value().ToDouble()));
    }
    // Without this floor an empty list would skip the loop below, and the test would pass having
    // computed nothing.
    ASSERT_GT(parts.size(), 20u);
    // Declared after the document so that it is destroyed first: its destructor still has to
    // detach from the plan's recordsets.
    PlanChangeLog log(*document);
    document->BeginUndoGroup("Wijzigen element");
    for (long part : parts) document->SetAantal(Key(1, int(part)));
    // Table 0 is the element table. One stored figure that differs from the computed one would
    // show up here as an updated ID.
    EXPECT_TRUE(log.Updated(0).empty()) << log.Updated(0).size() << " elements were rewritten, the first "
                                        << (log.Updated(0).empty() ? 0 : log.Updated(0).front());
}

TEST_F(ExamplePlanTest, TheInitialPlanHoldsUnitsAndSortCodesButNoRootOrLevels)
{
    auto document = OpenShipped("Init/Standaard.mji", "Standaard.mji");
    ASSERT_TRUE(document->Loaded());
    EXPECT_GT(Count(*document, "SELECT COUNT(*) FROM Eenheid"), 5);
    EXPECT_GT(Count(*document, "SELECT COUNT(*) FROM SorteerCode"), 0);
    // An initial plan must load even without a root element; its units and sort codes are all it
    // brings.
    EXPECT_EQ(Count(*document, "SELECT COUNT(*) FROM Element"), 0);
    EXPECT_EQ(Count(*document, "SELECT COUNT(*) FROM Niveau"), 0);
}
