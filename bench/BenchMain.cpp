/*
 * Applies the setup's switches to the process, runs the registered benchmarks and returns 0
 * whatever they report.
 */
#include "BenchMain.h"

#include "platform/MemoryTuning.h"

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

#include <memory>

int RunBenchmarks(int argc, char** argv, const BenchSetup& setup, const std::function<void()>& tidyUp)
{
    if (setup.keepFreedMemory) platform::KeepFreedMemory();
    std::unique_ptr<QApplication> app;
    if (setup.application) {
        // Qt chooses its platform while the application is constructed, so this must be set
        // before.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    }
    if (setup.dutch) QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // `app` is destroyed only on return, so widgets can still be closed here.
    if (tidyUp) tidyUp();
    return 0;
}
