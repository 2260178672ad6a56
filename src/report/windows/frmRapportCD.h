#pragma once
// A hidden host window for one of the common dialogs, sized for the kind of
// dialog and centred over the main window.

#include <QDialog>

#include <string>

class frmRapportCD : public QDialog {
public:
    explicit frmRapportCD(QWidget* owner = nullptr);

    // "showopen", "showsave", "showprinter", "showfont" or "showcolor" (any
    // case); any other kind changes nothing.
    void ZetVenster(const std::string& Soort);
};
