/*
 * Runs the database wrapper against a fresh temporary database for each test and checks what a
 * call returns, writes and shows. Statements and single values fail silently, with -1 or the
 * caller's fallback, while a failed connect or recordset query shows one message and a failed save
 * opens the data error dialog. A ui::Script holds the answers to those windows beforehand, and an
 * empty script log proves that nothing was shown. Recordsets opened through the wrapper are edited
 * by the tests and handed back to it to be saved, undone or deleted from.
 */
#include "frame/clsDataBase.h"

#include "frame/frmDataError.h"
#include "platform/ado/Error.h"
#include "platform/ui/Script.h"
#include "support/TestDatabase.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

// A small table of elements with a unique code, as the program's tables have.
class clsDataBaseTest : public ::testing::Test {
protected:
    clsDataBaseTest()
        : file({"CREATE TABLE Element (ID_Element LONG PRIMARY KEY, sCode TEXT(20) UNIQUE, "
                "sOmschrijving TEXT(50), dPrijs DOUBLE)",
                "INSERT INTO Element VALUES (1, 'A', 'Dak', 10.5)",
                "INSERT INTO Element VALUES (2, 'B', 'Gevel', NULL)",
                "INSERT INTO Element VALUES (3, 'C', 'Kozijn', 7)",
                "INSERT INTO Element VALUES (4, 'D', 'Goot', 7)",
                "INSERT INTO Element VALUES (5, 'E', 'Deur', 7)"})
    {
        // The height is remembered outside the dialog object, so it is cleared to keep the tests
        // independent of their order.
        frmDataError::ResetRememberedHeight();
        db.SetConnectionString(file.Path());
    }

    // The fallback of -1 differs from any real count, so a query that fails cannot pass for an
    // expected 0.
    long Count(const std::string& where = "1 = 1")
    {
        return long(db.TableValue("SELECT COUNT(*) AS n FROM Element WHERE " + where, "n", -1).ToLong());
    }

    // Declared before db, and so destroyed after it: the wrapper is gone before the file it works
    // on.
    TestDatabase file;
    clsDataBase db;
};

// Builds the reply to one dialog. The message is copied before the click, because the click gives
// the dialog its answer. The pointer is kept in the returned function, so the string must live
// until the dialog has been shown.
std::function<void(QDialog&)> Answer(const char* button, std::string* message = nullptr)
{
    return [button, message](QDialog& dialog) {
        if (message) *message = dialog.findChild<QPlainTextEdit*>("txtMessage")->toPlainText().toStdString();
        dialog.findChild<QPushButton*>(button)->click();
    };
}

}  // namespace

TEST_F(clsDataBaseTest, ConnectsAndTellsTheKindOfDatabaseFromTheConnectionString)
{
    struct Case {
        std::string connection;
        long type;
    };
    // Each string leads to the same file, bare or under DBQ or Data Source, so every row connects
    // and the reported type is what differs. A bare path names no kind and gives dbNone.
    const std::vector<Case> cases = {
        {file.Path(), clsDataBase::dbNone},
        {"DBQ=" + file.Path() + ";UID=;PWD=x;DRIVER=Microsoft Access Driver (*.mdb);FIL=MS Access;DriverId=25",
         clsDataBase::dbAccess},
        {"Data Source=" + file.Path() + ";Provider=SQL Server", clsDataBase::dbSqlServer},
        {"DBQ=" + file.Path() + ";FIL=ms access", clsDataBase::dbNone},  // the search counts case
    };
    for (const auto& c : cases) {
        clsDataBase wrapper;
        wrapper.SetConnectionString(c.connection);
        EXPECT_TRUE(wrapper.Active()) << c.connection;
        EXPECT_EQ(wrapper.ConnectionString(), c.connection);
        EXPECT_EQ(wrapper.DatabaseType(), c.type) << c.connection;
    }
}

TEST_F(clsDataBaseTest, TheSameStringAgainDoesNotReconnect)
{
    clsDataBase wrapper;
    const std::string access = "DBQ=" + file.Path() + ";FIL=MS Access";
    wrapper.SetConnectionString(access);
    ado::Connection* before = wrapper.Connection();
    wrapper.SetConnectionString(access);
    // The same pointer shows that the connection object was kept and not replaced by a new one.
    EXPECT_EQ(wrapper.Connection(), before);
    EXPECT_TRUE(wrapper.Active());
    EXPECT_EQ(wrapper.DatabaseType(), clsDataBase::dbAccess);
}

