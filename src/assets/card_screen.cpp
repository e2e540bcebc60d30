// vorn11: the asset card Fm1. Command 52 appends new cards; command 53 loads a card of the asset list,
// saves its changes into the same record or deletes it, and returns to the list.
#include <QFont>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "assets/asset_cards.h"
#include "assets/asset_dates.h"
#include "assets/asset_table.h"
#include "assets/asset_window.h"
#include "assets/card_resort.h"
#include "common/amount_text.h"
#include "common/events.h"
#include "common/file_guard.h"
#include "common/geometry.h"
#include "common/text_box.h"
#include "common/whole_text.h"
#include "common/placed_controls.h"
#include "common/numbers.h"
#include "platform/dialogs.h"
#include "platform/print_device.h"
#include "platform/write_journal.h"
#include "store/asset_period_record.h"
#include "store/files.h"
#include "store/globals.h"

namespace {

const QString CardTitle = QStringLiteral("固定资产卡片");

QLabel* caption(QWidget* parent, const QString& text, int top, int left = 120, int width = 1335) {
  auto* l = placed<QLabel>(parent, QString(), left, top, width, 255);
  l->setText(text);
  return l;
}

// Sets the current row without reporting a choice.
void selectQuietly(QListWidget* list, int row) {
  const bool blocked = list->blockSignals(true);
  list->setCurrentRow(row);
  list->blockSignals(blocked);
}

}  // namespace

