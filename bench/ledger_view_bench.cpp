// The ledger view at the largest sizes: the chooser's activation for the detail ledger and the item
// ledger, a detail-ledger pick, a unit-ledger pick whose unit carries every line of the month, the
// general ledger over 11 following months and the unit ledger over 24 months, each beside the floor
// of reading the month files it needs once.
#include <benchmark/benchmark.h>

#include <QFile>

#include "bench_data.h"
#include "ledgers/ledger_chooser.h"
#include "store/record_types.h"
#include "vouchers/posting.h"

namespace {

using namespace ledger;

constexpr int Units = 599, Items = 599;

// The period list of `months` months from January 2008, each with the largest month's ZH and PZ,
// the month in use the first; HG with 599 units and 599 items. With `unitEveryLine` every voucher
// line names unit 0001.
struct Months {
  bench::DataFolder folder;
  int count;

  Months(int months, bool unitEveryLine) : count(months) {
    bench::writeLargeMonth();
    an3b();
    an3a();  // the posting order
    const int accounts = G().AccountCount - 1, lines = G().VoucherLineCount - 1;
    const QByteArray zh = files().file(ZH_FILE).readRange(1, accounts);
    QByteArray pz = files().file(PZ_FILE).readRange(1, lines);
    for (int r = 0; r < lines; ++r) {
      char* rec = pz.data() + qsizetype(r) * VoucherLineRecord::Length;
      const bool unit = unitEveryLine || r % 50 == 0;
      std::memcpy(rec + VoucherLineRecord::At::SubLedgerCode, unit ? "0001" : "    ", 4);
      rec[VoucherLineRecord::At::SubLedgerKind] = unit ? 'x' : (r % 7 == 0 ? 'z' : ' ');
      if (!unit && r % 7 == 0) std::memcpy(rec + VoucherLineRecord::At::SubLedgerCode, "0003", 4);
    }
    files().closeAll();
    Globals& g = G();
    files().open(LBFS_FILE, dataFilePath("lbfs"), AccountingPeriodRecord::Length);
    for (int k = 1; k <= months; ++k) {
      const int year = 2008 + (k - 1) / 12, month = (k - 1) % 12 + 1;
      write(monthFilePath("ZH", year, month), zh);
      write(monthFilePath("PZ", year, month), pz);
      AccountingPeriodRecord p;
      p.PeriodYear = year;
      p.PeriodMonth = month;
      p.PeriodAccountCount = accounts + 1;
      p.PeriodVoucherCount = lines + 1;
      if (k == 1) p.SettingValue = months;
      writeRecord(LBFS_FILE, k, p);
    }
    QByteArray hg;
    for (int k = 1; k <= std::max(Units, Items); ++k) {
      UnitItemRecord r;
      r.PartyCode = QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
      r.PartyName = QStringLiteral("往来单位%1").arg(k);
      r.PartyOpeningBalance = k * 10.0;
      r.PartyAddress = QStringLiteral("地址%1").arg(k);
      r.ItemCode = r.PartyCode;
      r.ItemName = QStringLiteral("费用项目%1").arg(k);
      r.ItemAccountCode = QStringLiteral("1%1").arg(k % 7 + 1, 2, 10, QLatin1Char('0'));
      if (k == 1) r.PartyCount = Units + 1, r.ItemCount = Items + 1;
      hg += r.encode();
    }
    write(monthFilePath("HG", 2008, 1), hg);
    g.CurrentYear = 2008;
    g.CurrentMonth = 1;
    g.PeriodIndex = 1;
    g.PeriodCount = months;
    g.MonthsToLatest = months - 1;
    g.AccountCount = accounts + 1;
    g.VoucherLineCount = lines + 1;
    g.ManagedUnitCount = Units + 1;
    g.ManagedItemCount = Items + 1;
    g.ZhPath = monthFilePath("ZH", 2008, 1);
    g.PzPath = monthFilePath("PZ", 2008, 1);
    g.HgPath = monthFilePath("HG", 2008, 1);
    files().open(ZH_FILE, g.ZhPath, AccountRecord::Length);
    files().open(PZ_FILE, g.PzPath, VoucherLineRecord::Length);
    files().open(HG_FILE, g.HgPath, UnitItemRecord::Length);
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
  }
};

Months& twelveMonths() {
  static Months m(12, false);
  return m;
}
Months& oneMonthUnitOnEveryLine() {
  static Months m(1, true);
  return m;
}
Months& twentyFourMonths() {
  static Months m(24, false);
  return m;
}

// Reading the PZ and ZH of `months` months once each, as the ledger of those months must.
void readMonthsOnce(int months, bool pz, bool zh) {
  for (int k = 1; k <= months; ++k) {
    const int year = 2008 + (k - 1) / 12, month = (k - 1) % 12 + 1;
    for (const auto& [wanted, prefix, length] :
         {std::tuple{pz, "PZ", VoucherLineRecord::Length}, std::tuple{zh, "ZH", AccountRecord::Length}}) {
      if (!wanted) continue;
      RecordFile f;
      f.open(monthFilePath(prefix, year, month), length);
      QByteArray bytes = f.readRange(1, f.recordCount());
      benchmark::DoNotOptimize(bytes.data());
    }
  }
}

void BM_FloorReadPzAndZhOfOneMonth(benchmark::State& state) {
  twelveMonths();
  for (auto _ : state) readMonthsOnce(1, true, true);
}
BENCHMARK(BM_FloorReadPzAndZhOfOneMonth)->Unit(benchmark::kMillisecond);

void BM_ActivationDetailLedger(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  QStringList rows;
  for (auto _ : state) {
    rows = buildChooser(s, DetailLedger);
    clearChooser(s);
  }
  state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_ActivationDetailLedger)->Unit(benchmark::kMillisecond);

void BM_ActivationItemLedger(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  QStringList rows;
  for (auto _ : state) {
    rows = buildChooser(s, ItemLedger);
    clearChooser(s);
  }
  state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_ActivationItemLedger)->Unit(benchmark::kMillisecond);

// A pick of the detail ledger (the month in use only) on the chooser built once.
void BM_PickDetailLedger(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  buildChooser(s, DetailLedger);
  for (auto _ : state) {
    takeChooserRow(s, DetailLedger, 100);
    computeDetailLedger(s, false);
  }
  state.counters["lines"] = s.LineCount - 1;
}
BENCHMARK(BM_PickDetailLedger)->Unit(benchmark::kMillisecond);

// The general ledger of a level-1 account over the month in use and 11 following months.
void BM_GeneralLedgerOverTwelveMonths(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  buildChooser(s, GeneralLedger);
  for (auto _ : state) {
    takeChooserRow(s, GeneralLedger, 0);
    computeGeneralLedger(s);
  }
  state.counters["lines"] = s.LineCount - 1;
}
BENCHMARK(BM_GeneralLedgerOverTwelveMonths)->Unit(benchmark::kMillisecond);

void BM_FloorReadZhOfTwelveMonths(benchmark::State& state) {
  twelveMonths();
  for (auto _ : state) readMonthsOnce(12, false, true);
}
BENCHMARK(BM_FloorReadZhOfTwelveMonths)->Unit(benchmark::kMillisecond);

// The item ledger running on through 11 following months.
void BM_ItemLedgerOverTwelveMonths(benchmark::State& state) {
  twelveMonths();
  LedgerState s;
  buildChooser(s, ItemLedger);
  G().ContinuousFlag = 88;
  for (auto _ : state) {
    takeChooserRow(s, ItemLedger, 2);
    computeAuxiliaryLedger(s, ItemLedger, true);
  }
  state.counters["lines"] = s.LineCount - 1;
}
BENCHMARK(BM_ItemLedgerOverTwelveMonths)->Unit(benchmark::kMillisecond);

void BM_FloorReadPzOfTwelveMonths(benchmark::State& state) {
  twelveMonths();
  for (auto _ : state) readMonthsOnce(12, true, false);
}
BENCHMARK(BM_FloorReadPzOfTwelveMonths)->Unit(benchmark::kMillisecond);

// A unit that carries every line of the month: the pick appends all 32766 lines (the month's PZ is
// read at the activation; the floor is that reading).
void BM_PickUnitLedgerEveryLine(benchmark::State& state) {
  oneMonthUnitOnEveryLine();
  LedgerState s;
  buildChooser(s, UnitLedger);
  for (auto _ : state) {
    takeChooserRow(s, UnitLedger, 0);
    computeAuxiliaryLedger(s, UnitLedger, false);
  }
  state.counters["lines"] = s.LineCount - 1;
}
BENCHMARK(BM_PickUnitLedgerEveryLine)->Unit(benchmark::kMillisecond);

void BM_FloorReadPzOfOneMonthEveryLineUnit(benchmark::State& state) {
  oneMonthUnitOnEveryLine();
  for (auto _ : state) readMonthsOnce(1, true, false);
}
BENCHMARK(BM_FloorReadPzOfOneMonthEveryLineUnit)->Unit(benchmark::kMillisecond);

// The unit ledger over 24 months (it runs on across the year end), the unit on every 50th line.
void BM_UnitLedgerOverTwentyFourMonths(benchmark::State& state) {
  twentyFourMonths();
  LedgerState s;
  buildChooser(s, UnitLedger);
  G().ContinuousFlag = 88;
  for (auto _ : state) {
    takeChooserRow(s, UnitLedger, 0);
    computeAuxiliaryLedger(s, UnitLedger, true);
  }
  state.counters["lines"] = s.LineCount - 1;
}
BENCHMARK(BM_UnitLedgerOverTwentyFourMonths)->Unit(benchmark::kMillisecond);

void BM_FloorReadPzOfTwentyFourMonths(benchmark::State& state) {
  twentyFourMonths();
  for (auto _ : state) readMonthsOnce(24, true, false);
}
BENCHMARK(BM_FloorReadPzOfTwentyFourMonths)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
