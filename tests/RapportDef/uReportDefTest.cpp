// The definition manager as the report chooser hosts it and a user works it:
// picking, adding, copying and deleting definitions, page set-up, options and
// columns prepared in the store, and OK saving everything with one default.
#include "support/TextFit.h"
#include "RapportDef/cAfdrDef.h"
#include "RapportDef/uReportDef.h"
#include "RapportFolder.h"
#include "UserAtScreen.h"

#include "platform/printer/RecordingSpooler.h"
#include "platform/ui/Script.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

using namespace rapport_test;

namespace {

// Runs the manager on a fresh definition file holding one definition, with two scripted printers.
// The window owns the control and is declared after the store, so the control is destroyed while
// the store still exists.
class uReportDefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.Klok = [] { return QDateTime(QDate(2009, 4, 14), QTime(14, 37, 52)); };
        // A fatal failure here keeps the test body from running on a store that never opened.
        ASSERT_TRUE(store.OpenDefinitie(folder.File(), folder.Template()));
    }

    // Definitions beside the ready one (ID 1), each with a paper size.
    void AddDefinitions(std::initializer_list<std::pair<int, const char*>> rows, int defaultId = 0)
    {
        auto rs = store.RsDef();
        for (auto [id, name] : rows) {
            rs->AddNew();
            rs->Fields("ID").SetValue(id);
            rs->Fields("Naam").SetValue(name);
            rs->Fields("Papierformaat").SetValue(9);
            rs->Fields("Orientatie").SetValue(1);
            rs->Fields("Opmaak").SetValue(
                "[FNM=Arial][FSZ=800][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=0][CBK=16777215][ALG=9]");
            // With the default argument 0 no ID matches, so none of the added definitions is
            // marked.
            rs->Fields("Default").SetValue(id == defaultId);
            rs->Update();
        }
        // AddNew leaves the last added row current; going back to the first gives the tests a
        // fixed starting point.
        rs->MoveFirst();
    }

    // Shows the control in its window and initialises it on the store.
    void Start(bool noModify = false)
    {
        control = new uReportDef(&window);
        // The callbacks come before Init, because Init already asks for the options of the
        // definition it makes current.
        control->ReadOptions = [this](std::int16_t& n) { readOptions.push_back(n); };
        control->SaveDef = [this](std::int16_t& n) { saved.push_back(n); };
        control->CancelDef = [this] { ++cancelled; };
        window.show();
        QApplication::setActiveWindow(&window);
        control->Init(store, 5, noModify);
    }

    // Counts the rows that match a filter. It clears the filter afterwards and does not restore an
    // earlier one, so a test that wants to inspect the manager's own filter must do so before
    // counting on that recordset.
    long Count(const std::shared_ptr<ado::Recordset>& rs, const std::string& filter)
    {
        rs->SetFilter(filter);
        const long n = rs->RecordCount();
        rs->SetFilter("");
        return n;
    }

    std::string GridNames() const
    {
        std::string names;
        for (long r = 1; r < control->Grid().Rows(); ++r) names += control->Grid().TextMatrix(r, 1) + ";";
        return names;
    }

    RapportFolder folder;
    printer::RecordingSpooler printers{{"Kantoor", "Archief"}};
    cAfdrDef store;
    QWidget window;
    uReportDef* control = nullptr;
    std::vector<int> readOptions, saved;
    int cancelled = 0;
};

}  // namespace

