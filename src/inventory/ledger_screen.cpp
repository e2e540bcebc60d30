// vorn15: the stock ledger of one item (646, fm4): the grid, the opening and totals rows, the pick of an
// item in bk4, the row drawer and the scrolling.
#include <cmath>

#include "common/amount_text.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/whole_text.h"
#include "common/numbers.h"
#include "common/print_confirmation.h"
#include "inventory/stock_ledger_print.h"
#include "platform/print_device.h"
#include "inventory/report_formats.h"
#include "inventory/report_parts.h"
#include "inventory/reports_window.h"
#include "inventory/window_parts.h"
#include "store/globals.h"
#include "inventory/stock_codes.h"

using namespace window_parts;
using namespace report_parts;

namespace {

constexpr int GridLeft = 240;
constexpr int GridTop = 2040;
constexpr int RowPitch = 240;

// The widest texts of the columns: quantities of their 10 places, prices and amounts down to -99999999.99
// (through the comma mask), a summary of 4 characters, a document number of 6.
const QString Quantity = QStringLiteral("-99999.999"), Price = QStringLiteral("99999,999.99"),
              Amount = QStringLiteral("-99999,999.99");

struct LedgerColumn {
  int column;
  int left;
  int width;
  const char* head;
  const QString& widest;
};
const QString Day = QStringLiteral("31"), DocNumber(6, '0'), Summary(4, QChar(0x56FD));
// As they stand on screen: the issue amount wq9 before the issue cost wq8. The summary ends where the receipt
// quantity begins, so that its rule never runs through that figure.
const LedgerColumn Columns[] = {{0, 0, 255, "月", Day},              {1, 240, 255, "日", Day},
                                {2, 480, 615, "单据号", DocNumber},   {3, 1080, 855, "摘要", Summary},
                                {4, 1920, 975, " 收入数量", Quantity}, {5, 2880, 855, "入库单价", Price},
                                {6, 3720, 1110, "总金额", Amount},     {7, 4800, 975, " 发出数量", Quantity},
                                {9, 5760, 1110, "金额", Amount},       {8, 6840, 855, " 库存单价", Price},
                                {10, 7680, 975, " 结存数量", Quantity}, {11, 8640, 1215, " 结存金额", Amount}};

int leftOf(int column) {
  for (const LedgerColumn& c : Columns)
    if (c.column == column) return c.left;
  return 0;
}

// A quantity in the general number form right-aligned in 10, or nothing for 0 when `blankWhenZero`.
QString quantity(double x, bool blankWhenZero = true) {
  return blankWhenZero && x == 0 ? QString() : rightAligned(generalNumber(x), 10);
}

}  // namespace

void InventoryReportsWindow::buildLedgerGrid() {
  const int gx = GridLeft, gy = GridTop;
  for (const LedgerColumn& c : Columns) {
    head(fm4, QString::fromUtf8(c.head), gx + c.left, gy - 600, c.width, 300);
    for (int r = 1; r <= LedgerGridRows; ++r) {
      QLabel* l = cell(fm4, QStringLiteral("wq%1(%2)").arg(c.column).arg(r), gx + c.left, gy + (r - 1) * RowPitch,
                       c.width, RowPitch + 15, c.column >= 4);
      whole::narrowToFit(l, c.widest);
      wq[size_t(c.column)][size_t(r)] = l;
    }
  }
  gd4 = gridScrollBar(fm4, "gd4", gx + 9855 + 30, gy, RowPitch * LedgerGridRows, LedgerGridRows);

  // Item fields, the opening row above the grid and the totals row below it.
  // A figure of the opening or totals row whose column follows another's figure keeps clear of it: these rows
  // have no rules.
  auto field = [this](int n, int left, int top, int width, const QString& widest = QString()) {
    eq[size_t(n)] = cell(fm4, QStringLiteral("eq%1").arg(n), left, top, width, 285, n >= 7);
    eq[size_t(n)]->setFrameShape(QFrame::NoFrame);
    if (n == 9 || n == 10 || n == 11 || n == 12 || n == 14) whole::keepFigureApart(eq[size_t(n)]);
    if (!widest.isEmpty()) whole::narrowToFit(eq[size_t(n)], widest);
  };
  field(3, 1200, 1080, 1600);
  field(4, 3960, 1080, 3000);
  field(5, 8160, 1080, 2400);
  const int oy = gy - 285;
  openingMonth = captionLabel(fm4, QString(), gx, oy, 255, 285);
  captionLabel(fm4, QStringLiteral("期初结存 "), gx + leftOf(3), oy, 975, 285);
  field(15, gx + leftOf(8), oy, 855, Price);
  field(11, gx + leftOf(10), oy, 975, Quantity);
  field(12, gx + leftOf(11), oy, 1215, Amount);
  const int ty = gy + LedgerGridRows * RowPitch + 30;
  captionLabel(fm4, QStringLiteral(" 合 计"), gx + leftOf(3), ty, 975, 375);
  field(7, gx + leftOf(4), ty, 975, Quantity);
  field(8, gx + leftOf(6), ty, 1110, Amount);
  field(9, gx + leftOf(7), ty, 975, Quantity);
  field(10, gx + leftOf(9), ty, 1110, Amount);
  field(13, gx + leftOf(10), ty, 975, Quantity);
  field(14, gx + leftOf(11), ty, 1215, Amount);
  ev::onChange(gd4, [this] { gd4_Change(); });
}

