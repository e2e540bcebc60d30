// vorn15: the receipt, sales and issue detail lists (644, 645, 648) on screen: the grid fm31, the pick in
// the chooser bk3, the row formats and total rows of each list, scrolling, printing and the exit.
#include <cmath>

#include "common/amount_text.h"
#include "common/events.h"
#include "common/file_guard.h"
#include "common/numbers.h"
#include "common/geometry.h"
#include "common/whole_text.h"
#include "common/list_box.h"
#include "common/print_confirmation.h"
#include "inventory/detail_print.h"
#include "inventory/report_formats.h"
#include "inventory/report_parts.h"
#include "inventory/reports_window.h"
#include "inventory/window_parts.h"
#include "platform/print_device.h"
#include "store/globals.h"

using namespace window_parts;
using namespace report_parts;

namespace {

// The grid's places left to right: the column array, its left edge and width in twips, each box's border on
// its neighbour's, and the widest text of the column: a document number of 6 characters, a code of 8, a name
// of 18 bytes, a model (规格) of 15, a unit of 4, a quantity of 9 places, prices and amounts down to -99999999.99.
struct Place {
  int column;
  int left;
  int width;
  QString widest;
};
const Place Places[] = {{1, 0, 630, QString(6, '0')},
                        {2, 615, 810, QString(8, '0')},
                        {3, 1410, 1335, QString(9, QChar(0x56FD))},
                        {4, 2730, 1215, QString(15, 'M')},
                        {5, 3930, 435, QString(2, QChar(0x56FD))},
                        {6, 4350, 885, QStringLiteral("-9999.999")},
                        {7, 5220, 975, QStringLiteral("99999,999.99")},
                        {10, 6180, 1245, QStringLiteral("-99999,999.99")},
                        {8, 7410, 975, QStringLiteral("-99999,999.99")},
                        {9, 8370, 1335, QStringLiteral("-99999,999.99")},
                        {11, 9690, 1245, QStringLiteral("-99999,999.99")}};
// The head over each column array.
constexpr int HeadOf[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18};
constexpr int GridLeft = 240;
constexpr int GridTop = 1020;
constexpr int RowTop = 480;
constexpr int RowPitch = 240;
constexpr int TotalTop = 3360;

const Place& placeOf(int column) {
  for (const Place& p : Places)
    if (p.column == column) return p;
  return Places[0];
}

// Cell texts of the grid: a quantity in 9 places; a price "0.0000" in 10 below 1000 (tested on the signed
// value), else "0.00" in the comma mask; an amount of `width` places, its mask chosen on `test`.
QString quantityCell(double x) { return rightAligned(generalNumber(x), 9); }
QString priceCell(double x) {
  return x < 1000 ? rightAligned(fixed4(x), 10) : commaMasked(x, 10);
}
QString amountCell(double shown, int width, double test) {
  return std::fabs(test) < 1000 ? rightAligned(fixed2(shown), width) : commaMasked(shown, width);
}
QString amountCell(double x, int width) { return amountCell(x, width, x); }

// The heads over quantity, price, other amount, total, goods and the last column of a receipt kind.
struct KindHeads {
  const char* h[6];  // dq6, dq7, dq8, dq9, dq17, dq18
};
constexpr KindHeads ReceiptHeads[] = {
    {{"  数量", " 采购单价", " 其它费用", "  进货价款", "     货款", " 进项增值税"}},
    {{"  数量", " 暂估单价", "", "     金 额", "", ""}},
    {{"  数量", " 入库单价", " 其它费用", "     总 额", "     货款", ""}},
    // The heads with "(亏 - )" break before it: two lines in their cells.
    {{"盈亏数量\n(亏 - )", "   单价", "", "盈亏金额\n(亏 - )", "", "  库存单价"}},
    {{"盈亏数量\n(亏 - )", "   单价", "", "盈亏金额\n(亏 - )", "", "  盘存数量"}},
    {{"  数量", " 库存单价", "", "   库存金额", "", ""}},
};

}  // namespace

