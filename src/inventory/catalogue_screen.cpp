// The stock catalogue screen (62) in Fm1: the item fields Tx1 .. Tx5 with the unit list, the twelve
// list rows with their scroll bar, save, delete, refresh, exit and the printed catalogue.
#include <QApplication>

#include "common/amount_text.h"
#include "common/events.h"
#include "common/file_guard.h"
#include "common/geometry.h"
#include "common/whole_text.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "common/tidy_at_opening.h"
#include "inventory/catalogue_print.h"
#include "inventory/inventory_window.h"
#include "inventory/stock_codes.h"
#include "inventory/window_parts.h"
#include "platform/dialogs.h"
#include "platform/print_device.h"
#include "store/globals.h"

using namespace window_parts;

namespace {

constexpr int ListRows = 12;
constexpr int RowTop = 360;     // first list row inside the list frame
constexpr int RowHeight = 240;
constexpr int NameLeft = 1080;  // the list's name column
constexpr int SpecLeft = 2400;  // the 规格 column, leaving the name the room of its 18 bytes at the narrowest type

// The plan price right-aligned in its column, without padding; empty for 0.
QString rowPrice(double price) { return price == 0 ? QString() : AmountText(price, 0, AmountStyle::Plain); }

// The widest texts of the list's columns: a name of its 18 bytes, a spec of its 15, a plan price of 11
// characters. A column that cannot hold its widest text at the window's size takes a narrower type.
const QString WidestName(9, QChar(0x56FD));
const QString WidestSpec(15, QLatin1Char('M'));
const QString WidestPrice = QStringLiteral("99999999.99");
QString plainNumber(double x) { return Trim(strNumber(x)); }

}  // namespace

