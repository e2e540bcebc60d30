#pragma once
// A data folder of the accounting system for the benchmarks of its windows and commands, made through the
// program (the start month set up with its default data) and then filled at the largest sizes the files
// allow: 1799 accounts (1680 postable), 32766 voucher lines in about 10 000 vouchers of the category 记, two
// lines in three naming one of 599 units or 599 items, each of them in HG. May 2008 is the second month of
// the period list, so that the close makes no opening check; the month is posted. Smaller folders (quarters of the largest, 0
// for a tiny one) serve the figures of what the size adds. Header only: every benchmark is its own program.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>
#include <unistd.h>

#include "app/login_window.h"
#include "app/main_window.h"
#include "bench_data.h"
#include "budget.h"
#include "common/numbers.h"
#include "common/window.h"
#include "platform/dialogs.h"
#include "store/record_lengths.h"
#include "store/record_types.h"
#include "vouchers/posting.h"

namespace bench {

// The accounting folder's start month, as its input boxes are answered.
inline const QString AccountingStartMonth = QStringLiteral("2008.05");

// Sizes of the generated folder: the argument of a benchmark.
constexpr int LargestMonth = 4;  // quarters
constexpr int ScreenfulChart = -1;  // a chart that just fills the chart window's list, the tiny month's lines

class AccountingFolder {
 public:
  explicit AccountingFolder(int quarters) {
    answerYesToAll(AccountingStartMonth);
    QDir::setCurrent(dir_.path());
    FileSystemObject::CreateFolder(dataFolder());
    // The start month with its default data, then the generated month over it.
    startProgram();
    trigger("cd152");
    files().closeAll();
    for (const char* prefix : {"ZH", "PZ", "HG"}) QFile::remove(monthFilePath(prefix, 2008, 5));
    MonthSize size;
    int units = 599;
    if (quarters == 0) {
      size = {7, 2, 0, 100};
      units = 5;
    } else if (quarters == ScreenfulChart) {
      size = {1, 3, 15, 100};
      units = 5;
    } else {
      size.level2 = 4 * quarters;
      size.lines = (MaxCount - 1) * quarters / 4;
      units = 599 * quarters / 4;
    }
    writeLargeMonth(size);
    Globals& g = G();
    std::mt19937 rng(20080531);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto unitCode = [](int k) { return QStringLiteral("U%1").arg(k, 3, 10, QLatin1Char('0')); };
    auto itemCode = [](int k) { return QStringLiteral("I%1").arg(k, 3, 10, QLatin1Char('0')); };

    // Two lines in three name a unit or an item.
    QByteArray pz = files().file(PZ_FILE).readRange(1, g.VoucherLineCount - 1);
    for (int r = 0; r < g.VoucherLineCount - 1; ++r) {
      const qsizetype at = qsizetype(r) * VoucherLineRecord::Length;
      auto line = VoucherLineRecord::decode(pz.mid(at, VoucherLineRecord::Length));
      if (r % 3 == 0 || Trim(line.AccountCode).isEmpty()) continue;
      const bool unit = r % 3 == 1;
      line.SubLedgerKind = unit ? "x" : "z";
      line.SubLedgerCode = unit ? unitCode(pick(1, units)) : itemCode(pick(1, units));
      line.SubLedgerName = QStringLiteral("往来单位");
      pz.replace(at, VoucherLineRecord::Length, line.encode());
    }
    files().file(PZ_FILE).writeRange(1, pz);

    files().open(HG_FILE, monthFilePath("HG", 2008, 5), reclen::HG);
    QByteArray hg;
    for (int k = 1; k <= units; ++k) {
      UnitItemRecord u;
      u.PartyCode = unitCode(k);
      u.PartyName = QStringLiteral("往来单位名称%1").arg(k);
      u.PartyOpeningBalance = pick(-100000, 100000) / 100.0;
      u.PartyAddress = QStringLiteral("某市某区某路%1号").arg(k);
      u.PartyBank = QStringLiteral("某银行某支行");
      u.PartyBankAccount = QString::number(6222000000LL + k);
      u.ItemCode = itemCode(k);
      u.ItemName = QStringLiteral("费用项目%1").arg(k);
      u.ItemCumulativeDebit = pick(0, 100000) / 100.0;
      u.ItemAccountCode = QStringLiteral("101");
      if (k == 1) u.PartyCount = u.ItemCount = units + 1;
      hg += u.encode();
    }
    files().file(HG_FILE).writeRange(1, hg);

    // April is the start month, May the second month and the month in use; one voucher category, 记.
    files().open(LBFS_FILE, dataFilePath("lbfs"), reclen::LBFS);
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& r) {
      r.PeriodYear = 2008;
      r.PeriodMonth = 4;
      r.SettingValue = 2;
      r.ListCount = 2;
      r.VoucherCategoryName = QStringLiteral("记");
      r.VoucherCategoryLastNumber = 0;
    });
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 2, [&](AccountingPeriodRecord& r) {
      r.PeriodYear = 2008;
      r.PeriodMonth = 5;
      r.PeriodAccountCount = g.AccountCount;
      r.PeriodVoucherCount = g.VoucherLineCount;
    });
    // Posted, as the voucher window leaves a month.
    an3b();
    an3a();
    files().closeAll();
    saved_.take();
  }

  // The directory that holds the data folder.
  QString path() const { return dir_.path(); }

  // Makes it the current directory, the data folder as generated, the program not started.
  void restore() {
    files().closeAll();
    windows::resetAll();
    QDir::setCurrent(dir_.path());
    saved_.putBack();
  }

  // The bytes of the generated folder's file `name`.
  const QByteArray& saved(const QString& name) const { return saved_.of(name); }

 private:
  QTemporaryDir dir_;
  SavedFiles saved_;
};

// The folder of that size (made once per process), restored and current, the program started on it.
inline AccountingFolder& useFolder(int quarters) {
  static std::map<int, std::unique_ptr<AccountingFolder>> folders;
  auto& f = folders[quarters];
  files().closeAll();
  windows::resetAll();
  if (!f) f = std::make_unique<AccountingFolder>(quarters);
  f->restore();
  startProgram();
  return *f;
}

// Runs the step `name` (BENCH_STEP) as the first command of a new process on the folder of that size, three
// times, then `warmRuns` times in this process; the folder is restored before each run. Reports the median of
// the new processes' figures beside `budget` (ms), their highest peak memory (peak_MB) and the median of the
// runs in this process (warm_ms). The machines are shared: a median of a few runs is steadier than one.
inline void measureStep(benchmark::State& state, const char* name, double budget, int warmRuns = 5,
                        int quarters = LargestMonth) {
  std::vector<double> fresh, warm;
  double peak = 0;
  for (auto _ : state) {
    AccountingFolder& f = useFolder(quarters);
    for (int i = 0; i < 3; ++i) {
      f.restore();
      const Fresh run = freshRun(QString::fromLatin1(name), f.path());
      fresh.push_back(run.ms);
      peak = std::max(peak, run.peakMB);
    }
    for (int i = 0; i < warmRuns; ++i) {
      f.restore();
      warm.push_back(steps().at(QString::fromLatin1(name))());
    }
  }
  report(state, median(fresh), budget);
  state.counters["peak_MB"] = peak;
  state.counters["warm_ms"] = median(warm);
}

}  // namespace bench
