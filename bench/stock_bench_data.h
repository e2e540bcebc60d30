#pragma once
// The largest inventory month for the inventory benchmarks, in a data folder of its own set up through the
// program, and what those benchmarks share: the program started on the folder as a user starts it, and the
// figures of a step beside its budget, in this process and as the first command of a new one. Header only:
// every benchmark source is its own program.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "app/login_window.h"
#include "app/main_window.h"
#include "bench_data.h"
#include "budget.h"
#include "print_recorder.h"
#include "window_steps.h"
#include "common/window.h"
#include "inventory/stock_codes.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"

namespace bench {

// The largest month the files allow: 20000 catalogue items, 32766 document lines, 299 categories (one number
// left for a new one) and 100 issuing and 100 sales departments.
inline constexpr int StockItems = 20000;
inline constexpr int StockLines = MaxCount - 1;
inline constexpr int StockCategories = 299;
inline constexpr int StockDepartments = 100;

// Item codes 100000, 100003, ... in shuffled order, so that record order is not code order.
inline std::vector<int> shuffledItemCodes(int items, std::mt19937& rng) {
  std::vector<int> codes(static_cast<size_t>(items));
  for (int i = 0; i < items; ++i) codes[size_t(i)] = 100000 + 3 * i;
  std::shuffle(codes.begin(), codes.end(), rng);
  return codes;
}

// Item k with its code, name, model/size and unit; every amount 0.
inline StockItemRecord stockItem(int k, int code) {
  StockItemRecord r;
  r.StockCode = stock::storedCode(QString::number(code));
  r.StockName = QStringLiteral("存货名称%1").arg(k);
  r.StockSpec = QStringLiteral("规格%1").arg(k % 50);
  r.StockUnit = QStringLiteral("个");
  return r;
}

// A new run of the program in the current directory, as a user starts it: logged in, the inventory unlocked
// with its password, every question answered Yes.
inline void startInventory() {
  answerYesToAll(QStringLiteral("2008.05"));
  startProgram();
  G().InventoryAdminUnlocked = -1;
}

// A new process's step: the program started, then the menu command `action` timed.
inline double menuCommandMs(const char* action) {
  startInventory();
  return stepMs([action] { trigger(action); });
}

// The records of the largest month as the catalogue, the documents and the lists leave them.
struct StockMonthFiles {
  QByteArray chm, chd, chb;
};

// Items in shuffled code order with openings, estimated stock and year to date, linked in code order, the
// last 2000 with no line (every ninth of them holding nothing, so that it may be deleted); documents of 1 to 8
// lines of every type, a count line once an item, a line of a code of no item now and then, sales and issues
// of 105 departments of which 100 are listed; categories of 60 codes each.
inline StockMonthFiles largeStockMonth() {
  StockMonthFiles m;
  std::mt19937 rng(5901);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const std::vector<int> codes = shuffledItemCodes(StockItems, rng);
  std::vector<int> byCode(StockItems);
  std::iota(byCode.begin(), byCode.end(), 0);
  std::sort(byCode.begin(), byCode.end(), [&](int a, int b) { return codes[size_t(a)] < codes[size_t(b)]; });
  for (int k = 1; k <= StockItems; ++k) {
    StockItemRecord r = stockItem(k, codes[size_t(k - 1)]);
    r.OpeningSetFlag = QStringLiteral(" ");
    r.PlanPrice = (k % 50) * 0.75;
    r.OpeningQty = k % 9;
    r.OpeningAmount = k % 9 * 2.75;
    r.OpeningEstimatedQty = k % 13 == 0 ? 2 : 0;
    r.OpeningEstimatedAmount = k % 13 == 0 ? 5.5 : 0;
    r.YtdIssueCost = k % 5 == 0 ? 3 : 0;
    r.CountedQty = NoCountSentinel;
    r.StockOrderLink = byCode[size_t(k - 1)] + 1;
    m.chm += r.encode();
  }
  m.chm += QByteArray(StockItemRecord::Length, '\0');  // the totals row

  std::vector<char> counted(StockItems, 0);
  const int withLines = StockItems - 2000;
  int doc = 0, left = 0, docType = 1, day = 1, dept = 0;
  for (int k = 1; k <= StockLines; ++k) {
    if (left == 0) {
      ++doc;
      left = pick(1, 8);
      docType = std::array<int, 12>{1, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10}[size_t(pick(0, 11))];
      day = pick(1, 31);
      dept = pick(1, StockDepartments + 5);
    }
    --left;
    const int item = pick(0, withLines - 1);
    int type = docType;
    if ((type == 9 || type == 10) && counted[size_t(item)]) type = 1;  // the first count line of an item counts
    if (type == 9 || type == 10) counted[size_t(item)] = 1;
    const bool stray = k % 97 == 0;  // a code in no item
    StockDocLineRecord l;
    l.DocType = type;
    l.DocMonth = 5;
    l.DocDay = day;
    l.DocNumber = QStringLiteral("D%1").arg(doc);
    l.Handler = QStringLiteral("张三");
    l.DeptNo = type >= 4 && type <= 7 ? dept : 0;
    l.StockCode = stock::storedCode(QString::number(stray ? 100001 + 3 * item : codes[size_t(item)]));
    l.Quantity = pick(1, 20);
    l.UnitPrice = type == 6 || type == 7 || type == 10 ? 0 : pick(100, 900) / 100.0;
    l.OtherAmount = type == 1 ? 0.5 : 0;
    l.TaxOrDifference = type == 1 || type == 4 ? 0.17 : 0;
    l.LineRecordNo = k;
    l.Remark = QString();
    m.chd += l.encode();
  }

  for (int k = 1; k <= std::max(StockCategories, StockDepartments); ++k) {
    StockClassDeptRecord r;
    if (k <= StockCategories) {
      r.StockCategoryNo = k;
      r.StockCategoryName = QStringLiteral("类别%1").arg(k);
      r.StockCategoryFirstCode = stock::storedCode(QString::number(100000 + 200 * (k - 1)));
      r.StockCategoryLastCode = stock::storedCode(QString::number(100000 + 200 * k - 1));
    }
    if (k <= StockDepartments) {
      r.IssueDeptNo = r.SalesDeptNo = k;
      r.IssueDeptName = QStringLiteral("领用%1").arg(k);
      r.SalesDeptName = QStringLiteral("销售%1").arg(k);
      r.IssueYtdCost = k;
    }
    if (k == 1) {
      r.StockCategoryCount = StockCategories + 1;
      r.IssueDeptCount = r.SalesDeptCount = StockDepartments + 1;
    }
    m.chb += r.encode();
  }
  return m;
}

// A data folder of its own in a temporary directory, set up through the program with May 2008 as the start
// month and its default data; `fill` then lays its files over the month in use. Kept whole in memory, so that a
// benchmark that changes it starts afresh.
class StockFolder {
 public:
  template <class Fill>
  explicit StockFolder(Fill fill) {
    QDir::setCurrent(dir_.path());
    FileSystemObject::CreateFolder(dataFolder());
    startInventory();
    trigger("cd152");
    fill();
    files().closeAll();
    saved_.take();
  }

