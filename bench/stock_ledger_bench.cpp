// The stock ledger of one item run on from January through December, each month with 32766 document lines
// of which 3000 are the item's, driven as a user drives it: January picked as the month to view with the
// later months asked for, the ledger opened, the item picked (all twelve months read) and its 36000 entries
// printed. Each figure beside its budget, in this process and as the first command of a new one.
#include <benchmark/benchmark.h>

#include "application_main.h"
#include "stock_bench_data.h"
#include "inventory/reports_window.h"

#include <QFileInfo>

namespace {

using namespace bench;

constexpr int ItemLines = 3000;
constexpr int Items = 100;

// Twelve months of 2008 in the period list, December the latest; each month's catalogue of 100 items and
// lines of those items, one line in eleven of item 1.
void writeYear() {
  for (int m = 1; m <= 12; ++m) {
    StockPeriodRecord p = m <= 2 ? readRecord<StockPeriodRecord>(LPFS_FILE, m) : StockPeriodRecord();
    p.PeriodYear = 2008;
    p.PeriodMonth = m;
    p.StockItemCount = Items + 1;
    p.StockDocLineCount = StockLines + 1;
    p.PeriodCountOrPending = m == 1 ? 12 : 0;
    writeRecord(LPFS_FILE, m, p);
    QByteArray chm, chd;
    for (int k = 1; k <= Items; ++k) {
      StockItemRecord r;
      r.StockCode = stock::storedCode(QString::number(k));
      r.StockName = QStringLiteral("存货%1").arg(k);
      r.OpeningQty = 100000;
      r.OpeningAmount = 250000;
      r.StockOrderLink = k;
      chm += r.encode();
    }
    chm += QByteArray(StockItemRecord::Length, '\0');
    const int every = StockLines / ItemLines;
    for (int k = 1; k <= StockLines; ++k) {
      StockDocLineRecord l;
      const bool mine = k % every == 0 && k / every <= ItemLines;
      l.DocType = k % 3 == 0 ? 4 : 1;
      l.DocMonth = m;
      l.DocDay = 1 + k * 28 / StockLines;
      l.DocNumber = QString::number(k % 100000);
      l.StockCode = stock::storedCode(QString::number(mine ? 1 : 2 + k % (Items - 1)));
      l.Quantity = 1 + k % 5;
      l.UnitPrice = 2.5;
      l.CostPrice = k % 3 == 0 ? 2.4 : 0;
      l.LineRecordNo = k;
      l.LineOrder = k;
      chd += l.encode();
    }
    for (const auto& [prefix, length, bytes] : {std::tuple{"CHM", StockItemRecord::Length, chm},
                                                std::tuple{"CHD", StockDocLineRecord::Length, chd}}) {
      RecordFile f;
      f.open(monthFilePath(QString::fromLatin1(prefix), 2008, m), length);
      f.writeRange(1, bytes);
    }
  }
}

StockFolder& folder() {
  static StockFolder f(writeYear);
  return f;
}

// January picked as the month to view; the later months are asked for (Yes). The ledger then opened.
void viewJanuary() {
  trigger("cd617");
  MainWindow& w = vorn2();
  for (int row = 0; row < w.Li2->count(); ++row)
    if (w.PickerMonths[size_t(row) + 1] == 1) w.Li2->setCurrentRow(row);
}
void openLedger() { trigger("cd646"); }
void pickItem() { vorn15().bk4->setCurrentIndex(vorn15().bk4->model()->index(0, 0)); }
void ledgerOfTheYear() {
  viewJanuary();
  openLedger();
  pickItem();
}
void print() { vorn15().dy4_Click(); }

BENCH_STEP(openLedger) {
  startInventory();
  viewJanuary();
  return stepMs(openLedger);
}
BENCH_STEP(pickItem) {
  startInventory();
  viewJanuary();
  openLedger();
  return stepMs(pickItem);
}
// The line files of the twelve months, which the pick reads, read once.
BENCH_STEP(printLedger) { return printoutMs(ledgerOfTheYear, print); }

void restore() { folder().restore(); }

void BM_OpenLedger(benchmark::State& s) { reportWarm(s, WindowMs, [] { restore(), viewJanuary(); }, openLedger); }
void BM_OpenLedger_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "openLedger", WindowMs); }
// The pick brings up another item's ledger of the year: a window's budget.
void BM_PickItem(benchmark::State& s) {
  reportWarm(s, PickMs, [] { restore(), viewJanuary(), openLedger(); }, pickItem);
  if (vorn15().Ledger.rowCount() != 12 * ItemLines + 1) s.SkipWithError("the ledger is incomplete");
}
void BM_PickItem_NewProcess(benchmark::State& s) {
  reportFresh(s, folder(), "pickItem", PickMs);
}

// The printed ledger of 36000 entries to the recording device, against the device's own time for the same job.
void BM_PrintLedger(benchmark::State& s) { reportPrintout(s, folder(), ledgerOfTheYear, print); }
void BM_PrintLedger_NewProcess(benchmark::State& s) {
  reportFreshPrintout(s, folder(), "printLedger", ledgerOfTheYear, print);
}

STOCK_BENCHMARK(BM_OpenLedger);
STOCK_BENCHMARK(BM_PickItem);
STOCK_BENCHMARK(BM_PrintLedger);

}  // namespace

BENCHMARK_APPLICATION_MAIN()
