// The inventory reports window at 20000 catalogue items and 32766 document lines: the activation of the
// receipt detail list (644: chooser and the order tables in code order) and of the stock ledger (646: the
// lines in date order, the items in code order and the item chooser of 20000 codes), against the floor of
// reading CHM and CHD once, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <numeric>

#include "application_main.h"
#include "bench_data.h"
#include "inventory/detail_print.h"
#include "paired.h"
#include "print_recorder.h"
#include "stock_bench_data.h"
#include "inventory/reports_window.h"
#include "inventory/stock_codes.h"
#include "store/record_bytes.h"
#include "store/record_types.h"

namespace {

constexpr int Items = 20000;
constexpr int Lines = MaxCount - 1;

struct FullMonth {
  bench::DataFolder folder;

  FullMonth() {
    Globals& g = G();
    g.InventoryYear = 2008;
    g.InventoryMonth = 5;
    g.InventoryPeriodIndex = 1;
    g.ChmPath = monthFilePath("CHM", 2008, 5);
    g.ChdPath = monthFilePath("CHD", 2008, 5);
    g.ChbPath = monthFilePath("CHB", 2008, 5);
    files().open(CHM_FILE, g.ChmPath, StockItemRecord::Length);
    files().open(CHD_FILE, g.ChdPath, StockDocLineRecord::Length);
    files().open(CHB_FILE, g.ChbPath, StockClassDeptRecord::Length);

    // Items stored in shuffled code order, each record linking the item that stands at its place.
    std::mt19937 rng(646);
    const std::vector<int> codes = bench::shuffledItemCodes(Items, rng);
    std::vector<int> byCode(Items);
    std::iota(byCode.begin(), byCode.end(), 0);
    std::sort(byCode.begin(), byCode.end(), [&](int a, int b) { return codes[size_t(a)] < codes[size_t(b)]; });
    QByteArray chm;
    for (int k = 1; k <= Items; ++k) {
      StockItemRecord r = bench::stockItem(k, codes[size_t(k - 1)]);
      r.StockOrderLink = byCode[size_t(k - 1)] + 1;
      chm += r.encode();
    }
    chm += QByteArray(StockItemRecord::Length, '\0');
    files().file(CHM_FILE).writeRange(1, chm);

    // Lines of random items and days, chained in code order and in date order as the costing run leaves them.
    std::vector<int> lineItem(Lines), lineDay(Lines);
    for (int k = 0; k < Lines; ++k) {
      lineItem[size_t(k)] = std::uniform_int_distribution<int>(0, Items - 1)(rng);
      lineDay[size_t(k)] = std::uniform_int_distribution<int>(1, 31)(rng);
    }
    std::vector<int> codeOrder(Lines), dateOrder(Lines);
    std::iota(codeOrder.begin(), codeOrder.end(), 0);
    std::iota(dateOrder.begin(), dateOrder.end(), 0);
    auto codeOf = [&](int k) { return codes[size_t(lineItem[size_t(k)])]; };
    std::stable_sort(codeOrder.begin(), codeOrder.end(), [&](int a, int b) { return codeOf(a) < codeOf(b); });
    std::stable_sort(dateOrder.begin(), dateOrder.end(), [&](int a, int b) {
      return lineDay[size_t(a)] != lineDay[size_t(b)] ? lineDay[size_t(a)] < lineDay[size_t(b)] : codeOf(a) < codeOf(b);
    });
    QByteArray chd;
    for (int k = 0; k < Lines; ++k) {
      StockDocLineRecord l;
      l.DocType = 1 + k % 10;
      l.DocMonth = 5;
      l.DocDay = lineDay[size_t(k)];
      l.DocNumber = QStringLiteral("%1").arg(k / 5);
      l.StockCode = stock::storedCode(QString::number(codeOf(k)));
      l.Quantity = 1 + k % 9;
      l.UnitPrice = 2.5;
      l.LineRecordNo = codeOrder[size_t(k)] + 1;
      l.LineOrder = dateOrder[size_t(k)] + 1;
      chd += l.encode();
    }
    files().file(CHD_FILE).writeRange(1, chd);
    g.StockItemCount = Items + 1;
    g.StockDocLineCount = Lines + 1;
  }
};

FullMonth& month() {
  static FullMonth m;
  return m;
}

void BM_Floor_ReadChmAndChd(benchmark::State& state) {
  month();
  for (auto _ : state) bench::readCatalogueAndLines(Items, Lines);
}
BENCHMARK(BM_Floor_ReadChmAndChd)->Unit(benchmark::kMillisecond);

// The activation for `command`; the exit that empties the screen again runs outside the clock.
void activate(benchmark::State& state, int command) {
  month();
  G().CommandCode = command;
  InventoryReportsWindow& w = vorn15();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    w.Form_Activate();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (command == 646) {
      if (w.bk4->model()->rowCount() != Items) state.SkipWithError("the item chooser is incomplete");
      w.an4_Click();
    } else {
      w.an3_Click();
    }
  }
}

