// The appearance dialog as a caller uses it: fill the style, show the dialog,
// read the style back after OK.
#include "grid/frmOpmaak.h"

#include "frame/Global.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The name must belong to a button of the dialog; the result of findChild is not checked.
void Press(QDialog& dialog, const char* name)
{
    dialog.findChild<QPushButton*>(name)->click();
}

}  // namespace

TEST(frmOpmaak, ColoursAndFontChosenAndConfirmed)
{
    frmOpmaak dialog;
    dialog.Settings().FontName = "Arial";
    dialog.Settings().FontSize = 8.25;
    // The style was changed from outside the dialog, so the label is refreshed explicitly. It
    // shows whole points: 8.25 reads as 8, and 9.5 further down as 10.
    dialog.RefreshPreview();
    EXPECT_EQ(dialog.findChild<QLabel*>("labLettertype")->text(), "Arial, 8 punts");

    ui::Script script;
    script.Window([](QDialog& d) {
        Press(d, "cmdColor1");
        Press(d, "picColor2");
        Press(d, "cmdFont");
        Press(d, "cmdOK");
    });
    // The answers are used in the order of the presses: 255 for the first colour, a cancel for the
    // second, then the font.
    script.PickColor(255).Cancel().PickFont({"Courier New", 9.5, true, false, true, false});
    ui::ShowModal(dialog);
    EXPECT_EQ(Global::DialogResult(), 1);
    EXPECT_EQ(dialog.Settings().ForeColor, 255);
    EXPECT_EQ(dialog.Settings().BackColor, 16777215);  // the cancelled choice changed nothing
    EXPECT_EQ(dialog.Settings().FontName, "Courier New");
    EXPECT_TRUE(dialog.Settings().FontUnderline);
    EXPECT_EQ(dialog.findChild<QLabel*>("labLettertype")->text(), "Courier New, 10 punts");
    // Entry 0 is the window and entries 1 and 2 are the colour requests, which puts the font
    // request at 3.
    const auto* font = std::get_if<ui::FontRequest>(&script.Log().at(3));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->flags, ui::cdlCFScreenFonts);
    // The font dialog starts from the style as it was before the choice.
    EXPECT_EQ(font->initial.name, "Arial");
}

// Without a back colour its button is hidden, and the font dialog asks for printer fonts with
// effects instead of screen fonts.
TEST(frmOpmaak, CancelAndPrintStylesWithoutBackColour)
{
    frmOpmaak dialog;
    dialog.SetGeenAchterGrondKleur(true);
    ui::Script script;
    script.Window([](QDialog& d) {
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdColor2")->isVisible());
        EXPECT_TRUE(d.findChild<QPushButton*>("cmdColor1")->isVisible());
        Press(d, "cmdFont");
        Press(d, "cmdColor1");
        Press(d, "cmdCancel");
    });
    // Here the font is asked for first, so the cancel goes to it and the colour to cmdColor1.
    script.Cancel().PickColor(65280);
    ui::ShowModal(dialog);
    // Cancel reports -1 where OK reports 1, even though a colour was picked before.
    EXPECT_EQ(Global::DialogResult(), -1);
    const auto* font = std::get_if<ui::FontRequest>(&script.Log().at(1));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->flags, ui::cdlCFPrinterFonts | ui::cdlCFEffects);
}
