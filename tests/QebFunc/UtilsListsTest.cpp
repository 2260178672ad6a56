/*
 * Exercises the list helpers: finding and filling items in combo boxes and list widgets, testing
 * and clearing keyed collections, and loading a list from a query. The widgets are used without
 * being shown, and item numbers are read back through Utils::ItemDataRole. A small collection
 * class stands in for the program's own, so the templates meet both ways in which a lookup can
 * fail. The database tests share a fixture that builds a fresh file for each test.
 */
#include "QebFunc/UtilsLists.h"

#include "platform/ado/Connection.h"

#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// A keyed collection as the program keeps them: items by 1-based position or
// by key; a missing one raises.
template <typename T>
class KeyedCollection {
public:
    void Add(const std::string& key, T item) { items_.emplace_back(key, std::move(item)); }
    // Position 0 becomes -1 and wraps to a huge index in the cast, so at() throws
    // std::out_of_range for it just as for a position past the end.
    const T& Item(int position) const { return items_.at(static_cast<std::size_t>(position - 1)).second; }
    // Keys are compared exactly, case included. A missing key raises ado::Error, another type than
    // the one a bad position raises, so a caller that tests for existence has to cope with both.
    const T& Item(const std::string& key) const
    {
        for (const auto& [k, item] : items_)
            if (k == key)
                return item;
        throw ado::Error(5, "Ongeldige procedure-aanroep of ongeldig argument");
    }
    int Count() const { return static_cast<int>(items_.size()); }
    // The position is not checked here: it must lie between 1 and Count(), or the erase is
    // undefined.
    void Remove(int position) { items_.erase(items_.begin() + (position - 1)); }

private:
    std::vector<std::pair<std::string, T>> items_;
};

// Carries no data, because the tests need just a pointer that is set or null.
struct Thing {};

std::vector<std::string> Texts(const QComboBox& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i)
        texts.push_back(list.itemText(i).toStdString());
    return texts;
}

std::vector<int> Data(const QComboBox& list)
{
    std::vector<int> data;
    // An item without a number would read as 0 here, since toInt on an empty value gives 0.
    for (int i = 0; i < list.count(); ++i)
        data.push_back(list.itemData(i, Utils::ItemDataRole).toInt());
    return data;
}

TEST(UtilsListsTest, FindItemDataByTextFindsTheFirstItemThatBeginsWithIt)
{
    QComboBox list;
    Utils::FillListBox(list, {"Alpha", "Beta", "Beta2"}, {});
    // Zero going in leaves the length to the search text; it comes back as 4, the length of
    // "beta".
    int length = 0;
    EXPECT_EQ(Utils::FindItemData(list, "beta", Utils::idmlist, length), 1);
    EXPECT_EQ(length, 4);
    // "Beta" is passed over because the item has to begin with the search text, not the other way
    // round.
    EXPECT_EQ(Utils::FindItemData(list, "BETA2", Utils::idmlist), 2);
    EXPECT_EQ(Utils::FindItemData(list, "gamma", Utils::idmlist), -1);
    // Each text begins with the empty text, so this case needs its own answer or it would find
    // item 0.
    EXPECT_EQ(Utils::FindItemData(list, "", Utils::idmlist), -1);
    EXPECT_EQ(Utils::FindItemData(list, ado::Variant::Null(), Utils::idmlist), -1);
    length = 2;
    // Over two characters "Bx" differs from "Be" at the second, so nothing matches, while "al"
    // fits the start of "Alpha" whatever its case.
    EXPECT_EQ(Utils::FindItemData(list, "Bx", Utils::idmlist, length), -1);
    EXPECT_EQ(Utils::FindItemData(list, "al", Utils::idmlist, length), 0);
    EXPECT_EQ(Utils::FindItemData(list, "Alpha", 3), -1);  // no such mode

    QComboBox empty;
    EXPECT_EQ(Utils::FindItemData(empty, "Alpha", Utils::idmlist), -1);
}

TEST(UtilsListsTest, FindItemDataByNumberComparesTheItemData)
{
    QListWidget list;
    Utils::FillListBox(list, {"a", "b", "c"}, {10, 20, 20});
    // Two items carry 20; the first of them, at index 1, wins.
    EXPECT_EQ(Utils::FindItemData(list, 20, Utils::idmData), 1);
    EXPECT_EQ(Utils::FindItemData(list, "20", Utils::idmData), 1);
    // The fraction is lost on the way to a whole number, so 10.4 finds the item with 10.
    EXPECT_EQ(Utils::FindItemData(list, 10.4, Utils::idmData), 0);
    EXPECT_EQ(Utils::FindItemData(list, 30, Utils::idmData), -1);
    EXPECT_EQ(Utils::FindItemData(list, "abc", Utils::idmData), -1);
    // This value does not fit in a 32-bit item number; it has to count as not found instead of
    // overflowing into some other number.
    EXPECT_EQ(Utils::FindItemData(list, 1e12, Utils::idmData), -1);
    EXPECT_EQ(Utils::FindItemData(list, ado::Variant::Null(), Utils::idmData), -1);
}

