/*
 * Drives a CheckTree in a shown window with simulated clicks and keys, and compares the options'
 * states, pictures and raised signals with what is expected. The fixture builds a fresh tree for
 * each test and records the keys for which NodeCheck was raised, in order, so tests can check both
 * the sequence and the silence of a change. Its helpers add items under readable keys, read a
 * node's picture and click on a chosen part of a node. The last test stands apart and exercises
 * Images on a bare ImageList.
 */
#include "QebCntrl/CheckTree.h"
#include "QebCntrl/Images.h"
#include "QebCntrl/TreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include "UserAtMouse.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace QebCntrl;

namespace {

class CheckTreeTest : public ::testing::Test {
protected:
    CheckTreeTest()
    {
        window.resize(300, 400);
        // The window is the parent and so deletes the tree; the pointer needs no cleanup.
        tree = new CheckTree(&window);
        tree->resize(300, 400);
        // Clicks need laid-out nodes and keys need an active window, so both are arranged before a
        // test starts.
        window.show();
        QApplication::setActiveWindow(&window);
        QObject::connect(tree, &CheckTree::NodeCheck,
                         [this](clsOption& item) { checked.push_back(item.Key()); });
    }

    clsOptions& options() { return *tree->Options(); }
    // Uses the key as the label too. The parent is expanded because a node under a collapsed
    // parent has no visible rectangle, and Click would miss it.
    std::shared_ptr<clsOption> Add(optKindEnum kind, int id, const std::string& key,
                                   const std::string& parent = {})
    {
        auto item = options().Add(kind, id, key, "", parent, key);
        if (item && item->Node() && item->Node()->parent())
            item->Node()->parent()->setExpanded(true);
        return item;
    }
    std::string Shown(const std::string& key)
    {
        return TreeView::NodeImage(*options().Item(key)->Node()).ToText();
    }
    // Clicks the item's node, on its picture or on its label.
    void Click(const std::string& key, bool onPicture = true,
               Qt::MouseButton button = Qt::LeftButton)
    {
        TreeView& view = tree->Tree();
        const QRect rect = view.visualItemRect(options().Item(key)->Node());
        // Counted from the node's left edge, 8 pixels land on the picture and 40 on the label.
        const QPoint at(rect.left() + (onPicture ? 8 : 40), rect.center().y());
        qebcntrl_test::MouseClick(view.viewport(), button, at);
    }

