// The windows that read a whole month, driven as a user drives them (offscreen), on the tiny month (21
// accounts, 100 voucher lines) and on a quarter, half and the whole of the largest month (1799 accounts,
// 32766 voucher lines in about 10 000 vouchers, 599 units and items): the activation of the voucher
// window, of the chart window for adding accounts (11) and for opening balances (13), of the voucher
// list, a deletion in the voucher window and leaving it with its compaction and posting. Each beside the
// floor of reading (for the exit also writing, with the same flushes) the files it touches, in the same
// run. The argument of each benchmark is the size in quarters of the largest month, 0 for the tiny one.
// The chart window is also opened on a chart that just fills its list (the _screenful variants, argument
// ScreenfulChart), otherwise the tiny month: the fixed cost of the window with a full screen of rows.
//
// Peak memory: BM_PeakMemory starts this program again on the generated folder and reports, as peak_MB,
// the peak resident size (VmHWM) of that run with the whole month open in the voucher window and then in
// the voucher list.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <map>
#include <vector>

#include "accounts/chart_window.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "bench_data.h"
#include "paired.h"
#include "common/app_setup.h"
#include "common/window.h"
#include "platform/dialogs.h"
#include "app/months.h"
#include "store/record_types.h"
#include "vouchers/voucher_list_window.h"
#include "vouchers/voucher_window.h"

namespace {

// The size argument of a month whose chart fills the chart window's list in both modes with the rows the
// largest month shows first: one level-1 account, three level-2 accounts of 15 level-3 accounts each (49
// accounts, 45 without sub-accounts, more than the 40 rows the list shows, so it scrolls as the largest
// does); the lines and units are those of the tiny month.
constexpr int ScreenfulChart = -1;

// Every question is answered Yes, every input box with the start month.
class YesToAll : public DialogHandler {
 public:
  Answer ask(const QString&, const QString&, Buttons buttons, Answer) override {
    return buttons == Buttons::OkCancel ? Answer::Ok : buttons == Buttons::OkOnly ? Answer::Ok : Answer::Yes;
  }
  QString inputBox(const QString&, const QString&, const QString&) override { return QStringLiteral("2008.05"); }
};

void syncFolder() {
  const int fd = ::open(QFile::encodeName(dataFolder()).constData(), O_RDONLY | O_DIRECTORY);
  ::fsync(fd);
  ::close(fd);
}

// A new run of the program in the current directory, logged in, the main window showing.
void startProgram() {
  files().closeAll();
  windows::resetAll();
  resetGlobals();
  vorn1().an1_Click();
}

void trigger(const char* action) {
  vorn2().findChild<QAction*>(QString::fromLatin1(action))->trigger();
  QApplication::processEvents();
}

// One data folder per size, kept whole in memory so that a benchmark that changes it starts afresh.
struct Month {
  QTemporaryDir dir;
  QMap<QString, QByteArray> saved;
  int lines = 0;

  explicit Month(int quarters) {
    QDir::setCurrent(dir.path());
    FileSystemObject::CreateFolder(dataFolder());
    // The start month with its default data, then the generated month over it.
    startProgram();
    trigger("cd152");
    files().closeAll();
    QFile::remove(monthFilePath("ZH", 2008, 5));
    QFile::remove(monthFilePath("PZ", 2008, 5));
    bench::MonthSize size;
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
    bench::writeLargeMonth(size);
    lines = size.lines;
    Globals& g = G();
    files().open(HG_FILE, monthFilePath("HG", 2008, 5), reclen::HG);
    QByteArray hg;
    for (int k = 1; k <= units; ++k) {
      UnitItemRecord r;
      r.PartyCode = QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
      r.PartyName = QStringLiteral("往来单位%1").arg(k);
      r.ItemCode = r.PartyCode;
      r.ItemName = QStringLiteral("费用项目%1").arg(k);
      r.ItemAccountCode = QStringLiteral("101");
      if (k == 1) r.PartyCount = r.ItemCount = units + 1;
      hg += r.encode();
    }
    files().file(HG_FILE).writeRange(1, hg);
    files().open(LBFS_FILE, dataFilePath("lbfs"), reclen::LBFS);
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& r) {
      r.PeriodAccountCount = g.AccountCount;
      r.PeriodVoucherCount = g.VoucherLineCount;
      r.ListCount = 2;  // one voucher category, 记
      r.VoucherCategoryName = QStringLiteral("记");
      r.VoucherCategoryLastNumber = 0;
    });
    files().closeAll();
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) {
      QFile f(dataFilePath(name));
      f.open(QIODevice::ReadOnly);
      saved.insert(name, f.readAll());
    }
  }

  // The folder as generated, and the program started on it.
  void restore() {
    files().closeAll();
    windows::resetAll();
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files))
      if (!saved.contains(name)) QFile::remove(dataFilePath(name));
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
      QFile f(dataFilePath(it.key()));
      f.open(QIODevice::WriteOnly | QIODevice::Truncate);
      f.write(it.value());
    }
    startProgram();
  }
};

