// vorn15: the category summary (642, Fm1) and the sales and issue summaries of the month and the year
// (643, 647, 693, 697, fm2) on screen: their grids, scrolling, printing and exits.
#include "common/amount_text.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/whole_text.h"
#include "common/print_confirmation.h"
#include "inventory/report_parts.h"
#include "inventory/reports_window.h"
#include "inventory/summary_print.h"
#include "inventory/window_parts.h"
#include "platform/print_device.h"
#include "store/globals.h"

using namespace window_parts;
using namespace report_parts;

namespace {

constexpr int FrameLeft = 120;
constexpr int FrameTop = 120;
constexpr int FrameWidth = 14280;
constexpr int FrameHeight = 7200;

// A grid column: its control array number, left edge and width in twips within the grid, and the width in
// characters of its amounts (0: a text column).
struct GridColumn {
  int column;
  int left;
  int width;
  int chars;
};

// The category summary's columns as they stand on screen (the estimated receipts bq9 fourth).
constexpr GridColumn CategoryColumns[] = {{1, 0, 975, 0},      {2, 960, 1695, 0},    {3, 2640, 1215, 13},
                                          {9, 3840, 1110, 12}, {4, 4920, 1110, 12},  {5, 6000, 1110, 12},
                                          {6, 7080, 1110, 12}, {7, 8160, 975, 10},   {8, 9120, 1110, 12},
                                          {10, 10200, 1215, 13}};
constexpr int CategoryGridLeft = 240;
constexpr int CategoryGridTop = 1920;
constexpr int CategoryRowPitch = 240;

constexpr GridColumn SummaryColumns[] = {{1, 0, 1455, 0},     {2, 1440, 1575, 16}, {3, 3000, 1575, 16},
                                         {4, 4560, 1455, 15}, {15, 6000, 1575, 16}, {16, 7560, 1575, 16},
                                         {17, 9120, 1455, 15}};
constexpr int SummaryGridLeft = 600;
constexpr int SummaryGridTop = 1800;
constexpr int SummaryRowPitch = 360;

// The widest text of a column: an amount down to -99999999.99 in its width of characters, or the name or
// code range of the column `text` gives.
QString widestOf(const GridColumn& c, AmountStyle style, const QString& text) {
  return c.chars > 0 ? AmountText(-99999999.99, c.chars, style) : text;
}

int charsOf(const GridColumn* columns, size_t n, int column) {
  for (size_t i = 0; i < n; ++i)
    if (columns[i].column == column) return columns[i].chars;
  return 0;
}

template <class Grid, size_t N>
void clearGrid(Grid& grid, const GridColumn (&columns)[N], int rows) {
  for (const GridColumn& c : columns)
    for (int r = 1; r <= rows; ++r) grid[size_t(c.column)][size_t(r)]->clear();
}

stock::SummaryHeading heading() {
  const Globals& g = G();
  return {g.UnitName, g.InventoryYear, g.InventoryMonth};
}

}  // namespace

