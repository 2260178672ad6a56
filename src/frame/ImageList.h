#pragma once
// A list of small pictures of one size, each under a key, as grids, tree
// views and tool bars take their row and button pictures from.

#include <QPixmap>
#include <QSize>

#include <map>
#include <string>
#include <vector>

class ImageList {
public:
    explicit ImageList(QSize size) : size_(size) {}

    QSize ImageSize() const { return size_; }

    void Add(const std::string& key, QPixmap picture);
    bool Exists(const std::string& key) const;
    // The picture under the key; a null picture for a key not in the list.
    QPixmap Picture(const std::string& key) const;
    // The keys in the order they were added.
    const std::vector<std::string>& Keys() const { return keys_; }

private:
    QSize size_;
    std::map<std::string, QPixmap> pictures_;
    std::vector<std::string> keys_;
};