void InventoryReportsWindow::bk4_Click() {
  const int picked = bk4->currentIndex().row();
  if (picked < 0) return;
  clearNote();  // a printout's notice belongs to the item it printed
  const Globals& g = G();
  clearLedgerScreen();
  Ledger = stock::buildStockLedger(Tables, picked + 1, g.ContinuousFlag == 66, g.MonthsToLatest);
  const stock::StockLedger& l = Ledger;

  eq[3]->setText(l.ItemCode.text());
  eq[4]->setText(l.ItemName);
  eq[5]->setText(l.ItemSpec);
  eq6->setText(Trim(l.ItemUnit));
  openingMonth->setText(QString::number(g.InventoryMonth));
  const double q0 = l.Rows[0].StockLedgerBalanceQty, a0 = l.Rows[0].StockLedgerBalanceAmount;
  if (q0 != 0) {
    whole::show(eq[11], quantity(q0));
    whole::show(eq[15], ledgerPrice(a0 / q0, 9, true));
  }
  if (a0 != 0) whole::show(eq[12], ledgerAmount(a0, 13));

  const int last = l.rowCount() - 1;
  setScroll(gd4, LedgerGridRows, last);
  Globals& gm = G();
  gm.ScratchInt2 = 1;
  for (gm.LoopIndex = 1; gm.LoopIndex <= last; ++gm.LoopIndex) {
    const stock::LedgerEntry& e = l.Rows[size_t(gm.LoopIndex)];
    if (e.StockLedgerReceiptQty() != 0 || e.StockLedgerReceiptAmount() != 0 || e.StockLedgerIssueQty() != 0) fq3();
  }

  whole::show(eq[7], quantity(l.TotalReceiptQty));
  whole::show(eq[9], quantity(l.TotalIssueQty));
  if (l.TotalReceiptAmount != 0) whole::show(eq[8], rightAligned(fixed2(l.TotalReceiptAmount), 12));
  if (l.TotalIssueAmount != 0) whole::show(eq[10], rightAligned(fixed2(l.TotalIssueAmount), 12));
  const stock::LedgerEntry& end = l.Rows.back();
  whole::show(eq[13], quantity(RoundToThousandths(end.StockLedgerBalanceQty), false));
  whole::show(eq[14], ledgerAmount(end.StockLedgerBalanceAmount, 13));
}

void InventoryReportsWindow::fq3() {
  Globals& g = G();
  const int r = g.ScratchInt2;
  const int n = g.LoopIndex;
  if (r < 1 || r > LedgerGridRows || n < 1 || n >= Ledger.rowCount()) return;
  const stock::LedgerEntry& e = Ledger.Rows[size_t(n)];
  const auto row = size_t(r);
  whole::show(wq[0][row], QString::number(e.StockLedgerMonth));
  whole::show(wq[1][row], QString::number(e.StockLedgerDay));
  whole::show(wq[2][row], stock::docNumberText(e));
  whole::show(wq[3][row], e.StockLedgerSummary());
  if (e.StockLedgerReceiptQty() != 0) whole::show(wq[4][row], quantity(e.StockLedgerReceiptQty()));
  if (e.StockLedgerReceiptPrice() != 0) whole::show(wq[5][row], ledgerPrice(e.StockLedgerReceiptPrice(), 9, false));
  if (e.StockLedgerReceiptAmount() != 0) whole::show(wq[6][row], ledgerAmount(e.StockLedgerReceiptAmount(), 12));
  if (e.StockLedgerIssueQty() != 0) whole::show(wq[7][row], quantity(e.StockLedgerIssueQty()));
  if (e.StockLedgerIssuePrice() != 0) whole::show(wq[8][row], ledgerPrice(e.StockLedgerIssuePrice(), 9, true));
  if (e.StockLedgerIssueAmount() != 0) whole::show(wq[9][row], ledgerAmount(e.StockLedgerIssueAmount(), 12));
  whole::show(wq[10][row], quantity(RoundToThousandths(e.StockLedgerBalanceQty), false));
  whole::show(wq[11][row], ledgerAmount(e.StockLedgerBalanceAmount, 13));
  g.ScratchInt2 = r + 1;
  if (g.ScratchInt2 > LedgerGridRows) g.LoopIndex = Ledger.rowCount() - 1;
}

void InventoryReportsWindow::gd4_Change() {
  const int v = gd4->value();
  if (v <= LedgerGridRows - 1) return;
  for (const LedgerColumn& c : Columns)
    for (int r = 1; r <= LedgerGridRows; ++r) wq[size_t(c.column)][size_t(r)]->clear();
  Globals& g = G();
  g.ScratchInt2 = 1;
  for (g.LoopIndex = v - LedgerGridRows + 1; g.LoopIndex <= Ledger.rowCount() - 1; ++g.LoopIndex) {
    const stock::LedgerEntry& e = Ledger.Rows[size_t(g.LoopIndex)];
    if (e.StockLedgerReceiptQty() != 0 || e.StockLedgerIssueQty() != 0) fq3();
  }
}

void InventoryReportsWindow::clearLedgerScreen() {
  for (const LedgerColumn& c : Columns)
    for (int r = 1; r <= LedgerGridRows; ++r) wq[size_t(c.column)][size_t(r)]->clear();
  for (int n = 3; n <= 15; ++n)
    if (eq[size_t(n)]) eq[size_t(n)]->clear();
  eq6->clear();
  openingMonth->clear();
  setScroll(gd4, LedgerGridRows, LedgerGridRows);
}

void InventoryReportsWindow::dy4_Click() {
  // Before an item is picked there is no ledger to print, and nothing is asked.
  if (Ledger.ItemRecord == 0) return;
  if (!PrintConfirmation(QStringLiteral("存货明细账"), false, Answer::Yes)) return;
  const Globals& g = G();
  setPrintJobName(QStringLiteral("存货明细账-") + Ledger.ItemCode.text() + Trim(Ledger.ItemName));
  stock::printStockLedger(Printer(), Ledger, {g.UnitName, g.InventoryYear, g.InventoryMonth});
}
