#pragma once
// The names under which report definitions offer the printers' paper codes
// 1 to 41, and the grid list of the codes a printer takes.

#include <string>

namespace printer {
class PrintSurface;
}

namespace PaperNames {

// The name of a paper code; "" outside 1 to 41.
std::string Name(int paperCode);
// "#" + code + ";" + name + "|" for every code from 1 to 41 the surface's
// printer takes, in code order.
std::string ComboList(const printer::PrintSurface& surface);

}  // namespace PaperNames
