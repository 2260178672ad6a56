/*
 * Links picture files to an element and brings them back for display. Foto_Add runs the file
 * dialog and passes each file to Foto_Save, which reads the picture, makes a JPEG thumbnail and
 * writes both the path and the thumbnail to the row. For display, Foto_Picture prefers the file on
 * disk and falls back on the stored thumbnail, and Foto_Show puts the result in a label that
 * Foto_FitPicture sizes to its box. Writes go through the lent or the plan's recordset under a
 * temporary filter, while side lookups use a clone.
 */
#include "windows/element/Foto.h"

#include "QebFunc/Files.h"
#include "frame/Err.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "frame/SelectFile.h"
#include "frame/clsINI.h"
#include "windows/element/ElementFilesHost.h"
#include "windows/element/cDIBSection.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Foto {
namespace {

constexpr long kTableFoto = 40;

// Lends the caller's recordset, or the plan's own, under a filter, and gives
// it its earlier filter back when done.
class FilteredFotos {
public:
    // A lent recordset goes before the plan's own. The old filter is read before the new one is
    // set, since the destructor needs it.
    FilteredFotos(ElementFilesHost* host, ado::Recordset* lent, const std::string& criterion)
    {
        if (!lent && host) {
            own_ = host->PlanTable(kTableFoto);
            lent = own_.get();
        }
        if (!lent) throw Err(Err::kObjectNotSet, "De foto's van de begroting zijn niet beschikbaar.");
        rs_ = lent;
        filter_ = rs_->Filter();
        rs_->SetFilter(criterion);
    }
    ~FilteredFotos()
    {
        // A destructor must not throw, so a failed restore is swallowed.
        try {
            rs_->SetFilter(filter_);
        } catch (...) {
        }
    }
    FilteredFotos(const FilteredFotos&) = delete;
    FilteredFotos& operator=(const FilteredFotos&) = delete;
    ado::Recordset& operator*() const { return *rs_; }
    ado::Recordset* operator->() const { return rs_; }

private:
    // Holds the plan's recordset while rs_ points into it; empty when the caller lent one.
    ado::RecordsetPtr own_;
    ado::Recordset* rs_ = nullptr;
    std::string filter_;
};

std::string IdCriterion(const char* column, long id) { return std::string("(") + column + " = " + std::to_string(id) + ")"; }

// One above the element's highest position: 1, 4 and an empty one give 5, and an element without
// photos gives 1. Gaps are not filled.
long NextPosition(ado::Recordset& rs, long lElementID)
{
    // The clone has its own filter and current row, so the filter on rs, which selects by photo,
    // stays as it is.
    auto element = rs.Clone();
    element->SetFilter(IdCriterion("ID_Element", lElementID));
    long highest = 0;
    for (; !element->IsEOF(); element->MoveNext()) {
        const auto& value = element->Fields("nPositie").Value();
        if (!value.IsNull()) highest = std::max<long>(highest, long(value.ToLong()));
    }
    return highest + 1;
}

ado::Variant ThumbnailValue(const QByteArray& jpeg)
{
    // A picture without a thumbnail is stored as Null, not as a value of zero bytes.
    if (jpeg.isEmpty()) return ado::Variant::Null();
    return ado::Bytes(jpeg.begin(), jpeg.end());
}

// Gives a null image when the value is not binary, is empty or cannot be decoded; callers test for
// that.
QImage ImageOf(const ado::Variant& value)
{
    if (value.Type() != ado::VarType::Bytes) return {};
    const auto& bytes = value.AsBytes();
    if (bytes.empty()) return {};
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
}

}  // namespace

