#pragma once
// The main of every bench: the heap set up as the program sets it, a Qt
// application on the offscreen platform where the bench builds windows or
// reads fonts, the Dutch notation where amounts are typed or shown, then the
// benchmarks the command line asks for, then what the bench must close.

#include <functional>

struct BenchSetup {
    bool keepFreedMemory = false;  // the program's heap tuning (platform::KeepFreedMemory)
    bool application = false;      // a QApplication on the offscreen platform
    bool dutch = false;            // QLocale's default set to Dutch (the Netherlands)
};

int RunBenchmarks(int argc, char** argv, const BenchSetup& setup, const std::function<void()>& tidyUp = {});
