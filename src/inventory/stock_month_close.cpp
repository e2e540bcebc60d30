#include "inventory/stock_month_close.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <utility>

#include "common/numbers.h"
#include "inventory/catalogue.h"
#include "inventory/costing_run.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/write_journal.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/empty_files.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/inventory_month.h"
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

// True when every byte of the records is a blank or a NUL.
bool allBlank(const QByteArray& records) {
  return std::all_of(records.cbegin(), records.cend(), [](char c) { return c == ' ' || c == '\0'; });
}

// An item of the closing month carried into the next: its balances, estimated stock and year to date, linked
// to `link` in the closing month's code order (the codes are the same).
void carryItem(char* r, bool january, int link) {
  auto was = [r](int at) { return codec::getDouble(r + at); };
  char next[StockItemRecord::Length] = {};
  std::memcpy(next, r, I::OpeningQty);  // code, name, model/size, unit and plan price
  next[I::OpeningSetFlag] = ' ';
  auto set = [&next](int at, double v) { std::memcpy(next + at, &v, sizeof v); };
  auto ytd = [&](int at, double month) { set(at, january ? 0 : was(at) + month); };
  set(I::OpeningQty, was(I::ClosingQty));
  set(I::OpeningAmount, was(I::ClosingAmount));
  set(I::OpeningEstimatedQty, was(I::Type3Qty) + was(I::OpeningEstimatedQty));
  set(I::OpeningEstimatedAmount, was(I::Type3Amount) + was(I::OpeningEstimatedAmount));
  set(I::CountedQty, NoCountSentinel);
  ytd(I::YtdSalesCost, was(I::Type4Cost) - was(I::Type5Cost));
  ytd(I::YtdSalesSettlement, was(I::Type4Settlement) - was(I::Type5Settlement));
  ytd(I::YtdIssueCost, was(I::Type6Cost) - was(I::Type7Cost));
  ytd(I::YtdIssueSettlement, was(I::Type6Settlement) - was(I::Type7Settlement));
  ytd(I::YtdReceiptQty, was(I::Type1Qty) - was(I::Type2Qty) + was(I::Type8Qty));
  ytd(I::YtdReceiptAmount, was(I::Type1Amount) - was(I::Type2Amount) + was(I::Type8Amount));
  std::memcpy(r, next, sizeof next);
  codec::setInt(r + I::StockOrderLink, clamp16(link));
}