TEST_F(uReportDefTest, TheGridListsTheDefinitionsWithTheLastDefaultCurrent)
{
    AddDefinitions({{2, "Tweede"}, {3, "Derde"}}, 2);
    store.RsDef()->MoveFirst();
    // Two records on from the first is the third, ID 3. Definitions 2 and 3 are now both marked as
    // default.
    store.RsDef()->Move(2);
    store.RsDef()->Fields("Default").SetValue(true);  // a later default wins
    store.RsDef()->Update();
    store.RsDef()->MoveFirst();
    Start();
    flex::FlexGrid& g = control->Grid();
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, 1), "Omschrijving");
    EXPECT_EQ(g.TextMatrix(2, 1), "Tweede");
    // The cell keeps the stored paper code, while cellTextDisplay gives the description shown to
    // the user.
    EXPECT_EQ(g.TextMatrix(2, 2), "9");
    EXPECT_EQ(g.Cell(flex::cellTextDisplay, 2, 2).ToText(), "A4, 210 x 297 mm");
    EXPECT_EQ(g.Cell(flex::cellTextDisplay, 2, 3).ToText(), "Liggend");
    // The three widths add up to 6055 and divide it 60, 25 and 15 percent: 3633, 1513.75 and
    // 908.25, the last two rounded to whole units.
    EXPECT_EQ(g.ColWidth(1), 3633);
    EXPECT_EQ(g.ColWidth(2), 1514);
    EXPECT_EQ(g.ColWidth(3), 908);
    // Definition 3 stands in row 3; the later mark wins over the one on definition 2.
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1);
    ASSERT_FALSE(readOptions.empty());
    // The last options read must be those of the row that ends up current.
    EXPECT_EQ(readOptions.back(), 3);
    EXPECT_EQ(control->CmdOK().text(), "OK");
    EXPECT_TRUE(control->CmdDelete().isEnabled());
    EXPECT_EQ(control->PaperName(5), "Legal, 8 \u00BD x 14 in.");

    // Moving along the row reads the same definition's options again.
    readOptions.clear();
    g.SetCol(2);
    EXPECT_EQ(readOptions, std::vector<int>{3});
}

// Every button and label of the definition manager is whole at its design size.
TEST_F(uReportDefTest, EveryTextIsWholeAtTheDesignSize)
{
    Start();
    EXPECT_TRUE(testing_support::ClippedTexts(*control).isEmpty())
        << testing_support::ClippedTexts(*control).join('\n').toStdString();
}

TEST_F(uReportDefTest, TheActionNamesOkAndNoModifyLeavesOnlyChoosing)
{
    const std::pair<enumAfdrukPlan, const char*> captions[] = {
        {AfdrukPlan_Afdrukken, "&Afdrukken"}, {AfdrukPlan_Voorbeeld, "&Voorbeeld"},
        {AfdrukPlan_Definitie, "OK"},         {AfdrukPlan_XML, "OK"}};
    for (auto [actie, caption] : captions) {
        store.eActie = actie;
        // The managers share one store, so each round starts from the first record whatever the
        // previous manager left current.
        store.RsDef()->MoveFirst();
        uReportDef manager;
        manager.Init(store, 5, true);
        EXPECT_EQ(manager.CmdOK().text(), caption);
        EXPECT_EQ(manager.Grid().Row(), 1);  // no default: the first row
        // This manager is never shown, so isVisible would be false for all its buttons. isHidden
        // tells apart the ones that were hidden on purpose.
        EXPECT_TRUE(manager.CmdAdd().isHidden());
        EXPECT_TRUE(manager.CmdCopy().isHidden());
        EXPECT_TRUE(manager.CmdDelete().isHidden());
        EXPECT_TRUE(manager.CmdColDef().isHidden());
        EXPECT_FALSE(manager.CmdOptions().isHidden());
        EXPECT_FALSE(manager.CmdPaginaSetup().isHidden());
    }
}

