/*
 * Tests how a range, a first and last year, a step and four memo texts expand into year objects,
 * and how those objects are written back as memo texts. Most tests describe the input with Cycle,
 * expand it through InitInto and compare the result as one line of text from Marked. Round-trip
 * tests feed the written texts into another expansion and expect the same years. The table tests
 * at the end go through ReadCyclus and WriteCyclus on a row of a copied plan database. Several
 * tests install a locale, because quantities are read with the user's decimal separator as well as
 * with a point.
 */
#include "model/clsCyclus.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"
#include "support/ScopedLocale.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

namespace {

using testing_support::ScopedLocale;

// Two locales with different decimal separators, a comma here and a point in the next.
const QLocale kComma(QLocale::Dutch, QLocale::Netherlands);
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);

// The years of a cycle in which something happens, in collection order:
// 2005 an occurrence, 2007<2005 one moved from 2005, +2003 an extra year,
// a trailing ! skipped, x2.5 a quantity other than 1.
std::string Marked(const clsCyclus& cyclus)
{
    std::ostringstream out;
    for (const clsJaar& jaar : cyclus) {
        // Quiet years leave no trace in the text, which is why the table test compares Count as
        // well.
        if (jaar.JaarType() == clsJaar::jtNone) continue;
        // The write position is 0 until the first year is out, so no blank leads the text.
        if (out.tellp() > 0) out << ' ';
        if (jaar.JaarType() == clsJaar::jtExtra) out << '+';
        out << jaar.Jaar();
        if (jaar.Verschoven()) out << '<' << jaar.Oorspronkelijk();
        if (jaar.Overslaan()) out << '!';
        if (jaar.Aantal() != 1) out << 'x' << jaar.Aantal();
    }
    return out.str();
}

// The arguments of one InitCyclus call. The defaults give an occurrence every 5 years over
// 2000-2020, and a test overrides single fields by name, in the order of declaration. A first or
// last year of 0 stands for that end of the range; type 1 reads n as a number of times a year,
// other types as a step in years.
struct Cycle {
    int rangeStart = 2000, rangeEnd = 2020;
    int first = 2000, last = 0, n = 5, type = 0;
    std::string skipped{}, moved{}, extra{}, quantities{};

    bool InitInto(clsCyclus& cyclus) const
    {
        return cyclus.InitCyclus(rangeStart, rangeEnd, first, last, n, type, skipped, moved,
                                 extra, quantities);
    }
};

// One row of the table test. The count includes quiet years: every 5 years over 2000-2020 gives 21
// objects, of which five are marked.
struct Expansion {
    const char* what;
    Cycle cycle;
    int count;           // year objects
    std::string marked;  // see Marked
};

// Gives the number of the ado::Error the action throws, or 0 if it throws nothing, so comparing
// with a number other than 0 also proves that the call failed. An exception of another type passes
// through and fails the test.
long ErrorNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ado::Error& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace

TEST(clsCyclusTest, ExpandsCyclesIntoYears)
{
    // The table contains a fractional quantity, so the separator is pinned.
    ScopedLocale point(kPoint);
    // A move shifts what follows: with 2005-2007 and a step of 5 the next years are 2012 and 2017.
    // After 2010-2004 the next year would be 2009, still before the 2010 just handled, and the
    // cycle ends. Objects begin at the cycle's first year even when that lies before the range:
    // 1995 to 2020 makes 26, and -5 to 2020 makes 2026, though nothing is marked before 2000.
    const Expansion cases[] = {
        {"every 5 years", {}, 21, "2000 2005 2010 2015 2020"},
        {"3 times a year", {.first = 2010, .last = 2012, .n = 3, .type = 1}, 3,
         "2010x3 2011x3 2012x3"},
        {"an unknown type is every n years", {.n = 10, .type = 7}, 21, "2000 2010 2020"},
        {"first year 0 is the range start", {.first = 0, .n = 10}, 21, "2000 2010 2020"},
        {"a last year before the first is the range end", {.last = 1990, .n = 10}, 21,
         "2000 2010 2020"},
        {"a stored last year", {.last = 2012, .n = 4}, 13, "2000 2004 2008 2012"},
        {"occurrences before the range are stepped over", {.first = 1995, .n = 10}, 26,
         "2005 2015"},
        {"a first year before year 0 steps over the years before the range", {.first = -5, .n = 10},
         2026, "2005 2015"},
        {"n 0 marks the first occurrence only", {.n = 0}, 21, "2000"},
        {"the example of the memo formats",
         {.skipped = "2012;", .moved = "2005-2007;", .extra = "2003;", .quantities = "2017:2.5;"},
         21, "2000 +2003 2007<2005 2012! 2017x2.5"},
        {"a move backwards by more than the step ends the cycle", {.moved = "2010-2004;"}, 21,
         "2000 2004<2010 2005"},
        {"chained moves are followed in list order", {.moved = "2005-2007;2007-2009;"}, 21,
         "2000 2009<2005 2014 2019"},
        {"an earlier entry is not looked at again", {.moved = "2007-2009;2005-2007;"}, 21,
         "2000 2007<2005 2012 2017"},
        {"malformed moves are ignored", {.moved = "05-07;2005/2007;2005-20070;"}, 21,
         "2000 2005 2010 2015 2020"},
        {"an extra year on a due year is ignored, also when moved away",
         {.moved = "2005-2007;", .extra = "2005;2010;"}, 21, "2000 2007<2005 +2010 2012 2017"},
        {"an extra year in the range end", {.first = 2001, .extra = "2020;"}, 20,
         "2001 2006 2011 2016 +2020"},
        {"extra years outside the range or the cycle are dropped",
         {.first = 2001, .last = 2015, .extra = "2000;2018;2025;"}, 15, "2001 2006 2011"},
        {"a skip follows its occurrence across a move", {.skipped = "2005;", .moved = "2005-2007;"},
         21, "2000 2007<2005! 2012 2017"},
        {"a skipped extra year", {.skipped = "2003;", .extra = "2003;"}, 21,
         "2000 +2003! 2005 2010 2015 2020"},
        {"quantities of years without an object are ignored",
         {.last = 2010, .quantities = "2015:4;1999:4;2005:2;"}, 11, "2000 2005x2 2010"},
        {"a quantity that is no number is 1", {.n = 3, .type = 1, .quantities = "2010:abc;"}, 21,
         "2000x3 2001x3 2002x3 2003x3 2004x3 2005x3 2006x3 2007x3 2008x3 2009x3 2010 2011x3 "
         "2012x3 2013x3 2014x3 2015x3 2016x3 2017x3 2018x3 2019x3 2020x3"},
        {"memo entries that name no year are passed over",
         {.skipped = "abc;;20x5;", .moved = "x;2005-2006", .extra = ";;", .quantities = ":5;ab:3;"},
         21, "2000 2006<2005 2011 2016"},
    };
    for (const Expansion& c : cases) {
        clsCyclus cyclus;
        // InitCyclus returns whether it made years, so the expected answer follows from the count.
        EXPECT_EQ(c.cycle.InitInto(cyclus), c.count > 0) << c.what;
        EXPECT_EQ(cyclus.Count(), c.count) << c.what;
        EXPECT_EQ(Marked(cyclus), c.marked) << c.what;
    }
}

