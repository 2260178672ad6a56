// Every text cell of the set-up windows' grids takes at most what its field
// holds: typing stops at the field's size, so that taking the entry never
// fails on the record. Checked for every editable text column of every grid
// of every such window, and along the road a user takes in the units window.
#include "SetupWindowFixture.h"

#include "grid/clsColumns.h"
#include "platform/ado/AdoTypes.h"
#include "platform/ado/Field.h"
#include "windows/setup/frmEenheid.h"
#include "windows/setup/frmNiveau.h"
#include "windows/setup/frmSorteerBeeld.h"
#include "windows/setup/frmSorteerCodes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace setup_test;

namespace {

class BoundCellLengthTest : public SetupWindowTest {
protected:
    // Types one letter more than the field holds into each editable text
    // cell of the first row of each grid, takes it with Tab, and answers
    // what the cell then holds against the field's size.
    // The grids of the window, a grid of details (the options) before the
    // grid it follows, which moves its row.
    static std::vector<Grid*> GridsOf(QDialog& window)
    {
        if (auto* w = dynamic_cast<frmEenheid*>(&window)) return {&w->vsEenheid()};
        if (auto* w = dynamic_cast<frmNiveau*>(&window)) return {&w->vsNiveaus()};
        if (auto* w = dynamic_cast<frmSorteerCodes*>(&window)) return {&w->vsOptie(), &w->vsSorteercode()};
        if (auto* w = dynamic_cast<frmSorteerBeeld*>(&window)) return {&w->vsSorteerbeeld()};
        return {};
    }

    long CheckEveryTextCell(QDialog& window)
    {
        ui::Script script;
        long checked = 0;
        Show(window, script, [](ui::Script& s) { s.Reply(ui::vbOK); }, [&] {
            QApplication::setActiveWindow(&window);  // the keyboard's window
            // The code with options ("NLSFB") current, so that they show.
            if (auto* codes = dynamic_cast<frmSorteerCodes*>(&window)) codes->vsSorteercode().SetRow(2);
            for (Grid* grid : GridsOf(window)) {
                ado::Recordset* records = grid->Recordset();
                if (!records || grid->Rows() < 2) continue;
                for (long col = 0; col < grid->Cols(); ++col) {
                    const std::string key = grid->ColKey(col);
                    const auto column = grid->Columns().Item(key);
                    if (!column || !column->Editeable || !records->HasField(key)) continue;
                    const ado::Field& field = records->Fields(key);
                    if (field.Type() != ado::adVarWChar || field.DefinedSize() <= 0) continue;
                    if (!grid->vsGrid().ColComboList(col).empty()) continue;  // picked, not typed
                    SCOPED_TRACE(grid->objectName().toStdString() + "." + key);
                    const int size = int(field.DefinedSize());
                    grid->vsGrid().setFocus();
                    grid->SetRow(1);
                    grid->SetCol(col);
                    grid->vsGrid().EditCell();
                    ASSERT_TRUE(grid->vsGrid().IsEditing());
                    QTest::keyClicks(QApplication::focusWidget(), QString(size + 1, u'x'));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    EXPECT_FALSE(grid->vsGrid().IsEditing());
                    EXPECT_EQ(Cell(*grid, 1, key.c_str()), std::string(std::size_t(size), 'x'));
                    ++checked;
                }
            }
            Press(window, "cmdOK");
        });
        for (const auto& message : script.Messages()) ADD_FAILURE() << "said: " << message.text;
        return checked;
    }
};

TEST_F(BoundCellLengthTest, EveryTextCellOfEverySetupWindowStopsAtItsFieldsSize)
{
    struct WindowCase {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        long textCells;  // the editable text columns the window's grids have
    };
    const WindowCase windows[] = {
        {"Eenheden", [] { return std::make_unique<frmEenheid>(); }, 1},
        {"Niveau's", [] { return std::make_unique<frmNiveau>(); }, 1},
        {"Sorteercodes", [] { return std::make_unique<frmSorteerCodes>(); }, 3},
        {"Sorteerbeelden", [] { return std::make_unique<frmSorteerBeeld>(); }, 1},
    };
    OpenActive({"INSERT INTO SorteerBeeld (ID_Beeld, sOmschrijving) VALUES (950, 'Per code')"});
    for (const WindowCase& c : windows) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QDialog> window = c.make();
        EXPECT_EQ(CheckEveryTextCell(*window), c.textCells);
    }
}

// The units window by keys: Insert, a name of 51 letters where the table
// holds 50, Tab, OK. The unit is stored with its first 50 letters, and
// nothing else is said.
TEST_F(BoundCellLengthTest, AUnitTypedLongerThanItsFieldIsStoppedAtFiftyLetters)
{
    OpenActive();
    ui::Script script;
    frmEenheid window;
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbOK); }, [&] {
        QApplication::setActiveWindow(&window);  // the keyboard's window, in its grid
        window.vsEenheid().vsGrid().setFocus();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        ASSERT_TRUE(window.vsEenheid().vsGrid().IsEditing());
        QTest::keyClicks(QApplication::focusWidget(), QString(51, u'k'));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Press(window, "cmdOK");
    });
    for (const auto& message : script.Messages()) ADD_FAILURE() << "said: " << message.text;
    EXPECT_EQ(Global::DialogResult(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM Eenheid WHERE sEenheid = '" + std::string(50, 'k') + "'"), 1);
}

}  // namespace
