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

// A stored code as one word, for comparing every line's code with the item's without a library call.
std::uint64_t codeWord(const char* code) { return codec::getWord(code); }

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
  LedgerEntry& e = rows.emplace_back();  // written in place: a copy of a whole entry costs more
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

// The entries of a month's lines `picked` (record numbers, in date order), the balance running on.
void addEntries(std::vector<LedgerEntry>& rows, Running& run, const RecordBytes& month, const int* picked, size_t count,
                int periodMonth) {
  const FixedRecords<StockDocLineRecord> lines(month);
  Running r = run;  // kept in registers over the loop
  for (size_t i = 0; i < count; ++i) addEntry(rows, r, lines[picked[i]], periodMonth);
  run = r;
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

  // A month's lines of the item are first picked by their stored code in date order, then made into
  // entries: the pass over every line of the month stays a short loop.
  const std::uint64_t code = codeWord(l.ItemCode.data());
  std::vector<int> picked;

  // The month in use through the tables of the activation: its lines in date order with their codes, and
  // the lines themselves as read for the tables.
  gatherLineCodes(t);
  const RecordBytes& chd = t.MonthLines;
  picked.resize(size_t(t.LineEntryCount));
  size_t mine = 0;
  for (int k = 1; k < t.LineEntryCount; ++k) {
    const int r = t.LineOrderTable[size_t(k)];
    if (r >= 1 && r <= chd.count() && codeWord(t.LineCodeTable[size_t(k)].data()) == code) picked[mine++] = r;
  }
  // Room for the rest of the year at the month in use's rate, so the entries are not moved month by month.
  const int later = continuous ? std::max(0, std::min(monthsToLatest, 12 - g.InventoryMonth)) : 0;
  l.Rows.reserve(1 + mine * size_t(1 + later));
  addEntries(l.Rows, run, chd, picked.data(), mine, g.InventoryMonth);

  for (int e = 1; continuous && e <= monthsToLatest; ++e) {
    const int r = g.InventoryPeriodIndex + e;
    const auto period = readRecord<StockPeriodRecord>(LPFS_FILE, r);
    if (period.PeriodMonth == 1) break;  // the ledger ends with the December of its year
    // The latest month's costing run is pending: its chains and costs are stale.
    if (r == g.InventoryPeriodCount && g.InventoryProcessingPending != 0) break;
    const QString path = monthFilePath(QStringLiteral("CHD"), period.PeriodYear, period.PeriodMonth);
    if (!FileSystemObject::FileExists(path)) continue;  // read as holding nothing, and not created
    RecordFile file;
    if (!file.open(path, StockDocLineRecord::Length)) throw FileError(FileError::Open, path);
    const int count = checkedCount(period.StockDocLineCount, file);
    const RecordBytes month = RecordBytes::read(file, count - 1);
    file.close();
    const FixedRecords<StockDocLineRecord> lines(month);
    if (picked.size() < size_t(month.count())) picked.resize(size_t(month.count()));
    size_t n = 0;
    eachLineInDateOrder(month, [&, at = picked.data()](int line) {
      if (codeWord(lines[line] + Line::StockCode) == code) at[n++] = line;
    });
    addEntries(l.Rows, run, month, picked.data(), n, period.PeriodMonth);
    if (count == 1) deleteIfEmpty(path, StockDocLineRecord::Length);
  }
  l.TotalReceiptQty = run.receiptQty;
  l.TotalReceiptAmount = run.receiptAmount;
  l.TotalIssueQty = run.issueQty;
  l.TotalIssueAmount = run.issueAmount;
  return l;
}

}  // namespace stock
