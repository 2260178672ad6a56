// The stored figures of the example plan after each command that changes its
// tree or a price (cut and paste, a copy pasted, a move dropped, a delete, a
// price edit), after its undo and after its redo: every computed element
// stores the sum of its children's costs and that sum divided by its
// quantity as its price, up to the buildings and the complex, and an
// element of its own price its quantity times that price. Read from the
// saved file by SQLite itself, not through the program's data layer.
#include "editing/FakeCopyGrid.h"
#include "editing/clsCopyList.h"
#include "editing/clsUndoList.h"
#include "plan/PlanDocumentFixture.h"

#include <QFile>

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The query that lists what a saved plan holds out of balance.
std::string WrongFigures()
{
    QFile file(TARVO4_SOURCE_DIR "/tests/data/wrong_figures.sql");
    if (!file.open(QIODevice::ReadOnly)) return "SELECT 'cannot read wrong_figures.sql'";
    return file.readAll().toStdString();
}

std::vector<std::string> Rows(const std::string& file, const char* sql)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"cannot open " + file};
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        rows.push_back(sqlite3_errmsg(db));
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

clsKey Key(int kind, int id)
{
    clsKey key;
    key.InitKey(kind, id, 0);
    return key;
}

std::string Joined(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

class RollUpAfterCommandsTest : public PlanDocumentTest {
public:  // the commands, as the table's entries call them
    // The example plan, with its element grid as far as the commands need:
    //   1 VW  2 VW.01  3 21.01  4 GEV01  5 B30.01  6 M1.03  7 57.01
    //   8 VW.02  9 VW.03
    void SetUp() override
    {
        file = plan.File("Voorbeeld.mjp");
        ASSERT_TRUE(QFile::copy(TARVO4_PROGRAM_DIR "/Voorbeelden/Voorbeeld.mjp", QString::fromStdString(file)));
        QFile::setPermissions(QString::fromStdString(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        document = Open(file);
        ASSERT_TRUE(document && document->Loaded());
        WindowRecord& rows = host.window;
        rows.AddRow(1, 101);        // 1 VW
        rows.AddRow(1, 102, 1);     // 2 VW.01
        rows.AddRow(1, 103, 2);     // 3 21.01
        rows.AddRow(2, 104, 3);     // 4 GEV01
        rows.AddRow(3, 105, 4);     // 5 B30.01
        rows.AddRow(4, 106, 5);     // 6 M1.03
        rows.AddRow(1, 410, 2);     // 7 57.01
        rows.AddRow(1, 513, 1);     // 8 VW.02
        rows.AddRow(1, 751, 1);     // 9 VW.03
        ASSERT_EQ(Joined(Saved()), "") << "the example itself is out of balance";
    }

    // The row made current and the only one selected, as a click on its
    // first column leaves it.
    void Select(long row)
    {
        host.window.currentRow = row;
        host.window.selection = {host.window.rows.at(std::size_t(row)).key};
    }

    void CutAndPaste(long row, int parentID)
    {
        Select(row);
        ui::Script script;
        script.Reply(ui::vbYes);  // the delete's question
        ASSERT_GT(buffer.Cut(*document, grid), 0);
        ASSERT_GT(buffer.Paste(*document, Key(1, parentID), &grid), 0);
    }

    // A drop with Shift moves the rows dragged through a buffer of its own.
    void DropMoved(long row, int parentID)
    {
        Select(row);
        ui::Script script;
        script.Reply(ui::vbYes);
        clsCopyList dropped;
        ASSERT_GT(dropped.Cut(*document, grid), 0);
        ASSERT_GT(dropped.Paste(*document, Key(1, parentID), &grid), 0);
    }

    void CopyAndPaste(long row, int parentID)
    {
        Select(row);
        ui::Script script;
        ASSERT_GT(buffer.Copy(*document, grid), 0);
        ASSERT_GT(buffer.Paste(*document, Key(1, parentID), &grid), 0);
    }

    void Delete(long row)
    {
        Select(row);
        ui::Script script;
        script.Reply(ui::vbYes);
        document->Delete(-1);
        EXPECT_EQ(script.Pending(), 0u) << "nothing was asked";
    }

    // A price typed into a cell: written, then rolled up, in one group.
    void TypePrice(int kind, int id, double price)
    {
        const clsKey key = Key(kind, id);
        document->BeginUndoGroup("Wijzigen element");
        auto elements = document->DataSet(clsPlan::tkElement);
        document->SetKey(&key);
        elements->Fields("dPrijs").SetValue(price);
        elements->Update();
        document->SetPrijs(key);
        document->EndUndoGroup();
    }

    // What the saved file holds out of balance.
    std::vector<std::string> Saved()
    {
        ui::Script script;
        EXPECT_TRUE(document->SaveFile());
        return Rows(file, WrongFigures().c_str());
    }

    // Every figure of the saved file to the last bit, element by element.
    std::string SavedFigures()
    {
        return Joined(Rows(file, "SELECT ID_Element || ':' || printf('%.17g|%.17g|%.17g', dAantal, dPrijs, dKosten) "
                                 "FROM Element ORDER BY ID_Element"));
    }

    std::string SavedCost(const std::string& code)
    {
        const std::vector<std::string> rows =
            Rows(file, ("SELECT printf('%.2f', dKosten) FROM Element WHERE sCode = '" + code + "'").c_str());
        return rows.empty() ? "<none>" : rows.front();
    }

    std::string file;
    std::shared_ptr<clsPlan> document;
    FakeCopyGrid grid{host.window};
    clsCopyList buffer;
};

struct Command {
    const char* name;
    int groups;  // the undo groups it leaves: a cut and its paste are two
    std::function<void(RollUpAfterCommandsTest&)> run;
};

}  // namespace

TEST_F(RollUpAfterCommandsTest, EveryStoredFigureIsItsChildrensAfterEachCommandItsUndoAndItsRedo)
{
    const Command commands[] = {
        {"cut 57.01 from VW.01, pasted under VW.02", 2, [](auto& t) { t.CutAndPaste(7, 513); }},
        {"57.01 dropped with Shift on VW.03", 2, [](auto& t) { t.DropMoved(7, 751); }},
        {"21.01 copied and pasted under VW.03", 1, [](auto& t) { t.CopyAndPaste(3, 751); }},
        {"GEV01 deleted", 1, [](auto& t) { t.Delete(4); }},
        {"57.01 deleted", 1, [](auto& t) { t.Delete(7); }},
        {"price of M1.03 typed", 1, [](auto& t) { t.TypePrice(4, 106, 80.0); }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        const std::string before = SavedCost("VW.01") + " " + SavedCost("VW.03");
        EXPECT_EQ(Joined(Saved()), "");
        const std::string figuresBefore = SavedFigures();
        command.run(*this);
        EXPECT_EQ(Joined(Saved()), "") << "after the command";
        const std::string figuresAfter = SavedFigures();
        EXPECT_NE(SavedCost("VW.01") + " " + SavedCost("VW.03"), before) << "the command changed no building";
        for (int i = 0; i < command.groups; ++i) document->Undo().Undo();
        EXPECT_EQ(Joined(Saved()), "") << "after its undo";
        EXPECT_EQ(SavedCost("VW.01") + " " + SavedCost("VW.03"), before) << "its undo left a building changed";
        EXPECT_EQ(SavedFigures(), figuresBefore) << "its undo did not give every figure back to the last bit";
        for (int i = 0; i < command.groups; ++i) document->Undo().Redo();
        EXPECT_EQ(Joined(Saved()), "") << "after its redo";
        EXPECT_EQ(SavedFigures(), figuresAfter) << "its redo did not give the command's figures to the last bit";
        for (int i = 0; i < command.groups; ++i) document->Undo().Undo();
        EXPECT_EQ(Joined(Saved()), "") << "after undoing it again";
        EXPECT_EQ(SavedFigures(), figuresBefore) << "undone again, not every figure came back to the last bit";
    }
    // Everything taken back: the example's own figures again.
    EXPECT_EQ(SavedCost("VW.01"), "718057.86");
    EXPECT_EQ(SavedCost("VW"), "1544381.63");
}

TEST_F(RollUpAfterCommandsTest, ACutAndPasteMovesTheCostFromOneBuildingToTheOther)
{
    CutAndPaste(7, 513);  // 57.01 costs 15840
    EXPECT_EQ(Joined(Saved()), "");
    EXPECT_EQ(SavedCost("VW.01"), "702217.86");
    EXPECT_EQ(SavedCost("VW.02"), "308865.47");
    EXPECT_EQ(SavedCost("VW"), "1544381.63");
    Delete(8);  // VW.02 with the pasted 57.01
    EXPECT_EQ(Joined(Saved()), "");
    EXPECT_EQ(SavedCost("VW"), "1235516.16");
}