    QWidget window;
    CheckTree* tree;
    std::vector<std::string> checked;
};

TEST_F(CheckTreeTest, AddMakesKeysCountsOnAndRefusesWhatItCannotMirror)
{
    std::string key;
    auto first = options().Add(keCheck, 1, "Eerste", "", "", key);
    ASSERT_TRUE(first);
    EXPECT_EQ(key, "OPT1");
    // Three refusals in a row: a negative ID, a key already in use and a parent that does not
    // exist. None of them may leave a trace in the options or in the tree.
    EXPECT_EQ(options().Add(keCheck, -1, "Fout", ""), nullptr);
    EXPECT_EQ(options().Add(keCheck, 1, "Dubbel", "", "", "OPT1"), nullptr);
    EXPECT_EQ(options().Add(keCheck, 1, "Wees", "", "GEEN"), nullptr);
    EXPECT_EQ(options().Count(), 1);
    EXPECT_EQ(tree->Tree().topLevelItemCount(), 1);

    tree->Clear();
    key.clear();
    options().Add(keCheck, 1, "Na leegmaken", "", "", key);
    // The number counts attempts: one success and three refusals came before, so this fifth Add
    // gives OPT5. Neither a refusal nor Clear sets it back.
    EXPECT_EQ(key, "OPT5");
}

TEST_F(CheckTreeTest, ItemsShowTheirPicturesLevelsAndBoldGroups)
{
    // ID 0 makes an item a group, which shows in the bold label; C with ID 5 stays normal.
    auto group = Add(keCheck, 0, "G");
    auto check = Add(keCheck, 5, "C", "G");
    auto option = Add(keOption, 6, "O", "C");
    auto plain = Add(keGraphic, 7, "P");
    EXPECT_TRUE(group->Node()->font(0).bold());
    EXPECT_FALSE(check->Node()->font(0).bold());
    EXPECT_EQ(group->Level(), 0);
    EXPECT_EQ(option->Level(), 2);

    EXPECT_EQ(Shown("C"), "CHK_UNCHECKED");
    check->SetState(seTristate);
    EXPECT_EQ(Shown("C"), "CHK_TRISTATE");
    // On a check box the picture follows the state, so a picture set by hand has no effect.
    check->SetImage("WEB");
    EXPECT_EQ(check->Image().ToText(), "CHK_TRISTATE");
    option->SetState(seChecked);
    // An option button has no third state and keeps its checked picture.
    option->SetState(seTristate);
    EXPECT_EQ(Shown("O"), "OPT_CHECKED");
    EXPECT_EQ(Shown("P"), "EMPTY");
    plain->SetImage("WEB");
    EXPECT_FALSE(plain->Node()->icon(0).isNull());
    plain->SetImage("");
    EXPECT_EQ(Shown("P"), "EMPTY");
    // Changing the kind does not redraw the picture; the next SetState does.
    plain->SetKind(keCheck);
    EXPECT_EQ(Shown("P"), "EMPTY");
    plain->SetState(seChecked);
    EXPECT_EQ(Shown("P"), "CHK_CHECKED");
    EXPECT_EQ(options().GetByID(6), option);
    EXPECT_EQ(options().GetByID(99), nullptr);
}

TEST_F(CheckTreeTest, RemovingAnItemTakesItsDescendantsAndLeavesHeldItemsSafe)
{
    auto top = Add(keCheck, 1, "A");
    Add(keCheck, 2, "B", "A");
    Add(keCheck, 3, "C", "B");
    Add(keCheck, 4, "D");
    // Takes B and its child C along, so of the four items just D is left.
    options().Remove("A");
    EXPECT_EQ(options().Count(), 1);
    EXPECT_EQ(tree->Tree().topLevelItemCount(), 1);
    // The test still holds A, which must outlive its node. The two setters after this pass if they
    // do not crash on the missing node.
    EXPECT_EQ(top->Node(), nullptr);
    top->SetText("nog vast");
    top->SetState(seChecked);
    EXPECT_FALSE(tree->ExistOption("B"));
    EXPECT_TRUE(tree->ExistOption("D"));
}

TEST_F(CheckTreeTest, ClickingAPictureTogglesACheckBoxAndTheLabelOnlySelects)
{
    Add(keCheck, 5, "A");
    Click("A");
    EXPECT_EQ(options().Item("A")->State(), seChecked);
    EXPECT_EQ(checked, std::vector<std::string>{"A"});
    // A click on the label moves the selection and leaves the state alone, and a right click on
    // the picture does not toggle either.
    Click("A", false);
    EXPECT_EQ(options().Item("A")->State(), seChecked);
    EXPECT_EQ(tree->SelectedItem(), options().Item("A"));
    Click("A", true, Qt::RightButton);
    EXPECT_EQ(options().Item("A")->State(), seChecked);
    // From the third state a click goes to unchecked, not to checked.
    options().Item("A")->SetState(seTristate);
    Click("A");
    EXPECT_EQ(options().Item("A")->State(), seUnChecked);
}

TEST_F(CheckTreeTest, AGroupPushesItsStateDownChildrenFirst)
{
    // Item has a child but a non-zero ID, so it is no group and its click stays with itself.
    Add(keCheck, 5, "Item");
    Add(keCheck, 6, "Kind", "Item");
    Click("Item");
    EXPECT_EQ(options().Item("Kind")->State(), seUnChecked);

    Add(keCheck, 0, "G");
    Add(keGraphic, 7, "Plaatje", "G");
    Add(keOption, 8, "Diep", "Plaatje");
    Add(keCheck, 9, "Tweede", "G");
    // Drops the entry left by the click on Item, so the order below starts with the group.
    checked.clear();
    Click("G");
    EXPECT_EQ(options().Item("Diep")->State(), seChecked);
    EXPECT_EQ(options().Item("Tweede")->State(), seChecked);
    // A graphic item takes no check itself, yet it passes the state on to Diep beneath it.
    EXPECT_EQ(options().Item("Plaatje")->State(), seUnChecked);
    // Children come before their parent at each depth: Diep before Plaatje, and the clicked group
    // last. Plaatje is reported although its state did not change.
    EXPECT_EQ(checked, (std::vector<std::string>{"Diep", "Plaatje", "Tweede", "G"}));
}

TEST_F(CheckTreeTest, PropagationUpSumsTheChildrenIntoEveryAncestor)
{
    tree->SetPropagateUp(true);
    Add(keCheck, 1, "Top");
    Add(keCheck, 2, "P", "Top");
    // The three share ID 3; it is the keys that must differ.
    for (const char* key : {"A", "B", "C"})
        Add(keCheck, 3, key, "P");
    Click("A");
    Click("B");
    // Two of three children checked gives the third state; with C added the sum is complete, and
    // it carries on from P to Top.
    EXPECT_EQ(options().Item("P")->State(), seTristate);
    Click("C");
    EXPECT_EQ(options().Item("P")->State(), seChecked);
    EXPECT_EQ(options().Item("Top")->State(), seChecked);
    EXPECT_EQ(Shown("Top"), "CHK_CHECKED");
    // An ancestor that changes through summing raises no NodeCheck; that is kept for the item
    // clicked.
    EXPECT_EQ(std::count(checked.begin(), checked.end(), "P"), 0);
    Click("B");
    EXPECT_EQ(options().Item("P")->State(), seTristate);
    Click("A");
    Click("C");
    EXPECT_EQ(options().Item("P")->State(), seUnChecked);

    // The graphic child stays unchecked but counts in the sum, so P gets no further than the third
    // state with A, B and C checked.
    Add(keGraphic, 4, "Plaatje", "P");
    for (const char* key : {"A", "B", "C"})
        Click(key);
    EXPECT_EQ(options().Item("P")->State(), seTristate);

    tree->SetPropagateUp(false);
    Click("A");
    EXPECT_EQ(options().Item("P")->State(), seTristate);
}

TEST_F(CheckTreeTest, AnOptionButtonUnchecksItsCheckedSiblingsAndLeavesItsParent)
{
    tree->SetPropagateUp(true);
    Add(keCheck, 1, "P");
    Add(keOption, 2, "A", "P");
    Add(keOption, 3, "B", "P");
    Add(keCheck, 4, "C", "P");
    // Set from code, so no NodeCheck is recorded and the list further on starts empty.
    options().Item("A")->SetState(seChecked);
    options().Item("C")->SetState(seChecked);
    Click("B");
    EXPECT_EQ(options().Item("B")->State(), seChecked);
    EXPECT_EQ(options().Item("A")->State(), seUnChecked);
    // The check box C is cleared as well: the option button does not look at the kind of its
    // siblings.
    EXPECT_EQ(options().Item("C")->State(), seUnChecked);
    // The siblings that were cleared are reported first, the clicked button last.
    EXPECT_EQ(checked, (std::vector<std::string>{"A", "C", "B"}));
    // Propagation up is on, but a click on an option button leaves the parent unchanged.
    EXPECT_EQ(options().Item("P")->State(), seUnChecked);
    checked.clear();
    // A second click cannot switch an option button off, though it is still reported.
    Click("B");
    EXPECT_EQ(options().Item("B")->State(), seChecked);
    EXPECT_EQ(checked, std::vector<std::string>{"B"});
}

TEST_F(CheckTreeTest, SpaceTogglesTheSelectedCheckBoxAndKeyDownFollowsAlways)
{
    Add(keCheck, 1, "A");
    Add(keGraphic, 2, "P");
    std::vector<int> keys;
    QObject::connect(tree, &CheckTree::KeyDown,
                     [&](std::int16_t& code, std::int16_t&) { keys.push_back(code); });
    tree->SetFocussed(true);
    EXPECT_TRUE(tree->Focussed());
    tree->SetSelectedItem(options().Item("A"));
    qebcntrl_test::KeyClick(&tree->Tree(), Qt::Key_Space, {}, " ");
    EXPECT_EQ(options().Item("A")->State(), seChecked);
    tree->SetSelectedItem(options().Item("P"));
    qebcntrl_test::KeyClick(&tree->Tree(), Qt::Key_Space, {}, " ");
    // Space does nothing to a graphic item, but KeyDown is raised for it just the same, hence two
    // codes 32, the space.
    EXPECT_EQ(options().Item("P")->State(), seUnChecked);
    EXPECT_EQ(keys, (std::vector<int>{32, 32}));
}

TEST_F(CheckTreeTest, LabelEditsAskTheHostOnlyForEditableItemsAndLeaveTheItemText)
{
    Add(keCheck, 1, "Vast")->SetEditeable(false);
    Add(keCheck, 2, "Vrij");
    int asked = 0;
    QObject::connect(tree, &CheckTree::BeforeLabelEdit, [&](clsOption&, std::int16_t&) { ++asked; });
    std::string told;
    QObject::connect(tree, &CheckTree::AfterLabelEdit,
                     [&](clsOption&, std::string& text, std::int16_t&) { told = text; });

    tree->SetSelectedItem(options().Item("Vast"));
    tree->StartLabelEdit();
    // An item that is not editable stops the edit before the host is asked, and no editor appears.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(tree->Tree().findChild<QLineEdit*>(), nullptr);

    tree->SetSelectedItem(options().Item("Vrij"));
    tree->StartLabelEdit();
    EXPECT_EQ(asked, 1);
    auto* editor = tree->Tree().findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // Selects the existing label first, so that typing replaces "Vrij" instead of adding to it.
    qebcntrl_test::KeyClick(editor, Qt::Key_A, Qt::ControlModifier);
    qebcntrl_test::KeyClicks(editor, "Nieuw");
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->text().toStdString(), "Nieuw");
    qebcntrl_test::KeyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view ends an edit after the key
    EXPECT_EQ(told, "Nieuw");
    EXPECT_EQ(options().Item("Vrij")->Node()->text(0).toStdString(), "Nieuw");
    // The edit changes the node's label and not the item's own text; a host that wants to keep it
    // must take it from AfterLabelEdit.
    EXPECT_EQ(options().Item("Vrij")->Text(), "Vrij");
}

