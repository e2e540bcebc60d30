// The stock document screen (631) in fm5: the header (type, month, day, number, handler, department,
// remark), the five-row line grid with its entry steps and the pick lists. The month's document list in Fm6
// with loading, saving and deleting is in document_list_screen.cpp.
#include <QApplication>
#include <QSignalBlocker>

#include "common/amount_text.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/long_list.h"
#include "common/whole_text.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "inventory/inventory_window.h"
#include "inventory/stock_codes.h"
#include "inventory/window_parts.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "platform/print_device.h"
#include "store/globals.h"

using namespace window_parts;

namespace {

constexpr int GridRows = InventoryWindow::DocumentGridRows;
const QColor Purple(192, 0, 192);

struct TypeLayout {
  const char* title;
  const char* rule;
  const char* quantity;
  const char* price;
  const char* other;
  const char* tax;
  const char* department;
  const char* hint;
};

// Captions of the eleven types; an empty caption is left cleared.
const TypeLayout Layouts[11] = {
    {" 采购收货单", " ─────────", " 入库数量", "采购单价", "其他采购费用", " 进项增值税", "",
     "“其他采购费用”为进货总成本时，采购单价不必输入。"},
    {" 采购退货单", " ─────────", " 退货数量", "退货单价", "  应退费用", " 进项增值税", "", ""},
    {" 估价入库单", " ─────────", " 入库数量", "暂估单价", "", "", "", "月初红字冲销数量用“-”号"},
    {"   销售单", "    ─────", " 销售数量", "销售单价", "  其他收入", " 销项增值税", "销售单位", ""},
    {" 销售退货单", " ─────────", " 退货数量", " 退货价", "  应退费用", " 销项增值税", "销售单位", ""},
    {"   领料单", "    ─────", "   数量", "领料单价", "", "", "领料单位", "内部领料按成本价结算时， 领料单价不必输入。"},
    {"   退料单", "    ─────", " 退料数量", "退料单价", "", "", "退料单位", "内部领料按成本价结算时， 单价不必输入。"},
    {" 产品入库单", " ─────────", " 入库数量", "入库单价", "  成本差异", "", "", "“成本差异”为总成本时，入库单价不必输入。"},
    {" 盘点调整单", " ─────────", " 数量(亏-)", "  单价", "", "", "", "盘亏数用“-”号"},
    {" 期末盘存单", " ─────────", " 盘存数量", "", "", "", "", "倒挤计算的盈亏(或领销)按加权平均法计价。"},
    {"初始化入库单", "──────────", " 库存数量", "  单价", "(或)库存金额", "", "", "输入库存金额,则不必输入单价。"},
};

QString u(const char* s) { return QString::fromUtf8(s); }
QString plain(double x) { return x == 0 ? QString() : QString::number(x, 'g', 15); }
QString totalText(double x) { return x == 0 ? QString() : AmountText(x, 14); }
// The widest texts of the grid's name and model (规格) columns: a name of 18 bytes, a model of 15.
const QString WidestName(9, QChar(0x56FD)), WidestSpec(15, 'M');
bool isIn(int type, std::initializer_list<int> types) { return std::find(types.begin(), types.end(), type) != types.end(); }

// The figures a line's cell takes in a document of the type: a price is never negative, nor a returned or counted
// quantity (purchase and sales returns, material returns, the closing count), nor a return's tax.
Figures cellFigures(int column, int type) {
  switch (column) {
    case 0: return isIn(type, {2, 5, 7, 10}) ? StockQuantity.from(0) : StockQuantity;
    case 1: return StockPrice.from(0);
    case 3: return isIn(type, {2, 5}) ? StockAmount.from(0) : StockAmount;
    default: return StockAmount;
  }
}

// Makes `row` current (-1: none) without running the list's Click.
void setRowQuietly(QListWidget* list, int row) {
  const bool blocked = list->blockSignals(true);
  list->setCurrentRow(row);
  list->blockSignals(blocked);
}
void setRowQuietly(LongListView* list, int row) {
  const QModelIndex index = list->model()->index(row, 0);
  {
    const QSignalBlocker quiet(list->selectionModel());
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  }
  if (index.isValid()) list->scrollTo(index);
  list->viewport()->update();
}

// Up and Down only move a pick list's selection; Enter or a click takes it.
template <class List>
bool moveSelection(List* list, int& keyCode) {
  if (keyCode != ev::KeyUp && keyCode != ev::KeyDown) return false;
  const int row = std::clamp(list->currentRow() + (keyCode == ev::KeyUp ? -1 : 1), 0, std::max(list->count() - 1, 0));
  setRowQuietly(list, row);
  keyCode = 0;
  return true;
}

// Opens a pick list with nothing chosen yet, so that any row is a choice.
template <class List>
void openList(List* list) {
  setRowQuietly(list, -1);
  list->show();
  list->raise();
  list->setFocus();
}

}  // namespace

