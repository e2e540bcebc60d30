#pragma once
// The posting order of a month's voucher lines, which the ledgers follow: by month and day (a line stored with
// month 0 counts in the month in use), then by voucher number within the lines of one month and day, then in
// file order. The posting stores it in the lines' PostingSequence.
#include <vector>

#include "store/record_bytes.h"

// The order of lines 1 .. lines.count(): entry r - 1 is the record number of the line that comes r-th.
std::vector<int> postingOrder(const RecordBytes& lines, int currentMonth);
