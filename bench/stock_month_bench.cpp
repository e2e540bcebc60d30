// The inventory month at its largest: 20000 items, 32766 document lines (some of codes in no item), 300
// categories and 100 departments of each kind. The costing run (数据处理) and the month close (结转至下月) against
// the floor of reading CHD, CHM and CHB once and writing each once (the close: also the new CHM and CHB), and
// the printed stock movement table of all items against reading CHM once and recording the same texts.
#include <benchmark/benchmark.h>

#include <QFile>
#include <chrono>
#include <random>

#include "bench_data.h"
#include "stock_bench_data.h"
#include "inventory/catalogue.h"
#include "inventory/costing_run.h"
#include "inventory/movement_table.h"
#include "inventory/stock_codes.h"
#include "inventory/stock_month_close.h"
#include "platform/dialogs.h"
#include "print_recorder.h"
#include "store/record_bytes.h"
#include "store/stock_class_dept_record.h"
#include "store/stock_doc_line_record.h"
#include "store/stock_item_record.h"
#include "store/stock_period_record.h"
#include "store/twin_file.h"

namespace {

constexpr int Items = 20000;
constexpr int Lines = MaxCount - 1;
constexpr int Categories = 300;
constexpr int Departments = 100;

struct YesToAll : DialogHandler {
  Answer ask(const QString&, const QString&, Buttons, Answer) override { return Answer::Yes; }
  QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
};

struct LargeMonth {
  bench::DataFolder folder;
  QByteArray chm, chd, chb, lpfs;  // May as generated
  YesToAll yes;

  LargeMonth() {
    std::mt19937 rng(632);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::vector<int> codes = bench::shuffledItemCodes(Items, rng);
    for (int k = 1; k <= Items; ++k) {
      StockItemRecord r = bench::stockItem(k, codes[size_t(k - 1)]);
      r.OpeningSetFlag = QStringLiteral(" ");
      r.OpeningQty = k % 9;
      r.OpeningAmount = k % 9 * 2.75;
      r.OpeningEstimatedQty = k % 13 == 0 ? 2 : 0;
      r.OpeningEstimatedAmount = k % 13 == 0 ? 5.5 : 0;
      r.CountedQty = NoCountSentinel;
      r.StockOrderLink = k;
      chm += r.encode();
    }
    chm += QByteArray(StockItemRecord::Length, '\0');
    {
      // The links in code order, as the catalogue leaves them.
      RecordBytes items(chm, StockItemRecord::Length);
      const std::vector<int> order = stock::codeOrder(items, Items);
      for (int k = 1; k <= Items; ++k) items.setInteger(k, StockItemRecord::At::StockOrderLink, int16_t(order[size_t(k - 1)]));
      chm = items.bytes();
    }
    // Lines of every type but the count and adjustment lines, which only the first of an item keeps.
    std::vector<bool> counted(Items, false);
    for (int k = 1; k <= Lines; ++k) {
      StockDocLineRecord l;
      const int item = pick(0, Items - 1);
      const bool stray = k % 97 == 0;  // a code in no item
      int type = std::array<int, 10>{1, 1, 2, 3, 4, 5, 6, 6, 7, 8}[size_t(pick(0, 9))];
      if (k % 41 == 0 && !stray && !counted[size_t(item)]) {
        counted[size_t(item)] = true;
        type = 10;
      }
      l.DocType = type;
      l.DocMonth = 5;
      l.DocDay = pick(1, 31);
      l.DocNumber = QString::number(k / 4);
      l.Handler = QStringLiteral("张三");
      l.DeptNo = type >= 4 && type <= 7 ? pick(1, Departments + 5) : 0;
      l.StockCode = stock::storedCode(QString::number(stray ? 100001 + 3 * item : codes[size_t(item)]));
      l.Quantity = pick(1, 20);
      l.UnitPrice = type == 6 || type == 7 || type == 10 ? 0 : pick(100, 900) / 100.0;
      l.OtherAmount = type == 1 ? 0.5 : 0;
      l.LineRecordNo = k;
      l.Remark = QString();
      chd += l.encode();
    }
    for (int k = 1; k <= Categories + 1; ++k) {
      StockClassDeptRecord r;
      if (k <= Categories) {
        r.StockCategoryNo = k;
        r.StockCategoryName = QStringLiteral("类别%1").arg(k);
        r.StockCategoryFirstCode = stock::storedCode(QString::number(100000 + 200 * (k - 1)));
        r.StockCategoryLastCode = stock::storedCode(QString::number(100000 + 200 * k - 1));
      }
      if (k <= Departments) {
        r.IssueDeptNo = k;
        r.IssueDeptName = QStringLiteral("领用%1").arg(k);
        r.SalesDeptNo = k;
        r.SalesDeptName = QStringLiteral("销售%1").arg(k);
        r.IssueYtdCost = k;
      }
      if (k == 1) {
        r.StockCategoryCount = Categories + 1;
        r.IssueDeptCount = Departments + 1;
        r.SalesDeptCount = Departments + 1;
      }
      chb += r.encode();
    }
    StockPeriodRecord p1, p2;
    p1.PeriodYear = 2008;
    p1.PeriodMonth = 5;
    p1.StockItemCount = Items + 1;
    p1.StockDocLineCount = Lines + 1;
    p1.PeriodCountOrPending = 1;
    p2.PeriodCountOrPending = -1;
    lpfs = p1.encode() + p2.encode();
    restore();
    stock::costingRun();  // May valued once, so that each timed run writes what it read
    chm = files().file(CHM_FILE).readRange(1, Items + 1);
    chd = files().file(CHD_FILE).readRange(1, Lines);
    chb = files().file(CHB_FILE).readRange(1, Categories + 1);
    lpfs = files().file(LPFS_FILE).readRange(1, 2);
    setDialogHandler(&yes);
  }