TEST(UtilsListsTest, FillListBoxGivesShortItemDataTheItemsIndex)
{
    QComboBox list;
    list.addItem("old");
    // The old item is cleared first, and the result is the number of items in the list afterwards.
    // The third text has no number of its own and gets its index, 2.
    EXPECT_EQ(Utils::FillListBox(list, {"een", "twee", "drie"}, {-2, -1}), 3);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"een", "twee", "drie"}));
    EXPECT_EQ(Data(list), (std::vector<int>{-2, -1, 2}));
    // With false the list is kept, so the result is 4, the whole list, and not the 1 item added.
    EXPECT_EQ(Utils::FillListBox(list, {"vier"}, {7}, false), 4);
    EXPECT_EQ(Data(list).back(), 7);
}

TEST(UtilsListsTest, ItemExistsTellsUsableItems)
{
    KeyedCollection<std::shared_ptr<Thing>> objects;
    objects.Add("a", std::make_shared<Thing>());
    // A key that is present but holds a null pointer does not count as an existing item.
    objects.Add("n", nullptr);
    EXPECT_TRUE(Utils::ItemExists(objects, "a"));
    EXPECT_TRUE(Utils::ItemExists(objects, 1));
    EXPECT_FALSE(Utils::ItemExists(objects, "n"));

    KeyedCollection<ado::Variant> values;
    values.Add("a", "x");
    // A variant without a value counts as missing, whereas the empty text under "d" is a value and
    // counts as present.
    values.Add("b", ado::Variant());
    values.Add("d", "");
    EXPECT_TRUE(Utils::ItemExists(values, "a"));
    EXPECT_FALSE(Utils::ItemExists(values, "b"));
    EXPECT_TRUE(Utils::ItemExists(values, "d"));
    EXPECT_FALSE(Utils::ItemExists(values, "c"));
    // The collection has three items, so 4 lies past the end and 0 before the start; both must
    // give false without letting the exception out.
    EXPECT_FALSE(Utils::ItemExists(values, 4));
    EXPECT_FALSE(Utils::ItemExists(values, 0));

    // A null collection simply has no items, and asking it is no error.
    const KeyedCollection<ado::Variant>* none = nullptr;
    EXPECT_FALSE(Utils::ItemExists(none, "a"));
    auto shared = std::make_shared<KeyedCollection<ado::Variant>>(values);
    // Position 3 is the empty text stored under "d".
    EXPECT_TRUE(Utils::ItemExists(shared, 3));
}

TEST(UtilsListsTest, ClearListEmptiesAndOptionallyReleases)
{
    KeyedCollection<ado::Variant> empty;
    Utils::ClearList(empty);
    EXPECT_EQ(empty.Count(), 0);

    auto values = std::make_shared<KeyedCollection<ado::Variant>>();
    values->Add("a", 1);
    values->Add("b", 2);
    // A second owner makes it visible whether the collection itself was emptied or the pointer was
    // merely dropped.
    const auto held = values;
    Utils::ClearList(values);
    EXPECT_EQ(values->Count(), 0);
    held->Add("c", 3);
    // With true the pointer is reset as well, but the collection is emptied first: held, which had
    // just received "c", ends with a count of 0.
    Utils::ClearList(values, true);
    EXPECT_EQ(values, nullptr);
    EXPECT_EQ(held->Count(), 0);

    std::shared_ptr<KeyedCollection<ado::Variant>> missing;
    // Clearing through a null pointer raises, unlike ItemExists, which answers false for one.
    EXPECT_THROW(Utils::ClearList(missing), ado::Error);
}

// A small plan database with units, one of them without a text.
class DataListboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The apostrophe and the blank in the name check that the path is passed on as it is when
        // the database is made and opened.
        const std::string path = dir_.filePath("plan's lijst.mjp").toStdString();
        ado::Connection::CreateDatabase(path);
        db_.Open(path);
        db_.Execute("CREATE TABLE Eenheid (ID_Eenheid INTEGER, sEenheid TEXT(20), sOmschrijving TEXT(50))");
        // The texts are not in alphabetical order, so a list that sorted its items would show up
        // in the tests.
        const std::vector<std::vector<ado::Variant>> rows = {
            {11, "m2", "vierkante meter"},
            {12, "m1", "strekkende meter"},
            {13, "st", "stuks"},
        };
        for (const auto& row : rows)
            db_.Execute("INSERT INTO Eenheid VALUES (?, ?, ?)", row);
    }

    // Members are destroyed in reverse order, so the connection goes before the directory that
    // holds its file; keep dir_ declared first.
    QTemporaryDir dir_;
    ado::Connection db_;
};

