// The depreciation tables and registers of the largest month (2800 cards by double declining balance with long
// lives, 99 categories and departments) as the user meets them, each beside its budget: the openings of 折旧明细表
// (541), 已提足折旧明细表 (544), the tables by department and by category (542, 543), the department list of the
// registers (551), a department picked from it, which opens the screen of its register, and the register of all
// assets (552 in a month without categories) within a window's 100 ms; a scroll to the end of the register of
// all assets within a keystroke's 16 ms; the printed register of all 2800 cards (67 pages) and the printed
// table by department within the recording device's own time for the same texts and lines and a half. Each in
// this process and as the first command of a new one.
#include "application_main.h"
#include "asset_bench_data.h"

namespace {

FixedAssetWindow& w() { return vorn11(); }

BENCH_STEP(openDepreciationTable) { return bench::openingMs(541); }
BENCH_STEP(openFullyDepreciated) { return bench::openingMs(544); }
BENCH_STEP(openTableByDepartment) { return bench::openingMs(542); }
BENCH_STEP(openTableByCategory) { return bench::openingMs(543); }
BENCH_STEP(openDepartmentRegisters) { return bench::openingMs(551); }
// In a month without categories: the register of all assets at once.
BENCH_STEP(openRegisterOfAll) { return bench::openingMs(552); }

BENCH_STEP(pickDepartmentRegister) {
  bench::openingMs(551);
  return bench::userMs([] { w().Li1->setCurrentRow(5); });
}

BENCH_STEP(scrollRegisterToEnd) {
  bench::openingMs(552);
  return bench::userMs([] { w().gd->setValue(w().gd->maximum()); });
}

// A printout from its screen: the button, the question answered Yes, the job recorded.
double printMs(int code) {
  bench::openingMs(code);
  bench::printer();  // every question answered
  const bench::ToPaper paper;
  return bench::userMs([] { w().dy1_Click(); });
}
// The pages of that printout, for the PDF engine's time.
bench::Jobs printedJobs(int code) {
  bench::openingMs(code);
  bench::printer();
  return bench::recordedJobs([] { w().dy1_Click(); });
}
BENCH_STEP(printRegisterOfAll) { return printMs(552); }
BENCH_STEP(printTableByDepartment) { return printMs(542); }

// The budget of a printout: Qt's PDF engine's time for the same pages and a half, in this process (the
// jobs replayed on the screen as the printout leaves it, the median over a few runs) or as the first command of
// a new process.
double deviceMs(int code, const bench::Jobs& jobs) {
  bench::openingMs(code);
  return bench::wallMs([&] { bench::replay(jobs); });
}
double printoutBudget(int code, int lists) {
  std::vector<double> ms;
  for (int i = 0; i < 5; ++i) {
    bench::assetFolder().restore(lists);
    const auto jobs = printedJobs(code);
    bench::assetFolder().restore(lists);
    ms.push_back(deviceMs(code, jobs));
  }
  return bench::printoutBudget(bench::median(ms));
}
double freshPrintoutBudget(int code, int lists) {
  bench::AssetFolder& f = bench::assetFolder();
  f.restore(lists);
  return bench::printoutBudget(bench::firstCommandDeviceMs(printedJobs(code), f.dir));
}

void BM_OpenDepreciationTable(benchmark::State& s) { bench::warm(s, bench::WindowMs, benchStep_openDepreciationTable); }
void BM_OpenDepreciationTable_Fresh(benchmark::State& s) { bench::fresh(s, "openDepreciationTable", bench::WindowMs); }
void BM_OpenFullyDepreciated(benchmark::State& s) { bench::warm(s, bench::WindowMs, benchStep_openFullyDepreciated); }
void BM_OpenFullyDepreciated_Fresh(benchmark::State& s) { bench::fresh(s, "openFullyDepreciated", bench::WindowMs); }
void BM_OpenTableByDepartment(benchmark::State& s) { bench::warm(s, bench::WindowMs, benchStep_openTableByDepartment); }
void BM_OpenTableByDepartment_Fresh(benchmark::State& s) { bench::fresh(s, "openTableByDepartment", bench::WindowMs); }
void BM_OpenTableByCategory(benchmark::State& s) { bench::warm(s, bench::WindowMs, benchStep_openTableByCategory); }
void BM_OpenTableByCategory_Fresh(benchmark::State& s) { bench::fresh(s, "openTableByCategory", bench::WindowMs); }
void BM_OpenDepartmentRegisters(benchmark::State& s) {
  bench::warm(s, bench::WindowMs, benchStep_openDepartmentRegisters);
}
void BM_OpenDepartmentRegisters_Fresh(benchmark::State& s) {
  bench::fresh(s, "openDepartmentRegisters", bench::WindowMs);
}
void BM_OpenRegisterOfAll(benchmark::State& s) { bench::warm(s, bench::WindowMs, benchStep_openRegisterOfAll, 0); }
void BM_OpenRegisterOfAll_Fresh(benchmark::State& s) { bench::fresh(s, "openRegisterOfAll", bench::WindowMs, 0); }
void BM_PickDepartmentRegister(benchmark::State& s) {
  bench::warm(s, bench::WindowMs, benchStep_pickDepartmentRegister);
}
void BM_PickDepartmentRegister_Fresh(benchmark::State& s) {
  bench::fresh(s, "pickDepartmentRegister", bench::WindowMs);
}
void BM_ScrollRegisterToEnd(benchmark::State& s) {
  bench::warm(s, bench::KeystrokeMs, benchStep_scrollRegisterToEnd, 0);
}
void BM_ScrollRegisterToEnd_Fresh(benchmark::State& s) {
  bench::fresh(s, "scrollRegisterToEnd", bench::KeystrokeMs, 0);
}
void BM_PrintRegisterOfAll(benchmark::State& s) {
  bench::warm(s, printoutBudget(552, 0), benchStep_printRegisterOfAll, 0);
}
void BM_PrintRegisterOfAll_Fresh(benchmark::State& s) {
  bench::fresh(s, "printRegisterOfAll", freshPrintoutBudget(552, 0), 0);
}
void BM_PrintTableByDepartment(benchmark::State& s) {
  bench::warm(s, printoutBudget(542, bench::AssetLists), benchStep_printTableByDepartment);
}
void BM_PrintTableByDepartment_Fresh(benchmark::State& s) {
  bench::fresh(s, "printTableByDepartment", freshPrintoutBudget(542, bench::AssetLists));
}

#define ASSET_BENCH(name, runs) BENCHMARK(name)->UseManualTime()->Iterations(runs)->Unit(benchmark::kMillisecond)
ASSET_BENCH(BM_OpenDepreciationTable, 7);
ASSET_BENCH(BM_OpenDepreciationTable_Fresh, 3);
ASSET_BENCH(BM_OpenFullyDepreciated, 7);
ASSET_BENCH(BM_OpenFullyDepreciated_Fresh, 3);
ASSET_BENCH(BM_OpenTableByDepartment, 7);
ASSET_BENCH(BM_OpenTableByDepartment_Fresh, 3);
ASSET_BENCH(BM_OpenTableByCategory, 7);
ASSET_BENCH(BM_OpenTableByCategory_Fresh, 3);
ASSET_BENCH(BM_OpenDepartmentRegisters, 7);
ASSET_BENCH(BM_OpenDepartmentRegisters_Fresh, 3);
ASSET_BENCH(BM_OpenRegisterOfAll, 7);
ASSET_BENCH(BM_OpenRegisterOfAll_Fresh, 3);
ASSET_BENCH(BM_PickDepartmentRegister, 7);
ASSET_BENCH(BM_PickDepartmentRegister_Fresh, 3);
ASSET_BENCH(BM_ScrollRegisterToEnd, 7);
ASSET_BENCH(BM_ScrollRegisterToEnd_Fresh, 3);
ASSET_BENCH(BM_PrintRegisterOfAll, 7);
ASSET_BENCH(BM_PrintRegisterOfAll_Fresh, 3);
ASSET_BENCH(BM_PrintTableByDepartment, 7);
ASSET_BENCH(BM_PrintTableByDepartment_Fresh, 3);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