  // May as generated, the month in use; June's files gone.
  void restore() {
    files().closeAll();
    for (const char* name : {"CHM2008.6", "CHD2008.6", "CHB2008.6", "lpfsB"}) QFile::remove(dataFilePath(name));
    auto write = [](const QString& path, int length, const QByteArray& bytes) {
      QFile::remove(path);
      RecordFile f;
      f.open(path, length);
      f.writeRange(1, bytes);
      f.close();
    };
    write(monthFilePath("CHM", 2008, 5), StockItemRecord::Length, chm);
    write(monthFilePath("CHD", 2008, 5), StockDocLineRecord::Length, chd);
    write(monthFilePath("CHB", 2008, 5), StockClassDeptRecord::Length, chb);
    write(dataFilePath("lpfs"), StockPeriodRecord::Length, lpfs);
    Globals& g = G();
    g.InventoryYear = 2008;
    g.InventoryMonth = 5;
    g.InventoryPeriodIndex = g.InventoryPeriodCount = 1;
    g.ChmPath = monthFilePath("CHM", 2008, 5);
    g.ChdPath = monthFilePath("CHD", 2008, 5);
    g.ChbPath = monthFilePath("CHB", 2008, 5);
    files().open(LPFS_FILE, dataFilePath("lpfs"), StockPeriodRecord::Length);
    files().open(CHM_FILE, g.ChmPath, StockItemRecord::Length);
    files().open(CHD_FILE, g.ChdPath, StockDocLineRecord::Length);
    files().open(CHB_FILE, g.ChbPath, StockClassDeptRecord::Length);
    g.StockItemCount = Items + 1;
    g.StockDocLineCount = Lines + 1;
    g.StockCategoryCount = Categories + 1;
    g.IssueDepartmentCount = g.SalesDepartmentCount = Departments + 1;
  }
};

LargeMonth& month() {
  static LargeMonth m;
  return m;
}

// Reading the three month files once and writing each back once.
void readWriteMonth() {
  RecordBytes chd = RecordBytes::read(CHD_FILE, Lines);
  RecordBytes chm = RecordBytes::read(CHM_FILE, Items + 1);
  RecordBytes chb = RecordBytes::read(CHB_FILE, Categories + 1);
  files().file(CHM_FILE).writeRange(1, chm.bytes());
  files().file(CHD_FILE).writeRange(1, chd.bytes());
  files().file(CHB_FILE).writeRange(1, chb.bytes());
}

void BM_Floor_CostingRun(benchmark::State& state) {
  month();
  for (auto _ : state) readWriteMonth();
}
BENCHMARK(BM_Floor_CostingRun)->Unit(benchmark::kMillisecond);

void BM_CostingRun(benchmark::State& state) {
  month();
  for (auto _ : state) stock::costingRun();
}
BENCHMARK(BM_CostingRun)->Unit(benchmark::kMillisecond);

// The same plus the next month's CHM and CHB and the period list written whole beside the data and flushed,
// and the period list renamed over.
void BM_Floor_MonthClose(benchmark::State& state) {
  LargeMonth& m = month();
  for (auto _ : state) {
    readWriteMonth();
    RecordBytes chm = RecordBytes::read(CHM_FILE, Items + 1);
    RecordBytes chb = RecordBytes::read(CHB_FILE, Categories + 1);
    NewFiles created;
    created.create(monthFilePath("CHM", 2008, 6), StockItemRecord::Length, chm.bytes());
    created.create(monthFilePath("CHB", 2008, 6), StockClassDeptRecord::Length, chb.bytes());
    created.create(dataFilePath("lpfsB"), StockPeriodRecord::Length, m.lpfs);
    created.flushAndClose();
    renameTwinOver(LPFS_FILE, dataFilePath("lpfsB"));
  }
  m.restore();
}
BENCHMARK(BM_Floor_MonthClose)->Unit(benchmark::kMillisecond);

// Timed alone: May is restored outside the clock.
void BM_MonthClose(benchmark::State& state) {
  LargeMonth& m = month();
  for (auto _ : state) {
    m.restore();
    const auto start = std::chrono::steady_clock::now();
    stock::closeInventoryMonth();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (G().InventoryMonth != 6) state.SkipWithError("the month was not closed");
  }
  m.restore();
}
BENCHMARK(BM_MonthClose)->UseManualTime()->Unit(benchmark::kMillisecond);

// The printed table of all items; the floor reads CHM once and records the same texts and lines again.
void BM_PrintMovementTable(benchmark::State& state) {
  month();
  bench::Recorder recorder;
  const std::vector<int> order = stock::itemOrderTable();
  for (auto _ : state) {
    recorder.jobs.clear();
    stock::printMovementTable(order);
  }
  state.counters["items"] = double(recorder.items());
}
BENCHMARK(BM_PrintMovementTable)->Unit(benchmark::kMillisecond);

void BM_Floor_PrintMovementTable(benchmark::State& state) {
  month();
  std::vector<std::shared_ptr<const PrintRecording>> jobs;
  {
    bench::Recorder recorder;
    stock::printMovementTable(stock::itemOrderTable());
    jobs = recorder.jobs;
  }
  for (auto _ : state) {
    const RecordBytes chm = RecordBytes::read(CHM_FILE, Items + 1);
    benchmark::DoNotOptimize(chm.bytes().data());
    bench::replay(jobs);
  }
}
BENCHMARK(BM_Floor_PrintMovementTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
