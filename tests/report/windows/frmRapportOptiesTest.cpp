// The report options window over the scratch plan and the standard report
// definition: its lists, the enabling rules, what OK stores and what
// Annuleren puts back, the linked years, the header items, the logo, the
// filter editor and the style editor, each driven as the user would.
#include "report/RapportRunFixture.h"
#include "report/windows/frmRapportFont2.h"
#include "report/windows/frmRapportOpties.h"
#include "report/windows/frmRapportOptiesFilter.h"

#include "RapportDef/uCode.h"
#include "RapportDef/uFilter.h"
#include "RapportDef/uInteger.h"
#include "RapportDef/uJaar.h"
#include "RapportDef/uKopInfoAanUit.h"
#include "RapportDef/uNiveau.h"
#include "RapportDef/uPercentage.h"
#include "RapportDef/uTekst.h"
#include "RapportDef/uSortCodeRange.h"
#include "grid/Grid.h"
#include "grid/frmOpmaak.h"
#include "frame/Global.h"
#include "frame/clsHelpFile.h"
#include "frame/frmHelp.h"
#include "model/clsBegrotingen.h"
#include "platform/ado/Field.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Script.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using rapport_test::RapportRunTest;

namespace {

// Tests the report options window on a definition store opened from files in the scratch folder.
// The fixture opens the plan and reads definition 1 with its options, styles and filters. A test
// then changes option columns with ZetOptie and calls Laden, which builds the window on that same
// store and document. Controls are found by name, and results are read back from the option record
// with Optie. Dialogs and messages are answered by steps queued in script, so a step must be
// queued before the click or focus change that needs it.
std::string Artefact(const std::string& naam)
{
    const QString map = QString(TARVO4_PROGRAM_DIR) + "/../artefacts";
    // Saving an image does not create folders, so the folder must exist first; mkpath also
    // succeeds when it is already there.
    QDir().mkpath(map);
    return (map + "/" + QString::fromStdString(naam)).toStdString();
}

// The pending events are handled between showing and grabbing, so that the picture has the layout
// of the shown window. A picture that cannot be saved fails the test but does not stop it.
void Foto(QWidget& venster, const std::string& naam)
{
    venster.show();
    QApplication::processEvents();
    EXPECT_TRUE(venster.grab().save(QString::fromStdString(Artefact(naam))));
}

// Types a text into a box and leaves it, as the user does.
void Typ(QLineEdit& box, const QString& tekst)
{
    // Keyboard focus belongs to the active window, and no user activates one during a test run.
    QApplication::setActiveWindow(box.window());
    box.setFocus(Qt::TabFocusReason);
    // With the whole text selected, the first key replaces the old value; otherwise "2030" would
    // be typed into the year already there.
    box.selectAll();
    QTest::keyClicks(&box, tekst);
    // Callers read the option columns right after this function, so leaving the box and handling
    // what follows from it must happen here.
    box.clearFocus();
    QApplication::processEvents();
}

class frmRapportOptiesTest : public RapportRunTest {
protected:
    frmRapportOptiesTest()
    {
        document = Open(plan.Path());
        Begrotingen().SetActivePlan(document);
        // A fixed clock keeps what the store derives from the current time the same on every run.
        store.Klok = [] { return QDateTime(QDate(2025, 3, 1), QTime(10, 0)); };
        store.OpenDefinitie(Map() + "/rapport/rapport.zqr", Map() + "/rapport.zqt");
        store.LeesDef(1);
        store.LeesDefOpties(1, true);
        store.LeesDefOpmaak(1);
        // The plan's maxNiveau goes in here, which is why the document is opened at the top of the
        // constructor.
        store.LeesDefOptiesFilter(1, document->maxNiveau());
    }

    // Gives the new window its store and document before its own Laden runs. Both are plain
    // pointers, so the window owns neither. A second call replaces the earlier window, which lets
    // one test go through several cases.
    void Laden()
    {
        venster = std::make_unique<frmRapportOpties>();
        venster->AfdrDef = &store;
        venster->AfdrData = document.get();
        venster->Laden();
        venster->show();
        QApplication::setActiveWindow(venster.get());
        QApplication::processEvents();
    }

