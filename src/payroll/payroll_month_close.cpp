// The payroll month close (command 733): the next month's GX and period record written whole beside
// the month in use, the period list renamed into place, then the new month opened.
#include <algorithm>
#include <cstring>

#include "payroll/payroll_month.h"
#include "payroll/payroll_rows.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/payroll_month.h"
#include "store/payroll_period_record.h"
#include "store/record_bytes.h"
#include "store/twin_file.h"

namespace payroll {

int nextYearsAge(int age) { return std::min(age + 1, 32767); }

void closeMonth(const std::function<void(int)>& step) {
  auto call = [&](int n) {
    if (step) step(n);
  };
  using At = PayrollRecord::At;
  Globals& g = G();
  const int rows = g.PayrollRecordCount - 1;
  const int records = std::max(DefinitionCellCount, rows);
  const bool newYear = g.PayrollMonth == 12;
  const int year = newYear ? g.PayrollYear + 1 : g.PayrollYear;
  const int month = newYear ? 1 : g.PayrollMonth + 1;
  const int index = g.PayrollPeriodIndex + 1;

  // The new month: the definition cells in the heads of records 1..81, the rows in 1..rows; the rest,
  // the marks among it, zero.
  const RecordBytes closed = RecordBytes::read(GX_FILE, records);
  RecordBytes next(QByteArray(qsizetype(records) * RecordLength, '\0'), RecordLength);
  for (int k = 1; k <= DefinitionCellCount; ++k)
    std::memcpy(next.recordToChange(k), closed.record(k), HeadLength);
  for (int i = 1; i <= rows; ++i) {
    char* to = next.recordToChange(i);
    moveRow(to, closed.record(i));
    if (newYear) next.setInteger(i, At::Age, int16_t(nextYearsAge(next.integer(i, At::Age))));
  }
  // A damaged amount is carried as 0: damage never reaches the new month.
  clearDamagedAmounts<PayrollRecord>(next.recordToChange(1), next.count(), files().path(GX_FILE));

  // The period list with the new month's record and the number of months.
  RecordBytes list = RecordBytes::read(GXFS_FILE, std::max(files().file(GXFS_FILE).recordsBegun(), index));
  using P = PayrollPeriodRecord;
  auto change = [&](int k, auto f) {
    P r = list.decode<P>(k);
    f(r);
    list.bytes().replace(qsizetype(k - 1) * P::Length, P::Length, r.encode());
  };
  change(index, [&](P& r) {
    r.PeriodYear = year;
    r.PeriodMonth = month;
    r.PayrollRecordCount = g.PayrollRecordCount;
  });
  change(1, [&](P& r) { r.PeriodCountOrPending = index; });

  const QString nextPath = monthFilePath(QStringLiteral("GX"), year, month);
  const QString listTwin = twinPathOf(files().path(GXFS_FILE));
  NewFiles written;
  written.create(nextPath, RecordLength, next.bytes());
  written.createTwinOf(files().path(GXFS_FILE), P::Length, list.bytes());
  call(1);
  written.flushAndClose();
  call(2);
  renameTwinOver(GXFS_FILE, listTwin);
  written.keep();
  call(3);

  g.PayrollPeriodCount = index;
  files().close(GX_FILE);
  openPayrollMonth(index);
}

}  // namespace payroll
