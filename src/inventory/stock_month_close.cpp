#include "inventory/stock_month_close.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <utility>

#include "common/numbers.h"
#include "inventory/amount_pair.h"
#include "inventory/catalogue.h"
#include "inventory/costing_run.h"
#include "platform/write_journal.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/empty_files.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/stock_class_dept_record.h"
#include "store/stock_doc_line_record.h"
#include "store/stock_item_record.h"
#include "store/stock_period_record.h"
#include "store/twin_file.h"

namespace stock {

namespace {

using I = StockItemRecord::At;
using C = StockClassDeptRecord::At;
using P = StockPeriodRecord::At;

static_assert(I::OpeningAmount == I::OpeningQty + 8 && I::ClosingAmount == I::ClosingQty + 8 &&
              I::OpeningEstimatedAmount == I::OpeningEstimatedQty + 8 && I::Type3Amount == I::Type3Qty + 8 &&
              I::Type1Amount == I::Type1Qty + 8 && I::Type2Amount == I::Type2Qty + 8 &&
              I::Type8Amount == I::Type8Qty + 8 && I::YtdReceiptAmount == I::YtdReceiptQty + 8);
static_assert(I::Type4Settlement == I::Type4Cost + 8 && I::Type5Settlement == I::Type5Cost + 8 &&
              I::Type6Settlement == I::Type6Cost + 8 && I::Type7Settlement == I::Type7Cost + 8 &&
              I::YtdSalesSettlement == I::YtdSalesCost + 8 && I::YtdIssueSettlement == I::YtdIssueCost + 8);

// True when every byte of the records is a blank or a NUL.
bool allBlank(const RecordBytes& records) {
  return std::all_of(records.bytes().cbegin(), records.bytes().cend(), [](char c) { return c == ' ' || c == '\0'; });
}

// The next month's catalogue: the items carried with their balances, estimated stock and year to date, and
// the code order of the closing month (the codes are the same).
QByteArray carryItems(const RecordBytes& chm, int n, bool january, const std::vector<int>& order) {
  RecordBytes next(QByteArray(qsizetype(n + 1) * StockItemRecord::Length, '\0'), StockItemRecord::Length);
  char* const out = next.bytes().data();
  for (int i = 1; i <= n; ++i) {
    char* r = out + qsizetype(i - 1) * StockItemRecord::Length;
    const char* in = chm.record(i);
    std::memcpy(r, in, I::OpeningQty);  // code, name, model/size, unit and plan price
    r[I::OpeningSetFlag] = ' ';
    // Each quantity with its amount, each cost with its settlement.
    auto was = [&](int at) { return readAmountPair(in + at); };
    auto set = [&](int at, AmountPair v) { writeAmountPair(r + at, v); };
    auto ytd = [&](int at, AmountPair month) { set(at, january ? AmountPair{} : was(at) + month); };
    set(I::OpeningQty, was(I::ClosingQty));
    set(I::OpeningEstimatedQty, was(I::Type3Qty) + was(I::OpeningEstimatedQty));
    const double noCount = NoCountSentinel;
    std::memcpy(r + I::CountedQty, &noCount, sizeof noCount);
    ytd(I::YtdSalesCost, was(I::Type4Cost) - was(I::Type5Cost));
    ytd(I::YtdIssueCost, was(I::Type6Cost) - was(I::Type7Cost));
    ytd(I::YtdReceiptQty, was(I::Type1Qty) - was(I::Type2Qty) + was(I::Type8Qty));
  }
  for (int i = 1; i <= n; ++i) next.setInteger(i, I::StockOrderLink, clamp16(order[size_t(i - 1)]));
  return next.bytes();
}

// The next month's lists: categories and departments carried, month amounts 0, year to date carried on.
QByteArray carryLists(const RecordBytes& chb, int records, bool january) {
  RecordBytes next(QByteArray(qsizetype(records) * StockClassDeptRecord::Length, '\0'), StockClassDeptRecord::Length);
  for (int k = 1; k <= records; ++k) {
    char* r = next.recordToChange(k);
    const char* was = chb.record(k);
    std::memcpy(r, was, C::StockCategoryTotal1);                                    // category number .. count
    std::memcpy(r + C::IssueDeptNo, was + C::IssueDeptNo, C::IssueMonthSettlement - C::IssueDeptNo);
    std::memcpy(r + C::SalesDeptNo, was + C::SalesDeptNo, C::SalesMonthSettlement - C::SalesDeptNo);
    auto ytd = [&](int at, int month) { next.setAmount(k, at, january ? 0 : chb.amount(k, at) + chb.amount(k, month)); };
    ytd(C::IssueYtdSettlement, C::IssueMonthSettlement);
    ytd(C::IssueYtdCost, C::IssueMonthCost);
    ytd(C::SalesYtdSettlement, C::SalesMonthSettlement);
    ytd(C::SalesYtdCost, C::SalesMonthCost);
  }
  return next.bytes();
}

}  // namespace

void closeInventoryMonth() {
  // A failure before the new month is named puts every file back, the closing month's valuation too.
  WriteJournal journal;
  const MonthData closing = costingRun();  // the closing month, valued
  Globals& g = G();
  const int n = std::max(g.StockItemCount - 1, 0);
  const bool december = g.InventoryMonth == 12;
  const int year = december ? g.InventoryYear + 1 : g.InventoryYear;
  const int month = december ? 1 : g.InventoryMonth + 1;

  // The next month in memory, valued by a second run before any of its files is written.
  MonthData next;
  next.items = n;
  next.lines = 0;
  next.categoryCount = g.StockCategoryCount;
  next.issueCount = g.IssueDepartmentCount;
  next.salesCount = g.SalesDepartmentCount;
  next.month = month;
  next.chm = RecordBytes(carryItems(closing.chm, n, month == 1, closing.order), StockItemRecord::Length);
  clearDamagedAmounts<StockItemRecord>(next.chm.bytes().data(), n, g.ChmPath);  // no damage reaches the new month
  next.chb = RecordBytes(carryLists(closing.chb, next.slotCount(), month == 1), StockClassDeptRecord::Length);
  // A count that the month took from its file, not as stored, goes into the new month as taken.
  const std::pair<int, int> counts[] = {{C::StockCategoryCount, next.categoryCount},
                                        {C::IssueDeptCount, next.issueCount},
                                        {C::SalesDeptCount, next.salesCount}};
  for (const auto& [at, count] : counts)
    if (readCount(next.chb.integer(1, at)) != count) next.chb.setInteger(1, at, clamp16(count));
  costMonth(next);

  // The period list with the new month, beside lpfs until everything is on disk.
  const int index = g.InventoryPeriodIndex + 1;
  RecordBytes lpfs = RecordBytes::read(LPFS_FILE, std::max(files().file(LPFS_FILE).recordsBegun(), index));
  lpfs.setInteger(index, P::PeriodYear, clamp16(year));
  lpfs.setInteger(index, P::PeriodMonth, clamp16(month));
  lpfs.setInteger(index, P::StockItemCount, clamp16(g.StockItemCount));
  lpfs.setInteger(index, P::StockDocLineCount, 0);
  lpfs.setInteger(1, P::PeriodCountOrPending, clamp16(index));

  const QString chmPath = monthFilePath(QStringLiteral("CHM"), year, month);
  const QString chdPath = monthFilePath(QStringLiteral("CHD"), year, month);
  const QString chbPath = monthFilePath(QStringLiteral("CHB"), year, month);
  const QString lpfsTwin = twinPathOf(files().path(LPFS_FILE));
  {
    NewFiles created;
    created.create(chmPath, StockItemRecord::Length, next.chm.bytes());
    created.create(chbPath, StockClassDeptRecord::Length, next.chb.bytes());
    created.createTwinOf(files().path(LPFS_FILE), StockPeriodRecord::Length, lpfs.bytes());
    created.flushAndClose();
    renameTwinOver(LPFS_FILE, lpfsTwin);  // the new month is named: the close has happened
    created.keep();
    journal.keep();
  }

  // The closed month's empty files go; the new month is the month in use.
  const QString oldChm = g.ChmPath, oldChd = g.ChdPath, oldChb = g.ChbPath;
  for (int no : {CHM_FILE, CHD_FILE, CHB_FILE}) files().close(no);
  // A file whose records, as just written, hold an entry is kept without reading it again.
  auto deleteIfNothingWritten = [](const RecordBytes& written, const QString& path, int recordLength) {
    if (allBlank(written)) deleteIfEmpty(path, recordLength);
  };
  deleteIfNothingWritten(closing.chm, oldChm, StockItemRecord::Length);
  deleteIfNothingWritten(closing.chd, oldChd, StockDocLineRecord::Length);
  deleteIfNothingWritten(closing.chb, oldChb, StockClassDeptRecord::Length);
  g.InventoryPeriodIndex = g.InventoryPeriodCount = index;
  g.InventoryYear = year;
  g.InventoryMonth = month;
  g.ChmPath = chmPath;
  g.ChdPath = chdPath;
  g.ChbPath = chbPath;
  files().open(CHM_FILE, chmPath, StockItemRecord::Length);
  files().open(CHD_FILE, chdPath, StockDocLineRecord::Length);
  files().open(CHB_FILE, chbPath, StockClassDeptRecord::Length);
  g.StockDocLineCount = 1;
  g.InventoryProcessingPending = 0;
}

}  // namespace stock