void InventoryWindow::buildDocumentScreen() {
  wa15 = named(captionLabel(fm5, QString(), 120, 225, 3975, 375), "wa15");
  wa36 = named(captionLabel(fm5, QString(), 4290, 240, 1935, 375), "wa36");
  setFontOf(wa36, 15, true);
  wa37 = named(captionLabel(fm5, QString(), 4290, 460, 1935, 135), "wa37");
  wa38 = named(captionLabel(fm5, QString(), 4290, 490, 1935, 135), "wa38");
  for (QLabel* l : {wa36, wa37, wa38}) l->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // the rules under the title
  wa16 = named(new MessageLabel(fm5), "wa16");
  placeTwips(wa16, 7200, 180, 2775, 675);
  wa16->setWordWrap(true);
  setBold(wa16, true);
  setTextColour(wa16, Purple);
  named(captionLabel(fm5, QStringLiteral("单据类别"), 120, 720, 840), "Label4");
  wh1 = box(fm5, "wh1", 960, 680, 1575);
  wh1->setReadOnly(true);
  setBackground(wh1, QColor(224, 255, 255));
  ww1 = labelButton(fm5, "ww1", QStringLiteral("…"), 2280, 700, 255, 255);
  wh9 = named(captionLabel(fm5, QString(), 4320, 720, 615), "wh9");
  named(captionLabel(fm5, QStringLiteral("年"), 4920, 720, 210), "Label7");
  wh10 = box(fm5, "wh10", 5130, 700, 275, 2);
  wh10->setFocusPolicy(Qt::ClickFocus);
  named(captionLabel(fm5, QStringLiteral("月"), 5400, 720, 240), "Label9")->setIndent(2);  // clear of the month box
  wh3 = box(fm5, "wh3", 5640, 680, 305, 2);
  limitTyping(wh3, Figures{2, 0}.from(1).upTo(31));
  named(captionLabel(fm5, QStringLiteral("日"), 6000, 720, 240), "Label10");
  named(captionLabel(fm5, QStringLiteral("单据号"), 120, 1260, 840), "Label11");
  wh4 = box(fm5, "wh4", 960, 1200, 1455, 6);
  named(captionLabel(fm5, QStringLiteral("经手人"), 2640, 1260, 600), "Label12");
  wh5 = box(fm5, "wh5", 3240, 1200, 975);
  limitTyping(wh5, 4);  // the handler's name keeps four Chinese characters
  wa12 = named(captionLabel(fm5, QString(), 6480, 1260, 840), "wa12");
  wh6 = box(fm5, "wh6", 7320, 1200, 1575);
  wh6->setReadOnly(true);
  setBackground(wh6, QColor(224, 255, 255));
  ww2 = labelButton(fm5, "ww2", QStringLiteral("┅"), 8640, 1230, 255, 255);
  // The name ends before the pick button in the box's right end: a name of its 8 characters whole beside it.
  wh6->setTextMargins(0, 0, twipsToPixels(7320 + 1575 - 8640), 0);
  whole::narrowToFit(wh6, QString(8, QChar(0x56FD)));

  fm51 = frame(fm5, "fm51", 30, 1560, 10050, 2775);
  fm51->show();
  // The name column takes from the model column the room of a name of its 18 bytes at the narrowest type.
  const int headLeft[] = {100, 480, 1320, 2640, 3720, 4200, 5280, 6120, 7320, 8400};
  const int headWidth[] = {390, 855, 1335, 1095, 495, 1095, 855, 1215, 1095, 1335};
  const char* heads[] = {"序号", "存货编码", "   品名", "  规格 型号", "单位", nullptr, nullptr, nullptr, nullptr, "    总价款"};
  QLabel* headLabels[10];
  for (int i = 0; i < 10; ++i) headLabels[i] = captionLabel(fm51, heads[i] ? u(heads[i]) : QString(), headLeft[i], 90, headWidth[i], 405);
  WA18 = named(headLabels[5], "WA18");
  wa11 = named(headLabels[6], "wa11");
  wa14 = named(headLabels[7], "wa14");
  wa19 = named(headLabels[8], "wa19");
  const char* cellNames[] = {"wa6", "wa7", "wa9", "wa2"};
  const int cellColumn[] = {5, 6, 7, 8};
  for (int r = 1; r <= GridRows; ++r) {
    const int top = 480 + 360 * (r - 1);
    wa1[size_t(r)] = label(fm51, elementName("wa1", r), QString(), 100, top, 390, 375);
    codeCells[size_t(r)] = box(fm51, QStringLiteral("wa2%1").arg(r), 480, top, 855, stock::CodeBytes);
    codeCells[size_t(r)]->setToolTip(QStringLiteral("回车确认"));
    pickButtons[size_t(r)] = labelButton(fm51, "", QStringLiteral("---"), 1145, top + 210, 180, 150);
    pickButtons[size_t(r)]->setObjectName(QStringLiteral("wa3%1").arg(r));
    wa3[size_t(r)] = label(fm51, elementName("wa3", r), QString(), headLeft[2], top, headWidth[2], 375);
    wa3[size_t(r)]->setContentsMargins(2, 0, 0, 0);  // the name begins clear of the code cell and its "---"
    wa4[size_t(r)] = label(fm51, elementName("wa4", r), QString(), headLeft[3], top, headWidth[3], 375);
    wa5[size_t(r)] = label(fm51, elementName("wa5", r), QString(), 3720, top, 495, 375);
    codeCells[size_t(r)]->setTextMargins(0, 0, twipsToPixels(1335 - 1145), 0);  // the code ends before "---"
    // Columns too narrow for their widest texts take a narrower type.
    whole::narrowToFit(pickButtons[size_t(r)], pickButtons[size_t(r)]->text());
    wa3[size_t(r)]->setFont(whole::narrowedToFit(wa3[size_t(r)]->font(), WidestName, twipsToPixels(headLeft[3] - headLeft[2]) - 2 - 4));  // a gap
    whole::narrowToFit(wa4[size_t(r)], WidestSpec);
    for (int c = 0; c < 4; ++c) {
      QLineEdit* cell = box(fm51, elementName(cellNames[c], r), headLeft[cellColumn[c]], top, headWidth[cellColumn[c]]);
      cell->setToolTip(QStringLiteral("回车确认"));
      // A quantity and a price as typed, the other two amounts to the cent; their signs as the document's type
      // takes them.
      limitTyping(cell, cellFigures(c, 0));
      cells[size_t(c)][size_t(r)] = cell;
      ev::onKeyDown(cell, [this, c, r](int& k, int) { cell_KeyDown(c, r, k); });
      ev::onLeave(cell, [this, c] { cell_LostFocus(c); });
    }
    wa8[size_t(r)] = label(fm51, elementName("wa8", r), QString(), 8400, top, 1335, 375);
    wa8[size_t(r)]->setContentsMargins(0, 0, 2, 0);  // the amount column ends under the scroll bar
    wa8[size_t(r)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ev::onKeyDown(codeCells[size_t(r)], [this, r](int& k, int) { codeCell_KeyDown(r, k); });
    ev::onLeave(codeCells[size_t(r)], [this, r] { codeCell_LostFocus(r); });
    ev::onClick(pickButtons[size_t(r)], [this, r] { pickButton_Click(r); });
  }
  setFontOf(label(fm51, "Label22", QStringLiteral("              合  计"), 100, 2280, 4115, 495), 12, false);
  // The totals end under their columns; the first reaches left under the price column, which has none, and the
  // others keep a figure's width clear of the total before them.
  wa17 = named(captionLabel(fm51, QString(), 5280, 2280, 2040, 495), "wa17");
  wa29 = named(captionLabel(fm51, QString(), 7320, 2280, 1080, 495), "wa29");
  wa10 = named(captionLabel(fm51, QString(), 8400, 2280, 1335, 495), "wa10");
  for (QLabel* l : {wa17, wa29, wa10}) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setContentsMargins(0, 0, l == wa10 ? 2 : 0, 0);
    if (l != wa17) whole::keepFigureApart(l);
    whole::narrowToFit(l, QStringLiteral("-99,999,999.99"));
  }
  gd5 = named(new QScrollBar(Qt::Vertical, fm51), "gd5");
  placeTwips(gd5, 9720, 240, 255, 2295);
  wa72 = labelButton(fm51, "wa72", QString(), 5760, 960, 2055, 615);
  wa72->hide();

  wa30 = named(captionLabel(fm5, QString(), 120, 4440, 4695, 375), "wa30");
  setTextColour(wa30, Purple);
  named(captionLabel(fm5, QStringLiteral("备注"), 120, 5040, 480), "Label21");
  wh7 = box(fm5, "wh7", 600, 5040, 3255);
  limitTyping(wh7, 8);  // the remark keeps eight Chinese characters
  wh7->setFocusPolicy(Qt::ClickFocus);
  ah1 = button(fm5, "ah1", QStringLiteral("保 存"), 5880, 5040, 855);
  ah2 = button(fm5, "ah2", QStringLiteral("刷 新"), 6720, 5040, 855);
  ah3 = button(fm5, "ah3", QStringLiteral("删 除"), 7560, 5040, 855);
  ah4 = button(fm5, "ah4", QStringLiteral("退 出"), 8400, 5040, 855);

  Li2 = named(new QListWidget(fm5), "Li2");
  placeTwips(Li2, 960, 480, 1335, 2580);
  Li2->addItems(stock::documentTypeNames());
  Li3 = named(new QListWidget(fm5), "Li3");
  placeTwips(Li3, 8280, 840, 1455, 1140);
  Li4 = named(new QListWidget(fm5), "Li4");
  placeTwips(Li4, 8280, 840, 1455, 1140);
  Li8 = named(new LongListView(fm5), "Li8");
  placeTwips(Li8, 1320, 1800, 3855, 3630);
  captionLabel(Fm6, QStringLiteral(" 点击可以删除"), 0, 0, 1600, 240);
  captionLabel(Fm6, QStringLiteral(" 点击可以更正"), 0, 240, 1600, 240);
  captionLabel(Fm6, QStringLiteral("单据号"), 120, 480, 1400, 240);
  Li7 = named(new QListWidget(Fm6), "Li7");
  placeTwips(Li7, 0, 720, 1455, 4470);
  for (QAbstractItemView* l : std::initializer_list<QAbstractItemView*>{Li2, Li3, Li4, Li7, Li8})
    l->setToolTip(QStringLiteral("双击确认"));
  for (QAbstractItemView* l : std::initializer_list<QAbstractItemView*>{Li2, Li3, Li4, Li8}) {
    l->hide();
    ev::onLostFocus(l, [l] { l->hide(); });
  }

  ev::onClick(ww1, [this] { wh1_Click(); });
  ev::onMouseUp(wh1, [this](int, int, int, int) { wh1_Click(); });
  ev::onKeyDown(wh1, [this](int& k, int s) { wh1_KeyDown(k, s); });
  ev::onClick(Li2, [this] { Li2_Click(); });
  ev::onKeyDown(Li2, [this](int& k, int s) { Li2_KeyDown(k, s); });
  ev::onKeyDown(wh10, [this](int& k, int) {
    if (k != ev::KeyReturn) return;
    k = 0;
    wh3->setFocus();
  });
  ev::onLeave(wh10, [this] { wh10_LostFocus(); });
  ev::onKeyDown(wh3, [this](int& k, int s) { wh3_KeyDown(k, s); });
  ev::onLeave(wh3, [this] { wh3_LostFocus(); });
  ev::onKeyDown(wh4, [this](int& k, int s) { wh4_KeyDown(k, s); });
  ev::onLeave(wh4, [this] { wh4_LostFocus(); });
  ev::onKeyDown(wh5, [this](int& k, int s) { wh5_KeyDown(k, s); });
  ev::onLeave(wh5, [this] { wh5_LostFocus(); });
  ev::onMouseUp(wh6, [this](int, int, int, int) { wh6_Click(); });
  ev::onClick(ww2, [this] { wh6_Click(); });
  ev::onKeyDown(wh6, [this](int& k, int s) { wh6_KeyDown(k, s); });
  ev::onKeyDown(wh7, [this](int& k, int s) { wh7_KeyDown(k, s); });
  ev::onLeave(wh7, [this] { wh7_LostFocus(); });
  ev::onClick(Li3, [this] { Li3_Click(); });
  ev::onKeyDown(Li3, [this](int& k, int) {
    if (!moveSelection(Li3, k) && k == ev::KeyReturn) Li3_Click();
  });
  ev::onClick(Li4, [this] { Li4_Click(); });
  ev::onKeyDown(Li4, [this](int& k, int) {
    if (!moveSelection(Li4, k) && k == ev::KeyReturn) Li4_Click();
  });
  ev::onClick(Li7, [this] { Li7_Click(); });
  ev::onKeyDown(Li7, [this](int& k, int) {
    if (k == ev::KeyReturn) Li7_Click();
  });
  ev::onClick(Li8, [this] { Li8_Click(); });
  ev::onKeyDown(Li8, [this](int& k, int) {
    if (!moveSelection(Li8, k) && k == ev::KeyReturn) Li8_Click();
  });
  ev::onChange(gd5, [this] { gd5_Change(); });
  ev::onClick(wa72, [this] { wa72_Click(); });
  ev::onClick(ah1, [this] { ah1_Click(); });
  ev::onClick(ah2, [this] { ah2_Click(); });
  ev::onClick(ah3, [this] { ah3_Click(); });
  ev::onClick(ah4, [this] { ah4_Click(); });
}

