#pragma once
// The progress window of a report run: the step being taken, how far the run
// is and the button "Annuleren". It floats modeless over the centre of the
// main window, cannot be moved and has no title. A press on the button is
// only remembered; the run asks for it once per element row and then
// finishes its walk without output.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class frmRapportVoortgang : public QDialog {
public:
    explicit frmRapportVoortgang(QWidget* owner = nullptr);
    ~frmRapportVoortgang() override;

    // Shows the window for the action; the cancel button only for printing (1).
    void Init(int actie);
    void Tekst(const std::string& tekst);
    // Over the centre of the main window (the screen's when there is none).
    void Tonen();
    // The bar at the percentage, clamped to 0..100.
    void Zetten(int procent);
    // Whether the user pressed "Annuleren"; lets waiting events run first.
    bool Geannuleerd();

    QLabel& LblTekst() const { return *lblTekst_; }
    QProgressBar& PgbVoortgang() const { return *pgbVoortgang_; }
    QPushButton& CmdAnnuleren() const { return *cmdAnnuleren_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reject() override {}  // Esc does not end a run's window

private:
    QLabel* lblTekst_;
    QProgressBar* pgbVoortgang_;
    QPushButton* cmdAnnuleren_;
    bool geannuleerd_ = false;
};
