#include "ledgers/auxiliary_ledger_print.h"

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"
#include "store/globals.h"

namespace ledger {

namespace {

// The auxiliary ledgers, printed line by line at tab columns: a rule after every five counted rows,
// a page full once 73 rows are counted (the head counts 13).

// One printout of an auxiliary ledger: the ledger and the unit's or item's line of the page head.
struct Auxiliary {
  Auxiliary(PrintDevice& p, LedgerState& s, int command)
      : p(p), s(s), command(command),
        label((command == UnitLedger ? QStringLiteral("单位：") : QStringLiteral("项目：")) + G().SelectedAccountCode +
              QStringLiteral(" ") + G().SelectedAccountName) {}

  PrintDevice& p;
  LedgerState& s;
  int command;
  QString label;
};

// A rule row: 55 "─" from x 900 to 10620, 180 twips apart; the line ends.
void auxiliaryRule(PrintDevice& p) { PageFrame::printRule(p, 110, 11); }

// The figures' tab columns: the amounts in 16 places, the balance in 16 and its mark's 4, up to the end of the
// rule rows.
constexpr int DebitColumn = 67, CreditColumn = 84, BalanceColumn = 101, RuleEndColumn = 121;

// A figure at its tab column on the line at the print position, within the room up to the next column: a wider
// one is drawn smaller (printFigureIn). The line stays open.
void figureAt(PrintDevice& p, int column, const QString& text, int places, int next) {
  const double w = p.columnWidth();
  printFigureIn(p, (column - 1) * w, p.currentY(), text, places, (next - 1) * w);
}
void amountAt(PrintDevice& p, int column, double amount) {
  figureAt(p, column, AmountText(amount, 16), 16, column == DebitColumn ? CreditColumn : BalanceColumn);
}
void balanceAt(PrintDevice& p, double balance) {
  figureAt(p, BalanceColumn, PrintedBalanceText(balance), 20, RuleEndColumn);
}

// Counts a printed row; the fifth since the last rule is followed by a rule.
void countRow(PrintDevice& p) {
  Globals& g = G();
  ++g.ScratchInt2;
  if (++g.ScratchInt1 == 5) {
    auxiliaryRule(p);
    g.ScratchInt1 = 0;
    ++g.ScratchInt2;
  }
}

// A row of totals: the label at `column`, the two totals when not zero to the cent, the balance
// always with its side; the line ends.
void auxiliaryTotals(Auxiliary& a, int column, const QString& label, double debit, double credit, double balance) {
  PrintDevice& p = a.p;
  p.tab(column);
  p.print(label);
  if (!IsZeroAmount(debit)) amountAt(p, DebitColumn, debit);
  if (!IsZeroAmount(credit)) amountAt(p, CreditColumn, credit);
  balanceAt(p, balance);
  p.endLine();
}

// The head of every page, down to the rule under the column heads. Every page labels the unit or
// the item as the first one does.
void auxiliaryHead(Auxiliary& a) {
  PrintDevice& p = a.p;
  p.printLine(QStringLiteral(" "));
  p.printLine(QStringLiteral(" "));
  PageFrame::setTitleFont(p);
  p.setCurrentX(4600);
  p.printLine(a.command == UnitLedger ? QStringLiteral("应收应付辅助账") : QStringLiteral("费用损益辅助账"));
  PageFrame::setBodyFont(p);
  p.printLine(QStringLiteral(" "));
  p.printLine(QStringLiteral(" "));
  p.tab(11);
  p.print(a.label);
  p.tab(89);
  p.print(PageFrame::moneyUnit());
  p.tab(113);
  p.printLine(QStringLiteral("第    页"));
  auxiliaryRule(p);
  const std::pair<int, QString> heads[] = {{11, QStringLiteral("  日期")},
                                           {21, QStringLiteral("凭证类别  编号")},
                                           {38, QStringLiteral("摘要         发生账户")},
                                           {70, QStringLiteral("借方金额")},
                                           {87, QStringLiteral("贷方金额")},
                                           {106, QStringLiteral("余  额")}};
  for (const auto& [column, text] : heads) {
    p.tab(column);
    p.print(text);
  }
  p.endLine();
  auxiliaryRule(p);
}

double auxiliaryBalance(const LedgerState& s) {
  return s.LedgerOpeningBalance + s.PrintedDebitTotal - s.PrintedCreditTotal;
}

// dc1: "过次页" and a rule, a new page with the head, "承前页" with the same figures and a rule.
void auxiliaryPageBreak(Auxiliary& a) {
  const LedgerState& s = a.s;
  auxiliaryTotals(a, 41, QStringLiteral("过次页"), s.PrintedDebitTotal, s.PrintedCreditTotal, auxiliaryBalance(s));
  auxiliaryRule(a.p);
  a.p.newPage();
  auxiliaryHead(a);
  auxiliaryTotals(a, 41, QStringLiteral("承前页"), s.PrintedDebitTotal, s.PrintedCreditTotal, auxiliaryBalance(s));
  auxiliaryRule(a.p);
  G().ScratchInt2 = 13;
  G().ScratchInt1 = 0;
}

// An entry of an auxiliary ledger up to its credit column; the line stays open. Its amounts, when not
// zero to the cent, are added to the printed totals and to the month's.
void auxiliaryEntry(Auxiliary& a, const LedgerLine& l) {
  PrintDevice& p = a.p;
  LedgerState& s = a.s;
  p.tab(11);
  // The date of an entry: year, voucher month and day, "2008.1.15".
  p.print(QStringLiteral("%1.%2.%3").arg(l.LinePeriodYear).arg(l.LineVoucherMonth).arg(l.LineDay));
  p.tab(22);
  p.print(l.category().left(3));
  p.tab(29);
  p.print(printedNumber(l.LineVoucherNumber));
  p.tab(35);
  p.print(l.summary().left(7));
  p.tab(50);
  // The account's own name within its column, before the debit's: smaller, then shortened in its middle, so that
  // two accounts whose names differ only at their ends read apart.
  printTitleWithin(p, s.LineAccountNames.of(s, l.LineSubText), 66 * p.columnWidth());
  if (!IsZeroAmount(l.LineDebit)) {
    amountAt(p, DebitColumn, l.LineDebit);
    s.PrintedDebitTotal += l.LineDebit;
    s.ItemMonthDebit += l.LineDebit;
  }
  if (!IsZeroAmount(l.LineCredit)) {
    amountAt(p, CreditColumn, l.LineCredit);
    s.PrintedCreditTotal += l.LineCredit;
    s.ItemMonthCredit += l.LineCredit;
  }
}

// dc2 (412) and dc5 (414): the entries with a rule after every five counted rows and the page breaks;
// the unit ledger shows the balance on the last entry of a month, the item ledger a month total after
// it. The unit ledger runs across year ends, so a month is its year and month. The unit ledger closes
// with "合  计", the item ledger with "累    计" from the start of the year.
void printAuxiliaryBody(Auxiliary& a) {
  Globals& g = G();
  PrintDevice& p = a.p;
  LedgerState& s = a.s;
  const bool unit = a.command == UnitLedger;
  const int n = s.LineCount - 1;
  for (g.LoopIndex2 = 1; g.LoopIndex2 <= n; ++g.LoopIndex2) {
    const int i = g.LoopIndex2;
    const LedgerLine& l = s.line(i);
    const LedgerLine& next = s.line(i + 1);
    const bool monthEnd = i == n || next.LinePeriodMonth != l.LinePeriodMonth || next.LinePeriodYear != l.LinePeriodYear;
    auxiliaryEntry(a, l);
    if (unit && monthEnd) balanceAt(p, l.LineBalance);
    p.endLine();
    countRow(p);
    if (!unit && monthEnd) {
      auxiliaryTotals(a, 38, QStringLiteral("本月合计"), s.ItemMonthDebit, s.ItemMonthCredit, l.LineBalance);
      s.ItemMonthDebit = s.ItemMonthCredit = 0;
      countRow(p);
    }
    if (i + 1 < n && g.ScratchInt2 >= 73) auxiliaryPageBreak(a);
  }
  if (g.ScratchInt1 != 0) auxiliaryRule(p);
  if (unit)
    auxiliaryTotals(a, 41, QStringLiteral("合  计"), s.PrintedDebitTotal, s.PrintedCreditTotal, auxiliaryBalance(s));
  else
    auxiliaryTotals(a, 38, QStringLiteral("累    计"), s.PrintedDebitTotal + s.ItemCumulativeDebitChosen,
                    s.PrintedCreditTotal + s.ItemCumulativeCreditChosen, auxiliaryBalance(s));
  p.newPage();
  p.endDoc();
}

}  // namespace

void printAuxiliaryLedger(PrintDevice& p, LedgerState& s, int command) {
  const Globals& g = G();
  Auxiliary a(p, s, command);
  auxiliaryHead(a);
  p.tab(11);
  p.print(QStringLiteral("%1.%2").arg(g.CurrentYear).arg(g.CurrentMonth));
  p.tab(37);
  p.print(QStringLiteral("月初余额"));
  balanceAt(p, s.LedgerOpeningBalance);
  p.endLine();
  auxiliaryRule(p);
  G().ScratchInt2 = 13;
  G().ScratchInt1 = 0;
  s.PrintedDebitTotal = s.PrintedCreditTotal = 0;
  s.ItemMonthDebit = s.ItemMonthCredit = 0;
  printAuxiliaryBody(a);
}

}  // namespace ledger
