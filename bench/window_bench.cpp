// Peak memory of a bookkeeper's day: one data folder holding every system at the largest sizes the files
// allow (the accounting month, the fixed-asset cards, the inventory month, the payroll month), and a new
// process of this program that logs in and opens every system and its heavy windows in turn, gives its
// commands (the posting, the costing run, the payroll calculation) and prints its printouts into PDF files
// beside the folder, as a user does in a day, and at its end closes the month of every system. BM_PeakMemory
// reports that process's peak resident size (VmHWM) beside the day's budget of 65 MB, and what it takes above the
// same day on the smallest folder beside 8 MB; BM_PeakMemory_Smallest the smallest folder's day alone; BM_PeakMemory_EmptyProgram an empty Qt program
// with one shown widget, as a figure of what Qt itself takes. With CAIWU_BENCH_TRACE=<file> the new process
// also writes its resident size after every step into that file, to find what holds the memory: resident now,
// peak, of it the pages of files, then the heap in use and the heap's size (what was touched of it stays
// resident, freed or not, since the program keeps freed memory).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "accounts/chart_window.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "app/months.h"
#include "application_main.h"
#include "assets/asset_window.h"
#include "bench_data.h"
#include "budget.h"
#include "common/numbers.h"
#include "common/window.h"
#include "inventory/inventory_window.h"
#include "inventory/stock_codes.h"
#include "ledgers/ledger_window.h"
#include "payroll/payroll_month.h"
#include "payroll/payroll_tables_window.h"
#include "payroll/payroll_rows.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/print_device.h"
#include "platform/record_file.h"
#include "print_recorder.h"
#include "statements/balance_sheet_window.h"
#include "store/account_record.h"
#include "store/accounting_month.h"
#include "store/accounting_period_record.h"
#include "store/asset_card_record.h"
#include "store/asset_month.h"
#include "store/asset_period_record.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/payroll_period_record.h"
#include "store/payroll_record.h"
#include "store/record_lengths.h"
#include "store/record_types.h"
#include "store/twin_file.h"
#include "store/voucher_line_record.h"
#include "vouchers/posting.h"
#include "vouchers/voucher_list_window.h"
#include "vouchers/voucher_window.h"

#include "accounting_data.h"
#include "asset_bench_data.h"
#include "payroll_data.h"
#include "stock_bench_data.h"

namespace {

// One data folder with every system: the accounting month of that size made through the program (its start
// month May 2008 set up with the default data of every system), then the fixed-asset cards, the inventory
// month (costed) and the payroll month (calculated) laid over it. The smallest folder has the tiny accounting
// month, one asset card, the inventory month as set up and a payroll month of one department.
class WholeFolder {
 public:
  explicit WholeFolder(bool largest) : accounting_(largest ? bench::LargestMonth : 0) {
    QDir::setCurrent(accounting_.path());
    const QByteArray cards = bench::largeAssetRecords();
    bench::writeLargeAssetFolder(largest ? cards : cards.left(AssetCardRecord::Length),
                                largest ? bench::AssetLists : 0);
    bench::startInventory();
    if (largest) bench::writeLargeStockMonth(true);
    bench::startPayroll();
    bench::fillPayrollMonth(largest ? payroll::MaxRows : 3);
    payroll::calculateMonth();
    files().closeAll();
    windows::resetAll();
    setDialogHandler(nullptr);
  }
  QString path() const { return accounting_.path(); }

