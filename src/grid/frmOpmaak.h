#pragma once
// The dialog "Opmaak" in which the user picks the look of a level, a sort
// code or a report style: fore colour, back colour and font. The style being
// edited is the dialog's Settings: the caller fills it before showing the
// dialog (ui::ShowModal) and reads it back when the program-wide dialog
// result is 1 (OK; Cancel sets -1). Colours are the program's numbers, red +
// 256 x green + 65536 x blue.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QWidget;

class frmOpmaak : public QDialog {
public:
    struct Style {
        std::string FontName = "MS Sans Serif";
        double FontSize = 10;  // points
        bool FontBold = false;
        bool FontItalic = false;
        bool FontUnderline = false;
        bool FontStrikethru = false;
        long ForeColor = 0;
        long BackColor = 16777215;
    };

    explicit frmOpmaak(QWidget* parent = nullptr);
    ~frmOpmaak() override;

    Style& Settings() { return settings_; }
    // True hides the back-colour row (print styles have no back colour) and
    // offers printer fonts with effects in the font dialog.
    void SetGeenAchterGrondKleur(bool hide);
    // Shows the style: swatches, font description and the sample text.
    void RefreshPreview();

private:
    void ChooseColor(int index);  // 1 fore colour, 2 back colour
    void ChooseFont();
    void Close(long result);

    Style settings_;
    bool noBackColor_ = false;
    QLabel* backLabel_ = nullptr;
    QPushButton* cmdColor_[3] = {};
    QPushButton* picColor_[3] = {};
    QLabel* labLettertype_ = nullptr;
    QLabel* picPreview_ = nullptr;
};
