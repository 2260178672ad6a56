// Any text typed into a numeric cell: the evaluator answers a number or the
// default, quickly, without crashing.
#include "model/Calc.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = Calc::Calculate(text, 0.0);
    if (!std::isfinite(value)) std::abort();  // a result is always a number
    return 0;
}
