#pragma once
// The pictures of a check-box tree as its host adds and removes them.

#include "platform/ado/Variant.h"

#include <QPixmap>

namespace QebCntrl {

class ImageList;

class Images {
public:
    QebCntrl::ImageList* ImageList() const { return imageList_; }
    void SetImageList(QebCntrl::ImageList* list) { imageList_ = list; }

    // Adds the picture unless one is found under vKey: a number, or a text
    // that reads as one, inserts it at that position without a key; any other
    // text appends it under that key. Failures change nothing.
    void Add(const QPixmap& oPicture, const ado::Variant& vKey);
    // Removes the picture under that key or position; failures are ignored.
    void Remove(const ado::Variant& vKey);

private:
    QebCntrl::ImageList* imageList_ = nullptr;
};

}  // namespace QebCntrl
