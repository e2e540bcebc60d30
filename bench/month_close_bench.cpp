// The accounting month close and voucher pre-processing of the largest month (1799 accounts, 32766
// voucher lines, 599 units and 599 items) against the floor of reading once every file the close
// reads and writing once every file it writes, with the same flushes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QMap>
#include <deque>
#include <random>

#include "app/default_data.h"
#include "app/months.h"
#include "bench_data.h"
#include "store/record_types.h"
#include "vouchers/month_close.h"

namespace {

void syncFolder() {
  const int fd = ::open(QFile::encodeName(dataFolder()).constData(), O_RDONLY | O_DIRECTORY);
  ::fsync(fd);
  ::close(fd);
}

constexpr int Units = 599, Items = 599;

// The data folder of May 2008, kept in memory so that every run starts afresh.
struct LargeMonth {
  bench::DataFolder folder;
  QMap<QString, QByteArray> files;

  LargeMonth() {
    bench::writeLargeMonth();
    Globals& g = G();
    std::mt19937 rng(20080531);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto unitCode = [](int k) { return QString("U%1").arg(k, 3, 10, QChar('0')); };
    auto itemCode = [](int k) { return QString("I%1").arg(k, 3, 10, QChar('0')); };

    // Every third line names a unit, every third an item.
    QByteArray pz = ::files().file(PZ_FILE).readRange(1, g.VoucherLineCount - 1);
    for (int r = 0; r < g.VoucherLineCount - 1; ++r) {
      auto line = VoucherLineRecord::decode(pz.mid(qsizetype(r) * VoucherLineRecord::Length, VoucherLineRecord::Length));
      const int kind = r % 3;
      if (kind == 0) continue;
      line.SubLedgerKind = kind == 1 ? "x" : "z";
      line.SubLedgerCode = kind == 1 ? unitCode(pick(1, Units)) : itemCode(pick(1, Items));
      line.SubLedgerName = QStringLiteral("往来单位");
      pz.replace(qsizetype(r) * VoucherLineRecord::Length, VoucherLineRecord::Length, line.encode());
    }
    ::files().file(PZ_FILE).writeRange(1, pz);

    ::files().open(HG_FILE, monthFilePath("HG", 2008, 5), reclen::HG);
    QByteArray hg;
    for (int k = 1; k <= std::max(Units, Items); ++k) {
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
      u.ItemAccountCode = "101";
      if (k == 1) {
        u.PartyCount = Units + 1;
        u.ItemCount = Items + 1;
      }
      hg += u.encode();
    }
    ::files().file(HG_FILE).writeRange(1, hg);

    ::files().open(CB_FILE, monthFilePath("CB", 2008, 5), reclen::CB);
    writeDefaultStatementLines();

    // May is the second month (the first month's opening check would refuse the random openings).
    ::files().open(LBFS_FILE, dataFilePath("lbfs"), reclen::LBFS);
    AccountingPeriodRecord r1;
    r1.PeriodYear = 2008;
    r1.PeriodMonth = 4;
    r1.SettingValue = 2;
    r1.Password = r1.NameText = "      ";
    r1.ListCount = 1;
    writeRecord(LBFS_FILE, 1, r1);
    AccountingPeriodRecord r2;
    r2.PeriodYear = 2008;
    r2.PeriodMonth = 5;
    r2.PeriodAccountCount = g.AccountCount;
    r2.PeriodVoucherCount = g.VoucherLineCount;
    r2.ListCount = 2;
    writeRecord(LBFS_FILE, 2, r2);

    ::files().closeAll();
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) {
      QFile f(dataFilePath(name));
      f.open(QIODevice::ReadOnly);
      files[name] = f.readAll();
    }
  }

