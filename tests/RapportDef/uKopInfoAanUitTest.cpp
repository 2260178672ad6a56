// A page-header item as its host sets it up and a user works it: the editor
// for the input type between check box and alignment list, the check box
// switching the editor, and Changed when the focus leaves the line.
#include "RapportDef/RapportTwips.h"
#include "RapportDef/uDatum.h"
#include "RapportDef/uKopInfoAanUit.h"
#include "RapportDef/uTekst.h"
#include "RapportDef/uTijd.h"
#include "UserAtScreen.h"

#include "platform/ado/Error.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

using namespace rapport_test;

TEST(uKopInfoAanUit, ADateItemShowsTheDateBoxBetweenCheckBoxAndList)
{
    uKopInfoAanUit item;  // at its designed size, on no window
    std::vector<bool> checked;
    item.Checked = [&](bool on) { checked.push_back(on); };
    bool enabled = true;
    // 39917 is a day count from 30 December 1899, which gives 14-04-2009. Alignment 2 selects
    // "Rechts".
    item.Init(Datum, true, "Datum", ado::Date{39917.0}, 2, enabled, true);

    // Init ticks a box that was off, and that change is reported once.
    EXPECT_EQ(checked, std::vector<bool>{true});
    EXPECT_TRUE(item.Check().isChecked());
    EXPECT_EQ(item.Check().text(), "Datum");
    EXPECT_EQ(item.CurrentEditor(), static_cast<uTextBase*>(&item.DatumEditor()));
    EXPECT_FALSE(item.DatumEditor().isHidden());
    EXPECT_TRUE(item.TekstEditor().isHidden());
    EXPECT_EQ(item.DatumEditor().Box().text(), "14-04-2009");
    EXPECT_EQ(item.Uitlijnen().currentText(), "Rechts");
    const QRect editor = item.DatumEditor().geometry();
    // QRect::right() is the last pixel inside the rectangle, so the + 1 gives the first pixel
    // after it. A gap of 25 twips then separates the parts, and the same gap closes the line at
    // the right.
    EXPECT_EQ(editor.left(), item.Check().geometry().right() + 1 + RapportTwips::ToPixelsX(25));
    EXPECT_EQ(item.Uitlijnen().x(), editor.right() + 1 + RapportTwips::ToPixelsX(25));
    EXPECT_EQ(item.Uitlijnen().geometry().right() + 1 + RapportTwips::ToPixelsX(25), item.width());

    // Widening the line widens the editor and moves the list along.
    item.show();
    const int listX = item.Uitlijnen().x();
    // All 67 extra pixels go to the editor; the list moves by the same amount.
    item.resize(item.width() + 67, item.height());
    EXPECT_EQ(item.DatumEditor().width(), editor.width() + 67);
    EXPECT_EQ(item.Uitlijnen().x(), listX + 67);
}

TEST(uKopInfoAanUit, TheCheckBoxSwitchesTheEditorAndLeavingReportsTheLine)
{
    Window<uKopInfoAanUit> w;
    uKopInfoAanUit& item = *w.control;
    bool enabled = true;
    item.Init(Tekst, false, "Project", std::string("Kantoor"), 0, enabled, true);
    EXPECT_TRUE(item.TekstEditor().Enabled());  // the box's state did not change

    std::vector<bool> checked;
    // Attached after Init, so the vector holds just the reports that the clicks cause.
    item.Checked = [&](bool on) { checked.push_back(on); };
    struct Report { bool aan; std::string waarde; int uitlijnen; };
    std::vector<Report> changed;
    item.Changed = [&](bool aan, const ado::Variant& waarde, int uitlijnen) {
        changed.push_back({aan, waarde.ToText(), uitlijnen});
    };

    item.Check().click();
    EXPECT_EQ(checked, std::vector<bool>{true});
    EXPECT_TRUE(item.TekstEditor().Enabled());
    item.Check().click();
    EXPECT_EQ(checked, (std::vector<bool>{true, false}));
    EXPECT_FALSE(item.TekstEditor().Enabled());
    // Switching the line off blocks the text but leaves the alignment open to change.
    EXPECT_TRUE(item.Uitlijnen().isEnabled());
    // Switches the line on again, so that the report on leaving carries true.
    item.Check().click();

    item.TekstEditor().setFocus();
    item.TekstEditor().Box().setText("Hoofdkantoor");
    item.Uitlijnen().setFocus();  // moving inside the line reports nothing
    EXPECT_TRUE(changed.empty());
    // Moves the focus out of the whole line, which is when box, text and alignment are reported
    // together, once.
    w.Leave();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(changed[0].aan);
    EXPECT_EQ(changed[0].waarde, "Hoofdkantoor");
    EXPECT_EQ(changed[0].uitlijnen, 0);
}

TEST(uKopInfoAanUit, SetUpWithoutValueOrSwitching)
{
    Window<uKopInfoAanUit> w;
    uKopInfoAanUit& item = *w.control;
    bool enabled = true;
    // With an empty value and false as last argument the line shows just the check box and the
    // list.
    item.Init(Tekst, true, "Paginanummering", ado::Variant(), 1, enabled, false);
    EXPECT_FALSE(item.TekstEditor().isVisible());
    EXPECT_TRUE(item.Check().isVisible());
    EXPECT_TRUE(item.Uitlijnen().isVisible());

    enabled = false;
    item.Init(Tekst, true, "Valuta", std::string("EUR"), 1, enabled, true);
    // A text item set up as not enabled locks both the box and its editor; the date item below
    // locks the box but keeps its editor open.
    EXPECT_FALSE(item.Check().isEnabled());
    EXPECT_FALSE(item.TekstEditor().Enabled());
    enabled = false;
    item.Init(Datum, true, "Datum", std::string("14-04-2009"), 1, enabled, true);
    EXPECT_FALSE(item.Check().isEnabled());
    EXPECT_TRUE(item.DatumEditor().Enabled());

    // Alignment 3 is refused with an error, but by then the time editor has already become current
    // and received its text, as the next two checks show.
    EXPECT_THROW(item.Init(Tijd, true, "Tijd", std::string("17:52"), 3, enabled, true), ado::Error);
    EXPECT_EQ(item.CurrentEditor(), static_cast<uTextBase*>(&item.TijdEditor()));
    EXPECT_EQ(item.TijdEditor().Box().text(), "17:52");
}
