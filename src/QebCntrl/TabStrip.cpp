/*
 * Keeps each tab's key in the tab's own data, so keys move and vanish with their tabs and no
 * second list is needed. Lookups by position or key go through Item, which raises an error instead
 * of returning a missing index. Adding and removing raise a flag that the tab control reads when
 * the selection changes.
 */
#include "QebCntrl/TabStrip.h"

#include "platform/ado/Error.h"

#include <QKeyEvent>

namespace QebCntrl {

namespace {

constexpr long kIndexOutOfBounds = 35600;
constexpr long kElementNotFound = 35601;
constexpr long kKeyNotUnique = 35602;

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("tabTab"));
    setFocusPolicy(Qt::StrongFocus);
    setExpanding(false);
}

void TabStrip::Add(const std::string& sKey, const std::string& sCaption)
{
    // Only non-empty keys must be unique; several tabs may have an empty one.
    if (!sKey.empty() && Find(sKey) >= 0)
        throw ado::Error(kKeyNotUnique, "De sleutel is niet uniek in de verzameling", "TabStrip");
    // The first tab added becomes current inside addTab, before its key is stored; the flag keeps
    // the control from asking the host about that change.
    arranging_ = true;
    const int index = addTab(QString::fromStdString(sCaption));
    setTabData(index, QString::fromStdString(sKey));
    arranging_ = false;
}

int TabStrip::Item(const ado::Variant& vIndexKey) const
{
    if (vIndexKey.IsNumeric()) {
        const auto position = vIndexKey.ToLong();
        if (position < 1 || position > count())
            throw ado::Error(kIndexOutOfBounds, "Index buiten bereik", "TabStrip");
        return static_cast<int>(position - 1);
    }
    const int index = Find(vIndexKey.ToText());
    if (index < 0)
        throw ado::Error(kElementNotFound, "Element niet gevonden", "TabStrip");
    return index;
}

void TabStrip::Remove(const ado::Variant& vIndexKey)
{
    // Looked up before the flag is raised, so an unknown key or position can't leave it set.
    const int index = Item(vIndexKey);
    arranging_ = true;
    removeTab(index);
    arranging_ = false;
}

std::string TabStrip::Key(int index) const
{
    return tabData(index).toString().toStdString();
}

std::string TabStrip::Caption(const ado::Variant& vIndexKey) const
{
    return tabText(Item(vIndexKey)).toStdString();
}

void TabStrip::SetCaption(const ado::Variant& vIndexKey, const std::string& sCaption)
{
    setTabText(Item(vIndexKey), QString::fromStdString(sCaption));
}

void TabStrip::keyPressEvent(QKeyEvent* event)
{
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    if (control && count() > 0 && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // Stepping back adds count() - 1 to keep the sum from going negative: with four tabs,
        // index 0 gives (0 + 3) % 4 = 3, the last tab.
        const int step = event->key() == Qt::Key_Backtab ? count() - 1 : 1;
        setCurrentIndex((currentIndex() + step) % count());
        return;
    }
    QTabBar::keyPressEvent(event);
}

int TabStrip::Find(const std::string& sKey) const
{
    const QString key = QString::fromStdString(sKey);
    for (int i = 0; i < count(); ++i) {
        if (tabData(i).toString() == key)
            return i;
    }
    return -1;
}

}  // namespace QebCntrl