// --- Header ---------------------------------------------------------------------------------------

void InventoryWindow::wh1_Click() {
  if (ChangeMode != -1 && FocusState == 0) openList(Li2);
}

void InventoryWindow::wh1_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  if (ChangeMode == -1 || FocusState != 0) return;
  if (Document.Type == 0)
    openList(Li2);
  else
    wh3->setFocus();
}

void InventoryWindow::Li2_Click() {
  if (ChangeMode != -1 && FocusState == 0) lka();
}

void InventoryWindow::Li2_KeyDown(int& keyCode, int) {
  if (moveSelection(Li2, keyCode) || keyCode != ev::KeyReturn) return;
  keyCode = 0;
  Li2_Click();
}

// The captions, hint, note and department field of a type; a loaded 估价入库单 shows no hint and a
// loaded 退料单 labels its department as a 领料单 does.
void InventoryWindow::setCaptions(int type, bool loaded) {
  for (QLabel* l : {wa11, wa36, wa37, wa38, wa14}) l->clear();
  wa16->clearMessage();
  for (QLabel* l : {WA18, wa19, wa30}) l->setText(QStringLiteral(" "));
  for (QWidget* w : {static_cast<QWidget*>(wa12), static_cast<QWidget*>(wh6), static_cast<QWidget*>(ww2)}) w->hide();
  for (int c = Quantity; c <= Tax; ++c)
    for (int r = 1; r <= GridRows; ++r) limitTyping(cells[size_t(c)][size_t(r)], cellFigures(c, type));
  if (type < 1 || type > 11) return;
  const TypeLayout& t = Layouts[type - 1];
  wa36->setText(u(t.title));
  wa37->setText(u(t.rule));
  wa38->setText(u(t.rule));
  if (*t.quantity) WA18->setText(u(t.quantity));
  if (*t.price) wa11->setText(u(t.price));
  if (*t.other) wa14->setText(u(t.other));
  if (*t.tax) wa19->setText(u(t.tax));
  if (stock::hasDepartments(type)) {
    wa12->setText(loaded && type == 7 ? QStringLiteral("领料单位") : u(t.department));
    for (QWidget* w : {static_cast<QWidget*>(wa12), static_cast<QWidget*>(wh6), static_cast<QWidget*>(ww2)}) w->show();
  }
  if (!(loaded && type == 3)) wa16->showMessage(u(t.hint));
  if (type == 1) wa30->setText(QStringLiteral("注：计入成本的税金，由“其他采购费用”项输入。"));
}

