#pragma once
// Budgets in the user's units. Each benchmark reports what a user waits for, in milliseconds of wall time,
// through the real window with the key press or click and the repaint, beside its budget: a keystroke, a move of
// the selection within what is shown or a scroll 16 ms, a window and a pick that brings up new content (a
// ledger page of another account or month, a document, an employee) 100 ms, a command 100 ms or twice the time
// of reading and writing its files once (whichever is larger; the files read into memory already mapped), a
// printout into the PDF file the user gets the time of Qt's own PDF engine drawing the same pages (QPdfWriter and
// QPainter, the same fonts) plus half, and a whole day with every system, its printouts and the four closes 65 MB
// at the largest sizes and at most 8 MB above the same day on the smallest folder. A step is also run as the first
// command of a new process, as a user starting work meets it: the benchmark starts this program again on the same
// data folder, the new process (set up as the program sets itself up, allocator settings included) runs the step
// once and reports its time and its peak memory; a printout there is held to the engine's time as the first
// command of a new process too.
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
inline constexpr double SessionPeakMB = 65;
inline constexpr double AboveSmallestDayMB = 8;

// A command's budget: 100 ms, or twice the time of reading and writing its files once when that is larger.
inline double commandBudget(double filesOnceMs) { return std::max(CommandMs, 2 * filesOnceMs); }
// The costing run's and a month close's budget: three times the time of reading and writing their files once.
inline double heavyCommandBudget(double filesOnceMs) { return 3 * filesOnceMs; }
// The budget of a pick that brings up new content: a window's, also as the first command of a new process.
inline constexpr double PickMs = WindowMs;
// A printout's budget: the PDF engine's time for the same pages and a half (the program's part at most half the
// engine's).
inline double printoutBudget(double engineMs) { return 1.5 * engineMs; }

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
