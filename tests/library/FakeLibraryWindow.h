#pragma once
// A stand-in for the library window: it keeps its caption and the overview
// grid's layout, tells the test what the document did to it through a record
// that outlives it, and on unload calls back into the document as the real
// window's close request does.

#include "library/LibraryWindow.h"
#include "library/clsBasis.h"

#include <QWidget>

#include <functional>

namespace testing_support {

struct WindowRecord {
    clsBasis* basis = nullptr;
    std::string caption = "Bibliotheek";  // the designed caption
    int shows = 0;
    int unloads = 0;
    int columnChangedClears = 0;
    bool destroyed = false;
    bool nestedCloseResult = false;
    clsKey key;
    std::optional<clsKey> parentKey;
};

class FakeLibraryWindow : public LibraryWindow {
public:
    explicit FakeLibraryWindow(WindowRecord& record) : record_(record)
    {
        form_.setObjectName("frmBibliotheek");
        form_.setGeometry(120, 80, 400, 300);
    }
    ~FakeLibraryWindow() override { record_.destroyed = true; }

    void SetBasisData(clsBasis* basis) override { record_.basis = basis; }
    void Show() override { ++record_.shows; }
    // The close request of a window unloaded from code closes the library.
    void Unload() override
    {
        ++record_.unloads;
        if (record_.basis) record_.nestedCloseResult = record_.basis->CloseFile();
    }
    std::string Caption() const override { return record_.caption; }
    void SetCaption(const std::string& caption) override { record_.caption = caption; }
    QWidget& Form() override { return form_; }
    std::string BasisGridID() const override { return "frmBibliotheek.vsBiblio"; }
    std::string BasisGridColumns() const override { return "[KEY=sCode][CAP=Code][WID=1200]"; }
    void ClearBasisGridColumnChanged() override { ++record_.columnChangedClears; }
    clsKey Key() const override { return record_.key; }
    std::optional<clsKey> ParentNodeKey() const override { return record_.parentKey; }

private:
    WindowRecord& record_;
    QWidget form_;
};

}  // namespace testing_support