void InventoryWindow::lka() {
  Document.DeptNo = 0;
  const int row = Li2->currentRow();
  if (row >= 0) {
    Document.Type = row + 1;
    wh1->setText(Li2->item(row)->text());
    wh6->clear();
  }
  setCaptions(Document.Type, false);
  if (row < 0) {
    wa16->clearMessage();
    wa30->setText(QStringLiteral(" "));
  }
  Li2->hide();
  wh3->setFocus();
}

void InventoryWindow::wh10_LostFocus() {
  const int now = G().InventoryMonth;
  const std::optional<int> typed = takeWhole(wh10);
  if (!typed) return;  // refused: the month stays
  const int m = *typed;
  const bool accepted = !Trim(wh10->text()).isEmpty() && m >= now - 1 && m <= now;
  Document.Month = accepted ? m : now;
  if (!accepted) wh10->setText(QString::number(now));
}

void InventoryWindow::wh3_KeyDown(int& keyCode, int) {
  wa16->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  wh4->setFocus();
}

void InventoryWindow::wh3_LostFocus() {
  const std::optional<int> typed = takeWhole(wh3);
  if (!typed) return;  // refused: the day stays
  const int d = *typed;
  if (d < 1 || d > 31) {
    wh3->clear();
    Document.Day = 0;
    return;
  }
  Document.Day = d;
  if (ChangeMode == -1) return;
  wa16->clearMessage();
  wh4->setFocus();
}