int Foto_Add(ElementFilesHost& host, ado::Recordset* rsFoto, long lElementID)
{
    int added = 0;
    Guard guard("Foto.Foto_Add");
    clsINI* settings = host.Settings();
    std::string sPath;
    guard.Run([&] {
        sPath = Files::CheckDirName(
            settings ? settings->Variable(kSettingsUser, "Paden", "Beeldmateriaal", host.ProgramFolder()).ToText()
                     : host.ProgramFolder(),
            true);
    });
    if (guard.Left()) return 0;
    if (!Utils::SelectFile(false, sPath, "Selecteer een grafisch bestand", "Grafische bestanden|*.jpg;*.gif;*.bmp",
                           true))
        return 0;
    const auto files = Utils::SplitFileNames(sPath);
    // Each file has its own guarded run. The first that fails ends the adding: the earlier rows
    // stay and are counted, and the folder is not stored.
    for (const auto& file : files) {
        if (Files::ExtractFile(file, true).empty()) continue;
        const bool done = guard.Run([&] {
            // With -1 Foto_Save finds no row to update and so makes a new one.
            long lFotoID = -1;
            Foto_Save(host, rsFoto, file, lElementID, lFotoID);
        });
        if (!done) return added;
        ++added;
    }
    if (!files.empty() && settings)
        settings->SetVariable(kSettingsUser, "Paden", "Beeldmateriaal",
                              Files::CheckDirName(Files::ExtractPath(files.front(), true), false));
    return added;
}

// Updates the row of lFotoID, or adds one when there is none and returns its new ID in lFotoID. An
// update replaces the path and the thumbnail but leaves the element, position and code alone. An
// element ID below 1 does nothing, without an error.
void Foto_Save(ElementFilesHost& host, ado::Recordset* rsFoto, const std::string& sFile, long lElementID, long& lFotoID)
{
    if (lElementID < 1) return;
    // The picture is read before anything is written: a file that is no
    // picture adds no row at all.
    const QImage picture(QString::fromStdString(sFile));
    if (picture.isNull())
        throw Err(Err::kFileAccess, "Het bestand '" + sFile + "' kan niet als afbeelding worden gelezen.");
    const ado::Variant thumbnail = ThumbnailValue(Foto_MakeThumbnail(picture));

    FilteredFotos rs(&host, rsFoto, IdCriterion("ID_Foto", lFotoID));
    if (rs->IsEOF()) {
        // Taken before AddNew, so that the unfinished row plays no part in the numbering.
        const long position = NextPosition(*rs, lElementID);
        lFotoID = host.NewID();
        rs->AddNew();
        rs->Fields("ID_Foto").SetValue(ado::Variant(long(lFotoID)));
        rs->Fields("ID_Element").SetValue(ado::Variant(long(lElementID)));
        rs->Fields("nPositie").SetValue(ado::Variant(position));
        rs->Fields("sCode").SetValue(Files::ExtractFile(sFile, false));
    }
    rs->Fields("sLocatie").SetValue(sFile);
    rs->Fields("oleFoto").SetValue(thumbnail);
    rs->Update();
}

// Works like the deletion of documents: a photo ID goes before an element ID, and having neither
// is a success.
bool Foto_Delete(ElementFilesHost& host, ado::Recordset* rsFoto, long lFotoID, long lElementID)
{
    if (lFotoID <= 0 && lElementID <= 0) return true;
    const std::string criterion = lFotoID > 0 ? IdCriterion("ID_Foto", lFotoID) : IdCriterion("ID_Element", lElementID);
    Guard guard("Foto.Foto_Delete");
    return guard.Run([&] {
        FilteredFotos rs(&host, rsFoto, criterion);
        if (rs->IsEOF() && rs->IsBOF()) return;
        rs->MoveLast();
        // Goes from the last row to the first, so that deleting does not disturb the rows still to
        // come.
        while (!rs->IsBOF()) {
            rs->Delete();
            rs->MovePrevious();
        }
    });
}

// The largest size with the ratio of w to h that fits the box bw by bh; smaller pictures are
// enlarged. In a box of 100 by 100, 400 by 200 becomes 100 by 50, 200 by 400 becomes 50 by 100,
// and 1000 by 625 gives a height of 62.5, rounded to 62. A side of the box of 25 or less gives 0
// by 0.
QSize Foto_ThumbnailSize(double bw, double bh, double w, double h)
{
    if (bw <= 25 || bh <= 25 || w <= 0 || h <= 0) return {0, 0};
    double width = bh * (w / h);
    double height = bh;
    // The picture is relatively flatter than the box, so the width is the limit instead of the
    // height.
    if (h / w < bh / bw) {
        width = bw;
        height = (h / w) * bw;
    }
    // nearbyint rounds an exact half to the even neighbour.
    return {int(std::nearbyint(width)), int(std::nearbyint(height))};
}

