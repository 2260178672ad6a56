#pragma once
// Plans shaped like a planner's own for the benchmarks that measure the
// program as it is used: complexes, buildings and building parts over
// actions and defects, several units, notes and tender texts (bestekteksten) on some
// rows, defects with their scores, three sort codes with options on most
// actions, codes that do not follow the IDs, and a few pictures and
// documents.

#include <string>

namespace bench {

// Writes such a plan with about `elements` Element rows to `path`.
void GenerateRealisticPlan(const std::string& path, int elements);

// The same, but every element under one complex, as a planner's example
// plan has it: a change anywhere changes the sums of that complex.
void GenerateOneComplexPlan(const std::string& path, int elements);

// The same without pictures and documents, whose bytes make the file larger
// without making the program hold more.
void GeneratePlanWithoutAttachments(const std::string& path, int elements);

// A realistic plan of `elements` rows in the temporary folder, made on first
// use and kept for later runs; and one of one complex.
const std::string& CachedRealisticPlan(int elements);
const std::string& CachedOneComplexPlan(int elements);
const std::string& CachedPlanWithoutAttachments(int elements);

// A copy of `plan` at `copy`, stored in the defects view: it opens there.
void StoreInDefectsView(const std::string& plan, const std::string& copy);

}  // namespace bench