TEST(clsCyclusTest, YearsWithoutOccurrenceAreSkippedAndEmpty)
{
    clsCyclus cyclus;
    // Starting in 1995 with a step of 10, only 2005 and 2015 fall in the range. Year 1995 still
    // gets the first object, but as a quiet year, and so does 2001.
    Cycle{.first = 1995, .n = 10}.InitInto(cyclus);
    EXPECT_EQ(cyclus.Item(1).Jaar(), 1995);
    const clsJaar& quiet = cyclus.ItemByJaar(2001);
    EXPECT_EQ(quiet.JaarType(), clsJaar::jtNone);
    EXPECT_TRUE(quiet.Overslaan());
    EXPECT_EQ(quiet.Aantal(), 0);
    EXPECT_EQ(quiet.Oorspronkelijk(), 2001);
    EXPECT_EQ(cyclus.ItemByJaar(1995).JaarType(), clsJaar::jtNone);  // outside the range
}

TEST(clsCyclusTest, ACycleAfterTheRangeHasNoOccurrence)
{
    clsCyclus cyclus;
    // Without a last year the cycle ends with the range in 2020, before its start in 2030, and no
    // object is made.
    EXPECT_FALSE((Cycle{.first = 2030}.InitInto(cyclus)));
    EXPECT_EQ(cyclus.Count(), 0);
    // A last year of its own gives the six objects 2030 to 2035, but they lie outside the range,
    // so none is an occurrence.
    EXPECT_TRUE((Cycle{.first = 2030, .last = 2035}.InitInto(cyclus)));
    EXPECT_EQ(cyclus.Count(), 6);
    EXPECT_EQ(Marked(cyclus), "");
}

TEST(clsCyclusTest, AbsurdRangesExpandToNoYears)
{
    clsCyclus cyclus;
    EXPECT_FALSE((Cycle{.rangeStart = 2020, .rangeEnd = 2000}.InitInto(cyclus)));
    // The reversed range decides, although the cycle's own years 2005-2010 are in order.
    EXPECT_FALSE((Cycle{.rangeStart = 2020, .rangeEnd = 2000, .first = 2005, .last = 2010}.InitInto(cyclus)));
    // Expanding this would take some two billion objects; the cycle is refused and stays empty.
    EXPECT_FALSE((Cycle{.first = 1, .last = 2000000000}.InitInto(cyclus)));
    // The distance between these years is 4000000000, more than a 32-bit int holds, so a length
    // check on a plain int difference would go wrong.
    EXPECT_FALSE((Cycle{.first = -2000000000, .last = 2000000000}.InitInto(cyclus)));
    // Years at the end of the whole numbers step without overflowing.
    EXPECT_TRUE((Cycle{.rangeStart = 2147483000, .rangeEnd = 2147483647, .first = 2147483647,
                       .n = 2147483647}
                     .InitInto(cyclus)));
    EXPECT_EQ(Marked(cyclus), "2147483647");
    // A negative step acts like 0: the first occurrence is marked and nothing follows.
    EXPECT_TRUE((Cycle{.n = -5}.InitInto(cyclus)));
    EXPECT_EQ(Marked(cyclus), "2000");
}

