/*
 * Runs the photo viewer window on picture files made by the fixture: scaling and caption, what is
 * left once the file is gone, the size kept after closing, and the modal run. Each test makes a
 * picture, hands its path to a frmFoto through SetFotoFile and reads the widgets back. Window
 * sizes and margins are given in twips, which Px turns into Qt's pixels.
 */
#include "windows/element/ElementFilesFixture.h"
#include "windows/element/Foto.h"
#include "windows/element/frmFoto.h"

#include "QebFunc/Twips.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QFile>

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using testing_support::ElementFilesTest;

namespace {

int Px(double twips) { return Twips::ToPixels(twips); }

}  // namespace

TEST_F(ElementFilesTest, TheViewerFitsThePhotoAndShowsTheScaleInItsCaption)
{
    const std::string wide = Picture("gevel.jpg", 800, 300, "JPEG");
    frmFoto window(files.get());
    window.SetFotoFile(wide);
    window.SetHeader("F1 - Dak noord");
    // The isVisible checks further down need this: Qt reports a child as not visible while its
    // window is not shown.
    window.show();
    ASSERT_EQ(window.FotoFile(), wide);
    EXPECT_EQ(window.FullSize(), QSize(800, 300));

    // A wide picture fills the box's width and is centred vertically.
    const QRect image = window.Image().geometry();
    EXPECT_EQ(image.width(), window.PictureBox().width());
    EXPECT_NEAR(image.top(), (window.PictureBox().height() - image.height()) / 2, 1);
    EXPECT_NEAR(double(image.height()) / image.width(), 300.0 / 800.0, 0.01);
    // The caption's scale is shown width over file width, so an image 400 pixels wide would read
    // 50%.
    const long percent = std::lround(100.0 * image.width() / 800);
    EXPECT_EQ(window.windowTitle().toStdString(), "F1 - Dak noord (" + std::to_string(percent) + "%)");

    window.FullSizeButton().click();
    EXPECT_EQ(window.size(), QSize(800 + Px(275), 300 + Px(1025)));
    const QString fullTitle = window.windowTitle();
    EXPECT_TRUE(fullTitle.startsWith("F1 - Dak noord (")) << fullTitle.toStdString();

    // Narrower than the buttons: no button bar, the box takes the height.
    window.resize(Px(1800), Px(3000));
    EXPECT_FALSE(window.ButtonBar().isVisible());
    EXPECT_EQ(window.PictureBox().height(), window.height() - Px(550));
    window.resize(Px(3000), Px(3000));
    EXPECT_TRUE(window.ButtonBar().isVisible());
    EXPECT_FALSE(window.FullSizeButton().isVisible());
}

TEST_F(ElementFilesTest, AMissingFileShowsTheStoredThumbnailOrNothing)
{
    const std::string wide = Picture("gevel.jpg", 400, 300, "JPEG");
    long id = -1;
    Foto::Foto_Save(*files, nullptr, wide, kElement, id);
    // With the file gone after the save, only the thumbnail stored under id can supply a picture.
    QFile::remove(QString::fromStdString(wide));

    frmFoto stored(files.get());
    stored.SetFotoFile(wide, id);
    // The thumbnail is 125 wide: 300 * 125 / 400 = 93.75, rounded to 94.
    EXPECT_EQ(stored.FullSize(), QSize(125, 94));
    EXPECT_FALSE(stored.Image().pixmap().isNull());

    // Without an id there is no thumbnail to fall back on, so path and picture both stay empty.
    frmFoto missing(files.get());
    missing.SetFotoFile(wide);
    EXPECT_EQ(missing.FotoFile(), "");
    EXPECT_TRUE(missing.Image().pixmap().isNull());
}

TEST_F(ElementFilesTest, TheViewerOpensWhereItWasLastClosed)
{
    const std::string wide = Picture("gevel.jpg", 400, 300, "JPEG");
    {
        frmFoto window(files.get());
        window.SetFotoFile(wide);
        window.show();
        window.resize(Px(6000), Px(5000));
        window.OkButton().click();
    }
    // The size is there straight after construction, before any photo is set or the window shown.
    frmFoto again(files.get());
    EXPECT_EQ(again.size(), QSize(Px(6000), Px(5000)));
}

TEST_F(ElementFilesTest, TheViewerShowsModallyAndClosesWithOk)
{
    const std::string wide = Picture("gevel.jpg", 400, 300, "JPEG");
    frmFoto window(files.get());
    window.SetFotoFile(wide);
    window.SetHeader("F1 - Dak");
    ui::Script script;
    // Queued before ShowModal, which returns only after this click closes the dialog.
    script.Window([](QDialog& dialog) {
        EXPECT_TRUE(dialog.windowTitle().startsWith("F1 - Dak ("));
        dialog.findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_EQ(ui::ShowModal(window), QDialog::Accepted);
}
