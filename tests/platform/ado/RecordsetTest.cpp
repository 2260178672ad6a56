/*
 * Runs ado::Recordset on real database files: moving, filtering, sorting, editing, batches,
 * clones, events and the reading of stored values. A test typically fills a file through
 * TestDatabase, opens a query on it, changes rows and then opens a second recordset on the same
 * connection, so that what it checks comes from the database and not from the rows the first one
 * holds. Small helpers turn the visible rows into a list, an expected ado::Error into its number
 * and the announcements to a listener into lines of text that can be compared whole.
 */
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using ado::Recordset;
using ado::Variant;
using testing_support::TestDatabase;

namespace {

// Four rows that cover the edge cases the tests lean on: row 1 has Null in three columns, row 3
// has an empty mOmschrijving as opposed to Null, and nType 2 occurs twice. Many expected counts
// and positions below follow from these rows, so a change here reaches far.
TestDatabase ElementDatabase()
{
    return TestDatabase({
        "CREATE TABLE Element (ID_Element LONG PRIMARY KEY, nType LONG, sCode TEXT(50), "
        "mOmschrijving MEMO, dPrijs DOUBLE, bBerekend BIT)",
        "INSERT INTO Element VALUES (1, -1, NULL, NULL, NULL, 1)",
        "INSERT INTO Element VALUES (2, 1, 'beta', 'Dak', 10.5, 0)",
        "INSERT INTO Element VALUES (3, 2, 'Alpha', '', 3, 1)",
        "INSERT INTO Element VALUES (4, 2, 'gamma', 'Goot', 7, 0)",
    });
}

// Opens a static recordset, by default on all elements in key order and with a lock that allows
// edits. It works on the connection of db, so db has to outlive its use. Tests rely on it standing
// on the first row after the open.
std::unique_ptr<Recordset> OpenElements(TestDatabase& db, ado::LockTypeEnum lock = ado::adLockOptimistic,
                                        const std::string& sql = "SELECT * FROM Element ORDER BY ID_Element")
{
    auto rs = std::make_unique<Recordset>();
    rs->Open(sql, db.Connection(), ado::adOpenStatic, lock);
    return rs;
}

// Lists sCode of the visible rows in their present order, so it shows the effect of a filter or
// sort. Null becomes "<null>" to keep it apart from an empty text. It leaves the recordset at the
// end, so a caller that goes on has to move first.
std::vector<std::string> Codes(Recordset& rs)
{
    std::vector<std::string> codes;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const Variant& v = rs.Fields("sCode").Value();
        codes.push_back(v.IsNull() ? "<null>" : v.ToText());
    }
    return codes;
}

// Returns the number of the ado::Error that the action throws, or 0 when it throws nothing.
// Exceptions of other types pass through and fail the test.
long ErrorNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ado::Error& e) {
        return e.Number();
    }
    return 0;
}

// Writes down every announcement in the order it came.
class EventLog : public ado::RecordsetEvents {
public:
    std::vector<std::string> lines;
    // The reason to refuse. The reasons expected in the log are 1, 2, 3, 4, 5 and 11, so with 0
    // nothing is cancelled.
    ado::EventReasonEnum cancelReason = ado::EventReasonEnum(0);

    // Logs only the first change of the list, which therefore must not be empty.
    void WillChangeField(const std::vector<ado::FieldChange>& fields, ado::EventStatusEnum&,
                         Recordset&) override
    {
        const auto& f = fields.front();
        lines.push_back("WillChangeField " + f.field->Name() + " " + Text(f.oldValue) + "->" +
                        Text(f.newValue));
    }
    void FieldChangeComplete(const std::vector<ado::FieldChange>&, const ado::Error*,
                             ado::EventStatusEnum&, Recordset&) override
    {
        lines.push_back("FieldChangeComplete");
    }
    // For an update or a delete the line also shows sCode as stored and as it is now, such as
    // "WillChangeRecord 3 beta->B2"; other reasons get their number alone.
    void WillChangeRecord(ado::EventReasonEnum reason, long, ado::EventStatusEnum& status,
                          Recordset& rs) override
    {
        std::string line = "WillChangeRecord " + std::to_string(reason);
        if (reason == ado::adRsnUpdate || reason == ado::adRsnDelete)
            line += " " + Text(rs.Fields("sCode").UnderlyingValue()) + "->" +
                    Text(rs.Fields("sCode").Value());
        lines.push_back(line);
        // The status is passed by reference, so setting it here tells the recordset to give up the
        // change. The line was added before this, so a refused change is logged too.
        if (reason == cancelReason) status = ado::adStatusCancel;
    }
    void RecordChangeComplete(ado::EventReasonEnum reason, long, const ado::Error* error,
                              ado::EventStatusEnum&, Recordset&) override
    {
        // A pointer to an error means the change failed; the line then ends in " error".
        lines.push_back("RecordChangeComplete " + std::to_string(reason) + (error ? " error" : ""));
    }

    // Static, so that tests can print a value that may be Null without making a log.
    static std::string Text(const Variant& v) { return v.IsNull() ? "<null>" : v.ToText(); }
};

}  // namespace

TEST(RecordsetTest, NullEmptyTextAndValuesRoundTripThroughTheFile)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db);
    rs->AddNew();
    rs->Fields("ID_Element").SetValue(10);
    rs->Fields("sCode").SetValue("");
    rs->Fields("mOmschrijving").SetValue(Variant::Null());
    // Text given to a DOUBLE column is converted: it reads back below as the number 2.5.
    rs->Fields("dPrijs").SetValue("2.5");
    // Access writes True as -1. The BIT column must give it back as a Bool and not as a number.
    rs->Fields("bBerekend").SetValue(-1);
    rs->Update();

    // A second recordset reads the row from the database, which shows what Update stored and not
    // what the first one still holds.
    auto again = OpenElements(db, ado::adLockReadOnly, "SELECT * FROM Element WHERE ID_Element = 10");
    EXPECT_EQ(again->Fields("sCode").Value().Type(), ado::VarType::Text);
    EXPECT_EQ(again->Fields("sCode").Value().AsText(), "");
    EXPECT_TRUE(again->Fields("mOmschrijving").Value().IsNull());
    // nType was not set on the new row, so it is stored as Null.
    EXPECT_TRUE(again->Fields("nType").Value().IsNull());
    EXPECT_EQ(again->Fields("dPrijs").Value().AsDouble(), 2.5);
    EXPECT_EQ(again->Fields("bBerekend").Value().Type(), ado::VarType::Bool);
    EXPECT_TRUE(again->Fields("bBerekend").Value().AsBool());
}

