#pragma once
// The stock ledger of one catalogue item (存货明细账): the opening balance, one entry per document line of
// the item in date order with its receipt or issue and the running balance, and the totals; run on
// through the following months of the year when a continuous ledger was asked for. Plain functions over
// the files of the inventory month in use; later months are read through files of their own, so the
// files and counts of the month in use never move.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "inventory/report_tables.h"

namespace stock {

// A document number as stored: 6 bytes of GBK, decoded only where an entry is shown or printed.
using StoredDocNumber = std::array<char, 6>;

// One entry: a receipt or an issue of the item, as its line's document type says, with the balance after
// it. The opening row has type 0 and its balance only.
struct LedgerEntry {
  double Quantity = 0, Price = 0, Amount = 0;  // of the receipt or of the issue
  double StockLedgerBalanceQty = 0, StockLedgerBalanceAmount = 0;  // after the entry
  std::int16_t StockLedgerPeriodMonth = 0;  // the month whose lines the entry comes from
  std::int16_t StockLedgerMonth = 0;
  std::int16_t StockLedgerDay = 0;
  std::uint8_t DocType = 0;  // 1 .. 10
  StoredDocNumber StockLedgerDocNumber{' ', ' ', ' ', ' ', ' ', ' '};  // blank: no number

  // Receipts: purchases and their returns, estimated receipts, products, count gains.
  bool isReceipt() const { return DocType <= 3 || DocType == 8 || DocType == 9; }
  double StockLedgerReceiptQty() const { return isReceipt() ? Quantity : 0; }
  double StockLedgerReceiptPrice() const { return isReceipt() ? Price : 0; }
  double StockLedgerReceiptAmount() const { return isReceipt() ? Amount : 0; }
  double StockLedgerIssueQty() const { return isReceipt() ? 0 : Quantity; }
  double StockLedgerIssuePrice() const { return isReceipt() ? 0 : Price; }
  double StockLedgerIssueAmount() const { return isReceipt() ? 0 : Amount; }
  // The summary of the entry's type (none for the opening).
  QString StockLedgerSummary() const;
};

struct StockLedger {
  CodeKey ItemCode;
  int ItemRecord = 0;
  QString ItemName, ItemSpec, ItemUnit;  // as stored
  // Row 0 is the opening (its balance only, estimated stock included); rows 1 .. RowCount - 1 the entries.
  std::vector<LedgerEntry> Rows = std::vector<LedgerEntry>(1);
  double TotalReceiptQty = 0, TotalReceiptAmount = 0, TotalIssueQty = 0, TotalIssueAmount = 0;
  int rowCount() const { return int(Rows.size()); }  // StockLedgerRowCount: entries + 1
};

// The entry's document number as text, without its outer blanks.
QString docNumberText(const LedgerEntry& e);

// The ledger of the item at `position` (1-based) of the tables' item list: the month in use from the line
// tables of the activation, then, when `continuous`, the following months up to the December of the year
// (`monthsToLatest` months at most), stopping before a month whose costing run is pending. An earlier
// visited month whose lines count none loses its CHD file when the file holds nothing. The first pick of
// an activation gathers the codes of the month's lines into the tables.
StockLedger buildStockLedger(ReportTables& t, int position, bool continuous, int monthsToLatest);

}  // namespace stock
