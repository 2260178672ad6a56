// The amount adjustments of a report on the cycles of its own tree: reserves,
// surcharge, price increase, VAT and the merging of two rows' years.
#include "report/RapportBedragen.h"

#include "model/Structs.h"
#include "model/clsCyclus.h"
#include "model/clsElement.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A cycle 2010 to 2020 with an occurrence of 1000 in 2010, 2015 and 2020.
clsCyclus Elke5Jaar(double aantal = 1, double kosten = 1000)
{
    clsCyclus cyclus;
    for (int jaar = 2010; jaar <= 2020; ++jaar) {
        const bool keer = jaar % 5 == 0;
        // Years without an occurrence are added too, with zero quantity and cost, so the cycle has
        // an entry for each of its eleven years.
        cyclus.add(jaar, jaar, keer ? aantal : 0, keer ? kosten : 0, false, 1);
    }
    return cyclus;
}

// Keyed by year, so the tests can look a year up whatever its position. A year that is missing
// makes at() throw, which fails the test.
std::map<int, double> Kosten(const clsCyclus& cyclus)
{
    std::map<int, double> jaren;
    for (const clsJaar& jaar : cyclus) jaren[jaar.Jaar()] = jaar.Kosten();
    return jaren;
}

// One row of the reserve table: tm only matters when tmFilter is set, and verwacht lists just the
// years worth checking, not the whole cycle.
struct ReserveGeval {
    const char* naam;
    int vanaf;
    bool tmFilter;
    int tm;
    double aantal;
    double kosten;
    std::map<int, double> verwacht;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ReserveGeval; a
// failing case then prints its name instead of raw bytes.
void PrintTo(const ReserveGeval& geval, std::ostream* uit) { *uit << geval.naam; }

class Reserves : public ::testing::TestWithParam<ReserveGeval> {};

TEST_P(Reserves, SpreadEachOccurrenceOverTheFreeYearsBeforeIt)
{
    const ReserveGeval& g = GetParam();
    clsCyclus cyclus = Elke5Jaar(g.aantal, g.kosten);
    RapportBedragen::Reserveringen(cyclus, g.vanaf, g.tmFilter, g.tm);
    const auto jaren = Kosten(cyclus);
    for (const auto& [jaar, kosten] : g.verwacht) EXPECT_NEAR(jaren.at(jaar), kosten, 0.005) << g.naam << " " << jaar;
}

// An occurrence is shared by the years after the previous one, its own year included: 1000 in 2015
// gives 200 for each of 2011 to 2015. Starting in 2008 adds two years before the cycle, so 2010's
// 1000 becomes three times 333.33. Starting in 2012 leaves 2010 and 2011 at zero and divides
// 2015's amount by four, 250 each. With an end in 2016 the occurrence of 2020 falls outside, so
// nothing is reserved for it, not even in 2016. Two times 500 spreads as 1000.
INSTANTIATE_TEST_SUITE_P(
    Tabel, Reserves,
    ::testing::Values(
        ReserveGeval{"vanaf het eerste jaar", 2010, false, 0, 1, 1000,
                     {{2010, 1000}, {2011, 200}, {2015, 200}, {2016, 200}, {2020, 200}}},
        ReserveGeval{"twee jaar ervoor", 2008, false, 0, 1, 1000, {{2008, 333.33}, {2009, 333.33}, {2010, 333.33}}},
        ReserveGeval{"later begonnen", 2012, false, 0, 1, 1000,
                     {{2010, 0}, {2011, 0}, {2012, 250}, {2015, 250}, {2016, 200}, {2020, 200}}},
        ReserveGeval{"uitvoering tot 2016", 2010, true, 2016, 1, 1000, {{2016, 0}, {2019, 0}, {2020, 0}, {2015, 200}}},
        ReserveGeval{"aantal twee", 2010, false, 0, 2, 500, {{2010, 1000}, {2013, 200}, {2020, 200}}}),
    [](const auto& info) { return "geval" + std::to_string(info.index); });

// A reserve is an amount per year with the quantity already in it: a row
// above sums it once, and a merged row adds it once, whatever the quantity
// of the occurrence it was spread from ("12 x per jaar", a year's own 3).
TEST(Reserves, AYearsReserveCountsOnceWhereverYearsAreSummedOrMerged)
{
    for (const double aantal : {1.0, 3.0, 12.0}) {
        SCOPED_TRACE(aantal);
        clsElement actie, ander, object;
        actie.Key.InitKey(Structs::dkAction, 1, 0);
        ander.Key.InitKey(Structs::dkAction, 2, 0);
        object.Key.InitKey(Structs::dkObject, 3, 0);
        // The object has no amounts of its own here; its total must come from this child.
        object.ChildNode = &actie;
        actie.Niveau = ander.Niveau = 1;
        *actie.Cyclus() = Elke5Jaar(aantal, 100);
        *ander.Cyclus() = Elke5Jaar(aantal, 10);
        RapportBedragen::Reserveringen(*actie.Cyclus(), 2010, false, 0);
        RapportBedragen::Reserveringen(*ander.Cyclus(), 2010, false, 0);
        const double reserve = aantal * 100 / 5;  // 2011 to 2015 share 2015's occurrence
        for (const int jaar : {2010, 2013, 2015}) {
            // The reserve starts in 2010, so that year's occurrence has no earlier years to share
            // with and keeps its full amount.
            const double verwacht = jaar == 2010 ? aantal * 100 : reserve;
            EXPECT_NEAR(actie.Total(jaar, 0), verwacht, 1e-9) << jaar;
            EXPECT_NEAR(object.Total(jaar, 0), verwacht, 1e-9) << jaar;
        }
        // The second action carries a tenth of the first one's cost, so each merged year must come
        // to 1.1 times the reserve. With quantity 3 that is 60 plus 6; multiplying by the quantity
        // again would give far more.
        RapportBedragen::MergeCyclussen(&actie, &ander);
        EXPECT_NEAR(actie.Cyclus()->Year(2015)->Kosten(), reserve * 1.1, 1e-9);
        EXPECT_NEAR(actie.Cyclus()->Year(2013)->Kosten(), reserve * 1.1, 1e-9);
    }
}

// The years before a cycle's first occurrence share it evenly, also when the
// cycle's first year holds none (its occurrence was moved on).
TEST(Reserves, TheYearsBeforeTheFirstOccurrenceShareItEvenly)
{
    clsCyclus cyclus;
    cyclus.add(2010, 2010, 0, 0, false, 0);
    cyclus.add(2011, 2011, 0, 0, false, 0);
    cyclus.add(2012, 2010, 1, 1000, false, 1);
    cyclus.add(2013, 2013, 0, 0, false, 0);
    cyclus.add(2014, 2014, 0, 0, false, 0);
    cyclus.add(2015, 2015, 1, 1000, false, 1);
    // The start lies two years before the cycle, so 2008 to 2012 are five years sharing 1000, 200
    // each. The next occurrence, in 2015, is shared by the three years from 2013.
    RapportBedragen::Reserveringen(cyclus, 2008, false, 0);
    const auto jaren = Kosten(cyclus);
    for (int jaar = 2008; jaar <= 2012; ++jaar) EXPECT_NEAR(jaren.at(jaar), 200, 1e-9) << jaar;
    for (int jaar = 2013; jaar <= 2015; ++jaar) EXPECT_NEAR(jaren.at(jaar), 1000.0 / 3, 1e-9) << jaar;
}

// Without an occurrence there is nothing to spread, so no years may be added from the start year
// on.
TEST(Reserves, AnEmptyCycleStaysEmpty)
{
    clsCyclus cyclus;
    RapportBedragen::Reserveringen(cyclus, 2010, false, 0);
    EXPECT_EQ(cyclus.Count(), 0);
}

// The percentages compound: 100 becomes 110, and 21 percent of that makes 133.1, where adding them
// first would give 131. Zero percent leaves the amount alone.
TEST(Percentages, SurchargeThenVatWorkOnEachOthersResult)
{
    clsCyclus cyclus;
    cyclus.add(2025, 2025, 1, 100, false, 1);
    RapportBedragen::Percentage(cyclus, 10);
    EXPECT_DOUBLE_EQ(cyclus.Item(1).Kosten(), 110);
    RapportBedragen::Percentage(cyclus, 21);
    EXPECT_NEAR(cyclus.Item(1).Kosten(), 133.1, 1e-9);
    RapportBedragen::Percentage(cyclus, 0);
    EXPECT_NEAR(cyclus.Item(1).Kosten(), 133.1, 1e-9);
}

TEST(Percentages, PriceIncreaseCompoundsFromTheYearAfterItsStart)
{
    clsCyclus cyclus;
    for (int jaar = 2009; jaar <= 2013; ++jaar) cyclus.add(jaar, jaar, 1, 100, false, 1);
    // The exponent is the number of years since 2010: 2012 gets 100 times 1.03 squared, 106.09.
    // The start year and the years before it keep their price.
    RapportBedragen::Prijsstijging(cyclus, 2010, 3);
    const auto jaren = Kosten(cyclus);
    EXPECT_DOUBLE_EQ(jaren.at(2009), 100);
    EXPECT_DOUBLE_EQ(jaren.at(2010), 100);
    EXPECT_NEAR(jaren.at(2011), 103, 1e-4);
    EXPECT_NEAR(jaren.at(2012), 106.09, 1e-4);
    EXPECT_NEAR(jaren.at(2013), 109.2727, 1e-3);
}

TEST(Merging, FoldsTheSecondActionsYearsIntoTheFirst)
{
    clsElement e1, e2, object;
    e1.Key.InitKey(Structs::dkAction, 1, 0);
    e2.Key.InitKey(Structs::dkAction, 2, 0);
    object.Key.InitKey(Structs::dkObject, 3, 0);
    e1.Cyclus()->add(2010, 2010, 0, 50, false, 1);
    e2.Cyclus()->add(2010, 2010, 2, 100, false, 1);
    e2.Cyclus()->add(2015, 2015, 1, 80, false, 1);

    // Merging needs two actions; for any other pair tried here the first cycle must stay as it
    // was.
    RapportBedragen::MergeCyclussen(&e1, &object);  // an object and an action: nothing
    EXPECT_EQ(e1.Cyclus()->Count(), 1);

    // Each side enters as quantity times cost, with a quantity of zero counted as one: 50 plus 2
    // times 100 makes 250. The sum is stored with quantity 1 so that it is not multiplied again.
    // The year 2015, which the first action lacks, is taken over, and the second action's cycle
    // ends up empty.
    RapportBedragen::MergeCyclussen(&e1, &e2);
    EXPECT_DOUBLE_EQ(e1.Cyclus()->Year(2010)->Kosten(), 250);
    EXPECT_DOUBLE_EQ(e1.Cyclus()->Year(2010)->Aantal(), 1);
    EXPECT_DOUBLE_EQ(e1.Cyclus()->Year(2015)->Kosten(), 80);
    EXPECT_EQ(e2.Cyclus()->Count(), 0);
    // A missing second action is accepted; the call only has to return.
    RapportBedragen::MergeCyclussen(&e1, nullptr);
}

}  // namespace