TEST(RecordsetTest, BeginningAndEndFollowThePlatformRules)
{
    TestDatabase db = ElementDatabase();
    auto empty = OpenElements(db, ado::adLockReadOnly, "SELECT * FROM Element WHERE ID_Element < 0");
    EXPECT_TRUE(empty->IsBOF());
    EXPECT_TRUE(empty->IsEOF());
    EXPECT_EQ(empty->RecordCount(), 0);
    // On an empty recordset MoveFirst is allowed, while MoveNext and reading a value raise
    // kNoCurrentRecord.
    empty->MoveFirst();
    EXPECT_EQ(ErrorNumber([&] { empty->MoveNext(); }), ado::err::kNoCurrentRecord);
    EXPECT_EQ(ErrorNumber([&] { empty->Fields("sCode").Value(); }), ado::err::kNoCurrentRecord);

    auto rs = OpenElements(db);
    EXPECT_FALSE(rs->IsBOF());
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    // One step back from row 1 lands before the first row: IsBOF holds, while IsEOF does not
    // because there are rows.
    rs->MovePrevious();
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_FALSE(rs->IsEOF());
    rs->MoveLast();
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->AbsolutePosition(), ado::adPosEOF);
}

TEST(RecordsetTest, FieldNamesAreCaseBlindAndAnUnknownNameIsAnError)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db);
    EXPECT_EQ(rs->Fields("SCODE").Name(), "sCode");
    // A table name in front is accepted for the lookup, but Name() gives the bare column name.
    EXPECT_EQ(rs->Fields("Element.sCode").Name(), "sCode");
    EXPECT_EQ(ErrorNumber([&] { rs->Fields("sBestaatNiet"); }), ado::err::kItemNotFound);
    EXPECT_EQ(rs->Fields("sCode").DefinedSize(), 50);
    EXPECT_EQ(rs->Fields("mOmschrijving").Type(), ado::adLongVarWChar);
}

TEST(RecordsetTest, FilterFindAndSortCompareTextWithoutCase)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db);
    // Null sorts before every text, and DESC turns the whole order round, so Null then comes last.
    rs->SetSort("sCode");
    EXPECT_EQ(Codes(*rs), (std::vector<std::string>{"<null>", "Alpha", "beta", "gamma"}));
    rs->SetSort("sCode DESC");
    EXPECT_EQ(Codes(*rs), (std::vector<std::string>{"gamma", "beta", "Alpha", "<null>"}));
    // An empty sort brings back the order of the query; the filter below therefore lists beta (ID
    // 2) before Alpha (ID 3).
    rs->SetSort("");

    // Alpha matches the first part without regard to case. For beta the bracketed part holds:
    // nType is 1 and 10.5 is more than 10.
    rs->SetFilter("sCode = 'ALPHA' OR (nType = 1 AND [dPrijs] > 10)");
    EXPECT_EQ(Codes(*rs), (std::vector<std::string>{"beta", "Alpha"}));
    rs->SetFilter("sCode LIKE 'G*'");
    EXPECT_EQ(Codes(*rs), (std::vector<std::string>{"gamma"}));
    // In a criterion "= NULL" does match Null, unlike in SQL. Only row 1 counts, as the empty text
    // of row 3 is not Null.
    rs->SetFilter("mOmschrijving = NULL");
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->SetFilter("");
    EXPECT_EQ(rs->RecordCount(), 4);

    rs->MoveFirst();
    rs->Find("sCode = 'GAMMA'");
    EXPECT_EQ(rs->Fields("ID_Element").Value().ToLong(), 4);
    // The second argument skips one row before the search starts. The recordset stands on row 4,
    // the last one, so the search ends at the end although row 4 itself has nType 2.
    rs->Find("nType = 2", 1);
    EXPECT_TRUE(rs->IsEOF());
    // A text without its closing quote is a malformed criterion, while a well-formed one with an
    // unknown column gets the number for an item not found.
    EXPECT_EQ(ErrorNumber([&] { rs->SetFilter("sCode = 'x"); }), ado::err::kInvalidArgument);
    EXPECT_EQ(ErrorNumber([&] { rs->SetFilter("sOnbekend = 1"); }), ado::err::kItemNotFound);
}