void InventoryReportsWindow::buildCategoryScreen() {
  Fm1 = frame(this, "Fm1", FrameLeft, FrameTop, FrameWidth, FrameHeight);
  title(Fm1, QStringLiteral(" 存货分类进销存明细表"), 4200, 4200);
  const HeaderLabels h = header(Fm1, QStringLiteral("单位：元 "), "aq13", "aq11", "aq12");
  aq13 = h.unit;
  aq11 = h.year;
  aq12 = h.month;

  // A head as wide as its column takes two lines, clear of the borders its neighbours lay over it.
  const char* const heads[] = {" 存货类别",   "   起止编码", "  期初金额", " 估价入库额", "验收入库\n金额",
                               "发出成本额",  "发出结算\n金额", " 进销差额", "盘盈盘亏额\n(亏“-”)", "期末库存金额"};
  const int gx = CategoryGridLeft, gy = CategoryGridTop;
  for (size_t i = 0; i < std::size(CategoryColumns); ++i) {
    const GridColumn& c = CategoryColumns[i];
    const QString text = QString::fromUtf8(heads[i]);
    if (text.contains(QChar(0x201C))) {
      // The quotes of 宋体 rise above their line into the one over it: the two lines of this head stand in
      // labels of their own, the second lower, inside the head's box.
      head(Fm1, QString(), gx + c.left, gy - 780, c.width, 720);
      const QStringList lines = text.split(QLatin1Char('\n'));
      for (int k = 0; k < 2; ++k)
        captionLabel(Fm1, lines[k], gx + c.left + 15, gy - 780 + 120 + 240 * k, c.width - 30, 240)
            ->setAlignment(Qt::AlignCenter);
    } else {
      head(Fm1, text, gx + c.left, gy - 780, c.width, 720);
    }
    // A category name of its 7 characters, a code range of two 8-character codes.
    const QString widest = widestOf(c, AmountStyle::Plain, c.column == 1 ? QString(7, QChar(0x56FD)) : QStringLiteral("12345678～12345678"));
    for (int r = 1; r <= CategoryGridRows; ++r) {
      QLabel* l = cell(Fm1, QStringLiteral("bq%1(%2)").arg(c.column).arg(r), gx + c.left,
                       gy + (r - 1) * CategoryRowPitch, c.width, CategoryRowPitch + 15, c.chars > 0);
      whole::narrowToFit(l, widest);
      bq[size_t(c.column)][size_t(r)] = l;
    }
  }
  gd1 = gridScrollBar(Fm1, "gd1", gx + 11415 + 30, gy, CategoryRowPitch * CategoryGridRows, CategoryGridRows);

  const int ty = gy + CategoryGridRows * CategoryRowPitch + 60;
  head(Fm1, QStringLiteral("        合  计"), gx, ty, 2655, 300)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (const GridColumn& c : CategoryColumns) {
    if (c.chars == 0) continue;
    aq[size_t(c.column)] = cell(Fm1, QStringLiteral("aq%1").arg(c.column), gx + c.left, ty, c.width, 300, true);
    whole::narrowToFit(aq[size_t(c.column)], widestOf(c, AmountStyle::Plain, QString()));
  }
  captionLabel(Fm1, QStringLiteral("注:发出存货成本采用加权平均法(含估价入库)"), gx, ty + 420, 5400);
  captionLabel(Fm1, QStringLiteral("估价入库含期初估价库存"), gx + 6000, ty + 420, 3600);
  dy1 = button(Fm1, "dy1", QStringLiteral("打印明细表"), 8400, ty + 900, 1455);
  an1 = button(Fm1, "an1", QStringLiteral("退 出"), 10200, ty + 900, 1215);

  ev::onChange(gd1, [this] { gd1_Change(); });
  ev::onClick(dy1, [this] { dy1_Click(); });
  ev::onClick(an1, [this] { an1_Click(); });
}

void InventoryReportsWindow::buildSummaryScreen() {
  fm2 = frame(this, "fm2", FrameLeft, FrameTop, FrameWidth, FrameHeight);
  Lq21 = named(title(fm2, QString(), 4200, 3600), "Lq21");
  const HeaderLabels h = header(fm2, QStringLiteral("单位：元 "), "lq5", "lq6", "lq7");
  lq5 = h.unit;
  lq6 = h.year;
  lq7 = h.month;
  Label26 = named(h.monthMark, "Label26");

  const int gx = SummaryGridLeft, gy = SummaryGridTop;
  Lq8 = named(head(fm2, QString(), gx, gy - 600, 1455, 600), "Lq8");
  head(fm2, QStringLiteral("本    月"), gx + 1440, gy - 600, 4575, 300);
  head(fm2, QStringLiteral("本  年  累  计"), gx + 6000, gy - 600, 4575, 300);
  const char* const subHeads[] = {"结算金额", "出库成本", "进销差额"};
  for (size_t i = 1; i < std::size(SummaryColumns); ++i) {
    const GridColumn& c = SummaryColumns[i];
    head(fm2, QString::fromUtf8(subHeads[(i - 1) % 3]), gx + c.left, gy - 300, c.width, 300);
  }
  for (const GridColumn& c : SummaryColumns) {
    const QString widest = widestOf(c, AmountStyle::Grouped, QString(8, QChar(0x56FD)));  // a department's 8 characters
    for (int r = 1; r <= SummaryGridRows; ++r) {
      QLabel* l = cell(fm2, QStringLiteral("lq%1(%2)").arg(c.column).arg(r), gx + c.left,
                       gy + (r - 1) * SummaryRowPitch, c.width, SummaryRowPitch + 15, c.chars > 0);
      whole::narrowToFit(l, widest);
      lq[size_t(c.column)][size_t(r)] = l;
    }
  }
  gd2 = gridScrollBar(fm2, "gd2", gx + 10575 + 30, gy, SummaryRowPitch * SummaryGridRows, SummaryGridRows);

  const int ty = gy + SummaryGridRows * SummaryRowPitch + 60;
  head(fm2, QStringLiteral("    合计"), gx, ty, 1455, 360)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QLabel** totals[] = {&lq12, &lq13, &lq14, &lq18, &lq19, &lq20};
  for (size_t i = 1; i < std::size(SummaryColumns); ++i) {
    const GridColumn& c = SummaryColumns[i];
    const int number = c.column < 10 ? c.column + 10 : c.column + 3;  // lq2 -> lq12, lq15 -> lq18
    *totals[i - 1] = cell(fm2, QStringLiteral("lq%1").arg(number), gx + c.left, ty, c.width, 360, true);
    whole::narrowToFit(*totals[i - 1], widestOf(c, AmountStyle::Grouped, QString()));
  }
  captionLabel(fm2, QStringLiteral("注:出库成本采用加权平均法(含估价入库)。"), gx, ty + 480, 5400);
  dy2 = button(fm2, "dy2", QStringLiteral("打 印"), 8400, ty + 900, 1215);
  an2 = button(fm2, "an2", QStringLiteral("退 出"), 9900, ty + 900, 1215);

  ev::onChange(gd2, [this] { gd2_Change(); });
  ev::onClick(dy2, [this] { dy2_Click(); });
  ev::onClick(an2, [this] { an2_Click(); });
}