void FixedAssetWindow::buildCardFrame() {
  Fm1 = placed<QFrame>(this, "Fm1", 2400, 600, 6975, 5925);
  Fm1->setFrameShape(QFrame::Box);
  Fm1->setAutoFillBackground(true);
  Fm1->hide();
  bq1 = placed<QLabel>(Fm1, "bq1", 120, 180, 6700, 330);
  setFontOf(bq1, 12, true);
  // The title on the line of the month, left of it.
  Label1 = placed<QLabel>(Fm1, "Label1", 1080, 600, 1395, 300);
  Label1->setText(CardTitle);
  setFontOf(Label1, 10.5, true);
  La16 = placed<QLabel>(Fm1, "La16", 2520, 720, 600, 255);
  caption(Fm1, QStringLiteral("年"), 720, 3120, 240)->setObjectName(QStringLiteral("Label5"));
  La17 = placed<QLabel>(Fm1, "La17", 3360, 720, 240, 255);
  caption(Fm1, QStringLiteral("月"), 720, 3600, 240)->setObjectName(QStringLiteral("Label4"));
  bq2 = placed<MessageLabel>(Fm1, "bq2", 3960, 960, 2775, 735);
  bq2->setWordWrap(true);
  bq2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFontOf(bq2, 10.5, false);
  QPalette purple = bq2->palette();
  purple.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x80));
  bq2->setPalette(purple);

  struct Field {
    QLineEdit** box;
    const char* name;
    const char* caption;
    int top;
  };
  const Field fields[] = {
      {&Tx1, "Tx1", "固定资产编码", 960},   {&Tx2, "Tx2", "固定资产名称", 1200}, {&Tx4, "Tx4", "  型号 规格", 1440},
      {&Tx5, "Tx5", "  类 别", 1695},       {&Tx6, "Tx6", "计量单位", 1920},     {&Tx7, "Tx7", "数量", 2160},
      {&Tx8, "Tx8", " 购建日期", 2400},     {&Tx9, "Tx9", " 起用日期", 2640},    {&Tx10, "Tx10", "固定资产原值", 2880},
      {&Tx11, "Tx11", "折旧方法", 3120},    {&Tx12, "Tx12", "使用年限", 3360},   {&Tx13, "Tx13", "净残值率", 3600},
      {&Tx14, "Tx14", "使用部门", 3855},    {&Tx15, "Tx15", "使用及折旧状态", 4095}, {&Tx16, "Tx16", "  备 注", 4800},
  };
  // The notes box reaches into the card's blank right part: notes of their 25 characters at the narrowest type.
  for (const Field& f : fields) {
    caption(Fm1, QString::fromUtf8(f.caption), f.top);
    *f.box = placed<TextBox>(Fm1, QString::fromLatin1(f.name), 1440, f.top, f.box == &Tx16 ? 3480 : 2415, 270);
  }
  // A box reaches a few pixels into the one under it: each lies over the next, whose text begins lower in
  // it, so that no text loses its foot to the frame of the box below.
  for (auto f = std::rbegin(fields); f != std::rend(fields); ++f) (*f->box)->raise();
  // What each box takes: the characters its field keeps (a name of 20 bytes ten Chinese ones), a date's ten, the
  // longest of the names a pick list shows; the figures of a value to the cent, of the years whole, of a quantity and
  // a rate as typed.
  limitTyping(Tx1, 12);
  for (QLineEdit* name : {Tx2, Tx4, Tx5, Tx14}) limitTyping(name, 10);
  limitTyping(Tx6, 3);
  limitTyping(Tx7, Figures{8, 7, 9});  // as typed, in the 9 characters the register prints before the unit
  limitTyping(Tx10, Figures{12, 2});  // 999,999,999,999.99: the 18 places the depreciation tables print a value in
  for (QLineEdit* date : {Tx8, Tx9}) limitTyping(date, 10);
  limitTyping(Tx12, Figures{3, 0}.from(1).upTo(MaxLifeYears));  // whole years, as the card is saved with them
  limitTyping(Tx13, unroundedFigures(1).from(0).below(1));  // a rate as typed: 0.05, 0.035
  limitTyping(Tx16, 25);
  const auto longest = [](QString (*name)(int)) {
    qsizetype n = 0;
    for (int k = 1; k <= 3; ++k) n = std::max(n, name(k).size());
    return int(n);
  };
  limitTyping(Tx11, longest(methodName));
  limitTyping(Tx15, longest(statusName));

  struct Drop {
    QLabel** button;
    const char* name;
    int top;
    QLineEdit* box;
  };
  const Drop drops[] = {{&Tx41, "Tx41", 1695, Tx5}, {&Tx61, "Tx61", 1920, Tx6}, {&Tx111, "Tx111", 3120, Tx11},
                        {&tx141, "tx141", 3855, Tx14}, {&Tx151, "Tx151", 4095, Tx15}};
  for (const Drop& d : drops) {
    d.box->setTextMargins(0, 0, twipsToPixels(1440 + 2415 - 3680), 0);  // the text ends before the drop button
    *d.button = placed<QLabel>(Fm1, QString::fromLatin1(d.name), 3680, d.top + 60, 160, 135);
    (*d.button)->setText(QStringLiteral("┄"));
    whole::narrowToFit(*d.button, (*d.button)->text());  // "┄" whole in its small box
    (*d.button)->setCursor(Qt::PointingHandCursor);
  }

  struct List {
    QListWidget** list;
    const char* name;
    int top, width, height;
    QStringList items;
  };
  const List lists[] = {
      {&Li2, "Li2", 1695, 1575, 1110, {}},
      {&Li6, "Li6", 1920, 735, 780, {QStringLiteral("台"), QStringLiteral("辆"), QStringLiteral("平米"), QStringLiteral("套")}},
      {&Li3, "Li3", 3120, 1455, 570, {methodName(1), methodName(2), methodName(3)}},
      {&Li4, "Li4", 3855, 1695, 930, {}},
      {&Li5, "Li5", 4095, 1935, 570, {statusName(1), statusName(2), statusName(3)}},
  };
  for (const List& l : lists) {
    *l.list = placed<QListWidget>(Fm1, QString::fromLatin1(l.name), 3120, l.top, l.width, l.height);
    (*l.list)->addItems(l.items);
    (*l.list)->hide();
  }

  an1 = placed<QPushButton>(Fm1, "an1", 120, 5400, 855, 375);
  an1->setText(QStringLiteral("保 存"));
  an4 = placed<QPushButton>(Fm1, "an4", 1080, 5400, 855, 375);
  an4->setText(QStringLiteral("刷 新"));
  an2 = placed<QPushButton>(Fm1, "an2", 2040, 5400, 855, 375);
  an2->setText(QStringLiteral("删 除"));
  an3 = placed<QPushButton>(Fm1, "an3", 3000, 5400, 855, 375);
  an3->setText(QStringLiteral("退 出"));
  an2->hide();
  an4->hide();
  for (QListWidget* l : {Li2, Li3, Li4, Li5, Li6}) l->raise();
  wireCard();
}

