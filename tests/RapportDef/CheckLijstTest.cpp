// The level and filter lists as the options window fills and reads them: the
// checked rows as a bit set, the layout from the last row added down, the
// filter rows' edit button, and the blank-lines-or-new-page choice.
#include "RapportDef/uFilter.h"
#include "RapportDef/uLegeRegPag.h"
#include "RapportDef/uLegeRegelPagina.h"
#include "RapportDef/uNiveau.h"
#include "UserAtScreen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace rapport_test;

TEST(uNiveau, TheFirstRowAddedIsTheHighestBit)
{
    uNiveau list;
    for (const char* name : {"A", "B", "C", "D"}) list.AddNiveau(name);
    list.Arrange();
    // Four rows are worth 8, 4, 2 and 1 from the first added to the last, so 5 = 4 + 1 checks rows
    // 2 and 4.
    list.SetValue(5);
    EXPECT_FALSE(list.Check(1).isChecked());
    EXPECT_TRUE(list.Check(2).isChecked());
    EXPECT_FALSE(list.Check(3).isChecked());
    EXPECT_TRUE(list.Check(4).isChecked());
    // Row 1 adds its 8 to the 5, which makes 13 and leaves only row 3 unchecked.
    list.Check(1).click();
    EXPECT_EQ(list.Value(), 13.0f);
    EXPECT_TRUE(list.fnbHogerNiveauGeselecteerd());
    // SetValue replaces the whole set, so the rows that were checked are cleared and 13 does not
    // remain.
    list.SetValue(64);  // bits without a row are dropped
    EXPECT_EQ(list.Value(), 0.0f);

    uNiveau three;
    for (const char* name : {"A", "B", "C"}) three.AddNiveau(name);
    // Three rows go no further than 4 + 2 + 1 = 7, so 8 belongs to no row here. In a uFilter of
    // three rows the same 8 is the template row.
    three.SetValue(8);
    EXPECT_EQ(three.Value(), 0.0f);
    three.SetValue(7);
    EXPECT_FALSE(three.fnbHogerNiveauGeselecteerd());
}

TEST(uNiveau, ArrangeShowsTheLevelsAndHidesTheSortCodes)
{
    uNiveau list;
    list.show();
    for (const char* name : {"1", "2", "3", "Sortering #2", "Sortering #1"}) list.AddNiveau(name);
    list.Arrange();
    const int step = list.Check(0).height();
    EXPECT_TRUE(list.Check(0).isHidden());
    EXPECT_TRUE(list.Check(4).isHidden());
    EXPECT_TRUE(list.Check(5).isHidden());
    EXPECT_FALSE(list.Check(3).isHidden());
    // Rows are placed from the last one added down, which puts row 3 at three steps and row 1 at
    // five. The hidden sort codes were added last and still take up their steps above.
    EXPECT_EQ(list.Check(3).y(), 3 * step);
    EXPECT_EQ(list.Check(1).y(), 5 * step);
    list.SetEnabled(false);
    EXPECT_FALSE(list.Enabled());
    EXPECT_FALSE(list.Check(2).isEnabled());
}

TEST(uFilter, TheTemplateRowCountsAndEditKeepsTheHostsText)
{
    uFilter list;
    list.AddNiveau("Niveau 1", std::string("A-B"), 1);
    list.AddNiveau("Niveau 2", ado::Variant::Null(), 2);
    list.AddNiveau("Sortering", std::string("X"), -1);
    list.Arrange();
    // The three rows hold 4, 2 and 1; the next bit, 8, is row 0, the template.
    list.SetValue(8);
    EXPECT_TRUE(list.Check(0).isChecked());
    EXPECT_EQ(list.Value(), 8.0f);

    int clicks = 0;
    list.Click = [&] { ++clicks; };
    // Row 3 is worth 1, so 8 becomes 9, and Click is called once for the one change.
    list.Check(3).click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.Value(), 9.0f);

    std::vector<std::string> asked;
    // The host answers by writing into text and niveau. The call is noted before that, so asked
    // holds what the list passed in.
    list.Edit = [&](std::int16_t index, std::string& text, std::int16_t& niveau) {
        asked.push_back(std::to_string(index) + " " + text + " " + std::to_string(niveau));
        text = "";
        niveau = 99;
    };
    EXPECT_EQ(list.FilterText(1).toolTip(), "A-B");
    list.EditButton(1).click();
    EXPECT_EQ(asked, std::vector<std::string>{"1 A-B 1"});
    EXPECT_EQ(list.FilterText(1).text(), "");
    // The tool tip has to follow the text, or it would go on showing the old filter over an empty
    // box.
    EXPECT_EQ(list.FilterText(1).toolTip(), "");
    list.EditButton(1).click();
    // The two spaces enclose the text, which is empty after the first edit.
    EXPECT_EQ(asked.back(), "1  1");  // a changed level is not kept
}