// Makes the month of that size the current directory and starts the program on it afresh.
Month& use(int quarters) {
  static std::map<int, std::unique_ptr<Month>> months;
  auto& m = months[quarters];
  files().closeAll();
  windows::resetAll();
  if (!m) m = std::make_unique<Month>(quarters);
  QDir::setCurrent(m->dir.path());
  m->restore();
  return *m;
}

QByteArray readWhole(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// ---- Floors ----

// What an activation of the voucher window must read: ZH, HG and PZ once, and lbfs.
void readZhHgPz() {
  for (const char* prefix : {"ZH", "HG", "PZ"}) {
    QByteArray b = readWhole(monthFilePath(prefix, 2008, 5));
    benchmark::DoNotOptimize(b.data());
  }
  QByteArray b = readWhole(dataFilePath("lbfs"));
  benchmark::DoNotOptimize(b.data());
}
void BM_Floor_ReadZhHgPz(benchmark::State& state) {
  use(int(state.range(0)));
  for (auto _ : state) readZhHgPz();
}

// What the chart window must read: ZH once.
void readZh() {
  QByteArray b = readWhole(monthFilePath("ZH", 2008, 5));
  benchmark::DoNotOptimize(b.data());
}
void BM_Floor_ReadZh(benchmark::State& state) {
  use(int(state.range(0)));
  for (auto _ : state) readZh();
}

// What the voucher list must read: ZH and PZ once, and lbfs.
void readZhPz() {
  for (const char* prefix : {"ZH", "PZ"}) {
    QByteArray b = readWhole(monthFilePath(prefix, 2008, 5));
    benchmark::DoNotOptimize(b.data());
  }
  QByteArray b = readWhole(dataFilePath("lbfs"));
  benchmark::DoNotOptimize(b.data());
}
void BM_Floor_ReadZhPz(benchmark::State& state) {
  use(int(state.range(0)));
  for (auto _ : state) readZhPz();
}

// What the exit after a deletion must read and write: PZ read and written anew through its twin
// (flushed, renamed, the folder flushed), ZH read and written, PZ written once more with the posting order.
void BM_Floor_ExitReadWrite(benchmark::State& state) {
  use(int(state.range(0)));
  const QString pz = monthFilePath("PZ", 2008, 5), twin = monthFilePath("PZB", 2008, 5);
  const QString zh = monthFilePath("ZH", 2008, 5);
  for (auto _ : state) {
    const QByteArray lines = readWhole(pz);
    {
      QFile f(twin);
      f.open(QIODevice::WriteOnly | QIODevice::Truncate);
      f.write(lines);
      f.flush();
      ::fsync(f.handle());
    }
    QFile::remove(pz);
    QFile::rename(twin, pz);
    syncFolder();
    QByteArray accounts = readWhole(zh);
    for (const auto& [path, bytes] : {std::pair{zh, accounts}, std::pair{pz, lines}}) {
      QFile f(path);
      f.open(QIODevice::ReadWrite);
      f.write(bytes);
    }
  }
}

// ---- The windows ----

// The main window showing, the window opened from its menu; the time covers the activation and the
// events that follow it (layout and painting). Between two openings the window is left by its own exit.
template <class Leave>
void timeOpening(benchmark::State& state, const char* action, Leave leave, bool firstTime = false) {
  use(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    if (firstTime) {
      windows::resetAll();
      showOnly(vorn2());
    }
    QApplication::processEvents();
    state.ResumeTiming();
    trigger(action);
    state.PauseTiming();
    leave();
    state.ResumeTiming();
  }
}

// ---- The same openings paired: what the size of the month adds ----
//
// The openings above are timed one size after another, so a change of the machine's pace between them
// (a virtual machine's processor shared with others moves by a half for hundreds of openings) goes into
// the comparison of the sizes. Here one benchmark takes the size part itself: each round times a block of
// openings on the small month and one on the large month, in turn (small first in one round, large
// first in the next), and a block of the floor's reads on the large month. It reports the medians over
// the rounds of the small and large openings (small_ms, large_ms), of their difference in each round
// (size_ms) and of the floor (floor_ms): the size part within its target when size_ms is at most
// 3 · floor_ms, which it reports as allowed_ms. Times are the CPU time of this thread.

template <class Leave, class Floor>
void timePaired(benchmark::State& state, const char* action, Leave leave, Floor floor, bool firstTime, int small) {
  // The median time of a block of openings on the month of that size, after one opening not timed.
  auto block = [&](int quarters) {
    use(quarters);
    return bench::blockMedian([&] { trigger(action); }, [&] {
      if (firstTime) {
        windows::resetAll();
        showOnly(vorn2());
      }
      QApplication::processEvents();
    }, leave);
  };
  std::vector<double> smalls, larges, sizes, floors;
  for (auto _ : state) {
    for (int round = 0; round < bench::PairedRounds; ++round) {
      const auto [s, l] = bench::inTurn(round, [&] { return block(small); }, [&] { return block(4); });
      use(4);
      const double f = bench::blockMedian(floor);
      smalls.push_back(s);
      larges.push_back(l);
      sizes.push_back(l - s);
      floors.push_back(f);
    }
  }
  const double floorMs = 1e3 * bench::median(floors);
  state.counters["small_ms"] = 1e3 * bench::median(smalls);
  state.counters["large_ms"] = 1e3 * bench::median(larges);
  state.counters["size_ms"] = 1e3 * bench::median(sizes);
  state.counters["floor_ms"] = floorMs;
  state.counters["allowed_ms"] = 3 * floorMs;
}

// 退 出 of the voucher window, and of its list of missing numbers when it shows one.
void leaveVoucherWindow() {
  vorn4().an3_Click();
  if (vorn4().hm1->isVisible()) vorn4().an4_Click();
}

void BM_OpenVoucherWindow(benchmark::State& state) {
  int vouchers = 0;
  timeOpening(state, "cd21", [&] {
    vouchers = vorn4().VoucherListCount - 1;
    leaveVoucherWindow();
  });
  state.counters["vouchers"] = vouchers;
}

// The first opening: the window is made (its load) and activated.
void BM_OpenVoucherWindowFirstTime(benchmark::State& state) { timeOpening(state, "cd21", leaveVoucherWindow, true); }

void BM_OpenChartForAccounts(benchmark::State& state) {
  timeOpening(state, "cd11", [] { vorn3().an3_Click(); });
}
void BM_OpenChartForBalances(benchmark::State& state) {
  timeOpening(state, "cd13", [] { vorn3().an3_Click(); });
}

void BM_OpenVoucherList(benchmark::State& state) {
  int vouchers = 0;
  timeOpening(state, "cd35", [&] {
    vouchers = vorn8().VoucherListCount - 1;
    vorn8().an4_Click();
  });
  state.counters["vouchers"] = vouchers;
}

// The openings above paired with their floors (see timePaired): the largest month against the tiny one,
// the chart window against the chart that fills its list.
void BM_Paired_OpenVoucherWindowFirstTime(benchmark::State& state) {
  timePaired(state, "cd21", leaveVoucherWindow, readZhHgPz, true, 0);
}
void BM_Paired_OpenVoucherWindow(benchmark::State& state) {
  timePaired(state, "cd21", leaveVoucherWindow, readZhHgPz, false, 0);
}
void BM_Paired_OpenChartForAccounts(benchmark::State& state) {
  timePaired(state, "cd11", [] { vorn3().an3_Click(); }, readZh, false, ScreenfulChart);
}
void BM_Paired_OpenChartForBalances(benchmark::State& state) {
  timePaired(state, "cd13", [] { vorn3().an3_Click(); }, readZh, false, ScreenfulChart);
}
void BM_Paired_OpenVoucherList(benchmark::State& state) {
  timePaired(state, "cd35", [] { vorn8().an4_Click(); }, readZhPz, false, 0);
}

// 删 除 on the first voucher of the list (picked beforehand, outside the time).
void BM_DeleteVoucher(benchmark::State& state) {
  VoucherWindow* w = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    if (!w || w->Li1->count() < 2) {  // at first, and when the month ran out of vouchers: afresh
      use(int(state.range(0)));
      trigger("cd21");
      w = &vorn4();
    }
    w->Li1->setCurrentRow(0);
    QApplication::processEvents();
    state.ResumeTiming();
    w->an5_Click();
    QApplication::processEvents();
  }
}

