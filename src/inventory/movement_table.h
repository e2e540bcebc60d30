#pragma once
// The stock movement table (进销存明细表) of the inventory month in use: one row per catalogue item in code
// order with its opening stock, estimated stock, receipts, issues, count gain or loss and closing stock, as the
// last costing run stored them in CHM, and the totals row from the totals record. The screen shows the rows
// through the cell texts below; the printed table reads CHM itself in the same order.
#include <QString>
#include <array>
#include <vector>

namespace stock {

// Screen columns of a row (wq1 .. wq13) and labels of the totals row (wq17, wq18, wq19, wq22, wq20, wq21).
constexpr int MovementColumns = 13;
constexpr int MovementTotals = 6;

// The cells of an item's row from its CHM record, figures without padding (they stand right-aligned in their
// cells); a cell that is not shown is empty.
std::array<QString, MovementColumns> movementCells(const char* record);
// The totals row from the totals record, in the order wq17, wq18, wq19, wq22, wq20, wq21, without padding.
std::array<QString, MovementTotals> movementTotals(const char* record);

// The items of the month in code order: StockOrderLink of CHM records 1 .. StockItemCount - 1.
std::vector<int> itemOrderTable();

// The printed table "存货进销存明细表": after the question (default No) every item of `order` from CHM, the
// total row and a signature line on every page. False when not printed.
bool printMovementTable(const std::vector<int>& order);

}  // namespace stock
