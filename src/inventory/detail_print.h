#pragma once
// The printed detail lists: the receipt list of the picked kind (644), the sales list (645) and the issue
// list (648), one line a row at tab columns, running on over as many sheets as it needs, with the list's
// totals after the last row.
#include "inventory/detail_lists.h"
#include "inventory/summary_print.h"

class PrintDevice;

namespace stock {

// `t` holds the code-order tables the list was built from.
void printDetailList(PrintDevice& p, const ReportTables& t, const DetailList& d, int command,
                     const SummaryHeading& h);

}  // namespace stock
