#pragma once
// The error dialog "Fout": names the procedure in which an error arose, shows
// its number and text in a pane that can be folded away, and asks whether to
// run the failing statement again, leave the procedure or end the program.
// The choice is the dialog's result code. Whether the pane is open carries
// over from one error to the next while the program runs.

#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmError : public QDialog {
    Q_OBJECT

public:
    enum eErrorChoice { ecNone = 0, ecRetry = 1, ecExitProc = 3, ecExitApp = 4 };

    explicit frmError(QWidget* parent = nullptr);

    void SetModule(const std::string& context);
    // Enables the info button exactly when the text is not empty.
    void SetErrorMessage(const std::string& text);

    // The dialog's height in twips: 3350 with the message pane open, 2000
    // with it folded away.
    int Height() const { return height_; }
    int Choice() const { return result(); }

    // The height the next dialog opens with; 0 as at the start of a run.
    static int RememberedHeight() { return rememberedHeight_; }
    static void ResetRememberedHeight() { rememberedHeight_ = 0; }

    void done(int choice) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ToggleInfo();
    void ApplyHeight(int twips);

    QLabel* labModule_;
    QPushButton* cmdRetry_;
    QPushButton* cmdExitProc_;
    QPushButton* cmdExitApp_;
    QPushButton* cmdInfo_;
    QPlainTextEdit* txtMessage_;
    int height_ = 0;

    static int rememberedHeight_;
};