  // The data folder as generated, May open as the month in use.
  void restore() {
    ::files().closeAll();
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) QFile::remove(dataFilePath(name));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
      QFile f(dataFilePath(it.key()));
      f.open(QIODevice::WriteOnly);
      f.write(it.value());
      f.flush();
      ::fsync(f.handle());  // nothing of the set-up is left for the timed flushes to write
    }
    syncFolder();
    resetGlobals();
    Globals& g = G();
    ::files().open(LBFS_FILE, dataFilePath("lbfs"), reclen::LBFS);
    g.PeriodIndex = g.PeriodCount = 2;
    g.VoucherCategoryCount = 1;
    g.CommonSummaryCount = 2;
    openAccountingMonth(2);
  }
};

LargeMonth& month() {
  static LargeMonth m;
  return m;
}

void BM_MonthClose(benchmark::State& state) {
  LargeMonth& m = month();
  for (auto _ : state) {
    state.PauseTiming();
    m.restore();
    state.ResumeTiming();
    int imbalance = 0;
    if (runMonthClose(imbalance) != CloseOutcome::Closed) state.SkipWithError("the close was refused");
  }
  state.counters["accounts"] = G().AccountCount - 1;
  state.counters["lines"] = double(m.files.value("PZ2008.5").size() / reclen::PZ);
  state.counters["units"] = G().ManagedUnitCount - 1;
  state.counters["items"] = G().ManagedItemCount - 1;
}
BENCHMARK(BM_MonthClose)->Unit(benchmark::kMillisecond);

// The floor: each file the close reads is read once, each file it writes written once, in one
// transfer each; every file written is flushed, and the folder once, as the close needs them on the
// disk before the new month is named.
void floorRun(benchmark::State& state, bool flush) {
  LargeMonth& m = month();
  for (auto _ : state) {
    state.PauseTiming();
    m.restore();
    const Globals& g = G();
    const int accounts = g.AccountCount - 1, lines = g.VoucherLineCount - 1, hgCount = std::max(Units, Items);
    state.ResumeTiming();

    const QByteArray zh = files().file(ZH_FILE).readRange(1, accounts);
    const QByteArray pz = files().file(PZ_FILE).readRange(1, lines);
    const QByteArray hg = files().file(HG_FILE).readRange(1, hgCount);
    const QByteArray cb = files().file(CB_FILE).readRange(1, 98);
    const QByteArray lbfs = files().file(LBFS_FILE).readRange(1, files().recordCount(LBFS_FILE));
    files().file(ZH_FILE).writeRange(1, zh);
    files().file(PZ_FILE).writeRange(1, pz);
    files().file(HG_FILE).writeRange(1, hg);
    struct Out {
      const char* name;
      int length;
      const QByteArray& bytes;
    } outs[] = {{"ZH2008.6", reclen::ZH, zh}, {"CB2008.6", reclen::CB, cb}, {"HG2008.6", reclen::HG, hg},
                {"lbfsB", reclen::LBFS, lbfs}};
    std::deque<RecordFile> out;
    for (const Out& o : outs) {
      out.emplace_back();
      out.back().open(dataFilePath(o.name), o.length);
      out.back().writeRange(1, o.bytes);
    }
    if (flush) {
      for (int no : {ZH_FILE, PZ_FILE, HG_FILE}) files().file(no).flush();
      for (RecordFile& f : out) f.flush();
    }
    if (flush) syncFolder();
  }
}
void BM_FloorReadAndWriteOnce(benchmark::State& state) { floorRun(state, true); }
BENCHMARK(BM_FloorReadAndWriteOnce)->Unit(benchmark::kMillisecond);
void BM_FloorWithoutFlush(benchmark::State& state) { floorRun(state, false); }
BENCHMARK(BM_FloorWithoutFlush)->Unit(benchmark::kMillisecond);

void BM_Preprocessing(benchmark::State& state) {
  LargeMonth& m = month();
  for (auto _ : state) {
    state.PauseTiming();
    m.restore();
    state.ResumeTiming();
    runPreprocessing();
    if (G().CurrentMonth != 6) state.SkipWithError("pre-processing did not open June");
  }
}
BENCHMARK(BM_Preprocessing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
