#include "inventory/stock_ledger_print.h"

#include <cmath>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"

namespace stock {

namespace {

constexpr double H = 285;  // line height
constexpr int LastLineBeforeBreak = 43;
// The price column takes 1200 twips, so that a price of 99999999.99 and a balance price of -99999999.99 stand
// whole in it; the table begins 600 twips in.
const RuledTable Table({600, 900, 1200, 1900, 2700, 3700, 5000, 6200, 7200, 8500, 9500, 10800});

// Text columns: where their texts begin.
constexpr double MonthX = 640, DayX = 940, NumberX = 1240, SummaryX = 1940;

// A column of figures: its left rule and where its figures end (the end of their mask).
struct FigureColumn {
  double left, right;
};
constexpr FigureColumn ReceiptQty{2700, 3610}, ReceiptAmount{3700, 4880}, Price{5000, 6120}, IssueQty{6200, 7110},
    IssueAmount{7200, 8380}, BalanceQty{8500, 9350}, BalanceAmount{9500, 10680};

void figure(PrintDevice& p, const FigureColumn& c, double y, QString text) {
  printFigureAt(p, y, std::move(text), c.left, c.right);
}

double lineTop(int n) { return (n + 8) * H; }
double lineText(int n) { return (n + 8) * H + 80; }

QString qty(double x) { return rightAligned(generalNumber(x), 10); }
QString balanceQty(double x) { return rightAligned(generalNumber(x), 9); }
QString amount(double x) { return AmountText(x, 13); }
QString price(double x, bool byMagnitude) { return ledgerPrice(x, 9, byMagnitude); }
QString twoDigits(int n) { return rightAligned(QString::number(n), 2); }

class LedgerPrinter {
 public:
  LedgerPrinter(PrintDevice& p, const StockLedger& l, const LedgerPrintHeading& h) : p_(p), l_(l), h_(h) {}

  void print() {
    pageHead();
    const LedgerEntry& opening = l_.Rows[0];
    const double q = opening.StockLedgerBalanceQty, a = opening.StockLedgerBalanceAmount;
    printAt(p_, MonthX, 8 * H + 60, twoDigits(h_.month));
    printAt(p_, SummaryX + 20, 8 * H + 60, QStringLiteral("期初结存"));
    if (q != 0) figure(p_, Price, 8 * H + 60, price(a / q, true));
    figure(p_, BalanceQty, 8 * H + 60, balanceQty(q));
    figure(p_, BalanceAmount, 8 * H + 60, amount(a));
    Table.rule(p_, 9 * H);

    int line = 1;
    double month[4] = {0, 0, 0, 0};
    const int last = l_.rowCount() - 1;
    for (int i = 1; i <= last; ++i) {
      const LedgerEntry& e = l_.Rows[size_t(i)];
      Table.verticalsBetween(p_, lineTop(line), lineTop(line + 1));
      const double y = lineText(line);
      printAt(p_, MonthX, y, twoDigits(e.StockLedgerMonth));
      printAt(p_, DayX, y, twoDigits(e.StockLedgerDay));
      printAt(p_, NumberX, y, docNumberText(e));
      printAt(p_, SummaryX, y, e.StockLedgerSummary().left(4));
      if (e.StockLedgerReceiptQty() != 0) figure(p_, ReceiptQty, y, qty(e.StockLedgerReceiptQty()));
      if (e.StockLedgerReceiptAmount() != 0) figure(p_, ReceiptAmount, y, amount(e.StockLedgerReceiptAmount()));
      figure(p_, Price, y,
             e.StockLedgerReceiptPrice() != 0 ? price(e.StockLedgerReceiptPrice(), false)
                                            : price(e.StockLedgerIssuePrice(), false));
      if (e.StockLedgerIssueQty() != 0) figure(p_, IssueQty, y, qty(e.StockLedgerIssueQty()));
      if (e.StockLedgerIssueAmount() != 0) figure(p_, IssueAmount, y, amount(e.StockLedgerIssueAmount()));
      month[0] += e.StockLedgerReceiptQty();
      month[1] += e.StockLedgerReceiptAmount();
      month[2] += e.StockLedgerIssueQty();
      month[3] += e.StockLedgerIssueAmount();
      Table.rule(p_, lineTop(line + 1));
      ++line;

      if (i == last || l_.Rows[size_t(i) + 1].StockLedgerPeriodMonth != e.StockLedgerPeriodMonth) {
        Table.verticalsBetween(p_, lineTop(line), lineTop(line + 1));
        const double ym = lineText(line);
        printAt(p_, SummaryX, ym, QStringLiteral("本月合计"));
        totals(ym, month[0], month[1], month[2], month[3]);
        if (e.StockLedgerBalanceQty != 0)
          figure(p_, Price, ym, price(e.StockLedgerBalanceAmount / e.StockLedgerBalanceQty, true));
        balance(ym, e);
        Table.rule(p_, lineTop(line + 1));
        month[0] = month[1] = month[2] = month[3] = 0;
        ++line;
      }
      // A full page is carried over after 42 or 43 lines, or sooner where the next entry, its month total
      // and the line after them (carried forward or cumulative) would pass the foot of the printable area.
      if (i < last && ((i + 1 < last && line >= LastLineBeforeBreak) || lineTop(line + 3) > p_.pageFoot()))
        line = carryOver(line, e);
    }

    Table.verticalsBetween(p_, lineTop(line), lineTop(line + 1));
    const double yc = lineText(line);
    printAt(p_, SummaryX + 110, yc, QStringLiteral("累  计"));
    totals(yc, l_.TotalReceiptQty, l_.TotalReceiptAmount, l_.TotalIssueQty, l_.TotalIssueAmount);
    Table.rule(p_, lineTop(line + 1));
    p_.newPage();
    p_.endDoc();
  }