TEST_F(clsDataBaseTest, TheSameStringAfterTheConnectionClosedDropsIt)
{
    // Closed behind the wrapper's back. Setting the same string then does not open it again: the
    // wrapper lets go of the connection and forgets the string, so one such call is not enough to
    // reconnect.
    db.Connection()->Close();
    db.SetConnectionString(file.Path());
    EXPECT_EQ(db.Connection(), nullptr);
    EXPECT_FALSE(db.Active());
    EXPECT_EQ(db.ConnectionString(), "");
}

TEST_F(clsDataBaseTest, AStringThatCannotBeOpenedShowsTheProviderTextAndLeavesNoConnection)
{
    ui::Script script;
    script.Reply(ui::vbOK);
    db.SetConnectionString("DSN=Tarvo4");

    EXPECT_FALSE(db.Active());
    EXPECT_EQ(db.ConnectionString(), "");
    EXPECT_EQ(db.DatabaseType(), clsDataBase::dbNone);
    ASSERT_EQ(script.Messages().size(), 1u);
    const auto message = script.Messages()[0];
    // A search backwards from position 0 can match at the start alone, so 0 means that the text
    // begins with this head. The provider's own words follow it and are checked just for the name.
    EXPECT_EQ(message.text.rfind("Fout bij het verbinden!\r\rMELDING : ", 0), 0u);
    EXPECT_NE(message.text.find("Tarvo4"), std::string::npos);
    EXPECT_EQ(message.style, ui::vbCritical);
    EXPECT_EQ(message.caption, "Tarvo4");
}

TEST_F(clsDataBaseTest, ExecuteCountsTheRecordsAndFailsSilently)
{
    ui::Script script;  // any message would be unscripted
    // Elements 3, 4 and 5 cost 7, hence 3 records.
    EXPECT_EQ(db.Execute("UPDATE Element SET dPrijs = 8 WHERE dPrijs = 7"), 3);
    EXPECT_EQ(db.Execute("UPDATE Elementen SET dPrijs = 1"), -1);
    // Number 9 is free, but code 'A' belongs to element 1 and must be unique.
    EXPECT_EQ(db.Execute("INSERT INTO Element VALUES (9, 'A', 'dubbel', 1)"), -1);
    // Values given as parameters need no doubling of their quotes, and the lower-case "b" still
    // finds code 'B'.
    EXPECT_EQ(db.Execute("UPDATE Element SET sOmschrijving = ? WHERE sCode = ?", {"Pand 'Oost'", "b"}), 1);
    EXPECT_EQ(db.TableValue("SELECT sOmschrijving FROM Element WHERE ID_Element = 2", "sOmschrijving", "").ToText(),
              "Pand 'Oost'");
    EXPECT_TRUE(script.Log().empty());
}

TEST_F(clsDataBaseTest, TableValueGivesTheValueOnErrorForNoRowNullOrAFailingQuery)
{
    ui::Script script;
    const std::string none = "geen";
    EXPECT_EQ(db.TableValue("SELECT sOmschrijving FROM Element WHERE ID_Element = 1", "sOmschrijving", none).ToText(), "Dak");
    EXPECT_EQ(db.TableValue("SELECT sOmschrijving FROM Element WHERE ID_Element = 99", "sOmschrijving", none).ToText(), none);
    // The row exists but its price is NULL, which counts as no value just as a missing row does.
    EXPECT_EQ(db.TableValue("SELECT dPrijs FROM Element WHERE ID_Element = 2", "dPrijs", none).ToText(), none);
    EXPECT_EQ(db.TableValue("SELECT x FROM Elementen", "x", none).ToText(), none);
    EXPECT_EQ(db.TableValue("SELECT dPrijs FROM Element WHERE sCode = ?", "dPrijs", none, {"a"}).ToDouble(), 10.5);
    EXPECT_TRUE(script.Log().empty());
}