TEST_F(CheckTreeTest, SelectingFromTheHostRaisesNodeClickAndUnCheckIsQuiet)
{
    Add(keCheck, 1, "A");
    Add(keGraphic, 2, "P");
    options().Item("A")->SetState(seChecked);
    options().Item("P")->SetState(seChecked);
    std::string clicked;
    QObject::connect(tree, &CheckTree::NodeClick, [&](clsOption& item) { clicked = item.Key(); });
    tree->SetSelectedItem(options().Item("A"));
    EXPECT_EQ(clicked, "A");
    // Clears the check box but not the graphic item, and raises no NodeCheck.
    tree->UnCheck();
    EXPECT_EQ(options().Item("A")->State(), seUnChecked);
    EXPECT_EQ(options().Item("P")->State(), seChecked);
    EXPECT_TRUE(checked.empty());
    EXPECT_FALSE(tree->ExistOption("Z"));
}

TEST_F(CheckTreeTest, PropagationIsOffOnANewControlAndOnWhenLoadedFromABag)
{
    EXPECT_FALSE(tree->PropagateUp());
    EXPECT_FALSE(tree->PropagateDown());
    // The bag holds nothing about propagation, and a missing value is read as on, unlike the off
    // of a newly made control.
    tree->ReadProperties(PropertyBag{{"Style", 5}});
    EXPECT_TRUE(tree->PropagateUp());
    EXPECT_TRUE(tree->PropagateDown());
    EXPECT_EQ(tree->Style(), 5);
    PropertyBag saved;
    tree->WriteProperties(saved);
    // Just Style is written: both propagation settings are on, which is what reading assumes when
    // they are missing.
    EXPECT_EQ(saved.Count(), 1u);
    std::vector<std::string> changed;
    QObject::connect(tree, &CheckTree::PropertyChanged,
                     [&](const std::string& name) { changed.push_back(name); });
    tree->SetPropagateDown(false);
    EXPECT_EQ(changed, std::vector<std::string>{"PropagateDown"});
}

TEST(ImagesTest, AddKeepsAnExistingPictureAndReadsANumericKeyAsAPosition)
{
    ImageList list;
    Images images;
    images.SetImageList(&list);
    QPixmap picture(16, 16);
    for (const char* key : {"A", "B", "C", "D", "E"})
        images.Add(picture, key);
    // The key "A" exists, so the count stays at five.
    images.Add(picture, "A");
    EXPECT_EQ(list.Count(), 5);
    // As a number, 3 is a position that is already filled, so nothing is added.
    images.Add(picture, 3);
    EXPECT_EQ(list.Count(), 5);
    images.Add(picture, "3");  // no picture keyed "3": a new one at position 3
    EXPECT_EQ(list.Count(), 6);
    // Positions count from 1, so C stood third. The new picture takes that place without a key and
    // pushes C to fourth.
    EXPECT_EQ(list.Key(3), "");
    EXPECT_EQ(list.Key(4), "C");
    // Removing an unknown key changes nothing, while removing position 3 lets C move back.
    images.Remove("Z");
    EXPECT_EQ(list.Count(), 6);
    images.Remove(3);
    EXPECT_EQ(list.Key(3), "C");
}

}  // namespace