TEST_F(uReportDefTest, AddCopiesTheCurrentDefinitionWithAllItsRows)
{
    Start();
    EXPECT_FALSE(control->CmdDelete().isEnabled());  // the only definition
    // The columns have to be loaded before they can be counted as the source of the copy.
    store.LeesDefKolommen(1);
    const long sourceColumns = Count(store.RsDefKolommen(), "DEF_ID = 1");
    // Drops the reads made while starting, so that what is left comes from the click.
    readOptions.clear();

    control->CmdAdd().click();

    flex::FlexGrid& g = control->Grid();
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.TextMatrix(2, 1), "<nieuwe definitie>");
    // The new definition gets the next free ID, 2 after 1.
    EXPECT_EQ(g.TextMatrix(2, 0), "2");
    EXPECT_TRUE(readOptions.empty());  // adding the row is silent
    EXPECT_TRUE(control->CmdDelete().isEnabled());
    EXPECT_GT(sourceColumns, 0);
    EXPECT_EQ(Count(store.RsDefKolommen(), "DEF_ID = 2"), sourceColumns);
    EXPECT_EQ(Count(store.RsDefKolommen(), "DEF_ID = 1"), sourceColumns);
    // There is one options row for each definition, so the copy must have exactly one.
    EXPECT_EQ(Count(store.RsDefOpties(), "DEF_ID = 2"), 1);
    EXPECT_EQ(Count(store.RsDefOptiesFilter(), "DEF_ID = 2"), Count(store.RsDefOptiesFilter(), "DEF_ID = 1"));
    EXPECT_EQ(Count(store.RsDefOpmaak(), "DEF_ID = 2"), Count(store.RsDefOpmaak(), "DEF_ID = 1"));
    // Every copied column has an ID of its own.
    auto columns = store.RsDefKolommen();
    std::set<long> ids;
    // The filter must be off here, or the loop would miss the columns of one of the definitions.
    columns->SetFilter("");
    for (columns->MoveFirst(); !columns->IsEOF(); columns->MoveNext()) ids.insert(long(columns->Fields("ID").Value().ToLong()));
    // A set drops duplicates, so twice the source count is reached only when no copied column
    // shares an ID with another.
    EXPECT_EQ(long(ids.size()), 2 * sourceColumns);

    // The copy keeps the source's page.
    store.RsDef()->SetFilter("");
    store.RsDef()->MoveFirst();
    // The source's values are taken out before LeesDef(2) makes the copy the current record.
    const ado::Variant paper = store.RsDef()->Fields("Papierformaat").Value();
    const ado::Variant opmaak = store.RsDef()->Fields("Opmaak").Value();
    store.LeesDef(2);
    EXPECT_EQ(store.RsDef()->Fields("Papierformaat").Value(), paper);
    EXPECT_EQ(store.RsDef()->Fields("Opmaak").Value(), opmaak);
    // The copy may have no default value at all, so null is tested before the conversion to a
    // boolean.
    EXPECT_TRUE(store.RsDef()->Fields("Default").Value().IsNull() || !store.RsDef()->Fields("Default").Value().ToBool());

    // Nothing reached the file.
    EXPECT_EQ(RapportFolder::Count(folder.File(), "RapportDef"), 1);
}

TEST_F(uReportDefTest, CopyAsksFirstAndNamesTheCopyAfterItsSource)
{
    Start();
    ui::Script script;
    // The first click is answered No and must change nothing; the second is answered Yes.
    script.Reply(ui::vbNo).Reply(ui::vbYes);
    const std::string name = control->Grid().TextMatrix(1, 1);
    control->CmdCopy().click();
    // Still the heading and one definition.
    EXPECT_EQ(control->Grid().Rows(), 2);
    control->CmdCopy().click();
    ASSERT_EQ(control->Grid().Rows(), 3);
    EXPECT_EQ(control->Grid().TextMatrix(2, 1), "Kopie van " + name);
    const ui::MessageRequest asked = script.Messages().at(0);
    EXPECT_EQ(asked.text, "Rapport [" + name + "] kopieren?");
    EXPECT_EQ(asked.caption, "Rapporten");
    EXPECT_EQ(asked.style, ui::vbYesNo + ui::vbQuestion);

    // A long source name is cut to the size of the column.
    const long size = store.RsDef()->Fields("Naam").DefinedSize();
    // "Kopie van " adds 10 characters to a name of size + 10, so 20 too many have to be cut off.
    control->CopyRapport(1, std::string(size + 10, 'x'));
    EXPECT_EQ(long(control->Grid().TextMatrix(3, 1).size()), size);
    // After copying, the store stays filtered on the new definition, which makes it the one that
    // later steps work on.
    EXPECT_EQ(store.RsDef()->Filter(), "ID = 3");
}