TEST(RecordsetTest, EveryLetterComparesWithoutCaseAndUnderscoreIsItself)
{
    // SQLite's built-in NOCASE and LIKE fold only the letters A to Z. The accented, Greek and
    // Cyrillic texts match in another case only when the folding covers those letters as well.
    TestDatabase db({
        "CREATE TABLE Element (ID_Element LONG PRIMARY KEY, sCode TEXT(50))",
        "INSERT INTO Element VALUES (1, 'Änderung')",
        "INSERT INTO Element VALUES (2, 'axb')",
        "INSERT INTO Element VALUES (3, 'a_b')",
        "INSERT INTO Element VALUES (4, 'ΣΟΦΙΑ')",
        "INSERT INTO Element VALUES (5, 'Ǆemal')",
        "INSERT INTO Element VALUES (6, 'ЖУК')",
    });
    struct Case {
        const char* criterion;
        std::vector<std::string> codes;
    };
    // In a criterion "*" stands for a run of characters and "?" for one, while "_" is an ordinary
    // character. So 'a?b' finds axb and a_b, but 'a_b' finds only a_b.
    const Case filters[] = {
        {"sCode = 'änderung'", {"Änderung"}},
        {"sCode LIKE 'ÄND*'", {"Änderung"}},
        {"sCode = 'σοφια'", {"ΣΟΦΙΑ"}},
        {"sCode = 'ǆemal'", {"Ǆemal"}},
        {"sCode LIKE '*жук'", {"ЖУК"}},
        {"sCode LIKE 'a_b'", {"a_b"}},
        {"sCode LIKE 'a?b'", {"axb", "a_b"}},
        {"INSTR(sCode, 'ÄNDER') > 0", {"Änderung"}},
    };
    auto rs = OpenElements(db);
    for (const Case& c : filters) {
        rs->SetFilter(c.criterion);
        EXPECT_EQ(Codes(*rs), c.codes) << c.criterion;
    }
    rs->SetFilter("");
    rs->MoveFirst();
    // Find has to fold letters in the same way as SetFilter.
    rs->Find("sCode = 'жук'");
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields("ID_Element").Value().ToLong(), 6);

    // The database's own LIKE and collation fold every letter too; "_" is one
    // character there unless escaped.
    const Case queries[] = {
        {"SELECT * FROM Element WHERE sCode LIKE '%änder%' ORDER BY ID_Element", {"Änderung"}},
        {"SELECT * FROM Element WHERE sCode LIKE 'a_b' ORDER BY ID_Element", {"axb", "a_b"}},
        {"SELECT * FROM Element WHERE sCode LIKE 'a\\_b' ESCAPE '\\' ORDER BY ID_Element", {"a_b"}},
        {"SELECT * FROM Element WHERE sCode = 'ǆEMAL' COLLATE NOCASE", {"Ǆemal"}},
        {"SELECT * FROM Element WHERE sCode = 'σοφια' COLLATE NOCASE", {"ΣΟΦΙΑ"}},
    };
    for (const Case& c : queries) {
        // Here the criterion of a case is a whole statement, so the comparing is done by the
        // database and not by the recordset.
        auto rows = OpenElements(db, ado::adLockReadOnly, c.criterion);
        EXPECT_EQ(Codes(*rows), c.codes) << c.criterion;
    }
}

TEST(RecordsetTest, ACriterionNestedTooDeeplyIsRefusedWithAClearError)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db);
    // A reader that goes one call deeper per bracket would run out of stack on 200,000 of them.
    // The refusal has to come as an ado::Error before that point.
    const std::string deep = std::string(200000, '(') + "nType = 1" + std::string(200000, ')');
    try {
        rs->SetFilter(deep);
        FAIL() << "accepted";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.Number(), ado::err::kInvalidArgument);
        // The message is cut to 200 characters, because the criterion alone is more than 400,000
        // long.
        EXPECT_NE(e.Description().find("haakjes"), std::string::npos) << e.Description().substr(0, 200);
    }
    EXPECT_EQ(ErrorNumber([&] { rs->Find(deep); }), ado::err::kInvalidArgument);
    // Fifty levels must still be accepted, so a limit can't be set below that. Only row 2 has
    // nType 1. This also shows that the two refusals left the recordset usable.
    const std::string sane = std::string(50, '(') + "nType = 1" + std::string(50, ')');
    rs->SetFilter(sane);
    EXPECT_EQ(Codes(*rs), (std::vector<std::string>{"beta"}));
}

// A criterion that lists many keys (a selection of hundreds of thousands of
// rows) is read and tested term by term, not one call deeper per term.
TEST(RecordsetTest, ALongChainOfTermsIsReadAndTestedWithoutRunningOutOfStack)
{
    // Builds 299,900 terms, for the ids 100 to 299999, each followed by the joining word, and
    // closes the chain with the last term.
    const auto chain = [](const std::string& join, const std::string& last) {
        std::string text;
        for (int id = 100; id < 300000; ++id) text += "ID_Element <> " + std::to_string(id) + join;
        return text + last;
    };
    struct Case {
        std::string criterion;
        std::vector<std::string> codes;
    };
    // The rows have IDs 1 to 4, so every "<>" term holds. An AND chain therefore has to be tested
    // up to its last term, and that term decides which rows stay. In the OR chain the first term
    // is already enough, also for the row whose sCode is Null.
    const Case cases[] = {
        {chain(" OR ", "sCode = 'gamma'"), {"<null>", "beta", "Alpha", "gamma"}},  // every row differs from 100
        {"ID_Element = 99 OR " + chain(" AND ", "sCode = 'gamma'"), {"gamma"}},
        {chain(" AND ", "(sCode = 'beta' OR sCode = 'Alpha')"), {"beta", "Alpha"}},
    };
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db);
    for (const Case& c : cases) {
        rs->SetFilter(c.criterion);
        EXPECT_EQ(Codes(*rs), c.codes) << c.criterion.substr(0, 40);
    }
    // Codes left the recordset at the end. Find searches on from the current row, so clearing the
    // filter has to bring the position back to a row for the search below to reach row 3.
    rs->SetFilter("");
    rs->Find(chain(" AND ", "sCode = 'Alpha'"));
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields("ID_Element").Value().ToLong(), 3);
}

TEST(RecordsetTest, OrderByInSqlIsCaseBlindToo)
{
    TestDatabase db = ElementDatabase();
    // Row 1 drops out because a comparison with Null does not hold in SQL, and Alpha because it
    // sorts before 'B'.
    auto rs = OpenElements(db, ado::adLockReadOnly,
                           "SELECT * FROM Element WHERE sCode >= 'B' ORDER BY sCode");
    EXPECT_EQ(Codes(*rs), (std::vector<std::string>{"beta", "gamma"}));
}

