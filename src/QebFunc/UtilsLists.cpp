/*
 * Fills and searches combo boxes and list widgets with one set of templates. Small overloads of
 * ItemCount, ItemText, ItemData and AddItem hide the differences between the two widgets, and the
 * public functions merely pick the widget type. Searches go through FindItem, which turns failures
 * into -1; fills come either from vectors through Fill or from a query through FillFromQuery. The
 * number stored under ItemDataRole when filling is the one FindByData compares later.
 */
#include "QebFunc/UtilsLists.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QComboBox>
#include <QListWidget>

#include <limits>

namespace Utils {

namespace {

// The few members of a list or combo box that the helpers use, alike for both.
int ItemCount(const QComboBox& list) { return list.count(); }
int ItemCount(const QListWidget& list) { return list.count(); }

QString ItemText(const QComboBox& list, int index) { return list.itemText(index); }
QString ItemText(const QListWidget& list, int index) { return list.item(index)->text(); }

int ItemData(const QComboBox& list, int index)
{
    return list.itemData(index, ItemDataRole).toInt();
}
int ItemData(const QListWidget& list, int index)
{
    return list.item(index)->data(ItemDataRole).toInt();
}

// QComboBox stores this third argument under Qt::UserRole, the same role as ItemDataRole.
void AddItem(QComboBox& list, const QString& text, int data) { list.addItem(text, data); }
void AddItem(QListWidget& list, const QString& text, int data)
{
    // Giving the list as parent both appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(text, &list);
    item->setData(ItemDataRole, data);
}

// An item number as the lists keep it: a whole 32-bit number, rounded as the
// platform always did; anything else raises.
int ToItemNumber(const ado::Variant& value)
{
    const std::int64_t number = value.ToLong();
    // ToLong yields 64 bits, so the range is checked before the cast could change the number.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw ado::Error(ado::err::kOverflow, "Overloop", "Utils");
    return static_cast<int>(number);
}

template <typename List>
int FindByText(const List& list, const ado::Variant& ID, int& nLength)
{
    const QString wanted = QString::fromStdString(ID.ToText());
    // nLength is the caller's variable, so the length derived here is handed back.
    if (nLength < 1)
        nLength = static_cast<int>(wanted.size());
    // An empty ID matches nothing; without this, left(0) would equal the empty key on the first
    // item.
    if (nLength < 1)
        return -1;
    const QString key = wanted.toUpper();
    for (int i = 0; i < ItemCount(list); ++i) {
        // The item is cut to nLength but the key is not. For ID "ab" with nLength 0, the length
        // becomes 2 and "ABC" matches; with nLength 3, "ABC" does not match but "AB" does.
        if (ItemText(list, i).left(nLength).toUpper() == key)
            return i;
    }
    return -1;
}

template <typename List>
int FindByData(const List& list, const ado::Variant& ID)
{
    const int wanted = ToItemNumber(ID);
    for (int i = 0; i < ItemCount(list); ++i) {
        if (ItemData(list, i) == wanted)
            return i;
    }
    return -1;
}

// Shared entry for both search modes. A Null ID, an empty list, an unknown mode and an ID that
// cannot be converted all give -1.
template <typename List>
int FindItem(const List& list, const ado::Variant& ID, int eMode, int& nLength)
{
    try {
        if (ID.IsNull() || ItemCount(list) <= 0)
            return -1;
        switch (eMode) {
        case idmlist: return FindByText(list, ID, nLength);
        case idmData: return FindByData(list, ID);
        default: return -1;
        }
    } catch (const std::exception&) {
        return -1;
    }
}

template <typename List>
int Fill(List& list, const std::vector<std::string>& sList, const std::vector<int>& nItems,
         bool bClear)
{
    if (bClear)
        list.clear();
    for (std::size_t i = 0; i < sList.size(); ++i) {
        // The fallback number is the position in sList, not in the widget. With three texts and
        // nItems {7}, the data become 7, 1 and 2, also when older items were kept.
        const int data = i < nItems.size() ? nItems[i] : static_cast<int>(i);
        AddItem(list, QString::fromStdString(sList[i]), data);
    }
    return ItemCount(list);
}

// The text of a row's item: the shown columns joined by their separators. A
// Null column reads as an empty text.
std::string RowText(ado::Recordset& rs, const std::vector<std::string>& fields,
                    const std::vector<std::string>& separators)
{
    std::string text;
    for (std::size_t j = 0; j < fields.size(); ++j) {
        // at() raises when there are too few separators, which FillFromQuery catches to end the
        // filling.
        if (j > 0)
            text += separators.at(j - 1);
        const QString name = QString::fromStdString(fields[j]).trimmed();
        const ado::Variant& value = rs.Fields(name.toStdString()).Value();
        if (!value.IsNull())
            text += value.ToText();
    }
    return text;
}

// The item number of a row, or nothing when the row has none that fits.
std::optional<int> RowItemNumber(ado::Recordset& rs, const std::string& column)
{
    // Read outside the try block on purpose: a missing column ends the whole filling, while a
    // value that does not convert below only drops its own row.
    const ado::Variant& value = rs.Fields(column).Value();  // a missing column raises
    try {
        return ToItemNumber(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <typename List>
void FillFromQuery(ado::Connection& connection, List& list, const std::string& sql,
                   const std::string& itemData, const std::vector<std::string>& fields,
                   const std::vector<std::string>& separators, bool firstEmpty, bool clear)
{
    // Clearing comes before the field check, so a call without fields still empties the list.
    if (clear)
        list.clear();
    if (fields.empty())
        return;
    ado::Recordset rs;
    try {
        rs.Open(sql, connection, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
        // A statement that returns no rows can leave the recordset closed, and reading it would
        // then raise.
        if (rs.State() != ado::adStateOpen)
            return;
        // Added only once the query is open, so a refused query leaves no empty item behind.
        if (firstEmpty)
            AddItem(list, QString(), 0);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const std::string text = RowText(rs, fields, separators);
            if (text.empty())
                continue;
            // Without an item column the number is the item's 1-based place in the widget. After
            // an empty first item in a cleared list the first row gets 2, and skipped rows use up
            // no number.
            const std::optional<int> number =
                itemData.empty() ? std::optional<int>(ItemCount(list) + 1) : RowItemNumber(rs, itemData);
            if (number)
                AddItem(list, QString::fromStdString(text), *number);
        }
    } catch (const std::exception&) {
        // The items added so far stay; the list is not half-right in any other way.
    }
    // Placed after the catch so that the recordset is also closed when a row failed halfway.
    if (rs.State() == ado::adStateOpen)
        rs.Close();
}

}  // namespace

int FindItemData(const QComboBox& Lst, const ado::Variant& ID, int eMode, int& nLength)
{
    return FindItem(Lst, ID, eMode, nLength);
}

int FindItemData(const QComboBox& Lst, const ado::Variant& ID, int eMode)
{
    // Starting at 0 makes the search use the full length of ID; the length written back is
    // dropped.
    int nLength = 0;
    return FindItem(Lst, ID, eMode, nLength);
}

int FindItemData(const QListWidget& Lst, const ado::Variant& ID, int eMode, int& nLength)
{
    return FindItem(Lst, ID, eMode, nLength);
}

int FindItemData(const QListWidget& Lst, const ado::Variant& ID, int eMode)
{
    int nLength = 0;
    return FindItem(Lst, ID, eMode, nLength);
}

int FillListBox(QComboBox& Lst, const std::vector<std::string>& sList,
                const std::vector<int>& nItems, bool bClear)
{
    return Fill(Lst, sList, nItems, bClear);
}

int FillListBox(QListWidget& Lst, const std::vector<std::string>& sList,
                const std::vector<int>& nItems, bool bClear)
{
    return Fill(Lst, sList, nItems, bClear);
}

}  // namespace Utils

namespace Utils {

void DataListbox(ado::Connection& cnConnect, QComboBox& Lst, const std::string& sSQL,
                 const std::string& sItemData, const std::vector<std::string>& sFields,
                 const std::vector<std::string>& sSeparators, bool bFirstEmpty, bool bClear)
{
    FillFromQuery(cnConnect, Lst, sSQL, sItemData, sFields, sSeparators, bFirstEmpty, bClear);
}

void DataListbox(ado::Connection& cnConnect, QListWidget& Lst, const std::string& sSQL,
                 const std::string& sItemData, const std::vector<std::string>& sFields,
                 const std::vector<std::string>& sSeparators, bool bFirstEmpty, bool bClear)
{
    FillFromQuery(cnConnect, Lst, sSQL, sItemData, sFields, sSeparators, bFirstEmpty, bClear);
}

}  // namespace Utils
