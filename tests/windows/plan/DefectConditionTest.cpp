// The defects view of the example plan worked as a planner works it: a
// defect cell typed or picked with the keyboard in the shown window, and the
// defects changed by the other roads (the element window, adding, deleting,
// pasting, undo and redo). After each, the condition every object row shows
// is the one worked out here from the plan's tables alone.
#include "PlanWindowFixture.h"

#include "QebCntrl/TextCntrlBase.h"
#include "editing/clsUndoList.h"
#include "frame/clsDataBase.h"
#include "plan/PlanClipboard.h"
#include "support/ScopedLocale.h"
#include "windows/element/frmObject.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using plan_window_test::PlanWindowTest;

namespace {

// The example's defects and actions hang under its building parts, on link
// level 3 (the Niveau rows "Actie" and "Gebrek" both name level 4).
constexpr long kDefectLinkLevel = 3;

// The mean condition scores that the defects view must show, read from the
// plan's tables: a parent of links on the defect level has the mean score of
// its defects, each weighted by its weight (a resolved defect counts as 1, a
// missing score as 1, a missing weight as 1); every row above has the mean
// of its children's means, weighted by their weights; halves go to the even
// neighbour. "mean|weight" per element; none for a row that is neither.
class ConditionReading {
public:
    ConditionReading(clsDataBase& db, long defectLinkLevel) : level_(defectLinkLevel)
    {
        auto links = db.Recordset("SELECT ID_Parent, ID_Child, nChildType, nNiveau FROM Koppel", ado::adOpenStatic,
                                  ado::adLockReadOnly);
        for (; links && !links->IsEOF(); links->MoveNext())
            children_[Long(*links, "ID_Parent")].push_back(
                {Long(*links, "ID_Child"), Long(*links, "nChildType"), Long(*links, "nNiveau")});
        auto defects = db.Recordset(
            "SELECT ID_Element, COALESCE(nConditie, 1) AS c, COALESCE(nZwaarte, 1) AS w, "
            "COALESCE(bVerholpen, 0) AS r FROM Gebrek",
            ado::adOpenStatic, ado::adLockReadOnly);
        for (; defects && !defects->IsEOF(); defects->MoveNext())
            defects_[Long(*defects, "ID_Element")] = {Long(*defects, "r") != 0 ? 1 : Long(*defects, "c"),
                                                      Long(*defects, "w")};
    }

    std::optional<std::pair<long, long>> Pair(long id) const
    {
        const auto found = children_.find(id);
        if (found == children_.end()) return std::nullopt;
        bool onDefectLevel = false;
        for (const Link& link : found->second) onDefectLevel |= link.level == level_;
        double sum = 0, weight = 0;
        bool any = onDefectLevel;
        for (const Link& link : found->second) {
            if (onDefectLevel) {
                const auto defect = defects_.find(link.child);
                if (link.kind != 5 || defect == defects_.end()) continue;
                sum += double(defect->second.first * defect->second.second);
                weight += double(defect->second.second);
            } else if (const auto below = Pair(link.child)) {
                any = true;
                sum += double(below->first) * double(below->second);
                weight += double(below->second);
            }
        }
        if (!any) return std::nullopt;
        return std::pair<long, long>{long(std::nearbyint(sum / (weight == 0 ? 1 : weight))), long(weight)};
    }

private:
    struct Link {
        long child, kind, level;
    };
    static long Long(ado::Recordset& rs, const char* name)
    {
        const ado::Variant value = rs.Fields(name).Value();
        return value.IsNull() ? 0 : long(value.ToLong());
    }
    long level_;
    std::map<long, std::vector<Link>> children_;
    std::map<long, std::pair<long, long>> defects_;
};

class DefectConditionTest : public PlanWindowTest {
protected:
    // The example in the defects view, in a shown window, every row unfolded.
    void OpenDefectsView(const std::vector<std::string>& extra = {})
    {
        CloseDocument();
        QFile::remove(QString::fromStdString(plan.File("Voorbeeld.mjp")));
        std::vector<std::string> statements = {
            "UPDATE INI SET Data = '-3' WHERE Section = 'Taken' AND Entry = 'Weergave'"};
        statements.insert(statements.end(), extra.begin(), extra.end());
        OpenExample(statements);
        ASSERT_EQ(document->ViewMode(), -3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->Form().resize(1400, 800);
        window->Form().show();
        QApplication::setActiveWindow(&window->Form());
        QApplication::processEvents();
        for (long row = 1; row < PlanGrid().Rows(); ++row) PlanGrid().SetIsCollapsed(row, 0);
    }

    void CloseDocument()
    {
        if (!document) return;
        ui::Script script;
        script.Reply(ui::vbNo);
        document->CloseFile();
        document.reset();
        window = nullptr;
    }

    long RowOfCode(const std::string& code, int kind = 5)
    {
        for (long row = 1; row < PlanGrid().Rows(); ++row)
            if (window->RowKey(row).Kind == kind && PlanGrid().vsGrid().TextMatrix(row, PlanGrid().ColIndex("sTree")) == code)
                return row;
        return -1;
    }

    // The editor open over the element grid's cell.
    QWidget* Editor()
    {
        for (QWidget* w : PlanGrid().vsGrid().viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) && w->isVisible()) return w;
        return nullptr;
    }

