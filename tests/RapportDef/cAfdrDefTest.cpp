// The store of report definitions: seeding missing rows in memory, filters per
// definition, new row numbers, saving and discarding.
#include "RapportDef/cAfdrDef.h"
#include "RapportFolder.h"

#include "platform/ado/Error.h"
#include "platform/ui/Script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using rapport_test::RapportFolder;

namespace {

// Runs a report-definition store on a real file in a temporary folder and checks what its reads
// seed, number, filter, save and drop. SetUp opens a store with a fixed clock. A test then adds
// definitions in memory, calls the Lees methods, which fill in missing rows and leave a filter on
// the definition read, and looks at the store's recordsets. Checks on the file go through
// RapportFolder, which opens its own connection and so sees only what was written. The folder is
// declared before the store, so the store lets go of the file before the folder is deleted.
class cAfdrDefTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }

    // Also called again by a test that has changed the file. The folder starts with just the
    // template, so the first OpenDefinitie makes the file from it; a later one keeps the file as
    // it stands.
    void Open()
    {
        store_ = std::make_unique<cAfdrDef>();
        // Seconds other than zero, so that a test can see them being dropped.
        store_->Klok = [] { return QDateTime(QDate(2009, 4, 14), QTime(14, 37, 52)); };
        ASSERT_TRUE(store_->OpenDefinitie(folder_.File(), folder_.Template()));
    }

    // A second definition beside the ready one (ID 1), with its own base style.
    void AddDefinition(int id, const std::string& opmaak)
    {
        // Paper, orientation and margins are left unset; a test that needs them fills them in
        // afterwards.
        auto rs = store_->RsDef();
        rs->AddNew();
        rs->Fields("ID").SetValue(id);
        rs->Fields("Naam").SetValue("Definitie " + std::to_string(id));
        rs->Fields("Opmaak").SetValue(opmaak);
        rs->Update();
    }

    // Walks the rows the current filter lets through, in recordset order, and leaves the cursor
    // past the last one. A caller that reads on must call MoveFirst again.
    static std::vector<long> Column(ado::Recordset& rs, const char* name)
    {
        std::vector<long> values;
        // MoveFirst on a recordset without rows is an error in ADO, so the empty case returns
        // before it.
        if (rs.IsBOF() && rs.IsEOF()) return values;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) values.push_back(long(rs.Fields(name).Value().ToLong()));
        return values;
    }

    RapportFolder folder_;
    std::unique_ptr<cAfdrDef> store_;
};

const char* const kBase = "[FNM=Arial][FSZ=800][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=0][CBK=16777215][ALG=9]";

}  // namespace

TEST_F(cAfdrDefTest, BeforeReadingTheRecordsetsAreClosedButThere)
{
    cAfdrDef fresh;
    // Only the definitions recordset is null before opening. The other four exist as closed
    // objects, so their pointers can be handed out before there is data.
    EXPECT_EQ(fresh.RsDef(), nullptr);
    for (auto rs : {fresh.RsDefKolommen(), fresh.RsDefOpties(), fresh.RsDefOpmaak(), fresh.RsDefOptiesFilter()}) {
        ASSERT_NE(rs, nullptr);
        EXPECT_EQ(rs->State(), ado::adStateClosed);
    }
    EXPECT_EQ(fresh.FLD_FILTER_LEGEREGELPAGINA, "nNieuwRegelOfPagina");
    EXPECT_EQ(fresh.FLD_OPTIE_S_VANAF_STRUCTUUR.ToText(), "sVanafStructuur");
    // A name that matches no recordset still gives the options row's recordset.
    EXPECT_EQ(fresh.DataMember("wat dan ook"), fresh.RsDefOpties());
}

TEST_F(cAfdrDefTest, ANewDefinitionGetsTheSeedColumnsWithWidthsFromThePageWidth)
{
    AddDefinition(2, kBase);  // no paper of its own: the caller's page width counts
    store_->PageWidth = 10000;
    store_->LeesDefKolommen(2);
    auto rs = store_->RsDefKolommen();
    std::map<long, long> widths;
    std::map<long, bool> selected;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const long kol = long(rs->Fields("KOL_ID").Value().ToLong());
        widths[kol] = long(rs->Fields("Breedte").Value().ToLong());
        selected[kol] = rs->Fields("Selected").Value().ToBool();
        EXPECT_EQ(rs->Fields("Volgorde").Value().ToLong(), kol);
        EXPECT_EQ(rs->Fields("DEF_ID").Value().ToLong(), 2);
    }
    ASSERT_EQ(widths.size(), 22u);
    // Shares of 10000: 3 % is 300, 5 % is 500, 16 % is 1600 and 45 % is 4500. The columns selected
    // below add up to 9900, so they fit on the page; columns 17 to 22 start at width 0.
    const std::map<long, long> expected{{1, 500},   {2, 1600},  {3, 300},   {4, 500},   {5, 500},  {6, 500},
                                        {7, 4500},  {8, 500},   {9, 500},   {10, 1600}, {11, 1600}, {12, 500},
                                        {13, 500},  {14, 500},  {15, 500},  {16, 500},  {17, 0},   {18, 0},
                                        {19, 0},    {20, 0},    {21, 0},    {22, 0}};
    EXPECT_EQ(widths, expected);
    for (long kol : {1, 2, 3, 4, 5, 6, 7, 8, 12, 16}) EXPECT_TRUE(selected[kol]) << kol;
    for (long kol : {9, 10, 11, 13, 14, 15, 17, 22}) EXPECT_FALSE(selected[kol]) << kol;
}

