// The stock movement table screen (641) in fm3: the headings, the 16 rows of the table area fm31 moved over
// the catalogue by the scroll bar gd3, the totals row, the print button and the exit.
#include "common/events.h"
#include "common/geometry.h"
#include "common/whole_text.h"
#include "inventory/inventory_window.h"
#include "inventory/movement_print.h"
#include "inventory/movement_table.h"
#include "inventory/window_parts.h"
#include "store/files.h"
#include "store/globals.h"

using namespace window_parts;

namespace {

constexpr int RowTop = 480;  // row 1 inside fm31
constexpr int RowPitch = 240;
constexpr int RowHeight = 255;

// The widest text of a column: a code of its 8 bytes, a name of its 18, a unit of its 4, quantities of their mask's 9
// or 10 characters, amounts down to -99999999.99.
const QString Code(8, QLatin1Char('9')), Name(9, QChar(0x56FD)), Unit(2, QChar(0x56FD)), Quantity9 = QStringLiteral("-9999.999"),
    Quantity10 = QStringLiteral("-99999.999"), Amount = QStringLiteral("-99999999.99");

struct GridColumn {
  int left, width;
  const char* headingName;
  const char* heading;
  const QString& widest;
};
// wq1 .. wq13 with their heading labels. The name takes from the code and the opening amount the room of its 18
// bytes at the narrowest type.
const GridColumn Columns[13] = {
    {30, 750, "Label2", "存货编码", Code},                {735, 1290, "Label20", "  名称", Name},
    {2010, 385, "Label25", "单位", Unit},                 {2370, 855, "Label26", "月初库存  数量", Quantity9},
    {3200, 900, "Label27", "   金额", Amount},           {4080, 855, "Label28", "估价入库 数量 ", Quantity9},
    {4920, 1095, "Label29", "估价金额", Amount},          {6000, 975, "Label30", "本月入库 数量", Quantity10},
    {6960, 975, "Label31", "本月出库 数量", Quantity10},  {7920, 855, "Label32", "盘盈 盘亏 数量", Quantity9},
    {8760, 975, "Label33", "金额 (亏“-”)", Amount},       {9720, 975, "Label23", "月末库存 数量", Quantity10},
    {10680, 1110, "Label34", "库存金额", Amount}};

struct Total {
  const char* name;
  int left, width;
};
// In the order of stock::movementTotals: each ends under its column and begins where the one before it ends.
constexpr Total Totals[6] = {{"wq17", 2370, 1725}, {"wq18", 4095, 1920}, {"wq19", 6015, 960},
                             {"wq22", 6975, 980},  {"wq20", 7955, 1780}, {"wq21", 9735, 2040}};

void setPointSize(QWidget* w, double points) {
  QFont f = w->font();
  f.setPointSizeF(points);
  w->setFont(f);
}

}  // namespace