TEST(RecordsetTest, ClonesShareRowsButKeepTheirOwnPositionAndFilter)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db);
    rs->Find("ID_Element = 3");
    auto clone = rs->Clone();
    // The filter leaves rows 3 and 4 in the clone and puts it on row 3; the original keeps all
    // rows and its own place.
    clone->SetFilter("nType = 2");
    EXPECT_EQ(clone->RecordCount(), 2);
    EXPECT_EQ(rs->Fields("ID_Element").Value().ToLong(), 3);
    EXPECT_EQ(rs->Filter(), "");

    clone->Fields("sCode").SetValue("Nieuw");
    clone->Update();
    // The original shows the new text without being read again, because both look at the same row.
    EXPECT_EQ(rs->Fields("sCode").Value().ToText(), "Nieuw");

    clone->MoveFirst();
    clone->Delete();
    // The clone deleted row 3, on which the original stands. The original then has no current
    // record to read, but it keeps its place, so MoveNext goes on to row 4.
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(ErrorNumber([&] { rs->Fields("sCode").Value(); }), ado::err::kNoCurrentRecord);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("ID_Element").Value().ToLong(), 4);

    rs->AddNew();
    rs->Fields("ID_Element").SetValue(20);
    rs->Fields("nType").SetValue(2);
    rs->Update();
    auto later = rs->Clone();
    EXPECT_EQ(later->RecordCount(), 4);
    // Setting a column to itself changes nothing but counts the rows in the table: 4 - 1 deleted +
    // 1 added = 4, the same number the new clone shows.
    EXPECT_EQ(db.Connection().Execute("UPDATE Element SET nType = nType"), 4);
}

TEST(RecordsetTest, EventsCarryOldAndNewValuesInThePlatformOrder)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db);
    EventLog log;
    rs->AddListener(&log);
    rs->Find("ID_Element = 2");
    rs->Fields("sCode").SetValue("B2");
    rs->Fields("dPrijs").SetValue(11);
    rs->Update();
    // The update before this has already stored B2, so the log of the delete shows B2 on both
    // sides.
    rs->Delete();
    rs->MoveFirst();
    rs->AddNew();
    rs->Fields("ID_Element").SetValue(9);
    rs->Update();
    rs->AddNew();
    rs->CancelUpdate();
    // Cancelling the add went back to the row with ID 9, where it began. That row has no sCode, so
    // the change is logged as <null>->x.
    rs->Fields("sCode").SetValue("x");
    rs->CancelUpdate();

    // The reasons are ADO's own: 1 add, 2 delete, 3 update, 4 update undone, 5 add undone, 11
    // first change of a row. Reason 11 comes with the first field changed in an existing row,
    // inside the pair of field events. The second field, dPrijs, does not repeat it, and neither
    // does a field set in a newly added row.
    const std::vector<std::string> expected{
        "WillChangeField sCode beta->B2", "WillChangeRecord 11", "RecordChangeComplete 11",
        "FieldChangeComplete", "WillChangeField dPrijs 10.5->11", "FieldChangeComplete",
        "WillChangeRecord 3 beta->B2", "RecordChangeComplete 3",
        "WillChangeRecord 2 B2->B2", "RecordChangeComplete 2",
        "WillChangeRecord 1", "RecordChangeComplete 1",
        "WillChangeField ID_Element <null>->9", "FieldChangeComplete",
        "WillChangeRecord 3 <null>-><null>", "RecordChangeComplete 3",
        "WillChangeRecord 1", "RecordChangeComplete 1",
        "WillChangeRecord 5", "RecordChangeComplete 5",
        "WillChangeField sCode <null>->x", "WillChangeRecord 11", "RecordChangeComplete 11",
        "FieldChangeComplete", "WillChangeRecord 4", "RecordChangeComplete 4"};
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(rs->Fields("ID_Element").Value().ToLong(), 9);  // back where the add began
    // Row 2 was deleted through the recordset and row 9 was stored, so one of the two is left to
    // delete.
    EXPECT_EQ(db.Connection().Execute("DELETE FROM Element WHERE ID_Element IN (2, 9)"), 1);
}

TEST(RecordsetTest, AHandlerCanRefuseAChange)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db);
    EventLog log;
    // The log now sets the cancel status on a delete, so Delete has to raise an error and leave
    // the row in place.
    log.cancelReason = ado::adRsnDelete;
    rs->AddListener(&log);
    EXPECT_EQ(ErrorNumber([&] { rs->Delete(); }), ado::err::kOperationCancelled);
    EXPECT_EQ(rs->RecordCount(), 4);
    // With the listener gone the same delete goes through, which shows that the refusal came from
    // the listener alone.
    rs->RemoveListener(&log);
    rs->Delete();
    EXPECT_EQ(rs->RecordCount(), 3);
}

TEST(RecordsetTest, RowsOfATableWithoutKeyAreWrittenBack)
{
    // The two rows are equal in every column, so their values can't tell them apart. Writing back
    // by values would change or delete both at once.
    TestDatabase db({"CREATE TABLE INI ([User] TEXT(50), [Section] TEXT(50), [Entry] TEXT(100), [Data] MEMO)",
                     "INSERT INTO INI VALUES ('Tarvo4', 'Beeld', 'Verhouding', '50')",
                     "INSERT INTO INI VALUES ('Tarvo4', 'Beeld', 'Verhouding', '50')"});
    auto rs = OpenElements(db, ado::adLockOptimistic,
                           "SELECT * FROM INI WHERE [Section] = 'BEELD'");
    ASSERT_EQ(rs->RecordCount(), 2);
    rs->MoveLast();
    rs->Fields("Data").SetValue("75");
    rs->Update();
    rs->MoveFirst();
    rs->Delete();
    auto check = OpenElements(db, ado::adLockReadOnly, "SELECT * FROM INI");
    // The last row got 75 and the first was deleted, so exactly the changed row must remain.
    ASSERT_EQ(check->RecordCount(), 1);
    EXPECT_EQ(check->Fields("data").Value().ToText(), "75");
}

