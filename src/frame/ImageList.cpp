/*
 * Pairs a map for lookup with a vector that remembers insertion order.
 */
#include "frame/ImageList.h"

#include <utility>

void ImageList::Add(const std::string& key, QPixmap picture)
{
    // Checked before the map write; a replaced picture keeps its key's place.
    if (!Exists(key)) keys_.push_back(key);
    pictures_[key] = std::move(picture);
}

bool ImageList::Exists(const std::string& key) const
{
    return pictures_.count(key) != 0;
}

QPixmap ImageList::Picture(const std::string& key) const
{
    const auto found = pictures_.find(key);
    return found == pictures_.end() ? QPixmap() : found->second;
}
