// The summary tables at the largest sizes: the account tables of the three levels over a chart of
// 1799 accounts, the unit summary of 599 units over 32766 unit lines, the managed-item summary of 599
// items over 32766 item lines for the account that carries them, each beside its floor (reading ZH,
// HG and PZ once); and the print of an account table of 900 rows beside recording the same texts and
// lines.
#include <cstring>

#include "bench_data.h"
#include "print_recorder.h"
#include "statements/summary_tables.h"
#include "store/record_bytes.h"
#include "store/record_types.h"

namespace {

using namespace summary;

constexpr int Units = 599;
const char* const ManagedAccount = "1010101";

// May 2008 at the largest sizes, HG with 599 units and items; `kind` ("x" or "z") on every voucher
// line, its unit or item code running through the 599 codes; item lines moved to the managed account.
struct Month {
  bench::DataFolder folder;
  explicit Month(char kind) {
    bench::writeLargeMonth();
    Globals& g = G();
    const int accounts = g.AccountCount - 1, lines = g.VoucherLineCount - 1;
    QByteArray zh = files().file(ZH_FILE).readRange(1, accounts);
    for (int i = 0; i < accounts; ++i) {
      char* rec = zh.data() + qsizetype(i) * AccountRecord::Length;
      if (std::memcmp(rec + AccountRecord::At::AccountCode, ManagedAccount, 7) == 0) rec[AccountRecord::At::ManagedFlag] = 'z';
    }
    files().file(ZH_FILE).writeRange(1, zh);
    QByteArray pz = files().file(PZ_FILE).readRange(1, lines);
    for (int r = 0; r < lines; ++r) {
      char* rec = pz.data() + qsizetype(r) * VoucherLineRecord::Length;
      const QByteArray code = QByteArray::number(r % Units + 1).rightJustified(4, '0');
      std::memcpy(rec + VoucherLineRecord::At::SubLedgerCode, code.constData(), 4);
      rec[VoucherLineRecord::At::SubLedgerKind] = kind;
      if (kind == 'z') std::memcpy(rec + VoucherLineRecord::At::AccountCode, "1010101 ", 8);
    }
    files().file(PZ_FILE).writeRange(1, pz);
    QByteArray hg;
    for (int k = 1; k <= Units; ++k) {
      UnitItemRecord u;
      u.PartyCode = QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
      u.PartyName = QStringLiteral("往来单位%1").arg(k);
      u.PartyOpeningBalance = k * 10.0;
      u.ItemCode = u.PartyCode;
      u.ItemName = QStringLiteral("费用项目%1").arg(k);
      u.ItemAccountCode = QString::fromLatin1(ManagedAccount);
      u.ItemCumulativeDebit = k;
      if (k == 1) u.PartyCount = Units + 1, u.ItemCount = Units + 1;
      hg += u.encode();
    }
    g.HgPath = monthFilePath("HG", 2008, 5);
    files().open(HG_FILE, g.HgPath, UnitItemRecord::Length);
    files().file(HG_FILE).writeRange(1, hg);
    g.ManagedUnitCount = Units + 1;
    g.ManagedItemCount = Units + 1;
  }
};

Month& unitMonth() {
  static Month m('x');
  return m;
}
Month& itemMonth() {
  static Month m('z');
  return m;
}

void readOnce() {
  const Globals& g = G();
  benchmark::DoNotOptimize(RecordBytes::read(ZH_FILE, g.AccountCount - 1).count());
  benchmark::DoNotOptimize(RecordBytes::read(HG_FILE, g.ManagedUnitCount - 1).count());
  benchmark::DoNotOptimize(RecordBytes::read(PZ_FILE, g.VoucherLineCount - 1).count());
}

void BM_AccountTable(benchmark::State& state) {
  unitMonth();
  const int command = int(state.range(0));
  const QString code = command == AccountTable ? QString() : command == LevelTwoTable ? "101" : "10101";
  for (auto _ : state) benchmark::DoNotOptimize(accountTable(command, code).rows.size());
}
BENCHMARK(BM_AccountTable)->Arg(AccountTable)->Arg(LevelTwoTable)->Arg(LevelThreeTable)->Unit(benchmark::kMillisecond);

void BM_UnitTable(benchmark::State& state) {
  unitMonth();
  for (auto _ : state) benchmark::DoNotOptimize(unitTable().rows.size());
}
BENCHMARK(BM_UnitTable)->Unit(benchmark::kMillisecond);

void BM_FloorUnitMonth(benchmark::State& state) {
  unitMonth();
  for (auto _ : state) readOnce();
}
BENCHMARK(BM_FloorUnitMonth)->Unit(benchmark::kMillisecond);

void BM_ItemTable(benchmark::State& state) {
  itemMonth();
  for (auto _ : state) {
    const ManagedData d = readManagedData();
    benchmark::DoNotOptimize(itemSummary(d, 0).rows.size());
  }
}
BENCHMARK(BM_ItemTable)->Unit(benchmark::kMillisecond);

void BM_FloorItemMonth(benchmark::State& state) {
  itemMonth();
  for (auto _ : state) readOnce();
}
BENCHMARK(BM_FloorItemMonth)->Unit(benchmark::kMillisecond);

SummaryTable rowsOf(int count) {
  SummaryTable t;
  for (int i = 1; i <= count; ++i) {
    SummaryRow r;
    r.code = QString::number(100 + i % 900);
    r.name = QStringLiteral("一级科目%1").arg(i);
    r.amounts = {i * 1.5, 0, i * 2.25, i * 0.75, i * 3.0, 0};
    for (size_t k = 0; k < 6; ++k) t.totals[k] += r.amounts[k];
    t.rows.push_back(r);
  }
  return t;
}

void BM_PrintAccountTable(benchmark::State& state) {
  const SummaryTable t = rowsOf(900);
  for (auto _ : state) {
    bench::Recorder r;
    printSummaryTable(Printer(), AccountTable, t, QString(), QStringLiteral("城关小学"), 2008, 5);
    benchmark::DoNotOptimize(r.items());
  }
}
BENCHMARK(BM_PrintAccountTable)->Unit(benchmark::kMillisecond);

void BM_FloorPrintAccountTable(benchmark::State& state) {
  const SummaryTable t = rowsOf(900);
  bench::Recorder r;
  printSummaryTable(Printer(), AccountTable, t, QString(), QStringLiteral("城关小学"), 2008, 5);
  for (auto _ : state) bench::replay(r.jobs);
}
BENCHMARK(BM_FloorPrintAccountTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
