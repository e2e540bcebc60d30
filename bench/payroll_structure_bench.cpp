// The payroll structure at its largest (1800 rows on three levels): adding the 1800th row in the
// middle of the code order and deleting a department of 60 rows, each with the list texts built
// again from the records as written (as the screen does), against the floor of reading the month's GX once and writing it once with the same flushes.
#include <benchmark/benchmark.h>

#include "payroll_data.h"
#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "platform/record_file.h"

namespace {

struct LargeStructure {
  bench::DataFolder folder;
  QByteArray full;   // 1800 rows
  QByteArray short_; // 1799 rows: employee 150320 missing
  LargeStructure() {
    bench::writeLargePayrollMonth(payroll::MaxRows);
    full = ::files().file(GX_FILE).readRange(1, payroll::MaxRows);
    // Without row 150319 (the last employee of team 1503): record-order copy with the gap closed.
    const int gone = int(bench::payrollCodes(payroll::MaxRows).indexOf("150319")) + 1;
    short_ = full;
    const int len = PayrollRecord::Length;
    for (int k = gone; k < payroll::MaxRows; ++k)
      short_.replace(qsizetype(k - 1) * len + payroll::HeadLength, payroll::RowMarkOffset - payroll::HeadLength,
                     full.mid(qsizetype(k) * len + payroll::HeadLength, payroll::RowMarkOffset - payroll::HeadLength));
  }
  void restore(const QByteArray& month, int count) {
    ::files().file(GX_FILE).writeRange(1, month);
    G().PayrollRecordCount = count;
  }
};

LargeStructure& data() {
  static LargeStructure d;
  return d;
}

void BM_AddRowInTheMiddle(benchmark::State& state) {
  LargeStructure& d = data();
  for (auto _ : state) {
    state.PauseTiming();
    d.restore(d.short_, payroll::MaxRows);
    state.ResumeTiming();
    payroll::MonthRecords written;
    if (payroll::addRow("150319", QStringLiteral("新员工"), &written) != payroll::StructureOutcome::Done)
      state.SkipWithError("not added");
    benchmark::DoNotOptimize(payroll::structureList(written, G().PayrollRecordCount));
  }
}

void BM_DeleteDepartment(benchmark::State& state) {
  LargeStructure& d = data();
  for (auto _ : state) {
    state.PauseTiming();
    d.restore(d.full, payroll::MaxRows + 1);
    state.ResumeTiming();
    payroll::MonthRecords written;
    if (payroll::deleteRows("15", 0, &written) != payroll::StructureOutcome::Done) state.SkipWithError("not deleted");
    benchmark::DoNotOptimize(payroll::structureList(written, G().PayrollRecordCount));
  }
}

// The floor: the month's GX read once and written once to a new file, flushed.
void BM_Floor_ReadAndWriteMonth(benchmark::State& state) {
  data();
  const QString twin = G().GxPath + "F";
  for (auto _ : state) {
    const QByteArray month = ::files().file(GX_FILE).readRange(1, ::files().recordCount(GX_FILE));
    RecordFile out;
    out.open(twin, PayrollRecord::Length);
    out.writeRange(1, month);
    out.flush();
    out.close();
    // The same flush of the folder that makes a renamed file durable.
    const int fd = ::open(QFile::encodeName(dataFolder()).constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
    state.PauseTiming();
    fs::deleteFile(twin);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_Floor_ReadAndWriteMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddRowInTheMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteDepartment)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
