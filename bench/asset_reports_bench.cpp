// The depreciation tables and registers of the largest month (2800 cards by double declining balance with long
// lives, 99 categories and departments) as the user meets them, each beside its budget: the openings of 折旧明细表
// (541), 已提足折旧明细表 (544), the tables by department and by category (542, 543), the department list of the
// registers (551), a department picked from it, which opens the screen of its register, and the register of all
// assets (552 in a month without categories) within a window's 100 ms; a scroll to the end of the register of
// all assets within a keystroke's 16 ms; the printed register of all 2800 cards (67 pages) and the printed
// table by department within the recording device's own time for the same texts and lines and a half. Each in
// this process and as the first command of a new one.
#include <QDataStream>
#include <QFile>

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
  bench::printer().jobs.clear();
  return bench::userMs([] { w().dy1_Click(); });
}
BENCH_STEP(printRegisterOfAll) { return printMs(552); }
BENCH_STEP(printTableByDepartment) { return printMs(542); }

// The recording device's own time for the texts and lines of the jobs that printing from the screen of `code`
// recorded: the jobs replayed on the screen as the printout leaves it.
double deviceMs(int code, const std::vector<std::shared_ptr<const PrintRecording>>& jobs) {
  bench::openingMs(code);
  return bench::wallMs([&] { bench::replay(jobs); });
}

// The jobs of a printout kept in a file beside the data folder, for a new process to replay as its first job.
QString jobsFile() { return QStringLiteral("recorded_jobs"); }
void saveJobs(const std::vector<std::shared_ptr<const PrintRecording>>& jobs) {
  QFile f(jobsFile());
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  QDataStream out(&f);
  out << qint32(jobs.size());
  for (const auto& job : jobs) {
    out << job->jobName << qint32(job->pages.size());
    for (const RecordedPage& page : job->pages) {
      out << qint32(page.texts.size()) << qint32(page.lines.size());
      for (const RecordedText& t : page.texts) out << t.x << t.y << t.text << t.fontName << t.fontSize << t.bold << t.italic;
      for (const RecordedLine& l : page.lines) out << l.x1 << l.y1 << l.x2 << l.y2 << qint32(l.width) << qint32(l.style);
    }
  }
}
std::vector<std::shared_ptr<const PrintRecording>> loadJobs() {
  QFile f(jobsFile());
  f.open(QIODevice::ReadOnly);
  QDataStream in(&f);
  std::vector<std::shared_ptr<const PrintRecording>> jobs;
  qint32 count = 0;
  in >> count;
  for (int j = 0; j < count; ++j) {
    auto job = std::make_shared<PrintRecording>();
    qint32 pages = 0;
    in >> job->jobName >> pages;
    job->pages.resize(size_t(pages));
    for (RecordedPage& page : job->pages) {
      qint32 texts = 0, lines = 0;
      in >> texts >> lines;
      page.texts.resize(size_t(texts));
      page.lines.resize(size_t(lines));
      for (RecordedText& t : page.texts) in >> t.x >> t.y >> t.text >> t.fontName >> t.fontSize >> t.bold >> t.italic;
      for (RecordedLine& l : page.lines) {
        qint32 width = 0, style = 0;
        in >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> width >> style;
        l.width = width;
        l.style = LineStyle(style);
      }
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}
BENCH_STEP(deviceRegisterOfAll) { return deviceMs(552, loadJobs()); }
BENCH_STEP(deviceTableByDepartment) { return deviceMs(542, loadJobs()); }

// The budget of a printout: the device's own time and a half, in this process (the median over a few runs)
// or as the first print job of a new process.
double printoutBudget(int code, int lists) {
  std::vector<double> ms;
  for (int i = 0; i < 5; ++i) {
    bench::assetFolder().restore(lists);
    printMs(code);
    const auto jobs = bench::printer().jobs;
    bench::assetFolder().restore(lists);
    ms.push_back(deviceMs(code, jobs));
  }
  return bench::printoutBudget(bench::median(ms));
}
double freshPrintoutBudget(int code, const char* device, int lists) {
  bench::AssetFolder& f = bench::assetFolder();
  f.restore(lists);
  printMs(code);
  saveJobs(bench::printer().jobs);
  f.restore(lists);
  return bench::printoutBudget(bench::freshRun(QString::fromLatin1(device), f.dir).ms);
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
  bench::fresh(s, "printRegisterOfAll", freshPrintoutBudget(552, "deviceRegisterOfAll", 0), 0);
}
void BM_PrintTableByDepartment(benchmark::State& s) {
  bench::warm(s, printoutBudget(542, bench::AssetLists), benchStep_printTableByDepartment);
}
void BM_PrintTableByDepartment_Fresh(benchmark::State& s) {
  bench::fresh(s, "printTableByDepartment", freshPrintoutBudget(542, "deviceTableByDepartment", bench::AssetLists));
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
