#include "inventory/summary_print.h"

#include <algorithm>
#include <array>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"

namespace stock {

namespace {

// Page set-up repeated on every page: "宋体" upright, solid lines of width 1, then the title font.
void beginPage(PrintDevice& p) {
  PageFrame::setTitleFont(p);
  RuledTable::setRuleStyle(p);
}

void headerLine(PrintDevice& p, double y, double unitX, double monthX, double moneyX, const SummaryHeading& h) {
  p.setCurrentY(y);
  printAt(p, unitX, y, Trim(h.unitName));
  PageFrame::printMonthAt(p, monthX, h.year, h.month);
  printAt(p, moneyX, y, PageFrame::moneyUnit());
}

// Pages of `rows` rows, `perPage` a page: calls page(first, last) for each, 1-based, at least once.
template <class F>
void eachPage(int rows, int perPage, F page) {
  int first = 1;
  do {
    const int last = std::min(rows, first + perPage - 1);
    page(first, last);
    first = last + 1;
  } while (first <= rows);
}

// ---- Category summary ----

constexpr double CategoryPitch = 360;
// The category's name, then eight columns of amounts of one width, each holding -99999999.99 whole in the
// body type.
constexpr double CategoryNameWidth = 1200, CategoryAmountWidth = 1185;

// A column of amounts: its head, its left rule, the mask of its amounts, which end ClearOfRule before the
// column's right rule; an amount wider than the column holds in the body type is drawn smaller (printFigure).
struct AmountColumn {
  double headX;
  const char* head;
  double left;
  int width;
  bool blankWhenZero;  // in the body rows
  double right;
};

// The characters of a UTF-8 text.
constexpr int characters(const char* s) {
  int n = 0;
  for (; *s; ++s) n += (static_cast<unsigned char>(*s) & 0xC0) != 0x80;
  return n;
}

// The category table's column of amounts k (0-based), its head (of double-byte characters) centred, to 10 twips.
constexpr AmountColumn categoryColumn(int k, const char* head, int width, bool blankWhenZero) {
  const double left = 200 + CategoryNameWidth + k * CategoryAmountWidth;
  const double headWidth = characters(head) * PageFrame::BodySize * 20;
  return {left + int((CategoryAmountWidth - headWidth) / 20) * 10, head, left, width, blankWhenZero,
          left + CategoryAmountWidth - ClearOfRule};
}

constexpr std::array<AmountColumn, 8> CategoryColumns{{
    categoryColumn(0, "期初结存额", 11, false),
    categoryColumn(1, "本期入库额", 11, true),
    categoryColumn(2, "发出成本额", 11, true),
    categoryColumn(3, "发出结算额", 11, true),
    categoryColumn(4, "进销差额", 9, true),
    categoryColumn(5, "盘存盈亏额", 10, true),
    categoryColumn(6, "估价入库额", 10, true),
    categoryColumn(7, "期末结存额", 11, false),
}};

const RuledTable CategoryTable = [] {
  std::vector<double> verticals = {200};
  for (const AmountColumn& c : CategoryColumns) verticals.push_back(c.left);
  verticals.push_back(CategoryColumns.back().left + CategoryAmountWidth);
  return RuledTable(std::move(verticals));
}();

void categoryPageHead(PrintDevice& p, const SummaryHeading& h) {
  beginPage(p);
  printAt(p, 4000, 720, QStringLiteral("存货分类进销存明细表"));
  PageFrame::setBodyFont(p);
  const double r = CategoryPitch;
  headerLine(p, 4 * r + 80, 260, 5000, 9800, h);
  CategoryTable.rule(p, 5 * r - 80);
  CategoryTable.verticalsBetween(p, 5 * r - 80, 6 * r);
  printAt(p, 380, 5 * r + 120, QStringLiteral("存货类别"));
  for (const AmountColumn& c : CategoryColumns) printAt(p, c.headX, 5 * r + 120, QString::fromUtf8(c.head));
  CategoryTable.rule(p, 6 * r);
}

void categoryAmounts(PrintDevice& p, double y, const std::array<double, 8>& values, bool totalRow) {
  for (size_t i = 0; i < CategoryColumns.size(); ++i) {
    const AmountColumn& c = CategoryColumns[i];
    const QString text = totalRow || !c.blankWhenZero ? AmountText(values[i], c.width, AmountStyle::Plain)
                                                      : AmountTextUnlessZero(values[i], c.width, AmountStyle::Plain);
    printFigureAt(p, y, text, c.left, c.right);
  }
}

// ---- Sales and issue summaries ----

constexpr double SummaryPitch = 400;
constexpr std::array<double, 8> SummaryRules{600, 2200, 3650, 5100, 6450, 7900, 9350, 10800};
const RuledTable SummaryTable({SummaryRules.begin(), SummaryRules.end()});

// The summary's column of amounts k (0-based), after the column of names.
constexpr AmountColumn summaryColumn(int k, double headX, const char* head, int width) {
  return {headX, head, SummaryRules[size_t(k) + 1], width, true, SummaryRules[size_t(k) + 2] - ClearOfRule};
}
constexpr std::array<AmountColumn, 6> SummaryColumns{{
    summaryColumn(0, 2400, "本月结算金额", 14),
    summaryColumn(1, 3850, "本月出库成本", 14),
    summaryColumn(2, 5150, "本月毛利或价差", 13),
    summaryColumn(3, 6650, "累计结算金额", 14),
    summaryColumn(4, 8100, "累计出库成本", 14),
    summaryColumn(5, 9420, "累计毛利或价差", 14),
}};

void summaryPageHead(PrintDevice& p, int command, const QString& firstHeading, const SummaryHeading& h) {
  beginPage(p);
  const double r = SummaryPitch;
  printAt(p, 4360, 2 * r, summaryTitle(command));
  PageFrame::setBodyFont(p);
  headerLine(p, 4 * r, 680, 4900, 9900, h);
  SummaryTable.rule(p, 4 * r + 200);
  SummaryTable.verticalsBetween(p, 4 * r + 200, 6 * r);
  printAt(p, 1100, 5 * r + 100, firstHeading);
  for (const AmountColumn& c : SummaryColumns) printAt(p, c.headX, 5 * r + 100, QString::fromUtf8(c.head));
  SummaryTable.rule(p, 6 * r);
}

// The six amounts of a row from its month and year settlement and cost.
void summaryAmounts(PrintDevice& p, double y, double monthSettlement, double monthCost, double yearSettlement,
                    double yearCost, bool totalRow) {
  const double values[6] = {monthSettlement, monthCost,           monthSettlement - monthCost,
                            yearSettlement,  yearCost,            yearSettlement - yearCost};
  for (size_t i = 0; i < SummaryColumns.size(); ++i) {
    const AmountColumn& c = SummaryColumns[i];
    printFigureAt(p, y, totalRow ? AmountText(values[i], c.width) : AmountTextUnlessZero(values[i], c.width), c.left,
                  c.right);
  }
}

}  // namespace

QString summaryTitle(int command) {
  switch (command) {
    case 643: return QStringLiteral("本月销售汇总表");
    case 693: return QStringLiteral("本年销售汇总表");
    case 647: return QStringLiteral("本月领用汇总表");
    case 697: return QStringLiteral("本年领用汇总表");
    default: return {};
  }
}

void printCategorySummary(PrintDevice& p, const ReportTables& t, const SummaryHeading& h) {
  const double r = CategoryPitch;
  const int rows = t.AllRowFlag == -1 ? 0 : t.CategoryRowCount;
  // A row at position pos ends at (pos + 6)r.
  eachPage(rows, rowsThatFit(p, 6 * r, r, CategoryRowsPerPage), [&](int first, int last) {
    if (first > 1) p.newPage();
    categoryPageHead(p, h);
    for (int k = first; k <= last; ++k) {
      const int pos = k - first + 1;
      const auto i = size_t(k);
      CategoryTable.verticalsBetween(p, (pos + 5) * r, (pos + 6) * r);
      printAt(p, 230, (pos + 5) * r + 130, t.CategoryName[i].left(6));
      categoryAmounts(p, (pos + 5) * r + 130,
                      {t.CategoryOpening[i] + t.CategoryOpeningEstimated[i], t.CategoryReceipts[i],
                       t.CategoryIssueCost[i], t.CategoryIssueSettlement[i], t.CategoryDifference[i],
                       t.CategoryGainLoss[i], t.CategoryEstimatedReceipts[i], t.CategoryClosing[i]},
                      false);
      CategoryTable.rule(p, (pos + 6) * r);
    }
    if (last < rows) return;
    // The row position after the last row of the page; the total row and the footer, which ends at
    // (m + 6)r + 330 and a line, go to the next page when they would pass the foot.
    int m = last - first + 2;
    if (m > 1 && (m + 6) * r + 330 + p.lineHeight() > p.pageFoot()) {
      p.newPage();
      categoryPageHead(p, h);
      m = 1;
    }
    CategoryTable.verticalsBetween(p, (m + 5) * r, (m + 6) * r + 100);
    printAt(p, 430, (m + 5) * r + 230, QStringLiteral("合  计"));
    categoryAmounts(p, (m + 5) * r + 230,
                    {t.TotalOpening + t.TotalOpeningEstimated, t.TotalReceipts, t.TotalIssueCost,
                     t.TotalIssueSettlement, t.TotalDifference, t.TotalGainLoss, t.TotalEstimatedReceipts,
                     t.TotalClosing},
                    true);
    CategoryTable.rule(p, (m + 6) * r + 100);
    printAt(p, 500, (m + 6) * r + 330, QStringLiteral("单位负责人："));
    printAt(p, 8000, (m + 6) * r + 330, QStringLiteral(" 制表："));
  });
  p.newPage();
  p.endDoc();
}

void printSalesIssueSummary(PrintDevice& p, const ReportTables& t, int command, const QString& firstHeading,
                            const SummaryHeading& h) {
  const double r = SummaryPitch;
  const int rows = t.EntryCount;
  auto row = [&t](const std::vector<double>& v, int k) { return size_t(k) < v.size() ? v[size_t(k)] : 0.0; };

  // The total row: the month's totals, or for a year table the sums of the months and the year to date
  // of the last month.
  double totals[4] = {t.TotalMonthSettlement, t.TotalMonthCost, t.TotalYearSettlement, t.TotalYearCost};
  if (command == 693 || command == 697) {
    totals[0] = totals[1] = 0;
    for (int k = 1; k <= rows; ++k) {
      totals[0] += row(t.RowMonthSettlement, k);
      totals[1] += row(t.RowMonthCost, k);
    }
    totals[2] = row(t.RowYearSettlement, rows);
    totals[3] = row(t.RowYearCost, rows);
  }

  eachPage(rows, rowsThatFit(p, 6 * r, r, SummaryRowsPerPage), [&](int first, int last) {
    if (first > 1) p.newPage();
    summaryPageHead(p, command, firstHeading, h);
    for (int k = first; k <= last; ++k) {
      const int pos = k - first + 1;
      SummaryTable.verticalsBetween(p, (pos + 5) * r, (pos + 6) * r);
      const double y = (pos + 5) * r + 200;
      printAt(p, 640, y, size_t(k) < t.EntryNames.size() ? t.EntryNames[size_t(k)].left(8) : QString());
      summaryAmounts(p, y, row(t.RowMonthSettlement, k), row(t.RowMonthCost, k), row(t.RowYearSettlement, k),
                     row(t.RowYearCost, k), false);
      SummaryTable.rule(p, (pos + 6) * r);
    }
    if (last < rows) return;
    // The total row ends at (m + 6)r + 100: on the next page when it would pass the foot.
    int m = last - first + 2;
    if (m > 1 && (m + 6) * r + 100 > p.pageFoot()) {
      p.newPage();
      summaryPageHead(p, command, firstHeading, h);
      m = 1;
    }
    SummaryTable.verticalsBetween(p, (m + 5) * r, (m + 6) * r + 100);
    printAt(p, 900, (m + 5) * r + 300, QStringLiteral("合 计"));
    summaryAmounts(p, (m + 5) * r + 300, totals[0], totals[1], totals[2], totals[3], true);
    SummaryTable.rule(p, (m + 6) * r + 100);
  });
  p.newPage();
  p.endDoc();
}

}  // namespace stock