// A definition read for the first time without a page width from its caller
// (the report run, a copy, one just added) lays its columns out on its own
// paper, turned for landscape, within its own side margins; a page width left
// behind by another definition does not count. Before, every width was 0 and
// the report printed all columns on top of each other at the left margin.
TEST_F(cAfdrDefTest, ANewDefinitionsWidthsComeFromItsOwnPaperOrientationAndMargins)
{
    struct Case {
        int id, paper, orientation;
        long left, right, usable;
    };
    // The usable width is the paper's width in twips, as turned, less both margins: A4 landscape
    // 16838 - 2 * 567 = 15704, A4 portrait 11906 - 1500 = 10406, Letter portrait 12240 - 1440 =
    // 10800.
    const Case cases[] = {{2, 9, 1, 567, 567, 15704},    // A4 landscape
                          {3, 9, 0, 1000, 500, 10406},   // A4 portrait
                          {4, 8, 1, 567, 567, 22677},    // A3 landscape
                          {5, 1, 0, 720, 720, 10800}};   // Letter portrait
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AddDefinition(c.id, kBase);
        auto def = store_->RsDef();
        def->Fields("Papierformaat").SetValue(c.paper);
        def->Fields("Orientatie").SetValue(c.orientation);
        def->Fields("MargeLinks").SetValue(c.left);
        def->Fields("MargeRechts").SetValue(c.right);
        def->Update();
        // Definition 3 tells the two sources apart: column 1 is 520 wide when taken from its own
        // paper (5 % of 10406) and would be 500 if the leftover 10000 were used.
        store_->PageWidth = c.id == 3 ? 10000 : 0;  // left behind by another definition
        store_->LeesDefKolommen(c.id);
        auto rs = store_->RsDefKolommen();
        std::map<long, long> widths;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            widths[long(rs->Fields("KOL_ID").Value().ToLong())] = long(rs->Fields("Breedte").Value().ToLong());
        // lround takes halves away from zero and the store takes them to even, but none of these
        // products ends in a half, so both give the same number.
        EXPECT_EQ(widths[1], std::lround(c.usable * 0.05));
        EXPECT_EQ(widths[2], std::lround(c.usable * 0.16));
        EXPECT_EQ(widths[7], std::lround(c.usable * 0.45));
    }
}

TEST_F(cAfdrDefTest, WithoutPaperOrPageWidthTheSeededWidthsAreZeroAndHalvesGoToEven)
{
    AddDefinition(2, kBase);
    store_->LeesDefKolommen(2);
    auto rs = store_->RsDefKolommen();
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) EXPECT_EQ(rs->Fields("Breedte").Value().ToLong(), 0);
    AddDefinition(3, kBase);
    store_->PageWidth = 50;  // 3 % of 50 is 1.5, 5 % is 2.5
    store_->LeesDefKolommen(3);
    // The pointer taken before the second read is still good: the store refills and filters the
    // same recordset object. 1.5 goes up to 2 here.
    rs->MoveFirst();
    rs->Find("KOL_ID = 3");
    EXPECT_EQ(rs->Fields("Breedte").Value().ToLong(), 2);
    // Find searches forward from the current row, and column 1 comes before column 3, so the
    // cursor goes back first. 2.5 goes down to 2, where ordinary rounding would give 3.
    rs->MoveFirst();
    rs->Find("KOL_ID = 1");
    EXPECT_EQ(rs->Fields("Breedte").Value().ToLong(), 2);
}