// A last year far beyond the range, as a planner may accept it, ends the
// cycle with the range: its occurrences there stay.
TEST(clsCyclusTest, AFarLastYearKeepsTheOccurrencesOfTheRange)
{
    for (int last : {12000, 16000, 32767, 40000, 64070, 100000}) {
        clsCyclus cyclus;
        // The extra year 2012 is an entry of its own, so this cycle is expanded at once.
        EXPECT_TRUE((Cycle{.first = 2005, .last = last, .extra = "2012;"}.InitInto(cyclus))) << last;
        EXPECT_EQ(Marked(cyclus), "2005 2010 +2012 2015 2020") << last;
        EXPECT_EQ(cyclus.AmountsIn(2015).value_or(clsCyclus::Amounts{}).aantal, 1.0) << last;
        // Without entries the cycle is kept unexpanded at first, so the same far last year is
        // tried on that path too.
        clsCyclus kept;
        EXPECT_TRUE((Cycle{.first = 2005, .last = last}.InitInto(kept))) << last;
        EXPECT_EQ(Marked(kept), "2005 2010 2015 2020") << last;
        EXPECT_EQ(kept.AmountsIn(2010).value_or(clsCyclus::Amounts{}).aantal, 1.0) << last;
    }
}

TEST(clsCyclusTest, ACycleOfAnAbsurdRangeWritesBackWhatItRead)
{
    // The texts stand in the order skipped years, moves, extra years, quantities.
    const clsCyclus::MemoTexts stored{"2010;", "2005-2007;", "2003;", "2010:2;"};
    for (const Cycle& damaged : {Cycle{.rangeStart = 2020, .rangeEnd = 2000},
                                 Cycle{.first = 1, .last = 2000000000}}) {
        clsCyclus cyclus;
        cyclus.InitCyclus(damaged.rangeStart, damaged.rangeEnd, damaged.first, damaged.last, 5, 0,
                          stored.mOverslaan, stored.mOpschuiven, stored.mJaren, stored.mAantallen);
        // A refused range leaves no year objects to write from, so the texts themselves must be
        // kept. Otherwise saving a cycle with a damaged range would empty its memos.
        EXPECT_EQ(cyclus.Memos(), stored);
    }
}

TEST(clsCyclusTest, AMoveToARangeYearOutsideTheCycleMakesThatYear)
{
    clsCyclus cyclus;
    // The target 2013 is past the cycle's last year but inside the range, so one object is added
    // behind the eleven of 2000-2010.
    EXPECT_TRUE((Cycle{.last = 2010, .moved = "2010-2013;"}.InitInto(cyclus)));
    EXPECT_EQ(cyclus.Count(), 12);
    EXPECT_EQ(Marked(cyclus), "2000 2005 2013<2010");
    EXPECT_EQ(cyclus.Item(12).Jaar(), 2013);

    // Here the target lies before the first year, so its object goes to the front. The next
    // occurrence is 1998 + 5 = 2003, which is later than the 2000 just handled, so this backward
    // move does not end the cycle.
    EXPECT_TRUE((Cycle{.rangeStart = 1990, .last = 2010, .moved = "2000-1998;"}.InitInto(cyclus)));
    EXPECT_EQ(cyclus.Item(1).Jaar(), 1998);
    EXPECT_EQ(Marked(cyclus), "1998<2000 2003 2008");  // the cycle goes on from 1998
}

TEST(clsCyclusTest, AnOccurrenceMovedOntoAnExtraYearStaysAnOccurrence)
{
    clsCyclus cyclus;
    // Both entries claim 2007. The occurrence gets the year, and the extra entry has no object
    // left to be written from.
    Cycle{.moved = "2005-2007;", .extra = "2007;"}.InitInto(cyclus);
    EXPECT_EQ(Marked(cyclus), "2000 2007<2005 2012 2017");
    EXPECT_EQ(cyclus.Memos().mOpschuiven, "2005-2007;");
    EXPECT_EQ(cyclus.Memos().mJaren, "");
}

TEST(clsCyclusTest, WritesTheMemoFormats)
{
    // Under a comma locale, to show that 2.5 is written with a point all the same.
    ScopedLocale comma(kComma);
    clsCyclus cyclus;
    Cycle example{.skipped = "2012;", .moved = "2005-2007;", .extra = "2003;", .quantities = "2017:2.5;"};
    example.InitInto(cyclus);
    EXPECT_EQ(cyclus.Memos(), (clsCyclus::MemoTexts{"2012;", "2005-2007;", "2003;", "2017:2.5;"}));

    // The skip is written under 2005, the year the occurrence fell due, and not under 2007, where
    // it now stands. That is also how a skip is looked up when read.
    Cycle{.skipped = "2005;", .moved = "2005-2007;"}.InitInto(cyclus);
    EXPECT_EQ(cyclus.Memos(), (clsCyclus::MemoTexts{"2005;", "2005-2007;", "", ""}));

    // Type 1 with n 4 makes 4 the normal quantity. Only a year that differs from it is written, so
    // 2011 appears with 2 while 2010 and 2012 do not.
    Cycle{.rangeEnd = 2012, .first = 2010, .n = 4, .type = 1}.InitInto(cyclus);
    cyclus.ItemByJaar(2011).SetAantal(2);
    EXPECT_EQ(cyclus.Memos(), (clsCyclus::MemoTexts{"", "", "", "2011:2;"}));

    // An extra year whose quantity was set to 0 is not written, and gone after the next read.
    Cycle{.extra = "2003;"}.InitInto(cyclus);
    cyclus.ItemByJaar(2003).SetAantal(0);
    const clsCyclus::MemoTexts written = cyclus.Memos();
    EXPECT_EQ(written.mJaren, "");
    EXPECT_EQ(written.mAantallen, "2003:0;");
    // Without its extra entry 2003 is a quiet year again. The quantity 2003:0 then has no
    // occurrence to belong to, so the next write drops it as well.
    Cycle{.extra = written.mJaren, .quantities = written.mAantallen}.InitInto(cyclus);
    EXPECT_EQ(cyclus.ItemByJaar(2003).JaarType(), clsJaar::jtNone);
    EXPECT_EQ(cyclus.Memos(), clsCyclus::MemoTexts{});
}

