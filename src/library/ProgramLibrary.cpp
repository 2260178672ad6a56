#include "library/ProgramLibrary.h"

#include "library/LibraryWindow.h"

#include <QWidget>

bool ProgramLibrary::OpenFile(const std::string& path)
{
    basis_.SetOriginalDatabase(path);
    basis_.SetWorkingDatabase(path);
    return basis_.OpenFile(path, false);
}

void ProgramLibrary::ShowWindow(QWidget&)
{
    if (LibraryWindow* window = basis_.BasisWindow()) {
        window->Show();
        basis_.SetVisible(true);
    }
}

void ProgramLibrary::HideWindow()
{
    if (LibraryWindow* window = basis_.BasisWindow()) window->Form().hide();
    basis_.SetVisible(false);
}
