/*
 * Opens the document with its window still hidden, then shows or hides that window on request and
 * keeps the document's visible flag in step. Without a window, showing changes nothing and
 * BasisGrid answers nullptr.
 */
#include "library/ProgramLibrary.h"

#include "grid/Grid.h"
#include "library/LibraryWindow.h"

#include <QWidget>

bool ProgramLibrary::OpenFile(const std::string& path)
{
    basis_.SetOriginalDatabase(path);
    basis_.SetWorkingDatabase(path);
    return basis_.OpenFile(path, false);
}

void ProgramLibrary::ShowWindow(QWidget& owner)
{
    if (LibraryWindow* window = basis_.BasisWindow()) {
        // A tool window of the main window: it stays above it and goes with it.
        if (window->Form().parentWidget() != &owner) window->Form().setParent(&owner, Qt::Tool);
        // Has to follow setParent, which hides the widget it moves to another parent.
        window->Show();
        basis_.SetVisible(true);
        window->TakeKeyboard();
    }
}

void ProgramLibrary::HideWindow()
{
    if (LibraryWindow* window = basis_.BasisWindow()) window->Form().hide();
    basis_.SetVisible(false);
}

FrameGrid* ProgramLibrary::BasisGrid()
{
    LibraryWindow* window = basis_.BasisWindow();
    return window ? window->BasisGrid() : nullptr;
}
