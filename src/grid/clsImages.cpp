/*
 * Forwards pictures to a borrowed list, keeping the first under a key.
 */
#include "grid/clsImages.h"

#include "frame/ImageList.h"

void clsImages::add(const QPixmap& picture, const std::string& key)
{
    if (!imageList_ || imageList_->Exists(key)) return;
    imageList_->Add(key, picture);
}
