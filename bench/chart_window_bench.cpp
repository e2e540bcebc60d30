// The chart window at the largest sizes (1799 accounts, 599 units and items), driven as a user drives it:
// each step timed as the first command of a new process on the generated folder (ms, beside its budget, with
// that process's peak memory) and in this process on the folder restored (warm_ms, the median of a few runs).
//
//   openings for adding accounts (11), opening balances (13), journal accounts (17), managed accounts (141),
//     units (142) and items (143); End in the account list and the last account picked; the chart printed;
//     an account added and one deleted; an opening balance saved (the roll-up of its parents), and leaving
//     after such a save.
#include <QKeyEvent>

#include "accounting_data.h"
#include "accounts/chart_window.h"
#include "application_main.h"
#include "print_recorder.h"
#include "window_steps.h"

namespace {

using bench::startProgram;
using bench::trigger;
using bench::wallMs;

void events() { QApplication::processEvents(); }

double openChart(const char* command) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  return wallMs([command] { trigger(command); });
}

}  // namespace

BENCH_STEP(openChartForAccounts) { return openChart("cd11"); }
BENCH_STEP(openChartForBalances) { return openChart("cd13"); }
BENCH_STEP(openChartForJournal) { return openChart("cd17"); }
BENCH_STEP(openChartForManaged) { return openChart("cd141"); }
BENCH_STEP(openUnits) { return openChart("cd142"); }
BENCH_STEP(openItems) { return openChart("cd143"); }

// End in the account list, then the account under the selection picked.
BENCH_STEP(endOfChart) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  trigger("cd11");
  return wallMs([] {
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(vorn3().Li1, &end);
    events();
  });
}

// A new level-3 account 1070199 "新科目" typed and saved.
void addAccount() {
  ChartWindow& c = vorn3();
  c.wb2->setText(QStringLiteral("1070199"));
  c.wb2_LostFocus();
  c.wb1->setText(QStringLiteral("新科目"));
  c.wb1_LostFocus();
  c.an1_Click();
  events();
}

BENCH_STEP(addAccount) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  trigger("cd11");
  return wallMs(addAccount);
}

// The account just added, which nothing uses yet, deleted.
BENCH_STEP(deleteAccount) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  trigger("cd11");
  addAccount();
  ChartWindow& c = vorn3();
  c.Li1->setFocus();  // a click on the list takes the focus from the code box first
  events();
  for (int row = 1; row < c.ChartListCount; ++row)
    if (c.rowCode(row) == QStringLiteral("1070199")) c.Li1->setCurrentRow(row - 1);
  events();
  return wallMs([&c] {
    c.an4_Click();
    events();
  });
}

// Keys typed into a box one by one, as a user types them.
void typeInto(QWidget* box, const QString& keys) {
  box->setFocus();
  for (const QChar k : keys) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key(k.unicode()), Qt::NoModifier, QString(k));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key(k.unicode()), Qt::NoModifier, QString(k));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
  }
  events();
}

// The chart window open on the opening balances, the first account of the list picked and the accumulated amount
// of May (this month's part of them) typed for it.
ChartWindow& balanceTyped() {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  trigger("cd13");
  ChartWindow& c = vorn3();
  c.Li1->setCurrentRow(0);
  events();
  typeInto(c.wb5, QStringLiteral("123.45"));
  return c;
}

// The amount saved by a click on 保存, with its repaint: the account, its month-end balance and its parents' sums
// written.
BENCH_STEP(saveBalances) {
  ChartWindow& c = balanceTyped();
  return wallMs([&c] {
    c.an1->click();
    events();
  });
}

// The amount saved, then the window left.
BENCH_STEP(leaveAfterBalances) {
  ChartWindow& c = balanceTyped();
  c.an1->click();
  events();
  return wallMs([&c] {
    c.an3_Click();
    events();
  });
}

// The chart printed; `jobs`, when given, receives the jobs it printed.
double printChart(bench::Jobs* jobs) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  trigger("cd11");
  if (jobs) {  // the pages, for the PDF engine's time
    *jobs = bench::recordedJobs([] { vorn3().dy1_Click(); });
    return 0;
  }
  const bench::ToPaper paper;
  return bench::stepMs([] { vorn3().dy1_Click(); });
}
BENCH_STEP(printChart) { return printChart(nullptr); }

namespace {

void opening(benchmark::State& state, const char* step) { bench::measureStep(state, step, bench::WindowMs); }
void BM_OpenChartForAccounts(benchmark::State& state) { opening(state, "openChartForAccounts"); }
void BM_OpenChartForBalances(benchmark::State& state) { opening(state, "openChartForBalances"); }
void BM_OpenChartForJournal(benchmark::State& state) { opening(state, "openChartForJournal"); }
void BM_OpenChartForManaged(benchmark::State& state) { opening(state, "openChartForManaged"); }
void BM_OpenUnits(benchmark::State& state) { opening(state, "openUnits"); }
void BM_OpenItems(benchmark::State& state) { opening(state, "openItems"); }
void BM_EndOfChart(benchmark::State& state) { bench::measureStep(state, "endOfChart", bench::KeystrokeMs); }
void command(benchmark::State& state, const char* step, const QStringList& files) {
  bench::useFolder(bench::LargestMonth);
  bench::measureStep(state, step, bench::commandBudget(bench::filesOnceOf(files, true)));
}
void BM_AddAccount(benchmark::State& state) { command(state, "addAccount", {"ZH2008.5", "lbfs"}); }
void BM_DeleteAccount(benchmark::State& state) { command(state, "deleteAccount", {"ZH2008.5", "lbfs"}); }
void BM_SaveBalances(benchmark::State& state) { command(state, "saveBalances", {"ZH2008.5"}); }
void BM_LeaveAfterBalances(benchmark::State& state) { command(state, "leaveAfterBalances", {"ZH2008.5"}); }
// Beside Qt's PDF engine drawing the same pages as the first command of a new process.
void BM_PrintChart(benchmark::State& state) {
  const bench::AccountingFolder& folder = bench::useFolder(bench::LargestMonth);
  double deviceMs = 0;
  {
    bench::Jobs jobs;
    printChart(&jobs);
    deviceMs = bench::firstCommandDeviceMs(jobs, folder.path());
  }
  bench::measureStep(state, "printChart", bench::printoutBudget(deviceMs));
  state.counters["device_ms"] = deviceMs;
}

BENCHMARK(BM_OpenChartForAccounts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChartForBalances)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChartForJournal)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChartForManaged)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenUnits)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenItems)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndOfChart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddAccount)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAccount)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBalances)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaveAfterBalances)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintChart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
