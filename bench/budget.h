#pragma once
// Budgets in the user's units. Each benchmark reports what a user waits for, in milliseconds of wall time,
// beside its budget: a keystroke or scroll 16 ms, a pick that brings up new content as a window (a pick that
// reads files, as a ledger run on reads one a month: twice the time of reading them once when that is larger), a window
// 100 ms, a command 100 ms or twice the time of reading and writing its files once (whichever is larger), a
// printout the recording device's own time plus
// half (at least a keystroke's 16 ms). A step is also run as the first command of a new process, as a user
// starting work meets it: the benchmark starts this program again on the same data folder, the new process runs
// the step once and reports its time and its peak memory; a printout there is held to the device's own time as
// the first command of a new process too.
//
//   BENCH_STEP(openCatalogue) { ... return the step's milliseconds ... }   // a step a new process can run
//   bench::Fresh f = bench::freshRun("openCatalogue", folder);               // in a benchmark
//   bench::report(state, f.ms, bench::WindowMs);
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace bench {

inline constexpr double KeystrokeMs = 16;
inline constexpr double WindowMs = 100;
inline constexpr double CommandMs = 100;
inline constexpr double SessionPeakMB = 60;

// A command's budget: 100 ms, or twice the time of reading and writing its files once when that is larger.
inline double commandBudget(double filesOnceMs) { return std::max(CommandMs, 2 * filesOnceMs); }
// The budget of a pick that brings up new content: a window's, or twice the time of reading the files it reads
// once when that is larger.
inline double pickBudget(double filesOnceMs) { return std::max(WindowMs, 2 * filesOnceMs); }
// A printout's budget: the recording device's own time and a half, never under a keystroke's budget (a
// printout that takes less than a keystroke is not a wait a user meets).
inline constexpr double LeastPrintoutMs = KeystrokeMs;
inline double printoutBudget(double deviceMs) { return std::max(LeastPrintoutMs, 1.5 * deviceMs); }

// The figure beside its budget, and whether it is within (1) or not (0).
inline void report(benchmark::State& state, double figure, double budget, const char* unit = "ms") {
  state.counters[unit] = figure;
  state.counters[std::string("budget_") + unit] = budget;
  state.counters["within"] = figure <= budget ? 1 : 0;
}

// The median of the figures (of an even count, the mean of the middle two).
inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Milliseconds of wall time that `step` takes.
template <class Step>
double wallMs(Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Steps that a new process of this benchmark can run: each returns its milliseconds; the process runs in
// the data folder's parent directory given to freshRun.
using Step = std::function<double()>;
std::map<QString, Step>& steps();
struct StepRegistration {
  StepRegistration(const char* name, Step step) { steps()[QString::fromLatin1(name)] = std::move(step); }
};
#define BENCH_STEP(name)                                                                    \
  double benchStep_##name();                                                                \
  static const ::bench::StepRegistration benchStepRegistration_##name(#name, benchStep_##name); \
  double benchStep_##name()

// What the new process reported: the step's milliseconds and the process's peak resident memory.
struct Fresh {
  double ms = 0;
  double peakMB = 0;
};
// Runs the step `name` once in a new process of this program, in directory `dir` (which holds the data
// folder).
Fresh freshRun(const QString& name, const QString& dir);

// For main(): when this process was started by freshRun, runs its step, prints what freshRun reads and
// returns true (main then ends).
bool runFreshStepIfAsked();

}  // namespace bench
