#pragma once
// A month of many voucher lines for the tests of the voucher windows: the chart and the vouchers that
// bench::writeLargeMonth generates, in place of those of the month in use (May 2008, just set up), and the
// category "记" of its vouchers in the period list.
#include <QFile>

#include "../../bench/bench_data.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"

inline void writeGeneratedMonth(const bench::MonthSize& size = {}) {
  files().closeAll();
  QFile::remove(monthFilePath("ZH", 2008, 5));
  QFile::remove(monthFilePath("PZ", 2008, 5));
  bench::writeLargeMonth(size);
  Globals& g = G();
  files().open(LBFS_FILE, dataFilePath("lbfs"), reclen::LBFS);
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& r) {
    r.PeriodAccountCount = g.AccountCount;
    r.PeriodVoucherCount = g.VoucherLineCount;
    r.ListCount = 2;
    r.VoucherCategoryName = QStringLiteral("记");
  });
  files().closeAll();
}
