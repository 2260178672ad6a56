#pragma once
// How the program's heap treats freed memory.

namespace platform {

// A planner opens and closes large plans all day. Handing the freed pages of
// a closed plan back to the system, only to fault them in again on the next
// open, costs more than it saves; so freed memory stays with the program.
void KeepFreedMemory();

}  // namespace platform
