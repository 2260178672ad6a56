#pragma once
// Photos of a plan's elements: rows of table Foto with the path of the
// picture file, a code, the order within the element and a JPEG thumbnail of
// at most 125 by 125 pixels in the row itself, so that the element window
// and the reports show photos without the picture files at hand.
//
// The procedures work on a recordset of table Foto that the caller lends,
// or on the plan's own recordset of the host when it lends none; a lent
// recordset gets its filter back afterwards.

#include "platform/ado/Recordset.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <string>

class ElementFilesHost;
class QLabel;
class QWidget;

namespace Foto {

inline constexpr int kThumbnailBox = 125;
inline constexpr long kThumbnailQuality = 90;

// Lets the user choose pictures and adds one row per picture to the element;
// answers the number added (0 when the user cancels).
int Foto_Add(ElementFilesHost& host, ado::Recordset* rsFoto, long lElementID);
// Writes the row of lFotoID (a new row, with the plan's next ID handed back,
// when there is none) with the picture's path and thumbnail. Failures are
// thrown to the caller.
void Foto_Save(ElementFilesHost& host, ado::Recordset* rsFoto, const std::string& sFile, long lElementID,
               long& lFotoID);
// Deletes the row of lFotoID, or every photo of lElementID when lFotoID is
// not above 0. Files are never touched.
bool Foto_Delete(ElementFilesHost& host, ado::Recordset* rsFoto, long lFotoID, long lElementID);

// The size of a picture of w x h fitted in a box of bw x bh; 0 x 0 for a box
// of 25 pixels or less, or a picture without pixels.
QSize Foto_ThumbnailSize(double bw, double bh, double w, double h);
// The bytes of the JPEG thumbnail of the picture; empty when it cannot be made.
QByteArray Foto_MakeThumbnail(const QImage& picture);
// The stored thumbnail of lFotoID in the recordset, which is left on its
// row; false when there is none.
bool Foto_LoadThumbnail(ado::Recordset* rsFoto, long lFotoID, QImage& picture);
// The picture to show for a photo: the file at sLocatie when it loads, else
// the stored thumbnail of lFotoID in the host's plan. Null when neither.
QImage Foto_Picture(ElementFilesHost* host, long lFotoID, const std::string& sLocatie);
// Shows the picture fitted in the box; picture size is its full size.
bool Foto_Show(ElementFilesHost* host, long lFotoID, const std::string& sLocatie, QWidget& picBox,
               QLabel& imgFoto, QSize& fullSize);
// Fits and centres the image label's picture inside the box, keeping its
// aspect ratio; a small picture is enlarged.
void Foto_FitPicture(QWidget& picBox, QLabel& imgFoto);

}  // namespace Foto