TEST_F(clsDataBaseTest, RecordsetOpensRowsAndGivesNoneForAStatementWithoutRows)
{
    ui::Script script;
    auto rows = db.Recordset("SELECT * FROM Element ORDER BY ID_Element", ado::adOpenStatic, ado::adLockReadOnly);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RecordCount(), 5);
    // No recordset does not mean failure here: the update was carried out, as the count below
    // shows. A query that fails gives the same null but also shows a message.
    EXPECT_EQ(db.Recordset("UPDATE Element SET dPrijs = 1 WHERE ID_Element = 1", ado::adOpenStatic,
                           ado::adLockReadOnly),
              nullptr);
    EXPECT_EQ(Count("dPrijs = 1"), 1);
    EXPECT_TRUE(script.Log().empty());
    // The pointer is taken by reference and emptied, so the caller is not left with a closed
    // recordset.
    db.CloseRecordset(rows);
    EXPECT_EQ(rows, nullptr);
}

TEST_F(clsDataBaseTest, AMisspeltTableShowsTheQueryFailureWithNumberAndText)
{
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_EQ(db.Recordset("SELECT * FROM Elementen", ado::adOpenStatic, ado::adLockReadOnly), nullptr);
    ASSERT_EQ(script.Messages().size(), 1u);
    const std::string text = script.Messages()[0].text;
    const std::string head = "Er is een fout opgetreden bij het opvragen van gegevens uit de database!\r\rCode : " +
                             std::to_string(ado::err::kTableNotFound) + "\rMelding : ";
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    EXPECT_NE(text.find("Elementen"), std::string::npos);
    EXPECT_EQ(script.Messages()[0].style, ui::vbCritical);
}

TEST_F(clsDataBaseTest, UpdateRecordsetWritesAnEditedRowOrDoesNothing)
{
    auto rows = db.Recordset("SELECT * FROM Element WHERE ID_Element = 1", ado::adOpenKeyset, ado::adLockOptimistic);
    ASSERT_TRUE(rows);
    EXPECT_EQ(db.UpdateRecordset(*rows), 0);  // nothing being edited
    // Setting a field begins the edit, and UpdateRecordset writes it. The count is a query of its
    // own, so it sees what is stored and not what the recordset holds.
    rows->Fields("sOmschrijving").SetValue("Plat dak");
    EXPECT_EQ(db.UpdateRecordset(*rows), 0);
    EXPECT_EQ(Count("sOmschrijving = 'Plat dak'"), 1);
}

TEST_F(clsDataBaseTest, UpdateRecordsetWritesAllBatchedChanges)
{
    auto rows = db.Recordset("SELECT * FROM Element ORDER BY ID_Element", ado::adOpenKeyset,
                             ado::adLockBatchOptimistic);
    rows->Fields("dPrijs").SetValue(1.0);
    rows->MoveNext();
    rows->Fields("dPrijs").SetValue(1.0);
    rows->MoveNext();
    // Moving to the next row has written nothing yet; both prices are still held in the recordset
    // until the update sends them together.
    EXPECT_EQ(Count("dPrijs = 1"), 0);
    EXPECT_EQ(db.UpdateRecordset(*rows), 0);
    EXPECT_EQ(Count("dPrijs = 1"), 2);
}

TEST_F(clsDataBaseTest, AFailedSaveAsksInTheDataErrorDialogAndReturnsTheChoice)
{
    ui::Script script;
    std::string message;
    // The windows are answered in this order: the first failed save gets Retry, the second Cancel.
    script.Window(Answer("cmdRetry", &message)).Window(Answer("cmdCancel"));
    auto rows = db.Recordset("SELECT * FROM Element WHERE ID_Element = 2", ado::adOpenKeyset, ado::adLockOptimistic);
    rows->Fields("sCode").SetValue("A");  // taken by element 1

    // Retry is just reported back. The wrapper does not save again by itself, so the caller has to
    // repeat the call.
    EXPECT_EQ(db.UpdateRecordset(*rows), frmDataError::deRetry);
    ASSERT_FALSE(db.Connection()->Errors().empty());
    // The dialog shows the error's text with a closing \r, and the text box gives line ends back
    // as \n, so "x\r" has to be compared as "x\n".
    EXPECT_EQ(message, QString::fromStdString(db.Connection()->Errors().front().description + "\r")
                           .replace('\r', '\n')
                           .toStdString());
    // The refused edit is still in the row, so the second call fails in the same way.
    EXPECT_EQ(db.UpdateRecordset(*rows), frmDataError::deCancel);
    EXPECT_EQ(script.Pending(), 0u);

    // The caller mends the value and tries again.
    rows->Fields("sCode").SetValue("B2");
    EXPECT_EQ(db.UpdateRecordset(*rows), 0);
    EXPECT_EQ(Count("sCode = 'B2'"), 1);
}

