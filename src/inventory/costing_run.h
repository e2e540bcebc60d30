#pragma once
// The costing run (数据处理) of the inventory month in use: from the month's document lines (CHD) and the
// catalogue (CHM) it rebuilds every item's month totals, the weighted-average unit cost with estimated
// stock, the cost of each sale and issue, the stock count by subtraction, the closing balances, the
// totals row, the category and department month figures (CHB) and the two order chains of the lines.
// Later count or adjustment lines of an item are removed. The lines and the lists are computed in memory, the
// catalogue a block at a time into BHM; written in order: CHM (BHM renamed over it), then CHD
// (through BHD when lines were removed), then CHB; the pending flag is cleared last.
#include <algorithm>
#include <vector>

#include "inventory/stock_codes.h"
#include "store/record_bytes.h"
#include "store/stock_item_record.h"

namespace stock {

// A month's files in memory but for its catalogue: the document lines, the list slots.
struct MonthData {
  RecordBytes chd;  // records 1 .. lines
  RecordBytes chb;  // records 1 .. slotCount()
  int items = 0, lines = 0;
  int categoryCount = 1, issueCount = 1, salesCount = 1;  // the lists' counts (entries + 1)
  int month = 0;                                          // the month a line's month 0 stands for
  std::vector<int> order;  // set by the run: the item records in code order (equal codes in record order)
  std::vector<CodeKey> codes;  // set by the run: each item's code, by record - 1
  int slotCount() const { return std::max({categoryCount, issueCount, salesCount}); }
};

// The catalogue's records 1 .. items + 1 as a run values them, in record order a block at a time, so that
// no run holds a whole catalogue: read from a file, and the valued records written on.
class ItemRecords {
 public:
  virtual ~ItemRecords() = default;
  // Each item's code, by record - 1.
  virtual std::vector<CodeKey> codes() = 0;
  // The items' code order where the source knows it already (a month carried from a valued one), else empty:
  // the close then sorts the codes once (bench_stock_month's BM_MonthClose).
  virtual std::vector<int> order() { return {}; }
  // How many records a block holds: 256 KiB.
  static constexpr int Block = (256 << 10) / StockItemRecord::Length;
  // Records first .. first + count - 1 (count at most Block), valued in place until the next call.
  virtual char* take(int first, int count) = 0;
};

// Values the month, its catalogue through `items` (`chm` is not used); true when later count or adjustment
// lines were removed (the kept lines are then in `chd`, chained again, and `lines` is their number).
bool costMonth(MonthData& d, ItemRecords& items);

// The costing run on the month in use, written to its files; the month as written.
MonthData costingRun();

}  // namespace stock