TEST(clsCyclusTest, AMoveBackOntoAnotherDueYearReadsBackTheSame)
{
    // 2005 moves on to 2007, and 2008 back to 2005. Written in the order of the
    // years they fell due in, 2008's move is not taken on by 2005's when read.
    clsCyclus cyclus;
    // Once a year makes each year due, so both moves land on a year with an occurrence of its own,
    // and the moved one takes that year's object.
    Cycle{.n = 1, .type = 1, .moved = "2005-2007;2008-2005;"}.InitInto(cyclus);
    EXPECT_EQ(cyclus.ItemByJaar(2005).Oorspronkelijk(), 2008);
    EXPECT_EQ(cyclus.ItemByJaar(2007).Oorspronkelijk(), 2005);
    const std::string moved = cyclus.Memos().mOpschuiven;
    EXPECT_EQ(moved, "2005-2007;2008-2005;");
    clsCyclus again;
    Cycle{.n = 1, .type = 1, .moved = moved}.InitInto(again);
    EXPECT_EQ(Marked(again), Marked(cyclus));
}

TEST(clsCyclusTest, QuantitiesReadAndWriteWithAPointInEitherLocale)
{
    for (const QLocale& locale : {kComma, kPoint}) {
        ScopedLocale scoped(locale);
        clsCyclus cyclus;
        Cycle{.quantities = "2010:2.5;2015:2,5;"}.InitInto(cyclus);
        EXPECT_EQ(cyclus.ItemByJaar(2010).Aantal(), 2.5);
        cyclus.ItemByJaar(2020).SetAantal(0.75);
        // Only the first nine characters are compared, because the 2015 entry behind them was
        // stored with a comma and may be read differently under the point locale.
        EXPECT_EQ(cyclus.Memos().mAantallen.substr(0, 9), "2010:2.5;");
        EXPECT_NE(cyclus.Memos().mAantallen.find("2020:0.75;"), std::string::npos);
    }
    ScopedLocale comma(kComma);
    clsCyclus cyclus;
    Cycle{.quantities = "2015:2,5;"}.InitInto(cyclus);
    EXPECT_EQ(cyclus.ItemByJaar(2015).Aantal(), 2.5);  // the user's separator is read too
}

TEST(clsCyclusTest, KeepsTheEntriesOfYearsOutsideTheRangeItWasReadFor)
{
    ScopedLocale point(kPoint);
    // With a step of 5 the due years run 2000, 2005 moved to 2007, 2012, 2017 moved to 2022, 2027
    // moved to 2029, 2034 and 2039. Each kind of entry has a year up to 2020 and, the moves
    // included, one after it.
    const Cycle wide{.rangeEnd = 2040,
                     .skipped = "2012;2034;",
                     .moved = "2027-2029;2005-2007;2017-2022;",
                     .extra = "2003;2036;",
                     .quantities = "2012:2.5;2039:3;"};
    clsCyclus original;
    wide.InitInto(original);
    const std::string expected = Marked(original);

    Cycle narrow = wide;
    // The same texts, read for a range that ends twenty years earlier.
    narrow.rangeEnd = 2020;
    clsCyclus cyclus;
    narrow.InitInto(cyclus);
    EXPECT_EQ(expected, "2000 +2003 2007<2005 2012!x2.5 2022<2017 2029<2027 2034! +2036 2039x3");
    // The occurrence of 2017 is missing here because its move takes it to 2022, outside the narrow
    // range.
    EXPECT_EQ(Marked(cyclus), "2000 +2003 2007<2005 2012!x2.5");
    const clsCyclus::MemoTexts written = cyclus.Memos();
    EXPECT_EQ(written.mOverslaan, "2012;2034;");
    // The moves come back in another order than they were read. None of them starts in a year
    // another one ends in, so the order does not change the cycle.
    EXPECT_EQ(written.mOpschuiven, "2005-2007;2027-2029;2017-2022;");
    EXPECT_EQ(written.mJaren, "2003;2036;");
    EXPECT_EQ(written.mAantallen, "2012:2.5;2039:3;");

    // Reading the narrow cycle's texts for the wide range again shows whether a save would have
    // lost anything after 2020.
    Cycle back = wide;
    back.skipped = written.mOverslaan;
    back.moved = written.mOpschuiven;
    back.extra = written.mJaren;
    back.quantities = written.mAantallen;
    back.InitInto(original);
    EXPECT_EQ(Marked(original), expected);
}

