// Pasting the copy buffer into a plan: new IDs, links hung under the
// target, cycles settled, sort codes matched by name (and made on request),
// one undo group that takes every new row back, and the refusals.
#include "editing/CopyFixture.h"

#include "editing/clsUndoList.h"
#include "frame/frmError.h"
#include "plan/PlanChangeLog.h"

#include <QDate>

#include <gtest/gtest.h>

#include <set>

using namespace testing_support;

namespace {

// The source's sort code with both its options, for targets that lack nothing.
const std::vector<std::string> kAllSortCodes = {
    "INSERT INTO SorteerCode VALUES (52, 'A''|B', 3, 3, 1, 4, NULL)",
    "INSERT INTO SorteerOptie VALUES (53, 52, 'x|y''z', 'Raar')",
    "INSERT INTO SorteerOptie VALUES (55, 52, 'ander', 'Ongebruikt')",
};

// The helpers look at the database after a paste and tell new rows from old ones by ID: whatever
// lies above the plan's MaximumID from before the paste is new. Tests must therefore take that
// number before they call Paste.
class PasteTest : public CopyTest {
protected:
    // Object 11 of the source with actions 12 and 15 and defect 13 copied.
    std::shared_ptr<clsPlan> CopyObject()
    {
        // Tests that paste within the source or close it need the returned plan. The others drop
        // it, since a paste works from the buffer.
        auto source = OpenSource();
        EXPECT_EQ(CopyRow(*source, 2), 4);
        return source;
    }

    // The elements above the ID the plan had handed out before the paste.
    static std::vector<long> NewElements(const clsPlan& document, long before)
    {
        std::vector<long> ids;
        // Opens a connection of its own to the working database, so the result shows what was
        // written there and not what the plan's recordsets hold.
        ado::Connection connection;
        connection.Open(document.WorkingDatabase());
        ado::Recordset rs;
        rs.Open("SELECT ID_Element FROM Element WHERE ID_Element > ? ORDER BY ID_Element", connection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText, {before});
        for (; !rs.IsEOF(); rs.MoveNext()) ids.push_back(long(rs.Fields(0).Value().ToLong()));
        return ids;
    }

    // Joins parent, parent type and level into one text, so that one comparison covers all three:
    // "10/1/1" is parent 10 of type 1 at level 1.
    std::string Link(const clsPlan& document, long child)
    {
        return In(document, "SELECT ID_Parent || '/' || nParentType || '/' || nNiveau FROM Koppel WHERE ID_Child = ?",
                  {child});
    }
    // The limit keeps out elements that already had this code, as when pasting into the source
    // itself. After two pastes the same code is there twice, and this no longer names a single
    // element.
    long IdOf(const clsPlan& document, const std::string& code, long before)
    {
        return Number(document, "SELECT ID_Element FROM Element WHERE sCode = ? AND ID_Element > ?", {code, before});
    }
};

TEST_F(PasteTest, AnObjectWithTwoActionsGoesUnderAnObjectOfAnotherPlanWithNewRowsInOneGroup)
{
    CopyObject();
    auto target = OpenTarget();
    const long before = target->MaximumID();
    // Has to exist before the paste, so that it can record the changes the paste makes.
    PlanChangeLog log(*target);
    ui::Script script;
    script.Reply(ui::vbYes);  // make the missing sort code
    EXPECT_EQ(buffer.Paste(*target, Key(1, 10), &targetGrid), 4);

    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text,
              "Niet alle sorteercodes zijn aangetroffen in de doelbegroting! Wilt U deze aanmaken?");
    EXPECT_EQ(script.Messages()[0].style, ui::vbYesNo + ui::vbExclamation);

    ASSERT_EQ(NewElements(*target, before).size(), 4u);
    const long object = IdOf(*target, "A.1", before);
    const long painting = IdOf(*target, "SCH", before);
    const long unblocking = IdOf(*target, "ONT", before);
    const long crack = IdOf(*target, "G1", before);
    EXPECT_EQ(Link(*target, object), "10/1/1");
    // The children hang from the object's new ID, not from 11: the paste translates each copied
    // parent ID into the one it handed out.
    EXPECT_EQ(Link(*target, painting), std::to_string(object) + "/1/2");
    EXPECT_EQ(Link(*target, unblocking), std::to_string(object) + "/1/2");
    EXPECT_EQ(Link(*target, crack), std::to_string(object) + "/1/2");
    EXPECT_EQ(In(*target, "SELECT sType FROM Koppel WHERE ID_Child = ?", {painting}), "V");

