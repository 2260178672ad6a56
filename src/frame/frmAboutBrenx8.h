#pragma once
// The maker's about box: the maker's logo and a line that leads to the
// maker's web site, which a click on the address opens in the browser.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

class frmAboutBrenx8 : public QDialog {
    Q_OBJECT

public:
    explicit frmAboutBrenx8(QWidget* mainWindow);

    void Info();
    // Opens the maker's web site with the desktop's browser.
    void OpenWebSite();

    static std::string WebSite();
    static void Open(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblZin_[3];
    QPushButton* cmdOK_;
};
