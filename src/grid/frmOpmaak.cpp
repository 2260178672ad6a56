/*
 * Lets the user edit one style, two colours and a font, with a sample that follows each choice.
 * The colour and font choosers write straight into settings_, and RefreshPreview then redraws the
 * swatches, the description and the sample from it. The constructor paints only the default style,
 * so a caller that fills Settings() has to call RefreshPreview before the dialog shows that style.
 * Closing by a button goes through Close, which sets the program-wide result before it ends the
 * dialog.
 */
#include "grid/frmOpmaak.h"

#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/clsINI.h"
#include "grid/GridSteps.h"
#include "platform/ui/Modal.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Red sits in the lowest byte: 255 gives pure red, 65280 pure green and 16711680 pure blue. Bits
// above the lowest 24 are dropped by the masks.
QColor ColourOf(long colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// QColor::name gives the "#rrggbb" form that style sheets read, so the number 255 becomes
// "#ff0000".
QString SwatchSheet(long colour)
{
    return QString("background-color: %1; border: 1px solid gray;").arg(ColourOf(colour).name());
}

}  // namespace

frmOpmaak::frmOpmaak(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmOpmaak");
    setWindowTitle("Opmaak");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* rows = new QGridLayout;
    const char* captions[] = {"Lettertype", "Voorgrondkleur", "Achtergrondkleur"};
    // Starts at 1 so that i is at once the caption's index, the array slot and the number
    // ChooseColor expects. Slot 0 of both button arrays stays null, and captions[0] goes to the
    // font row further down.
    for (int i = 1; i <= 2; ++i) {
        auto* label = new QLabel(captions[i]);
        // Kept because SetGeenAchterGrondKleur has to hide this label together with its two
        // buttons.
        if (i == 2) backLabel_ = label;
        cmdColor_[i] = new QPushButton("_");
        cmdColor_[i]->setObjectName(QString("cmdColor%1").arg(i));
        picColor_[i] = new QPushButton;
        picColor_[i]->setObjectName(QString("picColor%1").arg(i));
        picColor_[i]->setFlat(true);
        connect(cmdColor_[i], &QPushButton::clicked, this, [this, i] { ChooseColor(i); });
        connect(picColor_[i], &QPushButton::clicked, this, [this, i] { ChooseColor(i); });
        rows->addWidget(label, i - 1, 0);
        rows->addWidget(cmdColor_[i], i - 1, 1);
        rows->addWidget(picColor_[i], i - 1, 2);
    }
    auto* cmdFont = new QPushButton("_");
    cmdFont->setObjectName("cmdFont");
    connect(cmdFont, &QPushButton::clicked, this, [this] { ChooseFont(); });
    labLettertype_ = new QLabel;
    labLettertype_->setObjectName("labLettertype");
    labLettertype_->setWordWrap(true);
    rows->addWidget(new QLabel(captions[0]), 2, 0);
    rows->addWidget(cmdFont, 2, 1);
    rows->addWidget(labLettertype_, 2, 2);
    picPreview_ = new QLabel("Voorbeeld");
    picPreview_->setObjectName("picPreview");
    picPreview_->setAlignment(Qt::AlignCenter);
    picPreview_->setMinimumHeight(100);
    // Without this the label would let its parent's background through, and the back colour that
    // RefreshPreview puts in the palette would not show.
    picPreview_->setAutoFillBackground(true);
    auto* cmdOK = new QPushButton("&Ok");
    cmdOK->setObjectName("cmdOK");
    auto* cmdCancel = new QPushButton("&Annuleren");
    cmdCancel->setObjectName("cmdCancel");
    connect(cmdOK, &QPushButton::clicked, this, [this] { Close(1); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Close(-1); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(picPreview_);
    layout->addLayout(buttons);
    resize(312, 224);  // 4680 x 3360 twips
    Guard guard("frmOpmaak.Form_Load");
    guard.Run([&] {
        std::string entry;
        // Without a settings store the dialog simply keeps the size set above.
        if (clsINI* settings = Global::Settings()) settings->ReadPosition(*this, entry);
    });
    RefreshPreview();
}

// The placement is written here and not on closing, so a dialog shown several times stores it
// once. The widget is still whole while this body runs.
frmOpmaak::~frmOpmaak()
{
    Guard guard("frmOpmaak.Form_Unload");
    guard.Run([&] {
        std::string entry;
        if (clsINI* settings = Global::Settings()) settings->WritePosition(*this, entry);
    });
}

// Only the controls disappear: settings_.BackColor keeps its value and still colours the sample.
void frmOpmaak::SetGeenAchterGrondKleur(bool hide)
{
    noBackColor_ = hide;
    backLabel_->setVisible(!hide);
    cmdColor_[2]->setVisible(!hide);
    picColor_[2]->setVisible(!hide);
}

// A cancelled or failed colour dialog leaves the style as it was; the
// preview is shown again in any case.
void frmOpmaak::ChooseColor(int index)
{
    GridSteps::Quietly([&] {
        const long current = index == 1 ? settings_.ForeColor : settings_.BackColor;
        if (auto colour = ui::ChooseColor(std::uint32_t(current))) {
            (index == 1 ? settings_.ForeColor : settings_.BackColor) = long(*colour);
        }
    });
    RefreshPreview();
}

// The whole font goes in as the starting selection and comes back as a whole, so a confirmed
// choice replaces all six attributes and a cancelled one none.
void frmOpmaak::ChooseFont()
{
    GridSteps::Quietly([&] {
        ui::FontRequest request;
        request.flags = noBackColor_ ? (ui::cdlCFPrinterFonts | ui::cdlCFEffects) : ui::cdlCFScreenFonts;
        request.initial = {settings_.FontName, settings_.FontSize, settings_.FontBold, settings_.FontItalic,
                           settings_.FontUnderline, settings_.FontStrikethru};
        if (auto font = ui::ChooseFont(request)) {
            settings_.FontName = font->name;
            settings_.FontSize = font->size;
            settings_.FontBold = font->bold;
            settings_.FontItalic = font->italic;
            settings_.FontUnderline = font->underline;
            settings_.FontStrikethru = font->strikethru;
        }
    });
    RefreshPreview();
}

void frmOpmaak::RefreshPreview()
{
    Guard guard("frmOpmaak.picPreview_Paint");
    guard.Run([&] {
        picColor_[1]->setStyleSheet(SwatchSheet(settings_.ForeColor));
        picColor_[2]->setStyleSheet(SwatchSheet(settings_.BackColor));
        // Whole points, halves upward: 9.5 points is described as 10.
        const long points = long(std::floor(settings_.FontSize + 0.5));
        labLettertype_->setText(QString::fromStdString(settings_.FontName + ", " + std::to_string(points) + " punts"));
        QFont font(QString::fromStdString(settings_.FontName));
        // Qt does not accept a point size of zero or less; such a style is shown in the font's
        // default size.
        if (settings_.FontSize > 0) font.setPointSizeF(settings_.FontSize);
        font.setBold(settings_.FontBold);
        font.setItalic(settings_.FontItalic);
        font.setUnderline(settings_.FontUnderline);
        font.setStrikeOut(settings_.FontStrikethru);
        picPreview_->setFont(font);
        // Works on a copy of the label's palette, so the colour roles other than these two stay as
        // they are.
        QPalette palette = picPreview_->palette();
        palette.setColor(QPalette::Window, ColourOf(settings_.BackColor));
        palette.setColor(QPalette::WindowText, ColourOf(settings_.ForeColor));
        picPreview_->setPalette(palette);
    });
}

// A result of 1 accepts and any other value rejects. The program-wide result is set first, so that
// the caller finds it there once the modal call returns.
void frmOpmaak::Close(long result)
{
    Guard guard(result == 1 ? "frmOpmaak.cmdOK_Click" : "frmOpmaak.cmdCancel_Click");
    guard.Run([&] { Global::SetDialogResult(result); });
    guard.Run([&] { result == 1 ? accept() : reject(); });
}
