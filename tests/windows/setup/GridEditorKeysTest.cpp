// The keys the plan's table editors share, in each of them (levels, sort
// codes, units, sort views): Escape from the grid is Annuleren, without a
// question when nothing changed and with the closing question after a
// change; a cell's open editor takes the first Escape itself. Each window
// opens wide enough for every designed column of its first grid.
#include "SetupWindowFixture.h"

#include "support/TextFit.h"
#include "windows/setup/frmEenheid.h"
#include "windows/setup/frmNiveau.h"
#include "windows/setup/frmSorteerBeeld.h"
#include "windows/setup/frmSorteerCodes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>

#include <memory>

using namespace setup_test;

namespace {

struct Editor {
    const char* name;
    // The levels of a plan with elements take no new level: the change is a
    // renamed level there.
    bool renames;
    std::function<std::unique_ptr<QDialog>()> make;
    std::function<::Grid&(QDialog&)> grid;
};

template <class Window>
Editor Of(const char* name, ::Grid& (Window::*grid)() const, bool renames = false)
{
    return {name, renames, [] { return std::make_unique<Window>(); },
            [grid](QDialog& window) -> ::Grid& { return (static_cast<Window&>(window).*grid)(); }};
}

const std::vector<Editor>& Editors()
{
    static const std::vector<Editor> editors = {
        Of<frmNiveau>("Niveaus", &frmNiveau::vsNiveaus, true),
        Of<frmSorteerCodes>("Sorteercodes", &frmSorteerCodes::vsSorteercode),
        Of<frmEenheid>("Eenheden", &frmEenheid::vsEenheid),
        Of<frmSorteerBeeld>("Sorteerbeelden", &frmSorteerBeeld::vsSorteerbeeld),
    };
    return editors;
}

// Escape as the keyboard sends it: to the control that has the focus.
void Escape(::Grid& grid)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || !grid.window()->isAncestorOf(target)) target = &grid.vsGrid();
    if (grid.vsGrid().IsEditing())
        for (QWidget* editor : grid.vsGrid().findChildren<QWidget*>())
            if (editor->isVisible() && (qobject_cast<QLineEdit*>(editor) || qobject_cast<QComboBox*>(editor)))
                target = editor;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &escape);
}

class GridEditorKeysTest : public SetupWindowTest {
protected:
    // Opens each editor in turn over the active plan, with `answers` to its
    // questions, and lets `act` work it while it is shown; `asked` then looks
    // at the questions it asked.
    void ForEachEditor(const std::function<void(ui::Script&)>& answers,
                       const std::function<void(const Editor&, QDialog&)>& act,
                       const std::function<void(const ui::Script&)>& asked)
    {
        OpenActive();
        for (const Editor& editor : Editors()) {
            SCOPED_TRACE(editor.name);
            ui::Script script;
            auto window = editor.make();
            Show(*window, script, answers, [&] { act(editor, *window); });
            asked(script);
        }
    }
};

const auto kNoAnswers = [](ui::Script&) {};

TEST_F(GridEditorKeysTest, EscapeClosesAnUnchangedEditorWithoutAQuestion)
{
    ForEachEditor(
        kNoAnswers,
        [](const Editor& editor, QDialog& window) {
            ::Grid& grid = editor.grid(window);
            grid.vsGrid().setFocus();
            Escape(grid);
            EXPECT_FALSE(window.isVisible());
        },
        [](const ui::Script& script) {
            EXPECT_TRUE(script.Messages().empty());
            EXPECT_EQ(Global::DialogResult(), -1);
        });
}

TEST_F(GridEditorKeysTest, EscapeAfterAChangeAsksAndAnOpenCellTakesTheFirstEscape)
{
    ForEachEditor(
        [](ui::Script& s) { s.Reply(ui::vbNo).Reply(ui::vbYes); },
        [](const Editor& editor, QDialog& window) {
            ::Grid& grid = editor.grid(window);
            if (editor.renames) EXPECT_TRUE(Edit(grid, 1, "sOmschrijving", "Wijk"));
            else Tool(grid, "New");
            if (grid.vsGrid().IsEditing()) {
                Escape(grid);
                EXPECT_FALSE(grid.vsGrid().IsEditing());
                EXPECT_TRUE(window.isVisible()) << "the first Escape belongs to the open cell";
            }
            grid.vsGrid().setFocus();
            Escape(grid);
            EXPECT_TRUE(window.isVisible()) << "No keeps the window open";
            Escape(grid);
            EXPECT_FALSE(window.isVisible());
        },
        [](const ui::Script& script) {
            ASSERT_EQ(script.Messages().size(), 2u);
            EXPECT_EQ(script.Messages()[0].text,
                      "U heeft wijzigingen aangebracht. Als U doorgaat worden deze ongedaan gemaakt.\r\rWilt U doorgaan?");
            EXPECT_EQ(Global::DialogResult(), -1);
        });
}

// At its first opening every designed column of the grid is in sight, its
// heading whole ("Opmaak" last of all).
TEST_F(GridEditorKeysTest, EveryColumnIsInSightAtTheFirstOpening)
{
    ForEachEditor(
        kNoAnswers,
        [](const Editor& editor, QDialog& window) {
            flex::FlexGrid& grid = editor.grid(window).vsGrid();
            const QWidget& port = *grid.viewport();
            for (long col = 0; col < grid.Cols(); ++col) {
                if (grid.ColHidden(col)) continue;
                EXPECT_LE(grid.columnViewportPosition(int(col)) + grid.columnWidth(int(col)), port.width())
                    << grid.TextMatrix(0, col);
            }
            EXPECT_TRUE(testing_support::ClippedTexts(window).isEmpty())
                << testing_support::ClippedTexts(window).join('\n').toStdString();
            Press(window, "cmdCancel");
        },
        [](const ui::Script&) {});
}

}  // namespace
