#include "inventory/movement_print.h"

#include <algorithm>
#include <array>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/print_confirmation.h"
#include "common/ruled_table.h"
#include "inventory/movement_table.h"
#include "inventory/report_formats.h"
#include "platform/print_device.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"
#include "store/stock_item_record.h"

namespace stock {

namespace {

using I = StockItemRecord::At;
using Fields = MovementFields;

constexpr double LineHeight = 280;  // one printed line
constexpr int FirstLine = 7;        // the first line below the column heads
constexpr int LastLine = 53;        // a page is full once the counter reaches it

const RuledTable& table() {
  static const RuledTable t({200, 980, 1960, 2910, 3300, 4600, 5900, 7200, 8400, 9600, 10900});
  return t;
}

// The six figure columns: the left rule where each value stands, and the mask widths. A figure ends where its
// mask ends, and one wider than its mask is drawn smaller, clear of the column's left rule.
constexpr double FigureX[6] = {3300, 4600, 5900, 7200, 8400, 9600};
constexpr int QuantityWidth[6] = {11, 11, 11, 10, 10, 11};
constexpr int AmountWidth[6] = {14, 14, 14, 13, 13, 14};

void quantityAt(PrintDevice& p, int c, double y, QString text) {
  printFigureAt(p, y, std::move(text), FigureX[c], FigureX[c] + QuantityWidth[c] * p.columnWidth());
}
void amountAt(PrintDevice& p, int c, double y, QString text) {
  printFigureAt(p, y, std::move(text), FigureX[c], FigureX[c] + AmountWidth[c] * p.columnWidth());
}
// Their two heads, the quantity's above the amount's.
struct FigureHead {
  double x;
  QString quantity, amount;
};
const FigureHead FigureHeads[6] = {{3430, QStringLiteral("期初库存数量"), QStringLiteral("期初金额")},
                                   {4730, QStringLiteral("验收入库数量"), QStringLiteral("入库金额")},
                                   {6200, QStringLiteral("出库数量"), QStringLiteral("出库金额")},
                                   {7280, QStringLiteral("估价入库数量"), QStringLiteral("估价入库额")},
                                   {8650, QStringLiteral("盈亏数量"), QStringLiteral("盈亏额")},
                                   {9730, QStringLiteral("期末库存数量"), QStringLiteral("期末库存金额")}};

// The six quantities and the six amounts of an item or of the totals record.
struct Figures {
  std::array<double, 6> qty, amount;
  explicit Figures(const Fields& f)
      : qty{f(I::OpeningEstimatedQty) + f(I::OpeningQty), f(I::Type1Qty) - f(I::Type2Qty) + f(I::Type8Qty),
            f(I::Type4Qty) - f(I::Type5Qty) + f(I::Type6Qty) - f(I::Type7Qty), f(I::Type3Qty), f(I::Type9Qty),
            f(I::ClosingQty) + f(I::Type3Qty) + f(I::OpeningEstimatedQty)},
        amount{f(I::OpeningEstimatedAmount) + f(I::OpeningAmount), f(I::Type1Amount) - f(I::Type2Amount) + f(I::Type8Amount),
               f(I::Type4Cost) - f(I::Type5Cost) + f(I::Type6Cost) - f(I::Type7Cost), f(I::Type3Amount),
               f(I::Type9Amount), f(I::ClosingAmount) + f(I::Type3Amount) + f(I::OpeningEstimatedAmount)} {}
};

void signature(PrintDevice& p, double y) {
  printAt(p, 500, y, QStringLiteral("单位负责人："));
  printAt(p, 8000, y, QStringLiteral(" 制表："));
}

// The start of every page: title, header line with the page number, and the column heads.
void pageHeading(PrintDevice& p, int page) {
  const Globals& g = G();
  const RuledTable& t = table();
  RuledTable::setRuleStyle(p);
  PageFrame::setTitleFont(p);
  printAt(p, 4300, 2 * LineHeight, QStringLiteral("存货进销存明细表"));
  PageFrame::setBodyFont(p);
  const double header = 4 * LineHeight + 80;
  printAt(p, 260, header, Trim(g.UnitName));
  p.setCurrentX(5000);
  p.setCurrentY(header);
  p.print(printedNumber(g.InventoryYear));
  p.print(QStringLiteral("年"));
  p.print(printedNumber(g.InventoryMonth));
  p.print(QStringLiteral("月"));
  printAt(p, 8800, header, PageFrame::moneyUnit());
  p.setCurrentX(10000);
  p.setCurrentY(header);
  p.print(QStringLiteral("第"));
  p.print(printedNumber(page));
  p.print(QStringLiteral("页"));

  t.rule(p, 5 * LineHeight);
  t.verticalsBetween(p, 5 * LineHeight, 6 * LineHeight);
  for (const FigureHead& h : FigureHeads) printAt(p, h.x, 5 * LineHeight + 80, h.quantity);
  const double textHead = 5 * LineHeight + 220;
  printAt(p, 240, textHead, QStringLiteral("存货编码"));
  printAt(p, 1300, textHead, QStringLiteral("品名"));
  printAt(p, 2100, textHead, QStringLiteral("规格型号"));
  printAt(p, 2940, textHead, QStringLiteral("单位"));
  p.line(3300, 6 * LineHeight, t.right(), 6 * LineHeight);
  t.verticalsBetween(p, 6 * LineHeight, 7 * LineHeight);
  for (const FigureHead& h : FigureHeads) printAt(p, h.x, 6 * LineHeight + 80, h.amount);
  t.rule(p, 7 * LineHeight);
}

// The signature line of a page closed at `line`.
double breakSignatureY(int line) { return line * LineHeight + 180; }

// Closes a full page with its signature line and begins the next one.
void dyd(PrintDevice& p, int line) {
  Globals& g = G();
  signature(p, breakSignatureY(line));
  p.newPage();
  ++g.LoopIndex;
  pageHeading(p, g.LoopIndex);
  g.ScratchInt2 = FirstLine;
}

// Whether the item's amount in column c is printed: an estimate or a gain or loss when it is not 0, the
// others when they are not 0 at four decimals.
bool amountShown(const Figures& fig, int c) {
  const double a = fig.amount[size_t(c)];
  return c == 3 || c == 4 ? a != 0 : nonZeroAt4(a);
}

// The lines an item takes: its quantities, and its amounts when it has any.
int itemLines(const Figures& fig) {
  for (int c = 0; c < 6; ++c)
    if (amountShown(fig, c)) return 2;
  return 1;
}

// An item: its texts and quantities on one line, its amounts on a second line when it has any.
void printItem(PrintDevice& p, const Fields& f, const Figures& fig, int& line) {
  const RuledTable& t = table();
  t.verticalsBetween(p, line * LineHeight, (line + 1) * LineHeight);
  double y = line * LineHeight + 80;
  printAt(p, 240, y, Trim(f.text(I::StockCode, 8)));
  printAt(p, 1010, y, Trim(f.text(I::StockName, 18)).left(5));
  printAt(p, 1990, y, WidthFittedText(f.text(I::StockSpec, 15), 10));
  printAt(p, 2940, y, Trim(f.text(I::StockUnit, 4)).left(2));
  for (int c = 0; c < 6; ++c) {
    const bool always = c == 0 || c == 5;
    if (always || fig.qty[size_t(c)] != 0) quantityAt(p, c, y, quantityText(fig.qty[size_t(c)], QuantityWidth[c]));
  }
  ++line;
  t.verticalsBetween(p, line * LineHeight, (line + 1) * LineHeight);
  y = line * LineHeight + 80;
  for (int c = 0; c < 6; ++c) {
    if (!amountShown(fig, c)) continue;
    const double a = fig.amount[size_t(c)];
    amountAt(p, c, y, AmountText(a, AmountWidth[c]));
  }
  if (itemLines(fig) == 2) {
    p.line(3300, line * LineHeight, t.right(), line * LineHeight);
    ++line;
  }
  t.rule(p, line * LineHeight);
}

// The signature line below the total row at `line`.
double lastSignatureY(int line) { return (line + 1) * LineHeight + 260; }

// Whether an item of `lines` lines still fits on the page from `line` with what must follow it there: the
// total row and the signature line after the last item, the signature line of a full page after any other.
bool itemFits(const PrintDevice& p, int line, int lines, bool last) {
  const int next = line + lines;
  const double foot = (last ? lastSignatureY(next) : breakSignatureY(next)) + p.lineHeight();
  return foot <= p.pageFoot();
}

// The total row from the totals record, 100 twips taller than a line, and the last signature line.
void printTotalRow(PrintDevice& p, const Fields& f, int line) {
  const RuledTable& t = table();
  const double bottom = (line + 1) * LineHeight + 100;
  t.verticalsBetween(p, line * LineHeight, bottom);
  const double y = line * LineHeight + 180;
  printAt(p, 440, y, QStringLiteral("合计"));
  const Figures fig(f);
  for (int c = 0; c < 6; ++c) {
    const double a = fig.amount[size_t(c)];
    if (c == 5 || a != 0) amountAt(p, c, y, AmountText(a, AmountWidth[c], AmountStyle::Plain));
  }
  t.rule(p, bottom);
  signature(p, lastSignatureY(line));
}

}  // namespace

bool printMovementTable(const std::vector<int>& order) {
  if (!PrintConfirmation(QStringLiteral("进销存明细表"))) return false;
  Globals& g = G();
  const int totalsRecord = std::max(g.StockItemCount, 1);
  const int items = std::min(totalsRecord - 1, int(order.size()));
  // Each item's record read as it prints: the catalogue is not held whole.
  files().requireOpen(CHM_FILE);
  const RecordFile& chm = files().file(CHM_FILE);
  PrintDevice& p = Printer();
  g.LoopIndex = 1;
  pageHeading(p, g.LoopIndex);
  g.ScratchInt2 = FirstLine;
  for (int i = 1; i <= items; ++i) {
    g.LoopIndex2 = i;
    const int k = order[size_t(i - 1)];
    // A record number outside the file (links of a damaged file) prints an empty record.
    const QByteArray record = k >= 1 && k <= totalsRecord ? chm.read(k) : QByteArray(StockItemRecord::Length, '\0');
    const Fields f{record.constData()};
    const Figures fig(f);
    // An item that would pass the foot of the sheet with what must follow it goes to the next page (the last
    // item after a page filled to line 54, on an A4 sheet; more often on a printer of a smaller area).
    if (g.ScratchInt2 > FirstLine && !itemFits(p, g.ScratchInt2, itemLines(fig), i == items)) dyd(p, g.ScratchInt2);
    printItem(p, f, fig, g.ScratchInt2);
    if (i + 1 < items && g.ScratchInt2 >= LastLine) dyd(p, g.ScratchInt2);
  }
  printTotalRow(p, Fields{chm.read(totalsRecord).constData()}, g.ScratchInt2);
  p.newPage();
  p.endDoc();
  return true;
}

}  // namespace stock
