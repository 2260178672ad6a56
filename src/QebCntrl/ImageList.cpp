/*
 * Keeps pictures in a vector whose order gives their 1-based positions. Find turns a number or key
 * into a position, with 0 for a miss, and Add and Remove build on it, raising ado::Error before
 * they change anything.
 */
#include "QebCntrl/ImageList.h"

#include "platform/ado/Error.h"

namespace QebCntrl {

namespace {

constexpr long kIndexOutOfBounds = 35600;
constexpr long kElementNotFound = 35601;
constexpr long kKeyNotUnique = 35602;

}  // namespace

int ImageList::Find(const ado::Variant& vIndex) const
{
    // The type decides: the number 3 is a position, while the text "3" is compared with the keys.
    if (vIndex.IsNumeric()) {
        const auto position = vIndex.ToLong();
        return position >= 1 && position <= Count() ? static_cast<int>(position) : 0;
    }
    if (!vIndex.IsText() || vIndex.AsText().empty())
        return 0;
    const QString key = QString::fromUtf8(QByteArrayView(vIndex.AsText()));
    for (int i = 0; i < Count(); ++i) {
        if (pictures_[i].key == key)
            return i + 1;
    }
    return 0;
}

void ImageList::Add(const QPixmap& picture, const QString& sKey, int nPosition)
{
    // An empty key is not checked, so many pictures may go without one.
    if (!sKey.isEmpty() && Find(sKey.toStdString()) > 0)
        throw ado::Error(kKeyNotUnique, "De sleutel is niet uniek in de verzameling", "ImageList");
    if (nPosition < 0 || nPosition > Count() + 1)
        throw ado::Error(kIndexOutOfBounds, "Index buiten bereik", "ImageList");
    // With 3 pictures, position 4 gives begin() + 3, the end, and so appends like 0; position 2
    // moves the second and third up by one.
    const auto at = nPosition == 0 ? pictures_.end() : pictures_.begin() + (nPosition - 1);
    pictures_.insert(at, Entry{sKey, picture});
}

void ImageList::Remove(const ado::Variant& vIndex)
{
    const int position = Find(vIndex);
    if (position == 0)
        throw ado::Error(kElementNotFound, "Element niet gevonden", "ImageList");
    // Later pictures move down one position, so positions held elsewhere no longer fit.
    pictures_.erase(pictures_.begin() + (position - 1));
}

QPixmap ImageList::Picture(int nPosition) const
{
    return nPosition >= 1 && nPosition <= Count() ? pictures_[nPosition - 1].picture : QPixmap();
}

QString ImageList::Key(int nPosition) const
{
    return nPosition >= 1 && nPosition <= Count() ? pictures_[nPosition - 1].key : QString();
}

}  // namespace QebCntrl