void InventoryReportsWindow::buildDetailGrid() {
  const int gridWidth = Places[std::size(Places) - 1].left + Places[std::size(Places) - 1].width;
  fm31 = named(new QFrame(fm3), "fm31");
  placeTwips(fm31, GridLeft, GridTop, gridWidth + 300, TotalTop + 375 + 60);
  for (const Place& p : Places) {
    QLabel* h = head(fm31, QString(), p.left, 90, p.width, 405);
    dq[size_t(HeadOf[p.column])] = h;
    h->setObjectName(QStringLiteral("dq%1").arg(HeadOf[p.column]));
    for (int r = 1; r <= DetailGridRows; ++r) {
      QLabel* c = cell(fm31, QStringLiteral("cq%1(%2)").arg(p.column).arg(r), p.left, RowTop + RowPitch * (r - 1),
                       p.width, 255, p.column >= 6);
      whole::narrowToFit(c, p.widest);
      cq[size_t(p.column)][size_t(r)] = c;
    }
  }
  gd3 = named(new QScrollBar(Qt::Vertical, fm31), "gd3");
  placeTwips(gd3, gridWidth + 30, RowTop, 240, RowPitch * DetailGridRows + 15);
  setScroll(gd3, DetailGridRows, DetailGridRows);
  gd3->setPageStep(DetailGridRows);

  head(fm31, QStringLiteral("合     计"), 0, TotalTop, placeOf(5).left + placeOf(5).width, 375);
  auto total = [this](int n, int left, int width) {
    dq[size_t(n)] = cell(fm31, QStringLiteral("dq%1").arg(n), left, TotalTop, width, 375, true);
    whole::narrowToFit(dq[size_t(n)], n == 24 ? AmountText(-99999999.99, 21) : QStringLiteral("-99999,999.99"));
  };
  total(24, placeOf(6).left, placeOf(7).left + placeOf(7).width - placeOf(6).left);
  total(19, placeOf(10).left, placeOf(10).width);
  total(11, placeOf(8).left, placeOf(8).width);
  total(12, placeOf(9).left, placeOf(9).width);
  total(20, placeOf(11).left, placeOf(11).width);
}

void InventoryReportsWindow::bk3_Click() {
  if (bk3->currentRow() < 0) return;  // the chooser emptied by the exit
  clearNote();  // a printout's notice belongs to the list it printed
  runGuarded(this, [this] {
    const int command = G().CommandCode;
    stock::buildDetailList(Tables, Detail, command, bk3->currentRow());
    clearDetailGrid();
    for (int n : {11, 12, 19, 20, 24}) dq[size_t(n)]->clear();
    if (command == 644) {
      dq13->setText(Detail.DetailKindName + QStringLiteral("明细表"));
      const int kind = Detail.ReceiptKind;
      if (kind >= 1 && kind <= 6) {
        const int heads[] = {6, 7, 8, 9, 17, 18};
        for (size_t i = 0; i < std::size(heads); ++i)
          dq[size_t(heads[i])]->setText(QString::fromUtf8(ReceiptHeads[kind - 1].h[i]));
      }
    } else {
      dq[22]->setText(Detail.DetailPickName);
    }
    const int rows = Detail.DetailRowCount - 1;
    setScroll(gd3, DetailGridRows, std::max(rows, DetailGridRows));
    if (const RowFormat format = detailFormat()) {
      Globals& g = G();
      g.ScratchInt2 = 1;
      for (g.LoopIndex2 = 1; g.LoopIndex2 <= Detail.DetailRowCount - 1; ++g.LoopIndex2) (this->*format)();
    }

    const stock::DetailList& d = Detail;
    if (command == 644) {
      if (d.ReceiptKind == 1 || d.ReceiptKind == 3)
        bk3d();
      else if (d.ReceiptKind != 0)
        fq6();
      return;
    }
    if (command == 645 && d.DetailTotal3 != 0) whole::show(dq[24], AmountText(d.DetailTotal3, 21));
    whole::show(dq[19], amountCell(d.DetailTotal2, 13));
    whole::show(dq[12], amountCell(d.DetailTotal1, 14));
    whole::show(dq[20], amountCell(d.DetailTotal1 - d.DetailTotal2, 11));
  });
}

