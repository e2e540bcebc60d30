// The printed ledgers at the largest sizes, each printout to the recording print device beside its budget
// (the device's own time for the same texts and lines, and a half): print-all of the detail ledgers of a
// month of 32766 voucher lines and of the general ledgers over 12 months, from the chooser; from the ledger
// page, the unit ledger of a unit on all 32766 lines, the item ledger over 12 months, a detail ledger and a
// journal run on through 12 months. Each also as the first command of a new process on the same folder (the
// window opened and the ledger picked before, outside its time), beside the device's own time for the same
// texts and lines as the first command of a new process, and a half.
#include "ledger_bench_data.h"
#include "application_main.h"
#include "print_recorder.h"
#include "window_steps.h"

namespace {

using namespace ledger;
using namespace ledger_bench;

// A printout: the data set and the window's state before it (the chooser of `command`, or the page of its
// row `row` when row >= 0), and the button that prints.
struct Printout {
  const char* name;
  int months;
  bool unitEveryLine;
  int command;
  bool continuous;
  int row;  // -1: print-all from the chooser
};
const Printout Printouts[] = {
    {"AllDetailLedgers", 12, false, DetailLedger, false, -1},
    {"AllGeneralLedgers", 12, false, GeneralLedger, false, -1},
    {"UnitLedgerEveryLine", 1, true, UnitLedger, false, 0},
    {"ItemLedgerOverTwelveMonths", 12, false, ItemLedger, true, 2},
    {"DetailLedgerOverTwelveMonths", 12, false, DetailLedger, true, 100},
    {"JournalOverTwelveMonths", 12, false, Journal, true, 10},
};

// The window made ready for the printout.
LedgerWindow& prepare(const Printout& p) {
  LedgerWindow& w = openLedger(p.command, p.continuous);
  if (p.row >= 0) pickLedger(p.row);
  return w;
}
void print(const Printout& p, LedgerWindow& w) { p.row >= 0 ? w.dy1_Click() : w.dy2_Click(); }

void BM_Print(benchmark::State& state) {
  const Printout& p = Printouts[state.range(0)];
  state.SetLabel(p.name);
  months(p.months, p.unitEveryLine);
  const bench::YesAnswers yes;
  LedgerWindow& w = prepare(p);
  double ms = 0, deviceMs = 0;
  for (auto _ : state) {
    const bench::Jobs jobs = bench::recordedJobs([&] { print(p, w); });
    deviceMs = bench::medianMs(5, [] {}, [&] { bench::replay(jobs); });
    const bench::ToPaper paper;
    ms = bench::medianMs(5, [] {}, [&] { print(p, w); });
  }
  bench::report(state, ms, bench::printoutBudget(deviceMs));
  state.counters["device_ms"] = deviceMs;
  leavePage();
}

double printFirst(int index) {
  const Printout& p = Printouts[index];
  bench::openMonthInUse();
  const bench::YesAnswers yes;
  LedgerWindow& w = prepare(p);
  const bench::ToPaper paper;
  QApplication::processEvents();
  return bench::stepMs([&] { print(p, w); });
}
const bench::StepRegistration printSteps[] = {{"print0", [] { return printFirst(0); }}, {"print1", [] { return printFirst(1); }},
                                              {"print2", [] { return printFirst(2); }}, {"print3", [] { return printFirst(3); }},
                                              {"print4", [] { return printFirst(4); }}, {"print5", [] { return printFirst(5); }}};

// Beside the device's own time for the same jobs as the first command of a new process.
void BM_Print_FirstCommand(benchmark::State& state) {
  const Printout& p = Printouts[state.range(0)];
  state.SetLabel(p.name);
  months(p.months, p.unitEveryLine);
  const double deviceMs = bench::firstCommandDeviceMsOf([&] {
    print(p, prepare(p));
    leavePage();
  });
  bench::reportFirstCommand(state, qPrintable(QStringLiteral("print%1").arg(state.range(0))), bench::printoutBudget(deviceMs));
  state.counters["device_ms"] = deviceMs;
}

void printouts(benchmark::internal::Benchmark* b) {
  for (size_t i = 0; i < std::size(Printouts); ++i) b->Arg(int(i));
  b->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Print)->Apply(printouts);
BENCHMARK(BM_Print_FirstCommand)->Apply(printouts);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
