#pragma once
// The rows a new plan receives in its working copy before it opens: the root
// element, and from the library the levels (and, for a plan made from the
// library rather than an initial plan, its units, sort codes and options).
//
// Each table is copied in one statement, column by column for the columns the
// two tables share, so a library whose table has its columns in another order
// copies the same. A statement that fails (a key the plan already holds, a
// library without the table) leaves that table as it was and is not
// reported: the new plan keeps the rows it had.

#include <string>
#include <vector>

namespace NewPlanRows {

// The root element: ID 1, data kind -1, quantity 1. False when it could not
// be added (the plan holds an element 1 already).
bool AddRoot(const std::string& workingCopy);

// Copies the tables from the library file into the working copy; the number
// of tables copied. The library's path is bound as a parameter, never put in
// the SQL text.
int CopyFromLibrary(const std::string& workingCopy, const std::string& libraryFile,
                    const std::vector<std::string>& tables);

}  // namespace NewPlanRows
