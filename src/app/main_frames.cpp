// The main window's own frames: passwords, unit name, history settings and the period picker.
#include <QFont>

#include "app/main_window.h"
#include "common/controls.h"
#include "app/months.h"
#include "common/passwords.h"
#include "common/text_box.h"
#include "vouchers/voucher_list_window.h"
#include "vouchers/voucher_window.h"
#include "app/period_picker.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/numbers.h"
#include "common/placed_controls.h"
#include "platform/dialogs.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"

namespace {

// A frame of the main window: boxed and opaque, so that it covers whatever lies under it.
QFrame* frame(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* f = new QFrame(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setFrameShape(QFrame::Box);
  f->setAutoFillBackground(true);
  placeTwips(f, left, top, width, height);
  f->hide();
  return f;
}

void setBold(QLabel* l, bool bold) {
  QFont f = l->font();
  f.setBold(bold);
  l->setFont(f);
}

}  // namespace

void MainWindow::buildFrames() {
  // Password frame.
  Fm1 = frame(this, "Fm1", 3000, 1800, 5400, 2400);
  Ll1 = named(captionLabel(Fm1, QString(), 240, 180, 4800, 360), "Ll1");
  bb1 = named(captionLabel(Fm1, QString(), 240, 840, 1500), "bb1");
  ww1 = named(new TextBox(Fm1), "ww1");
  ww1->setEchoMode(QLineEdit::Password);
  limitTyping(ww1, 6);  // a password keeps six characters
  placeTwips(ww1, 1800, 800, 2400, 360);
  an3 = named(new QPushButton(QStringLiteral("确 定"), Fm1), "an3");
  placeTwips(an3, 1000, 1600, 1300, 450);
  an1 = named(new QPushButton(QStringLiteral("退 出"), Fm1), "an1");
  placeTwips(an1, 3000, 1600, 1300, 450);
  Fm1->hide();
  ev::onClick(an3, [this] { an3_Click(); });
  ev::onClick(an1, [this] { an1_Click(); });
  ev::onKeyDown(ww1, [this](int& k, int s) { ww1_KeyDown(k, s); });

  // Unit-name frame.
  bq1 = frame(this, "bq1", 2400, 2400, 7200, 900);
  bq2 = named(captionLabel(bq1, QStringLiteral("单位名称："), 240, 300, 1400), "bq2");
  bq3 = named(new TextBox(bq1), "bq3");
  limitTyping(bq3, 16);  // the unit name keeps its first 16 characters
  placeTwips(bq3, 1700, 260, 5200, 360);
  bq1->hide();
  ev::onKeyDown(bq3, [this](int& k, int s) { bq3_KeyDown(k, s); });

  // History frame.
  fm3 = frame(this, "fm3", 2400, 1200, 7200, 4200);
  captionLabel(fm3, QStringLiteral("历史记录 "), 240, 120, 2000);
  const struct {
    QLineEdit** box;
    const char* name;
    const char* caption;
  } boxes[] = {{&li11, "li11", "会计账务历史记录保存年数:"},
               {&li12, "li12", "固定资产历史记录保存年数:"},
               {&li13, "li13", "进销存历史记录保存年数:"},
               {&li14, "li14", "工资数据历史记录保存年数:"},
               {&Li3, "Li3", "查阅历史记录年数: "}};
  int top = 540;
  QLineEdit* before = nullptr;
  for (const auto& b : boxes) {
    captionLabel(fm3, QString::fromUtf8(b.caption), 360, top + 40, 3600);
    *b.box = named(new TextBox(fm3), b.name);
    // Whole years, 1 at the least, up to what their 16-bit field holds; the box shows the years it keeps.
    limitTyping(*b.box, Figures{5, 0}.from(1).upTo(MostHistoryYears));
    placeTwips(*b.box, 4100, top, 1200, 360);
    QLineEdit* box = *b.box;
    ev::onLostFocus(box, [box] {
      if (const std::optional<double> years = takeFigure(box)) box->setText(QString::number(*years));
    });
    // Enter confirms the years and moves on to the next box; after the last, to 确定.
    if (before)
      ev::onKeyDown(before, [box](int& key, int) {
        if (key == ev::KeyReturn) box->setFocus();
      });
    before = box;
    top += 480;
  }
  captionLabel(fm3, QStringLiteral("超过设定保存年数的历史记录将被删除."), 360, top, 6000);
  captionLabel(fm3, QStringLiteral("查阅历史记录年数可小于保存年数."), 360, top + 320, 6000);
  an4 = named(new QPushButton(QStringLiteral("确定"), fm3), "an4");
  placeTwips(an4, 1800, top + 760, 1300, 450);
  an5 = named(new QPushButton(QStringLiteral("退出"), fm3), "an5");
  placeTwips(an5, 3900, top + 760, 1300, 450);
  fm3->hide();
  ev::onKeyDown(before, [this](int& key, int) {
    if (key == ev::KeyReturn) an4->setFocus();
  });
  ev::onClick(an4, [this] { an4_Click(); });
  ev::onClick(an5, [this] { an5_Click(); });

  // Period picker.
  fm2 = frame(this, "fm2", 8400, 600, 3000, 5400);
  La2 = named(captionLabel(fm2, QString(), 200, 120, 2600), "La2");
  La3 = named(captionLabel(fm2, QStringLiteral("点击选择年月："), 200, 480, 2600), "La3");
  Li2 = named(new QListWidget(fm2), "Li2");
  placeTwips(Li2, 200, 840, 2600, 3800);
  an2 = named(new QPushButton(QStringLiteral("退出"), fm2), "an2");
  placeTwips(an2, 800, 4800, 1300, 450);
  fm2->hide();
  ev::onClick(Li2, [this] { Li2_Click(); });
  ev::onClick(an2, [this] { an2_Click(); });

  // The message box empties and hides on a key or a click, and hides with the notice when left.
  auto putAway = [this] {
    bq4->clear();
    bq4->hide();
  };
  ev::onKeyDown(bq4, [putAway](int&, int) { putAway(); });
  ev::onMouseDown(bq4, [putAway](int, int, int, int) { putAway(); });
  ev::onLostFocus(bq4, [this] {
    bq4->hide();
    wz1->hide();
  });
}

// ---- Password frame ----

void MainWindow::showPasswordFrame(const QString& title, const QString& prompt) {
  Fm1->show();
  Fm1->raise();
  Ll1->setText(title);
  setBold(bb1, false);
  bb1->setText(prompt);
  G().ScratchInt2 = 0;
  ww1->clear();
  ww1->setFocus();
}

void MainWindow::ww1_KeyDown(int& keyCode, int) {
  if (keyCode == ev::KeyReturn) an3_Click();
}

void MainWindow::an3_Click() {
  Globals& g = G();
  const QString typed = ww1->text();
  auto stored = [](int k) { return readRecord<AccountingPeriodRecord>(LBFS_FILE, k).Password; };
  auto awaitNew = [&](int code) {
    ww1->clear();
    setBold(bb1, true);
    bb1->setText(QStringLiteral("输入新密码"));
    g.ScratchInt2 = -1;
    g.CommandCode = code;
  };
  auto storeNew = [&](int k) {
    // Stored in the same six-byte form in which it is later compared.
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, k, [&](AccountingPeriodRecord& r) { r.Password = passwordEntry(typed); });
    setBold(bb1, false);
    Fm1->hide();
    g.ScratchInt2 = 0;
    ww1->clear();
  };
  auto gate = [&](auto target) {
    PasswordEntry = passwordEntry(typed);
    if (!passwordEquals(stored(2), typed)) {
      ww1->clear();
      ww1->setFocus();
      return;
    }
    ww1->clear();
    Fm1->hide();
    openModule(target());
  };
  switch (g.CommandCode) {
    case 153:
    case 154:
      PasswordEntry = passwordEntry(typed);
      if (passwordEquals(stored(g.CommandCode == 153 ? 1 : 2), typed))
        awaitNew(g.CommandCode == 153 ? 1153 : 1154);
      else
        ww1->clear();
      ww1->setFocus();
      break;
    case 1153:
    case 1154:
      if (g.ScratchInt2 != -1) break;
      PasswordEntry = passwordEntry(typed);
      storeNew(g.CommandCode == 1153 ? 1 : 2);
      break;
    case 16: gate(&vorn4); break;
    case 22: gate(&vorn8); break;
    case 12: zz1(); break;
    default: break;
  }
}

