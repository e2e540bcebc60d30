// The two statements at the largest chart (1799 accounts), driven through their windows, each figure beside
// its budget: the opening of the balance sheet with a 60-character formula on every line of both halves (a
// window, 100 ms), also in a January where it fills and stores the 年初数, and of the income and expenditure
// statement with a formula on every line; the preview of each (a keystroke, 16 ms); the exit that stores
// the lines (a command, 100 ms); the printout (the recording device's own time and a half). Each also as the
// first command of a new process on the same folder (the window opened before, outside the time of the
// steps after the opening).
#include <QDir>
#include <QFile>

#include "application_main.h"
#include "bench_data.h"
#include "print_recorder.h"
#include "statements/balance_sheet_window.h"
#include "statements/income_statement_window.h"
#include "store/statement_line_record.h"
#include "window_steps.h"

namespace {

// The largest month as the month in use, May 2008 or January 2009 (the month's files copied there), with
// every line of both statements carrying a formula; in January no 年初数 are stored yet.
struct Statements {
  bench::DataFolder folder;
  bool january;

  explicit Statements(bool january) : january(january) {
    bench::writeLargeMonth();
    Globals& g = G();
    if (january) {
      files().closeAll();
      for (const char* prefix : {"ZH", "PZ"}) QFile::copy(monthFilePath(prefix, 2008, 5), monthFilePath(prefix, 2009, 1));
      g.CurrentYear = 2009;
      g.CurrentMonth = 1;
      bench::writePeriodList();
    }
    bench::openMonthInUse();
    // 15 terms of 4 characters over the level-1 accounts 101 .. 107, both kinds.
    QString sheet;
    for (int t = 0; t < 15; ++t) sheet += (t % 2 ? "+" : "#") + QString::number(101 + t % 7);
    // Level-1 and level-2 terms for the income and expenditure statement.
    QString lines;
    for (int t = 0; lines.size() + 6 <= 60; ++t)
      lines += t % 2 ? "+" + QString::number(101 + t % 7) : "." + QString::number(101 + t % 7) + "0" + QString::number(1 + t % 9);
    QByteArray cb;
    for (int k = 1; k <= 98; ++k) {
      StatementLineRecord r;
      r.LeftCode = r.RightCode = r.LeftName = r.RightName = r.Note = QStringLiteral("行");
      r.LeftFormula = k <= 38 ? sheet : lines;
      r.RightFormula = k <= 38 ? sheet : QStringLiteral("项目名称");
      r.LeftOpening = r.RightOpening = january ? 0 : 1;
      cb += r.encode();
    }
    files().file(CB_FILE).writeRange(1, cb);
    saved = cb;
  }
  QByteArray saved;  // CB as written, for a January to start again without its 年初数
  // CB back as written.
  void restore() const { files().file(CB_FILE).writeRange(1, saved); }
};

Statements& statementsOf(bool january) {
  static std::unique_ptr<Statements> s;
  if (!s || s->january != january) {
    windows::resetAll();
    s.reset();
    s = std::make_unique<Statements>(january);
  }
  return *s;
}

// The windows: 0 the balance sheet in May, 1 in January, 2 the income and expenditure statement.
struct Statement {
  const char* name;
  bool january;
  bool sheet;
};
const Statement Windows[] = {{"BalanceSheet", false, true}, {"BalanceSheetJanuary", true, true}, {"IncomeStatement", false, false}};

Window& windowOf(const Statement& s) { return s.sheet ? static_cast<Window&>(vorn12()) : vorn16(); }
void open(const Statement& s) {
  if (s.january) statementsOf(true).restore();
  showOnly(windowOf(s));
}
void preview(const Statement& s) { s.sheet ? vorn12().an3_Click() : vorn16().an3_Click(); }
void print(const Statement& s) { s.sheet ? vorn12().an2_Click() : vorn16().an2_Click(); }
void leave(const Statement& s) { s.sheet ? vorn12().an1_Click() : vorn16().an1_Click(); }

void BM_Open(benchmark::State& state) {
  const Statement& s = Windows[state.range(0)];
  state.SetLabel(s.name);
  statementsOf(s.january);
  double ms = 0;
  for (auto _ : state) ms = bench::medianMs(7, [&] { if (s.january) statementsOf(true).restore(); }, [&] { showOnly(windowOf(s)); });
  bench::report(state, ms, bench::WindowMs);
}

// A step of the window opened afresh before it: the preview (a keystroke), the exit that stores the lines
// into CB (a command).
void timeAfterOpening(benchmark::State& state, void (*step)(const Statement&), double budget) {
  const Statement& s = Windows[state.range(0)];
  state.SetLabel(s.name);
  statementsOf(s.january);
  double ms = 0;
  for (auto _ : state) ms = bench::medianMs(7, [&] { open(s); }, [&] { step(s); });
  bench::report(state, ms, budget);
}
void BM_Preview(benchmark::State& state) { timeAfterOpening(state, preview, bench::KeystrokeMs); }
void BM_Leave(benchmark::State& state) { timeAfterOpening(state, leave, bench::commandBudget(0)); }

// The statement opened and previewed: a printout is of the statement previewed.
void ready(const Statement& s) {
  open(s);
  preview(s);
}

// The printout of the statement previewed, and the recording device's own time for the same texts and lines.
std::pair<double, double> printAndDevice(const Statement& s) {
  const bench::YesAnswers yes;
  ready(s);
  const bench::Jobs jobs = bench::recordedJobs([&] { print(s); });
  const double deviceMs = bench::medianMs(7, [] {}, [&] { bench::replay(jobs); });
  const bench::ToPaper paper;
  const double ms = bench::medianMs(7, [&] { ready(s); }, [&] { print(s); });
  return {ms, deviceMs};
}

void BM_Print(benchmark::State& state) {
  const Statement& s = Windows[state.range(0)];
  state.SetLabel(s.name);
  statementsOf(s.january);
  std::pair<double, double> figures;
  for (auto _ : state) figures = printAndDevice(s);
  bench::report(state, figures.first, bench::printoutBudget(figures.second));
  state.counters["device_ms"] = figures.second;
}

// As the first command of a new process: the opening; the preview, the exit and the printout after the
// opening.
double firstOpen(int w) {
  bench::openMonthInUse();
  return bench::stepMs([&] { showOnly(windowOf(Windows[w])); });
}
double afterOpening(int w, void (*step)(const Statement&)) {
  bench::openMonthInUse();
  const bench::YesAnswers yes;
  const bench::ToPaper paper;
  showOnly(windowOf(Windows[w]));
  if (step == print) preview(Windows[w]);  // a printout is of the statement previewed
  QApplication::processEvents();
  return bench::stepMs([&] { step(Windows[w]); });
}
const bench::StepRegistration steps[] = {
    {"open0", [] { return firstOpen(0); }},
    {"open1", [] { return firstOpen(1); }},
    {"open2", [] { return firstOpen(2); }},
    {"preview0", [] { return afterOpening(0, preview); }},
    {"preview1", [] { return afterOpening(1, preview); }},
    {"preview2", [] { return afterOpening(2, preview); }},
    {"leave0", [] { return afterOpening(0, leave); }},
    {"leave1", [] { return afterOpening(1, leave); }},
    {"leave2", [] { return afterOpening(2, leave); }},
    {"print0", [] { return afterOpening(0, print); }},
    {"print1", [] { return afterOpening(1, print); }},
    {"print2", [] { return afterOpening(2, print); }},
};

void firstCommand(benchmark::State& state, const char* step, double budget) {
  const Statement& s = Windows[state.range(0)];
  state.SetLabel(s.name);
  statementsOf(s.january).restore();
  bench::reportFirstCommand(state, qPrintable(QStringLiteral("%1%2").arg(QLatin1String(step)).arg(state.range(0))), budget);
}
void BM_Open_FirstCommand(benchmark::State& state) { firstCommand(state, "open", bench::WindowMs); }
void BM_Preview_FirstCommand(benchmark::State& state) { firstCommand(state, "preview", bench::KeystrokeMs); }
void BM_Leave_FirstCommand(benchmark::State& state) { firstCommand(state, "leave", bench::commandBudget(0)); }
// Beside the device's own time for the same jobs as the first command of a new process.
void BM_Print_FirstCommand(benchmark::State& state) {
  const Statement& s = Windows[state.range(0)];
  statementsOf(s.january);
  const double deviceMs = bench::firstCommandDeviceMsOf([&] {
    ready(s);
    print(s);
  });
  firstCommand(state, "print", bench::printoutBudget(deviceMs));
  state.counters["device_ms"] = deviceMs;
}

void windows3(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond); }

BENCHMARK(BM_Open)->Apply(windows3);
BENCHMARK(BM_Open_FirstCommand)->Apply(windows3);
BENCHMARK(BM_Preview)->Apply(windows3);
BENCHMARK(BM_Preview_FirstCommand)->Apply(windows3);
BENCHMARK(BM_Leave)->Apply(windows3);
BENCHMARK(BM_Leave_FirstCommand)->Apply(windows3);
BENCHMARK(BM_Print)->Apply(windows3);
BENCHMARK(BM_Print_FirstCommand)->Apply(windows3);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