void BM_Activate644(benchmark::State& state) { activate(state, 644); }
BENCHMARK(BM_Activate644)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Activate646(benchmark::State& state) { activate(state, 646); }
BENCHMARK(BM_Activate646)->UseManualTime()->Unit(benchmark::kMillisecond);

// The tables of 646 alone, without the item chooser.
void BM_LedgerOrders(benchmark::State& state) {
  month();
  stock::ReportTables t;
  for (auto _ : state) {
    stock::buildLedgerOrders(t);
    benchmark::DoNotOptimize(t.ItemEntryCount);
  }
}
BENCHMARK(BM_LedgerOrders)->Unit(benchmark::kMillisecond);

// The sales detail list "全部销售" over a month whose lines are all sales and sales returns (no sales
// department), against reading CHD and CHM once (the floor above).
stock::ReportTables& allSalesTables() {
  static stock::ReportTables t = [] {
    month();
    RecordBytes chd = RecordBytes::read(CHD_FILE, Lines);
    for (int k = 1; k <= Lines; ++k) chd.setInteger(k, StockDocLineRecord::At::DocType, k % 7 == 0 ? 5 : 4);
    files().file(CHD_FILE).writeRange(1, chd.bytes());
    G().SalesDepartmentCount = 1;
    stock::ReportTables tables;
    stock::buildDetailChooser(tables, 645);
    stock::buildDetailOrders(tables);
    return tables;
  }();
  return t;
}

void BM_PickAllSales(benchmark::State& state) {
  stock::ReportTables& t = allSalesTables();
  stock::DetailList d;
  for (auto _ : state) {
    stock::buildDetailList(t, d, 645, 0);
    if (d.DetailRowCount != Lines + 1) state.SkipWithError("the list is incomplete");
  }
}
BENCHMARK(BM_PickAllSales)->Unit(benchmark::kMillisecond);

const stock::DetailList& allSales() {
  static stock::DetailList d = [] {
    stock::DetailList list;
    stock::buildDetailList(allSalesTables(), list, 645, 0);
    return list;
  }();
  return d;
}

// Printing the list of 32766 rows to the recording device, against recording the same texts in a plain loop.
void BM_PrintAllSales(benchmark::State& state) {
  const stock::DetailList& d = allSales();
  bench::Recorder rec;
  for (auto _ : state) {
    rec.jobs.clear();
    stock::printDetailList(Printer(), d, 645, {QStringLiteral("实验中学"), 2008, 5});
  }
}
BENCHMARK(BM_PrintAllSales)->Unit(benchmark::kMillisecond);

void BM_Floor_RecordSameTexts(benchmark::State& state) {
  const stock::DetailList& d = allSales();
  std::vector<std::shared_ptr<const PrintRecording>> jobs;
  {
    bench::Recorder rec;
    stock::printDetailList(Printer(), d, 645, {QStringLiteral("实验中学"), 2008, 5});
    jobs = rec.jobs;
  }
  for (auto _ : state) bench::replay(jobs);
}
BENCHMARK(BM_Floor_RecordSameTexts)->Unit(benchmark::kMillisecond);

// The print and its floor timed in turn (bench/paired.h): ratio is the median of print / floor.
void BM_Paired_PrintAllSales(benchmark::State& state) {
  const stock::DetailList& d = allSales();
  const stock::SummaryHeading heading{QStringLiteral("实验中学"), 2008, 5};
  std::vector<std::shared_ptr<const PrintRecording>> jobs;
  {
    bench::Recorder rec;
    stock::printDetailList(Printer(), d, 645, heading);
    jobs = rec.jobs;
  }
  bench::Recorder rec;
  bench::stepAgainstFloor(state, [&] { bench::replay(jobs); }, [&] {
    rec.jobs.clear();
    stock::printDetailList(Printer(), d, 645, heading);
  });
}
BENCHMARK(BM_Paired_PrintAllSales)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN()
