/*
 * Keeps a tool bar button's enabled, visible and tool tip state in its QAction alone, so nothing
 * is cached beside it; the action is held by plain pointer and not deleted here.
 */
#include "grid/GridButton.h"

#include <QAction>

GridButton::GridButton(QAction* action, std::string key, std::string imageKey)
    : action_(action), key_(std::move(key)), imageKey_(std::move(imageKey))
{
}

bool GridButton::Enabled() const { return action_->isEnabled(); }
void GridButton::SetEnabled(bool enabled) { action_->setEnabled(enabled); }
bool GridButton::Visible() const { return action_->isVisible(); }
void GridButton::SetVisible(bool visible) { action_->setVisible(visible); }
std::string GridButton::ToolTipText() const { return action_->toolTip().toStdString(); }
void GridButton::SetToolTipText(const std::string& text) { action_->setToolTip(QString::fromStdString(text)); }
