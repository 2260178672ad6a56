#pragma once
// The grid's picture list as it offers it to hosts (Grid::IImages): adds a
// picture to the image list it serves unless one is there under that key.

#include <QPixmap>

#include <string>

class ImageList;

class clsImages {
public:
    ImageList* Images() const { return imageList_; }
    void SetImageList(ImageList* imageList) { imageList_ = imageList; }

    // Nothing happens without a list or when the key is taken.
    void add(const QPixmap& picture, const std::string& key);

private:
    ImageList* imageList_ = nullptr;
};
