#pragma once
// A copy of a library file under another name: one consistent copy of the
// whole file as its engine sees it, also while the library is open, made in a
// temporary file beside the destination and then put in its place in one
// step, so a failed copy leaves an existing destination as it was. The
// source is never changed or deleted, and a copy onto the source itself is
// refused.
//
// The result codes and messages are those of the program's database copies:
//   0 done, -1 copy failed, -2 destination not deletable (or the source
//   itself), -4 source not opened, -5 source missing.

#include <string>

namespace LibraryCopy {

enum eCopyResult { crDone = 0, crFailed = -1, crNotDeletable = -2, crSourceNotOpened = -4, crSourceMissing = -5 };

// An empty destination receives a new temporary file name (prefix "Kw4"),
// which it holds afterwards; that file is removed again when the copy fails. An existing destination file is replaced; a
// folder of that name is not.
int CopyDatabase(const std::string& sSource, std::string& sDestination);

// Whether both names lead to one and the same existing file.
bool SameFile(const std::string& first, const std::string& second);

}  // namespace LibraryCopy
