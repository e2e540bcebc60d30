#pragma once
// The costing run (数据处理) of the inventory month in use: from the month's document lines (CHD) and the
// catalogue (CHM) it rebuilds every item's month totals, the weighted-average unit cost with estimated
// stock, the cost of each sale and issue, the stock count by subtraction, the closing balances, the
// totals row, the category and department month figures (CHB) and the two order chains of the lines.
// Later count or adjustment lines of an item are removed. The lines and the lists are computed in memory, the
// catalogue a block at a time into its twin; written in order: CHM (its twin renamed over it), then CHD
// (through BHD when lines were removed), then CHB; the pending flag is cleared last.
#include <algorithm>
#include <vector>

#include "store/record_bytes.h"

namespace stock {

// A month's files in memory: the catalogue with its totals row, the document lines, the list slots.
struct MonthData {
  RecordBytes chm;  // records 1 .. items + 1
  RecordBytes chd;  // records 1 .. lines
  RecordBytes chb;  // records 1 .. slotCount()
  int items = 0, lines = 0;
  int categoryCount = 1, issueCount = 1, salesCount = 1;  // the lists' counts (entries + 1)
  int month = 0;                                          // the month a line's month 0 stands for
  std::vector<int> order;  // set by the run: the item records in code order (equal codes in record order)
  int slotCount() const { return std::max({categoryCount, issueCount, salesCount}); }
};

// Values the month in memory; true when later count or adjustment lines were removed (the kept lines
// are then in `chd`, chained again, and `lines` is their number).
bool costMonth(MonthData& d);

// The costing run on the month in use, written to its files; the month as written, but for its catalogue
// (`chm` is left empty: the catalogue file holds it).
MonthData costingRun();

}  // namespace stock