// The ready definition comes with its columns: they fit between its margins
// and none that prints has width 0.
TEST_F(cAfdrDefTest, TheReadyDefinitionHasItsOwnColumnsWithinItsPage)
{
    store_->LeesDefKolommen(1);
    auto rs = store_->RsDefKolommen();
    EXPECT_EQ(rs->RecordCount(), 22);
    long total = 0;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        // A column that is not selected does not print, so it may have width 0 and takes no room.
        if (!rs->Fields("Selected").Value().ToBool()) continue;
        EXPECT_GT(rs->Fields("Breedte").Value().ToLong(), 0) << rs->Fields("Naam").Value().ToText();
        total += long(rs->Fields("Breedte").Value().ToLong());
    }
    // A4 landscape less two margins of 567, which is 15704.
    EXPECT_LE(total, 16838 - 2 * 567);
    EXPECT_EQ(store_->NewKolID(), 23);
}

TEST_F(cAfdrDefTest, ReadingTwiceAddsNothingAndTheLastDefinitionReadKeepsTheFilters)
{
    AddDefinition(7, kBase);
    AddDefinition(9, kBase);
    // 9 is read twice to show that a second read finds its rows and seeds none; 7 comes first to
    // show that its rows drop out of view.
    for (int n : {7, 9, 9}) {
        store_->RsDef()->SetFilter("");  // as the definition manager leaves it before a read
        store_->LeesDef(n);
        store_->LeesDefKolommen(n);
        store_->LeesDefOpties(n, false);
        store_->LeesDefOpmaak(n);
        store_->LeesDefOptiesFilter(n, 2);
    }
    EXPECT_EQ(store_->RsDefKolommen()->RecordCount(), 22);
    EXPECT_EQ(store_->RsDefOpties()->RecordCount(), 1);
    // Two rows for the two levels asked for, plus the two sort filters.
    EXPECT_EQ(store_->RsDefOptiesFilter()->RecordCount(), 4);
    EXPECT_EQ(store_->RsDefOpmaak()->RecordCount(), 27);
    for (auto rs : {store_->RsDefKolommen(), store_->RsDefOpties(), store_->RsDefOpmaak(), store_->RsDefOptiesFilter()})
        EXPECT_EQ(Column(*rs, "DEF_ID"), std::vector<long>(rs->RecordCount(), 9));
    EXPECT_EQ(store_->NewKolID(), 67);  // the ready definition's 22 columns and those of both count
    // Numbers run over the whole table, not just the filtered rows: four filter rows for 7 and
    // four for 9 make 8, so the next is 9.
    EXPECT_EQ(store_->NewFilterID(), 9);
    // One above the highest ID, not the number of rows plus one: definitions 1, 7 and 9 give 10,
    // not 4.
    EXPECT_EQ(store_->NewDefID(), 10);
}

TEST_F(cAfdrDefTest, StyleRowsCarryTheDefinitionsOwnBaseStyle)
{
    const std::string own = "[FNM=Courier New][FSZ=1000][FBD=Y][CFR=255]";
    AddDefinition(2, own);
    store_->LeesDef(2);
    store_->LeesDefOpmaak(2);
    auto rs = store_->RsDefOpmaak();
    EXPECT_EQ(rs->RecordCount(), 27);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        EXPECT_EQ(rs->Fields("Opmaak").Value().ToText(), own);
        EXPECT_EQ(rs->Fields("nNieuweRegelOfPagina").Value().ToLong(), 0);
    }
    EXPECT_EQ(store_->Stijl().Count(), 27);
    // A style is found by its number as text or by its code, and the code's case does not matter:
    // the rows have NIV_12 in capitals. The values come from the base style: FNM gives the font
    // name, FBD=Y gives Vet and CFR=255 gives Kleur.
    EXPECT_EQ(store_->Stijl().Item("1").Lettertype, "Courier New");
    EXPECT_TRUE(store_->Stijl().Item("niv_12").Vet);
    EXPECT_EQ(store_->Stijl().Item("17").Kleur, 255);
    EXPECT_EQ(store_->RsDef()->Filter(), "ID=2");
}

TEST_F(cAfdrDefTest, ASeedWithoutLevelTenGetsSixLevelRowsAndSortRowsOnce)
{
    // The store is released before the seed table is changed over another connection, and opened
    // again to read the shortened seed.
    store_.reset();
    RapportFolder::Run(folder_.File(), {"DELETE FROM Opmaak WHERE Code LIKE 'NIV_1%' OR Code LIKE 'SOR_%'"});
    Open();
    store_->LeesDef(1);
    store_->LeesDefOpmaak(1);
    store_->LeesDefOpmaak(1);
    auto rs = store_->RsDefOpmaak();
    std::map<std::string, long> opm;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        opm[rs->Fields("Code").Value().ToText()] = long(rs->Fields("OPM_ID").Value().ToLong());
    EXPECT_EQ(opm.size(), 27u);
    // The added rows have fixed numbers: level 10 gets 18 up to level 15 with 23, and the sort
    // rows get 34 to 38.
    for (int i = 10; i <= 15; ++i) EXPECT_EQ(opm["NIV_" + std::to_string(i)], i + 8) << i;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(opm["SOR_0" + std::to_string(i)], i + 33) << i;
}