    ado::Variant Optie(const std::string& kolom) { return store.RsDefOpties()->Fields(kolom).Value(); }
    // Writes one column, commits the record and runs InitOpties on the store. Tests call it before
    // Laden, so that the window starts from the changed options.
    void ZetOptie(const std::string& kolom, const ado::Variant& waarde)
    {
        store.RsDefOpties()->Fields(kolom).SetValue(waarde);
        store.RsDefOpties()->Update();
        store.InitOpties();
    }
    template <class W>
    W& C(const char* naam) const
    {
        return venster->Ctl<W>(naam);
    }
    // Buttons of a group are named by group and index: "optAfronden" with 2 finds "optAfronden_2".
    // The temporary string lives until the end of the full expression, so its c_str() stays valid
    // during the lookup.
    QAbstractButton& Knop(const char* groep, int index) const
    {
        return C<QRadioButton>((std::string(groep) + "_" + std::to_string(index)).c_str());
    }
    void Ok() { C<QPushButton>("cmdOK").click(); }

    ui::Script script;
    cAfdrDef store;
    // Declared after store because members are destroyed in reverse order: the window goes before
    // the store it points to.
    std::unique_ptr<frmRapportOpties> venster;
};

TEST_F(frmRapportOptiesTest, ShowsTheLevelsTheSortViewsAndTheFilterRows)
{
    // With an unknown view number the list must fall back to its first entry, "Geen
    // sorteerweergave", as checked below.
    ZetOptie(store.FLD_OPTIE_N_SORTEER_BEELD, 99L);  // no such view
    Laden();
    EXPECT_EQ(venster->windowTitle(), "Afdrukopties");
    uFilter& filter = venster->Filter();
    // Five rows are three levels and two sort codes. The levels run from the deepest up, so row 3
    // is Complex, level 1, and the sort codes follow with #2 before #1.
    ASSERT_EQ(filter.RowCount(), 5);  // the defect level is in neither list
    EXPECT_EQ(filter.Check(1).text(), "Activiteit");
    EXPECT_EQ(filter.Check(2).text(), "Element");
    EXPECT_EQ(filter.Check(3).text(), "Complex");
    EXPECT_EQ(filter.Check(4).text(), "Sortering #2");
    EXPECT_EQ(filter.Check(5).text(), "Sortering #1");
    EXPECT_EQ(filter.FilterText(3).text(), "Van:  tm:  plus:  muv: ");
    uNiveau& niveaus = venster->Niveaus();
    ASSERT_EQ(niveaus.RowCount(), 5);
    // isVisible also depends on the parents, so this check needs the window that Laden has shown.
    EXPECT_TRUE(niveaus.Check(3).isVisible());
    EXPECT_FALSE(niveaus.Check(5).isVisible());  // the sort rows are hidden
    QComboBox& weergave = venster->SortWeergave();
    ASSERT_EQ(weergave.count(), 2);
    EXPECT_EQ(weergave.currentText(), "Geen sorteerweergave");
    EXPECT_EQ(weergave.itemText(1), "Gesorteerd - Per NL-SfB");
    EXPECT_EQ(venster->SorteerCode(1).count(), 3);
    Foto(*venster, "frmRapportOpties_Selectie.png");
    EXPECT_TRUE(testing_support::ClippedTexts(*venster).isEmpty())
        << testing_support::ClippedTexts(*venster).join('\n').toStdString();
    // Only the page in front is drawn, so the second tab needs a picture and a clipping check of
    // its own.
    venster->Tabs().setCurrentIndex(1);
    Foto(*venster, "frmRapportOpties_Opmaak.png");
    EXPECT_TRUE(testing_support::ClippedTexts(*venster).isEmpty())
        << testing_support::ClippedTexts(*venster).join('\n').toStdString();
}

TEST_F(frmRapportOptiesTest, AmountsEnableTheirRowsAndQuantitiesDisableThem)
{
    ZetOptie(store.FLD_OPTIE_N_AFDRUKKEN, 0L);
    // Price rise off and BTW on give two different outcomes once amounts are chosen: the price
    // rise's from-year stays disabled, while the BTW percentage becomes enabled.
    ZetOptie(store.FLD_OPTIE_B_PRIJSSTIJGING, false);
    ZetOptie(store.FLD_OPTIE_B_BTW, true);
    Laden();
    for (const char* naam : {"chkMetOpslag", "chkMetPrijsstijging", "chkMetBTW", "chkTotalen"})
        EXPECT_FALSE(C<QCheckBox>(naam).isEnabled()) << naam;
    EXPECT_FALSE(C<uPercentage>("uPercBTW").Enabled());
    EXPECT_FALSE(Knop("optAfdrukken", 1).isEnabled());

    Knop("optWatAfdrukken", 1).click();
    EXPECT_TRUE(C<QCheckBox>("chkMetBTW").isEnabled());
    EXPECT_TRUE(C<uPercentage>("uPercBTW").Enabled());
    EXPECT_TRUE(C<uPercentage>("uPercPrijsStijging").Enabled());  // follows the amounts only
    EXPECT_FALSE(C<uJaar>("uVanafPrijsStijging").Enabled());
    Knop("optAfdrukken", 1).click();
    EXPECT_TRUE(C<uJaar>("uVanafReserveringen").Enabled());
    // BTW started as true, so this click unticks it. The percentage is disabled and the column
    // becomes false at once, without OK.
    C<QCheckBox>("chkMetBTW").click();
    EXPECT_FALSE(C<uPercentage>("uPercBTW").Enabled());
    EXPECT_FALSE(Optie(store.FLD_OPTIE_B_BTW).ToBool());  // written as it was clicked
}

TEST_F(frmRapportOptiesTest, OkStoresTheLevelsTheGroupsAndTheSortView)
{
    ZetOptie(store.FLD_OPTIE_D_SELECTIENIVEAUS, 0.0);
    // The start value is 112, bits 4, 5 and 6. Ticking Sortering #1 adds 1 and storing drops 64,
    // which leaves 49, the 1 + 16 + 32 expected below.
    ZetOptie(store.FLD_OPTIE_D_FILTERNIVEAUS, 16.0 + 32.0 + 64.0);  // Activiteit, bit K kept, bit K + 1 dropped
    Laden();
    // A level sits one bit above its number: level 1 gives bit 2, worth 4, and level 2 gives bit
    // 3, worth 8, so the stored sum is 12.
    venster->Niveaus().Check(3).click();  // Complex, level 1: bit 2
    venster->Niveaus().Check(2).click();  // Element, level 2: bit 3
    venster->Filter().Check(5).click();   // Sortering #1: bit 0
    // Only the sort code whose filter row was ticked gets its list enabled; the other one stays
    // disabled.
    EXPECT_TRUE(venster->SorteerCode(1).isEnabled());
    EXPECT_FALSE(venster->SorteerCode(2).isEnabled());
    // findText gives -1 for a text that is not in the list, which would clear the choice and make
    // the checks on 40 below fail.
    venster->SorteerCode(1).setCurrentIndex(venster->SorteerCode(1).findText("NLSFB"));
    venster->SortWeergave().setCurrentIndex(1);
    Knop("optAfronden", 2).click();
    Knop("optNulKosten", 1).click();
    Ok();

    EXPECT_TRUE(venster->bOK);
    EXPECT_DOUBLE_EQ(Optie(store.FLD_OPTIE_D_SELECTIENIVEAUS).ToDouble(), 4 + 8);
    EXPECT_DOUBLE_EQ(Optie(store.FLD_OPTIE_D_FILTERNIVEAUS).ToDouble(), 1 + 16 + 32);
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_SORTEER_FILTERINDEX1).ToLong(), 40);
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_SORTEERINDEX).ToLong(), 40);
    // The chosen entry stands at position 1, yet 46 is stored: the column holds a number belonging
    // to the view, not its place in the list. The rounding and no-costs groups below do store the
    // index of the clicked button.
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_SORTEER_BEELD).ToLong(), 46);
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_BEDRAGEN_AFRONDEN).ToLong(), 2);
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_INDIEN_GEEN_KOSTEN).ToLong(), 1);
}

