#include "ledgers/ledger_print_page.h"

#include <algorithm>
#include <cmath>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "platform/print_device.h"
#include "store/globals.h"

namespace ledger {

namespace {

constexpr double L = PageRowHeight;
constexpr double TitleY = 2 * L;                // 570
constexpr double UpperAccountY = 3 * L + 180;   // 1035
constexpr double AccountY = 4 * L + 130;        // 1270
constexpr double UnitLineY = 5 * L + 80;        // 1505
constexpr double HeadsTop = 6 * L + 20;         // 1730
constexpr double HeadsTextY = 6 * L + 160;      // 1870
constexpr double HeadsBottom = 7.8 * L;         // 2223
constexpr double FirstRowTextY = 8 * L + 60;    // 2340
constexpr double FirstRowBottom = 9 * L;        // 2565
constexpr double AccountX = 7900;

// Text x of the columns.
constexpr double MonthX = 940, DayX = 1240, CategoryX = 1580, NumberX = 2320;
constexpr double DebitX = 5540, CreditX = 7140, BalanceX = 8800;

// The amounts stand in 16 places, a balance in 16 and its mark's 4; a wider one is drawn smaller within its
// column (printFigureIn).
constexpr int AmountPlaces = 16, BalancePlaces = 20;

void printRowTexts(PrintDevice& p, double y, const PageRow& row) {
  printAt(p, MonthX, y, row.month);
  printAt(p, DayX, y, row.day);
  printAt(p, CategoryX, y, row.category);
  printAt(p, NumberX, y, row.number);
  printAt(p, row.summaryX, y, row.summary);
  const std::vector<double>& rules = ledgerPageTable().verticals();
  printFigureIn(p, DebitX, y, row.debit, AmountPlaces, rules[6]);
  printFigureIn(p, CreditX, y, row.credit, AmountPlaces, rules[7]);
  printFigureIn(p, BalanceX, y, row.balance, BalancePlaces, rules[8]);
}

}  // namespace

const RuledTable& ledgerPageTable() {
  static const RuledTable table({900, 1200, 1500, 2300, 2700, 5500, 7100, 8700, 10800});
  return table;
}

QString amountCell(double amount) { return IsZeroAmount(amount) ? QString() : AmountText(amount, 16); }

PageRow carryRow(const QString& label, double debit, double credit, double balance) {
  PageRow row;
  row.summary = label;
  row.debit = amountCell(debit);
  row.credit = amountCell(credit);
  row.balance = PrintedBalanceText(balance);
  return row;
}

void printPageHead(PrintDevice& p, const PageHead& head) {
  const Globals& g = G();
  const RuledTable& table = ledgerPageTable();
  RuledTable::setRuleStyle(p);
  PageFrame::setTitleFont(p);
  printAt(p, head.titleX, TitleY, head.title);
  PageFrame::setBodyFont(p);
  printAtWithin(p, AccountX, UpperAccountY, head.upperAccountLine, table.right());
  printAtWithin(p, AccountX, AccountY, head.accountLine, table.right());
  printAt(p, 940, UnitLineY, QStringLiteral("企业名称：") + Trim(g.UnitName));
  printAt(p, 5600, UnitLineY, printedNumber(g.CurrentYear) + QStringLiteral("年"));
  printAt(p, AccountX, UnitLineY, PageFrame::moneyUnit());
  printAt(p, 10020, UnitLineY, QStringLiteral("第    页"));

  table.rule(p, HeadsTop);
  table.verticalsBetween(p, HeadsTop, HeadsBottom);
  printAlong(p, HeadsTextY,
             {{940, QStringLiteral("月")},
              {1240, QStringLiteral("日")},
              {1530, QStringLiteral("凭证类别")},
              {2340, QStringLiteral("编号")},
              {3500, QStringLiteral("摘  要")},
              {5960, QStringLiteral("借方金额")},
              {7560, QStringLiteral("贷方金额")},
              {9460, QStringLiteral("余  额")}});
  table.rule(p, HeadsBottom);
}

void printFirstRow(PrintDevice& p, const PageRow& row) {
  const RuledTable& table = ledgerPageTable();
  table.verticalsBetween(p, HeadsBottom, FirstRowBottom);
  printRowTexts(p, FirstRowTextY, row);
  table.rule(p, FirstRowBottom);
}

void printBodyRow(PrintDevice& p, int n, const PageRow& row) {
  const RuledTable& table = ledgerPageTable();
  table.verticalsBetween(p, (n + 8) * L, (n + 9) * L);
  printRowTexts(p, (n + 8) * L + 80, row);
  table.rule(p, (n + 9) * L);
}

bool bodyRowsFit(const PrintDevice& p, int first, int count) { return (first + count - 1 + 9) * L <= p.pageFoot(); }

int fullPageRow(const PrintDevice& p, int more) {
  // The last row that can be a "过次页" row: it ends at (n + 9)L + 100.
  const int lastCarryRow = int(std::floor((p.pageFoot() - 100) / L + 1e-9)) - 9;
  return std::clamp(lastCarryRow - more, 2, 43);
}

void printPageBreak(PrintDevice& p, int n, const PageHead& head, double debit, double credit, double balance) {
  const RuledTable& table = ledgerPageTable();
  table.verticalsBetween(p, (n + 8) * L, (n + 9) * L + 100);
  printRowTexts(p, (n + 8) * L + 160, carryRow(QStringLiteral("过次页"), debit, credit, balance));
  table.rule(p, (n + 9) * L + 100);
  p.newPage();
  printPageHead(p, head);
  printFirstRow(p, carryRow(QStringLiteral("承前页"), debit, credit, balance));
}

}  // namespace ledger
