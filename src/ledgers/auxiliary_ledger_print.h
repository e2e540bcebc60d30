#pragma once
// The printed auxiliary ledger of the unit (412) or item (414) on screen, line by line at tab columns, one
// print job: the first page's head and opening row, the entries with a rule after every five counted rows
// and the page breaks (dc2 for units, dc5 for items), then the closing totals.
#include "ledgers/ledger.h"

class PrintDevice;

namespace ledger {

void printAuxiliaryLedger(PrintDevice& p, LedgerState& s, int command);

}  // namespace ledger
