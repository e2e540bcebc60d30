// The printed ledgers at the largest sizes, to the recording print device: print-all of the detail
// ledgers of every listed account of a month of 32766 voucher lines and of the general-ledger pages of
// every level-1 account over the month in use and 11 following months, each beside its floor (reading
// the month files once and recording the same texts and lines without any ledger logic); the unit
// ledger of a unit on all 32766 lines and an item ledger over 12 months, each beside recording the
// same texts and lines.
#include <memory>
#include <vector>

#include "ledger_bench_data.h"
#include "print_recorder.h"
#include "ledgers/ledger_chooser.h"
#include "ledgers/ledger_print.h"
#include "platform/print_device.h"

namespace {

using namespace ledger;
using namespace ledger_bench;
using bench::Recorder;
using bench::replay;

// What one printout of an auxiliary ledger records, for the floor to replay.
std::vector<std::shared_ptr<const PrintRecording>> recordedAuxiliary(LedgerState& s, int command) {
  Recorder r;
  PrintSource source;
  printAuxiliaryLedger(Printer(), s, source, command);
  return r.jobs;
}

// The auxiliary ledger of chooser row `row`, computed once; the month in use runs on when asked.
void pickAuxiliary(LedgerState& s, int command, int row, bool continuous) {
  buildChooser(s, command);
  G().ContinuousFlag = continuous ? 88 : 0;
  takeChooserRow(s, command, row);
  computeAuxiliaryLedger(s, command, continuous);
}

// What one print-all records, for the floor to replay.
std::vector<std::shared_ptr<const PrintRecording>> recordedBy(int command) {
  LedgerState s;
  buildChooser(s, command);
  Recorder r;
  command == DetailLedger ? printAllDetailLedgers(s) : printAllGeneralLedgers(s);
  clearChooser(s);
  return r.jobs;
}

void BM_PrintAllDetailLedgers(benchmark::State& state) {
  twelveMonths();
  G().ContinuousFlag = 0;
  LedgerState s;
  buildChooser(s, DetailLedger);
  Recorder r;
  for (auto _ : state) {
    r.jobs.clear();
    printAllDetailLedgers(s);
  }
  state.counters["jobs"] = double(r.jobs.size());
  state.counters["items"] = double(r.items());
}
BENCHMARK(BM_PrintAllDetailLedgers)->Unit(benchmark::kMillisecond);

void BM_FloorPrintAllDetailLedgers(benchmark::State& state) {
  twelveMonths();
  const auto jobs = recordedBy(DetailLedger);
  for (auto _ : state) {
    readMonthsOnce(1, true, true);
    replay(jobs);
  }
  state.counters["jobs"] = double(jobs.size());
}
BENCHMARK(BM_FloorPrintAllDetailLedgers)->Unit(benchmark::kMillisecond);

void BM_PrintAllGeneralLedgers(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  buildChooser(s, GeneralLedger);
  // The recordings an earlier floor kept go before the timing, so that this step does not run in
  // their heap (its own floor frees them in its first run).
  replay({});
  Recorder r;
  for (auto _ : state) {
    r.jobs.clear();
    printAllGeneralLedgers(s);
  }
  state.counters["pages"] = r.jobs.empty() ? 0.0 : double(r.jobs.front()->pageCount());
  state.counters["items"] = double(r.items());
}
BENCHMARK(BM_PrintAllGeneralLedgers)->Unit(benchmark::kMillisecond);

void BM_FloorPrintAllGeneralLedgers(benchmark::State& state) {
  twelveMonths();
  const auto jobs = recordedBy(GeneralLedger);
  for (auto _ : state) {
    readMonthsOnce(12, false, true);
    replay(jobs);
  }
}
BENCHMARK(BM_FloorPrintAllGeneralLedgers)->Unit(benchmark::kMillisecond);

// A unit on every one of the month's 32766 lines.
void BM_PrintUnitLedgerEveryLine(benchmark::State& state) {
  oneMonthUnitOnEveryLine();
  LedgerState s;
  pickAuxiliary(s, UnitLedger, 0, false);
  Recorder r;
  for (auto _ : state) {
    r.jobs.clear();
    PrintSource source;
    printAuxiliaryLedger(Printer(), s, source, UnitLedger);
  }
  state.counters["lines"] = s.LineCount - 1;
  state.counters["pages"] = double(r.jobs.front()->pageCount());
}
BENCHMARK(BM_PrintUnitLedgerEveryLine)->Unit(benchmark::kMillisecond);

void BM_FloorPrintUnitLedgerEveryLine(benchmark::State& state) {
  oneMonthUnitOnEveryLine();
  LedgerState s;
  pickAuxiliary(s, UnitLedger, 0, false);
  const auto jobs = recordedAuxiliary(s, UnitLedger);
  for (auto _ : state) replay(jobs);
}
BENCHMARK(BM_FloorPrintUnitLedgerEveryLine)->Unit(benchmark::kMillisecond);

// An item on every seventh line, over the month in use and 11 following months.
void BM_PrintItemLedgerOverTwelveMonths(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  pickAuxiliary(s, ItemLedger, 2, true);
  Recorder r;
  for (auto _ : state) {
    r.jobs.clear();
    PrintSource source;
    printAuxiliaryLedger(Printer(), s, source, ItemLedger);
  }
  state.counters["lines"] = s.LineCount - 1;
  state.counters["pages"] = double(r.jobs.front()->pageCount());
}
BENCHMARK(BM_PrintItemLedgerOverTwelveMonths)->Unit(benchmark::kMillisecond);

void BM_FloorPrintItemLedgerOverTwelveMonths(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  pickAuxiliary(s, ItemLedger, 2, true);
  const auto jobs = recordedAuxiliary(s, ItemLedger);
  for (auto _ : state) replay(jobs);
}
BENCHMARK(BM_FloorPrintItemLedgerOverTwelveMonths)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
