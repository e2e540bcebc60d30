#pragma once
// The printed balance sheet: one page with the title, the header line, the ruled table of rows 1
// to 37 with codes, names, 年初数 and 期末数 of both halves, and the line of the four signatures.
#include "statements/balance_sheet.h"

class PrintDevice;

namespace statements {

void printBalanceSheet(PrintDevice& p, const BalanceSheetState& s);

}  // namespace statements