TEST_F(clsDataBaseTest, AFailedBatchSaveWritesNothingAndAsks)
{
    ui::Script script;
    script.Window(Answer("cmdRefresh"));
    auto rows = db.Recordset("SELECT * FROM Element ORDER BY ID_Element", ado::adOpenKeyset,
                             ado::adLockBatchOptimistic);
    // This change would be accepted by itself; it must be held back because the next row of the
    // batch is refused.
    rows->Fields("dPrijs").SetValue(99.0);
    rows->MoveNext();
    rows->Fields("sCode").SetValue("C");  // taken by element 3
    EXPECT_EQ(db.UpdateRecordset(*rows), frmDataError::deRefresh);
    EXPECT_EQ(Count("dPrijs = 99"), 0);
}

TEST_F(clsDataBaseTest, CancelRecordsetUndoesTheEditOrTheBatch)
{
    auto row = db.Recordset("SELECT * FROM Element WHERE ID_Element = 1", ado::adOpenKeyset, ado::adLockOptimistic);
    row->Fields("sOmschrijving").SetValue("Plat dak");
    EXPECT_EQ(db.CancelRecordset(*row), 0);
    EXPECT_EQ(row->Fields("sOmschrijving").Value().ToText(), "Dak");

    auto batch = db.Recordset("SELECT * FROM Element ORDER BY ID_Element", ado::adOpenKeyset,
                              ado::adLockBatchOptimistic);
    batch->Fields("sOmschrijving").SetValue("Plat dak");
    batch->MoveNext();
    // After the cancel the batch is empty, so the update below succeeds with nothing to write.
    EXPECT_EQ(db.CancelRecordset(*batch), 0);
    EXPECT_EQ(db.UpdateRecordset(*batch), 0);
    EXPECT_EQ(Count("sOmschrijving = 'Plat dak'"), 0);
}

TEST_F(clsDataBaseTest, DeleteRecordsDeletesTheMatchingRowsThroughAClone)
{
    auto rows = db.Recordset("SELECT * FROM Element ORDER BY ID_Element", ado::adOpenKeyset, ado::adLockOptimistic);
    // The filter shows elements 1 and 2, while the rows to delete are 3, 4 and 5. Deleting must
    // reach beyond the caller's filter and leave both that filter and the current row, element 2,
    // as they were.
    rows->SetFilter("ID_Element <= 2");
    rows->MoveLast();

    // Criteria that match nothing give 0, which is no failure.
    EXPECT_EQ(db.DeleteRecords(*rows, "sCode = 'X'"), 0);
    EXPECT_EQ(db.DeleteRecords(*rows, "dPrijs = 7"), 3);

    EXPECT_EQ(rows->Filter(), "ID_Element <= 2");
    EXPECT_EQ(rows->Fields("ID_Element").Value().ToLong(), 2);
    rows->SetFilter("");
    EXPECT_EQ(rows->RecordCount(), 2);
    EXPECT_EQ(Count(), 2);
}

TEST_F(clsDataBaseTest, SaveRecordsetWritesTheChangesOfADetachedRecordset)
{
    auto rows = db.Recordset("SELECT * FROM Element ORDER BY ID_Element", ado::adOpenStatic,
                             ado::adLockBatchOptimistic);
    // Without a connection, Update keeps the change in the recordset. SaveRecordset writes it to
    // the database and leaves the recordset detached again.
    rows->SetActiveConnection(nullptr);
    rows->Fields("sOmschrijving").SetValue("Plat dak");
    rows->Update();
    long number = 0;
    std::string text = "ongewijzigd";
    EXPECT_TRUE(db.SaveRecordset(*rows, number, text));
    EXPECT_EQ(Count("sOmschrijving = 'Plat dak'"), 1);
    EXPECT_EQ(text, "ongewijzigd");
    EXPECT_FALSE(rows->IsConnected());

    rows->MoveNext();
    // Code C belongs to element 3, so this save fails. Here the error comes back through number
    // and text, which a successful save leaves alone.
    rows->Fields("sCode").SetValue("C");
    rows->Update();
    EXPECT_FALSE(db.SaveRecordset(*rows, number, text));
    EXPECT_EQ(number, ado::err::kIntegrityViolation);
    EXPECT_FALSE(text.empty());
}