// The closing month's catalogue records in `block` (its record 1 being record `first`) made the next month's:
// each of the n items carried (carryItem) and linked to its place in the code `order`, its damaged amounts set
// to 0, the totals row empty.
void carryItems(RecordBytes& block, int first, int n, bool january, const std::vector<int>& order) {
  const int carried = std::clamp(n - first + 1, 0, block.count());
  char* const records = block.recordToChange(1);
  for (int k = 0; k < carried; ++k)
    carryItem(records + qsizetype(k) * StockItemRecord::Length, january, order[size_t(first + k - 1)]);
  // No damage reaches the new month.
  clearDamagedAmounts<StockItemRecord>(records, carried, G().ChmPath, first);
  std::memset(records + qsizetype(carried) * StockItemRecord::Length, 0,
              size_t(block.count() - carried) * StockItemRecord::Length);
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

// What the close wrote: the new month's record in the period list, and whether the closing month's catalogue,
// lines and lists, as just written, hold an entry.
struct Written {
  int index = 0;
  bool items = false, lines = false, lists = false;
};

// The closing month valued and the new month's files written beside the data, then named by the period list.
// A failure before the new month is named puts every file back, the closing month's valuation too.
Written writeNextMonth() {
  WriteJournal journal;
  MonthData closing = costingRun();  // the closing month, valued
  Globals& g = G();
  const int n = std::max(g.StockItemCount - 1, 0);
  const bool december = g.InventoryMonth == 12;
  const int year = december ? g.InventoryYear + 1 : g.InventoryYear;
  const int month = december ? 1 : g.InventoryMonth + 1;

  // The next month: its lists in memory, its catalogue made and valued by a second run a block at a time into
  // its new file; beside the data until the period list names the month.
  MonthData next;
  next.items = n;
  next.lines = 0;
  next.categoryCount = g.StockCategoryCount;
  next.issueCount = g.IssueDepartmentCount;
  next.salesCount = g.SalesDepartmentCount;
  next.month = month;
  // The closing month's files held an entry or not, as just written.
  const bool linesWritten = !allBlank(closing.chd.bytes()), listsWritten = !allBlank(closing.chb.bytes());
  closing.chd = {};  // the closing month's lines are done with
  next.chb = RecordBytes(carryLists(closing.chb, next.slotCount(), month == 1), StockClassDeptRecord::Length);
  // A count that the month took from its file, not as stored, goes into the new month as taken.
  const std::pair<int, int> counts[] = {{C::StockCategoryCount, next.categoryCount},
                                        {C::IssueDeptCount, next.issueCount},
                                        {C::SalesDeptCount, next.salesCount}};
  for (const auto& [at, count] : counts)
    if (readCount(next.chb.integer(1, at)) != count) next.chb.setInteger(1, at, clamp16(count));

  const QString chmPath = monthFilePath(QStringLiteral("CHM"), year, month);
  const QString chbPath = monthFilePath(QStringLiteral("CHB"), year, month);
  const QString lpfsTwin = twinPathOf(files().path(LPFS_FILE));
  const int index = g.InventoryPeriodIndex + 1;
  bool itemsWritten = false;
  {
    NewFiles created;
    // The closing month's catalogue, carried item by item, valued and written into the next month's a block at
    // a time; its records as just written held an entry or not.
    RecordFile& nextChm = created.create(chmPath, StockItemRecord::Length, {});
    next.codes = std::move(closing.codes);  // the same codes in the same code order
    next.order = closing.order;
    CatalogueBlocks blocks;
    blocks.records = n + 1;
    blocks.take = [&](RecordBytes& block, int first) {
      itemsWritten = itemsWritten || !allBlank(block.bytes());
      carryItems(block, first, n, month == 1, closing.order);
    };
    blocks.put = [&nextChm](const RecordBytes& block, int first) { nextChm.writeRange(first, block.bytes()); };
    costMonth(next, blocks);

    // The period list with the new month, beside lpfs until everything is on disk.
    RecordBytes lpfs = RecordBytes::read(LPFS_FILE, std::max(files().file(LPFS_FILE).recordsBegun(), index));
    lpfs.setInteger(index, P::PeriodYear, clamp16(year));
    lpfs.setInteger(index, P::PeriodMonth, clamp16(month));
    lpfs.setInteger(index, P::StockItemCount, clamp16(g.StockItemCount));
    lpfs.setInteger(index, P::StockDocLineCount, 0);
    lpfs.setInteger(1, P::PeriodCountOrPending, clamp16(index));

    created.create(chbPath, StockClassDeptRecord::Length, next.chb.bytes());
    const QString chdPath = monthFilePath(QStringLiteral("CHD"), year, month);
    if (!FileSystemObject::FileExists(chdPath)) created.create(chdPath, StockDocLineRecord::Length, {});  // no line yet
    created.createTwinOf(files().path(LPFS_FILE), StockPeriodRecord::Length, lpfs.bytes());
    created.flushAndClose();
    renameTwinOver(LPFS_FILE, lpfsTwin);  // the new month is named: the close has happened
    created.keep();
    journal.keep();
  }
  return {index, itemsWritten, linesWritten, listsWritten};
}

}  // namespace

void closeInventoryMonth() {
  Globals& g = G();
  // A close that fails leaves the month as it was, also in memory: the valuation's marks go back with its files.
  const int pending = g.InventoryProcessingPending, lineCount = g.StockDocLineCount;
  Written written;
  try {
    written = writeNextMonth();
  } catch (const FileError&) {
    g.InventoryProcessingPending = pending;
    g.StockDocLineCount = lineCount;
    throw;
  }

  // The closed month's empty files go; the new month is the month in use.
  const QString oldChm = g.ChmPath, oldChd = g.ChdPath, oldChb = g.ChbPath;
  for (int no : {CHM_FILE, CHD_FILE, CHB_FILE}) files().close(no);
  // A file whose records, as just written, hold an entry is kept without reading it again.
  if (!written.items) deleteIfEmpty(oldChm, StockItemRecord::Length);
  if (!written.lines) deleteIfEmpty(oldChd, StockDocLineRecord::Length);
  if (!written.lists) deleteIfEmpty(oldChb, StockClassDeptRecord::Length);
  g.InventoryPeriodCount = written.index;
  openInventoryMonth(written.index);
  g.InventoryProcessingPending = 0;
}

}  // namespace stock