  // The directory that holds the data folder: a new process runs there.
  QString dir() const { return dir_.path(); }

  // The folder as set up, and the program started on it afresh in this process.
  void restore() {
    files().closeAll();
    windows::resetAll();
    QDir::setCurrent(dir_.path());
    saved_.putBack();
    startInventory();
  }

 private:
  QTemporaryDir dir_;
  SavedFiles saved_;
};

// Lays the largest month over the month in use of a folder being set up, its first `lines` document lines;
// with `costed` the costing run has run on it (the reports read its figures).
inline void writeLargeStockMonth(bool costed, int lines = StockLines) {
  const StockMonthFiles m = largeStockMonth();
  files().file(CHM_FILE).writeRange(1, m.chm);
  files().file(CHD_FILE).writeRange(1, m.chd.left(qsizetype(lines) * StockDocLineRecord::Length));
  files().file(CHB_FILE).writeRange(1, m.chb);
  updateRecord<StockPeriodRecord>(LPFS_FILE, 1, [lines](StockPeriodRecord& r) {
    r.StockItemCount = StockItems + 1;
    r.StockDocLineCount = lines + 1;
  });
  updateRecord<StockPeriodRecord>(LPFS_FILE, 2, [](StockPeriodRecord& r) { r.PeriodCountOrPending = -1; });
  if (!costed) return;
  startInventory();  // the month as the program opens it
  trigger("cd632");
}

// Reads the named files of the data folder once and writes each once as a new file beside it, flushed, and
// then the folder: what a command that reads and writes them whole cannot do with less.
inline void readAndWriteOnce(const QStringList& names) {
  for (const QString& name : names) {
    QFile in(dataFilePath(name));
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = readIntoBuffer(in);
    const QString twin = dataFilePath(name + QStringLiteral(".twin"));
    RecordFile out;
    out.open(twin, 1);
    out.writeRange(1, bytes);
    out.flush();
    out.close();
    QFile::remove(twin);
  }
  const int fd = ::open(QFile::encodeName(dataFolder()).constData(), O_RDONLY | O_DIRECTORY);
  ::fsync(fd);
  ::close(fd);
}

// Milliseconds of readAndWriteOnce, into memory mapped before the time starts.
inline double readAndWriteOnceMs(const QStringList& names) {
  mapFilesBuffer(names);
  return wallMs([&] { readAndWriteOnce(names); });
}

// A step timed in this process with the events it leaves (the repaint), the program started afresh on the
// folder before each run by `before` (outside the time): the median over the benchmark's iterations beside `budget`.
template <class Before, class Step>
void reportWarm(benchmark::State& state, double budget, Before before, Step step) {
  std::vector<double> ms;
  for (auto _ : state) {
    before();
    QApplication::processEvents();
    ms.push_back(stepMs(step));
  }
  report(state, median(ms), budget);
}

// The step `name` run as the first command of a new process on the folder as set up: the median over the
// benchmark's iterations beside `budget`, and the peak memory of those processes.
inline void reportFresh(benchmark::State& state, StockFolder& folder, const char* name, double budget) {
  std::vector<double> ms;
  double peak = 0;
  for (auto _ : state) {
    folder.restore();
    const Fresh f = freshRun(QString::fromLatin1(name), folder.dir());
    ms.push_back(f.ms);
    peak = std::max(peak, f.peakMB);
  }
  report(state, median(ms), budget);
  state.counters["peak_MB"] = peak;
}

// The median of `runs` runs of a step in this process, the program started afresh on the folder before each.
template <class Step>
double warmMedian(StockFolder& folder, Step step, int runs = 3) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    folder.restore();
    ms.push_back(wallMs(step));
  }
  return median(ms);
}