TEST_F(DataListboxTest, JoinsTheShownFieldsAndTakesTheItemNumberColumn)
{
    QComboBox list;
    // Two fields take one separator, placed between them. The blanks around the second field name
    // must be trimmed before the column is looked up.
    Utils::DataListbox(db_, list, "SELECT * FROM Eenheid ORDER BY ID_Eenheid", "ID_Eenheid",
                       {"sEenheid", " sOmschrijving "}, {" - "});
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"m2 - vierkante meter", "m1 - strekkende meter",
                                                     "st - stuks"}));
    EXPECT_EQ(Data(list), (std::vector<int>{11, 12, 13}));
}

TEST_F(DataListboxTest, FirstEmptyItemAndCountedItemNumbers)
{
    QListWidget list;
    // Without a number column the rows are counted. The blank first item has 0, and the first row
    // gets 2 because it is the second item in the list.
    Utils::DataListbox(db_, list, "SELECT sEenheid FROM Eenheid ORDER BY ID_Eenheid", "",
                       {"sEenheid"}, {}, true);
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.item(0)->text(), "");
    std::vector<int> data;
    for (int i = 0; i < list.count(); ++i)
        data.push_back(list.item(i)->data(Utils::ItemDataRole).toInt());
    EXPECT_EQ(data, (std::vector<int>{0, 2, 3, 4}));
}

TEST_F(DataListboxTest, AppendsWithoutClearing)
{
    QComboBox list;
    list.addItem("eerder", 99);
    // The two flags at the end are the blank first item and the clearing of the list; both are
    // off, so "eerder" stays.
    Utils::DataListbox(db_, list, "SELECT * FROM Eenheid WHERE ID_Eenheid = 13", "ID_Eenheid",
                       {"sEenheid"}, {}, false, false);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"eerder", "st"}));

    db_.Execute("INSERT INTO Eenheid VALUES (20, '', 'leeg')");
    Utils::DataListbox(db_, list, "SELECT * FROM Eenheid WHERE ID_Eenheid = 20", "ID_Eenheid",
                       {"sEenheid"}, {}, false, false);  // an empty text adds nothing
    EXPECT_EQ(list.count(), 2);
}

TEST_F(DataListboxTest, NullColumnsReadAsEmptyAndRowsWithoutItemNumberAreLeftOut)
{
    // Row 14 has two nulls, yet its text is the separator, one blank, and so it is not empty and
    // is added. The row without a number is skipped, and the filling goes on to the rows after it.
    db_.Execute("INSERT INTO Eenheid VALUES (14, NULL, NULL)");
    db_.Execute("INSERT INTO Eenheid VALUES (NULL, 'zonder', 'nummer')");
    db_.Execute("INSERT INTO Eenheid VALUES (16, NULL, 'alleen omschrijving')");
    db_.Execute("INSERT INTO Eenheid VALUES (17, 'kg', 'kilogram')");
    QComboBox list;
    Utils::DataListbox(db_, list, "SELECT * FROM Eenheid WHERE ID_Eenheid > 13 OR ID_Eenheid IS NULL ORDER BY rowid",
                       "ID_Eenheid", {"sEenheid", "sOmschrijving"}, {" "});
    EXPECT_EQ(Texts(list), (std::vector<std::string>{" ", " alleen omschrijving", "kg kilogram"}));
    EXPECT_EQ(Data(list), (std::vector<int>{14, 16, 17}));
}

TEST_F(DataListboxTest, AFailingQueryLeavesTheListEmptiedWithoutAnError)
{
    QComboBox list;
    list.addItem("eerder");
    // The old item is gone although the query failed, and no exception reaches the caller.
    Utils::DataListbox(db_, list, "SELECT * FROM Bestaat_Niet", "", {"sEenheid"}, {});
    EXPECT_EQ(list.count(), 0);
}

TEST_F(DataListboxTest, AMissingColumnOrSeparatorStopsTheFillingQuietly)
{
    QComboBox list;
    // Two fields need one separator and none is given, so the filling stops before the first item
    // is added.
    Utils::DataListbox(db_, list, "SELECT * FROM Eenheid ORDER BY ID_Eenheid", "",
                       {"sEenheid", "sOmschrijving"}, {});
    EXPECT_EQ(list.count(), 0);
    Utils::DataListbox(db_, list, "SELECT * FROM Eenheid ORDER BY ID_Eenheid", "ID_Bestaat_Niet",
                       {"sEenheid"}, {});
    EXPECT_EQ(list.count(), 0);
    // With no fields to show there is no text to build, so the list stays empty even though the
    // query has rows.
    Utils::DataListbox(db_, list, "SELECT * FROM Eenheid", "", {}, {});
    EXPECT_EQ(list.count(), 0);
}

}  // namespace