TEST(clsCyclusTest, KeepsTheQuantityOfAnOccurrenceMovedIntoTheRangeFromOutsideIt)
{
    // Due in 2025 (outside 2000-2024), moved to 2023 with quantity 3.
    const Cycle stored{.rangeEnd = 2024, .moved = "2025-2023;", .quantities = "2023:3;"};
    clsCyclus narrow;
    stored.InitInto(narrow);
    // The due year 2025 is not reached in the narrow range, so its move can only be kept as text.
    // The quantity of the target year has to stay with it; without it the wider range would show
    // 2023 with the normal quantity 1.
    const clsCyclus::MemoTexts written = narrow.Memos();
    EXPECT_EQ(written.mOpschuiven, "2025-2023;");
    EXPECT_EQ(written.mAantallen, "2023:3;");

    Cycle wide = stored;
    wide.rangeEnd = 2040;
    wide.moved = written.mOpschuiven;
    wide.quantities = written.mAantallen;
    clsCyclus again;
    wide.InitInto(again);
    EXPECT_EQ(again.ItemByJaar(2023).Oorspronkelijk(), 2025);
    EXPECT_EQ(again.ItemByJaar(2023).Aantal(), 3);
}

TEST(clsCyclusTest, EditsInsideTheRangeWinOverKeptEntries)
{
    clsCyclus cyclus;
    // First year 0 starts the cycle at 2000, so 1995, 1990-1991 and 1997 lie before it and are
    // kept as text, while 2004 becomes an extra year.
    Cycle{.first = 0, .skipped = "1995;", .moved = "1990-1991;", .extra = "1997;2004;"}.InitInto(cyclus);
    cyclus.ItemByJaar(2005).SetOverslaan(true);
    cyclus.ItemByJaar(2004).SetAantal(0);  // the extra year is taken away
    const clsCyclus::MemoTexts written = cyclus.Memos();
    // Entries from the year objects come first and the kept ones follow, so the list is not sorted
    // by year.
    EXPECT_EQ(written.mOverslaan, "2005;1995;");
    EXPECT_EQ(written.mOpschuiven, "1990-1991;");
    // Extra year 2004 was inside the range and set to 0, so it must not return from the text that
    // was read; 1997 was outside and stays.
    EXPECT_EQ(written.mJaren, "1997;");
}

TEST(clsCyclusTest, EntriesInsideTheRangeThatMeanNothingAreDropped)
{
    clsCyclus cyclus;
    // The years 2001 and 2002 are not due, so there is nothing to skip or move, and 2005 is due
    // already and cannot be extra.
    Cycle{.skipped = "2001;", .moved = "2002-2003;", .extra = "2005;"}.InitInto(cyclus);
    EXPECT_EQ(cyclus.Memos(), clsCyclus::MemoTexts{});
}

TEST(clsCyclusTest, ReadingWhatWasWrittenGivesTheSameCycle)
{
    // The quantities below are built with a comma, such as 3,5, and need a locale that reads it.
    ScopedLocale comma(kComma);
    // The fixed seed makes a failing round repeatable with the same standard library. Another
    // library may draw other numbers from the same seed, which is why the failure message prints
    // the whole input.
    std::mt19937 random(20240501);
    const auto year = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int round = 0; round < 2000; ++round) {
        // Ranges, cycle years and entries are drawn independently, so cycles start before or after
        // the range start and entries fall on both sides of it. A 0 is mixed in for the first and
        // last year to cover the defaults too.
        Cycle cycle{.rangeStart = year(1995, 2005), .rangeEnd = year(2010, 2030),
                    .first = year(0, 3) == 0 ? 0 : year(1990, 2010),
                    .last = year(0, 2) == 0 ? 0 : year(2000, 2040), .n = year(1, 6),
                    .type = year(0, 3) == 0 ? 1 : 0};
        for (int i = year(0, 3); i > 0; --i) cycle.skipped += std::to_string(year(1990, 2040)) + ";";
        for (int i = year(0, 3); i > 0; --i) {
            const int from = year(1990, 2040);
            // Moves go forward by 0 to 8 years here, so a move onto the same year is among them,
            // but a backward one is not.
            cycle.moved += std::to_string(from) + "-" + std::to_string(from + year(0, 8)) + ";";
        }
        for (int i = year(0, 2); i > 0; --i) cycle.extra += std::to_string(year(1990, 2040)) + ";";
        for (int i = year(0, 2); i > 0; --i)
            cycle.quantities += std::to_string(year(1990, 2040)) + ":" + std::to_string(year(0, 9)) + ",5;";

        clsCyclus first;
        cycle.InitInto(first);
        const clsCyclus::MemoTexts written = first.Memos();
        Cycle again = cycle;
        again.skipped = written.mOverslaan;
        again.moved = written.mOpschuiven;
        again.extra = written.mJaren;
        again.quantities = written.mAantallen;
        clsCyclus second;
        again.InitInto(second);
        // The years have to agree, not the input texts: entries without meaning may be dropped by
        // the first write.
        ASSERT_EQ(Marked(second), Marked(first))
            << round << " range " << cycle.rangeStart << "-" << cycle.rangeEnd << " years "
            << cycle.first << "-" << cycle.last << " n " << cycle.n << " type " << cycle.type
            << " [" << cycle.skipped << "|" << cycle.moved << "|" << cycle.extra << "|"
            << cycle.quantities << "] wrote [" << written.mOverslaan << "|" << written.mOpschuiven
            << "|" << written.mJaren << "|" << written.mAantallen << "]";
        // The texts must settle after one write, so that opening and saving again changes nothing.
        ASSERT_EQ(second.Memos(), written) << round;
    }
}