void FixedAssetWindow::wireCard() {
  ev::onClick(an1, [this] { an1_Click(); });
  ev::onClick(an2, [this] { an2_Click(); });
  ev::onClick(an3, [this] { an3_Click(); });
  ev::onClick(an4, [this] { an4_Click(); });

  // Enter confirms a box and moves on; these boxes take their field when the focus leaves them.
  for (QLineEdit* box : {Tx1, Tx2, Tx4, Tx6, Tx7, Tx8, Tx9, Tx10, Tx12, Tx13, Tx16})
    ev::onKeyDown(box, [this, box](int& keyCode, int) {
      if (box == Tx1 || box == Tx8 || box == Tx9) clearCardMessage();
      if (keyCode != ev::KeyReturn) return;
      keyCode = 0;
      enterIn(box);
    });
  ev::onLostFocus(Tx1, [this] { Tx1_LostFocus(); });
  ev::onLostFocus(Tx2, [this] { state.Card.AssetName = Trim(Tx2->text()); });
  ev::onLostFocus(Tx4, [this] {
    state.Card.AssetModel = Trim(Tx4->text());
    if (G().CommandCode == 52) openPick(Pick::Category);
  });
  ev::onLostFocus(Tx6, [this] { state.Card.AssetUnit = Trim(Tx6->text()); });
  // A figure box takes its figure and shows it as kept (a blank box stays blank); one it refuses leaves the card's
  // figure as it was.
  const auto takeInto = [](QLineEdit* box, auto& field) {
    if (const std::optional<double> typed = takeFigure(box)) {
      field = static_cast<std::remove_reference_t<decltype(field)>>(*typed);
      if (!Trim(box->text()).isEmpty()) box->setText(generalNumber(field));
    }
  };
  ev::onLostFocus(Tx7, [this, takeInto] { takeInto(Tx7, state.Card.AssetQuantity); });
  ev::onLostFocus(Tx8, [this] { Tx8_LostFocus(); });
  ev::onLostFocus(Tx9, [this] { Tx9_LostFocus(); });
  ev::onLostFocus(Tx10, [this, takeInto] { takeInto(Tx10, state.Card.OriginalValue); });
  ev::onLostFocus(Tx12, [this, takeInto] { takeInto(Tx12, state.Card.LifeYears); });
  ev::onLostFocus(Tx13, [this, takeInto] {
    takeInto(Tx13, state.Card.ResidualRate);
    clearCardMessage();
    if (G().CommandCode == 52) openPick(Pick::Department);
  });
  ev::onLostFocus(Tx16, [this] { state.Card.AssetNotes = Trim(Tx16->text()); });

  ev::onGotFocus(Tx8, [this] { showHint(QStringLiteral("按日期格式输入:####-##-##")); });
  ev::onGotFocus(Tx13, [this] { showHint(QStringLiteral("用小数表示,如0.05。")); });
  ev::onGotFocus(Tx5, [this] {
    if (G().CommandCode == 52) openPick(Pick::Category, true);
  });
  ev::onGotFocus(Tx11, [this] {
    if (G().CommandCode == 52) openPick(Pick::Method);
  });
  ev::onGotFocus(Tx14, [this] {
    if (G().CommandCode == 52 && G().AssetDepartmentCount >= 2) openPick(Pick::Department);
  });
  ev::onGotFocus(Tx15, [this] {
    if (G().CommandCode == 52) openPick(Pick::Status);
  });

  const std::pair<QLabel*, Pick> drops[] = {{Tx41, Pick::Category}, {Tx61, Pick::Unit}, {Tx111, Pick::Method},
                                            {tx141, Pick::Department}, {Tx151, Pick::Status}};
  for (const auto& [button, p] : drops) ev::onClick(button, [this, p = p] { openPick(p); });
  for (Pick p : {Pick::Category, Pick::Unit, Pick::Method, Pick::Department, Pick::Status}) {
    QListWidget* list = listOf(p);
    ev::onPick(list, [this, p] { pick(p); });
    ev::onKeyDown(list, [this, p](int& keyCode, int) { pickKey(p, keyCode); });
    ev::onLostFocus(list, [list] { list->hide(); });
  }
}

// ---- Fields ----

bool FixedAssetWindow::canSave() const { return !an1->isHidden(); }

void FixedAssetWindow::enterIn(QLineEdit* box) {
  if (box == Tx8 && !readBuildDate()) return;
  if (box == Tx9 && !readStartDate()) return;
  if (G().CommandCode == 53) {
    if (canSave()) an1->setFocus();
    return;
  }
  if (box == Tx1) Tx2->setFocus();
  else if (box == Tx2) Tx4->setFocus();
  else if (box == Tx4) openPick(Pick::Category);
  else if (box == Tx6) Tx7->setFocus();
  else if (box == Tx7) Tx8->setFocus();
  else if (box == Tx8) Tx9->setFocus();
  else if (box == Tx9) Tx10->setFocus();
  else if (box == Tx10) openPick(Pick::Method);
  else if (box == Tx12) Tx13->setFocus();
  else if (box == Tx13) openPick(Pick::Department);
  else if (box == Tx16) an1->setFocus();
}