    // Cycles: the copied one as it was, the empty one settled.
    EXPECT_EQ(In(*target, "SELECT nCyclus || '/' || nStartjaar || '/' || nEindjaar FROM Cyclus WHERE ID_Element = ?",
                 {painting}),
              "6/2025/0");
    // The copied cycle of this action was empty, so the paste fills in 10 and the current year as
    // the start. The cycle of "SCH" above had values and keeps them.
    EXPECT_EQ(In(*target, "SELECT nCyclus || '/' || nStartjaar || '/' || nEindjaar FROM Cyclus WHERE ID_Element = ?",
                 {unblocking}),
              "10/" + std::to_string(QDate::currentDate().year()) + "/0");
    EXPECT_GT(Number(*target, "SELECT ID_Cyclus FROM Cyclus WHERE ID_Element = ?", {painting}), before);
    EXPECT_EQ(In(*target, "SELECT nBelang FROM Gebrek WHERE ID_Element = ?", {crack}), "2");
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Foto WHERE ID_Element = ?", {object}), 1);
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Document WHERE ID_Element = ?", {object}), 1);

    // Sort links by the target's own code and option of the same names; the
    // missing code was made with all its options at the target's level.
    EXPECT_EQ(In(*target, "SELECT ID_Sorteer || '/' || ID_Optie FROM SorteerKoppel WHERE ID_Element = ?", {object}),
              "40/44");
    EXPECT_EQ(In(*target, "SELECT nNiveau || '/' || nType || '/' || bActief FROM SorteerCode WHERE sSorteerCode = ?",
                 {std::string("A'|B")}),
              "2/3/1");  // the level of the link that used it
    EXPECT_EQ(In(*target, "SELECT o.sOptie FROM SorteerKoppel k JOIN SorteerOptie o ON o.ID_Optie = k.ID_Optie "
                          "JOIN SorteerCode c ON c.ID_Sorteer = k.ID_Sorteer AND c.ID_Sorteer = o.ID_Sorteer "
                          "WHERE k.ID_Element = ? AND c.sSorteerCode = ?",
                 {unblocking, std::string("A'|B")}),
              "x|y'z");
    // Both options are made, including "ander", which none of the copied links uses.
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM SorteerOptie o JOIN SorteerCode c ON c.ID_Sorteer = o.ID_Sorteer "
                              "WHERE c.sSorteerCode = ?",
                     {std::string("A'|B")}),
              2);

    // Every row went through the plan's recordsets inside the one group.
    EXPECT_FALSE(log.changes.empty());
    EXPECT_TRUE(log.AllIn("Plakken elementen"));
    // An empty text shows that the paste closed its undo group again. Later edits would otherwise
    // end up in "Plakken elementen".
    EXPECT_EQ(target->UndoGroupText(), "");
    EXPECT_TRUE(target->Edited());
    EXPECT_TRUE(target->TreeChanged());
    EXPECT_EQ(targetGrid.lockDepth, 0);
    EXPECT_EQ(targetHost.window.locked, 0);
    for (long kind : {31L, 32L}) EXPECT_EQ(target->DataSet(kind)->Filter(), "");
}

TEST_F(PasteTest, UndoTakesBackEveryNewRowButTheSortCodesThePasteMade)
{
    CopyObject();
    auto target = OpenTarget();
    const Contents before = Snapshot(target->WorkingDatabase(), target->WorkingDatabase());
    ui::Script script;
    script.Reply(ui::vbYes);
    // Element 11 of the target has the same number as the copied object but belongs to another
    // plan, so this is not refused as pasting into itself.
    buffer.Paste(*target, Key(1, 11), &targetGrid);
    Contents pasted = Snapshot(target->WorkingDatabase(), target->WorkingDatabase());

    ASSERT_TRUE(target->Undo().CanUndo());
    // Index points at the newest record that can be undone, and its group leads to the text of the
    // action.
    EXPECT_EQ(target->Undo().ActionText(target->Undo().Item(target->Undo().Index())->Group), "Plakken elementen");
    target->Undo().Undo();
    Contents after = Snapshot(target->WorkingDatabase(), target->WorkingDatabase());
    // The sort codes made by the paste outlive the undo, so these two tables must equal the state
    // after the paste. They are then replaced by the old ones, which lets a single comparison
    // cover the remaining tables except INI.
    EXPECT_EQ(after["SorteerCode"], pasted["SorteerCode"]);
    EXPECT_EQ(after["SorteerOptie"], pasted["SorteerOptie"]);
    after["SorteerCode"] = before.at("SorteerCode");
    after["SorteerOptie"] = before.at("SorteerOptie");
    after.erase("INI");
    Contents expected = before;
    expected.erase("INI");
    EXPECT_EQ(after, expected);
}

