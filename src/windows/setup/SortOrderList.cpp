/*
 * Shows levels and sort codes as one flat list and enforces where a code may stand. Each row
 * carries its identity as hidden data in column 0: a key, and for codes a tag naming their own
 * level. The caller adds the levels in order first, then places codes among them with InsertCode.
 * Moving and deleting work on the selected row and ask the matching Can... method first, so those
 * methods hold the rules for both the buttons and the actions.
 */
#include "windows/setup/SortOrderList.h"

#include "frame/ImageKey.h"
#include "frame/frxImages.h"

#include <QHeaderView>

namespace {

// Both values are stored on column 0 under Qt's user roles, apart from the text and icon shown
// there.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

QIcon Icon(const std::string& key)
{
    const QPixmap picture = frxImages::Instance().imlGrid().Picture(key);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

}  // namespace

SortOrderList::SortOrderList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName("lvSortering");
    setColumnCount(2);
    setHeaderLabels({"Omschrijving", "Niveau"});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(frxImages::Instance().imlGrid().ImageSize());
}

// Digits only, so that "LVL12" reads as 12 and a damaged key as 0.
long SortOrderList::Number(const std::string& key)
{
    if (key.size() <= 3) return 0;
    long number = 0;
    // The prefix itself is not checked, so keys and tags of both kinds work. "LVL12" runs 0, 1,
    // 12; reading stops at the first character that is no digit.
    for (std::size_t i = 3; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])); ++i)
        number = number * 10 + (key[i] - '0');
    return number;
}

// Appends without sorting, so the order of the calls is the order of the list. A level row gets no
// tag.
void SortOrderList::AddLevel(long level, const std::string& text, long kind)
{
    auto* item = new QTreeWidgetItem({QString::fromStdString(text), QString("Niveau %1").arg(level)});
    item->setIcon(0, Icon(Utils::ImageKey(int(kind))));
    item->setData(0, kKeyRole, QString("LVL%1").arg(level));
    addTopLevelItem(item);
    // The names of levels and sort codes are read whole, whatever their length.
    resizeColumnToContents(0);
}

QTreeWidgetItem* SortOrderList::MakeCode(long id, const std::string& text, const std::string& tag) const
{
    auto* item = new QTreeWidgetItem({QString::fromStdString(text), "Sorteercode"});
    item->setIcon(0, Icon("SORTEERCODE"));
    item->setData(0, kKeyRole, QString("SRT%1").arg(id));
    item->setData(0, kTagRole, QString::fromStdString(tag));
    return item;
}

void SortOrderList::InsertCode(long id, const std::string& text, long ownLevel, long above)
{
    QTreeWidgetItem* item = MakeCode(id, text, "LVL" + std::to_string(ownLevel));
    const int place = Find("LVL" + std::to_string(above));
    // Inserting at the level's own index pushes that level down: with levels 1, 2, 3 and above =
    // 2, the code takes index 1 and level 2 moves to index 2.
    if (place >= 0) insertTopLevelItem(place, item);
    else addTopLevelItem(item);
    resizeColumnToContents(0);
    Select(indexOfTopLevelItem(item));
}

std::string SortOrderList::Key(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->data(0, kKeyRole).toString().toStdString() : std::string();
}

std::string SortOrderList::Tag(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->data(0, kTagRole).toString().toStdString() : std::string();
}

std::string SortOrderList::Text(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->text(0).toStdString() : std::string();
}

bool SortOrderList::IsCode(int index) const
{
    // True only for the prefix at position 0. An index outside the list has an empty key and so is
    // no code.
    return Key(index).rfind("SRT", 0) == 0;
}

int SortOrderList::Find(const std::string& key) const
{
    for (int i = 0; i < Count(); ++i)
        if (Key(i) == key) return i;
    return -1;
}

int SortOrderList::Selected() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.front());
}

void SortOrderList::Select(int index)
{
    QTreeWidgetItem* item = topLevelItem(index);
    if (!item) return;
    setCurrentItem(item);
    item->setSelected(true);
}

bool SortOrderList::CanMoveUp() const
{
    const int i = Selected();
    // Row 0 has nothing above it, and level rows do not move.
    return i > 0 && IsCode(i);
}

// Level numbers are compared as numbers, so that level 10 stays below 9.
bool SortOrderList::CanMoveDown() const
{
    const int i = Selected();
    if (i < 0 || i + 1 >= Count() || !IsCode(i)) return false;
    const std::string next = Key(i + 1);
    // A code with tag "LVL10" may pass level 9, since 9 < 10, but stops at level 10. Another code
    // directly below stops it as well.
    return next.rfind("LVL", 0) == 0 && Number(next) < Number(Tag(i));
}

bool SortOrderList::CanDelete() const
{
    const int i = Selected();
    return i >= 0 && IsCode(i);
}

// The step is meant to be -1 or 1: the checks look at the direct neighbour only.
bool SortOrderList::MoveSelected(int step)
{
    if (step < 0 ? !CanMoveUp() : !CanMoveDown()) return false;
    const int i = Selected();
    QTreeWidgetItem* item = takeTopLevelItem(i);
    // Taking the row out closes the gap, so i + step is already its final index. From row 3 with
    // step 1, the old row 4 has become 3 and the code goes in at 4.
    insertTopLevelItem(i + step, item);
    clearSelection();
    Select(i + step);
    return true;
}

long SortOrderList::DeleteSelected()
{
    if (!CanDelete()) return 0;
    const int i = Selected();
    // Read before the row is deleted, since the key goes with it.
    const long id = Number(Key(i));
    // takeTopLevelItem hands ownership to the caller, so the item has to be deleted here.
    delete takeTopLevelItem(i);
    if (Count() > 0) Select(0);
    return id;
}