QByteArray Foto_MakeThumbnail(const QImage& picture)
{
    const QSize size = Foto_ThumbnailSize(kThumbnailBox, kThumbnailBox, picture.width(), picture.height());
    // Also true for a very thin picture: 1000 by 4 in a box of 100 has a height of 0.4, which
    // rounds to 0, so it gets no thumbnail.
    if (size.isEmpty()) return {};
    // The size already carries the ratio; keeping it again here could change the rounded numbers.
    const QImage drawn = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    cDIBSection dib;
    dib.CreateFromPicture(drawn);
    // The JPEG goes through a file of its own so that the row holds exactly
    // the bytes the writer puts on disk.
    QTemporaryDir scratch;
    if (!scratch.isValid()) return {};
    const QString path = scratch.filePath("PC.jpg");
    if (!dib.SaveToFile(path.toStdString(), kThumbnailQuality)) return {};
    // Declared after scratch, so the file is closed before the temporary folder is removed.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Moves the current row of the caller's recordset. The picture is assigned only on success, and
// errors are answered with false.
bool Foto_LoadThumbnail(ado::Recordset* rsFoto, long lFotoID, QImage& picture)
{
    if (!rsFoto) return false;
    try {
        if (rsFoto->IsEOF() && rsFoto->IsBOF()) return false;
        // Find searches from the current row onward, so rows before it would be missed without
        // this.
        rsFoto->MoveFirst();
        rsFoto->Find(IdCriterion("ID_Foto", lFotoID));
        if (rsFoto->IsEOF()) return false;
        QImage image = ImageOf(rsFoto->Fields("oleFoto").Value());
        if (image.isNull()) return false;
        picture = std::move(image);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Returns the full picture when the file can be read, otherwise the smaller stored thumbnail, and
// a null image when neither is there.
QImage Foto_Picture(ElementFilesHost* host, long lFotoID, const std::string& sLocatie)
{
    if (!sLocatie.empty() && Files::ExistFile(sLocatie)) {
        QImage picture(QString::fromStdString(sLocatie));
        if (!picture.isNull()) return picture;
    }
    if (!host || lFotoID <= 0) return {};
    try {
        ado::RecordsetPtr plan = host->PlanTable(kTableFoto);
        if (!plan) return {};
        // Filtering a clone leaves the filter and current row of the plan's recordset untouched.
        auto rs = plan->Clone();
        rs->SetFilter(IdCriterion("ID_Foto", lFotoID));
        if (rs->IsEOF()) return {};
        return ImageOf(rs->Fields("oleFoto").Value());
    } catch (const std::exception&) {
        return {};
    }
}

// On failure the label and fullSize keep what they had. When only the thumbnail is found, fullSize
// is the thumbnail's size.
bool Foto_Show(ElementFilesHost* host, long lFotoID, const std::string& sLocatie, QWidget& picBox, QLabel& imgFoto,
               QSize& fullSize)
{
    const QImage picture = Foto_Picture(host, lFotoID, sLocatie);
    if (picture.isNull()) return false;
    fullSize = picture.size();
    imgFoto.clear();
    imgFoto.setPixmap(QPixmap::fromImage(picture));
    // Must follow setPixmap, because the fit is calculated from the label's pixmap.
    Foto_FitPicture(picBox, imgFoto);
    return true;
}

// Centres the label in the box at the largest size with the picture's ratio: 400 by 400 in a box
// of 300 by 200 becomes 200 by 200 at left 50, top 0. It starts from the pixmap and not from the
// label's present size, so repeated calls do not add up rounding.
void Foto_FitPicture(QWidget& picBox, QLabel& imgFoto)
{
    const double bw = picBox.width();
    const double bh = picBox.height();
    const QPixmap picture = imgFoto.pixmap();
    const double pw = picture.width();
    const double ph = picture.height();
    // Keeps the divisions below from a zero side, as with a label that has no picture yet.
    if (bw <= 2 || bh <= 2 || pw <= 0 || ph <= 0) return;
    double width = (pw / ph) * bh;
    double height = bh;
    if (ph / pw < bh / bw) {
        width = bw;
        height = (ph / pw) * bw;
    }
    imgFoto.setGeometry(int(std::lround((bw - width) / 2)), int(std::lround((bh - height) / 2)),
                        int(std::lround(width)), int(std::lround(height)));
}

}  // namespace Foto
