#pragma once
// How the program's heap takes and treats memory.

namespace platform {

// A planner opens and closes large plans all day. Handing the freed pages of
// a closed plan back to the system, only to fault them in again on the next
// open, costs more than it saves; so freed memory stays with the program.
void KeepFreedMemory();

// A large plan fills a few hundred megabytes of new heap on open and on each
// change of view, and each first touch of a 4 KiB page costs a fault: an
// eighth to a quarter of those times, more on a virtual machine. The C
// library backs its heap with 2 MiB pages when asked, but only through the
// environment it starts with: so the program, when the system offers such
// pages and it was not asked yet, starts itself again (the same process,
// arguments and environment) with that request added. The program started
// again restores the environment at once, so what it starts in turn is not
// affected. Returns when nothing needs to be done or the restart failed.
void BackHeapWithLargePages(char** argv);

}  // namespace platform