void InventoryWindow::buildMovementScreen() {
  auto* title = named(captionLabel(fm3, QStringLiteral("存货进销存明细表"), 4300, 120, 3400, 420), "Label40");
  setBold(title, true);
  setPointSize(title, 14.25);
  title->setAlignment(Qt::AlignCenter);
  wq14 = named(captionLabel(fm3, QString(), 240, 600, 4000), "wq14");
  wq15 = named(captionLabel(fm3, QString(), 4900, 600, 600), "wq15");
  wq15->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  named(captionLabel(fm3, QStringLiteral("年"), 5520, 600, 300), "Label36");
  wq16 = named(captionLabel(fm3, QString(), 5820, 600, 360), "wq16");
  wq16->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  named(captionLabel(fm3, QStringLiteral("月"), 6200, 600, 300), "Label38");
  named(captionLabel(fm3, QStringLiteral("单位：元"), 10200, 600, 1200), "Label39");

  fm31 = frame(fm3, "fm31", 0, 960, 12045, 4755);
  fm31->show();
  const QColor white(255, 255, 255);
  for (int c = 1; c <= 13; ++c) {
    const GridColumn& col = Columns[c - 1];
    QLabel* head = label(fm31, QString::fromLatin1(col.headingName), QString::fromUtf8(col.heading), col.left, 90, col.width, 405);
    head->setWordWrap(true);
    head->setAlignment(Qt::AlignCenter);
    for (int r = 1; r <= MovementRows; ++r) {
      QLabel* cell = captionLabel(fm31, QString(), col.left, RowTop + RowPitch * (r - 1), col.width, RowHeight);
      cell->setObjectName(elementName(QStringLiteral("wq%1").arg(c).toLatin1().constData(), r));
      cell->setFrameShape(QFrame::Box);
      setBackground(cell, white);
      if (c > 3) cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      whole::narrowToFit(cell, col.widest);  // a column too narrow for its widest text takes a narrower type
      wq[size_t(c)][size_t(r)] = cell;
    }
  }
  auto* totalsCaption = label(fm31, "Label41", QStringLiteral(" 合 计 金 额"), 30, 4320, 2165, 375);
  setPointSize(totalsCaption, 12);
  for (int t = 0; t < 6; ++t) {
    QLabel* l = named(captionLabel(fm31, QString(), Totals[t].left, 4320, Totals[t].width, 375), Totals[t].name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (t > 0) whole::keepFigureApart(l);  // clear of the total before it
    whole::narrowToFit(l, t == 2 || t == 3 ? Amount : QStringLiteral("-99,999,999.99"));
    movementTotals[size_t(t)] = l;
  }
  gd3 = named(new QScrollBar(Qt::Vertical, fm31), "gd3");
  placeTwips(gd3, 11800, RowTop, 225, RowPitch * MovementRows);

  label(fm3, "Label37", QStringLiteral("注:出库存货成本采用加权平均法(含估价入库)"), 240, 5820, 5400);
  label(fm3, "Label42", QStringLiteral("估价入库含月初估价库存"), 5760, 5820, 3000);
  dy3 = button(fm3, "dy3", QStringLiteral("打印明细表"), 7800, 6240, 1455);
  aq1 = button(fm3, "aq1", QStringLiteral("退 出"), 9600, 6240, 1095);

  ev::onChange(gd3, [this] { gd3_Change(); });
  ev::onClick(dy3, [this] { dy3_Click(); });
  ev::onClick(aq1, [this] { aq1_Click(); });
}

// Set-up of 641: headings, the items in code order, the first 16 rows and the totals row.
void InventoryWindow::showMovementTable() {
  const Globals& g = G();
  fm3->show();
  wq14->setText(g.UnitName);
  wq15->setText(QString::number(g.InventoryYear));
  wq16->setText(QString::number(g.InventoryMonth));
  ItemOrderTable = stock::itemOrderTable();
  const int n = int(ItemOrderTable.size());
  const bool blocked = gd3->blockSignals(true);
  gd3->setRange(MovementRows, std::max(n, MovementRows));
  gd3->setValue(MovementRows);
  gd3->blockSignals(blocked);
  gd3_Change();
  const QByteArray& totals = files().read(CHM_FILE, std::max(g.StockItemCount, 1));
  const auto texts = stock::movementTotals(totals.constData());
  for (size_t t = 0; t < texts.size(); ++t) whole::show(movementTotals[t], texts[t]);
}

// Row `row` of the grid from an item's CHM record.
void InventoryWindow::fc(int row, const char* record) {
  const auto cells = stock::movementCells(record);
  for (int c = 1; c <= 13; ++c) whole::show(wq[size_t(c)][size_t(row)], cells[size_t(c - 1)]);
}

void InventoryWindow::clearMovementRows() {
  for (int c = 1; c <= 13; ++c)
    for (int r = 1; r <= MovementRows; ++r) wq[size_t(c)][size_t(r)]->clear();
}

// The rows show positions value - 15 to value, each read again from CHM.
void InventoryWindow::gd3_Change() {
  clearMovementRows();
  const int n = int(ItemOrderTable.size());
  int row = 1;
  for (int i = gd3->value() - MovementRows + 1; i <= n && row <= MovementRows; ++i, ++row)
    fc(row, files().read(CHM_FILE, ItemOrderTable[size_t(i - 1)]).constData());
}

void InventoryWindow::aq1_Click() {
  clearMovementRows();
  fm3->hide();
  leave();
}

void InventoryWindow::dy3_Click() { stock::printMovementTable(ItemOrderTable); }