TEST_F(uReportDefTest, AnEmptyDescriptionIsAskedOfTheHost)
{
    Start();
    // The host supplies the name by writing to the reference it is given.
    control->NewRapport = [](ado::Variant& description) { description = "<Nieuw rapport>"; };
    std::vector<std::string> added;
    control->Add = [&](ado::Variant& id, ado::Variant& description, ado::Variant&, ado::Variant&) {
        // The host hears of the addition with ID 0, while the description from NewRapport is
        // already filled in.
        EXPECT_EQ(id.ToLong(), 0);
        added.push_back(description.ToText());
    };
    // The current printer settings supply the page of a new definition, so they are changed before
    // adding.
    control->Printer().SetPaperSize(8);
    control->Printer().SetMarginLeft(720);
    const long id = control->AddRapport("");
    EXPECT_EQ(added, std::vector<std::string>{"<Nieuw rapport>"});
    // The fields below are read from the current record, so the new definition is made current
    // first.
    store.LeesDef(id);
    EXPECT_EQ(store.RsDef()->Fields("Naam").Value().ToText(), "<Nieuw rapport>");
    EXPECT_EQ(store.RsDef()->Fields("Papierformaat").Value().ToLong(), 8);
    EXPECT_EQ(store.RsDef()->Fields("MargeLinks").Value().ToLong(), 720);
    EXPECT_EQ(store.RsDef()->Fields("InvoerEenheid").Value().ToLong(), 1);
    EXPECT_EQ(store.RsDef()->Fields("Opmaak").Value().ToText(),
              "[FNM=Arial][FSZ=1000][FWD=1][FBD=N][FIT=N][FUN=N][FST=N][CFR=0][CBK=16777215][ALG=]");

    // Font sizes are written times 100 to avoid a decimal sign: 8.25 becomes 825, and the 1000
    // above is size 10.
    control->Printer().SetFontSize(8.25);
    control->Printer().SetFontBold(true);
    control->Printer().SetTextColor(255);
    const std::string style = control->fnsPrinterOpmaak();
    for (const char* entry : {"[FSZ=825]", "[FBD=Y]", "[CFR=255]"}) EXPECT_NE(style.find(entry), std::string::npos) << entry;
}

TEST_F(uReportDefTest, OkMarksTheChosenDefaultAndSavesEverything)
{
    AddDefinitions({{2, "Tweede"}, {3, "Derde"}}, 1);
    Start();
    flex::FlexGrid& g = control->Grid();
    // Row 3 is definition 3 while definition 1 holds the default mark, so OK has to move the mark.
    g.Select(3, 1);
    g.setFocus();
    g.EditCell();
    g.SetEditText("Derde, gewijzigd");
    g.FinishEditing();
    control->CmdOK().click();
    // The host is told the ID of the chosen definition.
    EXPECT_EQ(saved, std::vector<int>{3});
    const std::string file = folder.File();
    // Definitions 2 and 3 existed only in the store, so three rows in the file show that all of it
    // was saved.
    EXPECT_EQ(RapportFolder::Count(file, "RapportDef"), 3);
    EXPECT_EQ(RapportFolder::Value(file, "SELECT Naam FROM RapportDef WHERE ID = 3").ToText(), "Derde, gewijzigd");
    // Checks all three rows: the chosen one must be marked, and the old mark on definition 1 must
    // be gone.
    for (int id : {1, 2, 3})
        EXPECT_EQ(RapportFolder::Value(file, "SELECT [Default] FROM RapportDef WHERE ID = " + std::to_string(id)).ToBool(),
                  id == 3);
}

TEST_F(uReportDefTest, CancelSavesNothingAndEscapeAndF1Reach)
{
    Start();
    int help = 0;
    control->Help = [&] { ++help; };
    control->CmdAdd().click();
    control->CmdCancel().click();
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(saved.empty());
    // The added definition is dropped with the cancel and never reaches the file.
    EXPECT_EQ(RapportFolder::Count(folder.File(), "RapportDef"), 1);
    Press(&control->CmdOptions(), Qt::Key_Escape);
    Press(control->Grid().viewport(), Qt::Key_F1);
    // One cancel came from the button and one from Escape, pressed while a child button had the
    // focus.
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(help, 1);
}

