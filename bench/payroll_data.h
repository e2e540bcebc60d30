#pragma once
// The largest payroll month for the benchmarks: 1800 rows on three levels (departments of three teams
// with nineteen employees each), every income item and deduction named and in use, the figures of
// every employee filled. Header only.
#include <QByteArray>
#include <QString>
#include <random>

#include "app/default_data.h"
#include "app/months.h"
#include "bench_data.h"
#include "payroll/payroll_rows.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/payroll_period_record.h"
#include "store/payroll_record.h"

namespace bench {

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

// Opens gxfs and GX of 2009-12 with the default definition, then every item, deduction and the rows;
// the period list names 2009-12 as the accounting month in use.
inline void writeLargePayrollMonth(int rows = payroll::MaxRows) {
  Globals& g = G();
  g.CurrentYear = 2009;
  g.CurrentMonth = 12;
  writePeriodList();
  bool created = false;
  openPayrollMonth(ensurePayrollList(&created));
  writeDefaultPayrollDefinition();

  QByteArray gx = ::files().file(GX_FILE).readRange(1, std::max(rows, payroll::DefinitionCellCount));
  auto rec = [&](int k) { return PayrollRecord::decode(gx.mid(qsizetype(k - 1) * PayrollRecord::Length, PayrollRecord::Length)); };
  auto put = [&](int k, const PayrollRecord& r) { gx.replace(qsizetype(k - 1) * PayrollRecord::Length, PayrollRecord::Length, r.encode()); };
  // Every item and deduction named and in use.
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
  ::files().file(GX_FILE).writeRange(1, gx);
  updateRecord<PayrollPeriodRecord>(GXFS_FILE, 1, [&](PayrollPeriodRecord& r) { r.PayrollRecordCount = rows + 1; });
  g.PayrollRecordCount = rows + 1;
}

}  // namespace bench