TEST(RecordsetTest, AValueThatDoesNotFitItsFieldIsRefused)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db);
    // 51 characters is one more than TEXT(50) takes, and "twaalf" is not a number. Both are
    // refused when the value is set, before an edit begins, so EditMode stays adEditNone. Exactly
    // 50 characters fit.
    EXPECT_EQ(ErrorNumber([&] { rs->Fields("sCode").SetValue(std::string(51, 'x')); }),
              ado::err::kMultipleStepError);
    EXPECT_EQ(ErrorNumber([&] { rs->Fields("dPrijs").SetValue("twaalf"); }),
              ado::err::kMultipleStepError);
    EXPECT_EQ(rs->EditMode(), ado::adEditNone);
    rs->Fields("sCode").SetValue(std::string(50, 'x'));
    EXPECT_EQ(rs->EditMode(), ado::adEditInProgress);
}

TEST(RecordsetTest, AReadOnlyRecordsetRefusesWrites)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db, ado::adLockReadOnly);
    EXPECT_EQ(ErrorNumber([&] { rs->Fields("sCode").SetValue("x"); }), ado::err::kFeatureNotAvailable);
    EXPECT_EQ(ErrorNumber([&] { rs->AddNew(); }), ado::err::kFeatureNotAvailable);
    EXPECT_EQ(ErrorNumber([&] { rs->Delete(); }), ado::err::kFeatureNotAvailable);
    // Supports gives the same answer beforehand, so a caller can ask instead of catching the
    // error.
    EXPECT_FALSE(rs->Supports(ado::adUpdate));
}

TEST(RecordsetTest, AFailedWriteIsReportedAndTheEditKept)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db);
    // Removes the row behind the recordset's back. The recordset still holds it as it was read, so
    // the failure comes only when Update looks for it in the table.
    db.Connection().Execute("DELETE FROM Element WHERE ID_Element = 1");
    rs->Fields("sCode").SetValue("weg");
    EXPECT_EQ(ErrorNumber([&] { rs->Update(); }), ado::err::kRowNotFound);
    // The edit stays open after the failure, so the caller can still decide what to do with the
    // typed text. CancelUpdate below returns to the Null the row was read with.
    EXPECT_EQ(rs->EditMode(), ado::adEditInProgress);
    EXPECT_FALSE(db.Connection().Errors().empty());
    rs->CancelUpdate();
    EXPECT_TRUE(rs->Fields("sCode").Value().IsNull());

    rs->AddNew();
    rs->Fields("ID_Element").SetValue(2);  // key already taken
    EXPECT_EQ(ErrorNumber([&] { rs->Update(); }), ado::err::kIntegrityViolation);
}

TEST(RecordsetTest, BatchChangesWaitForUpdateBatchAndCanBeCancelled)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db, ado::adLockBatchOptimistic);
    // With a batch lock Update only finishes the edit of the row in memory; writing waits for
    // UpdateBatch.
    rs->Fields("sCode").SetValue("root");
    rs->Update();
    rs->MoveNext();
    rs->Delete();
    rs->AddNew();
    rs->Fields("ID_Element").SetValue(30);
    rs->Update();
    // Counts the rows as the database has them, through a new recordset, so changes that still
    // wait are not included.
    auto count = [&] {
        auto check = OpenElements(db, ado::adLockReadOnly);
        return check->RecordCount();
    };
    EXPECT_EQ(count(), 4);
    // Undoes the changed text, the deleted row and the added row together, and the rows are back
    // in their first order.
    rs->CancelBatch();
    EXPECT_EQ(Codes(*rs), (std::vector<std::string>{"<null>", "beta", "Alpha", "gamma"}));

    rs->MoveFirst();
    rs->Fields("sCode").SetValue("root");
    rs->Update();
    rs->MoveNext();
    rs->Delete();
    rs->UpdateBatch();
    // The batch held one change and one delete, so 4 - 1 = 3 rows remain.
    EXPECT_EQ(count(), 3);
    auto check = OpenElements(db, ado::adLockReadOnly);
    EXPECT_EQ(check->Fields("sCode").Value().ToText(), "root");
}

TEST(RecordsetTest, ADisconnectedRecordsetIsSavedAfterReconnecting)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db, ado::adLockBatchOptimistic);
    // Cuts the recordset loose from its connection. It keeps its rows, and editing them and
    // calling Update go on in memory.
    rs->SetActiveConnection(nullptr);
    EXPECT_FALSE(rs->IsConnected());
    rs->Fields("sCode").SetValue("los");
    rs->Update();
    // Only the writing needs a connection. The failed call must not lose the waiting change,
    // because the same change is saved after reconnecting.
    EXPECT_EQ(ErrorNumber([&] { rs->UpdateBatch(); }), ado::err::kObjectClosed);
    rs->SetActiveConnection(&db.Connection());
    rs->UpdateBatch();
    auto check = OpenElements(db, ado::adLockReadOnly);
    EXPECT_EQ(check->Fields("sCode").Value().ToText(), "los");
}

TEST(RecordsetTest, JoinedTablesWithTheSameColumnNames)
{
    TestDatabase db = ElementDatabase();
    db.Connection().Execute("CREATE TABLE Koppel (ID_Parent LONG, ID_Child LONG, nType LONG)");
    db.Connection().Execute("INSERT INTO Koppel VALUES (1, 2, 99)");
    auto rs = OpenElements(db, ado::adLockOptimistic,
                           "SELECT Element.*, Koppel.* FROM Element INNER JOIN Koppel "
                           "ON Element.ID_Element = Koppel.ID_Child");
    // A bare name that occurs twice gives the first column, here nType of Element with 1. The 99
    // of Koppel is reached only with its table name in front.
    EXPECT_EQ(rs->Fields("nType").Value().ToLong(), 1);
    EXPECT_EQ(rs->Fields("Element.nType").Value().ToLong(), 1);
    EXPECT_EQ(rs->Fields("Koppel.nType").Value().ToLong(), 99);
    // The write has to go to Koppel, the second table of the join, which has no key column.
    rs->Fields("Koppel.nType").SetValue(5);
    rs->Update();
    auto check = OpenElements(db, ado::adLockReadOnly, "SELECT * FROM Koppel");
    EXPECT_EQ(check->Fields("nType").Value().ToLong(), 5);
}

