#pragma once
// A plan's report figures worked out apart from the program: a reading of
// the plan's tables and cycle memos of its own, each year's execution amount
// or reserve, the rows a report prints (levels left out, codes merged) with
// their year amounts, and the totals. It uses nothing of the report engine
// nor of the cycle model, so that a fault shared by both cannot hide.
//
// The rules, as a planner reads them:
// - a cycle falls due every n years (n times a year for "x per jaar") from
//   its first year to its last; a stored first year 0 is the plan's first
//   year, a last year 0 (or before the first) means the cycle runs on;
//   moves, skips, extra years and a year's own quantity as the memos say;
// - a year's amount is the cost times the quantity of its occurrence;
// - a year's reserve (from the reserves' first year on) is its equal share
//   of the next occurrence after it, shared with every year since the
//   occurrence before it, however far the next one lies;
// - the execution-year filter keeps the actions with work in its years and
//   counts no year outside them;
// - a level's code filter leaves its elements out with everything below
//   them; a budget line left out no longer counts in its action's cost, so
//   each occurrence of the action costs that much less;
// - a row prints the sum of the kept actions below it; rows of a parent
//   whose codes agree in their first 12 characters print as one; a level
//   left out hands its rows' children to the row above;
// - the totals add the rows of the top-most printed level.

#include <map>
#include <string>
#include <vector>

namespace referentie {

struct Opties {
    int van = 2027;
    int tm = 2036;
    bool reserves = false;
    int reservesVanaf = 2027;
    bool uitvoering = false;  // the execution-year filter and its years
    int uitvoeringVan = 0;
    int uitvoeringTm = 0;
    unsigned niveaus = 1020;  // the printed link levels: bit n + 2 for level n
    int codeFilterNiveau = -1;  // the link level whose code filter is on
    std::string codeFilterMuv;  // the codes that filter leaves out, each followed by ";"
};

using Jaren = std::map<int, double>;  // year to amount; a missing year is 0

struct Rij {
    std::string pad;  // the codes of the rows it is printed under and its own, joined by "/"
    int soort = 0;    // 1 object, 2 action
    int niveau = 0;   // its link level
    Jaren jaren;
};

struct Uitkomst {
    std::vector<Rij> rijen;  // objects and actions in print order
    Jaren totalen;
};

// The report of the plan file with these options; `planStart` is the plan's
// first year (what a cycle without a first year starts from).
Uitkomst Bereken(const std::string& plan, const Opties& opties, int planStart);

}  // namespace referentie
