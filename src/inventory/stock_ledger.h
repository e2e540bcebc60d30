#pragma once
// The stock ledger of one catalogue item (存货明细账): the opening balance, one entry per document line of
// the item in date order with its receipt or issue and the running balance, and the totals; run on
// through the following months of the year when a continuous ledger was asked for. Plain functions over
// the files of the inventory month in use; later months are read through files of their own, so the
// files and counts of the month in use never move.
#include <QString>
#include <array>
#include <vector>

#include "inventory/report_tables.h"

namespace stock {

// A document number as stored: 6 bytes of GBK, decoded only where an entry is shown or printed.
using StoredDocNumber = std::array<char, 6>;

struct LedgerEntry {
  int StockLedgerPeriodMonth = 0;  // the month whose lines the entry comes from
  int StockLedgerMonth = 0;
  int StockLedgerDay = 0;
  StoredDocNumber StockLedgerDocNumber{' ', ' ', ' ', ' ', ' ', ' '};  // blank: no number
  QString StockLedgerSummary;
  double StockLedgerReceiptQty = 0, StockLedgerReceiptPrice = 0, StockLedgerReceiptAmount = 0;
  double StockLedgerIssueQty = 0, StockLedgerIssuePrice = 0, StockLedgerIssueAmount = 0;
  double StockLedgerBalanceQty = 0, StockLedgerBalanceAmount = 0;  // after the entry
};

struct StockLedger {
  StoredCode ItemCode{};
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
// visited month whose lines count none loses its CHD file when the file holds nothing.
StockLedger buildStockLedger(const ReportTables& t, int position, bool continuous, int monthsToLatest);

}  // namespace stock
