#include "vouchers/voucher_print.h"

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"
#include "vouchers/voucher_totals.h"

namespace {

constexpr double Left = 1055, Right = 10400;
constexpr double LineRules[] = {1055, 3300, 6100, 7600, 9000, 10400};
constexpr double HeadingRules[] = {1055, 3300, 7600, 9000, 10400};
constexpr double TotalsRules[] = {1055, 7600, 9000, 10400};
constexpr double u = VoucherRowHeight;

void textAt(PrintDevice& p, double x, double y, const QString& text) {
  p.setCurrentX(x);
  p.setCurrentY(y);
  p.print(text);
}

template <size_t N>
void verticals(PrintDevice& p, const double (&xs)[N], double top, double bottom) {
  for (double x : xs) p.line(x, top, x, bottom);
}

void rule(PrintDevice& p, double y) { p.line(Left, y, Right, y); }

// The heading row with its top at y.
void headingRow(PrintDevice& p, double y) {
  rule(p, y);
  verticals(p, HeadingRules, y, y + u);
  textAt(p, 1100, y + 160, QStringLiteral("　    摘    要"));
  textAt(p, 4950, y + 160, QStringLiteral("会计科目"));
  textAt(p, 7950, y + 160, QStringLiteral("借方金额"));
  textAt(p, 9350, y + 160, QStringLiteral("贷方金额"));
  rule(p, y + u);
}

// The amounts stand in 14 places from x; a wider one is drawn smaller within its column (printFigureIn).
constexpr double DebitX = 7610, CreditX = 9010;
void amountAt(PrintDevice& p, double x, double y, double amount, double rule) {
  printFigureIn(p, x, y, AmountText(amount, 14, AmountStyle::Grouped, ZeroAmount::Shown), 14, rule);
}

void lineRow(PrintDevice& p, double y, const PrintedVoucherLine& l) {
  verticals(p, LineRules, y, y + u);
  textAt(p, 1080, y + 50, l.summary.left(11));
  textAt(p, 3330, y + 50, l.account.leftJustified(7, QLatin1Char(' ')) + Trim(l.ledgerName));
  textAt(p, 6130, y + 50, l.subName.left(8));
  if (ToCents(l.debit) != 0) amountAt(p, DebitX, y + 50, l.debit, LineRules[4]);
  if (ToCents(l.credit) != 0) amountAt(p, CreditX, y + 50, l.credit, LineRules[5]);
  // The names below level 1 under the account, within the account's column: smaller where they fill it, then the
  // parents' names shortened, so that the line ends with the account's own name.
  if (l.detailName.size() >= 3) {
    p.setCurrentX(3700);
    p.setCurrentY(y + 240);
    printTitleWithin(p, Trim(l.detailName), LineRules[2]);
  }
  rule(p, y + u);
}

}  // namespace

void printVoucher(PrintDevice& p, const PrintedVoucher& v) {
  p.setFontName(QStringLiteral("宋体"));
  p.setFontItalic(false);
  p.setDrawStyle(LineStyle::Solid);
  p.setDrawWidth(1);

  p.setFontBold(true);
  p.setFontSize(16);
  p.setCurrentX(4660);
  p.setCurrentY(2 * u);
  p.printLine(QStringLiteral("记 账 凭 证"));
  p.setFontBold(false);
  p.setFontSize(9);

  textAt(p, 8710, 4 * u - 100, QStringLiteral("凭证类别:") + v.category.left(3));
  const double y2 = 4 * u + 160;
  textAt(p, 1080, y2, QStringLiteral("编制单位:") + Trim(v.unitName));
  textAt(p, 4720, y2,
         printedNumber(v.year) + QStringLiteral("年") + printedNumber(v.month) + QStringLiteral("月") +
             printedNumber(v.day) + QStringLiteral("日"));
  textAt(p, 7320, y2, QStringLiteral("单位:元"));
  textAt(p, 8710, y2, QStringLiteral("凭证编号:") + printedNumber(v.number));

  // The table: rows follow each other down the sheet; a row that would pass the foot goes to a new sheet,
  // under the heading row repeated at the top.
  double y = 5 * u;
  headingRow(p, y);
  y += u;
  auto fits = [&p](double top, double bottom) { return top + bottom <= p.pageFoot(); };
  auto continueOnNewPage = [&] {
    p.newPage();
    y = 2 * u;
    headingRow(p, y);
    y += u;
  };
  for (const PrintedVoucherLine& l : v.lines) {
    if (!fits(y, u)) continueOnNewPage();
    lineRow(p, y, l);
    y += u;
  }
  // The empty row, the totals, the capitals and the signatures below the closing rule stay together.
  if (!fits(y, 3 * u + 80 + 2 * 180)) continueOnNewPage();

  verticals(p, LineRules, y, y + u);
  rule(p, y + u);
  y += u;

  verticals(p, TotalsRules, y, y + u);
  textAt(p, 1200, y + 200, QStringLiteral("     　　　 合　　计"));
  amountAt(p, DebitX, y + 200, v.debitTotal, TotalsRules[2]);
  amountAt(p, CreditX, y + 200, v.creditTotal, TotalsRules[3]);
  rule(p, y + u);
  y += u;

  verticals(p, {Left, Right}, y, y + u + 80);
  // The paper names its red-ink vouchers by the debit total; a zero total reads 零整.
  const QString words = voucherCapitals(v.debitTotal, v.creditTotal).words;
  const QString label = QStringLiteral(" 大写金额：");
  textAt(p, 1100, y + 260,
         v.debitTotal < 0   ? label + QStringLiteral("(红字)") + words
         : v.debitTotal > 0 ? label + words
                            : label + QStringLiteral("零整"));
  rule(p, y + u + 80);

  // The signatures start one text line below the closing rule, where the rule left the print position:
  // tab column 12 lies left of it.
  p.setCurrentX(Right);
  p.setCurrentY(y + u + 80);
  p.tab(12);
  p.print(QStringLiteral(" 主管：") + v.supervisor);
  p.tab(33);
  p.print(QStringLiteral("审核：") + v.auditor);
  p.tab(55);
  p.print(QStringLiteral("制单：") + v.preparer);
  p.tab(77);
  p.print(QStringLiteral("出纳：") + v.cashier);
  p.tab(98);
  p.print(QStringLiteral("附件"));
  p.print(printedNumber(v.attachments));
  p.print(QStringLiteral("张"));
  p.endLine();

  p.newPage();
  p.endDoc();
}
