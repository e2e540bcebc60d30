// vorn11: the window, its frames, the activation and dispatch, the category and department lists,
// the administrator password and the month close.
#include "assets/asset_window.h"

#include <QFont>
#include <QPalette>

#include "common/window.h"
#include "assets/asset_month_close.h"
#include "assets/asset_table.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/list_box.h"
#include "common/placed_controls.h"
#include "common/numbers.h"
#include "common/passwords.h"
#include "platform/dialogs.h"
#include "store/asset_card_record.h"
#include "store/asset_period_record.h"
#include "store/record_bytes.h"
#include "store/files.h"
#include "store/globals.h"

namespace {

const QString Title = QStringLiteral("固定资产管理");

QLabel* text(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
             int height = 255) {
  auto* l = placed<QLabel>(parent, name, left, top, width, height);
  l->setText(caption);
  return l;
}

QFrame* frame(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  auto* f = placed<QFrame>(parent, name, left, top, width, height);
  f->setFrameShape(QFrame::Box);
  f->setAutoFillBackground(true);
  f->hide();
  return f;
}

void setBackground(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

void setTextColor(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

}  // namespace

FixedAssetWindow::FixedAssetWindow() : Window(QStringLiteral("vorn11")) {
  setWindowTitle(Title);
  setFixedSize(twipsToPixels(12120), twipsToPixels(8655));
  buildCardFrame();
  buildListFrame();
  buildPasswordFrame();
  buildTableFrame();
}

void FixedAssetWindow::buildListFrame() {
  fm2 = frame(this, "fm2", 2280, 960, 6855, 4335);
  setBackground(fm2, QColor(0xC0, 0xC0, 0xC0));
  bq4 = text(fm2, "bq4", QString(), 240, 120, 4000, 300);
  bq5 = text(fm2, "bq5", QString(), 240, 480, 4000, 300);
  setFontOf(bq5, 10.5, true);
  Li1 = placed<QListWidget>(fm2, "Li1", 240, 840, 3000, 3240);
  bq9 = text(fm2, "bq9", QStringLiteral("(点击列表项可以删除)"), 3480, 840, 3200, 300);
  setTextColor(bq9, QColor(0x80, 0x00, 0x80));
  bq9->hide();
  bq11 = text(fm2, "bq11", QString(), 3480, 1380, 1440, 300);
  Te1 = placed<QLineEdit>(fm2, "Te1", 4920, 1335, 600, 330);
  Te1->setMaxLength(3);
  bq12 = text(fm2, "bq12", QString(), 3480, 1860, 2600, 300);
  Te2 = placed<QLineEdit>(fm2, "Te2", 3480, 2190, 2400, 330);
  Te2->setMaxLength(8);
  bq3 = placed<MessageLabel>(fm2, "bq3", 3480, 2700, 3240, 300);
  setTextColor(bq3, Qt::red);
  am1 = button(fm2, "am1", QStringLiteral("退  出"), 4560, 3480, 1335, 450);

  ev::onKeyDown(Te1, [this](int& k, int s) { Te1_KeyDown(k, s); });
  ev::onKeyDown(Te2, [this](int& k, int s) { Te2_KeyDown(k, s); });
  ev::onLostFocus(Te1, [this] { Te1_LostFocus(); });
  ev::onLostFocus(Te2, [this] { Te2_LostFocus(); });
  ev::onClick(Li1, [this] { Li1_Click(); });
  ev::onClick(am1, [this] { am1_Click(); });
}

void FixedAssetWindow::buildPasswordFrame() {
  fm4 = frame(this, "fm4", 4080, 3240, 3735, 1815);
  bq8 = text(fm4, "bq8", QString(), 240, 180, 3300, 330);
  setFontOf(bq8, 10.5, true);
  bq6 = text(fm4, "bq6", QString(), 240, 780, 1200, 300);
  wb29 = placed<QLineEdit>(fm4, "wb29", 1440, 735, 1800, 330);
  wb29->setMaxLength(6);
  wb29->setEchoMode(QLineEdit::Password);
  wb29->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // each character as "*"
  an6 = text(fm4, "an6", QStringLiteral("   确 定"), 480, 1320, 1200, 300);
  bq7 = text(fm4, "bq7", QStringLiteral("   退 出"), 1920, 1320, 1200, 300);
  for (QLabel* l : {an6, bq7}) l->setCursor(Qt::PointingHandCursor);

  ev::onClick(an6, [this] { an6_Click(); });
  ev::onClick(bq7, [this] { bq7_Click(); });
  ev::onKeyDown(wb29, [this](int& k, int s) { wb29_KeyDown(k, s); });
}

// ---- Activation and dispatch ----

void FixedAssetWindow::activateCommon() {
  Globals& g = G();
  for (QWidget* f : {static_cast<QWidget*>(Fm1), static_cast<QWidget*>(fm2), static_cast<QWidget*>(fm4),
                     static_cast<QWidget*>(Fm33)})
    f->hide();
  for (QListWidget* l : {Li2, Li3, Li4, Li5, Li6}) l->hide();
  bb19->setText(QStringLiteral(" "));
  ww20->setText(QStringLiteral(" "));
  state.RegisterGroupName = QStringLiteral(" ");
  ww21->setText(QStringLiteral(" "));
  bq1->setText(g.UnitName);
  bq4->setText(g.UnitName);
  state.CardsChanged = 0;
  ww17->setText(g.UnitName);
  ww18->setText(QString::number(g.FixedAssetYear));
  ww19->setText(QString::number(g.FixedAssetMonth));
}

void FixedAssetWindow::Form_Activate() {
  activateCommon();
  Globals& g = G();
  switch (g.CommandCode) {
    case 511: openList(EntryListKind::Categories); break;
    case 512: openList(EntryListKind::Departments); break;
    case 513:
    case 514:
      if (g.CommandCode == 514) state.NewPasswordAwaited = 0;
      fm4->show();
      bq8->setText(g.CommandCode == 513 ? QStringLiteral(" 固定资产管理") : QStringLiteral("设置或修改固定资产管理密码"));
      setFontOf(bq6, bq6->font().pointSizeF(), false);
      bq6->setText(g.CommandCode == 513 ? QStringLiteral("管理员密码") : QStringLiteral("输入原密码"));
      wb29->setFocus();
      break;
    case 515: closeMonth(); break;
    case 52: {
      Fm1->show();
      an4->show();
      // The codes of every slot, for the test of a code already used.
      const int cardSlots = std::max(g.AssetRecordCount - 1, 0);
      const RecordBytes gzc = readCardsAndLists(state, cardSlots);
      for (int k = 1; k <= cardSlots; ++k) state.setTexts(k).Code = Trim(gzc.text(k, AssetCardRecord::At::AssetCode, 18));
      state.AssetTableCount = cardSlots + 1;
      fillCardLists();
      Tx1->setFocus();
      break;
    }
    case 53:
      setUpTableScreen();
      buildAssetListScreen();
      break;
    case 541:
    case 544:
      setUpTableScreen();
      openDepreciationTable();
      break;
    case 542:
    case 543: openGroupedTable(); break;
    case 551:
    case 552: openRegisterCommand(); break;
    default: break;
  }
}

void FixedAssetWindow::leave() {
  hideWindow(*this);
  returnToMainWindow();
}

EntryListKind FixedAssetWindow::listKind() const {
  const int code = G().CommandCode;
  return code == 512 || code == 551 ? EntryListKind::Departments : EntryListKind::Categories;
}

// ---- Categories (511) and departments (512) ----

void FixedAssetWindow::openList(EntryListKind kind) {
  const bool categories = kind == EntryListKind::Categories;
  fm2->show();
  bq9->show();
  for (QWidget* w : {static_cast<QWidget*>(bq11), static_cast<QWidget*>(bq12), static_cast<QWidget*>(Te1),
                     static_cast<QWidget*>(Te2)})
    w->show();
  bq11->setText(categories ? QStringLiteral("类别编号:") : QStringLiteral("部门编号:"));
  bq12->setText(categories ? QStringLiteral("固定资产类别名称:") : QStringLiteral("使用部门名称:"));
  bq5->setText(categories ? QStringLiteral("固定资产分类（1--99）") : QStringLiteral("固定资产使用部门（1--99）"));
  // A new visit starts with an empty entry, so nothing typed for one list reaches the other.
  bq3->clearMessage();
  Te1->clear();
  Te2->clear();
  state.TypedEntryNumber = 0;
  state.TypedEntryName.clear();
  state.ListEntries = readEntryList(kind);
  showListItems();
  Te1->setFocus();
}

void FixedAssetWindow::showListItems() {
  QStringList rows;
  const EntryList& l = state.ListEntries;
  for (int i = 0; i < l.size(); ++i) rows << entryItemText(l.Numbers[size_t(i)], l.Names[size_t(i)], QStringLiteral("．"));
  fillList(Li1, rows);
}

void FixedAssetWindow::Te1_KeyDown(int& keyCode, int) {
  bq3->clearMessage();
  if (keyCode == ev::KeyReturn) {
    keyCode = 0;
    Te2->setFocus();
  }
}

void FixedAssetWindow::Te2_KeyDown(int& keyCode, int) {
  bq3->clearMessage();
  if (keyCode == ev::KeyReturn) {
    keyCode = 0;
    Te1->setFocus();
  }
}

void FixedAssetWindow::Te1_LostFocus() {
  const int code = G().CommandCode;
  if ((code != 511 && code != 512) || !fm2->isVisible()) return;
  bq3->clearMessage();
  switch (takeEntryNumber(Te1->text(), state.ListEntries, &state.TypedEntryNumber)) {
    case EntryNumberCheck::Accepted: break;
    case EntryNumberCheck::OutOfRange: Te1->clear(); break;
    case EntryNumberCheck::Duplicate:
      Te1->clear();
      bq3->showMessage(QStringLiteral("类别编号重复"));
      break;
  }
}

void FixedAssetWindow::Te2_LostFocus() {
  const int code = G().CommandCode;
  if ((code != 511 && code != 512) || !fm2->isVisible()) return;
  insertTypedEntry();
}

bool FixedAssetWindow::insertTypedEntry() {
  bq3->clearMessage();
  state.TypedEntryName = Trim(Te2->text());
  if (state.TypedEntryName.isEmpty() || state.TypedEntryNumber < 1 || state.TypedEntryNumber > 99) {
    bq3->showMessage(QStringLiteral("未输入编号或名称"));
    return false;
  }
  EntryList list = state.ListEntries;
  insertEntry(list, state.TypedEntryNumber, state.TypedEntryName);
  const QString failed = storeEntryList(listKind(), list);
  state.ListEntries = readEntryList(listKind());
  showListItems();
  if (!failed.isEmpty()) {
    bq3->showMessage(cannotWriteMessage(failed));
    return false;
  }
  state.TypedEntryNumber = 0;
  state.TypedEntryName.clear();
  Te1->clear();
  Te2->clear();
  return true;
}

void FixedAssetWindow::Li1_Click() {
  const int code = G().CommandCode;
  const int p = Li1->currentRow();
  if (p < 0) return;
  if (code == 551 || code == 552) {
    pickRegisterGroup(p);
    return;
  }
  if (code == 511 || code == 512) {
    if (p < state.ListEntries.size() &&
        ask(QStringLiteral("要删除吗？"), QString(), Buttons::YesNo, Answer::No) == Answer::Yes) {
      EntryList list = state.ListEntries;
      removeEntry(list, p);
      const QString failed = storeEntryList(listKind(), list);
      state.ListEntries = readEntryList(listKind());
      showListItems();
      if (!failed.isEmpty()) bq3->showMessage(cannotWriteMessage(failed));
    }
    clearChoice(Li1);
    Te1->setFocus();
  }
}

void FixedAssetWindow::am1_Click() {
  const int code = G().CommandCode;
  // A complete entry still in the boxes is inserted before the list is left.
  if ((code == 511 || code == 512) && !Trim(Te2->text()).isEmpty() && state.TypedEntryNumber >= 1 &&
      state.TypedEntryNumber <= 99 && !insertTypedEntry())
    return;
  fillList(Li1, {});
  bq9->hide();
  fm2->hide();
  leave();
}

// ---- Administrator password (513, 514, 1514) ----

void FixedAssetWindow::wb29_KeyDown(int& keyCode, int) {
  Globals& g = G();
  if (keyCode == ev::KeyReturn) {
    keyCode = 0;
    passwordStep();
    return;
  }
  // Any other key starts a new attempt: the fixed-asset commands stay locked until it succeeds.
  if (g.CommandCode == 513) g.FixedAssetAdminUnlocked = 0;
}

void FixedAssetWindow::an6_Click() { passwordStep(); }

void FixedAssetWindow::passwordStep() {
  Globals& g = G();
  const QString typed = wb29->text();
  wb29->clear();
  state.TypedPassword = passwordEntry(QString());
  if (g.CommandCode == 513) {
    g.FixedAssetAdminUnlocked = 0;
    if (!passwordEquals(readRecord<AssetPeriodRecord>(GZFY_FILE, 1).AdminPassword, typed)) return;
    g.FixedAssetAdminUnlocked = -1;
    fm4->hide();
    leave();
  } else if (g.CommandCode == 514) {
    if (!passwordEquals(readRecord<AssetPeriodRecord>(GZFY_FILE, 1).AdminPassword, typed)) return;
    state.NewPasswordAwaited = -1;
    g.CommandCode = 1514;
    setFontOf(bq6, bq6->font().pointSizeF(), true);
    bq6->setText(QStringLiteral("输入新密码"));
  } else if (g.CommandCode == 1514 && state.NewPasswordAwaited == -1) {
    // Only the password's six bytes of record 1 change.
    QByteArray first = files().read(GZFY_FILE, 1);
    codec::setText(first, AssetPeriodRecord::At::AdminPassword, 6, passwordEntry(typed));
    if (!files().write(GZFY_FILE, 1, first) || !files().file(GZFY_FILE).flush()) {
      ask(cannotWriteMessage(files().path(GZFY_FILE)), Title, Buttons::OkOnly, Answer::Ok);
      return;
    }
    setFontOf(bq6, bq6->font().pointSizeF(), false);
    fm4->hide();
    state.NewPasswordAwaited = 0;
    leave();
  }
}

void FixedAssetWindow::bq7_Click() {
  setFontOf(bq6, bq6->font().pointSizeF(), false);
  fm4->hide();
  leave();
}

// ---- Month close (515) ----

void FixedAssetWindow::closeMonth() {
  if (ask(QStringLiteral("确实转入下月吗？"), QStringLiteral("本月固定资产管理结算已经完成。"), Buttons::YesNo,
          Answer::No) == Answer::Yes) {
    const QString failed = runAssetMonthClose();
    if (!failed.isEmpty()) ask(cannotWriteMessage(failed), Title, Buttons::OkOnly, Answer::Ok);
  }
  leave();
}

FixedAssetWindow& vorn11() { return windowInstance<FixedAssetWindow>(); }