TEST(RecordsetTest, BookmarksAndPositionsSurviveDeletes)
{
    TestDatabase db = ElementDatabase();
    auto rs = OpenElements(db);
    // Positions count from 1, so this is the row with ID 3.
    rs->SetAbsolutePosition(3);
    const ado::Bookmark third = rs->GetBookmark();
    auto clone = rs->Clone();
    clone->SetBookmark(third);
    EXPECT_EQ(clone->Fields("ID_Element").Value().ToLong(), 3);
    rs->MoveFirst();
    rs->Delete();
    // A bookmark stays with its row and not with its position. It is used in a clone and after a
    // delete: with row 1 gone the same row is at position 2, and position 3 now holds ID 4.
    clone->SetBookmark(third);
    EXPECT_EQ(clone->AbsolutePosition(), 2);
    clone->SetAbsolutePosition(3);
    EXPECT_EQ(clone->Fields("ID_Element").Value().ToLong(), 4);
}

TEST(RecordsetTest, AnActionStatementLeavesTheRecordsetClosed)
{
    TestDatabase db = ElementDatabase();
    Recordset rs;
    // A statement that gives no rows is carried out, but there is nothing to move through, so the
    // recordset stays closed and moving in it is an error.
    rs.Open("DELETE FROM Element WHERE ID_Element = 4", db.Connection());
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_EQ(ErrorNumber([&] { rs.MoveFirst(); }), ado::err::kObjectClosed);
    auto check = OpenElements(db, ado::adLockReadOnly);
    EXPECT_EQ(check->RecordCount(), 3);
}

// Rows that hold the same text share it; changing it in one row changes
// only that row, and an empty text stays apart from Null.
TEST(RecordsetTest, RowsSharingATextAreChangedOneAtATime)
{
    TestDatabase db({"CREATE TABLE Element (ID_Element LONG PRIMARY KEY, sCode TEXT(50), sEenheid TEXT(50), "
                     "mNotitie MEMO)"});
    std::string insert = "INSERT INTO Element VALUES ";
    for (int id = 1; id <= 3000; ++id) {
        // Spreads three kinds of note over the rows: Null where the id divides by 3, an empty text
        // where 1 remains and the same short text where 2 remains.
        const std::string note = id % 3 == 0 ? "NULL" : id % 3 == 1 ? "''" : "'zie tekening'";
        // Puts all 3000 rows in one statement; the comma comes before each row but the first.
        insert += (id > 1 ? ", (" : "(") + std::to_string(id) + ", 'C" + std::to_string(id) + "', 'st', " + note + ")";
    }
    db.Connection().Execute(insert);
    auto rs = OpenElements(db);
    rs->Find("ID_Element = 1500");
    rs->Fields("sEenheid").SetValue("m2");
    rs->Update();

    int units = 0;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const long id = long(rs->Fields("ID_Element").Value().ToLong());
        EXPECT_EQ(rs->Fields("sCode").Value().AsText(), "C" + std::to_string(id));
        // Only row 1500 may read "m2". If the edit had changed the shared text itself, the other
        // rows would show it too.
        EXPECT_EQ(rs->Fields("sEenheid").Value().AsText(), id == 1500 ? "m2" : "st");
        const Variant& note = rs->Fields("mNotitie").Value();
        if (id % 3 == 0) EXPECT_TRUE(note.IsNull());
        else EXPECT_EQ(note.AsText(), id % 3 == 1 ? "" : "zie tekening");
        ++units;
    }
    // Makes sure the loop saw every row; checks inside a loop that ends early would pass
    // unnoticed.
    EXPECT_EQ(units, 3000);
    auto again = OpenElements(db, ado::adLockReadOnly, "SELECT sEenheid FROM Element WHERE ID_Element IN (1499, 1500)");
    EXPECT_EQ(again->Fields("sEenheid").Value().AsText(), "st");
    again->MoveNext();
    EXPECT_EQ(again->Fields("sEenheid").Value().AsText(), "m2");
}

