// Runs the benchmarks headless: Qt's offscreen platform and one application
// object, as the program has them.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "bench/peak_memory.h"
#include "platform/pm.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const HAB anchorBlock = WinInitialize(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WinTerminate(anchorBlock);
    std::printf("Peak resident memory (VmHWM): %.1f MiB\n", PeakResidentMiB());
    return 0;
}
