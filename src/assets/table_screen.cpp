// vorn11: the table screen Fm33 with its 18-row grid, shared by the asset list (53), the depreciation
// tables and the registers; the asset list itself; the depreciation operations of one card.
#include <QFont>
#include <QHash>
#include <QStringList>
#include <QPalette>
#include <optional>

#include "assets/asset_cards.h"
#include "assets/asset_dates.h"
#include "assets/asset_table.h"
#include "assets/asset_window.h"
#include "assets/card_resort.h"
#include "common/amount_text.h"
#include "common/numbers.h"
#include "platform/print_device.h"
#include "common/events.h"
#include "common/file_guard.h"
#include "common/geometry.h"
#include "common/whole_text.h"
#include "common/placed_controls.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"

namespace {

QLabel* cell(QWidget* parent, const QString& name, int left, int top, int width, int height = 255) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  placeTwips(l, left, top, width, height);
  return l;
}

void setBackground(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

// Figures without padding: they stand right-aligned in their columns.
QString lifeText(int life) { return QString::number(life); }
QString plain(double x) { return AmountText(x, 0, AmountStyle::Plain); }

// The widest texts of each grid column (1 .. 12) in the table on screen, its heading first. A column with no
// text in this table takes no room.
using ColumnTexts = std::array<QStringList, 13>;

int widestAdvance(const QFontMetrics& m, const QStringList& texts) {
  int widest = 0;
  for (const QString& t : texts) widest = std::max(widest, m.horizontalAdvance(t));
  return widest;
}

bool showsText(const QStringList& texts) {
  return std::any_of(texts.begin(), texts.end(), [](const QString& t) { return !t.trimmed().isEmpty(); });
}

// The widest plain text of a column's figures: that of its largest or of its smallest figure.
struct FigureRange {
  double low = 0, high = 0;
  void take(double x) {
    low = std::min(low, x);
    high = std::max(high, x);
  }
  QString widest() const {
    const QString a = plain(low), b = plain(high);
    return a.size() >= b.size() ? a : b;
  }
};

// The code cells at the grid's left edge, no narrower than the system has them; the other columns each as wide
// as its widest text, one figure apart, up to the scroll bar at `end`, the slack shared out between the gaps.
// Where the grid cannot hold them all, the names of the asset, its model and its category give way, and then the
// department's where the last column shows it (`departments`): figures and codes never do.
GridColumns gridColumns(const QFontMetrics& m, const ColumnTexts& texts, int end, bool departments) {
  GridColumns c;
  c.gap = std::max(3, m.horizontalAdvance(QLatin1Char('0')));
  c.width[1] = std::max(twipsToPixels(1200), widestAdvance(m, texts[1]) + 2);
  int used = c.width[1], gaps = 0;
  for (size_t k = 2; k <= 12; ++k) {
    if (!showsText(texts[k])) continue;
    c.width[k] = widestAdvance(m, texts[k]) + 2;
    used += c.gap + c.width[k];
    ++gaps;
  }
  c.needed = used;
  // The name and the model give way first, the one with more to give first, then the category, then the
  // department; each keeps its heading whole and at least a character and "…".
  std::array<int, 13> floor{};
  for (size_t k : {2, 3, 4, 12})
    floor[k] = std::max(m.horizontalAdvance(texts[k].value(0)), m.horizontalAdvance(QStringLiteral("国…"))) + 2;
  for (; used > end; --used) {
    size_t giving = c.width[2] - floor[2] >= c.width[3] - floor[3] ? 2 : 3;
    if (c.width[giving] <= floor[giving]) giving = 4;
    if (c.width[giving] <= floor[giving] && departments) giving = 12;
    if (c.width[giving] <= floor[giving]) break;
    --c.width[giving];
    c.namesWhole = false;
  }
  const int spare = gaps ? std::max(0, end - used) / gaps : 0;
  int x = c.width[1];
  for (size_t k = 2; k <= 12; ++k) {
    if (c.width[k]) x += c.gap + spare;
    c.left[k] = x;
    x += c.width[k];
  }
  return c;
}

// The grid's type: 宋体 9 points, narrowed until every column's widest text fits between the code cells and
// the scroll bar; where not even the narrowest type holds them, the names give way. The columns at that type
// come with it.
std::pair<QFont, GridColumns> gridType(const ColumnTexts& texts, int end, bool departments) {
  const QFont face = songti(9);
  GridColumns columns = gridColumns(QFontMetrics(face), texts, end, departments);
  if (columns.namesWhole) return {face, columns};
  // The texts narrow with the type, about in proportion, less a step for the rounding of each character's
  // width; the code cells' least width and each column's clear pixels stay. Each type tried is made anew.
  int fixed = columns.width[1];
  for (size_t k = 2; k <= 12; ++k) fixed += columns.width[k] ? 2 : 0;
  // The type found is the last tried that held the names, or, where none did, the last tried.
  std::optional<GridColumns> held;
  const QFont type = whole::narrowedUntil(
      face,
      [&](const QFontMetrics& m) {
        columns = gridColumns(m, texts, end, departments);
        if (columns.namesWhole) held = columns;
        return columns.namesWhole;
      },
      100 * (end - fixed) / std::max(columns.needed - fixed, 1) - 2);
  return {type, held.value_or(columns)};
}

// The month of a grouped table's rows: the year and the month, each with its sign's place, joined by "-".
QString periodText() {
  const Globals& g = G();
  return strNumber(g.FixedAssetYear) + QLatin1Char('-') + strNumber(g.FixedAssetMonth);
}

// A name, model, category or department as its cell shows it: whole where it fits, otherwise its start and "…". `widths`
// keeps the width of each text measured in the cells' type.
QString fittedName(const QLabel* cell, const QString& name, QHash<QString, int>& widths) {
  const QString text = RTrim(name);
  const QFontMetrics m(cell->font());
  const int room = whole::roomFor(cell) - 1;
  auto width = widths.constFind(text);
  if (width == widths.cend()) width = widths.insert(text, m.horizontalAdvance(text));
  return *width <= room ? name : m.elidedText(text, Qt::ElideRight, room);
}

void placePixels(QWidget* w, int left, int top, int width, int height) {
  placeTwips(w, pixelsToTwips(left), top, pixelsToTwips(width), height);
}

}  // namespace

