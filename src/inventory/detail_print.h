#pragma once
// The printed detail lists: the receipt list of the picked kind (644), the sales list (645) and the issue
// list (648), one line a row at tab columns, running on over as many sheets as it needs, with the list's
// totals after the last row.
#include "inventory/detail_lists.h"
#include "inventory/summary_print.h"

class PrintDevice;

namespace stock {

// A text of single- and double-byte characters cut to about `window` bytes: its first window − n characters,
// n the double-byte characters among the first (trimmed) window ones, at most window / 2.
QString WidthFittedText(const QString& text, int window);

void printDetailList(PrintDevice& p, const DetailList& d, int command, const SummaryHeading& h);

}  // namespace stock