 private:
  void pageHead() {
    PageFrame::setTitleFont(p_);
    RuledTable::setRuleStyle(p_);
    printAt(p_, 4900, 2 * H, QStringLiteral("存货明细账"));
    PageFrame::setBodyFont(p_);
    printAt(p_, MonthX, 3 * H + 180, Trim(h_.unitName));
    printAt(p_, MonthX, 4 * H + 130, QStringLiteral("存货编码:") + l_.ItemCode.text());
    const double y = 5 * H + 80;
    printAt(p_, MonthX, y,
            QStringLiteral("品    名:") + l_.ItemName.left(6) + QStringLiteral(" 规格型号:") + l_.ItemSpec);
    p_.setCurrentX(7000);
    p_.print(printedNumber(h_.year));
    p_.print(QStringLiteral("年"));
    printAt(p_, 8430, y, QStringLiteral("单位：元、") + l_.ItemUnit.left(2));
    printAt(p_, 10020, y, QStringLiteral("第    页"));
    Table.rule(p_, 6 * H + 20);
    Table.verticalsBetween(p_, 6 * H + 20, 7.8 * H);
    const double hy = 6 * H + 160;
    const std::pair<double, const char*> heads[] = {{640, "月"},       {940, "日"},        {1240, "单据号"},
                                                    {2040, "摘  要"},  {2850, "入库数量"}, {3950, "入库金额"},
                                                    {5420, "单价"},    {6350, "出库数量"}, {7450, "出库金额"},
                                                    {8650, "结存数量"}, {9800, "结存金额"}};
    for (const auto& [x, text] : heads) printAt(p_, x, hy, QString::fromUtf8(text));
    Table.rule(p_, 7.8 * H);
    Table.verticalsBetween(p_, 7.8 * H, 9 * H);
  }

  void totals(double y, double receiptQty, double receiptAmount, double issueQty, double issueAmount) {
    figure(p_, ReceiptQty, y, qty(receiptQty));
    figure(p_, ReceiptAmount, y, amount(receiptAmount));
    figure(p_, IssueQty, y, qty(issueQty));
    figure(p_, IssueAmount, y, amount(issueAmount));
  }

  void balance(double y, const LedgerEntry& e) {
    figure(p_, BalanceQty, y, balanceQty(RoundToThousandths(e.StockLedgerBalanceQty)));
    figure(p_, BalanceAmount, y, amount(e.StockLedgerBalanceAmount));
  }

  // Closes the page with the balance after `e` and opens the next with it; the next free line.
  int carryOver(int line, const LedgerEntry& e) {
    Table.verticalsBetween(p_, lineTop(line), lineTop(line + 1));
    printAt(p_, SummaryX + 40, lineText(line), QStringLiteral("过次页"));
    balance(lineText(line), e);
    Table.rule(p_, lineTop(line + 1));
    p_.newPage();
    pageHead();
    const double y = 8 * H + 60;
    printAt(p_, MonthX, y, twoDigits(h_.month));
    printAt(p_, DayX, y, twoDigits(1));
    printAt(p_, SummaryX + 40, y, QStringLiteral("承前页"));
    balance(y, e);
    Table.rule(p_, 9 * H);
    return 1;
  }

  PrintDevice& p_;
  const StockLedger& l_;
  const LedgerPrintHeading& h_;
};

}  // namespace

void printStockLedger(PrintDevice& p, const StockLedger& l, const LedgerPrintHeading& h) {
  LedgerPrinter(p, l, h).print();
}

}  // namespace stock
