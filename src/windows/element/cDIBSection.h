#pragma once
// One 24-bit bitmap whose pixels can be read directly, and the JPEG writer
// of the photo thumbnails. Rows are padded to a multiple of 4 bytes.

#include <QImage>

#include <string>

class cDIBSection {
public:
    cDIBSection() = default;

    // Releases what the object holds and makes a bitmap of that size; false
    // for a size the platform cannot hold.
    bool Create(long lWidth, long lHeight);
    // The size of the picture, with the picture copied in; lWidth and
    // lHeight below 0 copy the whole picture.
    void CreateFromPicture(const QImage& picThis, long lWidth = -1, long lHeight = -1);
    // Copies the rectangle of the source at (lSrcLeft, lSrcTop) to (0, 0); a
    // negative width or height stands for the bitmap's own.
    void LoadPictureBlt(const QImage& source, long lSrcLeft, long lSrcTop, long lSrcWidth, long lSrcHeight);
    void ClearUp();

    long BytesPerScanLine() const { return (Width() * 3 + 3) & ~3L; }
    long Width() const { return bitmap_.width(); }
    long Height() const { return bitmap_.height(); }
    const QImage& Bitmap() const { return bitmap_; }

    // Writes the bitmap as a JPEG file of quality lQuality (0-100), replacing
    // a file at sFile. A failure is reported as error 26001 through the
    // central error handler; false when the file was not written.
    bool SaveToFile(const std::string& sFile, long lQuality);

    static constexpr long kJpegError = 26001;

private:
    QImage bitmap_;
};
