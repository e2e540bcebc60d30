// The voucher windows at the largest sizes (1799 accounts, 32766 voucher lines in about 10 000 vouchers, 599
// units and items), driven as a user drives them: each step timed as the first command of a new process on
// the generated folder (ms, beside its budget, with that process's peak memory) and in this process on the
// folder restored (warm_ms, the median of a few runs).
//
//   voucher window (记账凭证增删或修改): opening it, a voucher picked from its list, one voucher deleted, the
//     exit after that deletion (compaction, posting, missing numbers), the voucher printed, a key in the account
//     pick list of a new voucher's first line that begins no account's code;
//   voucher categories (凭证类别设置): opening them;
//   voucher list (凭证浏览): opening it, End on its scroll bar, a voucher opened in the view.
#include <QKeyEvent>

#include "accounting_data.h"
#include "application_main.h"
#include "print_recorder.h"
#include "window_steps.h"
#include "vouchers/category_window.h"
#include "vouchers/voucher_list_window.h"
#include "vouchers/voucher_window.h"

namespace {

using bench::startProgram;
using bench::trigger;
using bench::wallMs;

void events() { QApplication::processEvents(); }

// The voucher window open on the month, its voucher list's row `row` picked (loaded into the entry screen).
void openAndPick(int row) {
  trigger("cd21");
  vorn4().Li1->setCurrentRow(row);
  events();
}

// A key typed where the focus is (a figure or Enter), with the events it leaves.
void typeKey(QChar text) {
  QWidget* target = QApplication::focusWidget();
  const auto key = text == QLatin1Char('\r') ? Qt::Key_Return : Qt::Key(text.unicode());
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
  events();
}

}  // namespace

BENCH_STEP(openVoucherWindow) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  return wallMs([] { trigger("cd21"); });
}

BENCH_STEP(pickVoucher) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  trigger("cd21");
  return wallMs([] {
    vorn4().Li1->setCurrentRow(5000);
    events();
  });
}

BENCH_STEP(deleteVoucher) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  openAndPick(0);
  return wallMs([] {
    vorn4().an5_Click();
    events();
  });
}

BENCH_STEP(leaveAfterDeletion) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  openAndPick(0);
  vorn4().an5_Click();
  events();
  return wallMs([] {
    vorn4().an3_Click();
    events();
  });
}

// The voucher printed; `jobs`, when given, receives the jobs it printed.
double printVoucher(bench::Jobs* jobs) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  openAndPick(5000);
  if (jobs) {  // the pages, for the PDF engine's time
    *jobs = bench::recordedJobs([] { vorn4().dy1_Click(); });
    return 0;
  }
  const bench::ToPaper paper;
  return bench::stepMs([] { vorn4().dy1_Click(); });
}
BENCH_STEP(printVoucher) { return printVoucher(nullptr); }

// In a new voucher (its day typed, Enter up to the first line's summary) the account pick list opened by the
// "…" of the first line's account; then a key that begins no account's code: the list searches every row.
BENCH_STEP(keyInAccountPick) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  trigger("cd21");
  VoucherWindow& w = vorn4();
  for (const QChar c : QStringLiteral("15\r\r")) typeKey(c);  // the day, the category
  w.wb3->clear();  // a number no voucher of the month holds
  for (const QChar c : QStringLiteral("9999\r")) typeKey(c);
  w.wb6x_Click(1);
  events();
  return wallMs([] { typeKey(QLatin1Char('9')); });
}

BENCH_STEP(openCategories) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  return wallMs([] { trigger("cd261"); });
}

BENCH_STEP(openVoucherList) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  return wallMs([] { trigger("cd35"); });
}

// End on the list's scroll bar: the last 22 vouchers shown.
BENCH_STEP(endOfVoucherList) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  trigger("cd35");
  return wallMs([] {
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(vorn8().gd, &end);
    events();
  });
}

// A voucher opened from the list in the view.
BENCH_STEP(viewVoucher) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  startProgram();
  trigger("cd35");
  return wallMs([] {
    vorn8().wb_Click(5);
    events();
  });
}

namespace {

void BM_OpenVoucherWindow(benchmark::State& state) { bench::measureStep(state, "openVoucherWindow", bench::WindowMs); }
void BM_PickVoucher(benchmark::State& state) { bench::measureStep(state, "pickVoucher", bench::KeystrokeMs); }
void BM_DeleteVoucher(benchmark::State& state) {
  bench::useFolder(bench::LargestMonth);
  bench::measureStep(state, "deleteVoucher", bench::commandBudget(bench::filesOnceOf({"PZ2008.5"})));
}
void BM_LeaveAfterDeletion(benchmark::State& state) {
  bench::useFolder(bench::LargestMonth);
  bench::measureStep(state, "leaveAfterDeletion",
                     bench::commandBudget(bench::filesOnceOf({"PZ2008.5", "ZH2008.5", "lbfs"}, true)));
}
// Beside Qt's PDF engine drawing the same pages as the first command of a new process.
void BM_PrintVoucher(benchmark::State& state) {
  const bench::AccountingFolder& folder = bench::useFolder(bench::LargestMonth);
  double deviceMs = 0;
  {
    bench::Jobs jobs;
    printVoucher(&jobs);
    deviceMs = bench::firstCommandDeviceMs(jobs, folder.path());
  }
  bench::measureStep(state, "printVoucher", bench::printoutBudget(deviceMs));
  state.counters["device_ms"] = deviceMs;
}
void BM_KeyInAccountPick(benchmark::State& state) {
  bench::measureStep(state, "keyInAccountPick", bench::KeystrokeMs);
}
void BM_OpenCategories(benchmark::State& state) { bench::measureStep(state, "openCategories", bench::WindowMs); }
void BM_OpenVoucherList(benchmark::State& state) { bench::measureStep(state, "openVoucherList", bench::WindowMs); }
void BM_EndOfVoucherList(benchmark::State& state) { bench::measureStep(state, "endOfVoucherList", bench::KeystrokeMs); }
void BM_ViewVoucher(benchmark::State& state) { bench::measureStep(state, "viewVoucher", bench::KeystrokeMs); }

BENCHMARK(BM_OpenVoucherWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickVoucher)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteVoucher)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaveAfterDeletion)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintVoucher)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyInAccountPick)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCategories)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenVoucherList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndOfVoucherList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewVoucher)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