void FixedAssetWindow::showHint(const QString& hint) {
  if (!noteStands()) bq2->showMessage(hint);
}

void FixedAssetWindow::clearCardMessage() {
  if (!noteStands()) bq2->clearMessage();
}

void FixedAssetWindow::Tx1_LostFocus() {
  clearCardMessage();
  CardFields& c = state.Card;
  c.AssetCode = cutAssetCode(Tx1->text());
  Tx1->setText(c.AssetCode);
  if (c.AssetCode.isEmpty()) return;
  const bool changing = G().CommandCode == 53;
  const int rows = std::min(state.AssetTableCount, int(state.AssetTable.size()));
  for (int r = 1; r < rows; ++r) {
    if (changing && r == state.CardTableRow) continue;
    if (state.codeOf(r) != c.AssetCode) continue;
    c.AssetCode.clear();
    Tx1->clear();
    bq2->showMessage(QStringLiteral("已有相同编码"));
    return;
  }
}

bool FixedAssetWindow::readBuildDate() {
  if (readDate(Tx8->text(), &state.Card.BuildDate)) return true;
  state.Card.BuildDate = 0;
  Tx8->clear();
  return false;
}

void FixedAssetWindow::Tx8_LostFocus() {
  readBuildDate();
  clearCardMessage();
}

bool FixedAssetWindow::readStartDate() {
  Globals& g = G();
  clearCardMessage();
  double date = 0;
  QString refused;
  if (!readDate(Tx9->text(), &date)) {
    refused = QStringLiteral("按日期格式输入:XXXX-XX-XX");
  } else {
    int ys = 0, ms = 0;
    yearMonthOf(date, &ys, &ms);
    if (12 * ys + ms > 12 * g.FixedAssetYear + g.FixedAssetMonth || ys < g.FixedAssetYear - 50)
      refused = QStringLiteral("日期输入错误");
  }
  if (refused.isEmpty()) {
    state.Card.StartDate = date;
    return true;
  }
  bq2->showMessage(refused);
  state.Card.StartDate = 0;
  Tx9->clear();
  return false;
}

void FixedAssetWindow::Tx9_LostFocus() { readStartDate(); }

// ---- Pick lists ----

QListWidget* FixedAssetWindow::listOf(Pick p) const {
  switch (p) {
    case Pick::Category: return Li2;
    case Pick::Unit: return Li6;
    case Pick::Method: return Li3;
    case Pick::Department: return Li4;
    case Pick::Status: return Li5;
  }
  return Li2;
}

// Shows a pick list and gives it the focus. With no category (no department) to pick, the focus moves on
// to the unit (to the status list) instead.
void FixedAssetWindow::openPick(Pick p, bool selectFirst) {
  if (p == Pick::Category && G().AssetCategoryCount < 2) {
    Tx6->setFocus();
    return;
  }
  if (p == Pick::Department && G().AssetDepartmentCount < 2) p = Pick::Status;
  QListWidget* list = listOf(p);
  selectQuietly(list, selectFirst && list->count() > 0 ? 0 : -1);
  list->show();
  list->raise();
  list->setFocus();
}

// Up and Down only move the selection; Enter picks it, as a click on an entry does.
void FixedAssetWindow::pickKey(Pick p, int& keyCode) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  pick(p);
}

void FixedAssetWindow::pick(Pick p) {
  QListWidget* list = listOf(p);
  const int i = list->currentRow();
  if (!list->isVisible() || i < 0) return;
  CardFields& c = state.Card;
  QLineEdit* box = nullptr;
  QWidget* next = nullptr;
  switch (p) {
    case Pick::Category:
      if (i >= state.ListEntries.size()) return;
      c.AssetCategory = state.ListEntries.Numbers[size_t(i)];
      box = Tx5;
      box->setText(Trim(state.ListEntries.Names[size_t(i)]));
      next = Tx6;
      break;
    case Pick::Unit:
      c.AssetUnit = list->item(i)->text();
      box = Tx6;
      box->setText(c.AssetUnit);
      next = Tx7;
      break;
    case Pick::Method:
      c.DepreciationMethod = i + 1;
      box = Tx11;
      box->setText(list->item(i)->text());
      next = Tx12;
      break;
    case Pick::Department:
      if (i >= state.GroupEntries.size()) return;
      c.AssetDepartment = state.GroupEntries.Numbers[size_t(i)];
      box = Tx14;
      box->setText(Trim(state.GroupEntries.Names[size_t(i)]));
      break;
    case Pick::Status:
      c.AssetStatus = i + 1;
      box = Tx15;
      box->setText(list->item(i)->text());
      next = Tx16;
      break;
  }
  if (G().CommandCode == 53)
    next = canSave() ? static_cast<QWidget*>(an1) : box;
  else if (p == Pick::Department) {
    openPick(Pick::Status);
    list->hide();
    return;
  }
  next->setFocus();
  list->hide();
}

