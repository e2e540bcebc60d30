// The payroll tables window on the largest payroll month (1800 rows on three levels, 1681 employees, 26 figure
// columns), driven as a user drives it from the main window: the openings of the table of the employees and of
// the departments (the window made at its first showing) against 100 ms; End in the table against 16 ms; the
// table of the employees printed (34 sheets, to a recording device) against the recording device's own time
// for the same texts and lines and a half, both in a new process. Each as the first command of a new process
// on the generated folder (ms), and in this process (warm_ms).
#include <QDataStream>

#include "application_main.h"
#include "payroll/payroll_tables_window.h"
#include "payroll_data.h"
#include "print_recorder.h"

namespace {

PayrollTablesWindow& w() { return static_cast<PayrollTablesWindow&>(vorn10()); }

// Every print job of the process recorded, the last run's recordings kept.
bench::Recorder& recorder() {
  static bench::Recorder r;
  return r;
}

using Jobs = std::vector<std::shared_ptr<const PrintRecording>>;

// The texts and lines of print jobs kept in the file `path`, and read back, so that a new process records
// them again.
void saveJobs(const Jobs& jobs, const QString& path) {
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  QDataStream out(&file);
  out << quint32(jobs.size());
  for (const auto& job : jobs) {
    out << job->jobName << quint32(job->pages.size());
    for (const RecordedPage& page : job->pages) {
      out << quint32(page.lines.size());
      for (const RecordedLine& l : page.lines) out << l.x1 << l.y1 << l.x2 << l.y2 << l.width << int(l.style);
      out << quint32(page.texts.size());
      for (const RecordedText& t : page.texts) out << t.x << t.y << t.text << t.fontSize << t.bold;
    }
  }
}

Jobs loadJobs(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  QDataStream in(&file);
  Jobs jobs;
  quint32 jobCount = 0;
  in >> jobCount;
  for (quint32 j = 0; j < jobCount; ++j) {
    auto job = std::make_shared<PrintRecording>();
    quint32 pages = 0;
    in >> job->jobName >> pages;
    job->pages.resize(pages);
    for (RecordedPage& page : job->pages) {
      quint32 n = 0;
      in >> n;
      page.lines.resize(n);
      for (RecordedLine& l : page.lines) {
        int style = 0;
        in >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> l.width >> style;
        l.style = LineStyle(style);
      }
      in >> n;
      page.texts.resize(n);
      for (RecordedText& t : page.texts) in >> t.x >> t.y >> t.text >> t.fontSize >> t.bold;
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

const QString RecordingFile = QStringLiteral("employee_table.recording");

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
  recorder().jobs.clear();
  return bench::wallMs([] {
    w().dy1_Click();
    QApplication::processEvents();
  });
}

// The recording device's own time: the texts and lines of the printed table recorded again with nothing
// computed.
BENCH_STEP(replayEmployeeTable) {
  const Jobs jobs = loadJobs(RecordingFile);
  return bench::wallMs([&] { bench::replay(jobs); });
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

// The budget is the recording device's own time for the table's texts and lines, as the first command of a
// new process too (device_ms), and in this process (device_warm_ms).
void BM_PrintEmployeeTable(benchmark::State& state) {
  bench::PayrollFolder& folder = bench::useFolder();
  bench::steps().at(QStringLiteral("printEmployeeTable"))();
  const Jobs jobs = recorder().jobs;
  saveJobs(jobs, folder.path() + QLatin1Char('/') + RecordingFile);
  std::vector<double> device, warm;
  for (int i = 0; i < 5; ++i) {
    device.push_back(bench::freshRun(QStringLiteral("replayEmployeeTable"), folder.path()).ms);
    warm.push_back(bench::wallMs([&] { bench::replay(jobs); }));
  }
  bench::measureStep(state, "printEmployeeTable", bench::printoutBudget(bench::median(device)));
  state.counters["device_ms"] = bench::median(device);
  state.counters["device_warm_ms"] = bench::median(warm);
  state.counters["items"] = double(recorder().items());
}

BENCHMARK(BM_OpenEmployeeTable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDepartmentTable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmployeeTableEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintEmployeeTable)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
