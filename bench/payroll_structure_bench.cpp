// The set-up screens of the payroll window on the largest payroll month (1800 rows on three levels), driven as
// a user drives them from the main window: the openings of the password, structure and definition screens
// (the window made at its first showing) against 100 ms; End and a pick in the structure list and Enter in a
// definition cell against 16 ms; adding the 1800th row in the middle of the code order, deleting a department
// of 60 rows and leaving the definition against 100 ms or twice reading and writing the month's files once.
// Each as the first command of a new process on the generated folder (ms), and in this process (warm_ms).
#include "application_main.h"
#include "common/events.h"
#include "payroll/payroll_window.h"
#include "payroll_data.h"

namespace {

PayrollWindow& w() { return vorn7(); }

// Opens the structure screen, untimed.
void openStructure() {
  bench::startPayroll();
  bench::trigger("cd721");
}

}  // namespace

BENCH_STEP(openPassword) {
  bench::startPayroll();
  G().PayrollAdminUnlocked = 0;
  return bench::wallMs([] { bench::trigger("cd71"); });
}

BENCH_STEP(openStructure) {
  bench::startPayroll();
  return bench::wallMs([] { bench::trigger("cd721"); });
}

BENCH_STEP(structureEnd) {
  openStructure();
  bench::focus(w().Li1);
  return bench::wallMs([] { bench::pressKey(w().Li1, Qt::Key_End); });
}

BENCH_STEP(structurePick) {
  openStructure();
  bench::focus(w().Li1);
  return bench::wallMs([] {
    w().Li1->setCurrentRow(900);
    QApplication::processEvents();
  });
}

// 保 存 of MissingEmployee, typed with its name, on the month that lacks it.
BENCH_STEP(addRowInTheMiddle) {
  openStructure();
  w().wb2->setText(bench::MissingEmployee);
  int enter = ev::KeyReturn;
  w().wb2_KeyDown(enter, 0);
  w().wb1->setText(QStringLiteral("新员工"));
  w().wb1_LostFocus();
  return bench::wallMs([] {
    w().an1_Click();
    QApplication::processEvents();
  });
}

// 删 除 of department 15 (60 rows), picked in the list, the question answered Yes.
BENCH_STEP(deleteDepartment) {
  openStructure();
  bench::focus(w().Li1);
  w().Li1->setCurrentRow(int(bench::payrollCodes(payroll::MaxRows).indexOf(QStringLiteral("15"))));
  QApplication::processEvents();
  return bench::wallMs([] {
    w().an4_Click();
    QApplication::processEvents();
  });
}

BENCH_STEP(openDefinition) {
  bench::startPayroll();
  return bench::wallMs([] { bench::trigger("cd722"); });
}

BENCH_STEP(definitionEnter) {
  bench::startPayroll();
  bench::trigger("cd722");
  bench::focus(w().db[1]);
  return bench::wallMs([] { bench::pressKey(w().db[1], Qt::Key_Return); });
}

BENCH_STEP(leaveDefinition) {
  bench::startPayroll();
  bench::trigger("cd722");
  return bench::wallMs([] {
    w().an5_Click();
    QApplication::processEvents();
  });
}

namespace {

void BM_OpenPassword(benchmark::State& state) { bench::measureStep(state, "openPassword", bench::WindowMs); }
void BM_OpenStructure(benchmark::State& state) { bench::measureStep(state, "openStructure", bench::WindowMs); }
void BM_StructureEnd(benchmark::State& state) { bench::measureStep(state, "structureEnd", bench::KeystrokeMs); }
void BM_StructurePick(benchmark::State& state) { bench::measureStep(state, "structurePick", bench::KeystrokeMs); }
void BM_AddRowInTheMiddle(benchmark::State& state) {
  const double budget = bench::payrollCommandBudget();
  bench::measureStep(state, "addRowInTheMiddle", budget, bench::PayrollSize::AllButOne);
}
void BM_DeleteDepartment(benchmark::State& state) {
  bench::measureStep(state, "deleteDepartment", bench::payrollCommandBudget());
}
void BM_OpenDefinition(benchmark::State& state) { bench::measureStep(state, "openDefinition", bench::WindowMs); }
void BM_DefinitionEnter(benchmark::State& state) { bench::measureStep(state, "definitionEnter", bench::KeystrokeMs); }
void BM_LeaveDefinition(benchmark::State& state) {
  bench::measureStep(state, "leaveDefinition", bench::payrollCommandBudget());
}

BENCHMARK(BM_OpenPassword)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenStructure)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StructureEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StructurePick)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddRowInTheMiddle)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteDepartment)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDefinition)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefinitionEnter)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaveDefinition)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
