/*
 * Turns a count of finished steps into a percentage for Global::Progress, silent until kQuick has
 * passed since construction.
 */
#include "frame/DelayedProgress.h"

#include "frame/Global.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr auto kQuick = std::chrono::milliseconds(200);

}  // namespace

DelayedProgress::DelayedProgress(long total) : total_(total), start_(std::chrono::steady_clock::now()) {}

DelayedProgress::~DelayedProgress()
{
    if (!shown_) return;
    try {
        Global::Progress(0);
    } catch (...) {
    }
}

void DelayedProgress::Step(long done)
{
    if (total_ <= 0) return;
    if (!shown_ && std::chrono::steady_clock::now() - start_ < kQuick) return;
    shown_ = true;
    // At least 1, because 0 would hide the bar: 1 of 1000 rounds to 0 and is sent as 1.
    Global::Progress(std::max(1L, std::lround(double(done) / double(total_) * 100.0)));
}