void InventoryWindow::buildCatalogueScreen() {
  auto* title = captionLabel(Fm1, QStringLiteral("存货目录"), 4320, 120, 2000);
  setBold(title, true);
  la6 = named(new MessageLabel(Fm1), "la6");
  // Across the free band left of the list frame, so that the note of a printout written to a file shows the
  // file's name whole.
  placeTwips(la6, 120, 600, 4140, 300);
  setBold(la6, true);
  const char* captions[] = {"存货编码", "存货名称", "型号规格", "计量单位", "计划单价"};
  const int tops[] = {960, 1320, 1680, 2040, 2390};
  for (int i = 0; i < 5; ++i) captionLabel(Fm1, QString::fromUtf8(captions[i]), 720, tops[i] + 30, 840);
  Tx1 = box(Fm1, "Tx1", 1560, tops[0], 1815, 8);
  Tx2 = box(Fm1, "Tx2", 1560, tops[1], 1815, 9);
  Tx3 = box(Fm1, "Tx3", 1560, tops[2], 1815, 12);
  Tx4 = box(Fm1, "Tx4", 1560, tops[3], 1815);
  Tx5 = box(Fm1, "Tx5", 1560, tops[4], 1815);
  limitTyping(Tx4, 2);  // a unit of its 4 bytes
  limitTyping(Tx5, StockPrice.from(0));  // the plan price a document's line is offered
  Tx41 = button(Fm1, "Tx41", QStringLiteral("┄"), 3130, 2065, 240, 280);
  Tx41->setFocusPolicy(Qt::NoFocus);  // skipped by the Tab key
  whole::narrowToFit(Tx41, Tx41->text());

  listFrame = frame(Fm1, "listFrame", 4320, 480, 5175, 3375);
  listFrame->show();
  captionLabel(listFrame, QStringLiteral("(点击列表中存货编码，可以修改或删除)"), 60, 60, 4800, 255);
  const QColor white(255, 255, 255);
  for (int r = 1; r <= ListRows; ++r) {
    const int top = RowTop + RowHeight * (r - 1);
    QLabel* code = label(listFrame, QStringLiteral("mb%1").arg(r), QString(), 0, top, 1042, RowHeight);
    setBold(code, true);
    setBackground(code, white);
    mb[size_t(r)] = code;
    // The name column between the code's white ground and the 规格 column, two pixels clear of the code's.
    mq2[size_t(r)] = captionLabel(listFrame, QString(), NameLeft, top, SpecLeft - NameLeft, RowHeight);
    mq3[size_t(r)] = captionLabel(listFrame, QString(), SpecLeft, top, 3600 - SpecLeft, RowHeight);
    mq4[size_t(r)] = captionLabel(listFrame, QString(), 3600, top, 495, RowHeight);
    mq5[size_t(r)] = captionLabel(listFrame, QString(), 4080, top, 855, RowHeight);
    mq2[size_t(r)]->setObjectName(elementName("mq2", r));
    mq3[size_t(r)]->setObjectName(elementName("mq3", r));
    mq4[size_t(r)]->setObjectName(elementName("mq4", r));
    mq5[size_t(r)]->setObjectName(elementName("mq5", r));
    mq4[size_t(r)]->setAlignment(Qt::AlignCenter);
    mq5[size_t(r)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mq5[size_t(r)]->setContentsMargins(0, 0, 2, 0);  // the price ends clear of the scroll bar
    mq2[size_t(r)]->setFont(whole::narrowedToFit(mq2[size_t(r)]->font(), WidestName, whole::roomFor(mq2[size_t(r)]) - 3));  // a gap
    whole::narrowToFit(mq3[size_t(r)], WidestSpec);
    whole::narrowToFit(mq5[size_t(r)], WidestPrice);
    ev::onClick(code, [this, r] { mb_Click(r); });
    ev::onMouseDown(code, [this, r](int, int, int, int) { mb_MouseDown(r); });
    ev::onMouseUp(code, [this, r](int, int, int, int) { mb_MouseUp(r); });
  }
  gd1 = named(new QScrollBar(Qt::Vertical, listFrame), "gd1");
  placeTwips(gd1, 4935, RowTop, 225, RowHeight * ListRows);

  an1 = button(Fm1, "an1", QStringLiteral("保 存"), 240, 3120, 855);
  an4 = button(Fm1, "an4", QStringLiteral("刷 新"), 1080, 3120, 855);
  an2 = button(Fm1, "an2", QStringLiteral("删 除"), 1920, 3120, 855);
  an3 = button(Fm1, "an3", QStringLiteral("退 出"), 2760, 3120, 855);
  dy1 = button(Fm1, "dy1", QStringLiteral(" 打印目录表"), 5400, 3840, 1455);

  Li6 = named(new QListWidget(Fm1), "Li6");
  placeTwips(Li6, 3120, 1560, 735, 1320);
  Li6->addItems({QStringLiteral("吨"), QStringLiteral("公斤"), QStringLiteral("斤"), QStringLiteral("个"),
                 QStringLiteral("套"), QStringLiteral("根"), QStringLiteral("件"), QStringLiteral("盒"),
                 QStringLiteral("米")});
  Li6->hide();

  ev::onKeyDown(Tx1, [this](int& k, int s) { Tx1_KeyDown(k, s); });
  ev::onLeave(Tx1, [this] { Tx1_LostFocus(); });
  ev::onKeyDown(Tx2, [this](int& k, int s) { Tx2_KeyDown(k, s); });
  ev::onLeave(Tx2, [this] { Tx2_LostFocus(); });
  ev::onKeyDown(Tx3, [this](int& k, int s) { Tx3_KeyDown(k, s); });
  ev::onLeave(Tx3, [this] { Tx3_LostFocus(); });
  ev::onKeyDown(Tx4, [this](int& k, int s) { Tx4_KeyDown(k, s); });
  ev::onLeave(Tx4, [this] { Tx4_LostFocus(); });
  ev::onKeyDown(Tx5, [this](int& k, int s) { Tx5_KeyDown(k, s); });
  ev::onLeave(Tx5, [this] { Tx5_LostFocus(); });
  ev::onClick(Tx41, [this] { Tx41_Click(); });
  ev::onClick(Li6, [this] { Li6_Click(); });
  ev::onKeyDown(Li6, [this](int& k, int s) { Li6_KeyDown(k, s); });
  ev::onLostFocus(Li6, [this] { Li6_LostFocus(); });
  ev::onChange(gd1, [this] { gd1_Change(); });
  ev::onClick(an1, [this] { an1_Click(); });
  ev::onClick(an2, [this] { an2_Click(); });
  ev::onClick(an3, [this] { an3_Click(); });
  ev::onClick(an4, [this] { an4_Click(); });
  ev::onClick(dy1, [this] { dy1_Click(); });
}

void InventoryWindow::showCatalogue() {
  Fm1->show();
  ItemsDeleted = ItemsChanged = 0;
  la6->clearMessage();
  CatalogueTable = loadCatalogue();
  showCatalogueFromTop();
  Tx1->setFocus();
}

// The catalogue of the month in use for a screen. Items deleted in a visit whose exit could not drop their
// records (a kill, a refused write) are dropped now, as that exit drops them. An earlier month is only looked at.
stock::Catalogue InventoryWindow::loadCatalogue() {
  bool blanked = false;
  stock::Catalogue c = stock::Catalogue::load(&blanked);
  if (!blanked || G().InventoryPastView == -1 ||
      !tidyAtOpening([] { stock::leaveCatalogue(true); }, QStringLiteral("物品目录整理未完成")))
    return c;
  c.clear();
  return stock::Catalogue::load();
}

// The rows at the scroll bar's value: row r shows position value - 12 + r.
void InventoryWindow::showCatalogueRows() {
  const int first = gd1->value() - ListRows;  // 0-based position of row 1
  for (int r = 1; r <= ListRows; ++r) {
    const int i = first + r - 1;
    const bool listed = i >= 0 && i < CatalogueTable.size();
    const stock::CatalogueRow row = listed ? CatalogueTable.row(i) : stock::CatalogueRow{};
    mb[size_t(r)]->setText(listed ? Trim(row.code()) : QString());
    mq2[size_t(r)]->setText(listed ? RTrim(row.name()) : QString());
    mq3[size_t(r)]->setText(listed ? RTrim(row.spec()) : QString());
    mq4[size_t(r)]->setText(listed ? row.unit() : QString());
    whole::show(mq5[size_t(r)], listed ? rowPrice(row.planPrice()) : QString());
  }
}

// The scroll range follows the number of items; the list is shown from the top.
void InventoryWindow::showCatalogueFromTop() {
  const bool blocked = gd1->blockSignals(true);
  gd1->setRange(ListRows, std::max(CatalogueTable.size(), ListRows));
  gd1->setValue(ListRows);
  gd1->blockSignals(blocked);
  showCatalogueRows();
}

void InventoryWindow::gd1_Change() { showCatalogueRows(); }

// Empties the code, model/size and plan price after a save or a deletion; name and unit stay for the next item.
void InventoryWindow::clearItemFields() {
  Entered.Code.clear();
  Entered.Spec.clear();
  Entered.PlanPrice = 0;
  Tx1->clear();
  Tx3->clear();
  Tx5->clear();
  ChangeMode = 0;
  Tx1->setFocus();
}

// The picked item's position, found by its record (printing reorders the rows).
int InventoryWindow::pickedPosition() const {
  if (ItemTableRow >= 0 && ItemTableRow < CatalogueTable.size() &&
      CatalogueTable.row(ItemTableRow).RecordNo == ItemRecordNo)
    return ItemTableRow;
  return CatalogueTable.positionOf(ItemRecordNo);
}

void InventoryWindow::Tx1_KeyDown(int& keyCode, int) {
  la6->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  Tx2->setFocus();
}

void InventoryWindow::Tx1_LostFocus() {
  if (!Fm1->isVisible()) return;
  Entered.Code = stock::fitCode(Tx1->text());
  Tx1->setText(Entered.Code);
  const int picked = ChangeMode == -1 ? pickedPosition() : -1;
  const QString pickedCode = picked >= 0 ? Trim(CatalogueTable.row(picked).code()) : QString();
  if (ChangeMode == -1 && Entered.Code.isEmpty()) {
    Entered.Code = pickedCode;
    Tx1->setText(pickedCode);
    return;
  }
  if (Entered.Code.isEmpty() || !CatalogueTable.hasCode(Entered.Code, picked)) return;
  la6->showMessage(QStringLiteral("已有相同编码"));
  Entered.Code = ChangeMode == -1 ? pickedCode : QString();
  Tx1->setText(Entered.Code);
  Tx1->setFocus();
}

void InventoryWindow::Tx2_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  Tx3->setFocus();
}