// A cycle without entries of its own is kept without its year objects until
// one is asked for; it must answer exactly as the same cycle expanded at once
// (an entry list of ";" holds no entry but is expanded at once).
TEST(clsCyclusTest, ACycleKeptWithoutYearObjectsAnswersAsTheExpandedOne)
{
    std::mt19937 random(7);
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int round = 0; round < 400; ++round) {
        // Reversed ranges, cycles outside the range and steps of 0 or less are drawn as well,
        // because the answers given without year objects have to hold for those too.
        Cycle kept{.rangeStart = pick(1995, 2010), .rangeEnd = pick(1990, 2040),
                   .first = pick(0, 2) == 0 ? 0 : pick(1985, 2045), .last = pick(0, 2) == 0 ? 0 : pick(1985, 2050),
                   .n = pick(-1, 12), .type = pick(0, 2)};
        Cycle expanded = kept;
        expanded.skipped = ";";
        std::ostringstream what;
        what << "range " << kept.rangeStart << "-" << kept.rangeEnd << " years " << kept.first << "-"
             << kept.last << " n " << kept.n << " type " << kept.type;
        // The order of the checks matters. Count, ExistYear and AmountsIn are compared first,
        // while the lazy cycle can still answer without objects; Item makes them, and from then on
        // both cycles would answer from year objects.
        clsCyclus lazy, eager;
        EXPECT_EQ(kept.InitInto(lazy), expanded.InitInto(eager)) << what.str();
        EXPECT_EQ(lazy.Count(), eager.Count()) << what.str();
        // The drawn years of a cycle lie in 1985-2050, so this also asks for years before and
        // after them.
        for (int year = 1980; year <= 2055; ++year) {
            EXPECT_EQ(lazy.ExistYear(year), eager.ExistYear(year)) << what.str() << " in " << year;
            const auto a = lazy.AmountsIn(year), b = eager.AmountsIn(year);
            // Stops the test here on a difference, before an empty optional could be read below.
            ASSERT_EQ(a.has_value(), b.has_value()) << what.str() << " in " << year;
            if (!a) continue;
            EXPECT_EQ(a->aantal, b->aantal) << what.str() << " in " << year;
            EXPECT_EQ(a->kosten, b->kosten) << what.str() << " in " << year;
            EXPECT_EQ(a->filter, b->filter) << what.str() << " in " << year;
        }
        // Now the year objects themselves.
        ASSERT_EQ(lazy.Count(), eager.Count()) << what.str();
        for (int i = 1; i <= eager.Count(); ++i) {
            const clsJaar& x = lazy.Item(i);
            const clsJaar& y = eager.Item(i);
            EXPECT_EQ(x.Jaar(), y.Jaar()) << what.str();
            EXPECT_EQ(x.Oorspronkelijk(), y.Oorspronkelijk()) << what.str();
            EXPECT_EQ(x.Aantal(), y.Aantal()) << what.str();
            EXPECT_EQ(x.Kosten(), y.Kosten()) << what.str();
            EXPECT_EQ(x.Overslaan(), y.Overslaan()) << what.str();
            EXPECT_EQ(x.JaarType(), y.JaarType()) << what.str();
        }
        clsCyclus::MemoTexts lazyTexts = lazy.Memos(), eagerTexts = eager.Memos();
        EXPECT_EQ(lazyTexts, eagerTexts) << what.str();
    }
}

// Changing a kept cycle makes its year objects first, so that nothing it
// would have had is lost.
TEST(clsCyclusTest, AKeptCycleChangedThroughItsCollectionKeepsItsYears)
{
    clsCyclus cyclus;
    ASSERT_TRUE(Cycle{.rangeEnd = 2010}.InitInto(cyclus));
    // Year 2005 is taken although no object had been asked for yet. The failed add must leave the
    // eleven years of 2000-2010 in place, so that the next one makes twelve.
    EXPECT_THROW(cyclus.add(2005, 2005, 1, 0, false, clsJaar::jtExtra), ado::Error);  // already kept
    cyclus.add(2011, 2011, 2, 0, false, clsJaar::jtExtra);
    EXPECT_EQ(cyclus.Count(), 12);
    EXPECT_EQ(Marked(cyclus), "2000 2005 2010 +2011x2");
    cyclus.Remove("CYC2005");
    EXPECT_EQ(Marked(cyclus), "2000 2010 +2011x2");
    EXPECT_FALSE(cyclus.ExistYear(2005));

    clsCyclus cleared;
    ASSERT_TRUE(Cycle{.rangeEnd = 2010}.InitInto(cleared));
    // Clearing has to drop the kept description along with the objects, or the questions below
    // would still be answered from it.
    cleared.Clear();
    EXPECT_EQ(cleared.Count(), 0);
    EXPECT_FALSE(cleared.ExistYear(2000));
    EXPECT_FALSE(cleared.AmountsIn(2000).has_value());
}