// ---- Category summary ----

void InventoryReportsWindow::openCategorySummary() {
  const Globals& g = G();
  Fm1->show();
  aq11->setText(QString::number(g.InventoryYear));
  aq12->setText(QString::number(g.InventoryMonth));
  aq13->setText(g.UnitName);
  setScroll(gd1, CategoryGridRows, g.StockCategoryCount < CategoryGridRows + 1 ? CategoryGridRows : g.StockCategoryCount);

  stock::buildCategorySummary(Tables);
  const stock::ReportTables& t = Tables;
  auto amount = [](int column, double v) {
    return AmountTextUnlessZero(v, charsOf(CategoryColumns, std::size(CategoryColumns), column), AmountStyle::Plain);
  };
  if (t.AllRowFlag != -1) {
    drawRows(1, std::min(t.CategoryRowCount, CategoryGridRows), &InventoryReportsWindow::fq1);
  } else {
    whole::show(bq[2][1], QStringLiteral("  全 部"));
    whole::show(bq[3][1], amount(3, t.TotalOpening));
    whole::show(bq[9][1], amount(9, t.TotalEstimatedReceipts + t.TotalOpeningEstimated));
    whole::show(bq[4][1], amount(4, t.TotalReceipts));
    whole::show(bq[5][1], amount(5, t.TotalIssueCost));
    whole::show(bq[6][1], amount(6, t.TotalIssueSettlement));
    whole::show(bq[7][1], amount(7, t.TotalDifference));
    whole::show(bq[8][1], amount(8, t.TotalGainLoss));
    whole::show(bq[10][1], amount(10, t.TotalClosing));
  }
  whole::show(aq[3], amount(3, t.TotalOpening));
  whole::show(aq[9], amount(9, t.TotalEstimatedReceipts + t.TotalOpeningEstimated));
  whole::show(aq[4], amount(4, t.TotalReceipts));
  whole::show(aq[5], amount(5, t.TotalIssueCost));
  whole::show(aq[6], amount(6, t.TotalIssueSettlement));
  whole::show(aq[7], amount(7, t.TotalDifference));
  whole::show(aq[8], amount(8, t.TotalGainLoss));
  whole::show(aq[10], AmountText(t.TotalClosing, 13, AmountStyle::Plain));
}

void InventoryReportsWindow::fq1() {
  const int r = G().LoopIndex;
  const auto n = size_t(G().LoopIndex2);
  const stock::ReportTables& t = Tables;
  if (r < 1 || r > CategoryGridRows || n < 1 || n > size_t(t.CategoryRowCount)) return;
  auto amount = [](int column, double v) {
    return AmountTextUnlessZero(v, charsOf(CategoryColumns, std::size(CategoryColumns), column), AmountStyle::Plain);
  };
  const auto row = size_t(r);
  whole::show(bq[1][row], t.CategoryName[n]);
  whole::show(bq[2][row], t.CategoryFirstCode[n] + QStringLiteral("～") + t.CategoryLastCode[n]);
  whole::show(bq[3][row], amount(3, t.CategoryOpening[n]));
  whole::show(bq[9][row], amount(9, t.CategoryEstimatedReceipts[n] + t.CategoryOpeningEstimated[n]));
  whole::show(bq[4][row], amount(4, t.CategoryReceipts[n]));
  whole::show(bq[5][row], amount(5, t.CategoryIssueCost[n]));
  whole::show(bq[6][row], amount(6, t.CategoryIssueSettlement[n]));
  whole::show(bq[7][row], amount(7, t.CategoryDifference[n]));
  whole::show(bq[8][row], amount(8, t.CategoryGainLoss[n]));
  whole::show(bq[10][row], amount(10, t.CategoryClosing[n]));
}

void InventoryReportsWindow::gd1_Change() {
  const int v = gd1->value();
  if (v <= CategoryGridRows - 1) return;
  clearCategoryGrid();
  drawRows(v - CategoryGridRows + 1, std::min(v, Tables.CategoryRowCount), &InventoryReportsWindow::fq1);
}

