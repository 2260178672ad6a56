#pragma once
// A list of small pictures of one size, each found by its 1-based position or
// by its key, as tree views and their items address them.

#include "platform/ado/Variant.h"

#include <QPixmap>
#include <QString>

#include <vector>

namespace QebCntrl {

class ImageList {
public:
    explicit ImageList(int nSize = 16) : size_(nSize) {}

    int ImageWidth() const { return size_; }
    int Count() const { return static_cast<int>(pictures_.size()); }

    // The 1-based position of the picture that vIndex names: a number is a
    // position, a text a key (case matters). 0 when there is none.
    int Find(const ado::Variant& vIndex) const;
    bool Contains(const ado::Variant& vIndex) const { return Find(vIndex) > 0; }

    // Inserts the picture at nPosition (1-based; 0 appends) under sKey, which
    // may be empty. A key already in use or a position past the end raises
    // ado::Error.
    void Add(const QPixmap& picture, const QString& sKey = {}, int nPosition = 0);
    // Removes the picture vIndex names; ado::Error when there is none.
    void Remove(const ado::Variant& vIndex);

    QPixmap Picture(int nPosition) const;  // null for a position without one
    QString Key(int nPosition) const;

private:
    struct Entry {
        QString key;
        QPixmap picture;
    };

    int size_;
    std::vector<Entry> pictures_;
};

}  // namespace QebCntrl