// ---- Load, save, delete, refresh, exit ----

void FixedAssetWindow::kap() {
  Globals& g = G();
  const int r = g.LoopIndex;
  state.CardRecordNo = state.AssetTable[size_t(r)].RecordNo;
  state.CardTableRow = r;
  g.LoopIndex = state.AssetTableCount - 1;
  const CardFields c = cardFieldsOf(files().read(GZC_FILE, state.CardRecordNo));
  Tx1->setText(c.AssetCode);
  Tx2->setText(c.AssetName);
  Tx4->setText(c.AssetModel);
  Tx6->setText(c.AssetUnit);
  Tx16->setText(c.AssetNotes);
  Tx7->setText(generalNumber(c.AssetQuantity));
  Tx10->setText(generalNumber(c.OriginalValue));
  Tx13->setText(generalNumber(c.ResidualRate));
  Tx8->setText(dateText(c.BuildDate));
  Tx9->setText(dateText(c.StartDate));
  Tx12->setText(QString::number(c.LifeYears));
  state.Card = c;
  Tx5->setText(Trim(EntryNames(state.ListEntries).of(c.AssetCategory)));
  Tx11->setText(methodName(c.DepreciationMethod));
  Tx14->setText(Trim(EntryNames(state.GroupEntries).of(c.AssetDepartment)));
  Tx15->setText(statusName(c.AssetStatus));
}

// Why the card cannot be saved as it stands, or nothing.
QString FixedAssetWindow::refusal() const {
  const CardFields& c = state.Card;
  if (c.AssetCode.isEmpty() || c.StartDate == 0 || ToCents(c.OriginalValue) == 0 || c.DepreciationMethod == 0 ||
      c.LifeYears == 0 || c.AssetStatus == 0)
    return QStringLiteral("编码不能为空或缺少项目");
  if (c.LifeYears < 1 || c.LifeYears > MaxLifeYears) return QStringLiteral("使用年限应为1至180年");
  if (!(c.ResidualRate >= 0 && c.ResidualRate < 1)) return QStringLiteral("净残值率用小数表示,应不小于0且小于1");
  if (G().CommandCode == 52 && state.AssetTableCount > MaxAssetCards)
    return QStringLiteral("本月固定资产卡片已满2800张");
  return QString();
}

void FixedAssetWindow::an1_Click() {
  bq2->clearMessage();
  const QString refused = refusal();
  if (!refused.isEmpty()) {
    bq2->showMessage(refused);
    return;
  }
  if (G().CommandCode == 53)
    saveChanged();
  else if (G().CommandCode == 52)
    saveNew();
}

void FixedAssetWindow::saveChanged() {
  if (ask(QStringLiteral("是否保存修改？"), CardTitle, Buttons::YesNo, Answer::Yes) != Answer::Yes) return;
  Globals& g = G();
  const CardFields& c = state.Card;
  QByteArray record = files().read(GZC_FILE, state.CardRecordNo);
  putCardFields(record, c);
  writeCard(state.CardRecordNo, record);
  state.CardsChanged = -1;

  const AssetRowFigures was = state.figuresOf(state.CardTableRow);
  state.addToTotals(was.Value, was.Accumulated, was.NetValueOrMonthDepreciation, -1);
  state.storeCard(state.CardRecordNo, record);
  describeCard(state.setTexts(state.CardTableRow), c, EntryNames(state.ListEntries), EntryNames(state.GroupEntries));
  // The accumulated depreciation by ljzj, the whole depreciable amount once the life is used up; the net value
  // beside it.
  int startYear = 0, startMonth = 0;
  yearMonthOf(c.StartDate, &startYear, &startMonth);
  state.row(state.CardTableRow).Accumulated = 0;
  ljzj(state.CardTableRow, startYear, startMonth);
  AssetTableRow& row = state.row(state.CardTableRow);
  if (lifeUsedUp(basisOf(c, g.FixedAssetYear, g.FixedAssetMonth)))
    row.Accumulated = c.OriginalValue - c.OriginalValue * c.ResidualRate;
  row.NetValueOrMonthDepreciation = c.OriginalValue - row.Accumulated;
  state.addToTotals(c.OriginalValue, row.Accumulated, row.NetValueOrMonthDepreciation);
  showTableTop();
}