void InventoryWindow::Tx2_LostFocus() { Entered.Name = Trim(Tx2->text()); }

void InventoryWindow::Tx3_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  Tx4->setFocus();
}

void InventoryWindow::Tx3_LostFocus() {
  Entered.Spec = stock::fitText(Tx3->text(), 12);
  Tx3->setText(Entered.Spec);
}

void InventoryWindow::Tx4_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  Tx5->setFocus();
}

void InventoryWindow::Tx4_LostFocus() { Entered.Unit = Trim(Tx4->text()); }

void InventoryWindow::Tx41_Click() {
  Li6->show();
  Li6->raise();
  Li6->setFocus();
}

void InventoryWindow::Tx5_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  an1->setFocus();
}

void InventoryWindow::Tx5_LostFocus() {
  if (const std::optional<double> typed = takeFigure(Tx5)) {
    Entered.PlanPrice = *typed;
    Tx5->setText(Entered.PlanPrice != 0 ? plainNumber(Entered.PlanPrice) : QString());
  }
}

void InventoryWindow::Li6_Click() {
  if (QListWidgetItem* item = Li6->currentItem()) {
    Entered.Unit = item->text();
    Tx4->setText(Entered.Unit);
  }
  Li6->hide();
  Tx5->setFocus();
}

void InventoryWindow::Li6_KeyDown(int& keyCode, int) {
  if (keyCode == ev::KeyUp || keyCode == ev::KeyDown) {
    // Up and Down only move the selection; Enter or a click takes it.
    const int row = std::clamp(Li6->currentRow() + (keyCode == ev::KeyUp ? -1 : 1), 0, Li6->count() - 1);
    const bool blocked = Li6->blockSignals(true);
    Li6->setCurrentRow(row);
    Li6->blockSignals(blocked);
    keyCode = 0;
  } else if (keyCode == ev::KeyReturn) {
    keyCode = 0;
    Li6_Click();
  }
}

