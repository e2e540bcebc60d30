#pragma once
// The largest fixed-asset month for the benchmarks: 2800 cards, 99 categories and 99 departments in the card
// file of May 2008, with gzfy naming it; and what the benchmarks of the fixed-asset window share: a start
// of the fixed-asset system as the program makes it, the window's commands, every question answered Yes,
// print jobs recorded, and the figures of a step taken in this process and as the first command of a new
// one. Header only, like bench_data.h.
#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QDir>
#include <algorithm>
#include <random>
#include <vector>

#include "app/months.h"
#include "assets/asset_window.h"
#include "bench_data.h"
#include "budget.h"
#include "platform/dialogs.h"
#include "platform/record_file.h"
#include "print_recorder.h"
#include "store/asset_card_record.h"
#include "store/asset_month.h"
#include "store/asset_period_record.h"
#include "store/twin_file.h"

namespace bench {

constexpr int AssetCards = 2800, AssetLists = 99;

// Days since 1899-12-30 of the 15th of a month.
inline double dateOf(int year, int month) {
  return double(QDate(1899, 12, 30).daysTo(QDate(year, month, 15)));
}

// The card file's records: cards in code order, by double declining balance with lives of 2 to 50
// years started up to 50 years back, in every category and department, some without either.
inline QByteArray largeAssetRecords(int method = 3) {
  std::mt19937 rng(20080515);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  QByteArray all;
  all.reserve(qsizetype(AssetCards) * AssetCardRecord::Length);
  for (int k = 1; k <= AssetCards; ++k) {
    AssetCardRecord r;
    r.AssetCode = QStringLiteral("ZC%1").arg(k, 5, 10, QChar('0'));
    r.AssetName = QStringLiteral("固定资产名称%1").arg(k);
    r.AssetModel = QStringLiteral("型号%1").arg(pick(1, 999));
    r.AssetCategory = pick(0, AssetLists);
    r.AssetUnit = QStringLiteral("台");
    r.AssetQuantity = pick(1, 20);
    r.BuildDate = dateOf(2008 - pick(0, 50), pick(1, 12));
    r.StartDate = dateOf(2008 - pick(0, 50), pick(1, 12));
    r.OriginalValue = pick(100, 100000000) / 100.0;
    r.DepreciationMethod = method;
    r.LifeYears = pick(2, 50);
    r.ResidualRate = pick(0, 10) / 100.0;
    r.AssetDepartment = pick(0, AssetLists);
    r.AssetStatus = pick(1, 3);
    r.AssetNotes = QStringLiteral("备注");
    if (k <= AssetLists) {
      r.CategoryListNo = r.DepartmentListNo = k;
      r.CategoryListName = QStringLiteral("类别%1").arg(k);
      r.DepartmentListName = QStringLiteral("部门%1").arg(k);
    }
    all += r.encode();
  }
  return all;
}

// The data folder in the current directory as a month of these cards leaves it: gzfy naming May 2008 as its
// only month with the counts (`lists` categories and departments, none when 0) and GZC2008.5; nothing of a
// close or a re-sort. Every file is closed first.
inline void writeLargeAssetFolder(const QByteArray& records, int lists = AssetLists) {
  files().closeAll();
  for (const QString& path : {dataFilePath("gzfy"), twinPathOf(dataFilePath("gzfy")), monthFilePath("GZC", 2008, 5),
                              monthFilePath("GZC", 2008, 6), monthFilePath("GZCB", 2008, 5)})
    fs::deleteFile(path);
  AssetPeriodRecord r;
  r.PeriodYear = 2008;
  r.PeriodMonth = 5;
  r.FixedAssetPeriodCount = 1;
  r.AdminPassword = QStringLiteral("      ");
  r.AssetCategoryCount = r.AssetDepartmentCount = lists + 1;
  r.AssetRecordCount = int(records.size() / AssetCardRecord::Length) + 1;
  RecordFile gzfy;
  gzfy.open(dataFilePath("gzfy"), AssetPeriodRecord::Length);
  gzfy.writeRange(1, r.encode());
  RecordFile gzc;
  gzc.open(monthFilePath("GZC", 2008, 5), AssetCardRecord::Length);
  gzc.writeRange(1, records);
}

// The fixed-asset system as the program opens it at start: the latest month of gzfy in use, the
// administrator's password given, and what login leaves to do while idle done.
inline void startFixedAssets() {
  files().closeAll();
  resetGlobals();
  G().UnitName = QStringLiteral("某某事业单位");
  openFixedAssetMonth(ensureFixedAssetList());
  G().FixedAssetAdminUnlocked = -1;
  idleAfterLogin();
}

// Every question answered Yes, every print job recorded.
inline Recorder& printer() {
  static Recorder recorder;
  answerYesToAll(QString());
  return recorder;
}

// What a user waits for: the step, then the events it left for the screen.
template <class Step>
double userMs(Step&& step) {
  return wallMs([&] {
    step();
    QApplication::processEvents();
  });
}

// A menu command of the fixed-asset window: the command's code, then the window shown and activated.
inline void openCommand(int code) {
  G().CommandCode = code;
  showOnly(vorn11());
}
// The milliseconds of opening the window on a command, on the system as the program opens it at start.
inline double openingMs(int code) {
  startFixedAssets();
  printer();
  return userMs([code] { openCommand(code); });
}

// The folder of a benchmark, kept for the whole run in the current directory, written anew before a step that
// changes it.
struct AssetFolder {
  DataFolder folder;
  QByteArray records = largeAssetRecords();
  QString dir = QDir::currentPath();
  void restore(int lists = AssetLists) { writeLargeAssetFolder(records, lists); }
};
inline AssetFolder& assetFolder() {
  static AssetFolder f;
  return f;
}

// A step taken in this process, the folder restored before each run: the median milliseconds beside the
// budget (the benchmark's time is the step's).
template <class Step>
void warm(benchmark::State& state, double budget, Step step, int lists = AssetLists) {
  AssetFolder& f = assetFolder();
  std::vector<double> ms;
  for (auto _ : state) {
    f.restore(lists);
    ms.push_back(step());
    state.SetIterationTime(ms.back() / 1000);
  }
  report(state, median(ms), budget);
}

// The step registered under `name` taken as the first command of a new process on the restored folder, as
// often as the benchmark runs: the median milliseconds beside the budget, and the largest peak memory of the
// processes.
inline void fresh(benchmark::State& state, const char* name, double budget, int lists = AssetLists) {
  AssetFolder& f = assetFolder();
  std::vector<double> ms;
  double peak = 0;
  for (auto _ : state) {
    f.restore(lists);
    const Fresh figures = freshRun(QString::fromLatin1(name), f.dir);
    ms.push_back(figures.ms);
    peak = std::max(peak, figures.peakMB);
    state.SetIterationTime(figures.ms / 1000);
  }
  report(state, median(ms), budget);
  state.counters["peak_MB"] = peak;
}

}  // namespace bench
