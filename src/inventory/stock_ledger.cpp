#include "inventory/stock_ledger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/numbers.h"
#include "platform/file_system.h"
#include "platform/record_file.h"
#include "store/counts.h"
#include "store/empty_files.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_bytes.h"
#include "store/record_types.h"

namespace stock {

namespace {

using Line = StockDocLineRecord::At;
constexpr int Len = StockDocLineRecord::Length;

int integer(const char* line, int at) { return codec::getInt(line + at); }
double amount(const char* line, int at) { return codec::getDouble(line + at); }

// The running balance and the totals while the entries are added.
struct Running {
  double qty = 0, amount = 0;
  double receiptQty = 0, receiptAmount = 0, issueQty = 0, issueAmount = 0;
};

// The entry of a line of the ledger's item, with the balance after it; 初始化入库单 lines are in the
// opening and blank lines make none.
inline void addEntry(std::vector<LedgerEntry>& rows, Running& run, const char* line, int month) {
  const int type = integer(line, Line::DocType);
  if (type < 1 || type > 10) return;
  const double qty = amount(line, Line::Quantity);
  double quantity, price, value;
  switch (type) {
    case 1:
    case 3:
    case 8:
      quantity = qty;
      price = amount(line, Line::UnitPrice);
      value = RoundToCents(price * qty) + amount(line, Line::OtherAmount);
      break;
    case 2:
      quantity = -qty;
      price = amount(line, Line::UnitPrice);
      value = -RoundToCents(price * qty) - amount(line, Line::OtherAmount);
      break;
    case 9:
      quantity = qty;
      price = amount(line, Line::UnitPrice);
      value = RoundToCents(price * qty);
      break;
    case 10: {
      // The shortage the count found (book less counted): an issue at the line's cost.
      const double shortage = RoundToThousandths(amount(line, Line::TaxOrDifference));
      quantity = shortage;
      price = amount(line, Line::CostPrice);
      value = RoundToCents(price * shortage);
      break;
    }
    case 4:
    case 6:
      quantity = qty;
      price = amount(line, Line::CostPrice);
      value = RoundToCents(price * qty);
      break;
    default:  // 5 and 7
      quantity = -qty;
      price = amount(line, Line::CostPrice);
      value = -RoundToCents(price * qty);
      break;
  }
  LedgerEntry& e = rows.emplace_back();
  e.DocType = std::uint8_t(type);
  if (e.isReceipt()) {
    run.qty += quantity;
    run.amount += value;
    run.receiptQty += quantity;
    run.receiptAmount += value;
  } else {
    run.qty -= quantity;
    run.amount -= value;
    run.issueQty += quantity;
    run.issueAmount += value;
  }
  e.Quantity = quantity;
  e.Price = price;
  e.Amount = value;
  e.StockLedgerBalanceQty = run.qty;
  e.StockLedgerBalanceAmount = run.amount;
  const int docMonth = integer(line, Line::DocMonth);
  e.StockLedgerPeriodMonth = std::int16_t(month);
  e.StockLedgerMonth = std::int16_t(docMonth == 0 ? month : docMonth);
  e.StockLedgerDay = std::int16_t(integer(line, Line::DocDay));
  std::memcpy(e.StockLedgerDocNumber.data(), line + Line::DocNumber, e.StockLedgerDocNumber.size());
}

// The lines of the ledger's item among a month's lines, read in one pass and kept from month to month:
// where each record's line stands among the item's lines (0: another item's), those lines' bytes and, for
// a month read here, each line's date-order link.
struct ItemLines {
  std::vector<int> slot, links;
  std::vector<char> bytes;

