/*
 * Adds and removes pictures in an attached ImageList on behalf of a host that expects no errors.
 * Without a list both calls do nothing, and exceptions from the list are swallowed.
 */
#include "QebCntrl/Images.h"

#include "QebCntrl/ImageList.h"

#include <QString>

#include <exception>
#include <optional>

namespace QebCntrl {

namespace {

// The position a key names when it is a number or a text that reads as one.
std::optional<int> PositionOf(const ado::Variant& vKey)
{
    if (vKey.IsNumeric())
        return static_cast<int>(vKey.ToLong());
    if (!vKey.IsText())
        return std::nullopt;
    bool ok = false;
    // Spaces around the number are allowed and the decimal sign is a point, so " 2 " names
    // position 2.
    const double number = QString::fromUtf8(QByteArrayView(vKey.AsText())).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return static_cast<int>(ado::Variant(number).ToLong());
}

}  // namespace

void Images::Add(const QPixmap& oPicture, const ado::Variant& vKey)
{
    try {
        // A number naming an occupied position counts as present: with 2 pictures, the number 2
        // adds nothing and 3 appends.
        if (!imageList_ || imageList_->Contains(vKey))
            return;
        if (const auto position = PositionOf(vKey))
            imageList_->Add(oPicture, {}, *position);
        else
            imageList_->Add(oPicture, QString::fromStdString(vKey.ToText()));
    } catch (const std::exception&) {
    }
}

void Images::Remove(const ado::Variant& vKey)
{
    try {
        if (imageList_)
            imageList_->Remove(vKey);
    } catch (const std::exception&) {
    }
}

}  // namespace QebCntrl
