// The built program as a planner meets it: `tarvo4 plan.mjp` started in a
// fresh process (offscreen) on a realistic generated plan, timed from the end
// of the splash's minimum to both grids filled and painted, with the CPU time
// the program spent on it and its peak resident memory; then every view
// switch (amounts, quantities, each sort view, and from the defects view a
// plan was stored in) from the choice in the list box to both grids painted
// again, wall and CPU time per switch, named "from->to", and the slowest
// switch's CPU time against the bare read. Beside them the bare work of the
// same run: copying the plan file, and SQLite reading every table of it. At
// 10,000 and 100,000 elements, and a million with TARVO4_BENCH_1M=1.
// TARVO4_BENCH_EXE names another build of the program to run in its place.
//
// The program reports its moments through its test probe (TARVO4_PROBE):
// see src/platform/TestProbe.h.
#include "RealisticPlan.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

struct Event {
    std::string kind, what;
    double wall = 0, cpu = 0;
};

// The lines of events.txt: "mark <what> <wall> <cpu>" or "painted <rows> <wall> <cpu>".
std::vector<Event> ReadEvents(const fs::path& file)
{
    std::vector<Event> events;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) parts.push_back(word);
        if (parts.size() < 4) continue;
        Event event;
        event.kind = parts[0];
        event.cpu = std::stod(parts.back());
        event.wall = std::stod(parts[parts.size() - 2]);
        for (std::size_t i = 1; i + 2 < parts.size(); ++i) event.what += (i > 1 ? " " : "") + parts[i];
        events.push_back(event);
    }
    return events;
}

// Peak resident memory of a running process, in bytes (VmHWM).
double PeakResident(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    }
    return 0;
}

