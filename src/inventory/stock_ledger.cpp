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
std::uint64_t codeWord(const char* code) {
  std::uint64_t w;
  std::memcpy(&w, code, sizeof w);
  return w;
}

int integer(const char* line, int at) { return codec::getInt(line + at); }
double amount(const char* line, int at) { return codec::getDouble(line + at); }

// The entry of a line of the ledger's item, with the balance after it; 初始化入库单 lines are in the
// opening and blank lines make none.
void addEntry(StockLedger& l, const char* line, int month) {
  const int type = integer(line, Line::DocType);
  if (type < 1 || type > 10) return;
  const double qty = amount(line, Line::Quantity);
  const double price = amount(line, Line::UnitPrice);
  const double other = amount(line, Line::OtherAmount);
  const double cost = amount(line, Line::CostPrice);
  LedgerEntry& e = l.Rows.emplace_back();
  bool receipt = true;
  switch (type) {
    case 1:
    case 3:
    case 8:
      e.StockLedgerSummary = type == 1   ? QStringLiteral("采购入库")
                             : type == 3 ? QStringLiteral("估价入库")
                                         : QStringLiteral("产品入库");
      e.StockLedgerReceiptQty = qty;
      e.StockLedgerReceiptPrice = price;
      e.StockLedgerReceiptAmount = RoundToCents(price * qty) + other;
      break;
    case 2:
      e.StockLedgerSummary = QStringLiteral("采购退货");
      e.StockLedgerReceiptQty = -qty;
      e.StockLedgerReceiptPrice = price;
      e.StockLedgerReceiptAmount = -RoundToCents(price * qty) - other;
      break;
    case 9:
      e.StockLedgerSummary = QStringLiteral("盘盈盘亏");
      e.StockLedgerReceiptQty = qty;
      e.StockLedgerReceiptPrice = price;
      e.StockLedgerReceiptAmount = RoundToCents(price * qty);
      break;
    case 10: {
      // The shortage the count found (book less counted): an issue at the line's cost.
      const double shortage = std::floor(amount(line, Line::TaxOrDifference) * 1000 + 0.5) / 1000;
      e.StockLedgerSummary = QStringLiteral("盘存计亏");
      e.StockLedgerIssueQty = shortage;
      e.StockLedgerIssuePrice = cost;
      e.StockLedgerIssueAmount = RoundToCents(cost * shortage);
      receipt = false;
      break;
    }
    case 4:
    case 6:
      e.StockLedgerSummary = type == 4 ? QStringLiteral("销售出库") : QStringLiteral("领料");
      e.StockLedgerIssueQty = qty;
      e.StockLedgerIssuePrice = cost;
      e.StockLedgerIssueAmount = RoundToCents(cost * qty);
      receipt = false;
      break;
    default:  // 5 and 7
      e.StockLedgerSummary = type == 5 ? QStringLiteral("销售退回") : QStringLiteral("领用退料");
      e.StockLedgerIssueQty = -qty;
      e.StockLedgerIssuePrice = cost;
      e.StockLedgerIssueAmount = -RoundToCents(cost * qty);
      receipt = false;
      break;
  }
  const int docMonth = integer(line, Line::DocMonth);
  e.StockLedgerPeriodMonth = month;
  e.StockLedgerMonth = docMonth == 0 ? month : docMonth;
  e.StockLedgerDay = integer(line, Line::DocDay);
  std::memcpy(e.StockLedgerDocNumber.data(), line + Line::DocNumber, e.StockLedgerDocNumber.size());
  const LedgerEntry& before = l.Rows[l.Rows.size() - 2];
  if (receipt) {
    e.StockLedgerBalanceQty = before.StockLedgerBalanceQty + e.StockLedgerReceiptQty;
    e.StockLedgerBalanceAmount = before.StockLedgerBalanceAmount + e.StockLedgerReceiptAmount;
    l.TotalReceiptQty += e.StockLedgerReceiptQty;
    l.TotalReceiptAmount += e.StockLedgerReceiptAmount;
  } else {
    e.StockLedgerBalanceQty = before.StockLedgerBalanceQty - e.StockLedgerIssueQty;
    e.StockLedgerBalanceAmount = before.StockLedgerBalanceAmount - e.StockLedgerIssueAmount;
    l.TotalIssueQty += e.StockLedgerIssueQty;
    l.TotalIssueAmount += e.StockLedgerIssueAmount;
  }
}

}  // namespace

