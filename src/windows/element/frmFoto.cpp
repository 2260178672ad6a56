/*
 * Shows one photo, fitted, in a resizable dialog. SetFotoFile loads the picture and records its
 * full size, after which Layout places the box and the button bar, fits the picture and puts its
 * scale in the caption; a resize runs Layout again. The host, which may be null, gives the
 * settings store from which the window's placement is read on building and to which it is written
 * on closing.
 */
#include "windows/element/frmFoto.h"

#include "QebFunc/Twips.h"
#include "frame/Guard.h"
#include "frame/clsINI.h"
#include "windows/element/ElementFilesHost.h"
#include "windows/element/Foto.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {
int Px(double twips) { return Twips::ToPixels(twips); }
}  // namespace

frmFoto::frmFoto(ElementFilesHost* host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), host_(host)
{
    setObjectName("frmFoto");
    setWindowTitle("Foto");
    setSizeGripEnabled(true);
    resize(Px(4530), Px(5280));

    auto* box = new QFrame(this);
    box->setObjectName("picFoto");
    box->setFrameShape(QFrame::Panel);
    box->setGeometry(Px(60), Px(90), Px(4425), Px(4545));
    picFoto_ = box;
    imgFoto_ = new QLabel(picFoto_);
    imgFoto_->setObjectName("imgFoto");
    imgFoto_->setScaledContents(true);
    imgFoto_->setGeometry(Px(30), Px(30), Px(4305), Px(4425));

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName("picButtons");
    cmdOK_ = new QPushButton("&Ok", picButtons_);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setGeometry(Px(180), Px(30), Px(1575), Px(375));
    cmdOK_->setDefault(true);
    cmd100_ = new QPushButton("100 %", picButtons_);
    cmd100_->setObjectName("cmd100");
    cmd100_->setGeometry(Px(1800), Px(30), Px(1575), Px(375));
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmd100_, &QPushButton::clicked, this, &frmFoto::ShowFullSize);

    RestorePlacement();
}

frmFoto::~frmFoto() = default;

void frmFoto::RestorePlacement()
{
    if (!host_) return;
    Guard guard("frmFoto.Form_Load");
    guard.Run([&] {
        std::string entry;
        if (clsINI* settings = host_->Settings()) settings->ReadPosition(*this, entry);
    });
}

void frmFoto::SetFotoFile(const std::string& path, long lFotoID)
{
    QSize size;
    if (Foto::Foto_Show(host_, lFotoID, path, *picFoto_, *imgFoto_, size)) {
        fullSize_ = size;
        fotoFile_ = path;
        Layout();
    } else {
        imgFoto_->clear();
        fotoFile_.clear();
    }
}

void frmFoto::SetHeader(const std::string& header)
{
    header_ = header;
    Layout();
}

void frmFoto::Layout()
{
    if (!cmd100_) return;  // still being built
    const int width = this->width();
    const int height = this->height();
    // The bar shows only while OK fits with a margin, and "100 %" needs room for both buttons; a
    // hidden bar leaves its height to the picture box.
    const bool bar = cmdOK_->x() + cmdOK_->width() + Px(150) < width;
    picButtons_->setGeometry(0, height - Px(555), width, Px(555));
    picButtons_->setVisible(bar);
    cmd100_->setVisible(bar && cmdOK_->width() + cmd100_->width() + Px(400) < width);
    const int boxHeight = height - Px(550) - (bar ? Px(555) : 0);
    // In a very small window the subtraction goes below zero; the box then stops at size 0.
    picFoto_->setGeometry(Px(75), Px(75), std::max(0, width - Px(250)), std::max(0, boxHeight));
    Foto::Foto_FitPicture(*picFoto_, *imgFoto_);
    std::string caption = header_;
    if (fullSize_.width() > 0) {
        // Foto_FitPicture has set the label's width by now: 400 pixels for a picture 1600 wide
        // gives 25%.
        const long percent = std::lround(100.0 * imgFoto_->width() / fullSize_.width());
        caption += " (" + std::to_string(percent) + "%)";
    }
    setWindowTitle(caption.empty() ? QString("Foto") : QString::fromStdString(caption));
}

void frmFoto::ShowFullSize()
{
    if (fullSize_.isEmpty()) return;
    resize(fullSize_.width() + Px(275), fullSize_.height() + Px(1025));
    // A resize to the size the window already has brings no resizeEvent, so the layout is also
    // done here.
    Layout();
}

void frmFoto::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Layout();
}

void frmFoto::done(int result)
{
    // The placement is written before QDialog::done hides the window. An error in writing stays
    // within the guard, so the window still closes.
    if (host_) {
        Guard guard("frmFoto.Form_Unload");
        guard.Run([&] {
            std::string entry;
            if (clsINI* settings = host_->Settings()) settings->WritePosition(*this, entry);
        });
    }
    QDialog::done(result);
}