 private:
  bench::AccountingFolder accounting_;
};

// The resident size now, at its peak, and of it the pages of files (the program's code, libraries, fonts),
// in MB, from /proc/self/status.
struct Resident {
  double now = 0, peak = 0, files = 0, heapInUse = 0, heap = 0;
};
Resident residentMB() {
  QFile status(QStringLiteral("/proc/self/status"));
  status.open(QIODevice::ReadOnly);
  Resident r;
  for (const QByteArray& line : status.readAll().split('\n')) {
    const int colon = int(line.indexOf(':'));
    const double mb = line.mid(colon + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    if (line.startsWith("VmRSS:")) r.now = mb;
    if (line.startsWith("VmHWM:")) r.peak = mb;
    if (line.startsWith("RssFile:")) r.files = mb;
  }
  const struct mallinfo2 heap = mallinfo2();
  r.heapInUse = double(heap.uordblks) / (1 << 20);
  r.heap = double(heap.arena) / (1 << 20);
  return r;
}

// A line of the trace file, when one is asked for.
bool tracing() { return !qEnvironmentVariableIsEmpty("CAIWU_BENCH_TRACE"); }
void traceLine(const QString& line) {
  QFile trace(qEnvironmentVariable("CAIWU_BENCH_TRACE"));
  trace.open(QIODevice::Append);
  trace.write(line.toUtf8() + '\n');
}

// A step of the day, with its events; its resident size now, at its peak and of files traced.
void step(const char* what, const std::function<void()>& action) {
  action();
  QApplication::processEvents();
  if (!tracing()) return;
  const Resident r = residentMB();
  traceLine(QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(QLatin1String(what), -28)
                .arg(r.now, 7, 'f', 1)
                .arg(r.peak, 7, 'f', 1)
                .arg(r.files, 7, 'f', 1)
                .arg(r.heapInUse, 7, 'f', 1)
                .arg(r.heap, 7, 'f', 1));
}

// With a trace asked for, the checksum of every file of the data folder as the day leaves it: a change that
// only releases memory leaves them as they were.
void traceFolder() {
  if (!tracing()) return;
  for (const QString& name : QDir(dataFolder()).entryList(QDir::Files, QDir::Name)) {
    QFile f(dataFilePath(name));
    f.open(QIODevice::ReadOnly);
    traceLine(name + ' ' + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex()));
  }
}

// Back to the main window, as a window's own exit leaves it.
void backToMain() { showOnly(vorn2()); }
// A menu command of the main window, given from the main window: a user leaves the window in use first.
void command(const char* action) {
  if (visibleWindow() != &vorn2()) backToMain();
  QAction* a = vorn2().findChild<QAction*>(QString::fromLatin1(action));
  if (!a) qFatal("no menu command %s", action);
  a->trigger();
}

// The bookkeeper's day, as the first command of a new process on the folder: log in, each system unlocked
// with its administrator's password, then the windows of every system in turn.
BENCH_STEP(workingDay) {
  return bench::wallMs([] {
    bench::answerYesToAll(bench::AccountingStartMonth);
    step("login", [] {
      bench::startProgram();  // the files as login opens them, whatever came up before
      Globals& g = G();
      g.FixedAssetAdminUnlocked = g.InventoryAdminUnlocked = g.PayrollAdminUnlocked = -1;
    });
    // Accounting: the whole month in the voucher window and the voucher list, the chart, a detail ledger,
    // the statements.
    step("voucher entry", [] { command("cd21"); });
    step("voucher entry left", [] { vorn4().an3_Click(); });  // nothing changed: no compaction, no posting
    step("voucher list", [] { command("cd35"); });
    step("voucher list left", [] { vorn8().an4_Click(); });
    step("posting", [] {
      an3b();
      an3a();
      postable().clear();  // as the voucher window's exit, which posts, leaves it
    });
    step("chart", [] { command("cd11"); });
    step("chart printed", [] { vorn3().dy1_Click(); });
    step("chart left", backToMain);
    step("detail ledger chooser", [] { command("cd44"); });
    step("detail ledger", [] { vorn5().bk->setCurrentRow(std::min(100, vorn5().bk->count() - 1)); });
    step("detail ledger printed", [] { vorn5().dy1_Click(); });
    step("every detail ledger printed", [] { vorn5().dy2_Click(); });
    step("detail ledger left", [] {
      if (vorn5().Fm1->isVisible()) vorn5().an2_Click();
      vorn5().an3_Click();
    });
    step("general accounts table", [] { command("cd31"); });
    step("balance sheet", [] { command("cd361"); });
    step("balance sheet printed", [] { vorn12().an2_Click(); });
    step("income statement", [] { command("cd363"); });
    step("statements left", backToMain);
    // Fixed assets: the card list and the tables.
    for (const char* action : {"cd53", "CD541", "CD542", "cd543", "cd544", "cd551", "CD552"})
      step(action, [action] { command(action); });
    step("asset register printed", [] {
      command("CD552");
      vorn11().dy1_Click();
    });
    step("assets left", backToMain);
    // Inventory: the catalogue, the documents, the detail lists.
    step("costing run", [] { command("cd632"); });
    step("catalogue", [] { command("cd62"); });
    step("catalogue printed", [] { vorn14().dy1_Click(); });
    step("catalogue left", [] { vorn14().an3_Click(); });
    step("documents", [] { command("cd631"); });
    step("documents left", [] { vorn14().ah4_Click(); });
    step("movement table printed", [] {
      command("cd641");
      vorn14().dy3_Click();
    });
    for (const char* action : {"cd645", "cd646"}) step(action, [action] { command(action); });
    step("inventory left", backToMain);
    // Payroll: the personal data and the tables of every level.
    step("payroll calculation", [] { command("cd732"); });
    for (const char* action : {"cd731", "cd741", "cd742", "cd743"}) step(action, [action] { command(action); });
    step("payroll table printed", [] { static_cast<PayrollTablesWindow&>(vorn10()).dy1_Click(); });
    step("payroll left", backToMain);
    // The month closed in every system.
    step("asset close", [] { command("cd515"); });
    step("inventory close", [] { command("cd616"); });
    step("payroll close", [] { command("cd733"); });
    step("accounting close", [] {
      command("cd16");
      int enter = 13;
      vorn2().ww1_KeyDown(enter, 0);  // the close password (none)
      vorn4().fm2_MouseMove(0, 0, 0, 0);  // the question answered as the mouse moves over the panel
    });
    step("closes left", backToMain);
    traceFolder();
  });
}

// An empty Qt program with one shown widget: what Qt itself takes.
BENCH_STEP(emptyProgram) {
  QWidget w;
  return bench::wallMs([&w] {
    w.resize(800, 600);
    w.show();
    QApplication::processEvents();
  });
}

// The folder of that size, made once per process.
WholeFolder& folder(bool largest) {
  static std::map<bool, std::unique_ptr<WholeFolder>> folders;
  auto& f = folders[largest];
  if (!f) f = std::make_unique<WholeFolder>(largest);
  return *f;
}

// The day on the folder of that size, its printouts removed (or kept beside the trace).
bench::Fresh dayOn(bool largest) {
  const QString dir = folder(largest).path();
  const bench::Fresh day = bench::freshRun(QStringLiteral("workingDay"), dir);
  // The printouts go, or with CAIWU_BENCH_TRACE beside the trace, to be compared.
  const QString kept = QFileInfo(qEnvironmentVariable("CAIWU_BENCH_TRACE")).absolutePath();
  for (const QString& pdf : QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
    if (tracing()) QFile::remove(QDir(kept).filePath(pdf)), QFile::rename(QDir(dir).filePath(pdf), QDir(kept).filePath(pdf));
    QFile::remove(QDir(dir).filePath(pdf));
  }
  return day;
}

void BM_PeakMemory(benchmark::State& state) {
  bench::Fresh day, smallest;
  for (auto _ : state) day = dayOn(true), smallest = dayOn(false);
  if (day.peakMB == 0 || smallest.peakMB == 0) return state.SkipWithError("the day's process failed");
  bench::report(state, day.peakMB, bench::SessionPeakMB, "peak_MB");
  const double above = day.peakMB - smallest.peakMB;
  state.counters["above_smallest_MB"] = above;
  state.counters["budget_above_smallest_MB"] = bench::AboveSmallestDayMB;
  state.counters["within"] = day.peakMB <= bench::SessionPeakMB && above <= bench::AboveSmallestDayMB ? 1 : 0;
  state.counters["day_ms"] = day.ms;
}
void BM_PeakMemory_Smallest(benchmark::State& state) {
  bench::Fresh day;
  for (auto _ : state) day = dayOn(false);
  if (day.peakMB == 0) return state.SkipWithError("the day's process failed");
  bench::report(state, day.peakMB, bench::SessionPeakMB, "peak_MB");
  state.counters["day_ms"] = day.ms;
}
void BM_PeakMemory_EmptyProgram(benchmark::State& state) {
  bench::Fresh empty;
  for (auto _ : state) empty = bench::freshRun(QStringLiteral("emptyProgram"), QDir::currentPath());
  state.counters["peak_MB"] = empty.peakMB;
}

BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory_Smallest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory_EmptyProgram)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN()
