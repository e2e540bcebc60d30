#pragma once
// Steps of the benchmarks that drive the real windows as a user does: every question answered, each step
// timed with the events it leaves (layout and painting), a step repeated and its median taken, and a step
// run as the first command of a new process. Header only: every benchmark source is its own program.
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <vector>

#include "budget.h"
#include "platform/dialogs.h"
#include "print_recorder.h"

namespace bench {

// Yes to every question (a print is confirmed); an input box gets `input`.
class YesAnswers : public DialogHandler {
 public:
  explicit YesAnswers(QString input = QString()) : input_(std::move(input)) { setDialogHandler(this); }
  ~YesAnswers() override { setDialogHandler(nullptr); }
  Answer ask(const QString&, const QString&, Buttons buttons, Answer) override {
    return buttons == Buttons::OkCancel || buttons == Buttons::OkOnly ? Answer::Ok : Answer::Yes;
  }
  QString inputBox(const QString&, const QString&, const QString&) override { return input_; }

 private:
  QString input_;
};

// Milliseconds of a step and of the events it leaves.
template <class Step>
double stepMs(Step&& step) {
  return wallMs([&] {
    step();
    QApplication::processEvents();
  });
}

// The median milliseconds of `runs` runs of `step` (with its events), `before` going before each run outside
// the time.
template <class Before, class Step>
double medianMs(int runs, Before&& before, Step&& step) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    before();
    QApplication::processEvents();
    times.push_back(stepMs(step));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Step `name` (a BENCH_STEP) as the first command of a new process on the data folder in use (the current
// directory), run `runs` times: the median of its milliseconds beside `budget`, and its peak memory.
inline void reportFirstCommand(benchmark::State& state, const char* name, double budget, int runs = 3) {
  std::vector<Fresh> runsDone;
  for (auto _ : state)
    for (int i = 0; i < runs; ++i) runsDone.push_back(freshRun(QString::fromLatin1(name), QDir::currentPath()));
  std::sort(runsDone.begin(), runsDone.end(), [](const Fresh& a, const Fresh& b) { return a.ms < b.ms; });
  const Fresh& median = runsDone[runsDone.size() / 2];
  report(state, median.ms, budget);
  state.counters["peak_MB"] = median.peakMB;
}

// The recording device's own time as the first command of a new process on the data folder in use, for the
// jobs that `print` prints here, every question answered Yes.
template <class Print>
double firstCommandDeviceMsOf(Print&& print) {
  const YesAnswers yes;
  return firstCommandDeviceMs(recordedJobs(print), QDir::currentPath());
}

}  // namespace bench