void InventoryWindow::wh4_KeyDown(int& keyCode, int) {
  wa16->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  (ChangeMode == -1 ? static_cast<QWidget*>(ah1) : static_cast<QWidget*>(wh5))->setFocus();
}

void InventoryWindow::wh4_LostFocus() {
  if (!fm5->isVisible()) return;
  wa16->clearMessage();
  const QString trimmed = Trim(wh4->text());
  Document.Number = trimmed.isEmpty() ? QString() : stock::storedDocNumber(trimmed);
  if (!trimmed.isEmpty()) wh4->setText(Trim(Document.Number));
  if (Document.Type == 0) {
    wa16->showMessage(QStringLiteral("未确定单据类别"));
    wh1->setFocus();
    return;
  }
  if (Document.Day == 0) {
    wa16->showMessage(QStringLiteral("未输入日期"));
    wh3->setFocus();
    return;
  }
  if (ChangeMode == -1) {
    if (!Document.Number.isEmpty() && stock::findDocument(DocumentList, Document.Number, ChangedDocumentIndex) >= 0) {
      Document.Number = PickedDocumentNumber;
      wh4->setText(Trim(PickedDocumentNumber));
      wa16->showMessage(QStringLiteral("已有此单据号"));
    }
    return;
  }
  if (!Document.Number.isEmpty() && stock::findDocument(DocumentList, Document.Number) >= 0) {
    Document.Number.clear();
    wh4->clear();
    wa16->showMessage(QStringLiteral("已有此单据号"));
    wh4->setFocus();
    return;
  }
  if (!Document.Number.isEmpty() && NextLine == 0) {
    NextRow = 1;
    NextLine = 1;
    const bool blocked = gd5->blockSignals(true);
    gd5->setRange(1, stock::MaxDocumentLines);
    gd5->setValue(1);
    gd5->blockSignals(blocked);
    FocusState = 1;
    wh5->setFocus();
  }
}

void InventoryWindow::wh5_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  (wh6->isVisible() ? static_cast<QWidget*>(wh6) : static_cast<QWidget*>(codeCells[1]))->setFocus();
}

