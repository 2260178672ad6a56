/*
 * Checks how photos are sized, added, deleted and loaded back as thumbnails, on a plan opened from
 * the fixture. Pictures are made on the spot, red above and blue below, so a stored thumbnail can
 * be decoded and checked for size and for being the right way up. Dialog answers are queued in a
 * ui::Script before the call that needs them, and rows are read back through a separate clone.
 */
#include "windows/element/ElementFilesFixture.h"
#include "windows/element/Foto.h"

#include "editing/clsUndoList.h"
#include "platform/ui/Script.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using testing_support::ElementFilesTest;

namespace {

// The size of a picture and the thumbnail size expected for it.
struct ThumbnailCase {
    double w, h;
    int tw, th;
};

// The format is fixed to JPEG, so bytes in another format give a null image and fail the size
// check.
QImage Decoded(const ado::Variant& value)
{
    const auto& bytes = value.AsBytes();
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "JPEG");
}

// Presses the error dialog's button for leaving the procedure; the dialog would otherwise stay
// open and hold up the test.
void LeaveErrorDialog(QDialog& dialog)
{
    auto* leave = dialog.findChild<QPushButton*>("cmdExitProc");
    ASSERT_TRUE(leave);
    leave->click();
}

}  // namespace

TEST(FotoThumbnail, FitsThePictureInTheBoxRoundingHalvesToEven)
{
    // The longest side becomes 125 and the other follows in proportion: 4000 x 3000 gives 93.75,
    // so 94, and 250 x 125 gives 62.5, which goes to the even 62. Small pictures are enlarged: 40
    // x 30 also becomes 125 x 94.
    const ThumbnailCase cases[] = {
        {4000, 3000, 125, 94}, {3000, 4000, 94, 125}, {250, 125, 125, 62}, {125, 250, 62, 125},
        {500, 500, 125, 125},  {100, 50, 125, 62},    {40, 30, 125, 94},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Foto::Foto_ThumbnailSize(125, 125, c.w, c.h), QSize(c.tw, c.th)) << c.w << " x " << c.h;
    }
    // A box too narrow, or a picture without width, has no usable scale and answers an empty size.
    EXPECT_EQ(Foto::Foto_ThumbnailSize(25, 125, 400, 300), QSize(0, 0));
    EXPECT_EQ(Foto::Foto_ThumbnailSize(125, 125, 0, 300), QSize(0, 0));
}

TEST_F(ElementFilesTest, AddingTwoPhotosWritesRowsWithPositionsAndThumbnails)
{
    const std::string wide = Picture("gevel.jpg", 400, 300, "JPEG");
    // Two things are tried at once: only the last extension is cut off, leaving a.b as code, and a
    // BMP must still be stored as a JPEG thumbnail.
    const std::string tall = Picture("a.b.bmp", 150, 300, "BMP");
    const long undoBefore = document->Undo().Count();

    document->BeginUndoGroup("Wijzigen object");
    ui::Script script;
    script.PickFiles({wide, tall});
    EXPECT_EQ(Foto::Foto_Add(*files, nullptr, kElement), 2);
    document->EndUndoGroup();

    auto rows = Table(40, kElement);
    rows->SetSort("nPositie");
    ASSERT_EQ(rows->RecordCount(), 3);
    rows->MoveNext();  // the fixture's photo at position 1
    const std::pair<std::string, QSize> expected[] = {{"gevel", {125, 94}}, {"a.b", {62, 125}}};
    long previousID = 0;
    for (int i = 0; i < 2; ++i, rows->MoveNext()) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(rows->Fields("sCode").Value().ToText(), expected[i].first);
        // The fixture's photo holds position 1, so the new ones follow at 2 and 3 in the order
        // they were picked.
        EXPECT_EQ(rows->Fields("nPositie").Value().ToLong(), i + 2);
        EXPECT_EQ(rows->Fields("sLocatie").Value().ToText(), i == 0 ? wide : tall);
        EXPECT_TRUE(rows->Fields("sOmschrijving").Value().IsNull() ||
                    rows->Fields("sOmschrijving").Value().ToText().empty());
        const long id = long(rows->Fields("ID_Foto").Value().ToLong());
        EXPECT_GT(id, previousID);
        previousID = id;
        const auto& bytes = rows->Fields("oleFoto").Value().AsBytes();
        ASSERT_GT(bytes.size(), 4u);
        // A JPEG stream starts with the bytes FF D8.
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8);
        const QImage thumbnail = Decoded(rows->Fields("oleFoto").Value());
        EXPECT_EQ(thumbnail.size(), expected[i].second);
        // Sampled near the top and bottom edges to catch a flipped picture. The limits are loose
        // because JPEG does not keep exact colours.
        EXPECT_GT(thumbnail.pixelColor(thumbnail.width() / 2, 2).red(), 200);
        EXPECT_GT(thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() - 3).blue(), 200);
    }
    EXPECT_EQ(MainSetting("Paden", "Beeldmateriaal"), Folder());
    // The undo count grows by one for each photo, even though both were added within one group.
    EXPECT_EQ(document->Undo().Count(), undoBefore + 2);
}

