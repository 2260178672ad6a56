#pragma once
// The buttons of a grid's tool bar, as the host fills them (ToolsInit) and
// enables them (ToolsAvailable): keyed without regard to case, in the order
// they were added. A button's picture comes from the tool images that the
// host handed to the grid (Grid::SetToolImages) under the button's image key.

#include "grid/GridButton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ImageList;
class QToolBar;

class GridButtons {
public:
    explicit GridButtons(QToolBar& toolBar);
    ~GridButtons();

    // Adds a button; a key that is there already gives that button.
    GridButton& Add(const std::string& key, const std::string& toolTip = {},
                    const std::string& imageKey = {});
    // By key (any case) or 1-based index; nullptr when there is none.
    GridButton* Item(const std::string& key) const;
    GridButton* Item(long index) const;
    long Count() const { return long(buttons_.size()); }
    void Clear();

    void SetImages(const ImageList* images) { images_ = images; }
    const ImageList* Images() const { return images_; }

    // Raised with the button the user clicked.
    std::function<void(GridButton&)> clicked;

private:
    QToolBar& toolBar_;
    const ImageList* images_ = nullptr;
    std::vector<std::unique_ptr<GridButton>> buttons_;
};
