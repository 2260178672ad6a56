/*
 * Builds a fixed-size box: a drawn picture as background, with a bold title, a version line and a
 * close button over it. The constructor makes the widgets and centres the box, then Info fills in
 * the texts and places the button.
 */
#include "frame/frmAbout.h"

#include "QebFunc/UtilsWindows.h"
#include "frame/ProgramNames.h"
#include "frame/ProgramVersion.h"
#include "frame/ToolIcons.h"
#include "QebFunc/Twips.h"
#include "platform/ui/Modal.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace {

int Px(int twips) { return Twips::ToPixels(twips); }

// The about picture: a quiet blue field with the logo large at its right.
QPixmap AboutPicture(const QSize& size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient field(0, 0, size.width(), size.height());
    field.setColorAt(0, QColor(250, 252, 255));
    field.setColorAt(1, QColor(205, 222, 242));
    painter.fillRect(picture.rect(), field);
    // The logo keeps a margin of an eighth of the height at the right. For a picture of 800 by 400
    // it is asked for at 200 and drawn at 550, 80, since 800 - 200 - 50 = 550.
    const int logo = size.height() / 2;
    painter.setOpacity(0.85);
    painter.drawPixmap(size.width() - logo - size.height() / 8, size.height() / 5, ToolIcons::Logo(logo));
    return picture;
}

QLabel* BlueLabel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(Px(left), Px(top), Px(width), Px(height));
    label->setStyleSheet("color: #1a3c8c; background: transparent;");
    return label;
}

}  // namespace

frmAbout::frmAbout(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName("frmAbout");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Px(8760), Px(5475));
    // The wait cursor holds only while the box is built; Info takes it off as the constructor's
    // last step.
    setCursor(Qt::WaitCursor);
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());

    // Made before the labels and the button, because later children of the same parent lie on top;
    // made last, it would cover them.
    imgAbout_ = new QLabel(this);
    imgAbout_->setObjectName("imgAbout");
    imgAbout_->setGeometry(0, 0, Px(8760), Px(5520));
    imgAbout_->setPixmap(AboutPicture(imgAbout_->size()));
    lblTitle_ = BlueLabel(this, "lblTitle", 120, 120, 3995, 300);
    QFont title = lblTitle_->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblTitle_->setFont(title);
    lblVersion_ = BlueLabel(this, "lblVersion", 120, 420, 3995, 240);
    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    Utils::CenterScreen(*this);
    Info();
}

void frmAbout::Info()
{
    setWindowTitle(QString::fromStdString("Over " + kProgramTitle));
    lblTitle_->setText(QString::fromStdString(kProgramTitle));
    lblTitle_->setVisible(true);
    lblVersion_->setText(QString::fromStdString("Versie " + ProgramVersion::Current().Text()));
    lblVersion_->setVisible(true);
    cmdOK_->setText("&Sluiten");
    // In twips the left edge is 8760 - 1200 - 240 = 7320 and the top 5475 - 960 + 320 = 4835,
    // which leaves 320 free below the button.
    cmdOK_->setGeometry(width() - Px(1200) - Px(240), height() - 3 * Px(320) + Px(320), Px(1200), Px(320));
    unsetCursor();
    imgAbout_->unsetCursor();
}

void frmAbout::Open(QWidget* mainWindow)
{
    frmAbout box(mainWindow);
    ui::ShowModal(box);
}
