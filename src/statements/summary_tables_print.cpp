#include "statements/summary_tables_print.h"

#include <array>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"

namespace summary {

namespace {

constexpr double SummaryRowHeight = 350;
constexpr double ItemRowHeight = 360;

const RuledTable& summaryColumns() {
  static const RuledTable t({600, 3400, 5400, 7000, 8600, 10600});
  return t;
}
const RuledTable& itemColumns() {
  static const RuledTable t({1000, 3000, 4600, 6200, 8000, 9800});
  return t;
}

QString debitText(double x) { return AmountText(x, 16) + QStringLiteral("(借)"); }
QString creditText(double x) { return AmountText(x, 16) + QStringLiteral("(贷)"); }

// The figure columns of a table, its last four: where their figures begin and the places they take. The account
// and unit tables print the balances in 16 places and their mark's 4, the month's amounts in 16; the
// managed-item table the amounts in 15, the net amounts in 14 and their mark's 4.
struct FigureColumn {
  double x;
  int places;
};
using FigureColumns = std::array<FigureColumn, 4>;
constexpr FigureColumns SummaryFigures = {{{3430, 20}, {5410, 16}, {7010, 16}, {8630, 20}}};
constexpr FigureColumns ItemFigures = {{{3050, 15}, {4650, 15}, {6250, 18}, {8050, 18}}};
enum { Opening, MonthDebit, MonthCredit, Closing };
enum { ItemDebit, ItemCredit, ItemNet, ItemAccumulated };

// The text in figure column k of the table on the line at y; a figure wider than its column's is drawn smaller
// within the column (printFigureIn).
void figureAt(PrintDevice& p, const RuledTable& t, const FigureColumns& columns, int k, double y, const QString& text) {
  const FigureColumn& c = columns[size_t(k)];
  printFigureIn(p, c.x, y, text, c.places, t.verticals()[size_t(k) + 2]);
}

// A row's code without outer blanks followed by the first 11 characters of its name.
QString rowLabel(const QString& code, const QString& name) { return Trim(code) + name.left(11); }

// The texts of the page head that every page repeats, made once for the printout.
struct SummaryPage {
  QString title;
  double titleX;
  QString levelOneLine;  // command 33
  QString unitLine, monthLine, moneyUnit;
  QString ofPages;  // "页   共 m 页"
};

void printSummaryHead(PrintDevice& p, const SummaryPage& s, int page) {
  const double L = SummaryRowHeight;
  const RuledTable& t = summaryColumns();
  // A title of long names (an item's title "account-item" kept from the item ledger) is printed smaller so that
  // it ends within the table's width, and shortened as an account's title is where even that cannot hold it.
  PageFrame::setTitleFont(p);
  p.setCurrentX(s.titleX);
  p.setCurrentY(L);
  printTitleWithin(p, s.title, t.right());
  PageFrame::setBodyFont(p);
  printAtWithin(p, 7800, 3 * L - 200, s.levelOneLine, t.right());
  printAt(p, 630, 3 * L, s.unitLine);
  printAt(p, 4800, 3 * L, s.monthLine);
  printAt(p, 7800, 3 * L, s.moneyUnit);
  printAtWithin(p, 9000, 3 * L, QStringLiteral("第") + printedNumber(page) + s.ofPages, t.right());
  t.rule(p, 4 * L - 100);
  t.verticalsBetween(p, 4 * L - 100, 5 * L);
  printAlong(p, 5 * L - 240,
             {{670, QStringLiteral("  账户编码及名称")}, {4100, QStringLiteral("期初余额")},
              {5600, QStringLiteral("本期借方发生额")}, {7200, QStringLiteral("本期贷方发生额")},
              {9300, QStringLiteral("期末余额")}});
  t.rule(p, 5 * L);
}


}  // namespace

QString summaryTitle(int command, const QString& selectedName, double& x) {
  switch (command) {
    case AccountTable:
      x = 2800;
      return QStringLiteral("总分类账户本期发生额及余额对照表");
    case UnitTable:
      x = 3600;
      return QStringLiteral("应收应付管理单位汇总表");
    default: {
      const QString name = Trim(selectedName);
      x = name.size() < 5 ? 2400 : name.size() <= 6 ? 2100 : 1750;
      return name + QStringLiteral("分类账户本期发生额及余额对照表");
    }
  }
}

void printSummaryTable(PrintDevice& p, int command, const SummaryTable& table, const QString& selectedName,
                       const QString& unitName, int year, int month) {
  const double L = SummaryRowHeight;
  const int rows = int(table.rows.size());
  SummaryPage s;
  s.title = summaryTitle(command, selectedName, s.titleX);
  if (command == LevelThreeTable)
    s.levelOneLine = QStringLiteral("总账账户：") + table.HeaderAccountCode + table.HeaderAccountName;
  s.unitLine = QStringLiteral("企业名称：") + Trim(unitName);
  s.monthLine = printedNumber(year) + QStringLiteral("年") + printedNumber(month) + QStringLiteral("月");
  s.moneyUnit = PageFrame::moneyUnit();
  const int pages = std::max(1, (rows + SummaryRowsPerPage - 1) / SummaryRowsPerPage);
  s.ofPages = QStringLiteral("页   共") + printedNumber(pages) + QStringLiteral("页");
  // The account tables' rows hold their code and name; the unit table's are read from its records.
  const bool rowsHoldTexts = table.units.count() == 0;
  const RuledTable& t = summaryColumns();
  RuledTable::setRuleStyle(p);
  int page = 1;
  printSummaryHead(p, s, page);
  int line = 1;
  for (int r = 0; r < rows; ++r) {
    const SummaryRow& row = table.rows[size_t(r)];
    const double top = (line + 4) * L, bottom = (line + 5) * L, y = bottom - 200;
    t.verticalsBetween(p, top, bottom);
    printAt(p, 660, y, rowsHoldTexts ? rowLabel(row.code, row.name) : rowLabel(table.code(size_t(r)), table.name(size_t(r))));
    const auto& a = row.amounts;
    // The balances with their side, none when exactly 0.
    const double opening = a[0] - a[1], closing = a[4] - a[5];
    if (opening > 0 || opening < 0) figureAt(p, t, SummaryFigures, Opening, y, PrintedBalanceText(opening, 16));
    if (ToCents(a[2]) != 0) figureAt(p, t, SummaryFigures, MonthDebit, y, AmountText(a[2], 16));
    if (ToCents(a[3]) != 0) figureAt(p, t, SummaryFigures, MonthCredit, y, AmountText(a[3], 16));
    if (closing > 0 || closing < 0) figureAt(p, t, SummaryFigures, Closing, y, PrintedBalanceText(closing, 16));
    t.rule(p, bottom);
    ++line;
    if (r + 1 < rows && line == SummaryRowsPerPage + 1) {
      p.newPage();
      printSummaryHead(p, s, ++page);
      line = 1;
    }
  }
  const double top = (line + 4) * L, bottom = (line + 5) * L + 80, y = (line + 5) * L - 120;
  t.verticalsBetween(p, top, bottom);
  printAt(p, 630, y, QStringLiteral("         合  计"));
  const auto& a = table.totals;
  if (ToCents(a[0]) > ToCents(a[1])) figureAt(p, t, SummaryFigures, Opening, y, debitText(a[0] - a[1]));
  if (ToCents(a[1]) > ToCents(a[0])) figureAt(p, t, SummaryFigures, Opening, y, creditText(a[1] - a[0]));
  if (ToCents(a[2]) != 0) figureAt(p, t, SummaryFigures, MonthDebit, y, AmountText(a[2], 16));
  if (ToCents(a[3]) != 0) figureAt(p, t, SummaryFigures, MonthCredit, y, AmountText(a[3], 16));
  if (ToCents(a[4]) > ToCents(a[5])) figureAt(p, t, SummaryFigures, Closing, y, debitText(a[4] - a[5]));
  if (ToCents(a[5]) > ToCents(a[4])) figureAt(p, t, SummaryFigures, Closing, y, creditText(a[5] - a[4]));
  t.rule(p, bottom);
  p.newPage();
  p.endDoc();
}

namespace {

void printItemHead(PrintDevice& p, const ItemSummary& table, int year, int month) {
  const double L = ItemRowHeight;
  PageFrame::setTitleFont(p);
  printAt(p, 4350, L, QStringLiteral("管理项目汇总表"));
  PageFrame::setBodyFont(p);
  printAt(p, 1060, 4 * L, QStringLiteral("账户：") + Trim(table.HeaderAccountName));
  printAt(p, 4900, 4 * L,
          printedNumber(year) + QStringLiteral("年") + printedNumber(month) + QStringLiteral("月 "));
  printAt(p, 8800, 4 * L, PageFrame::moneyUnit());
  const RuledTable& t = itemColumns();
  t.rule(p, 5 * L - 100);
  t.verticalsBetween(p, 5 * L - 100, 6 * L);
  printAlong(p, 5 * L + 100,
             {{1600, QStringLiteral("项 目")}, {3400, QStringLiteral("借方发生额")}, {5000, QStringLiteral("贷方发生额")},
              {6600, QStringLiteral("本期发生净额")}, {8400, QStringLiteral("累计发生净额")}});
}

}  // namespace

void printItemSummary(PrintDevice& p, const ItemSummary& table, int year, int month) {
  const double L = ItemRowHeight;
  const RuledTable& t = itemColumns();
  RuledTable::setRuleStyle(p);
  printItemHead(p, table, year, month);
  int line = 1;
  const int rows = int(table.rows.size());
  for (int r = 0; r < rows; ++r) {
    if (line > ItemRowsPerPage) {
      p.newPage();
      printItemHead(p, table, year, month);
      line = 1;
    }
    const ItemRow& row = table.rows[size_t(r)];
    const double top = (line + 5) * L, y = top + 160;
    t.rule(p, top);
    t.verticalsBetween(p, top, top + L);
    printAt(p, 1060, y, table.code(size_t(r)) + QLatin1Char(' ') + table.name(size_t(r)).left(8));
    if (ToCents(row.debit) != 0) figureAt(p, t, ItemFigures, ItemDebit, y, AmountText(row.debit, 15));
    if (ToCents(row.credit) != 0) figureAt(p, t, ItemFigures, ItemCredit, y, AmountText(row.credit, 15));
    if (ToCents(row.net) != 0) figureAt(p, t, ItemFigures, ItemNet, y, sidedAmount(row.net, 14));
    if (ToCents(row.accumulated) != 0) figureAt(p, t, ItemFigures, ItemAccumulated, y, sidedAmount(row.accumulated, 14));
    ++line;
  }
  const double top = (line + 5) * L, bottom = (line + 6) * L + 100, y = top + 260;
  t.rule(p, top);
  t.verticalsBetween(p, top, bottom);
  printAt(p, 2100, y, QStringLiteral("合  计"));
  if (ToCents(table.debitTotal) != 0) figureAt(p, t, ItemFigures, ItemDebit, y, AmountText(table.debitTotal, 15));
  if (ToCents(table.creditTotal) != 0) figureAt(p, t, ItemFigures, ItemCredit, y, AmountText(table.creditTotal, 15));
  figureAt(p, t, ItemFigures, ItemNet, y, sidedAmount(table.netTotal, 14));
  figureAt(p, t, ItemFigures, ItemAccumulated, y, sidedAmount(table.accumulatedTotal, 14));
  t.rule(p, bottom);
  // The signature label goes under the table, at column 80 of the next text line.
  p.setCurrentX(t.right());
  p.setCurrentY(bottom);
  p.tab(80);
  p.print(QStringLiteral(" 制表："));
  p.newPage();
  p.endDoc();
}

}  // namespace summary
