#include "statements/balance_sheet_print.h"

#include "common/numbers.h"
#include "common/page_frame.h"
#include "platform/print_device.h"
#include "store/globals.h"

namespace statements {

namespace {

constexpr double L = 330;  // RowHeight
constexpr double Left = 500, Right = 10900;
constexpr double Rules[] = {500, 1340, 2920, 4230, 5580, 6380, 8200, 9550, 10900};

void text(PrintDevice& p, double x, double y, const QString& t) {
  p.setCurrentX(x);
  p.setCurrentY(y);
  p.print(t);
}

// An amount cell holds nothing when the amount is 0 to the cent.
void amount(PrintDevice& p, double x, double y, double value) {
  const QString t = printedAmountText(value);
  if (!t.isEmpty()) text(p, x, y, t);
}

void verticals(PrintDevice& p, double top, double bottom) {
  for (double x : Rules) p.line(x, top, x, bottom);
}

}  // namespace

void printBalanceSheet(PrintDevice& p, const BalanceSheetState& s) {
  const Globals& g = G();
  p.setFontName(PageFrame::fontName());
  p.setFontItalic(false);
  p.setDrawStyle(LineStyle::Solid);
  p.setDrawWidth(1);

  p.setFontBold(true);
  p.setFontSize(16);
  p.setCurrentX(4580);
  p.setCurrentY(L);
  p.printLine(QStringLiteral("资 产 负 债 表"));
  p.setFontBold(false);
  p.setFontSize(9);

  const double header = 3 * L - 20;
  text(p, 530, header, QStringLiteral("编制单位：") + Trim(g.UnitName));
  text(p, 4880, header,
       printedNumber(g.CurrentYear) + QStringLiteral("年") + printedNumber(g.CurrentMonth) + QStringLiteral("月 ") +
           s.MonthEndDayText);
  text(p, 9600, header, PageFrame::moneyUnit());

  p.line(Left, 4 * L - 120, Right, 4 * L - 120);
  verticals(p, 4 * L - 120, 5 * L);
  const double heads = 4 * L + 100;
  text(p, 570, heads, QStringLiteral("科目编号"));
  text(p, 1670, heads, QStringLiteral("资产部类"));
  text(p, 3180, heads, QStringLiteral(" 年初数"));
  text(p, 4530, heads, QStringLiteral(" 期末数"));
  text(p, 5650, heads, QStringLiteral("科目编号"));
  text(p, 6860, heads, QStringLiteral("负债部类"));
  text(p, 8530, heads, QStringLiteral("年初数"));
  text(p, 9880, heads, QStringLiteral("期末数"));

  for (int r = 1; r <= BalanceSheetState::PrintedRows; ++r) {
    const double top = (r + 4) * L;
    p.line(Left, top, Right, top);
    verticals(p, top, top + L);
    const double y = top + 100;
    text(p, 530, y, s.LeftLineCodes[size_t(r)]);
    text(p, 1370, y, Trim(lineName(Half::Left, r)));
    amount(p, 2940, y, lineOpening(Half::Left, r));
    amount(p, 4250, y, lineClosing(Half::Left, r));
    text(p, 5610, y, s.RightLineCodes[size_t(r)]);
    text(p, 6410, y, Trim(lineName(Half::Right, r)));
    amount(p, 8250, y, lineOpening(Half::Right, r));
    amount(p, 9600, y, lineClosing(Half::Right, r));
  }
  p.line(Left, 42 * L, Right, 42 * L);

  // The signatures stand two text lines under the closing rule, from the left edge.
  p.setCurrentX(Right);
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
