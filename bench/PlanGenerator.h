#pragma once
// Makes plan files of a chosen size for the benchmarks: a copy of the plan
// template with a tree of objects and actions and their links.

#include <string>

namespace bench {

// Writes a plan with `elements` Element rows to `path`, replacing an
// existing file: objects of ten elements each, whose actions have a cycle and
// one of three phases of the sort code "Fase", and the sort view "Per fase"
// (ID 1) with that code above the objects.
void GeneratePlan(const std::string& path, int elements);

// A plan of GeneratePlan's making with `elements` rows in the temporary
// folder, made on first use and kept for later runs (a million elements take
// a while to write).
const std::string& CachedPlan(int elements);

}  // namespace bench