// Every kind of stored value read into every kind of column: the value the
// column's type makes of it, or the stored value as it stands where it makes
// none.
TEST(RecordsetTest, StoredValuesReadAsTheirColumnsMakeThem)
{
    // SQLite lets a column hold a value of another type than it was declared with, which is what
    // these rows use. vVrij is declared without a type.
    TestDatabase db({"CREATE TABLE Waarde (ID INTEGER PRIMARY KEY, dDatum DATETIME, sTekst TEXT(20), "
                     "bVlag BIT, dGetal DOUBLE, nGetal INTEGER, xData BLOB, vVrij)",
                     "INSERT INTO Waarde VALUES (1, '2024-01-02 06:00:00', 42, '1', 3, 2.5, X'0102', 7)",
                     "INSERT INTO Waarde VALUES (2, 45000, 1.5, 0.0, 'abc', 'x', NULL, 2.25)",
                     "INSERT INTO Waarde VALUES (3, 45000.5, 'los', 'nee', NULL, 7, 'tekst', 'vrij')",
                     "INSERT INTO Waarde VALUES (4, 'geen datum', NULL, 5, 1e300, -9007199254740993, NULL, X'FF')",
                     "INSERT INTO Waarde VALUES (5, NULL, '', NULL, -0.5, NULL, X'', NULL)"});
    // nDubbel is calculated and belongs to no table column, so its type can come only from the
    // value.
    auto rs = OpenElements(db, ado::adLockReadOnly, "SELECT *, ID * 2 AS nDubbel FROM Waarde ORDER BY ID");
    // The id serves as the position too: the rows are ordered by ID and run from 1 to 5.
    struct Case {
        int id;
        const char* field;
        ado::VarType type;
        Variant value;
    };
    const ado::Bytes bytes{1, 2};
    // A date counts days from 30 December 1899, so 2024-01-02 06:00 is 45293.25, a quarter of a
    // day past midnight. Values that don't fit stay as stored: 2.5 in an INTEGER column is not
    // rounded, and 'nee' in a BIT column stays text, while 5 there becomes true. -9007199254740993
    // is one beyond the whole numbers a double holds exactly, so it comes out right only if it is
    // read as an integer all the way.
    const Case cases[] = {
        {1, "dDatum", ado::VarType::Date, Variant(ado::Date{45293.25})},
        {1, "sTekst", ado::VarType::Text, Variant("42")},
        {1, "bVlag", ado::VarType::Bool, Variant(true)},
        {1, "dGetal", ado::VarType::Double, Variant(3.0)},
        {1, "nGetal", ado::VarType::Double, Variant(2.5)},
        {1, "xData", ado::VarType::Bytes, Variant(bytes)},
        {1, "vVrij", ado::VarType::Long, Variant(7)},
        {1, "nDubbel", ado::VarType::Long, Variant(2)},
        {2, "dDatum", ado::VarType::Date, Variant(ado::Date{45000})},
        {2, "sTekst", ado::VarType::Text, Variant("1.5")},
        {2, "bVlag", ado::VarType::Bool, Variant(false)},
        {2, "dGetal", ado::VarType::Text, Variant("abc")},
        {2, "nGetal", ado::VarType::Text, Variant("x")},
        {2, "xData", ado::VarType::Null, Variant::Null()},
        {2, "vVrij", ado::VarType::Double, Variant(2.25)},
        {3, "dDatum", ado::VarType::Date, Variant(ado::Date{45000.5})},
        {3, "sTekst", ado::VarType::Text, Variant("los")},
        {3, "bVlag", ado::VarType::Text, Variant("nee")},
        {3, "dGetal", ado::VarType::Null, Variant::Null()},
        {3, "nGetal", ado::VarType::Long, Variant(7)},
        {3, "xData", ado::VarType::Text, Variant("tekst")},
        {3, "vVrij", ado::VarType::Text, Variant("vrij")},
        {4, "dDatum", ado::VarType::Text, Variant("geen datum")},
        {4, "sTekst", ado::VarType::Null, Variant::Null()},
        {4, "bVlag", ado::VarType::Bool, Variant(true)},
        {4, "dGetal", ado::VarType::Double, Variant(1e300)},
        {4, "nGetal", ado::VarType::Long, Variant(-9007199254740993LL)},
        {4, "vVrij", ado::VarType::Bytes, Variant(ado::Bytes{0xFF})},
        {5, "sTekst", ado::VarType::Text, Variant("")},
        {5, "dGetal", ado::VarType::Double, Variant(-0.5)},
        {5, "vVrij", ado::VarType::Null, Variant::Null()},
    };
    for (const Case& c : cases) {
        rs->SetAbsolutePosition(c.id);
        ASSERT_FALSE(rs->IsEOF()) << c.id;
        const Variant& v = rs->Fields(c.field).Value();
        // Type and value are checked apart, so a failure shows which of the two is wrong.
        EXPECT_EQ(v.Type(), c.type) << c.id << " " << c.field;
        EXPECT_TRUE(v == c.value) << c.id << " " << c.field << " " << (v.IsNull() ? "<null>" : v.ToText());
    }
}

// A table whose key is its rowid: each row is written back to its own row,
// whether the query names the key, names it otherwise, reads it again in a
// query of its own or leaves it out.
TEST(RecordsetTest, RowsOfATableKeyedByRowidAreWrittenToTheirOwnRow)
{
    // In SQLite an INTEGER PRIMARY KEY column is the rowid itself. In the third query nHoogste is
    // 30 in every row, although it too comes from ID of Post; taking it for the key would send
    // each write to row 30. The last query does not select the key at all.
    const char* const queries[] = {
        "SELECT * FROM Post ORDER BY ID DESC",
        "SELECT sNaam, ID AS nNummer FROM Post ORDER BY ID DESC",
        "SELECT (SELECT p.ID FROM Post p ORDER BY p.ID DESC LIMIT 1) AS nHoogste, sNaam, ID FROM Post ORDER BY ID DESC",
        "SELECT sNaam FROM Post ORDER BY ID DESC",
    };
    for (const char* sql : queries) {
        TestDatabase db({"CREATE TABLE Post (ID INTEGER PRIMARY KEY, sNaam TEXT(20))",
                         "INSERT INTO Post VALUES (10, 'tien'), (20, 'twintig'), (30, 'dertig')"});
        auto rs = OpenElements(db, ado::adLockOptimistic, sql);
        ASSERT_TRUE(rs->Supports(ado::adResync)) << sql;
        // Changes the current row, ID 30 because of the descending order, behind the recordset's
        // back. Resync has to find that same row again to show the new text.
        db.Connection().Execute("UPDATE Post SET sNaam = 'DERTIG' WHERE ID = 30");
        rs->Resync();
        EXPECT_EQ(rs->Fields("sNaam").Value().ToText(), "DERTIG") << sql;
        rs->MoveNext();
        rs->Fields("sNaam").SetValue("twintig*");
        rs->Update();
        rs->MoveNext();
        rs->Delete();

        auto check = OpenElements(db, ado::adLockReadOnly, "SELECT ID, sNaam FROM Post ORDER BY ID");
        std::vector<std::string> rows;
        for (; !check->IsEOF(); check->MoveNext())
            rows.push_back(check->Fields("ID").Value().ToText() + " " + check->Fields("sNaam").Value().ToText());
        // Each of the three rows had its own treatment: 30 was changed by the statement, 20 by the
        // recordset, and 10 was deleted. A write to the wrong row would show up in this list.
        EXPECT_EQ(rows, (std::vector<std::string>{"20 twintig*", "30 DERTIG"})) << sql;
    }
}