TEST_F(PasteTest, PastingTwiceGivesTwoSubtreesWithTheirOwnIdsAndAsksOnce)
{
    CopyObject();
    auto target = OpenTarget();
    const long before = target->MaximumID();
    ui::Script script;
    script.Reply(ui::vbYes);
    EXPECT_EQ(buffer.Paste(*target, Key(1, 10), &targetGrid), 4);
    // The first paste made the missing code, so the second finds it by name and has nothing to
    // ask. One reply is enough, and the code exists once at the end.
    EXPECT_EQ(buffer.Paste(*target, Key(1, 10), &targetGrid), 4);
    EXPECT_EQ(script.Messages().size(), 1u);

    const std::vector<long> ids = NewElements(*target, before);
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_EQ(std::set<long>(ids.begin(), ids.end()).size(), 8u);
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Koppel WHERE ID_Parent = 10 AND ID_Child > ?", {before}), 2);
    // Two actions with a cycle, pasted twice, make four. A paste that reused copied IDs would come
    // out lower or hang the second subtree on the first.
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Cyclus WHERE ID_Element > ?", {before}), 4);
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM SorteerCode WHERE sSorteerCode = ?", {std::string("A'|B")}), 1);
    // Every new link names a new element as child and a new element or the
    // target as parent.
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Koppel WHERE ID_Child > ? AND (ID_Child NOT IN "
                              "(SELECT ID_Element FROM Element) OR (ID_Parent <> 10 AND ID_Parent <= ?))",
                     {before, before}),
              0);
}

TEST_F(PasteTest, DecliningTheMissingSortCodesWritesNothing)
{
    CopyObject();
    auto target = OpenTarget();
    const Contents before = Snapshot(target->WorkingDatabase(), target->WorkingDatabase());
    ui::Script script;
    // The first reply declines making the codes, the second closes the notice that the paste was
    // broken off. The question must come before any writing, as nothing is there to be rolled
    // back: even the undo list stays empty.
    script.Reply(ui::vbNo).Reply(ui::vbOK);
    EXPECT_EQ(buffer.Paste(*target, Key(1, 10), &targetGrid), 0);
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[1].text, "Plakken afgebroken!");
    EXPECT_EQ(script.Messages()[1].style, ui::vbCritical);
    Contents after = Snapshot(target->WorkingDatabase(), target->WorkingDatabase());
    after.erase("INI");
    Contents expected = before;
    expected.erase("INI");
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(target->Undo().CanUndo());
    EXPECT_EQ(targetGrid.lockDepth, 0);
}

TEST_F(PasteTest, MissingOptionsAreAddedWithoutAQuestion)
{
    CopyObject();
    // The code is spelled "a'|b" here and "A'|B" in the source, so names are matched without
    // regard to letter case. No fifth code is made; code 52 just gets the two options it lacks.
    auto target = OpenTarget({"INSERT INTO SorteerCode VALUES (52, 'a''|b', 3, 3, 1, 4, NULL)"});
    ui::Script script;
    EXPECT_EQ(buffer.Paste(*target, Key(1, 10), &targetGrid), 4);
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM SorteerOptie WHERE ID_Sorteer = 52"), 2);
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM SorteerCode"), 4);
}

