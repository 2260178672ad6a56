/*
 * Makes tool bar actions together with the button objects that stand for them, and passes their
 * clicks on to one handler. Images must be set before buttons are added, since a picture is looked
 * up only while adding. Clearing ends both, so pointers and references handed out earlier must not
 * be used after it.
 */
#include "grid/GridButtons.h"

#include "frame/ImageList.h"
#include "grid/ColumnText.h"

#include <QAction>
#include <QToolBar>

GridButtons::GridButtons(QToolBar& toolBar) : toolBar_(toolBar) {}

GridButtons::~GridButtons() = default;

GridButton& GridButtons::Add(const std::string& key, const std::string& toolTip, const std::string& imageKey)
{
    // The button found keeps its tool tip and picture; those passed now are dropped.
    if (GridButton* there = Item(key)) return *there;
    QAction* action = toolBar_.addAction(QString::fromStdString(toolTip.empty() ? key : toolTip));
    action->setToolTip(QString::fromStdString(toolTip));
    if (images_ && !imageKey.empty() && images_->Exists(imageKey)) action->setIcon(images_->Picture(imageKey));
    buttons_.push_back(std::make_unique<GridButton>(action, key, imageKey));
    GridButton* button = buttons_.back().get();
    // The handler is read at click time, so it may be set after the buttons are added.
    QObject::connect(action, &QAction::triggered, action, [this, button] {
        if (clicked) clicked(*button);
    });
    return *button;
}

GridButton* GridButtons::Item(const std::string& key) const
{
    for (const auto& button : buttons_)
        if (ColumnText::SameKey(button->Key(), key)) return button.get();
    return nullptr;
}

GridButton* GridButtons::Item(long index) const
{
    if (index < 1 || index > Count()) return nullptr;
    return buttons_[std::size_t(index - 1)].get();
}

void GridButtons::Clear()
{
    for (const auto& button : buttons_) {
        toolBar_.removeAction(button->Action());
        // The button goes now, its action after the current event: nothing
        // may reach the button through the action in between.
        QObject::disconnect(button->Action(), &QAction::triggered, nullptr, nullptr);
        button->Action()->deleteLater();
    }
    buttons_.clear();
}
