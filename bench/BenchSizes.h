#pragma once
// What the large-plan benchmarks share: the plan sizes they run at and the
// timing of a figure against the bare work of the same run.
//
// Every size runs at 10,000 and 100,000 elements; a million is opt-in
// (TARVO4_BENCH_1M=1 in the environment) so that a routine run stays quick.
// Each timed step is measured together with its bare counterpart in the same
// iteration, both in the CPU time of the running thread, so the ratio holds
// even while others load the machine.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace bench {

inline bool WithMillion()
{
    const char* value = std::getenv("TARVO4_BENCH_1M");
    return value && *value && std::string(value) != "0";
}

inline void PlanSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000);
    if (WithMillion()) b->Arg(1000000);
}

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The CPU time the work takes on this thread.
template <typename Work>
double Seconds(Work&& work)
{
    const double start = ThreadSeconds();
    work();
    return ThreadSeconds() - start;
}

// Sums the timed step and its bare counterpart over the iterations and
// reports the step's time, its time per item and the ratio to the bare work.
class Ratio {
public:
    explicit Ratio(benchmark::State& state) : state_(state) {}
    ~Ratio()
    {
        if (bare_ > 0) state_.counters["x_bare"] = step_ / bare_;
        const double items = double(state_.iterations()) * double(state_.range(0));
        if (items > 0) state_.counters["us_per_item"] = step_ * 1e6 / items;
    }
    template <typename Work>
    void Step(Work&& work)
    {
        const double seconds = Seconds(work);
        step_ += seconds;
        state_.SetIterationTime(seconds);
    }
    template <typename Work>
    void Bare(Work&& work)
    {
        bare_ += Seconds(work);
    }

private:
    benchmark::State& state_;
    double step_ = 0;
    double bare_ = 0;
};

}  // namespace bench