TEST_F(uReportDefTest, DeleteRemovesTheDefinitionWithItsRowsUnlessTheHostSaysNo)
{
    AddDefinitions({{2, "Tweede"}});
    Start();
    // Captured by reference, so the same callback refuses the first click and allows the second.
    bool refuse = true;
    std::vector<std::string> asked;
    control->Delete = [&](std::int16_t id, const std::string& name, bool& cancel) {
        asked.push_back(std::to_string(id) + " " + name);
        cancel = refuse;
    };
    flex::FlexGrid& g = control->Grid();
    g.Select(2, 1);
    control->CmdDelete().click();
    EXPECT_EQ(asked, std::vector<std::string>{"2 Tweede"});
    // The refusal leaves the heading and both definitions, and the focus returns to the grid.
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(QApplication::focusWidget(), &g);

    refuse = false;
    control->CmdDelete().click();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_FALSE(control->CmdDelete().isEnabled());  // one definition is left
    // Deleting clears the columns, options, filters and formatting along with the definition, so
    // no row keeps pointing at ID 2.
    EXPECT_EQ(Count(store.RsDefKolommen(), "DEF_ID = 2"), 0);
    EXPECT_EQ(Count(store.RsDefOpties(), "DEF_ID = 2"), 0);
    EXPECT_EQ(Count(store.RsDefOptiesFilter(), "DEF_ID = 2"), 0);
    EXPECT_EQ(Count(store.RsDefOpmaak(), "DEF_ID = 2"), 0);
    EXPECT_EQ(Count(store.RsDef(), "ID = 2"), 0);
    // The remaining definition becomes current and its options are read.
    EXPECT_EQ(readOptions.back(), 1);
}

TEST_F(uReportDefTest, OptionsAndColumnsFindTheGridsEditsInTheStore)
{
    Start();
    flex::FlexGrid& g = control->Grid();
    g.Select(1, 1);
    g.EditCell();
    // The new name is typed in the grid and not saved; the callbacks below must already find it in
    // the store.
    g.SetEditText("Bewerkt");
    g.FinishEditing();
    std::vector<std::string> events;
    control->HourGlassOn = [&] { events.push_back("aan"); };
    control->HourGlassOff = [&] { events.push_back("uit"); };
    control->Options = [&](bool&) {
        events.push_back("opties " + store.RsDef()->Fields("Naam").Value().ToText());
        // The options are filtered to the chosen definition before the host is called, so it can
        // open its editor on them directly.
        EXPECT_EQ(store.RsDefOpties()->Filter(), "DEF_ID = 1");
    };
    control->Columns = [&] {
        events.push_back("kolommen " + store.RsDef()->Fields("Naam").Value().ToText());
        // The page width has to be in the store before the column editor opens, as that editor
        // works with the space available.
        EXPECT_GT(store.PageWidth, 0);
    };
    control->CmdOptions().click();
    control->CmdColDef().click();
    // The hourglass covers just the preparation: it is off again before the host opens its own
    // window.
    EXPECT_EQ(events, (std::vector<std::string>{"aan", "uit", "opties Bewerkt", "aan", "uit", "kolommen Bewerkt"}));
    EXPECT_EQ(store.PageWidth, control->fnfPageWidth());
}

TEST_F(uReportDefTest, PageSetUpWritesTheRowAndThePrinterOnlyWhenConfirmed)
{
    Start();
    flex::FlexGrid& g = control->Grid();
    const std::string before = g.TextMatrix(1, 2);
    // Emptied so that any write of a printer name shows up.
    store.Device = "";
    {
        ui::Script script;
        // A cancelled dialog must leave both the row and the device as they were. The block ends
        // this script before the next one is set up.
        script.Cancel();
        control->CmdPaginaSetup().click();
        EXPECT_EQ(g.TextMatrix(1, 2), before);
        EXPECT_EQ(store.Device, "");
    }
    // The four margins all differ, so two that changed places would show in the final comparison.
    ui::PageSetup chosen;
    chosen.device = "Archief";
    chosen.paperSize = 8;
    chosen.orientation = 1;
    chosen.marginTop = 500;
    chosen.marginBottom = 600;
    chosen.marginLeft = 700;
    chosen.marginRight = 800;
    ui::Script script;
    script.PickPrintSetup(chosen);
    control->CmdPaginaSetup().click();
    EXPECT_EQ(store.Device, "Archief");
    std::vector<std::string> row;
    // Columns 2 to 7 hold paper, orientation and the top, bottom, left and right margins, in that
    // order.
    for (long c = 2; c <= 7; ++c) row.push_back(g.TextMatrix(1, c));
    EXPECT_EQ(row, (std::vector<std::string>{"8", "1", "500", "600", "700", "800"}));
}
