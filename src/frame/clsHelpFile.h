#pragma once
// The program's help: a topic is the page topic + ".htm" in the help folder
// of the program folder, shown in the program's own help window. An empty
// topic shows the first page ("Intro"). A missing page shows nothing and no
// message, as a missing help file always did.

#include <QPointer>

#include <string>

class QWidget;
#include "frame/frmHelp.h"

class clsHelpFile {
public:
    clsHelpFile();
    ~clsHelpFile();
    clsHelpFile(const clsHelpFile&) = delete;
    clsHelpFile& operator=(const clsHelpFile&) = delete;

    // The folder of the help pages; empty: the program folder's "help".
    std::string HelpFileName() const;
    void SetHelpFileName(const std::string& folder) { folder_ = folder; }

    // The page of a topic; empty when it does not exist.
    std::string TopicPage(const std::string& topic) const;

    // Opens the topic in the help window, in front of the window asking (or
    // of the modal dialog that is up). That window does not own the help
    // window: help stays up while windows come and go.
    void Help(QWidget* window, const std::string& topic);
    // Closes the help window the program opened.
    void HelpQuit(QWidget* window);

    // The help window while it is open; nullptr otherwise.
    frmHelp* Viewer() const { return viewer_.data(); }

private:
    std::string folder_;
    QPointer<frmHelp> viewer_;
};