  // Ready for a month of `count` lines.
  void clear(int count) {
    slot.assign(size_t(std::max(count, 0)) + 1, 0);
    links.assign(slot.size(), 0);
    bytes.clear();
  }
  void take(int r, const char* line) {
    slot[size_t(r)] = int(bytes.size() / Len) + 1;
    bytes.insert(bytes.end(), line, line + Len);
  }
  // The item's line in record r, or nothing.
  const char* line(int r) const {
    const int s = slot[size_t(r)];
    return s == 0 ? nullptr : bytes.data() + size_t(s - 1) * Len;
  }
};

// The entries of the month in use, its lines in date order with their codes as the activation took them:
// the item's lines are read up to the last of them.
void addMonthInUse(std::vector<LedgerEntry>& rows, Running& run, ItemLines& mine, const ReportTables& t,
                   const CodeKey& code, int month) {
  const std::vector<int>& records = t.LineOrderTable;
  auto isMine = [&](size_t k) { return records[k] >= 1 && t.LineCodeTable[k] == code; };
  int last = 0;
  for (size_t k = 1; k < records.size(); ++k)
    if (isMine(k)) last = std::max(last, records[k]);
  if (last == 0) return;
  mine.clear(last);
  for (size_t k = 1; k < records.size(); ++k)
    if (isMine(k)) mine.slot[size_t(records[k])] = -1;  // to be read
  eachRecord<StockDocLineRecord>(files().file(CHD_FILE), last, [&](int r, const char* line) {
    if (mine.slot[size_t(r)] == -1) mine.take(r, line);
  });
  for (size_t k = 1; k < records.size(); ++k)
    if (isMine(k)) addEntry(rows, run, mine.line(records[k]), month);
}

// The entries of a later month's `count` lines: one pass takes each line's link and the item's lines, then
// the item's lines go in date order.
void addLaterMonth(std::vector<LedgerEntry>& rows, Running& run, ItemLines& mine, const RecordFile& file, int count,
                   const CodeKey& code, int month) {
  mine.clear(count);
  eachRecord<StockDocLineRecord>(file, count, [&](int r, const char* line) {
    mine.links[size_t(r)] = codec::getInt(line + Line::LineOrder);
    if (codeAt(line + Line::StockCode) == code) mine.take(r, line);
  });
  eachInDateOrder(mine.links, count, [&](int r) {
    if (const char* line = mine.line(r)) addEntry(rows, run, line, month);
  });
}

QString lineFilePath(const StockPeriodRecord& period) {
  return monthFilePath(QStringLiteral("CHD"), period.PeriodYear, period.PeriodMonth);
}

}  // namespace

QString LedgerEntry::StockLedgerSummary() const {
  static const QString summaries[] = {
      QString(),          QStringLiteral("采购入库"), QStringLiteral("采购退货"), QStringLiteral("估价入库"),
      QStringLiteral("销售出库"), QStringLiteral("销售退回"), QStringLiteral("领料"),     QStringLiteral("领用退料"),
      QStringLiteral("产品入库"), QStringLiteral("盘盈盘亏"), QStringLiteral("盘存计亏")};
  return DocType <= 10 ? summaries[DocType] : QString();
}

QString docNumberText(const LedgerEntry& e) {
  return Trim(gbk::decode(e.StockLedgerDocNumber.data(), int(e.StockLedgerDocNumber.size())));
}

StockLedger buildStockLedger(ReportTables& t, int position, bool continuous, int monthsToLatest) {
  const Globals& g = G();
  StockLedger l;
  if (position < 1 || position >= t.ItemEntryCount) return l;
  l.ItemCode = t.ItemCodeTable[size_t(position)];
  l.ItemRecord = t.ItemOrderTable[size_t(position)];

  const StockItemRecord item = readRecord<StockItemRecord>(CHM_FILE, l.ItemRecord);  // stays in the buffer
  l.ItemName = item.StockName;
  l.ItemSpec = item.StockSpec;
  l.ItemUnit = item.StockUnit;
  Running run;
  run.qty = l.Rows[0].StockLedgerBalanceQty = item.OpeningEstimatedQty + item.OpeningQty;
  run.amount = l.Rows[0].StockLedgerBalanceAmount = item.OpeningEstimatedAmount + item.OpeningAmount;

  // The months read: the month in use, then the following ones that have a line file.
  std::vector<StockPeriodRecord> later;
  for (int e = 1; continuous && e <= monthsToLatest; ++e) {
    const int r = g.InventoryPeriodIndex + e;
    auto period = readRecord<StockPeriodRecord>(LPFS_FILE, r);
    if (period.PeriodMonth == 1) break;  // the ledger ends with the December of its year
    // The latest month's costing run is pending: its chains and costs are stale.
    if (r == g.InventoryPeriodCount && g.InventoryProcessingPending != 0) break;
    if (!FileSystemObject::FileExists(lineFilePath(period))) continue;  // read as holding nothing, and not created
    later.push_back(std::move(period));
  }
  // Room for an entry per line of those months, taken at once: the entries already made never move while
  // the year is gathered.
  size_t room = t.LineOrderTable.size();
  for (const StockPeriodRecord& p : later) room += size_t(std::clamp(p.StockDocLineCount, 0, MaxCount));
  l.Rows.reserve(room);

  ItemLines mine;
  addMonthInUse(l.Rows, run, mine, t, l.ItemCode, g.InventoryMonth);
  for (const StockPeriodRecord& period : later) {
    const QString path = lineFilePath(period);
    RecordFile file;
    if (!file.open(path, StockDocLineRecord::Length)) throw FileError(FileError::Open, path);
    const int count = checkedCount(period.StockDocLineCount, file);
    addLaterMonth(l.Rows, run, mine, file, count - 1, l.ItemCode, period.PeriodMonth);
    file.close();
    if (count == 1) deleteIfEmpty(path, StockDocLineRecord::Length);
  }
  l.TotalReceiptQty = run.receiptQty;
  l.TotalReceiptAmount = run.receiptAmount;
  l.TotalIssueQty = run.issueQty;
  l.TotalIssueAmount = run.issueAmount;
  return l;
}

}  // namespace stock
