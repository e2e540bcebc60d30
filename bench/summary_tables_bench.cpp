// The summary tables at the largest sizes, driven through their window, each figure beside its budget: the
// opening (a window, 100 ms) of the account tables of the three levels over a chart of 1799 accounts, of the
// unit summary of 599 units over 32766 unit lines and of the managed-item frame over 32766 item lines; the
// scroll to the end of the unit summary and the pick of the managed account (a keystroke, 16 ms); the
// printouts of the level-1 table, the unit summary and the managed-item table (the recording device's own
// time and a half). Each also as the first command of a new process on the same folder (the window opened
// before the steps after the opening, outside their time).
#include <cstring>

#include "application_main.h"
#include "bench_data.h"
#include "print_recorder.h"
#include "statements/summary_window.h"
#include "store/record_types.h"
#include "window_steps.h"

namespace {

using namespace summary;

constexpr int Units = 599;
const char* const ManagedAccount = "1010101";

// May 2008 at the largest sizes, HG with 599 units and items; `kind` ("x" or "z") on every voucher
// line, its unit or item code running through the 599 codes; item lines moved to the managed account.
struct Month {
  bench::DataFolder folder;
  char kind;
  explicit Month(char kind) : kind(kind) {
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
    files().open(HG_FILE, monthFilePath("HG", 2008, 5), UnitItemRecord::Length);
    files().file(HG_FILE).writeRange(1, hg);
    bench::openMonthInUse();
  }
};

Month& monthOf(char kind) {
  static std::unique_ptr<Month> m;
  if (!m || m->kind != kind) {
    windows::resetAll();
    m.reset();
    m = std::make_unique<Month>(kind);
  }
  return *m;
}

// The tables: the command, the account picked in the ledger chooser (32, 33) and the month's kind of lines.
struct Table {
  const char* name;
  int command;
  const char* selected;
  char kind;
};
const Table Tables[] = {{"AccountTable", AccountTable, "", 'x'},
                        {"LevelTwoTable", LevelTwoTable, "101", 'x'},
                        {"LevelThreeTable", LevelThreeTable, "10101", 'x'},
                        {"UnitTable", UnitTable, "", 'x'},
                        {"ItemTable", ItemTable, "", 'z'}};

SummaryWindow& window() { return static_cast<SummaryWindow&>(vorn9()); }
void open(const Table& t) {
  G().CommandCode = t.command;
  G().SelectedAccountCode = QString::fromLatin1(t.selected);
  showOnly(vorn9());
}
// The managed account picked in the managed-item frame.
void pickAccount() { window().Li1->setCurrentRow(0); }
void scrollToEnd() { window().gd->setValue(window().gd->maximum()); }
void print(const Table& t) { t.command == ItemTable ? window().dy2_Click() : window().dy1_Click(); }

void BM_Open(benchmark::State& state) {
  const Table& t = Tables[state.range(0)];
  state.SetLabel(t.name);
  monthOf(t.kind);
  double ms = 0;
  for (auto _ : state) ms = bench::medianMs(7, [] {}, [&] { open(t); });
  bench::report(state, ms, bench::WindowMs);
}

void BM_ScrollToEndOfUnitTable(benchmark::State& state) {
  monthOf('x');
  open(Tables[3]);
  double ms = 0;
  for (auto _ : state) ms = bench::medianMs(7, [] { window().gd->setValue(0); }, scrollToEnd);
  bench::report(state, ms, bench::KeystrokeMs);
}

void BM_PickManagedAccount(benchmark::State& state) {
  monthOf('z');
  double ms = 0;
  for (auto _ : state) ms = bench::medianMs(7, [] { open(Tables[4]); }, pickAccount);
  bench::report(state, ms, bench::KeystrokeMs);
  state.counters["rows"] = double(window().Items.rows.size());
}

// The table on the screen that prints it (the managed account picked for the item table).
void ready(const Table& t) {
  open(t);
  if (t.command == ItemTable) pickAccount();
}

// The printout and the recording device's own time for the same texts and lines.
std::pair<double, double> printAndDevice(const Table& t) {
  const bench::YesAnswers yes;
  ready(t);
  const bench::Jobs jobs = bench::recordedJobs([&] { print(t); });
  const double deviceMs = bench::medianMs(7, [] {}, [&] { bench::replay(jobs); });
  const bench::ToPaper paper;
  const double ms = bench::medianMs(7, [&] { ready(t); }, [&] { print(t); });
  return {ms, deviceMs};
}

const int Printed[] = {0, 3, 4};

void BM_Print(benchmark::State& state) {
  const Table& t = Tables[Printed[state.range(0)]];
  state.SetLabel(t.name);
  monthOf(t.kind);
  std::pair<double, double> figures;
  for (auto _ : state) figures = printAndDevice(t);
  bench::report(state, figures.first, bench::printoutBudget(figures.second));
  state.counters["device_ms"] = figures.second;
}

// As the first command of a new process: the opening; the scroll, the pick and the printouts after it.
template <class Step>
double afterOpening(int table, Step step) {
  bench::openMonthInUse();
  const bench::YesAnswers yes;
  const bench::ToPaper paper;
  open(Tables[table]);
  QApplication::processEvents();
  return bench::stepMs(step);
}
double firstOpen(int table) {
  bench::openMonthInUse();
  return bench::stepMs([&] { open(Tables[table]); });
}
double firstPrint(int table) {
  return afterOpening(table, [&] {
    if (Tables[table].command == ItemTable) pickAccount();
    print(Tables[table]);
  });
}
const bench::StepRegistration steps[] = {
    {"open0", [] { return firstOpen(0); }},  {"open1", [] { return firstOpen(1); }},
    {"open2", [] { return firstOpen(2); }},  {"open3", [] { return firstOpen(3); }},
    {"open4", [] { return firstOpen(4); }},  {"scroll", [] { return afterOpening(3, scrollToEnd); }},
    {"pick", [] { return afterOpening(4, pickAccount); }},
    {"print0", [] { return firstPrint(0); }}, {"print3", [] { return firstPrint(3); }},
    {"print4", [] { return firstPrint(4); }},
};

void BM_Open_FirstCommand(benchmark::State& state) {
  const Table& t = Tables[state.range(0)];
  state.SetLabel(t.name);
  monthOf(t.kind);
  bench::reportFirstCommand(state, qPrintable(QStringLiteral("open%1").arg(state.range(0))), bench::WindowMs);
}
void BM_ScrollToEndOfUnitTable_FirstCommand(benchmark::State& state) {
  monthOf('x');
  bench::reportFirstCommand(state, "scroll", bench::KeystrokeMs);
}
void BM_PickManagedAccount_FirstCommand(benchmark::State& state) {
  monthOf('z');
  bench::reportFirstCommand(state, "pick", bench::KeystrokeMs);
}
// The printout with its pick, beside the device's own time for the same jobs as the first command of a new
// process.
void BM_Print_FirstCommand(benchmark::State& state) {
  const int table = Printed[state.range(0)];
  const Table& t = Tables[table];
  state.SetLabel(t.name);
  monthOf(t.kind);
  const double deviceMs = bench::firstCommandDeviceMsOf([&] {
    ready(t);
    print(t);
  });
  bench::reportFirstCommand(state, qPrintable(QStringLiteral("print%1").arg(table)), bench::printoutBudget(deviceMs));
  state.counters["device_ms"] = deviceMs;
}

void tables(benchmark::internal::Benchmark* b) {
  for (size_t i = 0; i < std::size(Tables); ++i) b->Arg(int(i));
  b->Iterations(1)->Unit(benchmark::kMillisecond);
}
void printed(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond); }

BENCHMARK(BM_Open)->Apply(tables);
BENCHMARK(BM_Open_FirstCommand)->Apply(tables);
BENCHMARK(BM_ScrollToEndOfUnitTable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToEndOfUnitTable_FirstCommand)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickManagedAccount)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickManagedAccount_FirstCommand)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print)->Apply(printed);
BENCHMARK(BM_Print_FirstCommand)->Apply(printed);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
