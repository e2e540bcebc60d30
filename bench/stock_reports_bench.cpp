// The inventory reports window at the largest month (20000 items, 32766 document lines, 299 categories, 100
// departments of each kind), costed, driven as a user drives it: the opening of each report (the detail lists
// with their first pick, the stock ledger with its chooser of 20000 codes, the category summary, the sales
// summaries of the month and of the year), a pick of the sales list of every department, the first scroll to
// the end of that list and of the list of count gains and losses, a pick in the stock ledger, and the printed
// sales list. Each figure beside its budget, in this process and as the first command of a new one.
#include <benchmark/benchmark.h>

#include "application_main.h"
#include "stock_bench_data.h"
#include "inventory/reports_window.h"

namespace {

using namespace bench;

StockFolder& folder() {
  static StockFolder f([] { writeLargeStockMonth(true); });
  return f;
}

// The sales list of every department ("全部销售", the chooser's last entry), picked.
void pickAllSales() {
  QListWidget* chooser = vorn15().bk3;
  chooser->setCurrentRow(chooser->count() - 1);
}
void allSales() {
  trigger("cd645");
  pickAllSales();
}
// The receipt list of the count gains and losses (kind 5), picked.
void gainsAndLosses() {
  trigger("cd644");
  vorn15().bk3->setCurrentRow(4);
}
void scrollToEnd() { vorn15().gd3->setValue(vorn15().gd3->maximum()); }
void pickLedgerItem() {
  QListView* chooser = vorn15().bk4;
  chooser->setCurrentIndex(chooser->model()->index(10000, 0));
}
void print() { vorn15().dy3_Click(); }

BENCH_STEP(open644) { return menuCommandMs("cd644"); }
BENCH_STEP(open645) { return menuCommandMs("cd645"); }
BENCH_STEP(open646) { return menuCommandMs("cd646"); }
BENCH_STEP(open642) { return menuCommandMs("cd642"); }
BENCH_STEP(open643a) { return menuCommandMs("cd643a"); }
BENCH_STEP(pickAllSales) {
  startInventory();
  trigger("cd645");
  return stepMs(pickAllSales);
}
BENCH_STEP(scrollAllSales) {
  startInventory();
  allSales();
  return stepMs(scrollToEnd);
}
BENCH_STEP(scrollGainsAndLosses) {
  startInventory();
  gainsAndLosses();
  return stepMs(scrollToEnd);
}
BENCH_STEP(pickLedgerItem) {
  startInventory();
  trigger("cd646");
  return stepMs(pickLedgerItem);
}
BENCH_STEP(printAllSales) { return printoutMs(allSales, print); }

void restore() { folder().restore(); }

void BM_Open644(benchmark::State& s) { reportWarm(s, WindowMs, restore, [] { trigger("cd644"); }); }
void BM_Open644_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "open644", WindowMs); }
void BM_Open645(benchmark::State& s) { reportWarm(s, WindowMs, restore, [] { trigger("cd645"); }); }
void BM_Open645_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "open645", WindowMs); }
void BM_Open646(benchmark::State& s) { reportWarm(s, WindowMs, restore, [] { trigger("cd646"); }); }
void BM_Open646_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "open646", WindowMs); }
void BM_Open642(benchmark::State& s) { reportWarm(s, WindowMs, restore, [] { trigger("cd642"); }); }
void BM_Open642_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "open642", WindowMs); }
void BM_Open643a(benchmark::State& s) { reportWarm(s, WindowMs, restore, [] { trigger("cd643a"); }); }
void BM_Open643a_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "open643a", WindowMs); }
void BM_PickAllSales(benchmark::State& s) { reportWarm(s, KeystrokeMs, [] { restore(), trigger("cd645"); }, pickAllSales); }
void BM_PickAllSales_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "pickAllSales", KeystrokeMs); }
void BM_ScrollAllSales(benchmark::State& s) { reportWarm(s, KeystrokeMs, [] { restore(), allSales(); }, scrollToEnd); }
void BM_ScrollAllSales_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "scrollAllSales", KeystrokeMs); }
void BM_ScrollGainsAndLosses(benchmark::State& s) {
  reportWarm(s, KeystrokeMs, [] { restore(), gainsAndLosses(); }, scrollToEnd);
}
void BM_ScrollGainsAndLosses_NewProcess(benchmark::State& s) {
  reportFresh(s, folder(), "scrollGainsAndLosses", KeystrokeMs);
}
void BM_PickLedgerItem(benchmark::State& s) { reportWarm(s, KeystrokeMs, [] { restore(), trigger("cd646"); }, pickLedgerItem); }
void BM_PickLedgerItem_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "pickLedgerItem", KeystrokeMs); }

// The sales list of 32766 lines' sales and returns printed to the recording device, against the device's own
// time for the same job.
void BM_PrintAllSales(benchmark::State& s) { reportPrintout(s, folder(), allSales, print); }
void BM_PrintAllSales_NewProcess(benchmark::State& s) {
  reportFreshPrintout(s, folder(), "printAllSales", allSales, print);
}

STOCK_BENCHMARK(BM_Open644);
STOCK_BENCHMARK(BM_Open645);
STOCK_BENCHMARK(BM_Open646);
STOCK_BENCHMARK(BM_Open642);
STOCK_BENCHMARK(BM_Open643a);
STOCK_BENCHMARK(BM_PickAllSales);
STOCK_BENCHMARK(BM_ScrollAllSales);
STOCK_BENCHMARK(BM_ScrollGainsAndLosses);
STOCK_BENCHMARK(BM_PickLedgerItem);
STOCK_BENCHMARK(BM_PrintAllSales);

}  // namespace

BENCHMARK_APPLICATION_MAIN()