TEST_F(frmRapportOptiesTest, AnnulerenPutsBackWhatTheControlsWrote)
{
    ZetOptie(store.FLD_OPTIE_B_NOTITIE, false);
    ZetOptie(store.FLD_OPTIE_N_SORTEER_BEELD, 0L);
    // Taken before the window exists, so it is the value that Annuleren has to bring back.
    const ado::Variant jaar = Optie(store.FLD_OPTIE_N_VANAF_JAAR);
    Laden();
    C<QCheckBox>("chkNotitie").click();
    // The click has already changed the record. Without this check the test would also pass if the
    // box wrote nothing and there was nothing to put back.
    EXPECT_TRUE(Optie(store.FLD_OPTIE_B_NOTITIE).ToBool());
    Typ(C<uJaar>("uJaaroverzichtVan").Box(), "2030");
    venster->SortWeergave().setCurrentIndex(1);
    C<QPushButton>("cmdAnnuleren").click();

    EXPECT_FALSE(venster->bOK);
    EXPECT_FALSE(Optie(store.FLD_OPTIE_B_NOTITIE).ToBool());
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_VANAF_JAAR), jaar);
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_SORTEER_BEELD).ToLong(), 0);
}

TEST_F(frmRapportOptiesTest, LinkedYearsFollowEachOther)
{
    ZetOptie(store.FLD_OPTIE_N_VANAF_JAAR, 2010L);
    ZetOptie(store.FLD_OPTIE_N_TM_JAAR, 2014L);
    Laden();
    // The count includes both end years: 2010 with 10 years ends in 2010 + 10 - 1 = 2019.
    Typ(C<uInteger>("uJaarOverzichtAantal").Box(), "10");
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_TM_JAAR).ToLong(), 2019);
    EXPECT_EQ(C<uJaar>("uJaarOverzichtTm").Box().text(), "2019");
    // Changing the end year keeps the from-year and adapts the count: 2012 - 2010 + 1 = 3.
    Typ(C<uJaar>("uJaarOverzichtTm").Box(), "2012");
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_AANTAL_JAAR).ToLong(), 3);
    Typ(C<uJaar>("uJaaroverzichtVan").Box(), "2015");
    // A plus sign counts on from the from-year: 2015 + 4 = 2019, which makes five years with both
    // ends included.
    Typ(C<uJaar>("uJaarOverzichtTm").Box(), "+4");
    EXPECT_EQ(C<uJaar>("uJaarOverzichtTm").Box().text(), "2019");
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_AANTAL_JAAR).ToLong(), 5);

    // From-year 0 counts from this year.
    uJaar& van = C<uJaar>("uUitvoeringsJaarVan");
    // The box asks its own Vandaag for the date, so this must be set before 0 is typed. With 2024
    // as the start, 5 years end in 2028, and an end year of 2030 gives 7 years.
    van.Vandaag = [] { return QDate(2024, 6, 1); };
    // setChecked leaves the box ticked whatever its starting state, where a click would only
    // toggle it.
    C<QCheckBox>("chkFilterUitvoeringsjaar").setChecked(true);
    Typ(van.Box(), "0");
    Typ(C<uJaar>("uUitvoeringsJaarTm").Box(), "2026");
    Typ(C<uInteger>("uUitvoeringsJaarAantal").Box(), "5");
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_TM_UITVOERINGSJAAR).ToLong(), 2028);
    Typ(C<uJaar>("uUitvoeringsJaarTm").Box(), "2030");
    EXPECT_EQ(Optie(store.FLD_OPTIE_N_AANTAL_UITVOERINGSJAAR).ToLong(), 7);
}

