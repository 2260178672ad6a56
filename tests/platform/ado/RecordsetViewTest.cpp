#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using ado::Recordset;
using ado::Variant;
using testing_support::TestDatabase;

namespace {

// What a view shows: its rows' values in order, how many, and where rows stand.
struct Seen {
    long count = 0;
    std::vector<std::string> rows;
    std::vector<long> positions;
    bool operator==(const Seen&) const = default;
};

std::string Text(const Variant& value) { return value.IsNull() ? std::string("<null>") : value.ToText(); }

Seen Look(Recordset& rs, const std::vector<ado::Bookmark>& probes)
{
    Seen seen;
    seen.count = rs.RecordCount();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        seen.rows.push_back(Text(rs.Fields("ID").Value()) + "|" + Text(rs.Fields("n").Value()));
    for (const ado::Bookmark mark : probes) {
        try {
            rs.SetBookmark(mark);
            seen.positions.push_back(rs.AbsolutePosition());
        } catch (const ado::Error&) {
            seen.positions.push_back(-100);  // not in this view
        }
    }
    if (seen.count > 0) {
        rs.MoveLast();
        seen.positions.push_back(rs.AbsolutePosition());
        rs.SetAbsolutePosition(1 + seen.count / 2);
        seen.positions.push_back(long(rs.Fields("n").Value().ToLong()));
    }
    return seen;
}

// A table and the recordsets that take the steps: `view` is looked at,
// the others change the rows they share with it.
struct Twin {
    TestDatabase db{{"CREATE TABLE T (ID INTEGER PRIMARY KEY, n LONG)"}};
    Recordset view;
    ado::RecordsetPtr writer;
    ado::RecordsetPtr batch;
    std::vector<ado::Bookmark> marks;  // of every row, in the order they came

    Twin(const std::vector<long long>& values, const char* filter)
    {
        db.Connection().BeginTrans();
        for (const long long n : values) db.Connection().Execute("INSERT INTO T (n) VALUES (?)", {Variant(n)});
        view.Open("SELECT * FROM T", db.Connection(), ado::adOpenDynamic, ado::adLockOptimistic);
        view.SetFilter(filter);
        writer = view.Clone();
        batch = view.Clone(ado::adLockBatchOptimistic);
        for (view.MoveFirst(); !view.IsEOF(); view.MoveNext()) marks.push_back(view.GetBookmark());
    }
    ~Twin() { db.Connection().CommitTrans(); }

    void Add(Recordset& by, long long n, bool keep)
    {
        by.AddNew();
        by.Fields("n").SetValue(Variant(n));
        marks.push_back(by.GetBookmark());
        if (keep) by.Update();
        else by.CancelUpdate();
    }
    // Deletes the first of the rows at `tries` that `by` holds and that is still there.
    void Delete(Recordset& by, const std::vector<std::size_t>& tries)
    {
        for (const std::size_t at : tries) {
            try {
                by.SetBookmark(marks[at % marks.size()]);
            } catch (const ado::Error&) {
                continue;  // a row this view never took in
            }
            if (by.EditMode() == ado::adEditDelete) continue;
            by.Delete();
            return;
        }
    }
    void Step(int action, long long n, const std::vector<std::size_t>& tries, const char* filter)
    {
        switch (action) {
        case 0: Add(*writer, n, true); break;
        case 1: Add(view, n, true); break;
        case 2: Add(*writer, n, false); break;
        case 3: Add(view, n, false); break;
        case 4: Add(*batch, n, true); break;
        case 5: Delete(*writer, tries); break;
        case 6: Delete(view, tries); break;
        case 7:
        case 8: Delete(*batch, tries); break;
        case 9: batch->CancelBatch(); break;
        case 10: batch->UpdateBatch(); break;
        case 11: view.SetSort("n DESC, ID"); break;
        case 12: view.SetSort(""); break;
        default: view.SetFilter(filter); break;
        }
    }
};

// A view without filter or order keeps no list of its rows until it takes
// in a deleted one; a filtered view always lists them. The same random
// steps on two twin tables (rows added and written, adds taken back, rows
// deleted at once or kept for a batch, a batch cancelled, which brings
// deleted rows back, or written, the view sorted, or built again), one looked at
// through a view of every row and one through a view filtered on a
// criterion every row meets: both views must show the same rows in the
// same places after every step, over tables of a few rows and of several
// blocks of rows.
TEST(RecordsetViewTest, AViewOfEveryRowShowsWhatAListedViewShowsAfterRandomSteps)
{
    constexpr const char* kEveryRow = "n >= 0";
    for (const int size : {0, 3, 40, 2100}) {
        std::mt19937 random(std::uint32_t(11 + size));
        std::vector<long long> values;
        for (int r = 0; r < size; ++r) values.push_back(random() % 1000);
        Twin all(values, "");
        Twin listed(values, kEveryRow);
        for (int step = 0; step < 400; ++step) {
            const int action = int(random() % 14);
            const long long n = random() % 1000;
            std::vector<std::size_t> tries;
            for (int k = 0; k < 20; ++k) tries.push_back(random());
            if (all.marks.empty() && action >= 5 && action <= 8) continue;
            all.Step(action, n, tries, "");
            listed.Step(action, n, tries, kEveryRow);
            ASSERT_EQ(all.marks.size(), listed.marks.size());
            std::vector<std::size_t> probes;
            for (int k = 0; k < 5 && !all.marks.empty(); ++k) probes.push_back(random() % all.marks.size());
            const auto marksAt = [&](const Twin& twin) {
                std::vector<ado::Bookmark> marks;
                for (const std::size_t at : probes) marks.push_back(twin.marks[at]);
                return marks;
            };
            const Seen expected = Look(listed.view, marksAt(listed));
            ASSERT_TRUE(Look(all.view, marksAt(all)) == expected)
                << "size " << size << ", step " << step << ", action " << action;
            // A clone made now starts as a view of every row too.
            ASSERT_TRUE(Look(*all.view.Clone(), marksAt(all)) == Look(*listed.view.Clone(), marksAt(listed)))
                << "size " << size << ", step " << step;
        }
    }
}

// A bookmark takes the view to the row it marks. After rows were deleted
// (an undone paste) a view lists its rows, and the rows added after them
// no longer stand at their places in the table: over random steps on a
// view filtered on half of its rows, every row the walk of the view meets
// must be found by its bookmark where the walk met it, sorted or not.
TEST(RecordsetViewTest, EveryBookmarkFindsItsRowWhereAWalkOfTheViewMeetsIt)
{
    constexpr const char* kHalf = "n < 500";
    std::mt19937 random(7);
    std::vector<long long> values;
    for (int r = 0; r < 1500; ++r) values.push_back(random() % 1000);
    Twin twin(values, kHalf);
    for (int step = 0; step < 300; ++step) {
        const int action = int(random() % 14);
        std::vector<std::size_t> tries;
        for (int k = 0; k < 20; ++k) tries.push_back(random());
        if (twin.marks.empty() && action >= 5 && action <= 8) continue;
        twin.Step(action, random() % 1000, tries, kHalf);
        Recordset& view = twin.view;
        std::vector<std::pair<ado::Bookmark, long>> walked;
        for (view.MoveFirst(); !view.IsEOF(); view.MoveNext()) walked.emplace_back(view.GetBookmark(), view.AbsolutePosition());
        for (const auto& [mark, position] : walked) {
            view.SetBookmark(mark);
            ASSERT_EQ(view.AbsolutePosition(), position) << "step " << step << ", action " << action;
        }
    }
}

}  // namespace
