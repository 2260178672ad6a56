#pragma once
// The window in which one photo of an element is looked at in a larger size:
// the picture fitted in its box with the aspect ratio kept, the scale in the
// caption, refitted on every resize; "100 %" sizes the window to the
// picture's full size.

#include <QDialog>
#include <QSize>

#include <string>

class ElementFilesHost;
class QLabel;
class QPushButton;
class QWidget;

class frmFoto : public QDialog {
public:
    // The host supplies the settings store for the window's placement and
    // the stored thumbnail when a picture file is gone; it may be none.
    explicit frmFoto(ElementFilesHost* host = nullptr, QWidget* parent = nullptr);
    ~frmFoto() override;

    // Loads and shows the photo; reads back the path shown, empty when the
    // picture could not be loaded.
    void SetFotoFile(const std::string& path, long lFotoID = 0);
    const std::string& FotoFile() const { return fotoFile_; }
    void SetHeader(const std::string& header);

    // The picture's full size in pixels; empty while none is loaded.
    QSize FullSize() const { return fullSize_; }
    QLabel& Image() const { return *imgFoto_; }
    QWidget& PictureBox() const { return *picFoto_; }
    QWidget& ButtonBar() const { return *picButtons_; }
    QPushButton& OkButton() const { return *cmdOK_; }
    QPushButton& FullSizeButton() const { return *cmd100_; }

    void Layout();
    void ShowFullSize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void RestorePlacement();

    ElementFilesHost* host_;
    QWidget* picFoto_ = nullptr;
    QLabel* imgFoto_ = nullptr;
    QWidget* picButtons_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmd100_ = nullptr;
    std::string fotoFile_;
    std::string header_;
    QSize fullSize_;
};
