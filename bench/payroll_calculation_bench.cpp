// Personal data entry, the payroll calculation and the month close on the largest payroll month (1800 rows on
// three levels, 1681 employees, every item and deduction in use), driven as a user drives them from the main
// window: the opening of personal data entry (the window made at its first showing) against 100 ms; a pick of
// an employee, End in the employee list and Enter in a value cell against 16 ms; leaving personal data entry
// (every row written back), the calculation and the month close against 100 ms or twice reading and writing the
// month's files once. Each as the first command of a new process on the generated folder (ms), and in this
// process (warm_ms).
#include "application_main.h"
#include "payroll/payroll_window.h"
#include "payroll_data.h"

namespace {

PayrollWindow& w() { return vorn7(); }

// Personal data entry open, untimed.
void openPersonalData() {
  bench::startPayroll();
  bench::trigger("cd731");
}

}  // namespace

BENCH_STEP(openPersonalData) {
  bench::startPayroll();
  return bench::wallMs([] { bench::trigger("cd731"); });
}

BENCH_STEP(pickEmployee) {
  openPersonalData();
  bench::focus(w().Li5);
  return bench::wallMs([] {
    w().Li5->setCurrentRow(840);
    QApplication::processEvents();
  });
}

BENCH_STEP(personalDataEnd) {
  openPersonalData();
  bench::focus(w().Li5);
  return bench::wallMs([] { bench::pressKey(w().Li5, Qt::Key_End); });
}

BENCH_STEP(personalDataEnter) {
  openPersonalData();
  w().Li5->setCurrentRow(840);
  bench::focus(w().db[1]);
  return bench::wallMs([] { bench::pressKey(w().db[1], Qt::Key_Return); });
}

// 退 出 after one employee's base amount was typed.
BENCH_STEP(leavePersonalData) {
  openPersonalData();
  w().Li5->setCurrentRow(840);
  w().db[1]->setText(QStringLiteral("4321"));
  w().db_LostFocus(1);
  return bench::wallMs([] {
    w().an6_Click();
    QApplication::processEvents();
  });
}

// The calculation and the close after a session of personal data entry (opened and left), as the user meets
// them at the month's end.
void personalDataVisited() {
  bench::startPayroll();
  bench::visit("cd731", [] { w().an6_Click(); });
}

BENCH_STEP(calculation) {
  personalDataVisited();
  return bench::wallMs([] { bench::trigger("cd732"); });
}

BENCH_STEP(monthClose) {
  personalDataVisited();
  return bench::wallMs([] { bench::trigger("cd733"); });
}

namespace {

void BM_OpenPersonalData(benchmark::State& state) {
  bench::measureStep(state, "openPersonalData", bench::WindowMs);
}
void BM_PickEmployee(benchmark::State& state) { bench::measureStep(state, "pickEmployee", bench::KeystrokeMs); }
void BM_PersonalDataEnd(benchmark::State& state) {
  bench::measureStep(state, "personalDataEnd", bench::KeystrokeMs);
}
void BM_PersonalDataEnter(benchmark::State& state) {
  bench::measureStep(state, "personalDataEnter", bench::KeystrokeMs);
}
void BM_LeavePersonalData(benchmark::State& state) {
  bench::measureStep(state, "leavePersonalData", bench::payrollCommandBudget());
}
void BM_Calculation(benchmark::State& state) {
  bench::measureStep(state, "calculation", bench::payrollCommandBudget());
}
void BM_MonthClose(benchmark::State& state) {
  bench::measureStep(state, "monthClose", bench::payrollCommandBudget());
}

BENCHMARK(BM_OpenPersonalData)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickEmployee)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonalDataEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonalDataEnter)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeavePersonalData)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calculation)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthClose)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
