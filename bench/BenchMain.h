#pragma once

// The main() of a benchmark program that needs a Qt application (fonts for
// text, widgets for the view or the whole program). It runs on the offscreen
// platform unless QT_QPA_PLATFORM names another, so no display is needed.

#include <QtGlobal>
#include <benchmark/benchmark.h>

// The platform is chosen when the application is made: call this before.
inline void UseOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the benchmarks the command line names, once the application has taken
// its own arguments out; main()'s exit code.
inline int RunBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// main() for a program whose benchmarks need nothing but an application of
// the class App (QGuiApplication, QApplication).
#define TESMAR_BENCH_MAIN(App)                                                                                         \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        UseOffscreenPlatform();                                                                                        \
        App app(argc, argv);                                                                                           \
        return RunBenchmarks(argc, argv);                                                                              \
    }
