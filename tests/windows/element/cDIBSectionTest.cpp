/*
 * Checks the bitmap's row layout, its JPEG output and its answer when a file cannot be written.
 * Colours are tested by writing a picture and reading the file back with Qt.
 */
#include "windows/element/cDIBSection.h"

#include "platform/ui/Script.h"

#include <QColor>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

void LeaveErrorDialog(QDialog& dialog)
{
    auto* leave = dialog.findChild<QPushButton*>("cmdExitProc");
    ASSERT_TRUE(leave);
    leave->click();
}

}  // namespace

TEST(DIBSection, RowsArePaddedToFourBytes)
{
    // Three bytes a pixel, rounded up to a multiple of four: 125 pixels take 375 bytes, so 376.
    const std::pair<long, long> cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {125, 376}};
    cDIBSection dib;
    for (const auto& [width, bytes] : cases) {
        ASSERT_TRUE(dib.Create(width, 2));
        EXPECT_EQ(dib.BytesPerScanLine(), bytes) << width;
    }
    dib.ClearUp();
    // Clearing a bitmap that is already empty must do no harm.
    dib.ClearUp();
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_EQ(dib.Height(), 0);
    EXPECT_FALSE(dib.Create(0, 5));
}

TEST(DIBSection, WritesAnUprightJpegInTrueColoursOverAnExistingFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("PC1.jpg").toStdString();
    {
        QFile old(QString::fromStdString(path));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a picture");
    }
    QImage picture(125, 94, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Red covers only the upper 40 of 94 rows, so a flipped picture or swapped red and blue fails
    // the samples below.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 125; ++x) picture.setPixel(x, y, qRgb(255, 0, 0));
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    ASSERT_TRUE(dib.SaveToFile(path, 90));

    QImage written(QString::fromStdString(path), "JPEG");
    ASSERT_EQ(written.size(), QSize(125, 94));
    const QColor top = written.pixelColor(60, 5);
    const QColor bottom = written.pixelColor(60, 90);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.blue(), 60);
    EXPECT_GT(bottom.blue(), 200);
    EXPECT_LT(bottom.red(), 60);
}

TEST(DIBSection, AFileThatCannotBeWrittenIsReportedAndAnswersFalse)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(10, 10));
    ui::Script script;
    script.Window(LeaveErrorDialog);
    EXPECT_FALSE(dib.SaveToFile("/nonexistent-folder/x/PC.jpg", 90));
    // The error dialog must have been shown, or its handler would still be waiting.
    EXPECT_EQ(script.Pending(), 0u);
}
