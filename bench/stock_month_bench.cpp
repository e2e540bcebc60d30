// The inventory month at its largest (20000 items, 32766 document lines, some of codes in no item, 299
// categories and 100 departments of each kind), driven through the inventory window as a user drives it: the
// costing run (数据处理) of the month not yet valued, the month close (结转至下月) after a session of the month's
// windows, and the stock movement table (进销存明细表): its opening, a
// scroll to its end and its printout. Each figure beside its budget, in this process and as the first command
// of a new one.
#include <benchmark/benchmark.h>

#include "application_main.h"
#include "stock_bench_data.h"
#include "inventory/inventory_window.h"

namespace {

using namespace bench;

StockFolder& folder() {
  static StockFolder f([] { writeLargeStockMonth(true); });
  return f;
}
// The same month not yet valued: the costing run values every item and line and writes them, as at the month's
// end.
StockFolder& unvalued() {
  static StockFolder f([] { writeLargeStockMonth(false); });
  return f;
}

void costingRun() { trigger("cd632"); }
void monthClose() { trigger("cd616"); }
void openMovementTable() { trigger("cd641"); }
void scrollToEnd() { vorn14().gd3->setValue(vorn14().gd3->maximum()); }
void print() { vorn14().dy3_Click(); }

// The files the costing run reads and writes; the close also writes the next month's catalogue and lists.
const QStringList MonthFiles = {QStringLiteral("CHM2008.5"), QStringLiteral("CHD2008.5"), QStringLiteral("CHB2008.5"),
                                QStringLiteral("lpfs")};
const QStringList CloseFiles = MonthFiles + QStringList{QStringLiteral("CHM2008.5"), QStringLiteral("CHB2008.5")};

BENCH_STEP(costingRun) { return menuCommandMs("cd632"); }
// The close after a session of the month's windows (the documents, the catalogue, the movement table).
BENCH_STEP(monthClose) {
  startInventory();
  visit("cd631", [] { vorn14().ah4_Click(); });
  visit("cd62", [] { vorn14().an3_Click(); });
  visit("cd641", [] { vorn14().aq1_Click(); });
  return stepMs(monthClose);
}
BENCH_STEP(readAndWriteMonth) {
  startInventory();
  return readAndWriteOnceMs(MonthFiles);
}
BENCH_STEP(readAndWriteClose) {
  startInventory();
  return readAndWriteOnceMs(CloseFiles);
}
BENCH_STEP(openMovementTable) { return menuCommandMs("cd641"); }
BENCH_STEP(scrollToEnd) {
  startInventory();
  openMovementTable();
  return stepMs(scrollToEnd);
}
BENCH_STEP(printMovementTable) { return printoutMs(openMovementTable, print); }

void restore() { folder().restore(); }

void BM_CostingRun(benchmark::State& s) {
  reportWarm(s, heavyCommandBudget(warmMedian(unvalued(), [] { readAndWriteOnce(MonthFiles); })),
             [] { unvalued().restore(); }, costingRun);
}
void BM_CostingRun_NewProcess(benchmark::State& s) {
  reportFresh(s, unvalued(), "costingRun", heavyCommandBudget(freshMedian(unvalued(), "readAndWriteMonth")));
}
void BM_MonthClose(benchmark::State& s) {
  reportWarm(s, heavyCommandBudget(warmMedian(folder(), [] { readAndWriteOnce(CloseFiles); })),
             [] {
               restore();
               visit("cd631", [] { vorn14().ah4_Click(); });
               visit("cd62", [] { vorn14().an3_Click(); });
               visit("cd641", [] { vorn14().aq1_Click(); });
             },
             monthClose);
}
void BM_MonthClose_NewProcess(benchmark::State& s) {
  reportFresh(s, folder(), "monthClose", heavyCommandBudget(freshMedian(folder(), "readAndWriteClose")));
}
void BM_OpenMovementTable(benchmark::State& s) { reportWarm(s, WindowMs, restore, openMovementTable); }
void BM_OpenMovementTable_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "openMovementTable", WindowMs); }
void BM_ScrollToEnd(benchmark::State& s) { reportWarm(s, KeystrokeMs, [] { restore(), openMovementTable(); }, scrollToEnd); }
void BM_ScrollToEnd_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "scrollToEnd", KeystrokeMs); }

// The printed table of all items to the recording device, against the device's own time for the same job.
void BM_PrintMovementTable(benchmark::State& s) { reportPrintout(s, folder(), openMovementTable, print); }
void BM_PrintMovementTable_NewProcess(benchmark::State& s) {
  reportFreshPrintout(s, folder(), "printMovementTable", openMovementTable, print);
}

STOCK_BENCHMARK(BM_CostingRun);
STOCK_BENCHMARK(BM_MonthClose);
STOCK_BENCHMARK(BM_OpenMovementTable);
STOCK_BENCHMARK(BM_ScrollToEnd);
STOCK_BENCHMARK(BM_PrintMovementTable);

}  // namespace

BENCHMARK_APPLICATION_MAIN()
