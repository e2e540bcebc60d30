#include "inventory/movement_table.h"

#include <algorithm>
#include <array>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"
#include "store/stock_item_record.h"

namespace stock {

namespace {

using I = StockItemRecord::At;

using Fields = MovementFields;

QString plainAmount(double x, int width) { return AmountText(x, width, AmountStyle::Plain); }
QString groupedAmount(double x, int width) { return AmountText(x, width, AmountStyle::Grouped); }

}  // namespace

std::array<QString, MovementColumns> movementCells(const char* record) {
  const Fields f{record};
  std::array<QString, MovementColumns> c;
  c[0] = Trim(f.text(I::StockCode, 8));
  c[1] = RTrim(f.text(I::StockName, 18));
  c[2] = Trim(f.text(I::StockUnit, 4));
  if (const double x = f(I::OpeningQty); x != 0) c[3] = quantityText(x, 0);
  if (const double x = f(I::OpeningAmount); nonZeroAt4(x)) c[4] = plainAmount(x, 0);
  if (const double x = f(I::OpeningEstimatedQty) + f(I::Type3Qty); x != 0) c[5] = quantityText(x, 0);
  if (const double x = f(I::OpeningEstimatedAmount) + f(I::Type3Amount); x != 0) c[6] = plainAmount(x, 0);
  if (const double x = f(I::Type1Qty) - f(I::Type2Qty) + f(I::Type8Qty); x != 0) c[7] = quantityText(x, 0);
  if (const double x = f(I::Type4Qty) - f(I::Type5Qty) + f(I::Type6Qty) - f(I::Type7Qty); x != 0)
    c[8] = quantityText(x, 0);
  if (const double x = f(I::Type9Qty); x != 0) c[9] = quantityText(x, 0);
  if (const double x = f(I::Type9Amount); x != 0) c[10] = plainAmount(x, 0);
  if (const double x = f(I::ClosingQty) + f(I::Type3Qty) + f(I::OpeningEstimatedQty); nonZeroAt4(x))
    c[11] = quantityText(x, 0);
  if (const double x = f(I::ClosingAmount) + f(I::Type3Amount) + f(I::OpeningEstimatedAmount); nonZeroAt4(x))
    c[12] = plainAmount(x, 0);
  return c;
}

std::array<QString, MovementTotals> movementTotals(const char* record) {
  const Fields f{record};
  return {groupedAmount(f(I::OpeningAmount), 0),
          groupedAmount(f(I::Type3Amount) + f(I::OpeningEstimatedAmount), 0),
          plainAmount(f(I::Type1Amount) - f(I::Type2Amount) + f(I::Type8Amount), 0),
          plainAmount(f(I::Type4Cost) - f(I::Type5Cost) + f(I::Type6Cost) - f(I::Type7Cost), 0),
          groupedAmount(f(I::Type9Amount), 0),
          groupedAmount(f(I::ClosingAmount) + f(I::Type3Amount) + f(I::OpeningEstimatedAmount), 0)};
}

std::vector<int> itemOrderTable() {
  const int n = std::max(G().StockItemCount - 1, 0);
  std::vector<int> order(size_t(n), 0);
  // The totals row after the items is read too, so that a damaged amount of any row shown is named.
  files().requireOpen(CHM_FILE);
  if (!files().isOpen(CHM_FILE)) return order;
  eachRecord<StockItemRecord>(
      files().file(CHM_FILE), n + 1,
      [&order, n](int k, const char* record) {
        if (k <= n) order[size_t(k - 1)] = codec::getInt(record + I::StockOrderLink);
      },
      true);
  return order;
}

}  // namespace stock
