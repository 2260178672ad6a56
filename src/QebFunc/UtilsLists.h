#pragma once
// Utils: filling and searching list and combo boxes, and testing and emptying
// keyed collections.
//
// A list item keeps its item data (a 32-bit number) under ItemDataRole; items
// without data read as 0.

#include "platform/ado/Error.h"
#include "platform/ado/Variant.h"

#include <Qt>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class QComboBox;
class QListWidget;

namespace ado {
class Connection;
}

namespace Utils {

inline constexpr int ItemDataRole = Qt::UserRole;

enum eItemDataEnum { idmlist = 1, idmData = 2 };

// The index of the first item matching ID, -1 when none does or on any failure.
// idmlist: the item's first nLength characters equal ID as text, case ignored;
// an nLength below 1 becomes the length of ID and is written back.
// idmData: the item's data equals ID as a 32-bit number.
int FindItemData(const QComboBox& Lst, const ado::Variant& ID, int eMode, int& nLength);
int FindItemData(const QComboBox& Lst, const ado::Variant& ID, int eMode);
int FindItemData(const QListWidget& Lst, const ado::Variant& ID, int eMode, int& nLength);
int FindItemData(const QListWidget& Lst, const ado::Variant& ID, int eMode);

// Adds the texts of sList; item i gets nItems[i] as its data, or i itself when
// nItems is shorter. Returns the number of items afterwards.
int FillListBox(QComboBox& Lst, const std::vector<std::string>& sList,
                const std::vector<int>& nItems, bool bClear = true);
int FillListBox(QListWidget& Lst, const std::vector<std::string>& sList,
                const std::vector<int>& nItems, bool bClear = true);

// Fills a list from a query on cnConnect: one item per row, its text the
// columns named in sFields joined by sSeparators (sSeparators[j] between field
// j and j + 1), its data the column sItemData, or the item's count when
// sItemData is empty. bFirstEmpty puts an empty item (data 0) first. A row
// whose text is empty, or whose item number is not a whole number, is left
// out; a Null column reads as an empty text. A query the database refuses, a
// missing column or separator ends the filling quietly, keeping what was added.
void DataListbox(ado::Connection& cnConnect, QComboBox& Lst, const std::string& sSQL,
                 const std::string& sItemData, const std::vector<std::string>& sFields,
                 const std::vector<std::string>& sSeparators, bool bFirstEmpty = false,
                 bool bClear = true);
void DataListbox(ado::Connection& cnConnect, QListWidget& Lst, const std::string& sSQL,
                 const std::string& sItemData, const std::vector<std::string>& sFields,
                 const std::vector<std::string>& sSeparators, bool bFirstEmpty = false,
                 bool bClear = true);

namespace detail {

template <typename T, template <typename...> class Template>
struct IsSpecialization : std::false_type {};
template <template <typename...> class Template, typename... Args>
struct IsSpecialization<Template<Args...>, Template> : std::true_type {};

// Whether an item fetched from a collection is usable: a set reference, or a
// value that is not Empty (an empty text is a value).
template <typename T>
bool HoldsItem(const T& item)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_pointer_v<U> || IsSpecialization<U, std::shared_ptr>::value ||
                  IsSpecialization<U, std::unique_ptr>::value)
        return item != nullptr;
    else if constexpr (std::is_same_v<U, ado::Variant>)
        return !item.IsEmpty();
    else if constexpr (IsSpecialization<U, std::optional>::value)
        return item.has_value() && HoldsItem(*item);
    else
        return true;
}

template <typename T>
concept PointerLike = std::is_pointer_v<T> || IsSpecialization<T, std::shared_ptr>::value ||
                      IsSpecialization<T, std::unique_ptr>::value;

}  // namespace detail

// Whether colList holds a usable item at vIndex (a 1-based position or a key),
// asked through the collection's Item member (const or not). Any failure of the lookup — a
// missing key, a position out of range, no collection at all — answers false.
template <typename Collection, typename Index>
bool ItemExists(Collection&& colList, const Index& vIndex) noexcept
{
    try {
        if constexpr (detail::PointerLike<std::remove_cvref_t<Collection>>)
            return colList != nullptr && ItemExists(*colList, vIndex);
        else
            return detail::HoldsItem(colList.Item(vIndex));
    } catch (...) {
        return false;
    }
}

// Removes the items one by one, always the one at position 1.
template <typename Collection>
    requires(!detail::PointerLike<Collection>)
void ClearList(Collection& colItems)
{
    while (colItems.Count() > 0)
        colItems.Remove(1);
}

// The same for a collection held by reference; with bNothing the caller's
// reference is released afterwards. A missing collection raises ado::Error 91.
template <typename Collection>
    requires detail::PointerLike<Collection> && (!std::is_pointer_v<Collection>)
void ClearList(Collection& colItems, bool bNothing = false)
{
    if (!colItems)
        throw ado::Error(91, "Objectvariabele of blokvariabele With is niet ingesteld", "Utils");
    ClearList(*colItems);
    if (bNothing)
        colItems.reset();
}

}  // namespace Utils
