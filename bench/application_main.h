#pragma once
// The main of a benchmark whose steps need a Qt application (windows, fonts, printing): an offscreen
// application stands while the benchmarks run, and the windows go before it does. A process started by
// bench::freshRun runs its one step instead.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "budget.h"
#include "common/app_setup.h"
#include "common/window.h"

#define BENCHMARK_APPLICATION_MAIN()           \
  int main(int argc, char** argv) {            \
    qputenv("QT_QPA_PLATFORM", "offscreen");   \
    QApplication app(argc, argv);              \
    setupApplication(app);                     \
    if (bench::runFreshStepIfAsked()) {        \
      windows::resetAll();                     \
      return 0;                                \
    }                                          \
    benchmark::Initialize(&argc, argv);        \
    benchmark::RunSpecifiedBenchmarks();       \
    benchmark::Shutdown();                     \
    windows::resetAll();                       \
    return 0;                                  \
  }
