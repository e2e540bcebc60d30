#pragma once
// The costing run (数据处理) of the inventory month in use: from the month's document lines (CHD) and the
// catalogue (CHM) it rebuilds every item's month totals, the weighted-average unit cost with estimated
// stock, the cost of each sale and issue, the stock count by subtraction, the closing balances, the
// totals row, the category and department month figures (CHB) and the two order chains of the lines.
// Later count or adjustment lines of an item are removed. The lines and the lists are computed in memory, the
// catalogue a block at a time into BHM; written in order: CHM (BHM renamed over it), then CHD
// (through BHD when lines were removed), then CHB; the pending flag is cleared last.
#include <algorithm>
#include <functional>
#include <vector>

#include "inventory/stock_codes.h"
#include "store/record_bytes.h"
#include "store/stock_item_record.h"

namespace stock {

// A month's files in memory but for its catalogue: the document lines, the list slots; and its items' codes.
struct MonthData {
  RecordBytes chd;  // records 1 .. lines
  RecordBytes chb;  // records 1 .. slotCount()
  int items = 0, lines = 0;
  int categoryCount = 1, issueCount = 1, salesCount = 1;  // the lists' counts (entries + 1)
  int month = 0;                                          // the month a line's month 0 stands for
  std::vector<CodeKey> codes;  // each item's code, by record - 1: read before the run, handed back by it
  // The item records in code order (equal codes in record order): given where the month knows it already (a
  // month carried from a valued one), else sorted once by the run (bench_stock_month_bench's BM_MonthClose).
  std::vector<int> order;
  int slotCount() const { return std::max({categoryCount, issueCount, salesCount}); }
};

// How a run takes its catalogue: it walks the records of CHM a block at a time (RecordBytes::readInBlocks), so
// that no run holds a whole catalogue; `take` makes each block as read ready for the run (when given), the
// run values its items and totals row in place, and `put` writes it on. Records past the totals row pass
// through unvalued.
struct CatalogueBlocks {
  int records = 0;  // the records walked, 1 .. records: none, or at least the items and the totals row
  std::function<void(RecordBytes& block, int first)> take;  // the block's record 1 is record `first`
  std::function<void(const RecordBytes& block, int first)> put;
};

// Values the month, its catalogue walked as `blocks` says; true when later count or adjustment lines were
// removed (the kept lines are then in `chd`, chained again, and `lines` is their number).
bool costMonth(MonthData& d, const CatalogueBlocks& blocks);

// The costing run on the month in use, written to its files; the month as written.
MonthData costingRun();

}  // namespace stock
