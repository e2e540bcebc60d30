#pragma once
// A data folder of the payroll system for the benchmarks of its windows and commands, made through the
// program (the start month 2009-12 set up with its default data) and then filled at the largest size the
// payroll tables allow: 1800 rows on three levels (departments of three teams with nineteen employees
// each, 1681 employees), every income item and deduction named and in use, the figures of every employee
// filled, the month calculated. A second folder lacks one employee in the middle of the code order, for
// the addition of the 1800th row. Header only: every benchmark is its own program.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <unistd.h>
#include <vector>

#include "app/login_window.h"
#include "app/main_window.h"
#include "bench_data.h"
#include "budget.h"
#include "common/window.h"
#include "payroll/payroll_month.h"
#include "payroll/payroll_rows.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/payroll_period_record.h"
#include "store/payroll_record.h"

namespace bench {

// A new run of the program in the current directory, logged in, the main window showing, the payroll
// administrator password given (as 管理员密码 leaves it, without showing the payroll window).
inline void startPayroll() {
  answerYesToAll(QStringLiteral("2009.12"));
  startProgram();
  G().PayrollAdminUnlocked = -1;
}

// The focus in `w`, its window active, as a click leaves it.
inline void focus(QWidget* w) {
  QWidget* top = w->window();
  if (QApplication::activeWindow() != top) {
    top->activateWindow();
    QApplication::setActiveWindow(top);
  }
  w->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
}

// A key pressed and released in `w`, and the events that follow it.
inline void pressKey(QWidget* w, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
  QApplication::processEvents();
}

// Codes of the rows in code order: department d, its teams t and their employees e.
inline QStringList payrollCodes(int rows) {
  QStringList codes;
  for (int d = 1; codes.size() < rows; ++d) {
    const QString dc = QString::asprintf("%02d", d);
    codes << dc;
    for (int t = 1; t <= 3 && codes.size() < rows; ++t) {
      codes << dc + QString::asprintf("%02d", t);
      for (int e = 1; e <= 19 && codes.size() < rows; ++e) codes << dc + QString::asprintf("%02d%02d", t, e);
    }
  }
  return codes;
}

// The payroll month in use (open, with the default definition) filled: every item and deduction named and in
// use, and `rows` rows with the figures of every employee.
inline void fillPayrollMonth(int rows = payroll::MaxRows) {
  Globals& g = G();
  QByteArray gx = files().file(GX_FILE).readRange(1, std::max(rows, payroll::DefinitionCellCount));
  auto rec = [&](int k) { return PayrollRecord::decode(gx.mid(qsizetype(k - 1) * PayrollRecord::Length, PayrollRecord::Length)); };
  auto put = [&](int k, const PayrollRecord& r) { gx.replace(qsizetype(k - 1) * PayrollRecord::Length, PayrollRecord::Length, r.encode()); };
  for (int k = 1; k <= 15; ++k) {
    PayrollRecord r = rec(k);
    r.CellName = QStringLiteral("项目%1").arg(k);
    r.CellCode = k <= 9 ? (k % 3 == 0 ? "-" : "*") : "1";
    put(k, r);
    PayrollRecord s = rec(15 + k);
    s.CellValue = 21;
    if (k <= 9) s.CellName = k == 5 ? QStringLiteral("所得税") : QStringLiteral("扣除%1").arg(k);
    if (k <= 3) s.CellCode = "1";
    if (k >= 4 && k <= 9) s.CellCode = "g";
    put(15 + k, s);
    PayrollRecord c = rec(30 + k);
    c.CellValue = 1;
    put(30 + k, c);
  }
  for (int k = 25; k <= 27; ++k) {
    PayrollRecord r = rec(k);
    r.CellCode = "g";
    put(k, r);
  }
  for (int j = 1; j <= 9; ++j) {
    PayrollRecord r = rec(50 + j);
    r.CellValue = j % 3 == 0 ? 100 : 0.01 * j;
    put(50 + j, r);
  }
  { PayrollRecord r = rec(14); r.CellCode = "2"; put(14, r); }  // deduction 5: the income tax

  std::mt19937 rng(20091201);
  auto amount = [&](int hi) { return std::uniform_int_distribution<int>(1, hi * 100)(rng) / 100.0; };
  const QStringList codes = payrollCodes(rows);
  for (int k = 1; k <= rows; ++k) {
    PayrollRecord r = rec(k);
    r.RowCode = codes[k - 1];
    r.RowName = QStringLiteral("员工%1").arg(k);
    r.Gender = "i";
    r.Age = 30;
    for (int i = 1; i <= 15; ++i) r.IncomeItem[size_t(i)] = {amount(5000), 20, 1, 0};
    for (int j = 1; j <= 9; ++j) r.Deduction[size_t(j)] = {j % 3 == 0 ? amount(100) : 0, 0};
    put(k, r);
  }
  files().file(GX_FILE).writeRange(1, gx);
  updateRecord<PayrollPeriodRecord>(GXFS_FILE, g.PayrollPeriodIndex, [&](PayrollPeriodRecord& r) { r.PayrollRecordCount = rows + 1; });
  g.PayrollRecordCount = rows + 1;
}

// The employee left out of the second folder, and its place in the code order of the first.
inline const QString MissingEmployee = QStringLiteral("150319");
inline int missingEmployeeRecord() { return int(payrollCodes(payroll::MaxRows).indexOf(MissingEmployee)) + 1; }

// The folders: the largest month, and the same without MissingEmployee.
enum class PayrollSize { Largest, AllButOne };

class PayrollFolder {
 public:
  explicit PayrollFolder(PayrollSize size) {
    QDir::setCurrent(dir_.path());
    FileSystemObject::CreateFolder(dataFolder());
    startPayroll();
    trigger("cd152");  // the start month with its default data, the payroll month among it
    fillPayrollMonth();
    if (size == PayrollSize::AllButOne) payroll::deleteRows(MissingEmployee, missingEmployeeRecord());
    payroll::calculateMonth();
    files().closeAll();
    windows::resetAll();
    saved_.take();
  }

