#pragma once
// The printed detail lists: the receipt list of the picked kind (644), the sales list (645) and the issue
// list (648), one line a row at tab columns, running on over as many sheets as it needs, with the list's
// totals after the last row.
#include "inventory/detail_lists.h"
#include "inventory/summary_print.h"

class PrintDevice;

namespace stock {

void printDetailList(PrintDevice& p, const DetailList& d, int command, const SummaryHeading& h);

}  // namespace stock
