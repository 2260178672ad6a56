// The small rules the report passes share: the code range of a filter, the
// sort level of a sort row, the largest of three and the centre of a header.
#include "report/RapportRunFixture.h"

#include <gtest/gtest.h>

namespace {

struct BereikGeval {
    const char* code;
    const char* van;
    const char* tm;
    const char* plus;
    const char* muv;
    bool binnen;
};

TEST(fnInRange, TestsTheRangeThenThePlusAndTheExceptList)
{
    const BereikGeval gevallen[] = {
        {"B", "", "", "", "", true},        {"B", "C", "", "", "", false},      {"B", "C", "", "B;", "", true},
        {"B", "", "A", "", "", false},      {"B2", "", "", "", "AB2;", false},  {"10", "2", "3", "", "", false},
        {"25", "2", "3", "", "", true},     {"a", "A", "Z", "", "", false},     {"B", "A", "", "B;", "B;", false},
        {"1.1", "3", "", "21.1;", "", true}, {"", "", "", "", ";", true},        {"", "A", "", ";", "", false},
        {"A1", "B", "", "A1", "", false},     {"X", "", "", "", "X", true},
        // A plus list without a range takes in its own codes only.
        {"W", "", "", "W;", "", true},       {"BK", "", "", "W;", "", false},    {"", "", "", "W;", "", false},
        {"E", "", "", "BK;E;", "", true},    {"W", "", "", "W;", "W;", false},   {"BK", "", "", ";", "", true},
    };
    for (const BereikGeval& g : gevallen)
        EXPECT_EQ(clsRapportAfdrukPlan::fnInRange(g.code, g.van, g.tm, g.plus, g.muv), g.binnen)
            << g.code << " in [" << g.van << ", " << g.tm << "] + " << g.plus << " - " << g.muv;
}

TEST(fnMaxWaarde, GivesTheLargestOfThree)
{
    EXPECT_EQ(clsRapportAfdrukPlan::fnMaxWaarde(3, 7, 7), 7);
    EXPECT_EQ(clsRapportAfdrukPlan::fnMaxWaarde(-1, -5, -3), -1);
    EXPECT_EQ(clsRapportAfdrukPlan::fnMaxWaarde(9, 2, 4), 9);
}

TEST(KopMidden, CentresOnTheMiddleOfThePrintableArea)
{
    // A4 landscape, equal margins of 1 cm: the middle of the paper.
    const double pagina = 16838, marge = 567;
    EXPECT_EQ(clsRapportAfdrukPlan::KopMiddenX(marge, pagina - 2 * marge), 8419);
    EXPECT_EQ(clsRapportAfdrukPlan::KopMiddenX(1000, 3001), 2500);  // a half dropped
}

TEST(Code12, PadsOrCutsACodeToTwelveCharacters)
{
    EXPECT_EQ(clsRapportAfdrukPlan::Code12("ABC"), "ABC         ");
    EXPECT_EQ(clsRapportAfdrukPlan::Code12("123456789012345"), "123456789012");
    EXPECT_EQ(clsRapportAfdrukPlan::Code12(""), std::string(12, ' '));
}

TEST(fnSortLevel, FollowsTheDepthByOneStepAtATime)
{
    rapport_test::FakeVensters vensters;
    clsRapportLibAfdrukken device;
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> reeksen = {
        {{0, 1, 2, 0, 1}, {0, 1, 2, 1, 1}},
        {{0, 1, 0, 1}, {0, 1, 0, 1}},
        {{0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}},
    };
    for (const auto& [diepten, niveaus] : reeksen) {
        clsRapportAfdrukPlan engine(vensters, device);
        std::vector<int> gekregen;
        for (int diepte : diepten) gekregen.push_back(engine.fnSortLevel(std::int16_t(diepte)));
        EXPECT_EQ(gekregen, niveaus);
    }
}

}  // namespace