TEST_F(PasteTest, AnOptionIsTakenFromItsOwnCode)
{
    CopyObject();
    // The target has option "27" under two codes; the link takes NLSFB's.
    auto target = OpenTarget({"INSERT INTO SorteerOptie VALUES (90, 41, '27', 'Ander')",
                              "INSERT INTO SorteerCode VALUES (52, 'A''|B', 3, 3, 1, 4, NULL)",
                              "INSERT INTO SorteerOptie VALUES (91, 52, 'x|y''z', 'Raar')"});
    const long before = target->MaximumID();
    ui::Script script;
    buffer.Paste(*target, Key(1, 10), &targetGrid);
    const long object = IdOf(*target, "A.1", before);
    EXPECT_EQ(In(*target, "SELECT ID_Optie FROM SorteerKoppel WHERE ID_Element = ?", {object}), "44");
    // Option 91 is the target's own row for this name. The source's ID for it, 53, must not be
    // carried over.
    EXPECT_EQ(In(*target, "SELECT ID_Optie FROM SorteerKoppel WHERE ID_Element = ?",
                 {IdOf(*target, "ONT", before)}),
              "91");
}

TEST_F(PasteTest, WithinThePlanNothingIsAskedAndTheCopyMayNotGoUnderItself)
{
    auto source = CopyObject();
    const long before = source->MaximumID();
    ui::Script script;
    EXPECT_EQ(buffer.Paste(*source, Key(1, 10), &sourceGrid), 4);
    EXPECT_TRUE(script.Messages().empty());
    const long object = IdOf(*source, "A.1", before);
    // Within one plan the codes are already there, so the new link points at the same code 52 and
    // option 53 as the copied one.
    EXPECT_EQ(In(*source, "SELECT ID_Sorteer || '/' || ID_Optie FROM SorteerKoppel WHERE ID_Element = ?",
                 {IdOf(*source, "ONT", before)}),
              "52/53");
    EXPECT_EQ(Link(*source, object), "10/1/1");

    script.Reply(ui::vbOK).Reply(ui::vbOK);
    // Action 12 lies inside the copied object and 11 is the object itself. Both are refused,
    // because the copy would otherwise grow within its own subtree.
    EXPECT_EQ(buffer.Paste(*source, Key(2, 12), &sourceGrid), 0);
    EXPECT_EQ(buffer.Paste(*source, Key(1, 11), &sourceGrid), 0);
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].text, "Kan niet plakken in het gekopieerde element zelf!");
    EXPECT_EQ(script.Messages()[1].text, "Kan niet plakken in het gekopieerde element zelf!");
}

TEST_F(PasteTest, ATargetThatIsGoneIsRefused)
{
    CopyObject();
    auto target = OpenTarget();
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_EQ(buffer.Paste(*target, Key(1, 999), &targetGrid), 0);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Het element waaronder geplakt moet worden, bestaat niet meer!");
    EXPECT_FALSE(target->Undo().CanUndo());
}

TEST_F(PasteTest, APasteAfterTheSourceClosedWorksFromWhatTheCopyRead)
{
    auto source = CopyObject();
    {
        // This script lives only while the plan closes, so its messages do not mix with those of
        // the paste.
        ui::Script script;
        EXPECT_TRUE(source->CloseFile());
    }
    // Lets go of the plan before the paste. Option "ander" is used by no copied link, so it can
    // reach the target only if the copy read all options of each code it needed.
    source.reset();
    auto target = OpenTarget();
    ui::Script script;
    script.Reply(ui::vbYes);
    EXPECT_EQ(buffer.Paste(*target, Key(1, 10), &targetGrid), 4);
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM SorteerOptie o JOIN SorteerCode c ON c.ID_Sorteer = o.ID_Sorteer "
                              "WHERE c.sSorteerCode = ?",
                     {std::string("A'|B")}),
              2);
}

TEST_F(PasteTest, TheNewRowsAreCollapsedAndTheFirstMadeCurrent)
{
    CopyObject();
    // The target has all codes and options, so no question comes up and the script needs no reply.
    auto target = OpenTarget(kAllSortCodes);
    // The grid shows the rows the paste will add (the fake grid does not
    // follow the plan).
    const long first = target->MaximumID() + 1;
    const long row = targetHost.window.AddRow(1, int(first), 1);
    ui::Script script;
    buffer.Paste(*target, Key(1, 10), &targetGrid);
    EXPECT_EQ(targetGrid.collapsed, std::vector<long>{row});
    EXPECT_EQ(targetHost.window.currentRow, row);
}

