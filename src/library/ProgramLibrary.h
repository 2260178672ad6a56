#pragma once
// The library document as the frame uses it: opened in place at start-up,
// its window shown and hidden as a tool window of the main window.

#include "frame/ProgramParts.h"
#include "library/ProgramBasisHost.h"
#include "library/clsBasis.h"

class ProgramLibrary : public FrameLibrary {
public:
    bool OpenFile(const std::string& path) override;
    bool CloseFile() override { return basis_.CloseFile(); }
    bool Loaded() const override { return basis_.Loaded(); }
    bool Visible() const override { return basis_.Visible(); }
    void ShowWindow(QWidget& owner) override;
    void HideWindow() override;
    FrameGrid* BasisGrid() override;

    clsBasis& Basis() { return basis_; }
    ProgramBasisHost& Host() { return host_; }

private:
    ProgramBasisHost host_;
    clsBasis basis_{host_};
};