void InventoryWindow::wh5_LostFocus() {
  if (!fm5->isVisible()) return;
  Document.Handler = Trim(wh5->text());
  if (ChangeMode == -1) return;
  if (FocusState != 1) {
    wh4->setFocus();
    return;
  }
  if (stock::hasDepartments(Document.Type)) {
    if (Document.DeptNo != 0)
      wh6->setFocus();
    else
      openList(Document.Type <= 5 ? Li3 : Li4);
    return;
  }
  wa1[size_t(NextRow)]->setText(QString::number(NextLine));
  xw1();
}

void InventoryWindow::openDepartmentList() {
  if (!stock::hasDepartments(Document.Type)) return;
  openList(Document.Type <= 5 ? Li3 : Li4);
}

void InventoryWindow::wh6_Click() {
  Document.DeptNo = 0;
  wh6->clear();
  openDepartmentList();
}

void InventoryWindow::wh6_KeyDown(int& keyCode, int) {
  Document.DeptNo = 0;
  wh6->clear();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  openDepartmentList();
}

void InventoryWindow::pickDepartment(bool sales) {
  QListWidget* list = sales ? Li3 : Li4;
  const int row = list->currentRow();
  const bool ofType = sales ? (Document.Type == 4 || Document.Type == 5) : (Document.Type == 6 || Document.Type == 7);
  if (row < 0 || !ofType) return;
  const stock::DepartmentEntry& e = (sales ? DocSalesDepts : DocIssueDepts)[size_t(row + 1)];
  Document.DeptNo = e.Number;
  wh6->setText(e.Name);
  list->hide();
  if (ChangeMode != -1 && FocusState == 1) {
    wa1[size_t(NextRow)]->setText(QString::number(NextLine));
    xw1();
  }
}

void InventoryWindow::Li3_Click() { pickDepartment(true); }
void InventoryWindow::Li4_Click() { pickDepartment(false); }

void InventoryWindow::wh7_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  ah1->setFocus();
}

void InventoryWindow::wh7_LostFocus() { Document.Remark = Trim(wh7->text()); }

// --- Lines ----------------------------------------------------------------------------------------

int InventoryWindow::lineOfRow(int row) const { return gd5->value() < GridRows ? row : gd5->value() - GridRows + row; }

bool InventoryWindow::columnUsed(Column column) const {
  switch (column) {
    case Quantity:
      return true;
    case Price:
      return Document.Type != 10;
    case Other:
      return isIn(Document.Type, {1, 2, 4, 5, 8, 11});
    case Tax:
      return isIn(Document.Type, {1, 2, 4, 5});
  }
  return false;
}

void InventoryWindow::showLineRow(int row) {
  const int k = lineOfRow(row);
  const bool listed = k >= 1 && k < NextLine && k <= stock::MaxDocumentLines;
  const stock::DocLine empty;
  const stock::DocLine& l = listed ? Lines[size_t(k)] : empty;
  wa1[size_t(row)]->setText(listed ? QString::number(k) : QString());
  codeCells[size_t(row)]->setText(Trim(l.Code));
  wa3[size_t(row)]->setText(RTrim(l.Name));
  wa4[size_t(row)]->setText(RTrim(l.Spec));
  wa5[size_t(row)]->setText(l.Unit);
  cells[Quantity][size_t(row)]->setText(plain(l.Qty));
  cells[Price][size_t(row)]->setText(plain(l.Price));
  cells[Other][size_t(row)]->setText(plain(l.Other));
  cells[Tax][size_t(row)]->setText(plain(l.Tax));
  whole::show(wa8[size_t(row)], totalText(l.total()));
}

void InventoryWindow::showLineRows() {
  for (int r = 1; r <= GridRows; ++r) showLineRow(r);
}

void InventoryWindow::gd5_Change() {
  showLineRows();
  // The line being entered keeps its number in the entry row.
  if (FocusState == 1 && NextRow >= 1 && NextRow <= GridRows && lineOfRow(NextRow) == NextLine)
    wa1[size_t(NextRow)]->setText(QString::number(NextLine));
  xw2();
}

// Takes the item of `code` into line `line` shown in `row`; false when the code is not listed.
bool InventoryWindow::takeItem(int line, int row, const QString& code) {
  const int pos = DocumentItems.find(code);
  if (pos < 0) return false;
  const stock::CatalogueRow& item = DocumentItems.row(pos);
  stock::DocLine& l = Lines[size_t(line)];
  l.Code = item.code();
  l.Name = item.name();
  l.Spec = item.spec();
  l.Unit = Trim(item.unit());
  codeCells[size_t(row)]->setText(Trim(l.Code));
  wa3[size_t(row)]->setText(RTrim(l.Name));
  wa4[size_t(row)]->setText(RTrim(l.Spec));
  wa5[size_t(row)]->setText(l.Unit);
  if (isIn(Document.Type, {4, 5, 6, 7})) PlanPriceOffer = item.planPrice();
  return true;
}

