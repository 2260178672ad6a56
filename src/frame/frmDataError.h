#pragma once
// The dialog "Gegevensfout", shown when edited rows cannot be saved or their
// changes cannot be cancelled. It lists every error text of the connection
// and offers three choices, returned as the dialog's result code: try the
// same save again, fetch the data as the database now holds it, or give the
// changes up. Whether the message pane is open carries over to the next
// showing while the program runs.

#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

class frmDataError : public QDialog {
    Q_OBJECT

public:
    enum eDataErrorChoice { deRetry = 1, deRefresh = 2, deCancel = 3 };

    explicit frmDataError(QWidget* parent = nullptr);

    void SetErrorMessage(const std::string& text);

    // The dialog's height in twips: 3350 with the message pane open, 1800
    // with it folded away.
    int Height() const { return height_; }

    static int RememberedHeight() { return rememberedHeight_; }
    static void ResetRememberedHeight() { rememberedHeight_ = 0; }

    void done(int choice) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ToggleInfo();
    void ApplyHeight(int twips);

    QPushButton* cmdInfo_;
    QPlainTextEdit* txtMessage_;
    int height_ = 0;

    static int rememberedHeight_;
};
