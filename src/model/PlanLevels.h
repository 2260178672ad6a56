#pragma once
// The levels of a plan's tree (objects, actions, budget lines, resources),
// for everything that lists them: a sort view's level list and the levels a
// report prints. The Niveau table names them; a level it does not name
// (a converted plan may name only some, or none) is still in the plan's links.

#include <string>

class clsDataBase;

namespace PlanLevels {

// A query of the plan's levels of kinds 1 to 4, one row each, with the
// columns nNiveau (counted from 1), nType and sOmschrijving, in no order: a
// caller selects from it and orders. Levels taken from the links are named
// "Niveau " + their number and have the kind of the lowest kind linked there.
// The query is the same for every plan: the database is not read.
std::string Query(clsDataBase& dataBase);

}  // namespace PlanLevels
