#pragma once
// The program's help window: one page of the help folder at a time, with
// links between the pages, back and forward. No window owns it, so it stays
// up while the windows that asked for it come and go; it is kept in front of
// the window that asked last, and a modal dialog that asks does not block it.

#include <QWidget>

#include <string>

#include <QPointer>

class QCloseEvent;
class QTextBrowser;

class frmHelp : public QWidget {
    Q_OBJECT

public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Shows the page (a full path) and brings the window to the front, over
    // the window that asks (nullptr: none in particular).
    void ShowPage(const std::string& page, QWidget* asking = nullptr);
    // The page shown; empty when none.
    std::string Page() const;
    QTextBrowser* Browser() const { return browser_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void KeepInFrontOf(QWidget* asking);

    QTextBrowser* browser_;
    QPointer<QWidget> workedIn_;  // the window F1 was pressed in
};