    // The cell made current and the entry made with keys, as the user does:
    // a typed text opens the editor with its first character; without one,
    // F2 opens the list and Down picks the next items; Return takes it.
    void EnterByKeys(long row, const std::string& column, const std::string& typed, int downs)
    {
        Grid& grid = PlanGrid();
        flex::FlexGrid& cells = grid.vsGrid();
        grid.SetRow(row);
        grid.SetCol(grid.ColIndex(column));
        cells.setFocus();
        QApplication::processEvents();
        if (!typed.empty()) {
            QTest::keyClicks(&cells, QString::fromStdString(typed.substr(0, 1)));
            ASSERT_TRUE(cells.IsEditing()) << "typing opened no editor";
            QTest::keyClicks(Editor(), QString::fromStdString(typed.substr(1)));
        } else {
            QTest::keyClick(&cells, Qt::Key_F2);
            ASSERT_TRUE(cells.IsEditing()) << "F2 opened no list";
            // Up for a negative count.
            for (int i = 0; i < std::abs(downs); ++i) QTest::keyClick(Editor(), downs > 0 ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_NE(Editor(), nullptr);
        QTest::keyClick(Editor(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(cells.IsEditing()) << "the cell stays open after Return";
    }

    std::string Stored(const std::string& sql)
    {
        return document->DataBase().TableValue(sql, "v", ado::Variant(std::string("<none>"))).ToText();
    }

    // Every object row whose condition differs from the reading of the
    // tables, as "code: shown text and pair, read pair".
    std::vector<std::string> WrongConditions(long defectLinkLevel = kDefectLinkLevel)
    {
        const ConditionReading reading(document->DataBase(), defectLinkLevel);
        std::vector<std::string> wrong;
        const long col = PlanGrid().ColIndex("nConditie");
        flex::FlexGrid& cells = PlanGrid().vsGrid();
        for (long row = 1; row < PlanGrid().Rows(); ++row) {
            const clsKey key = window->RowKey(row);
            if (key.Kind != 1) continue;
            const auto pair = reading.Pair(key.ID);
            const std::string wantData = pair ? std::to_string(pair->first) + "|" + std::to_string(pair->second) : "";
            const std::string wantText = pair && pair->first > 0 ? std::to_string(pair->first) : "";
            const std::string data = cells.Cell(flex::cellData, row, col).ToText();
            const std::string text = cells.TextMatrix(row, col);
            if (data != wantData || text != wantText)
                wrong.push_back(cells.TextMatrix(row, PlanGrid().ColIndex("sTree")) + " (" + std::to_string(key.ID) +
                                "): '" + text + "' " + data + ", read " + wantData);
        }
        return wrong;
    }
};

struct KeyEntry {
    const char* column;
    const char* field;
    std::string typed;  // empty: picked from the list
    int downs;          // items down the list (up when negative)
    const char* stored;  // afterwards; G03 holds Belang 1, Omvang 3, Intensiteit 2, Zwaarte 5, Conditie 4
};

}  // namespace

// Each defect cell of the defects view takes an entry from the keyboard: the
// value is stored and shown, the editor closes, the cursor stays on the
// defect, the scores above follow, and an undo puts all back. In the C and
// the Dutch notation.
TEST_F(DefectConditionTest, EveryDefectCellTakesAnEntryFromTheKeyboard)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Dutch, QLocale::Netherlands)}) {
        testing_support::ScopedLocale scoped(locale);
        // 3.5 goes to the even neighbour.
        const std::string halfway = "3" + locale.decimalPoint().toStdString() + "5";
        const KeyEntry entries[] = {
            {"nZwaarte", "nZwaarte", "2", 0, "2"},
            {"nZwaarte", "nZwaarte", halfway, 0, "4"},
            {"nZwaarte", "nZwaarte", "9", 0, "5"},
            {"nBelang", "nBelang", "", 1, "2"},
            {"nOmvang", "nOmvang", "", 2, "5"},
            {"nIntensiteit", "nIntensiteit", "", -1, "1"},
            {"nConditie", "nConditie", "", 2, "4"},  // a computed score: the table's score comes back
        };
        for (const KeyEntry& e : entries) {
            SCOPED_TRACE(locale.name().toStdString() + " " + e.column);
            OpenDefectsView();
            const long row = RowOfCode("G03");
            ASSERT_GT(row, 0);
            const std::string query = std::string("SELECT ") + e.field + " AS v FROM Gebrek WHERE ID_Element = 252";
            const std::string before = Stored(query);
            ASSERT_TRUE(WrongConditions().empty());
            EnterByKeys(row, e.column, e.typed, e.downs);
            EXPECT_EQ(Stored(query), e.stored);
            EXPECT_EQ(PlanGrid().vsGrid().TextMatrix(row, PlanGrid().ColIndex(e.column)), e.stored);
            EXPECT_EQ(PlanGrid().Row(), row);
            EXPECT_TRUE(document->Edited());
            EXPECT_EQ(WrongConditions(), std::vector<std::string>());
            document->Undo().Undo();
            EXPECT_EQ(Stored(query), before);
            EXPECT_EQ(WrongConditions(), std::vector<std::string>());
        }
    }
}