TEST_F(cAfdrDefTest, FilterRowsPerLevelThenTheTwoSortFilters)
{
    AddDefinition(2, kBase);
    store_->LeesDefOptiesFilter(1, 3);
    // Definition 1 already holds filter numbers 1 to 5, so these two rows are numbered after them.
    store_->LeesDefOptiesFilter(2, 0);
    auto rs = store_->RsDefOptiesFilter();
    EXPECT_EQ(Column(*rs, "nIndex"), (std::vector<long>{0, -1}));
    store_->LeesDefOptiesFilter(1, 3);
    // The level rows come first, counted from 1, then the sort filters with index 0 and -1.
    // Reading definition 1 again brings back the same five rows.
    EXPECT_EQ(Column(*rs, "nIndex"), (std::vector<long>{1, 2, 3, 0, -1}));
    EXPECT_EQ(Column(*rs, "ID"), (std::vector<long>{1, 2, 3, 4, 5}));
    rs->MoveFirst();
    // The texts start as empty strings, not Null.
    for (const char* text : {"Van", "Tm", "Plus", "MUV"}) EXPECT_EQ(rs->Fields(text).Value(), ado::Variant(""));
}

TEST_F(cAfdrDefTest, NewNumbersStartAtOneInAnEmptyTable)
{
    store_->RsDef()->MoveFirst();
    store_->RsDef()->Delete();
    EXPECT_EQ(store_->NewDefID(), 1);
    // Definition 4 has no row of its own, yet its two sort filters are seeded as numbers 1 and 2,
    // which makes 3 the next.
    store_->LeesDefOptiesFilter(4, 0);
    EXPECT_EQ(store_->NewFilterID(), 3);
    // A store that was never opened has a closed column recordset, so there is nothing to number
    // from and the call throws.
    EXPECT_THROW(cAfdrDef().NewKolID(), ado::Error);
}

TEST_F(cAfdrDefTest, ANewNumberAskedForWhileARowIsBeingAddedLeavesThatRowBeingAdded)
{
    store_->LeesDefOptiesFilter(1, 0);
    auto rs = store_->RsDefOptiesFilter();
    rs->AddNew();
    // Moving the cursor off a row being added makes ADO save it, so the number must be found
    // without moving this one. The pending row has no ID yet and does not count: after 1 and 2
    // comes 3.
    EXPECT_EQ(store_->NewFilterID(), 3);
    EXPECT_EQ(rs->EditMode(), ado::adEditAdd);
    rs->Fields("ID").SetValue(3);
    rs->Fields("DEF_ID").SetValue(1);
    rs->Update();
    EXPECT_EQ(store_->NewFilterID(), 4);
}

TEST_F(cAfdrDefTest, LeesDefOfAnUnknownDefinitionHasNoCurrentRow)
{
    try {
        // The filter on ID 42 leaves no row, and the read needs a current one. The error is caught
        // here to check its number as well as its type.
        store_->LeesDef(42);
        FAIL() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.Number(), ado::err::kNoCurrentRecord);
    }
}

TEST_F(cAfdrDefTest, NothingReachesTheFileBeforeSaveDefinitie)
{
    AddDefinition(2, kBase);
    store_->LeesDef(2);
    store_->LeesDefKolommen(2);
    store_->LeesDefOpties(2, true);
    store_->LeesDefOpmaak(2);
    store_->LeesDefOptiesFilter(2, 1);
    // The file still has just the ready definition, though the store holds two.
    EXPECT_EQ(RapportFolder::Count(folder_.File(), "RapportDef"), 1);
    EXPECT_EQ(RapportFolder::Count(folder_.File(), "RapportDefKolommen WHERE DEF_ID = 2"), 0);
    store_->SaveDefinitie(2);
    EXPECT_EQ(RapportFolder::Count(folder_.File(), "RapportDef"), 2);
    EXPECT_EQ(RapportFolder::Count(folder_.File(), "RapportDefKolommen WHERE DEF_ID = 2"), 22);
    EXPECT_EQ(RapportFolder::Count(folder_.File(), "RapportDefOpties WHERE DEF_ID = 2"), 1);
    EXPECT_EQ(RapportFolder::Count(folder_.File(), "RapportDefOpmaak WHERE DEF_ID = 2"), 27);
    // One level row and the two sort filters.
    EXPECT_EQ(RapportFolder::Count(folder_.File(), "RapportDefFilter WHERE DEF_ID = 2"), 3);
    // Saving takes the filter off the columns but leaves it on the style rows. Code that goes on
    // with the columns after a save sees those of all definitions until it reads or filters again.
    EXPECT_EQ(store_->RsDefKolommen()->Filter(), "");
    EXPECT_EQ(store_->RsDefOpmaak()->Filter(), "DEF_ID=2");

    // Later edits stay in memory again until the next save; closing drops them.
    store_->RsDefOpties()->MoveFirst();
    store_->RsDefOpties()->Fields("sValuta").SetValue("EUR");
    // Ends the edit in memory without sending it to the file. The store is then released before
    // the count, so a write on closing would show up too.
    store_->Update();
    store_.reset();
    EXPECT_EQ(RapportFolder::Count(folder_.File(), "RapportDefOpties WHERE sValuta = 'EUR'"), 0);
}

