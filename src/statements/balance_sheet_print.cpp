#include "statements/balance_sheet_print.h"

#include <algorithm>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"
#include "store/globals.h"

namespace statements {

namespace {

constexpr double L = 330;  // RowHeight

// The columns: 科目编号, 资产部类, 年初数, 期末数 of the assets, the same of the liabilities. The table begins
// in the sheet's left margin, so that a name of the 11 characters the left name column takes is printed at 8
// points; the right one takes 12 and prints them at 7.
const RuledTable& sheetColumns() {
  static const RuledTable t({200, 1040, 2920, 4230, 5580, 6380, 8200, 9550, 10900});
  return t;
}

// An amount cell holds nothing when the amount is 0 to the cent; the amounts stand in 13 places from x, a wider
// one is drawn smaller within its column, which ends at `rule` (printFigureIn).
void amount(PrintDevice& p, double x, double y, double value, double rule) {
  printFigureIn(p, x, y, printedAmountText(value), 13, rule);
}

// A line's code at (x, y) in the column that ends at `right`, as stored: a typed code stands behind three
// blanks ("   101"). A code that would come nearer the rule than ClearOfRule gives up as many of its blanks as
// it needs, and one longer still is printed smaller.
void codeCell(PrintDevice& p, double x, double y, const QString& stored, double right) {
  const double room = right - ClearOfRule - x;
  if (p.textWidth(stored) <= room) {
    printAt(p, x, y, stored);
    return;
  }
  const QString ink = Trim(stored);
  const double blanks = p.textWidth(stored.left(stored.indexOf(ink)));
  printAtWithin(p, x + std::clamp(room - p.textWidth(ink), 0.0, blanks), y, ink, right);
}

}  // namespace

void printBalanceSheet(PrintDevice& p, const BalanceSheetState& s) {
  const Globals& g = G();
  p.setFontName(PageFrame::fontName());
  p.setFontItalic(false);
  const RuledTable& table = sheetColumns();
  RuledTable::setRuleStyle(p);

  p.setFontBold(true);
  p.setFontSize(16);
  p.setCurrentX(4580);
  p.setCurrentY(L);
  p.printLine(QStringLiteral("资 产 负 债 表"));
  p.setFontBold(false);
  p.setFontSize(9);

  const double header = 3 * L - 20;
  printAt(p, 230, header, QStringLiteral("编制单位：") + Trim(g.UnitName));
  printAt(p, 4880, header,
          printedNumber(g.CurrentYear) + QStringLiteral("年") + printedNumber(g.CurrentMonth) + QStringLiteral("月 ") +
              s.MonthEndDayText);
  printAt(p, 9600, header, PageFrame::moneyUnit());

  table.rule(p, 4 * L - 120);
  table.verticalsBetween(p, 4 * L - 120, 5 * L);
  printAlong(p, 4 * L + 100,
             {{270, QStringLiteral("科目编号")}, {1620, QStringLiteral("资产部类")}, {3180, QStringLiteral(" 年初数")},
              {4530, QStringLiteral(" 期末数")}, {5650, QStringLiteral("科目编号")}, {6860, QStringLiteral("负债部类")},
              {8530, QStringLiteral("年初数")}, {9880, QStringLiteral("期末数")}});

  // Codes and names within their columns: a name that fills its column is printed smaller.
  const std::vector<double>& rule = table.verticals();
  for (int r = 1; r <= BalanceSheetState::PrintedRows; ++r) {
    const double top = (r + 4) * L;
    table.rule(p, top);
    table.verticalsBetween(p, top, top + L);
    const double y = top + 100;
    codeCell(p, 230, y, s.LeftLineCodes[size_t(r)], rule[1]);
    printAtWithin(p, 1070, y, Trim(lineName(Half::Left, r)), rule[2]);
    amount(p, 2940, y, lineOpening(Half::Left, r), rule[3]);
    amount(p, 4250, y, lineClosing(Half::Left, r), rule[4]);
    codeCell(p, 5600, y, s.RightLineCodes[size_t(r)], rule[5]);
    printAtWithin(p, 6410, y, Trim(lineName(Half::Right, r)), rule[6]);
    amount(p, 8250, y, lineOpening(Half::Right, r), rule[7]);
    amount(p, 9600, y, lineClosing(Half::Right, r), rule[8]);
  }
  table.rule(p, 42 * L);

  // The signatures stand two text lines under the closing rule, from the left edge.
  p.setCurrentX(table.right());
  p.setCurrentY(42 * L);
  p.printLine(QStringLiteral(" "));
  p.printLine(QStringLiteral("  "));
  const auto& n = s.SignatureName;
  p.printLine(QStringLiteral("      单位负责人：") + n[1].left(4) + QStringLiteral("          财务负责人：") + n[2].left(4) +
              QStringLiteral("              复核：") + n[3].left(4) + QStringLiteral("          制表：") + n[4].left(4));
  p.newPage();
  p.endDoc();
}

}  // namespace statements