class RunningProgram {
public:
    RunningProgram(const fs::path& home, const std::string& plan) : home_(home), probe_(home / "probe")
    {
        fs::remove_all(home_);
        fs::create_directories(home_ / "run");
        fs::permissions(home_ / "run", fs::perms::owner_all);
        fs::create_directories(probe_);
        fs::copy(TARVO4_PROGRAM_DIR, home_ / "program", fs::copy_options::recursive);
        pid_ = fork();
        if (pid_ == 0) Exec(plan);
    }
    ~RunningProgram()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        fs::remove_all(home_);
    }
    pid_t Pid() const { return pid_; }

    // How many marks `what` the program noted so far.
    int Marks(const std::string& what) const
    {
        int marks = 0;
        for (const Event& event : ReadEvents(probe_ / "events.txt")) marks += event.kind == "mark" && event.what == what;
        return marks;
    }

    // Waits for `count` paints after a mark `after` later than the first
    // `earlier` ones (a view chosen again is not taken for its earlier
    // choice); the events or nothing on a time-out.
    std::optional<std::vector<Event>> WaitForPaints(const std::string& after, int count, double timeoutMs,
                                                    int earlier = 0)
    {
        const double end = NowMs() + timeoutMs;
        while (NowMs() < end) {
            const auto events = ReadEvents(probe_ / "events.txt");
            int paints = 0, marks = 0;
            for (const Event& event : events) {
                if (event.kind == "mark" && event.what == after) ++marks, paints = 0;
                if (marks > earlier && event.kind == "painted") ++paints;
            }
            if (marks > earlier && paints >= count) return events;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }

    void Choose(const std::string& item)
    {
        const fs::path command = probe_ / "command";
        std::ofstream(command.string() + ".new") << "choose lstWeergave " << item << "\n";
        fs::rename(command.string() + ".new", command);
    }

private:
    [[noreturn]] void Exec(const std::string& plan)
    {
        setenv("HOME", home_.c_str(), 1);
        setenv("TMPDIR", home_.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home_ / "run").c_str(), 1);
        setenv("TARVO4_HOME", (home_ / "program").c_str(), 1);
        setenv("TARVO4_PROBE", probe_.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Another build of the program (TARVO4_BENCH_EXE), so that two can
        // be measured one after the other on the same plans.
        const char* other = std::getenv("TARVO4_BENCH_EXE");
        const std::string exe = other && *other ? other : TARVO4_EXE;
        execl(exe.c_str(), exe.c_str(), plan.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    fs::path home_, probe_;
    pid_t pid_ = -1;
};

// From a mark to the last of the paints that follow it.
struct Span {
    double wallMs = 0, cpuMs = 0;
};
Span SpanAfter(const std::vector<Event>& events, const std::string& mark)
{
    Span span;
    const Event* start = nullptr;
    for (const Event& event : events) {
        if (event.kind == "mark" && event.what == mark) start = &event;
        if (start && event.kind == "painted") {
            span.wallMs = event.wall - start->wall;
            span.cpuMs = event.cpu - start->cpu;
        }
    }
    return span;
}

double BareCopyMs(const std::string& plan, const fs::path& to)
{
    const double start = NowMs();
    fs::copy_file(plan, to, fs::copy_options::overwrite_existing);
    const double took = NowMs() - start;
    fs::remove(to);
    return took;
}

// Every row of every table read once, each column asked for its value.
double BareSqlMs(const std::string& plan)
{
    const double start = NowMs();
    sqlite3* db = nullptr;
    sqlite3_open_v2(plan.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::vector<std::string> tables;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const std::string& table : tables) {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int col = 0; col < sqlite3_column_count(rows); ++col) benchmark::DoNotOptimize(sqlite3_column_value(rows, col));
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return NowMs() - start;
}

// The views chosen one after the other from the list box, starting from the
// amounts view a plan opens in: every kind of switch, the sort views both
// for the first time and again.
const std::vector<std::string> kViews = {"Aantallen",
                                         "Bedragen",
                                         "Gesorteerd - Per discipline",
                                         "Bedragen",
                                         "Gesorteerd - Per prioriteit",
                                         "Gesorteerd - Per discipline",
                                         "Aantallen",
                                         "Bedragen"};

// The defects view is not offered in the list box: a plan shows it when it
// was stored in it, and leaves it for a view chosen there.
const std::vector<std::string> kViewsFromDefects = {"Bedragen"};

// The span of each switch, added up per switch under "from->to", with how
// often it was made.
struct Switches {
    std::map<std::string, std::pair<Span, int>> sums;
    double worstWall = 0;
    std::string worstName;
    // The CPU time of the slowest switch: on a loaded machine the wall time
    // also holds the waits for a processor.
    double worstCpu = 0;

    // Chooses the views one after the other; false when one did not paint.
    bool Run(RunningProgram& program, std::string from, const std::vector<std::string>& views, double timeout)
    {
        for (const std::string& view : views) {
            const int earlier = program.Marks("choose " + view);
            program.Choose(view);
            const auto switched = program.WaitForPaints("choose " + view, 2, timeout, earlier);
            if (!switched) return false;
            const Span span = SpanAfter(*switched, "choose " + view);
            if (span.wallMs > worstWall) {
                worstWall = span.wallMs;
                worstName = from + "->" + view + " (time " + std::to_string(sums[from + "->" + view].second + 1) + ")";
            }
            worstCpu = std::max(worstCpu, span.cpuMs);
            std::fprintf(stderr, "switch %s->%s %.0f ms (cpu %.0f ms)\n", from.c_str(), view.c_str(), span.wallMs,
                         span.cpuMs);
            auto& [sum, made] = sums[from + "->" + view];
            sum.wallMs += span.wallMs;
            sum.cpuMs += span.cpuMs;
            ++made;
            from = view;
        }
        return true;
    }
};

void BM_ProgramOpenAndViews(benchmark::State& state)
{
    const int elements = int(state.range(0));
    const std::string& plan = bench::CachedRealisticPlan(elements);
    const double file = double(fs::file_size(plan));
    const fs::path home = fs::temp_directory_path() / ("tarvo4_bench_program_" + std::to_string(getpid()));
    const fs::path defectsPlan = home.string() + "_gebreken.mjp";
    const double timeout = elements >= 1000000 ? 600000 : 120000;
    double openWall = 0, openCpu = 0, peak = 0, copyMs = 0, sqlMs = 0;
    Switches switches;
    for (auto _ : state) {
        copyMs += BareCopyMs(plan, home.string() + ".copy");
        sqlMs += BareSqlMs(plan);
        {
            RunningProgram program(home, plan);
            const auto opened = program.WaitForPaints("splash-ready", 2, timeout);
            if (!opened) {
                state.SkipWithError("the program did not show the plan");
                return;
            }
            const Span open = SpanAfter(*opened, "splash-ready");
            openWall += open.wallMs;
            openCpu += open.cpuMs;
            state.SetIterationTime(open.wallMs / 1e3);
            if (!switches.Run(program, "Bedragen", kViews, timeout)) {
                state.SkipWithError("no paint after a view was chosen");
                return;
            }
            peak = std::max(peak, PeakResident(program.Pid()));
        }
        state.PauseTiming();
        bench::StoreInDefectsView(plan, defectsPlan.string());
        state.ResumeTiming();
        RunningProgram program(home, defectsPlan.string());
        const bool shown = program.WaitForPaints("splash-ready", 1, timeout).has_value();
        if (!shown || !switches.Run(program, "Gebreken", kViewsFromDefects, timeout)) {
            fs::remove(defectsPlan);
            state.SkipWithError("the plan stored in the defects view did not switch");
            return;
        }
        peak = std::max(peak, PeakResident(program.Pid()));
        fs::remove(defectsPlan);
    }
    const double n = double(state.iterations());
    state.counters["open_ms"] = openWall / n;
    state.counters["open_cpu_ms"] = openCpu / n;
    state.counters["bare_copy_ms"] = copyMs / n;
    state.counters["bare_sql_ms"] = sqlMs / n;
    state.counters["x_bare"] = openWall / sqlMs;
    for (const auto& [name, sum] : switches.sums) {
        state.counters["switch_ms " + name] = sum.first.wallMs / sum.second;
        state.counters["switch_cpu_ms " + name] = sum.first.cpuMs / sum.second;
    }
    state.counters["worst_switch_ms"] = switches.worstWall;
    state.counters["worst_switch_cpu_ms"] = switches.worstCpu;
    state.counters["worst_switch_cpu_x_bare"] = switches.worstCpu * n / sqlMs;
    // The counters hold numbers only: which switch was the slowest goes to the log.
    std::fprintf(stderr, "slowest switch at %d elements: %s\n", elements, switches.worstName.c_str());
    state.counters["file_MB"] = file / 1e6;
    state.counters["peak_rss_MB"] = peak / 1e6;
    state.counters["peak_rss_per_file"] = peak / file;
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000);
    const char* million = std::getenv("TARVO4_BENCH_1M");
    if (million && *million && std::string(million) != "0") b->Arg(1000000);
}
BENCHMARK(BM_ProgramOpenAndViews)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
