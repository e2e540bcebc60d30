#pragma once
// The stock movement table (进销存明细表) of the inventory month in use: one row per catalogue item in code
// order with its opening stock, estimated stock, receipts, issues, count gain or loss and closing stock, as the
// last costing run stored them in CHM, and the totals row from the totals record. The screen shows the rows
// through the cell texts below; the printed table (movement_print.h) reads CHM itself in the same order.
#include <QString>
#include <array>
#include <vector>

#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/record_codec.h"

namespace stock {

// The fields of one CHM record, read straight from its bytes.
struct MovementFields {
  const char* r;
  double operator()(int at) const { return codec::getDouble(r + at); }  // damage reads as 0, as everywhere
  QString text(int at, int width) const { return gbk::decode(r + at, width); }
};

// A value that is not 0 once rounded to 4 decimals.
inline bool nonZeroAt4(double x) { return RoundToTenThousandths(x) != 0; }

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

}  // namespace stock