InventoryReportsWindow::RowFormat InventoryReportsWindow::detailFormat() const {
  switch (G().CommandCode) {
    case 645: return &InventoryReportsWindow::bk3e;
    case 648: return &InventoryReportsWindow::bk3a;
    case 644:
      switch (Detail.ReceiptKind) {
        case 1:
        case 3: return &InventoryReportsWindow::bk3c;
        case 2:
        case 6: return &InventoryReportsWindow::bk3b;
        case 4: return &InventoryReportsWindow::fq4;
        case 5: return &InventoryReportsWindow::fq5;
        default: return nullptr;
      }
    default: return nullptr;
  }
}

namespace {

// The table row and grid line a row format works on, and the step to the next line: after line 12 the
// caller's loop is ended.
struct RowPlace {
  int row = 0;
  size_t line = 0;
};

RowPlace rowPlace(const stock::DetailList& d) {
  const Globals& g = G();
  if (g.ScratchInt2 < 1 || g.ScratchInt2 > InventoryReportsWindow::DetailGridRows) return {};
  if (g.LoopIndex2 < 1 || g.LoopIndex2 >= d.DetailRowCount || size_t(g.LoopIndex2) >= d.Rows.size()) return {};
  return {g.LoopIndex2, size_t(g.ScratchInt2)};
}

void nextLine(const stock::DetailList& d) {
  Globals& g = G();
  if (g.ScratchInt2 == InventoryReportsWindow::DetailGridRows) g.LoopIndex2 = d.DetailRowCount - 1;
  ++g.ScratchInt2;
}

}  // namespace

// Places 1 to 5 of every list: document number, code, name, model/size, unit.
void InventoryReportsWindow::detailTexts(const stock::DetailShownRow& r, size_t line) {
  whole::show(cq[1][line], r.DetailDocNumber);
  whole::show(cq[2][line], r.DetailCode);
  whole::show(cq[3][line], r.DetailName);
  whole::show(cq[4][line], r.DetailSpec);
  whole::show(cq[5][line], r.DetailUnit);
}

// Draws the table row at LoopIndex2 into the next grid line (places 1 to 5, then `cells` for the rest),
// or leaves the line empty past the end of the list.
template <class Cells>
void InventoryReportsWindow::drawDetailRow(Cells cells) {
  const RowPlace at = rowPlace(Detail);
  if (at.row) {
    const stock::DetailShownRow r = stock::detailShownRow(Detail, at.row);
    detailTexts(r, at.line);
    cells(r, at.line);
  }
  nextLine(Detail);
}

void InventoryReportsWindow::bk3a() {
  drawDetailRow([this](const stock::DetailShownRow& r, size_t line) {
    const double pq = r.DetailPrice * r.DetailQty, qc = r.DetailQty * r.DetailCostPrice;
    whole::show(cq[6][line], quantityCell(r.DetailQty));
    whole::show(cq[7][line], priceCell(r.DetailCostPrice));
    whole::show(cq[8][line], priceCell(r.DetailPrice));
    whole::show(cq[9][line], amountCell(RoundToCents(pq), 14, pq));
    whole::show(cq[10][line], amountCell(RoundToCents(qc), 13, qc));
    whole::show(cq[11][line], amountCell(RoundToCents(pq) - RoundToCents(qc), 11, pq - qc));
  });
}

void InventoryReportsWindow::bk3b() {
  drawDetailRow([this](const stock::DetailShownRow& r, size_t line) {
    const double qp = r.DetailQty * r.DetailPrice;
    whole::show(cq[6][line], quantityCell(r.DetailQty));
    whole::show(cq[7][line], priceCell(r.DetailPrice));
    whole::show(cq[9][line], amountCell(RoundToCents(qp), 14, qp));
  });
}

void InventoryReportsWindow::bk3c() {
  drawDetailRow([this](const stock::DetailShownRow& r, size_t line) {
    const double pq = r.DetailPrice * r.DetailQty, other = r.DetailOtherAmount;
    if (r.DetailQty != 0) whole::show(cq[6][line], quantityCell(r.DetailQty));
    if (r.DetailPrice != 0) whole::show(cq[7][line], priceCell(r.DetailPrice));
    if (other != 0) whole::show(cq[8][line], amountCell(other, 10));
    if (pq + other != 0) whole::show(cq[9][line], amountCell(RoundToCents(pq) + other, 14, pq + other));
    if (pq != 0) whole::show(cq[10][line], amountCell(RoundToCents(pq), 13, pq));
    if (r.DetailTax != 0) whole::show(cq[11][line], amountCell(r.DetailTax, 11));
  });
}