void InventoryWindow::codeCell_KeyDown(int row, int& keyCode) {
  wa16->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  EditLine = lineOfRow(row);
  const QString typed = Trim(codeCells[size_t(row)]->text());
  const bool newLine =
      ChangeMode != -1 && EditLine == NextLine && FocusState == 1 && NextLine <= stock::MaxDocumentLines;
  // A row beyond the document takes nothing: the save would drop what it showed.
  if (EditLine >= NextLine && !newLine) {
    codeCells[size_t(row)]->clear();
    if (ChangeMode == -1) ah1->setFocus();
    return;
  }
  if (newLine) {
    PlanPriceOffer = 0;
    wa72->hide();
    Lines[size_t(EditLine)] = stock::DocLine{};
    if (typed.isEmpty() || !takeItem(EditLine, row, typed)) {
      if (!typed.isEmpty()) wa16->showMessage(QStringLiteral("目录中未找到此编码"));
      codeCells[size_t(row)]->clear();
      Lines[size_t(EditLine)] = stock::DocLine{};
      xw1();
      xw2();
      return;
    }
    // The line is started.
    NextRow = std::min(NextRow + 1, GridRows + 1);
    ++NextLine;
    FocusState = 33;
    gd5->setMaximum(std::max(NextLine, gd5->minimum()));
    xw1();
    xw2();
    return;
  }
  stock::DocLine& l = Lines[size_t(EditLine)];
  if (typed.isEmpty()) {
    l = stock::DocLine{};
    showLineRow(row);
  } else if (!takeItem(EditLine, row, typed)) {
    codeCells[size_t(row)]->setText(Trim(l.Code));
    wa16->showMessage(QStringLiteral("目录中未找到此编码"));
  }
  if (ChangeMode == -1) ah1->setFocus();
  else xw1();
  xw2();
}

void InventoryWindow::codeCell_LostFocus(int row) {
  const int k = lineOfRow(row);
  codeCells[size_t(row)]->setText(k >= 1 && k <= stock::MaxDocumentLines ? Trim(Lines[size_t(k)].Code) : QString());
}

void InventoryWindow::pickButton_Click(int row) {
  wa16->clearMessage();
  if (NextLine <= 0) return;
  EditLine = lineOfRow(row);
  PickRow = row;
  if (!ItemListFilled) {
    // The item list: trimmed code, the first six characters of the name and the model (规格), read from
    // the item's record for the rows shown.
    // A row is read when it is drawn, outside any command: a catalogue that cannot be read leaves the row blank
    // and says so, naming the file, on the window's message line.
    Li8->fill(DocumentItems.size(), [this](int row) {
      try {
        const stock::CatalogueRow r = DocumentItems.row(row);
        return Trim(r.code()) + QLatin1Char(' ') + r.name().left(6) + QLatin1Char(' ') + r.spec();
      } catch (const FileError& e) {
        showFileMessage(e.message());
        return QString();
      }
    });
    ItemListFilled = true;
  }
  openList(Li8);
}

void InventoryWindow::Li8_Click() {
  const int p = Li8->currentRow();
  if (p < 0) return;
  wa16->clearMessage();
  Li8->hide();
  const bool newLine =
      ChangeMode != -1 && EditLine == NextLine && FocusState == 1 && NextLine <= stock::MaxDocumentLines;
  if (EditLine < 1 || (EditLine >= NextLine && !newLine)) {
    codeCells[size_t(PickRow)]->clear();
    return;
  }
  const QString code = Trim(DocumentItems.row(p).code());
  if (newLine) {
    PlanPriceOffer = 0;
    wa72->hide();
    takeItem(EditLine, PickRow, code);
    NextRow = std::min(NextRow + 1, GridRows + 1);
    ++NextLine;
    FocusState = 33;
    gd5->setMaximum(std::max(NextLine, gd5->minimum()));
    xw1();
  } else {
    takeItem(EditLine, PickRow, code);
    if (ChangeMode == -1) ah1->setFocus();
  }
  xw2();
}

void InventoryWindow::cell_KeyDown(int column, int row, int& keyCode) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  if (ChangeMode == -1 || NextRow <= 1) {
    ah1->setFocus();
    return;
  }
  if (row > NextRow - 1) return;
  // Leaving the cell moves the entry on; the entry then puts the focus where it waits.
  if (column == Price)
    (row < GridRows ? static_cast<QWidget*>(codeCells[size_t(row + 1)]) : static_cast<QWidget*>(ah1))->setFocus();
  else if (column == Quantity)
    cells[Price][size_t(row)]->setFocus();
  else
    ah1->setFocus();
}