void InventoryWindow::Li6_LostFocus() { Li6->hide(); }

void InventoryWindow::mb_MouseDown(int row) { setBackground(mb[size_t(row)], QColor(192, 192, 192)); }
void InventoryWindow::mb_MouseUp(int row) { setBackground(mb[size_t(row)], QColor(255, 255, 255)); }

void InventoryWindow::mb_Click(int row) {
  const int i = gd1->value() - ListRows + row - 1;
  la6->clearMessage();
  if (i < 0 || i >= CatalogueTable.size()) {
    // A row without an item: its empty values, and a new item.
    ItemRecordNo = 0;
    ItemTableRow = -1;
    ChangeMode = 0;
    Entered = stock::ItemFields{};
    for (QLineEdit* b : {Tx1, Tx2, Tx3, Tx4, Tx5}) b->clear();
    Tx1->setFocus();
    return;
  }
  const stock::CatalogueRow& r = CatalogueTable.row(i);
  ItemRecordNo = r.RecordNo;
  ItemTableRow = i;
  ChangeMode = -1;
  Entered = {Trim(r.code()), Trim(r.name()), Trim(r.spec()), Trim(r.unit()), r.planPrice()};
  Tx1->setText(Entered.Code);
  Tx2->setText(Entered.Name);
  Tx3->setText(Entered.Spec);
  Tx4->setText(Entered.Unit);
  Tx5->setText(Entered.PlanPrice != 0 ? plainNumber(Entered.PlanPrice) : QString());
  an2->setFocus();
}

