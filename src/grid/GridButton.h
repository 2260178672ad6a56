#pragma once
// One button of a grid's tool bar: its key, by which the host and the grid
// know it ("New" and "Delete" are also reached by the Insert and Delete
// keys), its picture's key in the tool images, and its state.

#include <string>

class QAction;

class GridButton {
public:
    GridButton(QAction* action, std::string key, std::string imageKey);

    const std::string& Key() const { return key_; }
    const std::string& Image() const { return imageKey_; }
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    std::string ToolTipText() const;
    void SetToolTipText(const std::string& text);
    QAction* Action() const { return action_; }

private:
    QAction* action_;
    std::string key_;
    std::string imageKey_;
};
