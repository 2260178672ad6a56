#pragma once
// The columns window of one report definition: it hosts the column layout
// editor, which does all the work on the store's column rows; the window
// only hands it the store, goes away when the editor is done (OK or
// Annuleren alike) and shows the help topic. The caller sets AfdrDef, calls
// Laden, shows the window modally and drops it afterwards.

#include <QDialog>

class cAfdrDef;
class uColDef;

class frmRapportKolommen : public QDialog {
public:
    explicit frmRapportKolommen(QWidget* owner = nullptr);
    ~frmRapportKolommen() override;

    cAfdrDef* AfdrDef = nullptr;

    // Caption, place on the screen and the editor filled from the store's
    // current definition.
    void Laden();
    void ToonHelp();

    uColDef& uColDef1() const { return *uColDef1_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    uColDef* uColDef1_;
};
