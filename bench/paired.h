#pragma once
// Two things timed in turn within one benchmark. This machine's pace changes by up to a half for seconds
// at a time (its processors are shared with other machines), so a step and its floor timed in benchmarks
// of their own, one after the other, can land at different paces; timed in turn, block by block, both
// see the same one. Times are the CPU time of this thread. Header only: every benchmark is its own program.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace bench {

inline double threadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

constexpr int PairedRounds = 48, PairedBlock = 9;

// The median time of `run` over a block of PairedBlock runs, after one run not timed; `before` and `after`
// go before and after each run, outside the time.
template <class Run, class Before, class After>
double blockMedian(Run run, Before before, After after) {
  std::vector<double> times;
  for (int i = 0; i <= PairedBlock; ++i) {
    before();
    const double start = threadSeconds();
    run();
    const double took = threadSeconds() - start;
    after();
    if (i > 0) times.push_back(took);
  }
  return median(times);
}
template <class Run>
double blockMedian(Run run) {
  return blockMedian(run, [] {}, [] {});
}

// The figures of `a` and `b` for round `round`: `a` taken first in even rounds, `b` first in odd ones, so
// that neither always comes after the other.
template <class A, class B>
std::pair<double, double> inTurn(int round, A a, B b) {
  if (round % 2 == 0) {
    const double x = a();
    return {x, b()};
  }
  const double y = b();
  return {a(), y};
}

// A step against its floor: PairedRounds rounds, each a block of the floor and a block of the step (the
// floor first in even rounds, the step first in odd ones). Reports floor_us and step_us, the medians of
// the blocks over the rounds, and ratio, the median over the rounds of step / floor.
template <class Floor, class Step>
void stepAgainstFloor(benchmark::State& state, Floor floor, Step step) {
  std::vector<double> floors, steps, ratios;
  for (auto _ : state) {
    for (int round = 0; round < PairedRounds; ++round) {
      const auto [f, s] = inTurn(round, [&] { return blockMedian(floor); }, [&] { return blockMedian(step); });
      floors.push_back(f);
      steps.push_back(s);
      ratios.push_back(s / f);
    }
  }
  state.counters["floor_us"] = 1e6 * median(floors);
  state.counters["step_us"] = 1e6 * median(steps);
  state.counters["ratio"] = median(ratios);
}

}  // namespace bench
