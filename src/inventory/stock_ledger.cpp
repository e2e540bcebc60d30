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

// The entries of a month's lines of the item (`picked`, in date order), the balance running on: their records
// are read from the month's file in one pass.
void addEntries(std::vector<LedgerEntry>& rows, Running& run, const RecordFile& file, const std::vector<int>& picked,
                int periodMonth) {
  if (picked.empty()) return;
  // Each picked line's bytes, by record.
  const int last = *std::max_element(picked.begin(), picked.end());
  std::vector<int> slotOf(size_t(last) + 1, -1);
  for (int r : picked) slotOf[size_t(r)] = 0;
  QByteArray lines;
  eachLine(file, last, [&](int r, const char* line) {
    if (slotOf[size_t(r)] != 0) return;
    slotOf[size_t(r)] = int(lines.size() / Len) + 1;
    lines.append(line, Len);
  });
  rows.reserve(rows.size() + picked.size());
  for (int r : picked) addEntry(rows, run, lines.constData() + qsizetype(slotOf[size_t(r)] - 1) * Len, periodMonth);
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

  // The month in use: its lines in date order with their codes, as the activation took them.
  std::vector<int> picked;
  for (size_t k = 1; k < t.LineOrderTable.size(); ++k)
    if (t.LineCodeTable[k] == l.ItemCode) picked.push_back(t.LineOrderTable[k]);
  addEntries(l.Rows, run, files().file(CHD_FILE), picked, g.InventoryMonth);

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
    const DateOrder month = dateOrderOf(file, count - 1, false, &l.ItemCode);
    addEntries(l.Rows, run, file, std::vector<int>(month.records.begin() + 1, month.records.end()), period.PeriodMonth);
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
