#pragma once
// The list in which a sort order is laid out: the plan's levels in level
// order, which stay where they are, with sort codes placed between them. A
// level row has the key "LVL" + its level number, a sort code row "SRT" + its
// ID and, as its tag, "LVL" + the code's own level. A code moves up past
// anything, but down only past levels above its own one, so it always stays
// above its own level.

#include <QTreeWidget>

#include <string>

class SortOrderList : public QTreeWidget {
public:
    explicit SortOrderList(QWidget* parent = nullptr);

    // The number behind the three-letter prefix of a key or tag; 0 when
    // there is none.
    static long Number(const std::string& key);

    void AddLevel(long level, const std::string& text, long kind);
    // A code row directly before the level row "LVL" + `above`, or at the end
    // when that level is not listed; it becomes the selected row.
    void InsertCode(long id, const std::string& text, long ownLevel, long above);

    int Count() const { return topLevelItemCount(); }
    std::string Key(int index) const;
    std::string Tag(int index) const;
    std::string Text(int index) const;
    bool IsCode(int index) const;
    int Find(const std::string& key) const;
    // The place of the selected row, or -1.
    int Selected() const;
    void Select(int index);

    bool CanMoveUp() const;
    bool CanMoveDown() const;
    bool CanDelete() const;
    // Moves the selected code one place; false when it may not move.
    bool MoveSelected(int step);
    // Removes the selected code and selects the first row; its ID, or 0.
    long DeleteSelected();

private:
    QTreeWidgetItem* MakeCode(long id, const std::string& text, const std::string& tag) const;
};
