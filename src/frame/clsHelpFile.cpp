#include "frame/clsHelpFile.h"

#include "frame/ProgramPaths.h"
#include "frame/frmHelp.h"

#include <QCoreApplication>
#include <QFileInfo>

clsHelpFile::clsHelpFile() = default;

clsHelpFile::~clsHelpFile()
{
    // The help object outlives the windows; its window can only go while the
    // application still runs.
    if (viewer_ && QCoreApplication::instance()) delete viewer_.data();
}

std::string clsHelpFile::HelpFileName() const
{
    return folder_.empty() ? ProgramPaths::HelpFolder() : folder_;
}

std::string clsHelpFile::TopicPage(const std::string& topic) const
{
    const std::string page = HelpFileName() + "/" + (topic.empty() ? "Intro" : topic) + ".htm";
    // A topic names a page of the help folder, never a path elsewhere.
    if (topic.find('/') != std::string::npos || !QFileInfo(QString::fromStdString(page)).isFile())
        return {};
    return page;
}

void clsHelpFile::Help(QWidget* window, const std::string& topic)
{
    const std::string page = TopicPage(topic);
    if (page.empty()) return;
    if (!viewer_) viewer_ = new frmHelp;
    viewer_->ShowPage(page, window);
}

void clsHelpFile::HelpQuit(QWidget*)
{
    if (viewer_) viewer_->close();
}