// 退 出 after the first voucher was deleted: compaction, posting, missing numbers.
void BM_LeaveVoucherWindow(benchmark::State& state) {
  const int quarters = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    use(quarters);
    trigger("cd21");
    VoucherWindow& w = vorn4();
    w.Li1->setCurrentRow(0);
    w.an5_Click();
    QApplication::processEvents();
    state.ResumeTiming();
    w.an3_Click();
    QApplication::processEvents();
  }
}

// Peak resident memory of a program of its own (this one, started with --peak-memory-in=<folder>) that
// opens the month in the voucher window, leaves it, and opens it in the voucher list: the figure of the
// whole month, and the same on the tiny month for comparison.
double peakMemoryOf(int quarters) {
  use(quarters);
  QProcess p;
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-memory-in=") + QDir::currentPath()});
  p.waitForFinished(-1);
  return p.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

void BM_PeakMemory(benchmark::State& state) {
  double full = 0, tiny = 0;
  for (auto _ : state) {
    full = peakMemoryOf(4);
    tiny = peakMemoryOf(0);
  }
  state.counters["peak_MB"] = full;
  state.counters["peak_MB_tiny"] = tiny;
}

// The program's part of the measurement: prints the peak resident size in KB.
int openMonthAndReportPeak(const QString& folder) {
  QDir::setCurrent(folder);
  startProgram();
  trigger("cd21");
  vorn4().an3_Click();  // nothing changed: no compaction, no posting
  trigger("cd35");
  vorn8().an4_Click();
  // The peak of this program's own memory (getrusage would also count the pages of the benchmark that
  // started it, held at the fork).
  QFile status(QStringLiteral("/proc/self/status"));
  status.open(QIODevice::ReadOnly);
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) printf("%s\n", line.mid(6).trimmed().split(' ').first().constData());
  windows::resetAll();
  files().closeAll();
  return 0;
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Floor_ReadZhHgPz)->Apply(sizes);
BENCHMARK(BM_OpenVoucherWindow)->Apply(sizes);
BENCHMARK(BM_OpenVoucherWindowFirstTime)->Apply(sizes);
BENCHMARK(BM_Floor_ReadZh)->Apply(sizes);
BENCHMARK(BM_OpenChartForAccounts)->Apply(sizes);
BENCHMARK(BM_OpenChartForAccounts)->Name("BM_OpenChartForAccounts_screenful")->Arg(ScreenfulChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChartForBalances)->Apply(sizes);
BENCHMARK(BM_OpenChartForBalances)->Name("BM_OpenChartForBalances_screenful")->Arg(ScreenfulChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ReadZhPz)->Apply(sizes);
BENCHMARK(BM_OpenVoucherList)->Apply(sizes);
BENCHMARK(BM_DeleteVoucher)->Apply(sizes)->Iterations(200);
BENCHMARK(BM_Floor_ExitReadWrite)->Apply(sizes);
BENCHMARK(BM_LeaveVoucherWindow)->Apply(sizes)->Iterations(10);
BENCHMARK(BM_Paired_OpenVoucherWindowFirstTime)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired_OpenVoucherWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired_OpenChartForAccounts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired_OpenChartForBalances)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired_OpenVoucherList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Qt's notices of the offscreen platform ("does not support raise()") say nothing about the times.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(text));
}

int main(int argc, char** argv) {
  qInstallMessageHandler(quiet);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  setupApplication(app);
  YesToAll answers;
  setDialogHandler(&answers);
  const QString peakOption = QStringLiteral("--peak-memory-in=");
  for (int i = 1; i < argc; ++i)
    if (QString::fromLocal8Bit(argv[i]).startsWith(peakOption))
      return openMonthAndReportPeak(QString::fromLocal8Bit(argv[i]).mid(peakOption.size()));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  setDialogHandler(nullptr);
  windows::resetAll();
  files().closeAll();
  return 0;
}