TEST_F(cAfdrDefTest, ReleasingOrClosingIsSafeInEveryState)
{
    cAfdrDef never;
    never.SluitDefinitie();
    never.SluitDefinitie();
    {
        // With the template gone and no file made, OpenDefinitie has nothing to start from and
        // returns false. The store is declared after this folder, so it is destroyed first, in its
        // failed state.
        RapportFolder empty;
        std::filesystem::remove(empty.Template());
        cAfdrDef failed;
        EXPECT_FALSE(failed.OpenDefinitie(empty.File(), empty.Template()));
    }
    store_->SluitDefinitie();
    store_->SluitDefinitie();
    EXPECT_EQ(store_->RsDef(), nullptr);
}

TEST_F(cAfdrDefTest, TheTimeHasSecondsZeroAndTheDateHyphens)
{
    // The seconds are cut off, not rounded: 14:37:52 would otherwise become 14:38.
    EXPECT_EQ(store_->fnsTijdNow(), "14:37:00");
    EXPECT_EQ(store_->fnsDatumNow(), "14-04-2009");
}

TEST_F(cAfdrDefTest, GetRecordsetShowsTheFailureAndGivesNothing)
{
    ui::Script script;
    // The answer has to be ready before the call, because GetRecordset shows its message while it
    // runs.
    script.Reply(ui::vbOK);
    EXPECT_EQ(store_->GetRecordset("select * from Bestaatniet"), nullptr);
    ASSERT_EQ(script.Messages().size(), 1u);
    const std::string text = script.Messages()[0].text;
    // rfind from position 0 tests that the text starts this way. The code and description after it
    // come from the database layer and are not pinned down.
    EXPECT_EQ(text.rfind("Er is een fout opgetreden bij het opvragen van gegevens uit de database!\r\rCode : ", 0), 0u)
        << text;
    EXPECT_NE(text.find("\rMelding : "), std::string::npos);
    // A failed query leaves the connection usable for the next one.
    EXPECT_NE(store_->GetRecordset("select * from Kolommen"), nullptr);
}

TEST_F(cAfdrDefTest, UpdateRecordsetWritesABatchAndReportsARefusal)
{
    auto rs = store_->GetRecordset("select * from RapportDef", ado::adOpenKeyset, ado::adLockBatchOptimistic);
    ASSERT_NE(rs, nullptr);
    rs->MoveFirst();
    rs->Fields("Naam").SetValue("Gewijzigd");
    // With batch locking this only puts the change in the batch; UpdateRecordset sends it to the
    // file.
    rs->Update();
    EXPECT_EQ(store_->UpdateRecordset(*rs), erOk);
    EXPECT_EQ(RapportFolder::Value(folder_.File(), "SELECT Naam FROM RapportDef").ToText(), "Gewijzigd");
    rs->AddNew();
    rs->Fields("ID").SetValue(1);  // taken
    rs->Update();
    // The second ID 1 breaks the key when the batch is sent. The refusal comes back as a result,
    // with its text in LastUpdateError, and not as an exception.
    EXPECT_EQ(store_->UpdateRecordset(*rs), erRetry);
    EXPECT_FALSE(store_->LastUpdateError().empty());
}

TEST_F(cAfdrDefTest, TheSeedColumnsGiveTheStandardNames)
{
    auto rs = store_->rsKolommen();
    rs->MoveFirst();
    rs->Find("ID=7");
    EXPECT_EQ(rs->Fields("Naam").Value().ToText(), "Jarenoverzicht");
    // The seed columns are detached from the connection, so walking or searching them works on
    // memory alone.
    EXPECT_FALSE(rs->IsConnected());
}