TEST(clsCyclusTest, KeepsYearObjectsInOrderUnderTheirKeys)
{
    clsCyclus cyclus;
    cyclus.add(2005, 2005, 1, 10, false, clsJaar::jtOccurrence);
    cyclus.add(2007, 2006, 2, 10, false, clsJaar::jtOccurrence);
    // Goes to the front, while add puts a year at the end.
    cyclus.addBeforeStart(1999, 1999, 0, 0, true, clsJaar::jtNone);
    EXPECT_EQ(cyclus.Count(), 3);
    EXPECT_EQ(cyclus.Item(1).Jaar(), 1999);
    EXPECT_EQ(cyclus.Item("CYC2007").Oorspronkelijk(), 2006);
    EXPECT_TRUE(cyclus.Item("cyc2007").Verschoven());
    EXPECT_TRUE(cyclus.ExistYear(2005));
    EXPECT_FALSE(cyclus.ExistYear(2006));

    // The numbers tell the failures apart: 457 for a key already in use, 9 for a position outside
    // 1 to Count, 5 for a key that is not there.
    EXPECT_EQ(ErrorNumber([&] { cyclus.add(2005, 2005, 1, 0, false, 1); }), 457);
    EXPECT_EQ(ErrorNumber([&] { cyclus.Item(4); }), 9);
    EXPECT_EQ(ErrorNumber([&] { cyclus.Item(0); }), 9);
    // Keys are compared as text apart from case, so a leading zero makes another key.
    EXPECT_EQ(ErrorNumber([&] { cyclus.Item("CYC02005"); }), 5);
    EXPECT_EQ(ErrorNumber([&] { cyclus.ItemByJaar(2006); }), 5);
    EXPECT_EQ(cyclus.Count(), 3);

    // Year looks at Jaar, the key stays the year the object was added under.
    cyclus.Item("CYC2005").SetJaar(2010);
    EXPECT_EQ(cyclus.Year(2010), &cyclus.ItemByJaar(2005));
    EXPECT_EQ(cyclus.Year(2005), nullptr);

    cyclus.Remove("Cyc2007");
    // Position 1 is the year 1999, which leaves only the object now reading 2010.
    cyclus.Remove(1);
    EXPECT_EQ(cyclus.Count(), 1);
    EXPECT_FALSE(cyclus.ExistYear(1999));
    // Removal freed the key, so 1999 can be added again. It lands behind 2010: the collection
    // keeps the order of adding and does not sort by year.
    cyclus.add(1999, 1999, 0, 0, false, 2);
    std::vector<int> years;
    for (const clsJaar& jaar : cyclus) years.push_back(jaar.Jaar());
    EXPECT_EQ(years, (std::vector<int>{2010, 1999}));
    cyclus.Clear();
    EXPECT_EQ(cyclus.Count(), 0);
    EXPECT_FALSE(cyclus.ExistYear(2005));
}

// --- table Cyclus ---------------------------------------------------------------

namespace {

// A plan database from the template, with cycle rows.
class CyclusTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests write to a copy in a temporary directory, so the template stays as it is.
        ASSERT_TRUE(QFile::copy(TARVO4_PROGRAM_DIR "/Template.mjd", dir_.filePath("plan.mjp")));
        // A copied file takes over the permissions of its source, and a read-only template would
        // make the inserts fail.
        QFile(dir_.filePath("plan.mjp")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        cn_.Open(dir_.filePath("plan.mjp").toStdString());
    }

    // Opens the fixture's one recordset and leaves it on the row with the lowest ID_Cyclus. The
    // condition is appended as it stands, so it has to bring its own leading blank and WHERE.
    // Keyset and optimistic locking allow the Update calls of the tests.
    ado::Recordset& Open(const std::string& where = "")
    {
        rs_.Open("SELECT * FROM Cyclus" + where + " ORDER BY ID_Cyclus", cn_, ado::adOpenKeyset,
                 ado::adLockOptimistic);
        return rs_;
    }

    // Reads a stored value through a recordset of its own, so pending changes in rs_ are not
    // mistaken for saved ones. Null comes back as <null> to keep it apart from the empty text.
    std::string Column(int id, const std::string& column)
    {
        ado::Recordset rs;
        rs.Open("SELECT " + column + " FROM Cyclus WHERE ID_Cyclus = ?", cn_, ado::adOpenStatic,
                ado::adLockReadOnly, ado::adCmdText, {id});
        const ado::Variant& value = rs.Fields(0).Value();
        return value.IsNull() ? "<null>" : value.ToText();
    }

    // Members are destroyed in reverse order, so the recordset and the connection are gone before
    // the directory is deleted.
    QTemporaryDir dir_;
    ado::Connection cn_;
    ado::Recordset rs_;
};

}  // namespace

TEST_F(CyclusTable, ReadsTheCurrentRowWithDefaultsForNull)
{
    cn_.Execute("INSERT INTO Cyclus (ID_Cyclus, ID_Element) VALUES (1, 10)");
    cn_.Execute("INSERT INTO Cyclus VALUES (2, 11, 5, 0, 2000, 0, '2012;', '2005-2007;', '2003;', "
                "'2017:2.5;')");
    ado::Recordset& rs = Open();
    clsCyclus cyclus;
    ASSERT_TRUE(cyclus.ReadCyclus(rs, 100.0, 2000, 2004));
    // A Null step is read as 1, which makes each year due; read as 0 it would mark the first year
    // only.
    EXPECT_EQ(Marked(cyclus), "2000 2001 2002 2003 2004");
    EXPECT_EQ(cyclus.Cyclus(), 1);
    EXPECT_EQ(cyclus.CyclusType(), 0);
    // The stored value is reported, not the 2000 at which the expansion really began.
    EXPECT_EQ(cyclus.StartJaar(), 0);
    EXPECT_EQ(cyclus.EindJaar(), 0);

    rs.MoveNext();
    ASSERT_TRUE(cyclus.ReadCyclus(rs, 100.0, 2000, 2020));
    EXPECT_EQ(Marked(cyclus), "2000 +2003 2007<2005 2012! 2017x2.5");
    EXPECT_EQ(cyclus.StartJaar(), 2000);

    rs.MoveNext();
    EXPECT_FALSE(cyclus.ReadCyclus(rs, 100.0, 2000, 2010));
    EXPECT_EQ(cyclus.Count(), 21);  // unchanged at the end of the recordset
}

