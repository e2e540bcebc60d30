// Login on the largest accounting month (1799 accounts, 32766 voucher lines): the empty password given with
// Enter, up to the main window drawn and the events the login leaves done, as the user waits for the main
// window: against the 100 ms of a window, as the first command of a new process (ms) and in this process
// (warm_ms).
#include "accounting_data.h"
#include "app/login_window.h"
#include "application_main.h"

BENCH_STEP(login) {
  bench::answerYesToAll(bench::AccountingStartMonth);
  files().closeAll();
  windows::resetAll();
  resetGlobals();
  LoginWindow& w = vorn1();
  QApplication::processEvents();
  return bench::wallMs([&w] {
    w.an1_Click();
    QApplication::processEvents();
    QApplication::processEvents();
  });
}

namespace {

void BM_Login(benchmark::State& state) { bench::measureStep(state, "login", bench::WindowMs); }
BENCHMARK(BM_Login)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
