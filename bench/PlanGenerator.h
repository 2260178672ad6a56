#pragma once
// Makes plan files of a chosen size for the benchmarks: a copy of the plan
// template with a tree of objects and actions and their links.

#include <string>

namespace ado {
class Connection;
}

namespace bench {

// Replaces `path` by a copy of the plan template, opened on `cn` in a begun
// transaction, with the tree's root element written.
void StartPlanFromTemplate(const std::string& path, ado::Connection& cn);

// Writes a plan with `elements` Element rows to `path`, replacing an
// existing file: objects of ten elements each, whose actions have a cycle and
// one of three phases of the sort code "Fase", and the sort view "Per fase"
// (ID 1) with that code above the objects.
void GeneratePlan(const std::string& path, int elements);

inline constexpr long kAction = 3;              // the generator's first action, under object 2
// IDs above those of the largest generated plan.
inline constexpr long kFirstLine = 2000001;      // five budget lines under it ...
inline constexpr long kFirstResource = 2000101;  // ... with five resources each (line * 10 + n)

// Adds those budget lines and resources below the first action, so that an
// edit deep in the tree has four levels to roll up through.
void AddDeepBranch(const std::string& path);

// A plan of GeneratePlan's making with `elements` rows in the temporary
// folder, made on first use and kept for later runs (a million elements take
// a while to write).
const std::string& CachedPlan(int elements);

// A plan that `generate` writes with `elements` rows, kept in the temporary
// folder under `name` and the size, made on first use.
const std::string& CachedPlanFile(const std::string& name, int elements,
                                  void (*generate)(const std::string&, int));

}  // namespace bench
