#pragma once
// The about box: the program's title and version over the about picture,
// closed with "&Sluiten" or Escape. Opened modal over the main window from
// the plan window's Help menu; every opening makes a fresh box.

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* mainWindow);

    // Fills the box: caption, title, version and the close button.
    void Info();

    // Opens a new box modal over the main window and waits for its closing.
    static void Open(QWidget* mainWindow);

private:
    QLabel* imgAbout_;
    QLabel* lblTitle_;
    QLabel* lblVersion_;
    QPushButton* cmdOK_;
};