void InventoryReportsWindow::bk3e() {
  drawDetailRow([this](const stock::DetailShownRow& r, size_t line) {
    const double pq = r.DetailPrice * r.DetailQty, qc = r.DetailQty * r.DetailCostPrice,
                 other = r.DetailOtherAmount;
    const double settlement = RoundToCents(pq) + other;
    whole::show(cq[6][line], quantityCell(r.DetailQty));
    whole::show(cq[7][line], r.DetailTax < 1000 ? rightAligned(fixed2(r.DetailTax), 10) : commaMasked(r.DetailTax, 10));
    whole::show(cq[8][line], priceCell(r.DetailPrice));
    whole::show(cq[9][line], amountCell(settlement, 14, pq + other));
    whole::show(cq[10][line], amountCell(RoundToCents(qc), 13, qc));
    whole::show(cq[11][line], amountCell(settlement - RoundToCents(qc), 11, pq + other - qc));
  });
}

void InventoryReportsWindow::fq4() {
  drawDetailRow([this](const stock::DetailShownRow& r, size_t line) {
    const double qp = r.DetailQty * r.DetailPrice;
    whole::show(cq[6][line], quantityCell(r.DetailQty));
    whole::show(cq[7][line], priceCell(r.DetailPrice));
    whole::show(cq[9][line], amountCell(RoundToCents(qp), 14, qp));
    whole::show(cq[11][line], priceCell(r.DetailCostPrice));
  });
}

void InventoryReportsWindow::fq5() {
  drawDetailRow([this](const stock::DetailShownRow& r, size_t line) {
    whole::show(cq[6][line], generalNumber(r.DetailGainLossQty));
    whole::show(cq[7][line], priceCell(r.DetailCostPrice));
    whole::show(cq[9][line], amountCell(r.DetailGainLossAmount, 14));
    whole::show(cq[11][line], rightAligned(generalNumber(r.DetailQty), 11));
  });
}

void InventoryReportsWindow::bk3d() {
  const stock::DetailList& d = Detail;
  whole::show(dq[11], amountCell(d.DetailTotal2, 10));
  whole::show(dq[19], amountCell(d.DetailTotal3, 13));
  whole::show(dq[12], amountCell(d.DetailTotal3 + d.DetailTotal2, 14));
  if (d.DetailTotal4 != 0) whole::show(dq[20], amountCell(d.DetailTotal4, 11));
}

void InventoryReportsWindow::fq6() { whole::show(dq[12], amountCell(Detail.DetailTotal1, 14)); }

void InventoryReportsWindow::gd3_Change() {
  const int v = gd3->value();
  if (v < DetailGridRows) return;
  clearDetailGrid();
  const RowFormat format = detailFormat();
  if (!format) return;
  Globals& g = G();
  g.ScratchInt2 = 1;
  for (g.LoopIndex2 = v - (DetailGridRows - 1); g.LoopIndex2 <= Detail.DetailRowCount - 1; ++g.LoopIndex2)
    (this->*format)();
}

void InventoryReportsWindow::clearDetailGrid() {
  // Only the cells that show something: emptying an empty label still lays it out again.
  for (const Place& p : Places)
    for (int r = 1; r <= DetailGridRows; ++r)
      if (QLabel* c = cq[size_t(p.column)][size_t(r)]; !c->text().isEmpty()) c->clear();
}

void InventoryReportsWindow::dy3_Click() {
  if (!PrintConfirmation(QStringLiteral("明细表"), false, Answer::Yes)) return;
  const Globals& g = G();
  // Written to a file in place of a printer, the list is named after its kind and the entry picked.
  const QString pick = Trim(Detail.DetailPickName);
  setPrintJobName(Trim(dq13->text()) + (pick.isEmpty() ? QString() : QStringLiteral("-") + pick));
  stock::printDetailList(Printer(), Detail, g.CommandCode, {g.UnitName, g.InventoryYear, g.InventoryMonth});
}

void InventoryReportsWindow::an3_Click() {
  fillList(bk3, {});
  clearDetailGrid();
  for (int n : {11, 12, 19, 20, 22, 24}) dq[size_t(n)]->clear();
  dq13->clear();
  leave({fm3, Fm33});
}
