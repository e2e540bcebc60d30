// The stock ledger of one item run on from January through December, each month with 32766 document
// lines of which 3000 are the item's: the pick (all twelve months read) against the floor of reading the
// twelve CHD files once, and the printed ledger of the 36000 entries to the recording device against
// recording the same texts and lines in a plain loop; all in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "application_main.h"
#include "bench_data.h"
#include "common/ruled_table.h"
#include "inventory/ledger_print.h"
#include "inventory/report_tables.h"
#include "inventory/stock_codes.h"
#include "inventory/stock_ledger.h"
#include "platform/print_device.h"
#include "store/record_bytes.h"
#include "store/record_types.h"

namespace {

constexpr int Lines = MaxCount - 1;
constexpr int ItemLines = 3000;
constexpr int Items = 100;

struct Year {
  bench::DataFolder folder;
  stock::ReportTables tables;

  Year() {
    Globals& g = G();
    files().open(LPFS_FILE, dataFilePath("lpfs"), StockPeriodRecord::Length);
    for (int m = 1; m <= 12; ++m) {
      StockPeriodRecord p;
      p.PeriodYear = 2008;
      p.PeriodMonth = m;
      p.StockItemCount = Items + 1;
      p.StockDocLineCount = Lines + 1;
      writeRecord(LPFS_FILE, m, p);
      RecordFile f;
      f.open(monthFilePath("CHD", 2008, m), StockDocLineRecord::Length);
      QByteArray bytes;
      for (int k = 1; k <= Lines; ++k) {
        StockDocLineRecord l;
        const bool mine = k % (Lines / ItemLines) == 0 && k / (Lines / ItemLines) <= ItemLines;
        l.DocType = k % 3 == 0 ? 4 : 1;
        l.DocMonth = m;
        l.DocDay = 1 + k * 28 / Lines;
        l.DocNumber = QString::number(k % 100000);
        l.StockCode = stock::storedCode(QString::number(mine ? 1 : 2 + k % (Items - 1)));
        l.Quantity = 1 + k % 5;
        l.UnitPrice = 2.5;
        l.CostPrice = k % 3 == 0 ? 2.4 : 0;
        l.LineRecordNo = k;
        l.LineOrder = k;
        bytes += l.encode();
      }
      f.writeRange(1, bytes);
    }
    g.InventoryYear = 2008;
    g.InventoryMonth = 1;
    g.InventoryPeriodIndex = 1;
    g.InventoryPeriodCount = 12;
    g.ChmPath = monthFilePath("CHM", 2008, 1);
    g.ChdPath = monthFilePath("CHD", 2008, 1);
    files().open(CHM_FILE, g.ChmPath, StockItemRecord::Length);
    files().open(CHD_FILE, g.ChdPath, StockDocLineRecord::Length);
    QByteArray chm;
    for (int k = 1; k <= Items; ++k) {
      StockItemRecord r;
      r.StockCode = stock::storedCode(QString::number(k));
      r.OpeningQty = 100000;
      r.OpeningAmount = 250000;
      r.StockOrderLink = k;
      chm += r.encode();
    }
    files().file(CHM_FILE).writeRange(1, chm);
    g.StockItemCount = Items + 1;
    g.StockDocLineCount = Lines + 1;
    stock::buildLedgerOrders(tables);
  }
};

Year& year() {
  static Year y;
  return y;
}

void BM_Floor_ReadTwelveMonths(benchmark::State& state) {
  year();
  for (auto _ : state)
    for (int m = 1; m <= 12; ++m) {
      RecordFile f;
      f.open(monthFilePath("CHD", 2008, m), StockDocLineRecord::Length);
      const RecordBytes b = RecordBytes::read(f, Lines);
      benchmark::DoNotOptimize(b.bytes().data());
    }
}
BENCHMARK(BM_Floor_ReadTwelveMonths)->Unit(benchmark::kMillisecond);

void BM_ContinuousPick(benchmark::State& state) {
  Year& y = year();
  for (auto _ : state) {
    const stock::StockLedger l = stock::buildStockLedger(y.tables, 1, true, 11);
    if (l.rowCount() != 12 * ItemLines + 1) state.SkipWithError("the ledger is incomplete");
  }
}
BENCHMARK(BM_ContinuousPick)->Unit(benchmark::kMillisecond);

// The same number of texts and lines as the printed ledger, recorded in a plain loop.
void BM_Floor_RecordTexts(benchmark::State& state) {
  const stock::StockLedger l = stock::buildStockLedger(year().tables, 1, true, 11);
  const RuledTable table({900, 1200, 1500, 2200, 3000, 4000, 5300, 6200, 7200, 8500, 9500, 10800});
  for (auto _ : state) {
    RecordingPrintDevice p;
    int line = 1;
    for (int i = 1; i < l.rowCount(); ++i) {
      const stock::LedgerEntry& e = l.Rows[size_t(i)];
      const double y = (line + 8) * 285.0;
      table.verticalsBetween(p, y, y + 285);
      printAt(p, 940, y + 80, QStringLiteral("%1").arg(e.StockLedgerMonth, 2));
      printAt(p, 1240, y + 80, QStringLiteral("%1").arg(e.StockLedgerDay, 2));
      printAt(p, 1540, y + 80, stock::docNumberText(e));
      printAt(p, 2240, y + 80, e.StockLedgerSummary());
      printAt(p, 3010, y + 80, QStringLiteral("%1").arg(e.StockLedgerReceiptQty() + e.StockLedgerIssueQty(), 10));
      printAt(p, 4010, y + 80, QStringLiteral("%1").arg(e.StockLedgerReceiptAmount() + e.StockLedgerIssueAmount(), 13, 'f', 2));
      printAt(p, 5310, y + 80, QStringLiteral("%1").arg(e.StockLedgerIssuePrice(), 9, 'f', 4));
      table.rule(p, y + 285);
      if (++line > 43) {
        p.newPage();
        line = 1;
      }
    }
    p.endDoc();
    benchmark::DoNotOptimize(p.pages().size());
  }
}
BENCHMARK(BM_Floor_RecordTexts)->Unit(benchmark::kMillisecond);

void BM_PrintLedger(benchmark::State& state) {
  const stock::StockLedger l = stock::buildStockLedger(year().tables, 1, true, 11);
  for (auto _ : state) {
    RecordingPrintDevice p;
    stock::printStockLedger(p, l, {QStringLiteral("实验中学"), 2008, 1});
    benchmark::DoNotOptimize(p.pages().size());
  }
}
BENCHMARK(BM_PrintLedger)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN()
