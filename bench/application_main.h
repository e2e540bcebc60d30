#pragma once
// The main of a benchmark whose steps need a Qt application (windows, fonts, printing): an offscreen
// application stands while the benchmarks run, and the windows go before it does.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "common/window.h"

#define BENCHMARK_APPLICATION_MAIN()           \
  int main(int argc, char** argv) {            \
    qputenv("QT_QPA_PLATFORM", "offscreen");   \
    QApplication app(argc, argv);              \
    benchmark::Initialize(&argc, argv);        \
    benchmark::RunSpecifiedBenchmarks();       \
    benchmark::Shutdown();                     \
    windows::resetAll();                       \
    return 0;                                  \
  }
