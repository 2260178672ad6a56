#pragma once
// The program's pictures: the image lists of grid rows, tree views and grid
// tool bars, the splash window's logo and a drawing surface for photo
// thumbnails. One holder for the whole program, made on first use; nothing
// ever shows it. (The open, save, colour and font dialogs it once carried go
// through platform/ui.)
//
// The pictures are drawn here rather than loaded, so the program needs no
// picture files. Needs a running QGuiApplication.

#include "frame/ImageList.h"

#include <QImage>
#include <QPixmap>

class frxImages {
public:
    static frxImages& Instance();

    frxImages(const frxImages&) = delete;
    frxImages& operator=(const frxImages&) = delete;

    // Grid row pictures: "MAP", "FOLDER", "BOOK_CLOSE", "BOOK_OPEN", "FOTO",
    // "PROPERTIES", "OPTION", "WEB", "DELETE", "GEBREK1", "GEBREK",
    // "SORTEERCODE", "UP", "DOWN".
    const ImageList& imlGrid() const { return grid_; }
    // Tree view pictures: "EMPTY", "WEB", "NETWORK", "PC", "MAPVIEW", "MAP",
    // "BOOK_CLOSE", "BOOK_OPEN", "FOTO", "CD", "PROPERTIES", "WORD_2000",
    // "CHK_UNCHECKED", "CHK_CHECKED", "CHK_TRISTATE", "OPT_UNCHECKED",
    // "OPT_CHECKED", "OPTION".
    const ImageList& imlTreeview() const { return treeview_; }
    // Grid tool bar pictures: "New", "Properties", "Delete".
    const ImageList& imlToolbar() const { return toolbar_; }

    // The logo the splash window shows.
    const QPixmap& imgLogo() const { return logo_; }
    // A surface to draw a photo's thumbnail on; whoever draws sizes it first.
    QImage& picSave() { return save_; }

private:
    frxImages();

    ImageList grid_;
    ImageList treeview_;
    ImageList toolbar_;
    QPixmap logo_;
    QImage save_;
};
