#pragma once
// The printed stock ledger "存货明细账" of the item on screen: page head on every page, the opening line,
// the entries, a month total after the last entry of each month, the cumulative line, and a carried and
// brought-forward balance when a page is full.
#include <QString>

#include "inventory/stock_ledger.h"

class PrintDevice;

namespace stock {

struct LedgerPrintHeading {
  QString unitName;  // trimmed when printed
  int year = 0;
  int month = 0;  // the month in use: the opening and brought-forward lines
};

void printStockLedger(PrintDevice& p, const StockLedger& l, const LedgerPrintHeading& h);

}  // namespace stock
