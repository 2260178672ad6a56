#pragma once

namespace platform {

// Qt's start takes the C library's locale from the environment, so under
// nl_NL strtod and printf would read and write "1,5" where every number kept
// as text (in plans, looks, positions, report definitions) has a point. The
// user's own notation is QLocale's, read from the environment apart from
// this; the C library's numbers are put back to the neutral point form.
// Called right after the application object is made.
void KeepNumberTextsNeutral();

}  // namespace platform