TEST_F(frmRapportOptiesTest, HeaderItemsMirrorTheOptionsAndWriteTheirColumns)
{
    ZetOptie(store.FLD_OPTIE_N_BEDRAGEN_AFRONDEN, 0L);
    ZetOptie(store.FLD_OPTIE_N_AFDRUKKEN, 1L);
    // Opslag and BTW are both switched on and differ in their INSTAART column: true keeps the item
    // out of the header, false lets it appear there.
    ZetOptie(store.FLD_OPTIE_B_OPSLAG, true);
    ZetOptie(store.FLD_OPTIE_B_INSTAART_OPSLAG, true);
    // The default locale holds for the whole process. It is set to Dutch for the decimal comma in
    // "BTW 21,5%", and the destructor sets it to C when the test ends, also when it ends early.
    struct Nederlands {
        Nederlands() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }
        ~Nederlands() { QLocale::setDefault(QLocale::c()); }
    } regionaal;
    ZetOptie(store.FLD_OPTIE_F_PERC_BTW, 21.5);
    ZetOptie(store.FLD_OPTIE_N_AFDRUKKEN, 1L);
    ZetOptie(store.FLD_OPTIE_N_BEDRAGEN_AFDRUKKEN, 1L);
    ZetOptie(store.FLD_OPTIE_N_VANAF_RESERVERING, 2027L);
    ZetOptie(store.FLD_OPTIE_B_BTW, true);
    ZetOptie(store.FLD_OPTIE_B_INSTAART_BTW, false);
    Laden();
    auto kop = [&](const char* naam) -> uKopInfoAanUit& { return C<uKopInfoAanUit>(naam); };
    EXPECT_FALSE(kop("uKopBedrag1000").Check().isChecked());
    // Nothing is saved in between: the header item must follow the rounding button while the
    // window is open.
    Knop("optAfronden", 2).click();
    EXPECT_TRUE(kop("uKopBedrag1000").Check().isChecked());
    EXPECT_EQ(kop("uKopBedrag1000").TekstEditor().Text(), "Bedragen maal 1000");
    EXPECT_FALSE(kop("uKopOpslag").Check().isChecked());  // kept for the closing page
    EXPECT_TRUE(kop("uKopBTW").Check().isChecked());
    EXPECT_EQ(kop("uKopBTW").TekstEditor().Text(), "BTW 21,5%");
    EXPECT_EQ(kop("uKopReservering").TekstEditor().Text(), "Reservering vanaf 2027");

    uKopInfoAanUit& nummering = kop("uKopPaginaNummering");
    // Unticking this item has to reach three places: the numbering buttons, the first-page box and
    // the stored column.
    nummering.Check().setChecked(false);
    EXPECT_FALSE(Knop("optPaginaNummering", 0).isEnabled());
    EXPECT_FALSE(C<uInteger>("uEerstePag").Enabled());
    EXPECT_FALSE(Optie(store.FLD_OPTIE_B_PAGINANUMMERING).ToBool());

    uKopInfoAanUit& project = kop("uKopProjectNaam");
    project.Check().setChecked(true);
    Typ(project.TekstEditor().Box(), "Renovatie");
    // The alignment list gets focus, is changed and is then left for the tabs, as when the user
    // moves on, before the columns are read.
    project.Uitlijnen().setFocus();
    project.Uitlijnen().setCurrentIndex(2);
    venster->Tabs().setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Optie(store.FLD_OPTIE_S_PROJECTNAAM).ToText(), "Renovatie");
    EXPECT_EQ(Optie(store.FLD_OPTIE_U_PROJECTNAAM).ToLong(), 2);
    // The project name must also be in the store's ProjectInfo, not only in its column, and that
    // without OK.
    EXPECT_EQ(store.ProjectInfo().ProjectNaam, "Renovatie");
}