void MainWindow::an1_Click() {
  setBold(bb1, false);
  Fm1->hide();
}

void MainWindow::zz1() {
  Globals& g = G();
  const QString stored = readRecord<AccountingPeriodRecord>(LBFS_FILE, 2).Password;
  PasswordEntry = passwordEntry(ww1->text());
  const bool right = passwordEquals(stored, ww1->text());
  ww1->clear();
  if (!right) {
    ww1->setFocus();
    return;
  }
  PasswordEntry.clear();
  Fm1->hide();
  if (ask(QStringLiteral("本月未增删账户操作前可返回上月,账户管理及报表项设置更改将回复上月状态."),
          QStringLiteral("要返回上月吗？"), Buttons::YesNo, Answer::No) != Answer::Yes)
    return;
  const auto r1 = readRecord<AccountingPeriodRecord>(LBFS_FILE, 1);
  if (r1.ReverseBlocked == -1 || g.PeriodIndex == 1) {
    bq4->setText(QStringLiteral("已调整账户或已跨月，不能反结转。"));
    bq4->show();
    return;
  }
  stepBackAccountingMonth();
}

// ---- Unit name ----

void MainWindow::showUnitNameFrame() {
  bq3->setText(G().UnitName);
  bq1->show();
  bq1->raise();
  bq3->setFocus();
}

