// The largest payroll month (1800 rows on three levels, every item and deduction in use): personal
// data entry opened and left (list texts built, every row written back), the calculation and the
// month close, against the floors of reading the month's GX once and writing what each writes once;
// the payroll table of the employees opened and printed to a recording device, against reading the
// month's GX once and recording the same text items, also the two timed in turn (paired.h). The main
// window is loaded and showing, as in the program, so that a window left goes back to it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>

#include "application_main.h"
#include "paired.h"
#include "app/main_window.h"
#include "common/window.h"
#include "payroll/payroll_month.h"
#include "payroll/payroll_tables_window.h"
#include "payroll/payroll_window.h"
#include "payroll_data.h"
#include "platform/file_system.h"
#include "platform/print_device.h"
#include "platform/record_file.h"
#include "store/twin_file.h"

namespace {

struct LargeMonth {
  bench::DataFolder folder;
  QByteArray month;  // the rows as written, for putting the month back between runs
  QByteArray list;
  LargeMonth() {
    bench::writeLargePayrollMonth(payroll::MaxRows);
    month = ::files().file(GX_FILE).readRange(1, payroll::MaxRows);
    list = ::files().file(GXFS_FILE).readRange(1, 1);
    showOnly(vorn2());  // the program started on the folder: the payroll windows go back to it
  }
  // Back to 2009-12 as the latest month, its rows as written.
  void restore() {
    Globals& g = G();
    if (g.PayrollPeriodIndex != 1) {
      fs::deleteFile(g.GxPath);
      g.PayrollYear = 2009;
      g.PayrollMonth = 12;
      g.PayrollPeriodIndex = g.PayrollPeriodCount = 1;
      g.GxPath = monthFilePath(QStringLiteral("GX"), 2009, 12);
      ::files().open(GX_FILE, g.GxPath, PayrollRecord::Length);
      ::files().file(GXFS_FILE).writeRange(1, list);
    }
    ::files().file(GX_FILE).writeRange(1, month);
  }
};

LargeMonth& data() {
  static LargeMonth d;
  return d;
}

void syncFolder() {
  const int fd = ::open(QFile::encodeName(dataFolder()).constData(), O_RDONLY | O_DIRECTORY);
  ::fsync(fd);
  ::close(fd);
}

void BM_PersonalDataOpenAndLeave(benchmark::State& state) {
  data();
  PayrollWindow& w = vorn7();
  for (auto _ : state) {
    G().CommandCode = 731;
    w.Form_Activate();
    if (w.Li5->count() != 1681) state.SkipWithError("wrong list");
    w.an6_Click();
  }
}

void BM_Calculation(benchmark::State& state) {
  data();
  for (auto _ : state) payroll::calculateMonth();
}

void BM_MonthClose(benchmark::State& state) {
  LargeMonth& d = data();
  for (auto _ : state) {
    state.PauseTiming();
    d.restore();
    state.ResumeTiming();
    payroll::closeMonth();
  }
  d.restore();
}

// The floor of 731 and 732: the month's GX read once and written back once, flushed.
void BM_Floor_ReadAndRewriteMonth(benchmark::State& state) {
  data();
  for (auto _ : state) {
    RecordFile& gx = ::files().file(GX_FILE);
    const QByteArray month = gx.readRange(1, payroll::MaxRows);
    gx.writeRange(1, month);
    gx.flush();
  }
}

// The floor of 733: the month's GX read once, written once as a new file, the period list written
// as a twin, both flushed, the twin renamed and the folder flushed. Compare the close with it in
// separate runs (--benchmark_filter): run after this floor in the same process, the close measures
// several times slower than when run alone.
void BM_Floor_ReadAndWriteNewMonth(benchmark::State& state) {
  data();
  const QString next = monthFilePath(QStringLiteral("GX"), 2010, 1);
  const QString twin = twinPathOf(::files().path(GXFS_FILE));
  const QString copy = ::files().path(GXFS_FILE) + "F";
  for (auto _ : state) {
    const QByteArray month = ::files().file(GX_FILE).readRange(1, payroll::MaxRows);
    const QByteArray list = ::files().file(GXFS_FILE).readRange(1, 2);
    RecordFile out, tw;
    out.open(next, PayrollRecord::Length);
    out.writeRange(1, month);
    tw.open(twin, 73);
    tw.writeRange(1, list);
    out.flush();
    tw.flush();
    out.close();
    tw.close();
    fs::renameFile(twin, copy);
    syncFolder();
    state.PauseTiming();
    fs::deleteFile(next);
    fs::deleteFile(copy);
    state.ResumeTiming();
  }
}

// The table of level 3 (1681 employees, 26 figure columns) opened in vorn10 and printed.
void openAndPrintEmployeeTable(PayrollTablesWindow& w, benchmark::State& state) {
  G().CommandCode = 743;
  w.Form_Activate();
  if (w.Li1->count() != 1682) state.SkipWithError("wrong table");
  payroll::printPayrollTable(Printer(), w.Table, QStringLiteral("单位"), QStringLiteral("2009年12月15日"),
                             QStringLiteral("单位负责人：张三  复核：李四  制表：王五"));
}

void BM_EmployeeTableOpenAndPrint(benchmark::State& state) {
  data();
  payroll::calculateMonth();
  auto& w = static_cast<PayrollTablesWindow&>(vorn10());
  setPrintDeviceFactory([](const QString& name) { return std::make_unique<RecordingPrintDevice>(name); });
  for (auto _ : state) openAndPrintEmployeeTable(w, state);
  setPrintDeviceFactory({});
}

// The floor: the month's GX read once and the same text items recorded at their columns.
struct TableItems {
  struct Item {
    int column;
    QString text;
  };
  std::vector<std::vector<Item>> lines;