void InventoryWindow::cell_LostFocus(int column) {
  if (!fm5->isVisible() || !columnUsed(Column(column))) return;
  // The lines in view are read back from their cells. A figure that would take its line or the document's tax past
  // what the document and the stock's lists show is refused: its cell shows the line's figure again.
  bool refused = false;
  double stock::DocLine::*const field = column == Quantity ? &stock::DocLine::Qty
                                        : column == Price  ? &stock::DocLine::Price
                                        : column == Other  ? &stock::DocLine::Other
                                                           : &stock::DocLine::Tax;
  for (int r = 1; r <= GridRows; ++r) {
    const int k = lineOfRow(r);
    if (k < 1 || k >= NextLine) continue;
    stock::DocLine& l = Lines[size_t(k)];
    QLineEdit* cell = cells[size_t(column)][size_t(r)];
    // A figure the cell does not take (a negative where the document's type takes none among them): the cell shows
    // the line's figure again.
    const std::optional<double> v = takeFigure(cell);
    if (!v) {
      refused = true;
      continue;
    }
    stock::DocLine typed = l;
    typed.*field = *v;
    const QString beyond = typed.*field == l.*field ? QString() : stock::beyondWhatShows(Lines, NextLine - 1, k, typed);
    if (!beyond.isEmpty()) {
      wa16->showMessage(beyond);
      refused = true;
    } else {
      l = typed;
    }
    cell->setText(plain(l.*field));
    whole::show(wa8[size_t(r)], totalText(l.total()));
  }
  if (ChangeMode == -1) {
    ah1->setFocus();
    xw2();
    return;
  }
  // The entry waits in the cell whose figure was refused.
  const int awaited[] = {33, 22, 11, 12};
  if (!refused && gd5->value() == NextLine - 1 && FocusState == awaited[column]) moveOn(Column(column));
  xw1();
  xw2();
}

// The line being entered (NextLine - 1, in row NextRow - 1) goes on after its cell of `column`.
void InventoryWindow::moveOn(Column column) {
  const int type = Document.Type;
  stock::DocLine& l = Lines[size_t(NextLine - 1)];
  switch (column) {
    case Quantity:
      if (l.Qty < 0 && type == 10) l.Qty = 0;
      if (type == 10) return finishLine();
      FocusState = 22;
      if (isIn(type, {4, 5, 6, 7}) && std::floor(PlanPriceOffer * 10000 + 0.5) != 0) {
        wa72->setText(QStringLiteral("计划价：") + strNumber(PlanPriceOffer));
        wa72->show();
        wa72->raise();
      }
      return;
    case Price:
      wa72->hide();
      if (isIn(type, {1, 2, 4, 5, 8, 11})) {
        FocusState = 11;
        return;
      }
      return finishLine();
    case Other:
      if (isIn(type, {1, 2, 4, 5})) {
        FocusState = 12;
        return;
      }
      return finishLine();
    case Tax:
      return finishLine();
  }
}

void InventoryWindow::finishLine() {
  FocusState = 1;
  wa72->hide();
  gd5->setValue(gd5->value() + 1);
  if (NextRow == GridRows + 1) NextRow = GridRows;
  if (NextLine > stock::MaxDocumentLines) {
    ah1->setFocus();
    return;
  }
  wa1[size_t(NextRow)]->setText(QString::number(NextLine));
}

void InventoryWindow::wa72_Click() {
  if (NextLine < 2) return;
  stock::DocLine& l = Lines[size_t(NextLine - 1)];
  stock::DocLine offered = l;
  offered.Price = PlanPriceOffer;
  if (const QString beyond = stock::beyondWhatShows(Lines, NextLine - 1, NextLine - 1, offered); !beyond.isEmpty()) {
    wa16->showMessage(beyond);
    return;
  }
  l.Price = PlanPriceOffer;
  const int row = NextRow - 1;
  if (row >= 1 && row <= GridRows) {
    cells[Price][size_t(row)]->setText(plain(l.Price));
    whole::show(wa8[size_t(row)], totalText(l.total()));
  }
  wa72->hide();
  if (FocusState == 22) moveOn(Price);
  xw1();
  xw2();
}

void InventoryWindow::xw1() {
  if (FocusState == 1) {
    if (NextLine > stock::MaxDocumentLines) return;
    wa1[size_t(NextRow)]->setText(QString::number(NextLine));
    gd5->setValue(NextLine);
    codeCells[size_t(NextRow)]->setFocus();
    return;
  }
  const int column = FocusState == 33 ? Quantity : FocusState == 22 ? Price : FocusState == 11 ? Other
                                                                          : FocusState == 12 ? Tax : -1;
  if (column < 0) return;
  gd5->setValue(NextLine - 1);
  const int row = std::clamp(NextRow - 1, 1, GridRows);
  cells[size_t(column)][size_t(row)]->setFocus();
}

void InventoryWindow::xw2() {
  double amount = 0, tax = 0, other = 0;
  for (int k = 1; k < NextLine && k <= stock::MaxDocumentLines; ++k) {
    amount += Lines[size_t(k)].total();
    tax += Lines[size_t(k)].Tax;
    other += Lines[size_t(k)].Other;
  }
  whole::show(wa10, AmountText(amount, 14));
  whole::show(wa29, tax != 0 ? fixed2(tax, 11) : QString());  // as the tax column shows and the lists print it
  whole::show(wa17, other != 0 ? AmountText(other, 13) : QString());
}
