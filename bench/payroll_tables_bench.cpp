// The payroll tables window on the largest payroll month (1800 rows on three levels, 1681 employees, 26 figure
// columns), driven as a user drives it from the main window: the openings of the table of the employees and of
// the departments (the window made at its first showing) against 100 ms; End in the table against 16 ms; the
// table of the employees printed (34 sheets, to a recording device) against the recording device's own time
// for the same texts and lines and a half, both as the first command of a new process. Each as the first command
// of a new process on the generated folder (ms), and in this process (warm_ms).
#include "application_main.h"
#include "payroll/payroll_tables_window.h"
#include "payroll_data.h"
#include "print_recorder.h"

namespace {

PayrollTablesWindow& w() { return static_cast<PayrollTablesWindow&>(vorn10()); }


}  // namespace

BENCH_STEP(openEmployeeTable) {
  bench::startPayroll();
  return bench::wallMs([] { bench::trigger("cd743"); });
}

BENCH_STEP(openDepartmentTable) {
  bench::startPayroll();
  return bench::wallMs([] { bench::trigger("cd741"); });
}

BENCH_STEP(employeeTableEnd) {
  bench::startPayroll();
  bench::trigger("cd743");
  bench::focus(w().Li1);
  return bench::wallMs([] { bench::pressKey(w().Li1, Qt::Key_End); });
}

BENCH_STEP(printEmployeeTable) {
  bench::startPayroll();
  bench::trigger("cd743");
  const bench::ToPaper paper;
  return bench::wallMs([] {
    w().dy1_Click();
    QApplication::processEvents();
  });
}

namespace {

void BM_OpenEmployeeTable(benchmark::State& state) {
  bench::measureStep(state, "openEmployeeTable", bench::WindowMs);
}
void BM_OpenDepartmentTable(benchmark::State& state) {
  bench::measureStep(state, "openDepartmentTable", bench::WindowMs);
}
void BM_EmployeeTableEnd(benchmark::State& state) {
  bench::measureStep(state, "employeeTableEnd", bench::KeystrokeMs);
}

// The budget is the recording device's own time for the table's texts and lines as the first command of a
// new process (device_ms); its time in this process beside it (device_warm_ms).
void BM_PrintEmployeeTable(benchmark::State& state) {
  bench::PayrollFolder& folder = bench::useFolder();
  bench::startPayroll();
  bench::trigger("cd743");
  const bench::Jobs jobs = bench::recordedJobs([] { w().dy1_Click(); });
  const double device = bench::firstCommandDeviceMs(jobs, folder.path());
  std::vector<double> warm;
  for (int i = 0; i < 5; ++i) warm.push_back(bench::wallMs([&] { bench::replay(jobs); }));
  bench::measureStep(state, "printEmployeeTable", bench::printoutBudget(device));
  state.counters["device_ms"] = device;
  state.counters["device_warm_ms"] = bench::median(warm);
  state.counters["items"] = double(bench::Recorder::itemsOf(jobs));
}

BENCHMARK(BM_OpenEmployeeTable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDepartmentTable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmployeeTableEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintEmployeeTable)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