TEST_F(ElementFilesTest, TheDialogOpensInTheLastFolderAndACancelAddsNothing)
{
    ui::Script script;
    script.Cancel();
    EXPECT_EQ(Foto::Foto_Add(*files, nullptr, kElement), 0);
    const auto& request = std::get<ui::FileRequest>(script.Log().at(0));
    EXPECT_EQ(request.title, "Selecteer een grafisch bestand");
    // Finding the text at position 0 makes this a test on the start of the path.
    EXPECT_EQ(request.initDir.rfind("/opt/tarvo4", 0), 0u);
    EXPECT_EQ(Table(40, kElement)->RecordCount(), 1);
    // After a cancel the setting holds the folder the fixture handed over, not one taken from a
    // picture.
    EXPECT_EQ(MainSetting("Paden", "Beeldmateriaal"), "/opt/tarvo4/");
}

TEST_F(ElementFilesTest, ALentRecordsetKeepsItsFilterAndDeletingRenumbersNothing)
{
    auto fotos = document->DataSet(40);
    fotos->SetFilter("(ID_Element = 11)");
    const std::string one = Picture("een.jpg", 40, 30, "JPEG");
    const std::string two = Picture("twee.jpg", 40, 30, "JPEG");
    {
        ui::Script script;
        script.PickFiles({one, two});
        ASSERT_EQ(Foto::Foto_Add(*files, fotos.get(), kElement), 2);
    }
    EXPECT_EQ(fotos->Filter(), "(ID_Element = 11)");
    // The lent recordset itself must show the added rows next to the fixture's one.
    EXPECT_EQ(fotos->RecordCount(), 3);

    // The photo at position 2 goes; the next one still follows the highest.
    auto rows = Table(40, kElement);
    rows->Find("(nPositie = 2)");
    ASSERT_FALSE(rows->IsEOF());
    const long id = long(rows->Fields("ID_Foto").Value().ToLong());
    EXPECT_TRUE(Foto::Foto_Delete(*files, fotos.get(), id, kElement));
    EXPECT_EQ(fotos->Filter(), "(ID_Element = 11)");
    EXPECT_EQ(fotos->RecordCount(), 2);
    long next = -1;
    Foto::Foto_Save(*files, fotos.get(), one, kElement, next);
    auto after = Table(40, kElement);
    after->Find("(ID_Foto = " + std::to_string(next) + ")");
    ASSERT_FALSE(after->IsEOF());
    // Positions 1 and 3 were left, so the new photo gets 3 + 1 = 4. Counting the rows instead
    // would give 3 a second time.
    EXPECT_EQ(after->Fields("nPositie").Value().ToLong(), 4);
    // Deleting a photo takes its row out of the plan; the picture on disk stays.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(one)));

    // Without a photo or an element nothing goes; an element without a photo id loses all its
    // photos.
    EXPECT_TRUE(Foto::Foto_Delete(*files, nullptr, 0, 0));
    EXPECT_EQ(Table(40, kElement)->RecordCount(), 3);
    EXPECT_TRUE(Foto::Foto_Delete(*files, nullptr, 0, kElement));
    EXPECT_EQ(Table(40, kElement)->RecordCount(), 0);
}

TEST_F(ElementFilesTest, AFileThatIsNoPictureAddsNoRowAndStopsTheAdding)
{
    const std::string broken = (QDir(pictures.path()).filePath("kapot.jpg")).toStdString();
    {
        QFile file(QString::fromStdString(broken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("geen foto");
    }
    const std::string good = Picture("goed.jpg", 40, 30, "JPEG");
    ui::Script script;
    // The unreadable file comes first on purpose: the good one after it must not be added either,
    // so only the fixture's row remains.
    script.PickFiles({broken, good}).Window(LeaveErrorDialog);
    EXPECT_EQ(Foto::Foto_Add(*files, nullptr, kElement), 0);
    EXPECT_EQ(Table(40, kElement)->RecordCount(), 1);
}

TEST_F(ElementFilesTest, AStoredThumbnailLoadsBackAndAnEmptyOneDoesNot)
{
    const std::string wide = Picture("gevel.jpg", 400, 300, "JPEG");
    long id = -1;
    Foto::Foto_Save(*files, nullptr, wide, kElement, id);
    auto fotos = document->DataSet(40);
    QImage picture;
    ASSERT_TRUE(Foto::Foto_LoadThumbnail(fotos.get(), id, picture));
    EXPECT_EQ(picture.size(), QSize(125, 94));
    // Loading also leaves the recordset on the photo's own row.
    EXPECT_EQ(fotos->Fields("ID_Foto").Value().ToLong(), id);

    QImage none;
    // An unknown id, no recordset and an undecodable picture all answer false, and the image
    // passed in stays null.
    EXPECT_FALSE(Foto::Foto_LoadThumbnail(fotos.get(), 9999, none));
    EXPECT_FALSE(Foto::Foto_LoadThumbnail(nullptr, id, none));
    // The fixture's photo holds only the first bytes of a JPEG.
    EXPECT_FALSE(Foto::Foto_LoadThumbnail(fotos.get(), 34, none));
    EXPECT_TRUE(none.isNull());
}