// The median of a step run as the first command of `runs` new processes, each on the folder as set up.
inline double freshMedian(StockFolder& folder, const char* name, int runs = 3) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    folder.restore();
    ms.push_back(freshRun(QString::fromLatin1(name), folder.dir()).ms);
  }
  return median(ms);
}

// A printout into the PDF file the user gets, the program started afresh and the screen made ready by `ready`:
// the time of `print` (a new process's step).
template <class Ready, class Print>
double printoutMs(Ready ready, Print print) {
  startInventory();
  ready();
  const ToPaper paper;
  return stepMs(print);
}

// The jobs of the printout, printed once in this process on the folder as set up.
template <class Ready, class Print>
Jobs printedJobs(StockFolder& folder, Ready ready, Print print) {
  folder.restore();
  ready();
  return recordedJobs(print);
}

// The printout into the PDF file, against Qt's PDF engine drawing the same pages.
template <class Ready, class Print>
void reportPrintout(benchmark::State& state, StockFolder& folder, Ready ready, Print print) {
  std::vector<double> engine;
  {
    const Jobs jobs = printedJobs(folder, ready, print);
    for (int i = 0; i < 3; ++i) engine.push_back(wallMs([&] { replay(jobs); }));
  }
  folder.restore();
  ready();
  const ToPaper paper;
  reportWarm(state, printoutBudget(median(engine)), [] {}, print);
}

// The printout's step `name` as the first command of a new process, beside the PDF engine's time for the same
// pages as the first command of a new process.
template <class Ready, class Print>
void reportFreshPrintout(benchmark::State& state, StockFolder& folder, const char* name, Ready ready, Print print) {
  const double engine = firstCommandDeviceMs(printedJobs(folder, ready, print), folder.dir());
  reportFresh(state, folder, name, printoutBudget(engine));
}

}  // namespace bench

// Registers a step timed in this process (BM_Name) and as the first command of new processes
// (BM_Name_NewProcess).
#define STOCK_BENCHMARK(name)                                      \
  BENCHMARK(name)->Iterations(5)->Unit(benchmark::kMillisecond);   \
  BENCHMARK(name##_NewProcess)->Iterations(3)->Unit(benchmark::kMillisecond)
