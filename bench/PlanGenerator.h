#pragma once
// Makes plan files of a chosen size for the benchmarks: a copy of the plan
// template with a tree of objects and actions and their links.

#include <string>

namespace bench {

// Writes a plan with `elements` Element rows (and their Koppel rows) to
// `path`, replacing an existing file.
void GeneratePlan(const std::string& path, int elements);

}  // namespace bench
