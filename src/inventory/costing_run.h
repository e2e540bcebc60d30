#pragma once
// The costing run (数据处理) of the inventory month in use: from the month's document lines (CHD) and the
// catalogue (CHM) it rebuilds every item's month totals, the weighted-average unit cost with estimated
// stock, the cost of each sale and issue, the stock count by subtraction, the closing balances, the
// totals row, the category and department month figures (CHB) and the two order chains of the lines.
// Later count or adjustment lines of an item are removed. The files are computed in memory and written
// whole: CHM, then CHD (through BHD when lines were removed), then CHB; the pending flag is cleared last.
namespace stock {

void costingRun();

}  // namespace stock