void InventoryReportsWindow::clearCategoryGrid() { clearGrid(bq, CategoryColumns, CategoryGridRows); }

void InventoryReportsWindow::drawRows(int first, int last, void (InventoryReportsWindow::*drawer)()) {
  Globals& g = G();
  g.LoopIndex = 1;
  for (g.LoopIndex2 = first; g.LoopIndex2 <= last; ++g.LoopIndex2) {
    (this->*drawer)();
    ++g.LoopIndex;
  }
}

void InventoryReportsWindow::an1_Click() {
  clearCategoryGrid();
  for (int c = 3; c <= 10; ++c) aq[size_t(c)]->clear();
  leave({Fm1});
}

void InventoryReportsWindow::dy1_Click() {
  if (!PrintConfirmation(QStringLiteral("分类进销存明细表"), false, Answer::Yes)) return;
  stock::printCategorySummary(Printer(), Tables, heading());
}

// ---- Sales and issue summaries ----

void InventoryReportsWindow::openSalesIssueSummary() {
  const Globals& g = G();
  const int code = g.CommandCode;
  const bool year = code == 693 || code == 697;
  const bool sales = code == 643 || code == 693;
  fm2->show();
  lq6->setText(QString::number(g.InventoryYear));
  lq7->setText(QString::number(g.InventoryMonth));
  lq5->setText(g.UnitName);
  Lq8->setText(year ? QStringLiteral("月  份") : sales ? QStringLiteral("销售单位") : QStringLiteral("领用单位"));
  lq7->setVisible(!year);
  Label26->setVisible(!year);
  Lq21->setText(stock::summaryTitle(code));

  if (year)
    stock::buildYearSummary(Tables, sales);
  else
    stock::buildMonthSummary(Tables, sales);
  const stock::ReportTables& t = Tables;
  setScroll(gd2, SummaryGridRows, t.EntryCount < SummaryGridRows + 1 ? SummaryGridRows : t.EntryCount);

  drawRows(1, std::min(t.EntryCount, SummaryGridRows), &InventoryReportsWindow::fq2);
  whole::show(lq12, AmountTextUnlessZero(t.TotalMonthSettlement, 16));
  whole::show(lq13, AmountTextUnlessZero(t.TotalMonthCost, 16));
  whole::show(lq14, AmountTextUnlessZero(t.TotalMonthSettlement - t.TotalMonthCost, 15));
  whole::show(lq18, AmountTextUnlessZero(t.TotalYearSettlement, 16));
  whole::show(lq19, AmountTextUnlessZero(t.TotalYearCost, 16));
  whole::show(lq20, AmountTextUnlessZero(t.TotalYearSettlement - t.TotalYearCost, 15));
}

void InventoryReportsWindow::fq2() {
  const int r = G().LoopIndex;
  const auto n = size_t(G().LoopIndex2);
  const stock::ReportTables& t = Tables;
  if (r < 1 || r > SummaryGridRows || n < 1 || n >= t.RowMonthSettlement.size()) return;
  const auto row = size_t(r);
  whole::show(lq[1][row], t.EntryNames[n]);
  whole::show(lq[2][row], AmountTextUnlessZero(t.RowMonthSettlement[n], 16));
  whole::show(lq[3][row], AmountTextUnlessZero(t.RowMonthCost[n], 16));
  whole::show(lq[4][row], AmountTextUnlessZero(t.RowMonthSettlement[n] - t.RowMonthCost[n], 15));
  whole::show(lq[15][row], AmountTextUnlessZero(t.RowYearSettlement[n], 16));
  whole::show(lq[16][row], AmountTextUnlessZero(t.RowYearCost[n], 16));
  whole::show(lq[17][row], AmountTextUnlessZero(t.RowYearSettlement[n] - t.RowYearCost[n], 15));
}

void InventoryReportsWindow::gd2_Change() {
  const int v = gd2->value();
  if (v <= SummaryGridRows - 1) return;
  clearSummaryGrid();
  drawRows(v - SummaryGridRows + 1, std::min(v, Tables.EntryCount), &InventoryReportsWindow::fq2);
}

void InventoryReportsWindow::clearSummaryGrid() { clearGrid(lq, SummaryColumns, SummaryGridRows); }

void InventoryReportsWindow::an2_Click() {
  lq7->show();
  Label26->show();
  clearSummaryGrid();
  for (QLabel* l : {lq12, lq13, lq14, lq18, lq19, lq20}) l->clear();
  leave({fm2});
}

void InventoryReportsWindow::dy2_Click() {
  if (!PrintConfirmation(QStringLiteral("汇总表"), false, Answer::Yes)) return;
  setPrintJobName(stock::summaryTitle(G().CommandCode));
  stock::printSalesIssueSummary(Printer(), Tables, G().CommandCode, Lq8->text(), heading());
}
