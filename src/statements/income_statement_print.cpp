#include "statements/income_statement_print.h"

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"
#include "store/globals.h"

namespace statements {

namespace {

constexpr double L = 380;  // RowHeight
constexpr double Left = 200, Right = 13400;
constexpr double Borders[] = {200, 4600, 9000, 13400};
constexpr double Inner[] = {2000, 3300, 6400, 7700, 10800, 12100};
constexpr double Rules[] = {200, 2000, 3300, 4600, 6400, 7700, 9000, 10800, 12100, 13400};

void text(PrintDevice& p, double x, double y, const QString& t) {
  p.setCurrentX(x);
  p.setCurrentY(y);
  p.print(t);
}

// An amount stands in 14 places from x, a wider one is drawn smaller within its column, which ends at `rule`
// (printFigureIn); nothing when it is 0 to the cent.
void amount(PrintDevice& p, double x, double y, double value, double rule) {
  printFigureIn(p, x, y, lineAmountText(value, 14), 14, rule);
}

}  // namespace

void printIncomeStatement(PrintDevice& p, const IncomeStatementState& s) {
  const Globals& g = G();
  // The three sections are 13400 twips wide: the sheet lies across.
  p.setLandscape(true);
  p.setFontName(PageFrame::fontName());
  p.setFontItalic(false);
  p.setDrawStyle(LineStyle::Solid);
  p.setDrawWidth(1);

  p.setFontBold(true);
  p.setFontSize(16);
  p.setCurrentX(6100);
  p.setCurrentY(L);
  p.printLine(QStringLiteral("收入支出表"));
  p.setFontBold(false);

  p.setFontSize(11);
  const double header = 4 * L - 70;
  text(p, 200, header, QStringLiteral("编制单位:") + Trim(g.UnitName));
  text(p, 6100, header, printedNumber(g.CurrentYear) + QStringLiteral("年") + printedNumber(g.CurrentMonth) + QStringLiteral("月"));
  text(p, 12300, header, PageFrame::moneyUnit());

  p.line(Left, 4 * L + 200, Right, 4 * L + 200);
  for (double x : Borders) p.line(x, 4 * L + 200, x, 6 * L + 80);
  for (double x : Inner) p.line(x, 5 * L + 60, x, 6 * L + 80);

  p.setFontSize(10);
  text(p, 1340, 5 * L - 130, QStringLiteral("收           入"));
  text(p, 5760, 5 * L - 130, QStringLiteral("支           出"));
  p.setCurrentX(10300);
  p.printLine(QStringLiteral("结         余"));
  p.line(Left, 5 * L + 60, Right, 5 * L + 60);
  const double heads = 5 * L + 170;
  for (double x : {700.0, 5100.0, 9500.0}) text(p, x, heads, QStringLiteral("项 目"));
  for (double x : {2300.0, 6700.0, 11100.0}) text(p, x, heads, QStringLiteral("本月数"));
  for (double x : {3600.0, 8000.0, 12400.0}) text(p, x, heads, QStringLiteral("累计数"));
  p.line(Left, 6 * L + 80, Right, 6 * L + 80);

  p.setFontSize(8);
  for (int n = 1; n <= 18; ++n) {
    const double top = (n + 5) * L + 80;
    for (double x : Rules) p.line(x, top, x, top + L);
    const double y = (n + 5) * L + 230;
    const double nameX[] = {230, 4630, 9030};
    const Section sections[] = {Section::Income, Section::Expenditure, Section::Surplus};
    for (int c = 0; c < 3; ++c) {
      const int k = lineIndex(sections[c], n);
      // A name that fills its column is printed smaller, within the column.
      printAtWithin(p, nameX[c], y, G().NameTable[size_t(k)].left(18), Inner[2 * c]);
      amount(p, nameX[c] + 1780, y, G().AmountTable1[size_t(k)], Inner[2 * c + 1]);
      amount(p, nameX[c] + 3080, y, G().AmountTable2[size_t(k)], Borders[c + 1]);
    }
    p.line(Left, top + L, Right, top + L);
  }

  // The signatures follow on the next text line, from tab column 7.
  p.setFontSize(9);
  p.setCurrentX(Right);
  p.setCurrentY(24 * L + 80);
  p.tab(7);
  const auto& n = s.SignatureName;
  p.printLine(QStringLiteral("单位负责人:") + n[1].left(4) + QStringLiteral("                财会负责人:") + n[2].left(4) +
              QStringLiteral("                     复核:") + n[3].left(4) +
              QStringLiteral("                                         制表:") + n[4].left(4));
  p.newPage();
  p.endDoc();
}

}  // namespace statements