void InventoryWindow::an1_Click() {
  if (ChangeMode != -1) {
    if (Entered.Code.isEmpty()) return;
    if (CatalogueTable.size() >= stock::MaxCatalogueItems || G().StockItemCount > stock::MaxCatalogueItems) {
      la6->showMessage(QStringLiteral("存货目录已达20000项,不能再增加。"));
      return;
    }
    CatalogueTable.addItem(Entered);
    ItemsChanged = -1;
    showCatalogueFromTop();
    clearItemFields();
    return;
  }
  if (ask(QStringLiteral("是否保存修改？"), QStringLiteral("存货目录"), Buttons::YesNo, Answer::Yes) != Answer::Yes)
    return;
  const int pos = pickedPosition();
  if (pos < 0) return;
  const QString oldCode = Trim(CatalogueTable.row(pos).code());
  const bool sameCode = Trim(Entered.Code) == oldCode;
  if (!sameCode && stock::itemInUse(ItemRecordNo)) {
    la6->showMessage(QStringLiteral("已使用编码不可修改"));
    Entered.Code = oldCode;
    Tx1->setText(oldCode);
    return;
  }
  CatalogueTable.changeItem(pos, Entered, !sameCode);
  ItemsChanged = -1;
  clearItemFields();
  showCatalogueFromTop();
}

void InventoryWindow::an2_Click() {
  if (ChangeMode != -1) return;
  const int pos = pickedPosition();
  if (pos >= 0) {
    const stock::CatalogueRow& r = CatalogueTable.row(pos);
    Tx1->setText(Trim(r.code()));
    Tx2->setText(Trim(r.name()));
    Tx3->setText(Trim(r.spec()));
    Tx4->setText(Trim(r.unit()));
    Tx5->setText(r.planPrice() != 0 ? plainNumber(r.planPrice()) : QString());
  }
  const bool yes =
      ask(QStringLiteral("确实要删除吗？"), QStringLiteral("存货目录"), Buttons::YesNo, Answer::No) == Answer::Yes;
  if (yes && pos >= 0) {
    if (stock::itemInUse(ItemRecordNo)) {
      la6->showMessage(QStringLiteral("已使用编码不可删除"));
    } else {
      CatalogueTable.deleteItem(pos);
      ItemsDeleted = ItemsChanged = -1;
      showCatalogueFromTop();
    }
  }
  clearItemFields();
}

void InventoryWindow::an4_Click() {
  Entered = stock::ItemFields{};
  for (QLineEdit* b : {Tx1, Tx2, Tx3, Tx4, Tx5}) b->clear();
  ChangeMode = 0;
  Tx1->setFocus();
}

void InventoryWindow::an3_Click() {
  auto leaveCatalogue = [this] {
    Entered.Code.clear();
    Entered.Spec.clear();
    Entered.PlanPrice = 0;
    for (QLineEdit* b : {Tx1, Tx2, Tx3, Tx4, Tx5}) b->clear();
    Fm1->hide();
    leave();
  };
  // The items added, changed or deleted in this visit stay so when a file refuses the leaving; the code order
  // is stored at the next leaving, deleted items are dropped at the next opening.
  storeOnLeaving([this] { stock::leaveCatalogue(ItemsDeleted == -1); }, leaveCatalogue,
                 ItemsChanged == -1 ? QStringLiteral("物品已保存，物品目录整理未完成") : QString());
  ItemsDeleted = ItemsChanged = 0;
  leaveCatalogue();
}

void InventoryWindow::dy1_Click() {
  std::vector<stock::CatalogueRow> printed;
  if (stock::printCatalogue(printed)) CatalogueTable.replaceRows(std::move(printed));
}