  TableItems() {
    G().CommandCode = 743;
    const payroll::PayrollTable t = payroll::payrollTable(3);
    auto add = [&](const payroll::PayrollTableRow& row) {
      std::vector<Item> items{{1, row.code}, {8, row.name}};
      int column = 25;
      for (size_t c = 0; c < row.amounts.size(); ++c) {
        const QString f = row.figure(c).trimmed();
        if (!f.isEmpty()) items.push_back({column + 12 - int(f.size()), f});
        column += 12;
      }
      lines.push_back(std::move(items));
    };
    for (const auto& row : t.rows) add(row);
    add(t.total);
  }

  void readAndRecord() const {
    benchmark::DoNotOptimize(::files().file(GX_FILE).readRange(1, payroll::MaxRows));
    RecordingPrintDevice p(QStringLiteral("工资表"));
    p.setFontSize(3);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0 && i % 50 == 0) p.newPage();
      for (const Item& item : lines[i]) {
        p.tab(item.column);
        p.print(item.text);
      }
      p.endLine();
    }
    p.endDoc();
  }
};

void BM_Floor_ReadAndRecordTable(benchmark::State& state) {
  data();
  payroll::calculateMonth();
  const TableItems items;
  for (auto _ : state) items.readAndRecord();
}

// The table opened and printed and its floor timed in turn (see paired.h).
void BM_Paired_EmployeeTableOpenAndPrint(benchmark::State& state) {
  data();
  payroll::calculateMonth();
  const TableItems items;
  auto& w = static_cast<PayrollTablesWindow&>(vorn10());
  setPrintDeviceFactory([](const QString& name) { return std::make_unique<RecordingPrintDevice>(name); });
  bench::stepAgainstFloor(state, [&] { items.readAndRecord(); }, [&] { openAndPrintEmployeeTable(w, state); });
  setPrintDeviceFactory({});
}

}  // namespace

BENCHMARK(BM_Floor_ReadAndRecordTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmployeeTableOpenAndPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired_EmployeeTableOpenAndPrint)->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_ReadAndRewriteMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonalDataOpenAndLeave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ReadAndWriteNewMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthClose)->Unit(benchmark::kMillisecond);

BENCHMARK_APPLICATION_MAIN()
