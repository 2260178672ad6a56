#pragma once
// The progress of a task that is mostly quick: the main window's bar shows
// only once the task has taken a fifth of a second, so that a short one does
// not flash it, and goes when the task ends, however it ends.

#include <chrono>

class DelayedProgress {
public:
    explicit DelayedProgress(long total);
    ~DelayedProgress();
    DelayedProgress(const DelayedProgress&) = delete;
    DelayedProgress& operator=(const DelayedProgress&) = delete;

    // `done` of the total are done.
    void Step(long done);

private:
    long total_;
    std::chrono::steady_clock::time_point start_;
    bool shown_ = false;
};