void MainWindow::bq3_KeyDown(int& keyCode, int) {
  UnitNameEntry = Trim(bq3->text());
  if (keyCode != ev::KeyReturn) return;
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& r) { r.NameText = UnitNameEntry; });
  const QString stored = readRecord<AccountingPeriodRecord>(LBFS_FILE, 1).NameText;
  G().UnitName = stored.left(16).leftJustified(16, QLatin1Char(' '));
  bq1->hide();
}

// ---- History settings ----

void MainWindow::fillHistoryBoxes() {
  const Globals& g = G();
  li11->setText(QString::number(g.AccountingRetentionYears));
  li12->setText(QString::number(g.FixedAssetRetentionYears));
  li13->setText(QString::number(g.InventoryRetentionYears));
  li14->setText(QString::number(g.PayrollRetentionYears));
  Li3->setText(QString::number(g.ViewYears));
}

void MainWindow::showHistoryFrame() {
  fm3->show();
  fm3->raise();
  fillHistoryBoxes();
}

void MainWindow::an4_Click() {
  const std::pair<QLineEdit*, int> boxes[] = {{li11, 4}, {li12, 5}, {li13, 6}, {li14, 7}, {Li3, 3}};
  // Years a box does not take: nothing is stored, the box says what it takes and shows the years in effect again.
  int years[std::size(boxes)];
  for (size_t i = 0; i < std::size(boxes); ++i) {
    const std::optional<double> typed = takeFigure(boxes[i].first);
    if (!typed) {
      boxes[i].first->setFocus();
      return;
    }
    years[i] = RoundHalfEven(*typed);
  }
  if (ask(QStringLiteral("再次确认！！是否保存修改？"), QStringLiteral("历史记录"), Buttons::YesNo, Answer::Yes) !=
      Answer::Yes) {
    fillHistoryBoxes();
    return;
  }
  for (size_t i = 0; i < std::size(boxes); ++i) {
    // The years in effect as shown (below 1 only where damage put them) leave their setting as it is.
    if (years[i] < 1) continue;
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, boxes[i].second,
                                         [&](AccountingPeriodRecord& r) { r.SettingValue = years[i]; });
  }
  fm3->hide();
}

