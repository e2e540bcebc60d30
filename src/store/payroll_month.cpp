#include "store/payroll_month.h"

#include <algorithm>

#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/payroll_period_record.h"
#include "store/payroll_record.h"
#include "store/period_lists.h"
#include "store/record_lengths.h"

void openPayrollMonth(int k) {
  requireListMonth(GXFS_FILE, k);
  Globals& g = G();
  const auto r = readRecord<PayrollPeriodRecord>(GXFS_FILE, k);
  g.PayrollPeriodIndex = k;
  g.PayrollYear = r.PeriodYear;
  g.PayrollMonth = r.PeriodMonth;
  g.GxPath = monthFilePath("GX", g.PayrollYear, g.PayrollMonth);
  files().open(GX_FILE, g.GxPath, reclen::GX);
  // A count that cannot be right for GX is taken from the file; a damaged count never lets the payroll tables
  // run past their size.
  g.PayrollRecordCount =
      std::clamp(checkedCount(r.PayrollRecordCount, files().file(GX_FILE), holdsPayrollRow), 1, MaxPayrollRows + 1);
}
