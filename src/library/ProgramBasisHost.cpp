/*
 * Forwards the document's busy, settings and recent-file requests to the program-wide Global
 * state, and hands each new library window to the caller, which then owns it.
 */
#include "library/ProgramBasisHost.h"

#include "frame/Global.h"
#include "frame/ProgramParts.h"
#include "library/LibraryWindow.h"
#include "library/frmBibliotheek.h"

bool ProgramBasisHost::IsBusy() const { return Global::IsBusy(); }

void ProgramBasisHost::SetBusy(bool busy) { Global::SetBusy(busy); }

clsINI* ProgramBasisHost::MainSettings() { return Global::Settings(); }

void ProgramBasisHost::RefreshRecentFiles(const std::string& path)
{
    // Without an installed handler the request does nothing.
    if (Global::Parts().refreshRecentFiles) Global::Parts().refreshRecentFiles(path);
}

std::unique_ptr<LibraryWindow> ProgramBasisHost::CreateBasisWindow() { return std::make_unique<frmBibliotheek>(); }