void MainWindow::an5_Click() { fm3->hide(); }

// ---- Period picker ----

void MainWindow::clearPicker() {
  Li2->blockSignals(true);
  Li2->clear();
  Li2->blockSignals(false);
  for (int i = 1; i <= PickerRowCount && i < int(PickerYears.size()); ++i) PickerYears[i] = PickerMonths[i] = PickerRecords[i] = 0;
  PickerRowCount = 0;
  fm2->hide();
}

void MainWindow::showPeriodPicker() {
  const int code = G().CommandCode;
  if (fm2->isVisible()) clearPicker();
  fm2->show();
  fm2->raise();
  La2->setText(pickerCaption(code));
  const std::vector<PickerRow> rows = pickerRows(code);
  PickerRowCount = int(rows.size());
  Li2->blockSignals(true);
  for (int i = 0; i < PickerRowCount; ++i) {
    PickerYears[i + 1] = rows[size_t(i)].year;
    PickerMonths[i + 1] = rows[size_t(i)].month;
    PickerRecords[i + 1] = rows[size_t(i)].record;
    Li2->addItem(pickerRowText(rows[size_t(i)]));
  }
  Li2->setCurrentRow(-1);
  Li2->blockSignals(false);
  Li2->setFocus();
}

void MainWindow::Li2_Click() {
  Globals& g = G();
  const int row = Li2->currentRow() + 1;
  if (row < 1 || row > PickerRowCount) return;
  const int r = PickerRecords[row];
  switch (g.CommandCode) {
    case 46:
    case 47:
      g.AccountingPastView = 0;
      g.ContinuousFlag = 0;
      g.MonthsToLatest = g.PeriodCount - r;
      switchAccountingMonth(r);
      if (r != g.PeriodCount) {
        bool asked = false;
        QString question;
        if (g.CommandCode == 46 && g.CurrentMonth != 12) {
          asked = true;
          question = QStringLiteral("明细账日记账是否连续查询打印此后月份？");
        } else if (g.CommandCode == 47) {
          asked = true;
          question = QStringLiteral("辅助账是否连续查询打印此后年月？");
        }
        if (asked && ask(question, QStringLiteral("会计账务"), Buttons::YesNo, Answer::Yes) == Answer::Yes)
          g.ContinuousFlag = 88;
        g.AccountingPastView = -1;
      }
      break;
    case 553:
      switchFixedAssetMonth(r);  // a month that cannot be opened leaves the month in use as it was
      g.FixedAssetPastView = 0;
      if (r != g.FixedAssetPeriodCount) g.FixedAssetPastView = -1;
      break;
    case 617:
      switchInventoryMonth(r);
      g.InventoryPastView = 0;
      g.ContinuousFlag = 0;
      g.MonthsToLatest = g.InventoryPeriodCount - r;
      if (r != g.InventoryPeriodCount) {
        if (g.InventoryMonth != 12 &&
            ask(QStringLiteral("存货明细账是否连续查询打印此后月份？"), QStringLiteral("存货管理"), Buttons::YesNo,
                Answer::Yes) == Answer::Yes)
          g.ContinuousFlag = 66;
        g.InventoryPastView = -1;
        g.InventoryProcessingPending = 0;
      }
      break;
    case 734:
      switchPayrollMonth(r);
      g.PayrollPastView = 0;
      if (r != g.PayrollPeriodCount) {
        g.PayrollPastView = -1;
        g.PayrollCalcPending = 0;
      }
      break;
    default: break;
  }
  clearPicker();
}

void MainWindow::an2_Click() { clearPicker(); }
