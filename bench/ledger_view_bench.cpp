// The ledger window at the largest sizes, driven as a user drives it, each figure beside its budget: the
// opening of the chooser of every command (a window, 100 ms), the picks that compute and show a ledger (new
// content, as a window, 100 ms; a pick that runs on through the following months reads a file a month, and
// twice the time of reading them once is its budget when larger) and the scroll to the end of the longest one
// (a keystroke, 16 ms): the detail ledger and the journal of the month in use and run on through 12 months, the
// general ledger over 12 months, the item ledger over 12 months, the unit ledger of a unit on every line of a
// month and over 24 months. Each also as the first command of a new process on the same folder (the chooser
// opened before a pick, outside its time).
#include "ledger_bench_data.h"
#include "application_main.h"
#include "window_steps.h"

#include <QFileInfo>

namespace {

using namespace ledger;
using namespace ledger_bench;

// ---- Openings of the chooser ----

double openChooser(int command) {
  return bench::stepMs([&] { openLedger(command); });
}

void BM_OpenChooser(benchmark::State& state) {
  const int command = int(state.range(0));
  twelveMonths();
  double ms = 0;
  for (auto _ : state) ms = bench::medianMs(7, [] {}, [&] { openChooser(command); });
  bench::report(state, ms, bench::WindowMs);
  state.counters["rows"] = vorn5().bk->count();
}

double openChooserFirst(int command) {
  bench::openMonthInUse();
  return openChooser(command);
}
const bench::StepRegistration openSteps[] = {
    {"open32", [] { return openChooserFirst(LevelTwoTable); }}, {"open33", [] { return openChooserFirst(LevelThreeTable); }},
    {"open42", [] { return openChooserFirst(GeneralLedger); }}, {"open44", [] { return openChooserFirst(DetailLedger); }},
    {"open45", [] { return openChooserFirst(Journal); }},       {"open412", [] { return openChooserFirst(UnitLedger); }},
    {"open414", [] { return openChooserFirst(ItemLedger); }}};

void BM_OpenChooser_FirstCommand(benchmark::State& state) {
  twelveMonths();
  bench::reportFirstCommand(state, qPrintable(QStringLiteral("open%1").arg(state.range(0))), bench::WindowMs);
}

// ---- Picks ----

// A pick of the chooser of `command`: the data set, the run on, the row.
struct Pick {
  const char* name;
  int months;
  bool unitEveryLine;
  int command;
  bool continuous;
  int row;
};
const Pick Picks[] = {
    {"DetailLedger", 12, false, DetailLedger, false, 100},
    {"DetailLedgerOverTwelveMonths", 12, false, DetailLedger, true, 100},
    {"Journal", 12, false, Journal, false, 10},
    {"JournalOverTwelveMonths", 12, false, Journal, true, 10},
    {"GeneralLedgerOverTwelveMonths", 12, false, GeneralLedger, false, 0},
    {"ItemLedgerOverTwelveMonths", 12, false, ItemLedger, true, 2},
    {"UnitLedgerEveryLine", 1, true, UnitLedger, false, 0},
    {"UnitLedgerOverTwentyFourMonths", 24, false, UnitLedger, true, 0},
};

// The files the pick reads: the voucher lines of the months it runs on through (the general ledger: the charts
// of its months, the month in use's too). A pick of the month in use alone reads none: the chooser holds its
// voucher lines.
QStringList filesRead(const Pick& p) {
  const bool general = p.command == GeneralLedger;
  QStringList names;
  if (!p.continuous && !general) return names;
  for (int k = general ? 1 : 2; k <= p.months; ++k)
    names << QFileInfo(monthFilePath(general ? QStringLiteral("ZH") : QStringLiteral("PZ"), 2008 + (k - 1) / 12,
                                     (k - 1) % 12 + 1))
                 .fileName();
  return names;
}

void BM_Pick(benchmark::State& state) {
  const Pick& p = Picks[state.range(0)];
  state.SetLabel(p.name);
  months(p.months, p.unitEveryLine);
  openLedger(p.command, p.continuous);
  double ms = 0;
  for (auto _ : state) ms = bench::medianMs(7, leavePage, [&] { pickLedger(p.row); });
  const double filesMs = bench::filesOnceOf(filesRead(p));
  bench::report(state, ms, bench::PickMs);
  state.counters["files_ms"] = filesMs;
  state.counters["lines"] = vorn5().state.LineCount - 1;
  leavePage();
}

double pickFirst(int index) {
  const Pick& p = Picks[index];
  bench::openMonthInUse();
  openLedger(p.command, p.continuous);
  QApplication::processEvents();
  return bench::stepMs([&] { pickLedger(p.row); });
}
// The files of pick `index` read once, as the first command of a new process.
double filesFirst(int index) {
  bench::openMonthInUse();
  bench::mapFilesBuffer(filesRead(Picks[index]));
  return bench::wallMs([&] { bench::filesOnce(filesRead(Picks[index])); });
}
const bench::StepRegistration pickSteps[] = {
    {"pick0", [] { return pickFirst(0); }},   {"pick1", [] { return pickFirst(1); }},
    {"pick2", [] { return pickFirst(2); }},   {"pick3", [] { return pickFirst(3); }},
    {"pick4", [] { return pickFirst(4); }},   {"pick5", [] { return pickFirst(5); }},
    {"pick6", [] { return pickFirst(6); }},   {"pick7", [] { return pickFirst(7); }},
    {"files0", [] { return filesFirst(0); }}, {"files1", [] { return filesFirst(1); }},
    {"files2", [] { return filesFirst(2); }}, {"files3", [] { return filesFirst(3); }},
    {"files4", [] { return filesFirst(4); }}, {"files5", [] { return filesFirst(5); }},
    {"files6", [] { return filesFirst(6); }}, {"files7", [] { return filesFirst(7); }}};

void BM_Pick_FirstCommand(benchmark::State& state) {
  const Pick& p = Picks[state.range(0)];
  state.SetLabel(p.name);
  months(p.months, p.unitEveryLine);
  std::vector<double> filesMs;
  for (int i = 0; i < 3; ++i)
    filesMs.push_back(bench::freshRun(QStringLiteral("files%1").arg(state.range(0)), QDir::currentPath()).ms);
  bench::reportFirstCommand(state, qPrintable(QStringLiteral("pick%1").arg(state.range(0))),
                            bench::PickMs);
  state.counters["files_ms"] = bench::median(filesMs);
}

// ---- The scroll to the end of the unit ledger of every line (32766 lines) ----

void scrollToEnd(LedgerWindow& w) { w.gd->setValue(w.gd->maximum()); }

void BM_ScrollToEndOfUnitLedger(benchmark::State& state) {
  oneMonthUnitOnEveryLine();
  LedgerWindow& w = ledgerPage(UnitLedger, false, 0);
  double ms = 0;
  for (auto _ : state) ms = bench::medianMs(7, [&] { w.gd->setValue(w.gd->minimum()); }, [&] { scrollToEnd(w); });
  bench::report(state, ms, bench::KeystrokeMs);
  leavePage();
}

BENCH_STEP(scrollUnitLedger) {
  bench::openMonthInUse();
  LedgerWindow& w = ledgerPage(UnitLedger, false, 0);
  QApplication::processEvents();
  return bench::stepMs([&] { scrollToEnd(w); });
}

void BM_ScrollToEndOfUnitLedger_FirstCommand(benchmark::State& state) {
  oneMonthUnitOnEveryLine();
  bench::reportFirstCommand(state, "scrollUnitLedger", bench::KeystrokeMs);
}

void commands(benchmark::internal::Benchmark* b) {
  for (int command : {LevelTwoTable, LevelThreeTable, GeneralLedger, DetailLedger, Journal, UnitLedger, ItemLedger}) b->Arg(command);
  b->Iterations(1)->Unit(benchmark::kMillisecond);
}
void picks(benchmark::internal::Benchmark* b) {
  for (size_t i = 0; i < std::size(Picks); ++i) b->Arg(int(i));
  b->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OpenChooser)->Apply(commands);
BENCHMARK(BM_OpenChooser_FirstCommand)->Apply(commands);
BENCHMARK(BM_Pick)->Apply(picks);
BENCHMARK(BM_Pick_FirstCommand)->Apply(picks);
BENCHMARK(BM_ScrollToEndOfUnitLedger)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToEndOfUnitLedger_FirstCommand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
