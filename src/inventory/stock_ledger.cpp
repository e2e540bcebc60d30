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
std::uint64_t codeWord(const StoredCode& code) {
  std::uint64_t w;
  std::memcpy(&w, code.data(), sizeof w);
  return w;
}

}  // namespace

void addMonthEntries(StockLedger& l, const RecordBytes& chd, const std::vector<int>& lineOrder,
                     const std::vector<StoredCode>& lineCodes, int lineEntryCount, int month,
                     TextCache& docNumbers) {
  // Room for the item's lines at once: a year's ledger is tens of thousands of entries.
  const std::uint64_t item = codeWord(l.ItemCode);
  size_t mine = 0;
  for (int k = 1; k < lineEntryCount; ++k) mine += codeWord(lineCodes[size_t(k)]) == item;
  if (l.Rows.size() + mine > l.Rows.capacity()) l.Rows.reserve(std::max(l.Rows.size() + mine, 2 * l.Rows.capacity()));
  for (int k = 1; k < lineEntryCount; ++k) {
    const int r = lineOrder[size_t(k)];
    if (r < 1 || r > chd.count() || codeWord(lineCodes[size_t(k)]) != item) continue;
    const double qty = chd.amount(r, Line::Quantity);
    const double price = chd.amount(r, Line::UnitPrice);
    const double other = chd.amount(r, Line::OtherAmount);
    const double cost = chd.amount(r, Line::CostPrice);
    LedgerEntry e;
    bool receipt = true;
    switch (chd.integer(r, Line::DocType)) {
      case 1:
      case 3:
      case 8:
        e.StockLedgerSummary = chd.integer(r, Line::DocType) == 1   ? QStringLiteral("采购入库")
                               : chd.integer(r, Line::DocType) == 3 ? QStringLiteral("估价入库")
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
        const double shortage = std::floor(chd.amount(r, Line::TaxOrDifference) * 1000 + 0.5) / 1000;
        e.StockLedgerSummary = QStringLiteral("盘存计亏");
        e.StockLedgerIssueQty = shortage;
        e.StockLedgerIssuePrice = cost;
        e.StockLedgerIssueAmount = RoundToCents(cost * shortage);
        receipt = false;
        break;
      }
      case 4:
      case 6:
        e.StockLedgerSummary = chd.integer(r, Line::DocType) == 4 ? QStringLiteral("销售出库") : QStringLiteral("领料");
        e.StockLedgerIssueQty = qty;
        e.StockLedgerIssuePrice = cost;
        e.StockLedgerIssueAmount = RoundToCents(cost * qty);
        receipt = false;
        break;
      case 5:
      case 7:
        e.StockLedgerSummary = chd.integer(r, Line::DocType) == 5 ? QStringLiteral("销售退回") : QStringLiteral("领用退料");
        e.StockLedgerIssueQty = -qty;
        e.StockLedgerIssuePrice = cost;
        e.StockLedgerIssueAmount = -RoundToCents(cost * qty);
        receipt = false;
        break;
      default:
        continue;  // 初始化入库单 lines are in the opening; blank lines make nothing
    }
    const int docMonth = chd.integer(r, Line::DocMonth);
    e.StockLedgerPeriodMonth = month;
    e.StockLedgerMonth = docMonth == 0 ? month : docMonth;
    e.StockLedgerDay = chd.integer(r, Line::DocDay);
    e.StockLedgerDocNumber = docNumbers.of(chd.field(r, Line::DocNumber, 6));
    const LedgerEntry& before = l.Rows.back();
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
    l.Rows.push_back(std::move(e));
  }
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

  const RecordBytes chd = RecordBytes::read(CHD_FILE, g.StockDocLineCount - 1);
  TextCache docNumbers(TextCache::Trimmed);  // a document's lines share its number
  addMonthEntries(l, chd, t.LineOrderTable, t.LineCodeTable, t.LineEntryCount, g.InventoryMonth, docNumbers);
  if (!continuous) return l;
  // Room for the rest of the year at the month in use's rate, so the entries are not moved month by month.
  const int later = std::max(0, std::min(monthsToLatest, 12 - g.InventoryMonth));
  l.Rows.reserve(l.Rows.size() + (l.Rows.size() - 1) * size_t(later));

  std::vector<int> order;
  std::vector<StoredCode> codes;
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
    int entries = 1;
    fillDateOrder(month, order, codes, entries);
    addMonthEntries(l, month, order, codes, entries, period.PeriodMonth, docNumbers);
    if (count == 1) deleteIfEmpty(path, StockDocLineRecord::Length);
  }
  return l;
}

}  // namespace stock