void FixedAssetWindow::buildTableFrame() {
  Fm33 = new QFrame(this);
  Fm33->setObjectName("Fm33");
  placeTwips(Fm33, 0, -120, 12120, 8775);
  Fm33->setFrameShape(QFrame::Box);
  Fm33->setAutoFillBackground(true);
  Fm33->hide();
  ww16 = cell(Fm33, "ww16", 3600, 360, 4920, 420);
  ww16->setAlignment(Qt::AlignCenter);
  ww16->setFont(songti(15, true));
  // The header line: the unit, the register's group, the month in use and the money unit, in that order.
  ww17 = cell(Fm33, "ww17", 240, 960, 2940);
  ww20 = cell(Fm33, "ww20", 3240, 960, 900);
  ww21 = cell(Fm33, "ww21", 4140, 960, 1860);
  ww18 = cell(Fm33, "ww18", 6120, 960, 420);
  cell(Fm33, "Label_year", 6540, 960, 240)->setText(QStringLiteral("年"));
  ww19 = cell(Fm33, "ww19", 6780, 960, 240);
  ww19->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cell(Fm33, "Label_month", 7035, 960, 240)->setText(QStringLiteral("月"));
  cell(Fm33, "Label_money", 10320, 960, 1320)->setText(QStringLiteral("单位：元 "));

  // The grid stands a little in from the frame's left edge and reaches its right border, its scroll bar inside
  // the frame. Its columns are laid out for each table (layOutGrid).
  gridFrame = new QFrame(Fm33);
  gridFrame->setObjectName("gridFrame");
  const int gridWidth = 12120 - 120 - TwipsPerPixel;
  placeTwips(gridFrame, 120, 1320, gridWidth, 6000);
  gridFrame->setFont(songti(9));
  ww[1] = cell(gridFrame, "ww1", 0, 0, 1200, 240);
  for (int c = 2; c <= 12; ++c) {
    ww[size_t(c)] = cell(gridFrame, QStringLiteral("ww%1").arg(c), 0, 0, 0, 240);
    for (int i = 1; i <= GridRows; ++i)
      wb[size_t(c)][size_t(i)] = cell(gridFrame, QStringLiteral("wb%1(%2)").arg(c).arg(i), 0, 240 * i, 0);
  }
  // Figures stand right-aligned in their columns.
  for (int c : {6, 8, 10, 11})
    for (int i = 1; i <= GridRows; ++i) wb[size_t(c)][size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (int i = 1; i <= GridRows; ++i) {
    QLabel* code = cell(gridFrame, QStringLiteral("wg%1").arg(i), 0, 240 * i, 1200);
    setBackground(code, Qt::white);
    wg[size_t(i)] = code;
    ev::onClick(code, [this, i] { wg_Click(i); });
    ev::onMouseDown(code, [this, i](int, int, int, int) { wg_MouseDown(i); });
    ev::onMouseUp(code, [this, i](int, int, int, int) { wg_MouseUp(i); });
  }
  // The totals, each ending under the right edge of its column.
  bb1 = cell(gridFrame, "bb1", 0, 4560, 4110, 375);
  bb1->setText(QStringLiteral("              合  计"));
  auto total = [&](const char* name) {
    QLabel* l = cell(gridFrame, QString::fromLatin1(name), 0, 4560, 0, 375);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  bb6 = total("bb6");
  bb10 = total("bb10");
  bb11 = total("bb11");
  bb12 = total("bb12");
  bb19 = cell(gridFrame, "bb19", 120, 5040, 4800);
  bb19->setFont(songti(9));
  gd = new QScrollBar(Qt::Vertical, gridFrame);
  gd->setObjectName("gd");
  placeTwips(gd, gridWidth - 210, 240, 200, 4800);
  gd->setRange(18, 18);
  gd->setValue(18);
  dy1 = new QPushButton(QStringLiteral("打 印"), gridFrame);
  dy1->setObjectName("dy1");
  placeTwips(dy1, 8400, 5400, 1095, 375);
  dy1->hide();
  an5 = new QPushButton(QStringLiteral("退 出"), gridFrame);
  an5->setObjectName("an5");
  placeTwips(an5, 10560, 5400, 1095, 375);
  for (QWidget* b : {static_cast<QWidget*>(dy1), static_cast<QWidget*>(an5)}) b->setFont(songti(9));
  ev::onClick(an5, [this] { an5_Click(); });
  ev::onClick(dy1, [this] { dy1_Click(); });
  ev::onChange(gd, [this] { gd_Change(); });
}

// The last column holds the department in the asset list and the depreciation tables, an amount in the
// grouped tables and the registers.
void FixedAssetWindow::alignLastColumn(bool amounts) {
  const Qt::Alignment a = (amounts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  for (int i = 1; i <= GridRows; ++i) wb[12][size_t(i)]->setAlignment(a);
}

// ---- Set-up of the table screen (53, 541, 544) ----

void FixedAssetWindow::setUpTableScreen() {
  Fm33->show();
  alignLastColumn(false);
  static const char* const headings[13] = {nullptr,   "固定资产编码", "  名 称",    "  型号 规格", "  类别",
                                           "  数量",  "  原值",       " 起用日期",  "折旧年限",    " 折旧方法",
                                           nullptr,   nullptr,        " 使用部门"};
  for (int c = 1; c <= 12; ++c)
    if (headings[c]) ww[size_t(c)]->setText(QString::fromUtf8(headings[c]));
}

// ---- The asset list (53) ----

void FixedAssetWindow::buildAssetListScreen() {
  Globals& g = G();
  bb19->setText(QStringLiteral("(点击编码更改或删除)"));
  ww16->setText(QStringLiteral("固定资产情况表"));
  ww[10]->setText(QStringLiteral("  累计折旧"));
  ww[11]->setText(QStringLiteral("  折余价值"));
  // An earlier month's card can be looked at, neither saved nor deleted.
  if (g.FixedAssetPastView == -1)
    an1->hide();
  else
    an2->show();

  const int cardSlots = std::max(g.AssetRecordCount - 1, 0);
  RecordBytes gzc = readCardsAndLists(state, cardSlots);
  fillCardLists();
  buildAssetList(state, std::move(gzc), cardSlots, g.FixedAssetYear, g.FixedAssetMonth);
  showTotals();
  setScrollRange();
  fillFirstRows(true);
}

bool FixedAssetWindow::grouped() const { return G().CommandCode == 542 || G().CommandCode == 543; }
bool FixedAssetWindow::isRegister() const { return G().CommandCode == 551 || G().CommandCode == 552; }

// Rows of the table on screen: the grouped tables count their group rows, the others their next free row.
int FixedAssetWindow::tableRows() const {
  if (grouped()) return state.AssetTableCount;
  if (isRegister()) return state.RegisterCount - 1;
  return state.AssetTableCount - 1;
}

void FixedAssetWindow::showTotals() {
  // Grouped totals under 原值 and 累计折旧, plain ones under the other two amounts, right-aligned.
  if (isRegister()) {
    bb6->clear();
    bb10->setText(AmountText(state.TotalOriginalValue));
    bb11->setText(plain(state.TotalAccumulated));
    bb12->setText(plain(state.TotalMonthDepreciation));
  } else {
    bb6->setText(AmountText(state.TotalOriginalValue));
    bb10->setText(AmountText(state.TotalAccumulated));
    bb11->setText(plain(grouped() ? state.TotalGroupMonthDepreciation : state.TotalMonthDepreciation));
    if (grouped())
      bb12->setText(plain(state.TotalNetValue));
    else
      bb12->clear();
  }
  layOutGrid();
}

// The widest texts of each column in the table on screen: the headings, the rows' names and figures, and the
// last two totals, which stand under their own columns alone.
std::array<QStringList, 13> FixedAssetWindow::widestGridTexts() const {
  ColumnTexts t;
  for (size_t c = 1; c <= 12; ++c) t[c] << ww[c]->text();
  t[11] << bb11->text();
  t[12] << bb12->text();
  const int rows = tableRows();
  if (grouped()) {
    const Globals& g = G();
    std::array<FigureRange, 4> sums;
    for (int r = 1; r <= rows && r < int(g.AmountTable1.size()); ++r) {
      t[1] << state.textsOf(r).Code;
      sums[0].take(g.AmountTable1[size_t(r)]);
      sums[1].take(g.AmountTable2[size_t(r)]);
      sums[2].take(g.AmountTable3[size_t(r)]);
      sums[3].take(g.AmountTable4[size_t(r)]);
    }
    t[3] << periodText();
    t[6] << sums[0].widest();
    t[10] << sums[1].widest();
    t[11] << sums[2].widest();
    t[12] << sums[3].widest();
    return t;
  }
  const AssetRowTexts widest = widestTexts(state, rows);
  FigureRange value, accumulated, third;
  int life = 0;
  for (int r = 1; r <= rows; ++r) {
    const AssetRowFigures f = state.figuresOf(r);
    value.take(f.Value);
    accumulated.take(f.Accumulated);
    third.take(f.NetValueOrMonthDepreciation);
    life = std::max(life, f.Life);
  }
  t[1] << widest.Code;
  t[2] << RTrim(widest.Name);
  t[3] << RTrim(widest.Model);
  t[5] << widest.Quantity;
  t[7] << QStringLiteral("2000-12-31");
  t[8] << lifeText(life);
  t[9] << widest.Method;
  if (isRegister()) {
    t[10] << value.widest();
    t[11] << accumulated.widest();
    t[12] << third.widest();
  } else {
    t[4] << RTrim(widest.Category);
    t[6] << value.widest();
    t[10] << accumulated.widest();
    t[11] << third.widest();
    t[12] << RTrim(widest.Department);
  }
  return t;
}

// The grid laid out for the table on screen: its type and its columns from the widest texts the table shows,
// and its totals.
void FixedAssetWindow::layOutGrid() {
  const ColumnTexts texts = widestGridTexts();
  if (texts != laidOutFor_) {  // the same widest texts keep the type and the columns
    const int end = gd->x();
    const auto [type, columns] = gridType(texts, end, !grouped() && !isRegister());
    if (type != gridFrame->font()) nameWidths_.clear();
    gridFrame->setFont(type);
    columns_ = columns;
    laidOutFor_ = texts;
    placePixels(ww[1], 0, 0, columns_.width[1], 240);
    for (int i = 1; i <= GridRows; ++i) placePixels(wg[size_t(i)], 0, 240 * i, columns_.width[1], 255);
    for (size_t c = 2; c <= 12; ++c) {
      placePixels(ww[c], columns_.left[c], 0, columns_.width[c], 240);
      for (int i = 1; i <= GridRows; ++i)
        placePixels(wb[c][size_t(i)], columns_.left[c], 240 * i, columns_.width[c], 255);
    }
  }
  const QFont type = gridFrame->font();
  const GridColumns& columns = columns_;
  // Each total ends under the right edge of its column and reaches back to the total before it (the first to
  // the 合计 label), one figure apart. One too wide even there is drawn narrower, down to the narrowest
  // readable type, and shown from its start where even that cannot hold it.
  int reach = bb1->x() + QFontMetrics(type).horizontalAdvance(bb1->text());
  for (const auto& [total, c] : {std::pair{bb6, 6}, {bb10, 10}, {bb11, 11}, {bb12, 12}}) {
    const int right = columns.left[size_t(c)] + columns.width[size_t(c)];
    const int left = total->text().isEmpty() ? columns.left[size_t(c)] : reach + columns.gap;
    placePixels(total, left, 4560, right - left, 375);
    // A label set anew repaints and measures itself again: only what changed is set.
    QFont face = type;
    bool shownWhole = true;
    if (!total->text().isEmpty()) {
      const int room = whole::roomFor(total);
      if (QFontMetrics(type).horizontalAdvance(total->text()) + 1 > room) {
        face = whole::narrowedToFit(type, total->text(), room);
        shownWhole = QFontMetrics(face).horizontalAdvance(total->text()) + 1 <= room;
      }
      const Qt::Alignment alignment = (shownWhole ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
      if (total->alignment() != alignment) total->setAlignment(alignment);
      reach = right;
    }
    if (total->font() != face) total->setFont(face);
  }
}

void FixedAssetWindow::setScrollRange() {
  const bool blocked = gd->blockSignals(true);
  gd->setMinimum(18);
  gd->setMaximum(std::max(18, tableRows()));
  gd->setValue(18);
  gd->blockSignals(blocked);
}

// The first rows of a new table into a blank grid, with their codes.
void FixedAssetWindow::fillFirstRows(bool firstFill) {
  clearGrid();
  const int rows = std::min(GridRows, tableRows());
  for (int i = 1; i <= rows; ++i) {
    writeGridRow(i, i, firstFill);
    wg[size_t(i)]->setText(state.textsOf(i).Code);
  }
}

// One table row into one grid row. A first fill writes every cell, so a zero shows as "0.00" (541 and 544 leave
// cells that are zero to the cent blank on their first fill too); a redraw leaves zero amounts, a missing date
// and a life of 0 blank.
void FixedAssetWindow::writeGridRow(int i, int r, bool firstFill) {
  const int code = G().CommandCode;
  auto put = [&](int c, const QString& t) { wb[size_t(c)][size_t(i)]->setText(t); };
  if (grouped()) {
    const Globals& g = G();
    const size_t k = size_t(r);
    if (firstFill || !state.textsOf(r).Code.isEmpty())
      put(3, periodText());
    if (g.AmountTable1[k] != 0) put(6, plain(g.AmountTable1[k]));
    if (g.AmountTable2[k] != 0) put(10, plain(g.AmountTable2[k]));
    if (g.AmountTable3[k] != 0) put(11, plain(g.AmountTable3[k]));
    if (g.AmountTable4[k] != 0) put(12, plain(g.AmountTable4[k]));
    return;
  }
  const AssetRowFigures row = state.shownRow(r);
  const AssetRowTexts& t = state.textsOf(r);
  auto shown = [&](double x) {
    if (code == 544 && firstFill) return ToCents(x) != 0;
    return firstFill || x != 0;
  };
  const bool always = firstFill && code != 544;
  put(2, fittedName(wb[2][size_t(i)], t.Name, nameWidths_));
  put(3, fittedName(wb[3][size_t(i)], t.Model, nameWidths_));
  put(5, t.Quantity);
  put(9, t.Method);
  if (always || row.StartDate != 0) put(7, dateText(row.StartDate));
  if (always || row.Life != 0) put(8, lifeText(row.Life));
  if (isRegister()) {
    if (shown(row.Value)) put(10, plain(row.Value));
    if (shown(row.Accumulated)) put(11, plain(row.Accumulated));
    if (shown(row.NetValueOrMonthDepreciation)) put(12, plain(row.NetValueOrMonthDepreciation));
    return;
  }
  put(4, fittedName(wb[4][size_t(i)], RTrim(t.Category), nameWidths_));  // the list's names without their padding
  put(12, fittedName(wb[12][size_t(i)], RTrim(t.Department), nameWidths_));
  if (shown(row.Value)) put(6, plain(row.Value));
  if (shown(row.Accumulated)) put(10, plain(row.Accumulated));
  if (shown(row.NetValueOrMonthDepreciation)) put(11, plain(row.NetValueOrMonthDepreciation));
}

void FixedAssetWindow::gd_Change() {
  const int v = gd->value();
  if (v < 18) return;
  clearGrid();
  const int rows = tableRows();
  for (int i = 1; i <= GridRows; ++i) {
    const int r = v - GridRows + i;
    if (r < 1 || r > rows || r >= int(state.AssetTable.size())) continue;
    writeGridRow(i, r, false);
    wg[size_t(i)]->setText(state.textsOf(r).Code);
  }
}

// The table shown again from its top, after a card was saved or deleted.
void FixedAssetWindow::showTableTop() {
  Fm1->hide();
  Fm33->show();
  showTotals();
  setScrollRange();
  gd_Change();
}

void FixedAssetWindow::clearGrid() {
  for (int i = 1; i <= GridRows; ++i) {
    wg[size_t(i)]->clear();
    for (int c = 2; c <= 12; ++c) wb[size_t(c)][size_t(i)]->clear();
  }
}

// ---- Code cells ----

void FixedAssetWindow::wg_Click(int i) {
  if (G().CommandCode != 53) return;
  state.CardRecordNo = 0;
  const QString code = wg[size_t(i)]->text();
  if (code.isEmpty()) return;
  for (int r = 1; r < state.AssetTableCount; ++r) {
    if (state.codeOf(r) != code) continue;
    Fm33->hide();
    Fm1->show();
    G().LoopIndex = r;
    kap();
    return;
  }
}

void FixedAssetWindow::wg_MouseDown(int i) { setBackground(wg[size_t(i)], QColor(192, 192, 192)); }
void FixedAssetWindow::wg_MouseUp(int i) { setBackground(wg[size_t(i)], QColor(255, 255, 255)); }

// ---- Leaving the table screen ----

void FixedAssetWindow::emptyTable() {
  Globals& g = G();
  const int n = std::min(g.AssetRecordCount - 1, int(g.AmountTable1.size()) - 1);
  for (int k = 1; k <= n; ++k)
    g.AmountTable1[size_t(k)] = g.AmountTable2[size_t(k)] = g.AmountTable3[size_t(k)] = g.AmountTable4[size_t(k)] = 0;
  state.clearTable();
  nameWidths_.clear();
}

void FixedAssetWindow::an5_Click() {
  // The card file is put in order first; a file that refuses it is named where the screen goes back to.
  // Changes and deletions of cards stay when the file cannot be put in order; the blank card a deletion left
  // goes at the next opening of the window.
  storeOnLeaving([this] { if (G().CommandCode == 53 && state.CardsChanged == -1) resortCardFile(); },
                 [this] { leaveTableScreen(); }, QStringLiteral("卡片修改已保存，卡片整理未完成"));
  leaveTableScreen();
}

// Empties the grid, the table and the totals and goes back: to the group list from a group's register,
// otherwise to the main window.
void FixedAssetWindow::leaveTableScreen() {
  const int code = G().CommandCode;
  clearGrid();
  emptyTable();
  for (QLabel* l : {bb6, bb10, bb11, bb12}) l->clear();
  if (grouped() || isRegister()) dy1->hide();
  Fm33->hide();
  if (code == 53) {
    if (G().FixedAssetPastView == -1)
      an1->show();
    else
      an2->hide();
    Li2->clear();
    Li4->clear();
    state.CardsChanged = 0;
  }
  if (isRegister() && state.AllAssetsRegister != -1) {
    const bool blocked = Li1->blockSignals(true);
    Li1->setCurrentRow(-1);  // any group can be picked again
    Li1->blockSignals(blocked);
    fm2->show();
    return;
  }
  leave();
}

// ---- Depreciation of one card ----

void FixedAssetWindow::ljzj(int row, int startYear, int startMonth) {
  const Globals& g = G();
  DepreciationBasis b = basisOf(state.Card, g.FixedAssetYear, g.FixedAssetMonth);
  b.startYear = startYear;
  b.startMonth = startMonth;
  if (const auto amount = accumulatedDepreciation(b)) state.row(row).Accumulated = *amount;
}