TEST_F(frmRapportOptiesTest, TheLogoIsStoredAsTheFilesBytes)
{
    QImage beeld(8, 8, QImage::Format_RGB32);
    beeld.fill(Qt::red);
    const QString pad = QString::fromStdString(Map()) + "/logo.png";
    ASSERT_TRUE(beeld.save(pad));
    Laden();
    // Answers the first file dialog with nothing chosen, after which the path box must still be
    // empty.
    script.Cancel();
    C<QPushButton>("cmdLogo").click();
    EXPECT_TRUE(C<QLineEdit>("txtLogo").text().isEmpty());

    script.PickFile(pad.toStdString());
    C<QPushButton>("cmdLogo").click();
    EXPECT_EQ(C<QLineEdit>("txtLogo").text(), pad);
    EXPECT_EQ(Optie(store.FLD_OPTIE_S_LOGO).ToText(), pad.toStdString());
    QFile bestand(pad);
    ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
    const QByteArray bytes = bestand.readAll();
    const ado::Bytes opgeslagen = Optie(store.FLD_OPTIE_O_LOGO).AsBytes();
    // The file's own bytes are compared, not the decoded picture, so an image that was encoded
    // again would not pass. The length is passed explicitly because PNG data contains zero bytes.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(opgeslagen.data()), qsizetype(opgeslagen.size())), bytes);
    EXPECT_FALSE(venster->Ctl<QLabel>("picLogo").pixmap().isNull());
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(frmRapportOptiesTest, LeavingTheLevelListWithoutAnUpperLevelWarns)
{
    ZetOptie(store.FLD_OPTIE_D_SELECTIENIVEAUS, 0.0);
    Laden();
    // Queued before the focus moves, because the warning appears during that move and waits for an
    // answer.
    script.Reply(ui::vbOK);
    // Focus first goes into the level list and then to a control outside it; leaving the list with
    // no level ticked is what brings up the warning.
    venster->Niveaus().Check(1).setFocus();
    C<QCheckBox>("chkOmschrijving").setFocus();
    QApplication::processEvents();
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Selecteer minimaal één niveau boven acties.");
}

// The "..." of the level row "Complex" offers the codes of that level.
TEST_F(frmRapportOptiesTest, TheFilterEditorEditsARowOfTheLevelsCodes)
{
    Laden();
    std::vector<std::string> lijst;
    // This step runs inside the click on the edit button further down, while the editor is open.
    // The list is copied out because the editor is not there to ask afterwards.
    script.Window([&](QDialog& dialoog) {
        // A cast to a reference throws when another window opens, so the step cannot go on with
        // the wrong dialog.
        auto& editor = dynamic_cast<frmRapportOptiesFilter&>(dialoog);
        lijst = editor.Van().Lijst();
        editor.Van().SetText("A\tWoning");
        editor.Plus().Lijst().setCurrentRow(0);
        // Select adds the code of the current row with a closing ";", so the row text shows "plus:
        // A;" while Van shows a bare "A".
        editor.Plus().CmdSelect().click();
        Foto(editor, "frmRapportOptiesFilter.png");
        editor.findChild<QPushButton*>("cmdOK")->click();
    });
    venster->Filter().EditButton(3).click();
    ASSERT_EQ(lijst.size(), 1u);
    EXPECT_EQ(lijst[0], "A\tWoning");
    EXPECT_EQ(venster->Filter().FilterText(3).text().toStdString(), "Van: A tm:  plus: A; muv: ");
    // Filter row 3 is level 1, so both calls must give the same text.
    EXPECT_EQ(venster->fnFilterText(1, false), "Van: A tm:  plus: A; muv: ");

    script.Window([](QDialog& dialoog) {
        auto& editor = dynamic_cast<frmRapportOptiesFilter&>(dialoog);
        // "ZZZ" is typed and then cancelled; the filter text must still be the one stored by the
        // first round.
        editor.Van().SetText("ZZZ");
        editor.findChild<QPushButton*>("cmdCancel")->click();
    });
    venster->Filter().EditButton(3).click();
    EXPECT_EQ(venster->fnFilterText(1, false), "Van: A tm:  plus: A; muv: ");
    EXPECT_EQ(script.Pending(), 0u);
}

TEST(frmRapportOptiesFilter, CodeListsKeepOnlyKnownCodes)
{
    ui::Script script;
    script.Window([](QDialog& dialoog) { dynamic_cast<frmRapportOptiesFilter&>(dialoog).findChild<QPushButton*>("cmdOK")->click(); });
    frmRapportOptiesFilter editor;
    // Init takes these four by name and writes the results back into them, so plus and muv are
    // checked after it returns.
    std::string van = "A", tm = "B", plus = "A;B", muv = "C;";
    editor.Init("Selectie", van, tm, plus, muv, {"A\tEen", "B\tTwee", "CC\tDrie"});
    EXPECT_TRUE(editor.bOK);
    EXPECT_EQ(plus, "A;");   // text after the last ";" is dropped
    EXPECT_EQ(muv, "CC;");   // a lost code takes the first line that begins with it
    // The order of the lines decides, not the best match: "B1" comes first and begins with "B", so
    // it wins from the exact "B" behind it.
    EXPECT_EQ(frmRapportOptiesFilter::fnsZoekInLijst("B", {"A\tx", "B1\ty", "B\tz"}), "B1\ty");
    // With a tab in first place there is no code before it, and the text comes back whole.
    EXPECT_EQ(frmRapportOptiesFilter::fnsCode("\tA"), "\tA");
}

TEST_F(frmRapportOptiesTest, TheStyleEditorNamesTheRowsAndStoresAChosenStyle)
{
    Laden();
    std::string code, opmaak;
    script.Window([&](QDialog& dialoog) {
        auto& stijlen = dynamic_cast<frmRapportFont2&>(dialoog);
        // A known level gives its name, while a level the plan lacks and a sort code give the code
        // itself. "kop " is recognised in lower case with a trailing blank, and an unknown "X"
        // gives an empty text.
        EXPECT_EQ(stijlen.fnOmschr("NIV_01"), "Complex");
        EXPECT_EQ(stijlen.fnOmschr("NIV_09"), "NIV_09");
        EXPECT_EQ(stijlen.fnOmschr("SOR_01"), "SOR_01");
        EXPECT_EQ(stijlen.fnOmschr("kop "), "Koptekst");
        EXPECT_EQ(stijlen.fnOmschr("X"), "");
        Grid& grid = stijlen.vsNiveaus();
        long rij = grid.FixedRows();
        while (rij < grid.Rows() && grid.Value("Code", rij, 0, std::string()).ToText() != "NIV_01") ++rij;
        ASSERT_LT(rij, grid.Rows());
        EXPECT_EQ(grid.Value("sCode", rij, 0, std::string()).ToText(), "Complex");
        Foto(stijlen, "frmRapportFont2.png");
        // Raises the grid's button event directly. It opens the format dialog on top of this one,
        // and the step queued second answers that dialog before this call returns.
        grid.On.ButtonClick(rij, "sOpmaak");
        code = grid.Value("Code", rij, 0, std::string()).ToText();
        stijlen.findChild<QPushButton*>("cmdOK")->click();
    });
    script.Window([](QDialog& dialoog) {
        auto& opmaakDialoog = dynamic_cast<frmOpmaak&>(dialoog);
        opmaakDialoog.Settings().FontName = "Courier New";
        opmaakDialoog.Settings().ForeColor = 255;
        opmaakDialoog.Settings().FontBold = true;
        opmaakDialoog.findChild<QPushButton*>("cmdOK")->click();
    });
    C<QPushButton>("cmdOpmaak").click();
    auto rs = store.RsDefOpmaak();
    // Find searches onward from the current row, so it has to start at the first one; when nothing
    // matches, the recordset stands at EOF.
    rs->MoveFirst();
    rs->Find("Code = 'NIV_01'");
    ASSERT_FALSE(rs->IsEOF());
    opmaak = rs->Fields("Opmaak").Value().ToText();
    EXPECT_NE(opmaak.find("Courier New"), std::string::npos) << opmaak;
    EXPECT_NE(opmaak.find("[CFR=255]"), std::string::npos) << opmaak;
    EXPECT_EQ(script.Pending(), 0u);
}

// F1 anywhere opens the topic "5.2.3 Opties"; the window stays open.
TEST_F(frmRapportOptiesTest, F1ShowsTheHelpTopic)
{
    QTemporaryDir hulp;
    // The page file bears the topic's name plus ".htm", which is the path the viewer must report.
    QFile pagina(hulp.filePath("5.2.3 Opties.htm"));
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.write("<html><body>Opties</body></html>");
    pagina.close();
    clsHelpFile& help = Global::HelpFile();
    help.SetHelpFileName(hulp.path().toStdString());
    Laden();
    // F1 is pressed once in a control and once on the window itself. The casts give both list
    // elements the same pointer type.
    for (QWidget* doel : {static_cast<QWidget*>(&C<QCheckBox>("chkNotitie")), static_cast<QWidget*>(venster.get())}) {
        // Closes the viewer of the previous round, so that the one found after F1 comes from this
        // key press.
        help.HelpQuit(nullptr);
        QTest::keyClick(doel, Qt::Key_F1);
        ASSERT_NE(help.Viewer(), nullptr);
        EXPECT_EQ(help.Viewer()->Page(), hulp.filePath("5.2.3 Opties.htm").toStdString());
        EXPECT_TRUE(venster->isVisible());
    }
    help.HelpQuit(nullptr);
    // The help file object is shared by the whole program, so its path is cleared for the tests
    // that follow.
    help.SetHelpFileName({});
}

// Esc is Annuleren from wherever the keyboard is (a year box too), and
// Annuleren closes the window however a box was left: a year it cannot take
// goes unchecked and unstored, with no help page and no message.
TEST_F(frmRapportOptiesTest, EscAndAnnulerenCloseWithoutChecking)
{
    QTemporaryDir hulp;
    Global::HelpFile().SetHelpFileName(hulp.path().toStdString());
    const ado::Variant jaar = Optie(store.FLD_OPTIE_N_VANAF_JAAR);
    // Looks the box up at the moment of the call, because each case gets a new window from Laden.
    const auto focusIn = [this](const char* naam) {
        QLineEdit& box = C<uJaar>(naam).Box();
        QApplication::setActiveWindow(venster.get());
        box.setFocus(Qt::TabFocusReason);
        return &box;
    };
    struct Geval {
        const char* wat;
        std::function<void()> doe;
    };
    // The cases are set up before any window exists. They hold only the steps, and their controls
    // are looked up when doe is called.
    const Geval gevallen[] = {
        {"Esc on the window", [this] { QTest::keyClick(venster.get(), Qt::Key_Escape); }},
        {"Esc in a year box", [&] { QTest::keyClick(focusIn("uJaaroverzichtVan"), Qt::Key_Escape); }},
        {"Esc after 2.035 in Van",
         [&] {
             QLineEdit* box = focusIn("uJaaroverzichtVan");
             box->selectAll();
             // Typ is not used here because it leaves the box; the edit must still be open when
             // Esc arrives.
             QTest::keyClicks(box, "2.035");
             QTest::keyClick(box, Qt::Key_Escape);
         }},
        {"Annuleren clicked after 2.035 in Van",
         [&] {
             QLineEdit* box = focusIn("uJaaroverzichtVan");
             box->selectAll();
             QTest::keyClicks(box, "2.035");
             QPushButton& annuleren = C<QPushButton>("cmdAnnuleren");
             // Focus is moved with the reason a real click gives, so the year box is left before
             // the click reaches the button.
             annuleren.setFocus(Qt::MouseFocusReason);
             QTest::mouseClick(&annuleren, Qt::LeftButton);
         }},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.wat);
        Laden();
        geval.doe();
        QApplication::processEvents();
        EXPECT_FALSE(venster->isVisible());
        EXPECT_FALSE(venster->bOK);
        EXPECT_EQ(Global::HelpFile().Viewer(), nullptr);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(script.Messages().empty()) << script.Messages().front().text;
        EXPECT_EQ(Optie(store.FLD_OPTIE_N_VANAF_JAAR), jaar);
        Global::HelpFile().HelpQuit(nullptr);
    }
    Global::HelpFile().SetHelpFileName({});
}

