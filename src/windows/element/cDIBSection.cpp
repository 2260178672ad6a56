/*
 * Copies a picture into a 24-bit bitmap and writes that bitmap as a JPEG file. Create or
 * CreateFromPicture makes the bitmap that LoadPictureBlt draws on and SaveToFile writes; without
 * one the drawing does nothing and the saving fails.
 */
#include "windows/element/cDIBSection.h"

#include "QebFunc/Files.h"
#include "frame/Err.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"

#include <QImageWriter>
#include <QPainter>

bool cDIBSection::Create(long lWidth, long lHeight)
{
    ClearUp();
    if (lWidth <= 0 || lHeight <= 0) return false;
    QImage bitmap(int(lWidth), int(lHeight), QImage::Format_RGB888);
    if (bitmap.isNull()) return false;
    // A new QImage has undefined pixels; black covers whatever a smaller copied rectangle leaves
    // open.
    bitmap.fill(Qt::black);
    bitmap_ = std::move(bitmap);
    return true;
}

void cDIBSection::CreateFromPicture(const QImage& picThis, long lWidth, long lHeight)
{
    if (!Create(picThis.width(), picThis.height())) return;
    LoadPictureBlt(picThis, 0, 0, lWidth, lHeight);
}

void cDIBSection::LoadPictureBlt(const QImage& source, long lSrcLeft, long lSrcTop, long lSrcWidth,
                                 long lSrcHeight)
{
    if (bitmap_.isNull()) return;
    // Only a negative size stands for the bitmap's own: -1 on a bitmap 640 wide copies 640 pixels.
    const long width = lSrcWidth < 0 ? Width() : lSrcWidth;
    const long height = lSrcHeight < 0 ? Height() : lSrcHeight;
    QPainter painter(&bitmap_);
    painter.drawImage(QPoint(0, 0), source, QRect(int(lSrcLeft), int(lSrcTop), int(width), int(height)));
}

void cDIBSection::ClearUp() { bitmap_ = QImage(); }

bool cDIBSection::SaveToFile(const std::string& sFile, long lQuality)
{
    // Becomes true only after the write succeeded, so an error thrown inside the guard leaves the
    // answer false.
    bool written = false;
    Guard guard("cDIBSection.SaveToFile");
    guard.Run([&] {
        if (Files::ExistFile(sFile)) Files::DeleteFile(sFile);
        QImageWriter writer(QString::fromStdString(sFile), "jpeg");
        writer.setQuality(int(lQuality));
        if (bitmap_.isNull() || !writer.write(bitmap_))
            throw Err(kJpegError, "Kan foto niet opslaan als JPG : " + writer.errorString().toStdString(),
                      kProgramTitle + ".JPEGLibrary");
        written = true;
    });
    return written;
}