// A row finds its place in the table by its rowid, kept as the table's key
// column where there is one and beside the values where there is none; the
// values as in the database are kept aside while a row differs from them.
// Both are read the same way from every clone, and a key that was changed
// and stored is where the row is found from then on.
TEST(RecordsetTest, RowsAreFoundAgainAfterTheirKeyChangedAndEditsAreKeptAsideForEveryClone)
{
    struct Case {
        const char* create;
        const char* newRow;  // how the row added without an ID reads back
    };
    // In the first two tables ID is the rowid, so SQLite fills it in for a row added without one:
    // one more than the highest, 30 + 1 = 31. In the third, ID is an ordinary column and stays
    // Null, so the row can only be found by a rowid kept beside the values.
    const Case cases[] = {
        {"CREATE TABLE Post (ID INTEGER PRIMARY KEY, sNaam TEXT(20))", "nieuw* 31"},
        {"CREATE TABLE Post (ID INTEGER NOT NULL, sNaam TEXT(20), CONSTRAINT Post PRIMARY KEY (ID))", "nieuw* 31"},
        {"CREATE TABLE Post (ID LONG, sNaam TEXT(20))", "nieuw* <null>"},
    };
    for (const Case& c : cases) {
        TestDatabase db({c.create, "INSERT INTO Post VALUES (10, 'tien'), (20, 'twintig'), (30, 'dertig')"});
        auto rs = OpenElements(db, ado::adLockOptimistic, "SELECT * FROM Post ORDER BY ID");
        rs->Fields("ID").SetValue(11);
        rs->Fields("sNaam").SetValue("elf");
        rs->Update();
        // The first Update moved the row from key 10 to 11. This second one succeeds only if the
        // row is now looked for under 11.
        rs->Fields("sNaam").SetValue("elf*");
        rs->Update();
        rs->Resync();
        EXPECT_EQ(rs->Fields("sNaam").Value().ToText(), "elf*") << c.create;

        rs->AddNew();
        rs->Fields("sNaam").SetValue("nieuw");
        rs->Update();
        // The new row is changed again at once, so the recordset must have learned from the insert
        // which rowid the row was given.
        rs->Fields("sNaam").SetValue("nieuw*");
        rs->Update();
        EXPECT_EQ(rs->Fields("sNaam").Value().ToText() + " " + EventLog::Text(rs->Fields("ID").Value()), c.newRow) << c.create;

        auto clone = rs->Clone();
        rs->MoveFirst();
        rs->MoveNext();
        // This edit is left open on purpose: the clone must see the new text as the value and the
        // stored one as the underlying value, and see the old text again after CancelUpdate.
        rs->Fields("sNaam").SetValue("twintig*");
        clone->SetBookmark(rs->GetBookmark());
        EXPECT_EQ(clone->Fields("sNaam").Value().ToText(), "twintig*") << c.create;
        EXPECT_EQ(clone->Fields("sNaam").UnderlyingValue().ToText(), "twintig") << c.create;
        rs->CancelUpdate();
        EXPECT_EQ(clone->Fields("sNaam").Value().ToText(), "twintig") << c.create;
        // A rowid kept beside the values must not show up as a third field.
        EXPECT_EQ(rs->FieldCount(), 2) << c.create;

        auto check = OpenElements(db, ado::adLockReadOnly, "SELECT ID, sNaam FROM Post ORDER BY sNaam");
        std::vector<std::string> rows;
        for (; !check->IsEOF(); check->MoveNext())
            rows.push_back(check->Fields("sNaam").Value().ToText() + " " + EventLog::Text(check->Fields("ID").Value()));
        EXPECT_EQ(rows, (std::vector<std::string>{"dertig 30", "elf* 11", c.newRow, "twintig 20"})) << c.create;
    }
}

TEST(RecordsetTest, BatchEditsOfManyRowsAreKeptAsideUntilSavedOrCancelled)
{
    TestDatabase db({"CREATE TABLE Post (ID LONG, sNaam TEXT(20))"});
    for (int i = 1; i <= 300; ++i)
        db.Connection().Execute("INSERT INTO Post VALUES (" + std::to_string(i) + ", 'rij " + std::to_string(i) + "')");
    auto rs = OpenElements(db, ado::adLockBatchOptimistic, "SELECT * FROM Post ORDER BY ID");
    auto clone = rs->Clone();
    // Changes every third row, 100 of the 300, and leaves them all waiting in the batch.
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        if (rs->Fields("ID").Value().ToLong() % 3 != 0) continue;
        rs->Fields("sNaam").SetValue("x" + rs->Fields("ID").Value().ToText());
        rs->Update();
    }
    for (clone->MoveFirst(); !clone->IsEOF(); clone->MoveNext()) {
        const long id = long(clone->Fields("ID").Value().ToLong());
        const std::string was = "rij " + std::to_string(id);
        // The stored text stays available through the clone for changed and unchanged rows alike.
        EXPECT_EQ(clone->Fields("sNaam").UnderlyingValue().ToText(), was);
        EXPECT_EQ(clone->Fields("sNaam").Value().ToText(), id % 3 == 0 ? "x" + std::to_string(id) : was);
    }
    // All 100 waiting changes go at once, and the clone must show the stored texts again.
    rs->CancelBatch();
    for (clone->MoveFirst(); !clone->IsEOF(); clone->MoveNext())
        EXPECT_EQ(clone->Fields("sNaam").Value().ToText(), "rij " + clone->Fields("ID").Value().ToText());

    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        // Now the even IDs are changed, 150 rows, some of which were also in the cancelled batch.
        if (rs->Fields("ID").Value().ToLong() % 2 != 0) continue;
        rs->Fields("sNaam").SetValue("y");
        rs->Update();
    }
    rs->UpdateBatch();
    auto check = OpenElements(db, ado::adLockReadOnly, "SELECT COUNT(*) AS n FROM Post WHERE sNaam = 'y'");
    EXPECT_EQ(check->Fields("n").Value().ToLong(), 150);
    // After saving, the stored text is the new one, so no row may still differ from its underlying
    // value.
    for (clone->MoveFirst(); !clone->IsEOF(); clone->MoveNext())
        EXPECT_EQ(clone->Fields("sNaam").UnderlyingValue(), clone->Fields("sNaam").Value());
}