// A changed style, then Annuleren: the question, and the rows as they were.
TEST_F(frmRapportOptiesTest, TheStyleEditorAsksAndPutsBackOnAnnuleren)
{
    auto stijl = [&] {
        auto rs = store.RsDefOpmaak();
        rs->MoveFirst();
        rs->Find("Code = 'NIV_01'");
        return rs->Fields("Opmaak").Value().ToText();
    };
    const std::string voor = stijl();
    std::string tussendoor;
    Laden();
    script.Window([&](QDialog& dialoog) {
        auto& stijlen = dynamic_cast<frmRapportFont2&>(dialoog);
        Grid& grid = stijlen.vsNiveaus();
        for (long rij = grid.FixedRows(); rij < grid.Rows(); ++rij)
            if (grid.Value("Code", rij, 0, std::string()).ToText() == "NIV_01") grid.On.ButtonClick(rij, "sOpmaak");
        // Read after the format dialog has closed but before Annuleren. It shows that the new
        // style was already in the store, so that there is something to put back.
        tussendoor = stijl();
        stijlen.findChild<QPushButton*>("cmdCancel")->click();
    });
    script.Window([](QDialog& dialoog) {
        auto& opmaak = dynamic_cast<frmOpmaak&>(dialoog);
        opmaak.Settings().FontItalic = true;
        opmaak.findChild<QPushButton*>("cmdOK")->click();
    });
    // Answers the question that Annuleren asks after a change; Yes means going on and losing the
    // change.
    script.Reply(ui::vbYes);
    C<QPushButton>("cmdOpmaak").click();
    EXPECT_NE(tussendoor, voor);
    EXPECT_EQ(stijl(), voor);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text,
              "U heeft wijzigingen aangebracht. Als U doorgaat worden deze ongedaan gemaakt.\r\rWilt U doorgaan?");
    EXPECT_EQ(script.Pending(), 0u);
}

}  // namespace