void FixedAssetWindow::saveNew() {
  Globals& g = G();
  const int slot = g.AssetRecordCount;
  // The card, then the count that makes it part of the month; a failure puts both files back.
  WriteJournal journal;
  QByteArray record = files().read(GZC_FILE, slot);
  putCardFields(record, state.Card);
  files().write(GZC_FILE, slot, record);
  QByteArray period = files().read(GZFY_FILE, g.FixedAssetPeriodIndex);
  codec::setInt(period, AssetPeriodRecord::At::AssetRecordCount, ClampToInt16(slot + 1));
  files().write(GZFY_FILE, g.FixedAssetPeriodIndex, period);
  journal.keep();

  state.CardsChanged = -1;
  state.setTexts(state.AssetTableCount).Code = state.Card.AssetCode;
  ++state.AssetTableCount;
  g.AssetRecordCount = slot + 1;
  clearCard();
  Tx1->setFocus();
}

void FixedAssetWindow::an2_Click() {
  if (G().CommandCode != 53) return;
  if (ask(QStringLiteral("确实要删除吗？"), CardTitle, Buttons::YesNo, Answer::No) != Answer::Yes) return;
  deleteCard(state.CardRecordNo);  // the exit drops the blank card, or the next opening does
  state.CardsChanged = -1;

  const int r = state.CardTableRow;
  if (r >= 1 && r < state.AssetTableCount) {
    const AssetRowFigures row = state.figuresOf(r);
    state.addToTotals(row.Value, row.Accumulated, row.NetValueOrMonthDepreciation, -1);
    state.AssetTable.erase(state.AssetTable.begin() + r);
    --state.AssetTableCount;
  }
  bq2->clearMessage();
  clearCard();
  showTableTop();
}

void FixedAssetWindow::clearCard() {
  state.Card = CardFields{};
  for (QLineEdit* box : {Tx1, Tx2, Tx4, Tx5, Tx6, Tx7, Tx8, Tx9, Tx10, Tx11, Tx12, Tx13, Tx14, Tx15, Tx16})
    box->clear();
}

void FixedAssetWindow::an4_Click() {
  bq2->clearMessage();
  clearCard();
  Tx1->setFocus();
}

void FixedAssetWindow::an3_Click() {
  bq2->clearMessage();
  clearCard();
  if (G().CommandCode == 53) {
    Fm1->hide();
    Fm33->show();
    return;
  }
  leaveCardCommand();
}

// Leaving command 52: the card file is put in order when cards were saved, then back to the main window.
void FixedAssetWindow::leaveCardCommand() {
  auto leaveCards = [this] {
    an4->hide();
    Li2->clear();
    Li4->clear();
    Fm1->hide();
    leave();
    emptyTable();
  };
  // The cards saved stay saved when the file cannot be put in order; the next leaving puts it in order.
  storeOnLeaving([this] { if (state.CardsChanged == -1) resortCardFile(); }, leaveCards,
                 QStringLiteral("卡片已保存，卡片整理未完成"));
  state.CardsChanged = 0;
  leaveCards();
}

// Fills the card's category and department pick lists (52, 53) from the state's lists.
void FixedAssetWindow::fillCardLists() {
  Globals& g = G();
  La16->setText(QString::number(g.FixedAssetYear));
  La17->setText(QString::number(g.FixedAssetMonth));
  QStringList categories, departments;
  const EntryList& c = state.ListEntries;
  for (int i = 0; i < c.size(); ++i) categories << entryItemText(c.Numbers[size_t(i)], c.Names[size_t(i)], QStringLiteral(" "));
  const EntryList& d = state.GroupEntries;
  for (int i = 0; i < d.size(); ++i) departments << entryItemText(d.Numbers[size_t(i)], d.Names[size_t(i)], QStringLiteral(" "));
  Li2->clear();
  Li2->addItems(categories);
  Li4->clear();
  Li4->addItems(departments);
}
