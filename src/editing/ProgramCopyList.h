#pragma once
// The program's one copy buffer, which the Cut, Copy and Paste commands of
// the plan windows and the main toolbar share. It lives as long as the
// program; a drop between windows uses a buffer of its own.

class clsCopyList;

clsCopyList& ProgramCopyList();
