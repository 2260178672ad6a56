#pragma once
// What the library document asks of the program: the frame's busy lock,
// settings store and recent files, and the library window. The report export
// and the element properties window join when they are built.

#include "library/BasisHost.h"

class ProgramBasisHost : public BasisHost {
public:
    bool IsBusy() const override;
    void SetBusy(bool busy) override;
    clsINI* MainSettings() override;
    std::unique_ptr<LibraryWindow> CreateBasisWindow() override;
    void RefreshRecentFiles(const std::string& path) override;
    void ExportReport(int, const std::string&) override {}
    void ShowProperties(clsBasis&, const clsKey&, const clsKey&) override {}
    void CopyRows(clsBasis& basis, Grid& grid, const std::function<void(bool)>& lock) override
    {
        if (copyRows) copyRows(basis, grid, lock);
    }

    // The program's copy of library rows, installed by the windows above.
    std::function<void(clsBasis&, Grid&, const std::function<void(bool)>&)> copyRows;
};