TEST(uLegeRegPag, LinesOrANewPage)
{
    uLegeRegPag keuze;
    keuze.NieuwePagina().click();
    // -1 stands for a new page; otherwise the value is the number of lines in the box, which is
    // disabled as long as the new page is chosen.
    EXPECT_EQ(keuze.Value(), -1);
    EXPECT_FALSE(keuze.Regels().isEnabled());
    keuze.LegeRegels().click();
    EXPECT_EQ(keuze.Regels().text(), "1");
    EXPECT_EQ(keuze.Value(), 1);
    keuze.Regels().setFocus();
    // With the 1 selected, the typed 3 takes its place instead of joining it.
    keuze.Regels().selectAll();
    Press(&keuze.Regels(), Qt::Key_3, "3");
    EXPECT_EQ(keuze.Value(), 3);
    // Setting the value has to move the buttons and the box as well: -1 empties the box, and 2
    // fills it again.
    keuze.SetValue(-1);
    EXPECT_TRUE(keuze.NieuwePagina().isChecked());
    EXPECT_TRUE(keuze.Regels().text().isEmpty());
    keuze.SetValue(2);
    EXPECT_TRUE(keuze.LegeRegels().isChecked());
    EXPECT_EQ(keuze.Regels().text(), "2");
}

TEST(uLegeRegelPagina, TheChoicesFollowTheirCheckBoxes)
{
    uLegeRegelPagina list;
    std::int16_t regels[] = {2, -1, 3, 1};
    const char* names[] = {"1", "2", "Sortering #2", "Sortering #1"};
    for (int i = 0; i < 4; ++i) list.AddNiveau(names[i], std::int16_t(i), regels[i]);
    EXPECT_EQ(list.Count(), 4);
    // The four rows hold 8, 4, 2 and 1, and the template comes above them with 16.
    list.SetValue(8 + 16);  // row 1 and the template
    list.Arrange();
    EXPECT_DOUBLE_EQ(list.Value(), 24.0);
    EXPECT_TRUE(list.Keuze(1).Enabled());
    EXPECT_FALSE(list.Keuze(2).Enabled());
    EXPECT_FALSE(list.Check(3).isEnabled());
    EXPECT_FALSE(list.Check(4).isEnabled());
    // The choice beside a row is enabled by the click itself, without another Arrange or SetValue.
    list.Check(2).click();
    EXPECT_TRUE(list.Keuze(2).Enabled());
    // The number counts from the last row added: 1 is row 4, 4 is row 1, and 3 is row 2 with its
    // -1 for a new page. Row 4 is unchecked and still answers. No row belongs to 5, which gives 0.
    EXPECT_EQ(list.nLegeRegelsPagina(1), 1);
    EXPECT_EQ(list.nLegeRegelsPagina(4), 2);
    EXPECT_EQ(list.nLegeRegelsPagina(3), -1);
    EXPECT_EQ(list.nLegeRegelsPagina(5), 0);
    // Enabling the list also enables row 4, a sort code row that was disabled after Arrange.
    list.SetEnabled(true);
    EXPECT_TRUE(list.Check(4).isEnabled());
}
