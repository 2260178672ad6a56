#include "frame/frmHelp.h"

#include "frame/ProgramNames.h"
#include "frame/ToolIcons.h"
#include "QebFunc/Twips.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("frmHelp");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(kProgramTitle + " Help"));
    setWindowIcon(QIcon(ToolIcons::Logo(64)));
    resize(Twips::ToPixels(9000), Twips::ToPixels(8000));

    browser_ = new QTextBrowser(this);
    browser_->setObjectName("brwHelp");
    // Pages of the help folder open here; other addresses are not followed.
    browser_->setOpenExternalLinks(false);

    auto* back = new QPushButton("&Vorige", this);
    back->setObjectName("cmdBack");
    auto* forward = new QPushButton("V&olgende", this);
    forward->setObjectName("cmdForward");
    auto* close = new QPushButton("&Sluiten", this);
    close->setObjectName("cmdClose");
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    back->setEnabled(false);
    forward->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);
}

void frmHelp::ShowPage(const std::string& page)
{
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(page)));
    show();
    raise();
    activateWindow();
}

std::string frmHelp::Page() const
{
    const QUrl source = browser_->source();
    return source.isLocalFile() ? source.toLocalFile().toStdString() : std::string();
}
