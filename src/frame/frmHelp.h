#pragma once
// The program's help window: one page of the help folder at a time, with
// links between the pages, back and forward. It belongs to no other window,
// so it stays up while the windows that asked for it come and go.

#include <QWidget>

#include <string>

class QTextBrowser;

class frmHelp : public QWidget {
    Q_OBJECT

public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Shows the page (a full path) and brings the window to the front.
    void ShowPage(const std::string& page);
    // The page shown; empty when none.
    std::string Page() const;
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};
