// The ledger view at the largest sizes: the chooser's activation for the detail ledger and the item
// ledger, a detail-ledger pick, a unit-ledger pick whose unit carries every line of the month, the
// general ledger over 11 following months and the unit ledger over 24 months, each beside the floor
// of reading the month files it needs once.
#include "ledger_bench_data.h"
#include "ledgers/ledger_chooser.h"
#include "paired.h"

namespace {

using namespace ledger;
using namespace ledger_bench;

void BM_FloorReadPzAndZhOfOneMonth(benchmark::State& state) {
  twelveMonths();
  for (auto _ : state) readMonthsOnce(1, true, true);
}
BENCHMARK(BM_FloorReadPzAndZhOfOneMonth)->Unit(benchmark::kMillisecond);

void BM_ActivationDetailLedger(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  int rows = 0;
  for (auto _ : state) {
    rows = buildChooser(s, DetailLedger);
    clearChooser(s);
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ActivationDetailLedger)->Unit(benchmark::kMillisecond);

void BM_ActivationItemLedger(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  int rows = 0;
  for (auto _ : state) {
    rows = buildChooser(s, ItemLedger);
    clearChooser(s);
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ActivationItemLedger)->Unit(benchmark::kMillisecond);

// A pick of the detail ledger (the month in use only) on the chooser built once.
void BM_PickDetailLedger(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  buildChooser(s, DetailLedger);
  for (auto _ : state) {
    takeChooserRow(s, DetailLedger, 100);
    computeDetailLedger(s, false);
  }
  state.counters["lines"] = s.LineCount - 1;
}
BENCHMARK(BM_PickDetailLedger)->Unit(benchmark::kMillisecond);

// The general ledger of a level-1 account over the month in use and 11 following months.
void BM_GeneralLedgerOverTwelveMonths(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  buildChooser(s, GeneralLedger);
  for (auto _ : state) {
    takeChooserRow(s, GeneralLedger, 0);
    computeGeneralLedger(s);
  }
  state.counters["lines"] = s.LineCount - 1;
}
BENCHMARK(BM_GeneralLedgerOverTwelveMonths)->Unit(benchmark::kMillisecond);

void BM_FloorReadZhOfTwelveMonths(benchmark::State& state) {
  twelveMonths();
  for (auto _ : state) readMonthsOnce(12, false, true);
}
BENCHMARK(BM_FloorReadZhOfTwelveMonths)->Unit(benchmark::kMillisecond);

// The item ledger running on through 11 following months.
void BM_ItemLedgerOverTwelveMonths(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  buildChooser(s, ItemLedger);
  G().ContinuousFlag = 88;
  for (auto _ : state) {
    takeChooserRow(s, ItemLedger, 2);
    computeAuxiliaryLedger(s, ItemLedger, true);
  }
  state.counters["lines"] = s.LineCount - 1;
}
BENCHMARK(BM_ItemLedgerOverTwelveMonths)->Unit(benchmark::kMillisecond);

void BM_FloorReadPzOfTwelveMonths(benchmark::State& state) {
  twelveMonths();
  for (auto _ : state) readMonthsOnce(12, true, false);
}
BENCHMARK(BM_FloorReadPzOfTwelveMonths)->Unit(benchmark::kMillisecond);

// A unit that carries every line of the month: the pick appends all 32766 lines (the month's PZ is
// read at the activation; the floor is that reading).
void BM_PickUnitLedgerEveryLine(benchmark::State& state) {
  oneMonthUnitOnEveryLine();
  LedgerState s;
  buildChooser(s, UnitLedger);
  for (auto _ : state) {
    takeChooserRow(s, UnitLedger, 0);
    computeAuxiliaryLedger(s, UnitLedger, false);
  }
  state.counters["lines"] = s.LineCount - 1;
}
BENCHMARK(BM_PickUnitLedgerEveryLine)->Unit(benchmark::kMillisecond);

void BM_FloorReadPzOfOneMonthEveryLineUnit(benchmark::State& state) {
  oneMonthUnitOnEveryLine();
  for (auto _ : state) readMonthsOnce(1, true, false);
}
BENCHMARK(BM_FloorReadPzOfOneMonthEveryLineUnit)->Unit(benchmark::kMillisecond);

// The unit ledger over 24 months (it runs on across the year end), the unit on every 50th line.
void BM_UnitLedgerOverTwentyFourMonths(benchmark::State& state) {
  twentyFourMonths();
  LedgerState s;
  buildChooser(s, UnitLedger);
  G().ContinuousFlag = 88;
  for (auto _ : state) {
    takeChooserRow(s, UnitLedger, 0);
    computeAuxiliaryLedger(s, UnitLedger, true);
  }
  state.counters["lines"] = s.LineCount - 1;
}
BENCHMARK(BM_UnitLedgerOverTwentyFourMonths)->Unit(benchmark::kMillisecond);

void BM_FloorReadPzOfTwentyFourMonths(benchmark::State& state) {
  twentyFourMonths();
  for (auto _ : state) readMonthsOnce(24, true, false);
}
BENCHMARK(BM_FloorReadPzOfTwentyFourMonths)->Unit(benchmark::kMillisecond);

// ---- The same steps paired: each timed in turn with its floor (see paired.h) ----

// The chooser's activation of a ledger command.
void BM_Paired_Activation(benchmark::State& state, int command) {
  twelveMonths();
  LedgerState s;
  bench::stepAgainstFloor(state, [] { readMonthsOnce(1, true, true); }, [&] {
    buildChooser(s, command);
    clearChooser(s);
  });
}
void BM_Paired_GeneralLedgerOverTwelveMonths(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  buildChooser(s, GeneralLedger);
  bench::stepAgainstFloor(state, [] { readMonthsOnce(12, false, true); }, [&] {
    takeChooserRow(s, GeneralLedger, 0);
    computeGeneralLedger(s);
  });
}
// An auxiliary ledger's pick over `monthCount` months (run on through the following ones when more than
// one), against reading their PZ.
void BM_Paired_AuxiliaryLedger(benchmark::State& state, int command, int row, int monthCount, bool unitOnEveryLine) {
  months(monthCount, unitOnEveryLine);
  LedgerState s;
  buildChooser(s, command);
  const bool runOn = monthCount > 1;
  if (runOn) G().ContinuousFlag = 88;
  bench::stepAgainstFloor(state, [&] { readMonthsOnce(monthCount, true, false); }, [&] {
    takeChooserRow(s, command, row);
    computeAuxiliaryLedger(s, command, runOn);
  });
}
BENCHMARK_CAPTURE(BM_Paired_Activation, DetailLedger, int(DetailLedger))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paired_Activation, ItemLedger, int(ItemLedger))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired_GeneralLedgerOverTwelveMonths)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paired_AuxiliaryLedger, ItemLedgerOverTwelveMonths, int(ItemLedger), 2, 12, false)
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paired_AuxiliaryLedger, PickUnitLedgerEveryLine, int(UnitLedger), 0, 1, true)
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paired_AuxiliaryLedger, UnitLedgerOverTwentyFourMonths, int(UnitLedger), 0, 24, false)
    ->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