TEST_F(CyclusTable, OccurrencesAndExtraYearsCarryTheCostOfTheAction)
{
    cn_.Execute("INSERT INTO Cyclus (ID_Cyclus, nCyclus, nStartjaar, mJaren) VALUES (1, 5, 2000, '2003;')");
    clsCyclus cyclus;
    // The cost is not read from the row but passed in, and goes to each year in which something
    // happens; quiet years such as 2004 cost 0.
    ASSERT_TRUE(cyclus.ReadCyclus(Open(), 250.0, 2000, 2010));
    EXPECT_EQ(cyclus.ItemByJaar(2005).Kosten(), 250.0);
    EXPECT_EQ(cyclus.ItemByJaar(2003).Kosten(), 250.0);
    EXPECT_EQ(cyclus.ItemByJaar(2004).Kosten(), 0.0);
    // InitCyclus keeps the cost of the last read.
    Cycle{.rangeEnd = 2010}.InitInto(cyclus);
    EXPECT_EQ(cyclus.ItemByJaar(2010).Kosten(), 250.0);
}

TEST_F(CyclusTable, AColumnThatIsNoNumberRaisesItsError)
{
    cn_.Execute("INSERT INTO Cyclus (ID_Cyclus, nCyclus) VALUES (1, 'vijf')");
    clsCyclus cyclus;
    // The conversion error 13 is not caught on the way, so a damaged row is reported instead of
    // being read as a default.
    EXPECT_EQ(ErrorNumber([&] { cyclus.ReadCyclus(Open(), 0, 2000, 2010); }), 13);
}

TEST_F(CyclusTable, WritesChangedMemosAndLeavesTheRestAlone)
{
    cn_.Execute("INSERT INTO Cyclus (ID_Cyclus, nCyclus, nStartjaar, mOpschuiven) "
                "VALUES (1, 5, 2000, '2005-2007;')");
    ado::Recordset& rs = Open();
    clsCyclus cyclus;
    cyclus.ReadCyclus(rs, 0, 2000, 2020);
    // The stored move puts 2005 on 2007, so 2012 is the next due year and can be skipped.
    cyclus.ItemByJaar(2012).SetOverslaan(true);
    cyclus.WriteCyclus(rs);
    // WriteCyclus only fills the fields of the current row; the Update below stores them.
    EXPECT_EQ(rs.Fields("mOverslaan").Value().ToText(), "2012;");
    rs.Update();
    EXPECT_EQ(Column(1, "mOverslaan"), "2012;");
    EXPECT_EQ(Column(1, "mOpschuiven"), "2005-2007;");
    EXPECT_EQ(Column(1, "mJaren"), "<null>");  // an empty text and Null are the same here
    EXPECT_EQ(Column(1, "mAantallen"), "<null>");

    // Taking the skip back turns a stored list into an empty one. That is a change and gets
    // written, unlike the columns that were Null and stay so.
    cyclus.ItemByJaar(2012).SetOverslaan(false);
    cyclus.WriteCyclus(rs);
    rs.Update();
    EXPECT_EQ(Column(1, "mOverslaan"), "");  // an empty list is the empty text, not Null
}

TEST_F(CyclusTable, WritingAtTheEndOfTheRecordsetDoesNothing)
{
    // The table has no rows yet, so the recordset opens at its end.
    ado::Recordset& rs = Open();
    clsCyclus cyclus;
    Cycle{.skipped = "2005;"}.InitInto(cyclus);
    cyclus.WriteCyclus(rs);
    EXPECT_TRUE(rs.IsEOF());
}

TEST_F(CyclusTable, ASaveOfANarrowRangeKeepsTheYearsItDidNotShow)
{
    cn_.Execute("INSERT INTO Cyclus VALUES (1, 11, 5, 0, 2000, 0, '2030;', '2025-2027;', "
                "'2034;', '2037:3;')");
    ado::Recordset& rs = Open();
    clsCyclus cyclus;
    // Reads up to 2020, while the four stored texts speak of years from 2025 on.
    cyclus.ReadCyclus(rs, 0, 2000, 2020);
    cyclus.ItemByJaar(2010).SetOverslaan(true);
    cyclus.WriteCyclus(rs);
    rs.Update();
    // The edited 2010 is written ahead of the kept 2030, and the other three texts come back as
    // they were stored.
    EXPECT_EQ(Column(1, "mOverslaan"), "2010;2030;");
    EXPECT_EQ(Column(1, "mOpschuiven"), "2025-2027;");
    EXPECT_EQ(Column(1, "mJaren"), "2034;");
    EXPECT_EQ(Column(1, "mAantallen"), "2037:3;");
}
