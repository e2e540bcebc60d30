// The accounting month close and voucher pre-processing of the largest month (1799 accounts, 32766 voucher
// lines, 599 units and 599 items), through the voucher window as a user runs them, the close after a session of
// the month's windows. Timed as the first command
// of a new process on the generated folder (ms, beside its budget: 100 ms or twice reading and writing, with
// their flushes, the files the close reads and writes), and in this process (warm_ms).
#include <QMouseEvent>

#include "accounting_data.h"
#include "application_main.h"
#include "ledgers/ledger_window.h"
#include "vouchers/voucher_window.h"

// 结转至下月 after a session of the month's windows (the vouchers, a ledger's chooser): the close password (none)
// given, then the question answered Yes as the mouse moves over the panel.
BENCH_STEP(monthClose) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  bench::startProgram();
  bench::visit("cd21", [] {
    vorn4().an3_Click();
    if (vorn4().hm1->isVisible()) vorn4().an4_Click();
  });
  bench::visit("cd44", [] { vorn5().an3_Click(); });
  bench::trigger("cd16");
  int enter = 13;
  vorn2().ww1_KeyDown(enter, 0);
  return bench::wallMs([] {
    vorn4().fm2_MouseMove(0, 0, 0, 0);
    QApplication::processEvents();
  });
}

// 凭证预处理: the question answered Yes; June opened for voucher entry.
BENCH_STEP(preprocessing) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  bench::startProgram();
  return bench::wallMs([] { bench::trigger("cd263"); });
}

namespace {

const QStringList CloseFiles = {"ZH2008.5", "PZ2008.5", "HG2008.5", "CB2008.5", "lbfs"};

void BM_MonthClose(benchmark::State& state) {
  bench::useFolder(bench::LargestMonth);
  bench::measureStep(state, "monthClose", bench::commandBudget(bench::filesOnceOf(CloseFiles, true)));
}
void BM_Preprocessing(benchmark::State& state) {
  bench::useFolder(bench::LargestMonth);
  bench::measureStep(state, "preprocessing",
                     bench::commandBudget(bench::filesOnceOf({"ZH2008.5", "PZ2008.5", "lbfs"}, true)));
}

BENCHMARK(BM_MonthClose)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preprocessing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
