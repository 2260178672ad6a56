#pragma once
// Turns a style row of a report definition into a print style: the keys of the
// appearance string that a report prints with, and the key under which the
// report asks for the style.

#include "RapportDef/cAfdrFont.h"

#include <string>

namespace AfdrStijl {

// Font name, size, bold, italic, underline and colour from an appearance
// string; a missing or unreadable size or colour raises a type-mismatch error
// that names the style code.
cAfdrFont FromOpmaak(const std::string& opmaak, const std::string& code);

// Level and sort-level styles go by their upper-cased code ("NIV_03"), the
// others by their style number ("1").
std::string KeyOf(const std::string& code, long opmId);

}  // namespace AfdrStijl
