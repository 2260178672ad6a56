// Damaged cycle rows: the four memo texts and the numbers of a Cyclus row
// taken from the input. Expanding, writing and expanding again ends quickly
// and without crashing.
#include "model/clsCyclus.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Takes a whole number from the front of the input, as far as there is one.
int TakeNumber(std::string_view& input)
{
    std::int32_t value = 0;
    const std::size_t n = std::min(input.size(), sizeof value);
    std::memcpy(&value, input.data(), n);
    input.remove_prefix(n);
    return value;
}

// Takes the text up to the next line break.
std::string_view TakeLine(std::string_view& input)
{
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Years near the ones in use, so that the memo entries meet them.
    const int rangeStart = 1990 + TakeNumber(input) % 40;
    const int rangeEnd = rangeStart + TakeNumber(input) % 60;
    const int first = TakeNumber(input) % 3 == 0 ? 0 : 1980 + TakeNumber(input) % 70;
    const int last = TakeNumber(input) % 3 == 0 ? 0 : 1980 + TakeNumber(input) % 90;
    const int n = TakeNumber(input) % 12;
    const int type = TakeNumber(input) % 3;
    const std::string_view skipped = TakeLine(input);
    const std::string_view moved = TakeLine(input);
    const std::string_view extra = TakeLine(input);
    const std::string_view quantities = TakeLine(input);

    clsCyclus cyclus;
    cyclus.InitCyclus(rangeStart, rangeEnd, first, last, n, type, skipped, moved, extra, quantities);
    const clsCyclus::MemoTexts written = cyclus.Memos();
    clsCyclus again;
    again.InitCyclus(rangeStart, rangeEnd, first, last, n, type, written.mOverslaan,
                     written.mOpschuiven, written.mJaren, written.mAantallen);
    again.Memos();

    // Raw numbers too, for the absurd spans and ranges of a damaged row.
    std::string_view raw(reinterpret_cast<const char*>(data), size);
    clsCyclus rawCyclus;
    rawCyclus.InitCyclus(TakeNumber(raw), TakeNumber(raw), TakeNumber(raw), TakeNumber(raw),
                         TakeNumber(raw), TakeNumber(raw), raw, raw, raw, raw);
    rawCyclus.Memos();
    return 0;
}