TEST_F(PasteTest, AnElementThatCannotBeWrittenIsSkippedWithItsSubtreeAndReported)
{
    CopyObject();
    auto target = OpenTarget(kAllSortCodes);
    const long before = target->MaximumID();
    // The object draws before+1, its sort link, photo and document the next
    // three; action 12 would get before+5, which a row of the file now has.
    testing_support::Run(target->WorkingDatabase(), "INSERT INTO Element (ID_Element, nType, sCode) VALUES (?, 3, 'BEZET')",
        {before + 5});
    ui::Script script;
    // Two windows come up in this order: the error window for the failed insert, then the report
    // at the end.
    script.Window(frmError::ecExitProc).Reply(ui::vbOK);
    EXPECT_EQ(buffer.Paste(*target, Key(1, 10), &targetGrid), 3);
    ASSERT_EQ(script.Messages().size(), 1u);
    // A result of 0 from rfind means that the text starts with this sentence; what follows it is
    // left open.
    EXPECT_EQ(script.Messages()[0].text.rfind("Niet alle elementen konden worden geplakt!", 0), 0u);

    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Element WHERE sCode = 'SCH' AND ID_Element > ?", {before}), 0);
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Element WHERE sCode IN ('ONT', 'G1') AND ID_Element > ?",
                     {before}),
              2);
    // Nothing of the skipped action hangs from another element.
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Koppel WHERE ID_Child > ?", {before}), 3);
    // Only the cycle of action 15 arrives. That of action 12 was skipped along with its element,
    // as was its link, which leaves three links for the three pasted elements.
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Cyclus WHERE ID_Element > ?", {before}), 1);
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Koppel WHERE ID_Child = ?", {before + 5}), 0);
}

// A buffer made by hand: a chain of twelve budget lines under a library-like
// root link, pasted under the plan's root.
TEST_F(PasteTest, ADeepChainUnderThePlansRootGetsTheLevelsOfTheTops)
{
    auto target = OpenTarget();
    const long before = target->MaximumID();
    for (long level = 1; level <= 12; ++level) {
        // Element and link share the ID 500 + level, and each link names the ID before it as
        // parent, so the chain runs from 501 to 512. The paste has to follow these numbers to find
        // each new parent.
        clsCopy& element = buffer.add(nullptr, "ID_Element", 500 + level, level == 1 ? 1 : 3, level);
        element.SetValue("nType", level == 1 ? 1L : 3L);
        element.SetValue("sCode", "L" + std::to_string(level));
        // The target has no such column. The paste must pass over a field it cannot place and
        // still write the element.
        element.SetValue("NietInDoel", std::string("overgeslagen"));
        clsCopy& link = buffer.add(nullptr, "", 500 + level, 10, level);
        // The top link has parent 0 and type -1, which match nothing in the buffer. The paste puts
        // the target there instead, giving "1/-1/0".
        link.SetValue("ID_Parent", level == 1 ? 0L : 500 + level - 1);
        link.SetValue("nParentType", level == 1 ? -1L : (level == 2 ? 1L : 3L));
        link.SetValue("ID_Child", 500 + level);
        link.SetValue("nChildType", level == 1 ? 1L : 3L);
        link.SetValue("dHoeveelheid", 1.0);
        link.SetValue("sType", std::string("N"));
    }
    ui::Script script;
    // The target is the plan's root, whose direct children have level 0. Buffer levels 1 to 12
    // therefore become 0 to 11: L12 ends up at level 11.
    EXPECT_EQ(buffer.Paste(*target, Key(-1, 1), &targetGrid), 12);
    EXPECT_TRUE(script.Messages().empty());
    const long top = IdOf(*target, "L1", before);
    EXPECT_EQ(Link(*target, top), "1/-1/0");
    // Walks down the chain with the ID found in the previous step, so a link to the wrong parent
    // is caught at its own level.
    long parent = top;
    for (long level = 2; level <= 12; ++level) {
        const long id = IdOf(*target, "L" + std::to_string(level), before);
        EXPECT_EQ(Link(*target, id), std::to_string(parent) + "/" + (level == 2 ? "1" : "3") + "/" +
                                         std::to_string(level - 1))
            << level;
        parent = id;
    }
}

}  // namespace