QString docNumberText(const LedgerEntry& e) {
  return Trim(gbk::decode(e.StockLedgerDocNumber.data(), int(e.StockLedgerDocNumber.size())));
}

StockLedger buildStockLedger(const ReportTables& t, int position, bool continuous, int monthsToLatest) {
  const Globals& g = G();
  StockLedger l;
  if (position < 1 || position >= t.ItemEntryCount) return l;
  l.ItemCode = t.ItemCodeTable[size_t(position)];
  l.ItemRecord = t.ItemOrderTable[size_t(position)];

  const StockItemRecord item = readRecord<StockItemRecord>(CHM_FILE, l.ItemRecord);  // stays in the buffer
  l.ItemName = item.StockName;
  l.ItemSpec = item.StockSpec;
  l.ItemUnit = item.StockUnit;
  l.Rows[0].StockLedgerBalanceQty = item.OpeningEstimatedQty + item.OpeningQty;
  l.Rows[0].StockLedgerBalanceAmount = item.OpeningEstimatedAmount + item.OpeningAmount;

  // The month in use through the tables of the activation: its lines in date order with their codes, and
  // the lines themselves as read for the tables.
  const RecordBytes& chd = t.MonthLines;
  const std::uint64_t code = codeWord(l.ItemCode.data());
  size_t mine = 0;
  for (int k = 1; k < t.LineEntryCount; ++k) mine += codeWord(t.LineCodeTable[size_t(k)].data()) == code;
  // Room for the rest of the year at the month in use's rate, so the entries are not moved month by month.
  const int later = continuous ? std::max(0, std::min(monthsToLatest, 12 - g.InventoryMonth)) : 0;
  l.Rows.reserve(1 + mine * size_t(1 + later));
  for (int k = 1; k < t.LineEntryCount; ++k) {
    const int r = t.LineOrderTable[size_t(k)];
    if (r >= 1 && r <= chd.count() && codeWord(t.LineCodeTable[size_t(k)].data()) == code)
      addEntry(l, chd.record(r), g.InventoryMonth);
  }
  if (!continuous) return l;

  for (int e = 1; e <= monthsToLatest; ++e) {
    const int r = g.InventoryPeriodIndex + e;
    const auto period = readRecord<StockPeriodRecord>(LPFS_FILE, r);
    if (period.PeriodMonth == 1) break;  // the ledger ends with the December of its year
    // The latest month's costing run is pending: its chains and costs are stale.
    if (r == g.InventoryPeriodCount && g.InventoryProcessingPending != 0) break;
    const int count = readCount(period.StockDocLineCount);
    const QString path = monthFilePath(QStringLiteral("CHD"), period.PeriodYear, period.PeriodMonth);
    if (!FileSystemObject::FileExists(path)) continue;  // read as holding nothing, and not created
    RecordFile file;
    if (!file.open(path, StockDocLineRecord::Length)) throw FileError(FileError::Open, path);
    const RecordBytes month = RecordBytes::read(file, count - 1);
    file.close();
    // The item's lines picked by their stored code before anything of them is decoded.
    eachLineInDateOrder(month, [&](int line) {
      if (codeWord(month.record(line) + Line::StockCode) == code)
        addEntry(l, month.record(line), period.PeriodMonth);
    });
    if (count == 1) deleteIfEmpty(path, StockDocLineRecord::Length);
  }
  return l;
}

}  // namespace stock