namespace {

// The element window of the current row (or a new element under a row),
// worked by `act` and closed with OK.
class DefectRoadsTest : public DefectConditionTest {
protected:
    void SetUp() override
    {
        DefectConditionTest::SetUp();
        host.elementWindowMaker = [] { return std::make_unique<frmObject>(); };
    }

    static void Pick(QWidget& w, const char* list, const char* text)
    {
        QComboBox& box = *w.findChild<QComboBox*>(list);
        box.setCurrentIndex(box.findText(QString::fromUtf8(text)));
    }
    static void TypeInto(QWidget& w, const char* name, const char* text)
    {
        auto& box = *w.findChild<QebCntrl::TextCntrlBase*>(name);
        box.SetFocussed(true);
        box.findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    void InElementWindow(const std::function<void()>& open, const std::function<void(QWidget&)>& act)
    {
        ui::Script script;
        script.Window([&](QDialog& dialog) {
            QApplication::setActiveWindow(&dialog);
            act(dialog);
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        open();
        EXPECT_EQ(script.Pending(), 0u);
    }

    void SelectOnly(long row)
    {
        PlanGrid().SetRow(row);
        PlanGrid().Selections().Clear();
        PlanGrid().Selections().add(ado::Variant(row));
    }

    // The step, then its undo, redo and undo: after each the scores as read.
    void StepUndoneAndRedone(const std::string& step, const std::function<void()>& act)
    {
        act();
        EXPECT_EQ(WrongConditions(), std::vector<std::string>()) << step;
        document->Undo().Undo();
        EXPECT_EQ(WrongConditions(), std::vector<std::string>()) << step << ", undone";
        document->Undo().Redo();
        EXPECT_EQ(WrongConditions(), std::vector<std::string>()) << step << ", redone";
    }
};

}  // namespace

// A defect changed in the element window, a defect added and one deleted, a
// building part with its defects pasted and deleted, and the undo and redo
// of each: the scores above every defect follow at once.
TEST_F(DefectRoadsTest, TheScoresAboveFollowEveryRoadThatChangesADefect)
{
    OpenDefectsView();
    ASSERT_EQ(WrongConditions(), std::vector<std::string>());
    const long gevel = RowOfCode("21.01", 1);
    const std::string gevelBefore = PlanGrid().vsGrid().TextMatrix(gevel, PlanGrid().ColIndex("nConditie"));

    StepUndoneAndRedone("G01 Zeer slecht in its window", [&] {
        PlanGrid().SetRow(RowOfCode("G01"));
        PlanGrid().Selections().Clear();
        InElementWindow([&] { document->Properties(); }, [&](QWidget& w) { Pick(w, "lstConditie", "Zeer slecht"); });
        EXPECT_EQ(Stored("SELECT nConditie AS v FROM Gebrek WHERE ID_Element = 156"), "6");
        EXPECT_NE(PlanGrid().vsGrid().TextMatrix(RowOfCode("21.01", 1), PlanGrid().ColIndex("nConditie")),
                  gevelBefore);
    });
    StepUndoneAndRedone("a defect added under 27.01", [&] {
        InElementWindow([&] { document->Insert(5, RowOfCode("27.01", 1)); },
                        [&](QWidget& w) {
                            TypeInto(w, "txtCode", "G99");
                            Pick(w, "lstBelang", "Ernstig");
                            Pick(w, "lstOmvang", "> 70%");
                            TypeInto(w, "txtZwaarte", "4");
                        });
        EXPECT_GT(RowOfCode("G99"), 0);
    });
    StepUndoneAndRedone("G03 deleted", [&] {
        SelectOnly(RowOf(5, 252));
        ui::Script script;
        script.Reply(ui::vbYes);
        document->Delete(-1);
        EXPECT_LT(RowOf(5, 252), 1);
    });
    StepUndoneAndRedone("21.01 pasted under VW.01", [&] {
        SelectOnly(RowOfCode("21.01", 1));
        PlanClipboard::Copy(*document);
        PlanGrid().SetRow(RowOfCode("VW.01", 1));
        PlanGrid().Selections().Clear();
        ASSERT_TRUE(PlanClipboard::Paste(*document));
    });
    StepUndoneAndRedone("27.01 deleted", [&] {
        SelectOnly(RowOfCode("27.01", 1));
        ui::Script script;
        script.Reply(ui::vbYes);
        document->Delete(-1);
    });
}

// A plan whose Niveau table lacks the defect level, or has no rows at all,
// still shows the scores: its defects hang on its action level.
TEST_F(DefectConditionTest, APlanWithoutItsDefectLevelShowsTheScores)
{
    for (const char* levels : {"DELETE FROM Niveau WHERE nType = 5", "DELETE FROM Niveau"}) {
        SCOPED_TRACE(levels);
        OpenDefectsView({levels});
        EXPECT_EQ(WrongConditions(), std::vector<std::string>());
        long scored = 0;
        for (long row = 1; row < PlanGrid().Rows(); ++row)
            if (window->RowKey(row).Kind == 1 && !PlanGrid().vsGrid().TextMatrix(row, PlanGrid().ColIndex("nConditie")).empty())
                ++scored;
        EXPECT_GT(scored, 0);
        // An entry rolls up there as well.
        EnterByKeys(RowOfCode("G03"), "nZwaarte", "1", 0);
        EXPECT_EQ(WrongConditions(), std::vector<std::string>());
    }
}