  // The directory that holds the data folder.
  QString path() const { return dir_.path(); }

  // Makes it the current directory, the data folder as generated, the program not started.
  void restore() {
    files().closeAll();
    windows::resetAll();
    QDir::setCurrent(dir_.path());
    saved_.putBack();
  }

 private:
  QTemporaryDir dir_;
  SavedFiles saved_;
};

// The folder of that size (made once per process), restored and current, the program not started.
inline PayrollFolder& useFolder(PayrollSize size = PayrollSize::Largest) {
  static std::map<PayrollSize, std::unique_ptr<PayrollFolder>> folders;
  auto& f = folders[size];
  files().closeAll();
  windows::resetAll();
  if (!f) f = std::make_unique<PayrollFolder>(size);
  f->restore();
  return *f;
}

// The payroll month's files read and written once: the budget of a payroll command.
inline double payrollCommandBudget() {
  useFolder();
  return commandBudget(filesOnceOf({QStringLiteral("GX2009.12"), QStringLiteral("gxfs")}, true));
}

// Runs the step `name` (BENCH_STEP) as the first command of a new process on the folder of that size, `runs`
// times, then as often in this process, the folder restored before each run. Reports the median of the new
// processes beside `budget` (ms), their largest peak memory (peak_MB) and the median of the runs in this
// process (warm_ms). A single new process varies by half on this shared machine; the median does not.
inline void measureStep(benchmark::State& state, const char* name, double budget, PayrollSize size = PayrollSize::Largest,
                        int runs = 5) {
  std::vector<double> fresh, warm;
  double peak = 0;
  for (auto _ : state) {
    PayrollFolder& f = useFolder(size);
    for (int i = 0; i < runs; ++i) {
      f.restore();
      const Fresh run = freshRun(QString::fromLatin1(name), f.path());
      fresh.push_back(run.ms);
      peak = std::max(peak, run.peakMB);
    }
    for (int i = 0; i < runs; ++i) {
      f.restore();
      warm.push_back(steps().at(QString::fromLatin1(name))());
    }
  }
  report(state, median(fresh), budget);
  state.counters["peak_MB"] = peak;
  state.counters["warm_ms"] = median(warm);
}

}  // namespace bench
