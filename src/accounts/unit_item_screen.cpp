#include "accounts/chart_window.h"

#include "accounts/chart.h"
#include "accounts/unit_item_list.h"
#include "common/amount_text.h"
#include "common/events.h"
#include "common/file_guard.h"
#include "common/geometry.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "common/whole_text.h"
#include "common/window.h"
#include "store/globals.h"

// The units/items panel: receivable/payable units (142) and expense items (143) in a grid of ten rows.

ChartWindow::GridEntry& ChartWindow::entry(int i) {
  if (size_t(i) >= GridEntries.size()) GridEntries.resize(size_t(i) + 1);
  return GridEntries[size_t(i)];
}

QString ChartWindow::shownName(const GridEntry& e) const {
  return Trim(e.name.left(G().CommandCode == 143 ? 8 : 16));
}

int ChartWindow::managedAccountIndex(const QString& code) const {
  for (int k = 1; k < ExpenseAccountCount; ++k)
    if (CategoryNames[size_t(k)] == code) return k;
  return 0;
}

QString ChartWindow::managedAccountName(const QString& code) const {
  const int k = managedAccountIndex(code);
  return k > 0 ? ManagedAccountNames[size_t(k)] : QString();
}

void ChartWindow::activateGrid(int code) {
  const Globals& g = G();
  Fm1->hide();
  setFixedSize(twipsToPixels(GridPanelWidth), twipsToPixels(PanelHeight));
  fm2->show();
  GridEntries.assign(1, {});
  GridLocked = false;
  columnEdited_.fill(false);
  wf12->clear();
  wf9->setText(QString::number(g.CurrentYear));
  wf10->setText(QString::number(g.CurrentMonth));
  wf11->setText(g.UnitName);
  wf14->setText(QStringLiteral("注：在相应栏输入、删除或修改。"));
  UnitBalanceTotal = 0;
  // What the boxes of columns 2, 4, 5 and 6 take: a unit's name, address, bank and account, or an item's name and
  // its account's code (its 3, 5 or 7 characters) beside that account's name. Column 3 holds a unit's balance.
  constexpr int unitTakes[7] = {0, 0, 16, 0, 15, 14, 18};
  constexpr int itemTakes[7] = {0, 0, 8, 0, 7, 11, 18};
  for (int c : {2, 4, 5, 6})
    for (int r = 1; r <= 10; ++r) limitTyping(column(c)[size_t(r)], (code == 142 ? unitTakes : itemTakes)[c]);
  if (code == 142) {
    wf13->setText(QStringLiteral("应收应付类管理单位设置"));
    wf7->setText(QStringLiteral("合 计"));
    wf2->setText(QStringLiteral("    名称          (客户.单位.人员)"));
    wf3->setText(QStringLiteral("  月初余额   (贷方加'-'号)"));
    wf4->setText(QStringLiteral("地址"));
    wf5->setText(QStringLiteral("开户银行"));
    wf6->setText(QStringLiteral("银行账号"));
    Li4->hide();
    wf15->hide();
    int n = 0;
    for (const units::UnitEntry& u : units::readUnits()) {
      GridEntry& e = entry(++n);
      e.code = u.code;
      e.name = u.name;
      e.balance = u.balance;
      e.listCode = u.address;
      e.listName = u.bank;
      e.bankAccount = u.bankAccount;
      UnitBalanceTotal += u.balance;
    }
    GridEntryCount = n + 1;
  } else {
    // The expense-managed accounts without sub-accounts are the accounts an item may belong to.
    const std::vector<AccountRecord> accounts = chart::readChart();
    std::vector<QString> codes;
    codes.reserve(accounts.size());
    for (const AccountRecord& a : accounts) codes.push_back(chart::accountCode(a));
    const std::vector<bool> parents = chart::parentFlags(codes);
    CategoryNames.assign(1, {});
    ManagedAccountNames.assign(1, {});
    QStringList rows;
    for (size_t n = 0; n < accounts.size(); ++n) {
      if (parents[n] || codes[n].isEmpty() || chart::fieldText(accounts[n].ManagedFlag) != QLatin1String("z")) continue;
      CategoryNames.push_back(codes[n]);
      ManagedAccountNames.push_back(chart::shortName(accounts[n]));
      rows << codes[n] + QLatin1Char(' ') + chart::shortName(accounts[n]);
    }
    fillLongList(Li4, rows);
    ExpenseAccountCount = int(CategoryNames.size());
    if (accounts.size() > 200) {
      GridLocked = true;
      wf12->setText(QStringLiteral("    账户超过200个,不能编辑管理项目。"));
    } else if (ExpenseAccountCount - 1 > 200) {
      GridLocked = true;
      wf12->setText(QStringLiteral("    费用损益类管理账户超过200个,不能编辑管理项目。"));
    }
    Li4->show();
    wf15->show();
    wf13->setText(QStringLiteral("费用损益类管理项目设置"));
    wf7->clear();
    wf2->setText(QStringLiteral("  项目名称"));
    wf3->clear();
    wf4->setText(QStringLiteral("对应管理账户编码"));
    wf5->clear();
    wf6->clear();
    int n = 0;
    for (const units::ItemEntry& it : units::readItems()) {
      GridEntry& e = entry(++n);
      e.code = it.code;
      e.name = it.name;
      e.amount1 = it.cumulativeDebit;
      e.amount2 = it.cumulativeCredit;
      e.listCode = it.accountCode;
    }
    GridEntryCount = n + 1;
  }
  entry(GridEntryCount) = GridEntry{};
  for (int c = 1; c <= 6; ++c) {
    const bool unused = code == 143 && (c == 3 || c == 5 || c == 6);
    for (int r = 1; r <= 10; ++r) column(c)[size_t(r)]->setReadOnly(GridLocked || unused);
  }
  const bool blocked = gd->blockSignals(true);
  gd->setMinimum(10);
  gd->setValue(10);
  gd->blockSignals(blocked);
  setGridRange();
  drawGrid();
  if (code == 142)
    showTotal();
  else
    wf8->clear();
}

void ChartWindow::showTotal() { whole::show(wf8, AmountText(UnitBalanceTotal, 13)); }

void ChartWindow::setGridRange() {
  const bool blocked = gd->blockSignals(true);
  gd->setMaximum(GridEntryCount - 1 < 10 ? 10 : GridEntryCount);
  gd->blockSignals(blocked);
}

void ChartWindow::emptyGrid() {
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 10; ++r) column(c)[size_t(r)]->clear();
  columnEdited_.fill(false);
}

// Rows 1 to 10 show the entries v - 9 to v, as far as the blank entry row.
void ChartWindow::drawGrid() {
  emptyGrid();
  const bool items = G().CommandCode == 143;
  gridTop_ = gd->value();
  for (int r = 1; r <= 10; ++r) {
    const int i = gridTop_ - 10 + r;
    if (i < 1 || i > GridEntryCount) continue;
    const GridEntry& e = entry(i);
    we1[size_t(r)]->setText(e.code);
    we2[size_t(r)]->setText(shownName(e));
    we4[size_t(r)]->setText(e.listCode);
    if (items) {
      we5[size_t(r)]->setText(managedAccountName(e.listCode));
    } else {
      we3[size_t(r)]->setText(plainAmount(e.balance));
      we5[size_t(r)]->setText(e.listName);
      we6[size_t(r)]->setText(e.bankAccount);
    }
  }
}

void ChartWindow::gd_Change() {
  commitPendingColumns();
  drawGrid();
}

void ChartWindow::weKeyDown(int col, int, int& keyCode, int) {
  if (col == 1) wf12->clear();
  if (keyCode != ev::KeyReturn) return;
  static constexpr int unitsNext[7] = {0, 2, 3, 4, 5, 6, 1};
  static constexpr int itemsNext[7] = {0, 2, 4, 0, 1, 0, 0};
  const int next = (G().CommandCode == 143 ? itemsNext : unitsNext)[col];
  if (next != 0) column(next)[1]->setFocus();
}

void ChartWindow::weLostFocus(int col) {
  if (!fm2->isVisible() || GridLocked) return;
  storeColumn(col);
}

void ChartWindow::commitPendingColumns() {
  if (GridLocked) return;
  // The code column last: a code emptied there removes its entry and redraws the rows.
  for (int c : {2, 3, 4, 5, 6, 1})
    if (columnEdited_[size_t(c)]) storeColumn(c);
}

// Stores the ten boxes of a column into the entries they show.
void ChartWindow::storeColumn(int col) {
  columnEdited_[size_t(col)] = false;
  const bool items = G().CommandCode == 143;
  const int v = gridTop_;
  GridColumn& boxes = column(col);
  if (col == 1) {
    wf12->clear();
    for (int r = 1; r <= 10; ++r) {
      const int i = v - 10 + r;
      if (i > GridEntryCount) break;
      if (i < 1) continue;
      const QString t = Trim(boxes[size_t(r)]->text());
      bool duplicate = false;
      if (!t.isEmpty()) {
        for (int k = 1; k < GridEntryCount && !duplicate; ++k) duplicate = k != i && entry(k).code == t;
      }
      if (duplicate) {
        wf12->setText(QStringLiteral("    已有相同编码"));
        boxes[size_t(r)]->setText(entry(i).code);
      } else {
        entry(i).code = t;
      }
    }
    // A code on the blank entry row makes a new entry.
    if (!entry(GridEntryCount).code.isEmpty()) {
      if (GridEntryCount - 1 >= units::MaxEntries) {
        entry(GridEntryCount).code.clear();
        const int r = GridEntryCount - v + 10;
        if (r >= 1 && r <= 10) boxes[size_t(r)]->clear();
        wf12->setText(items ? QStringLiteral("    管理项目已达599个,不能再增加。")
                            : QStringLiteral("    管理单位已达599个,不能再增加。"));
      } else {
        const int old = GridEntryCount;
        GridEntryCount += 1;
        entry(GridEntryCount);
        if (old >= 10) {
          setGridRange();
          const bool blocked = gd->blockSignals(true);
          gd->setValue(v + 1);
          gd->blockSignals(blocked);
          drawGrid();
        }
      }
    }
    // An entry whose code was emptied is removed.
    for (int i = 1; i < GridEntryCount; ++i) {
      if (!entry(i).code.isEmpty()) continue;
      UnitBalanceTotal -= entry(i).balance;
      for (int j = i; j < GridEntryCount - 1; ++j) entry(j) = entry(j + 1);
      entry(GridEntryCount - 1) = GridEntry{};
      GridEntryCount -= 1;
      if (!items) showTotal();
      const bool blocked = gd->blockSignals(true);
      gd->setValue(10);
      gd->blockSignals(blocked);
      setGridRange();
      drawGrid();
      break;
    }
    return;
  }

  for (int r = 1; r <= 10; ++r) {
    const int i = v - 10 + r;
    if (i < 1) continue;
    QLineEdit* box = boxes[size_t(r)];
    const QString t = Trim(box->text());
    GridEntry& e = entry(i);
    switch (col) {
      case 2:
        // The grid shows the first characters of a long name; an untouched box keeps the whole name.
        if (t != shownName(e)) e.name = t;
        break;
      case 3: {
        if (items) break;
        const std::optional<double> typed = takeFigure(box);
        if (!typed) break;  // the balance stays
        UnitBalanceTotal -= e.balance;
        e.balance = *typed;
        UnitBalanceTotal += e.balance;
        box->setText(plainAmount(e.balance));
        break;
      }
      case 4:
        if (!items) {
          e.listCode = t;
        } else if (t.isEmpty()) {
          e.listCode.clear();
          we5[size_t(r)]->clear();
        } else if (const int k = managedAccountIndex(t); k > 0) {
          e.listCode = t;
          we5[size_t(r)]->setText(ManagedAccountNames[size_t(k)]);
        } else {
          e.listCode.clear();
          box->clear();
          we5[size_t(r)]->clear();
          wf12->setText(QStringLiteral("    无此管理账户"));
        }
        break;
      case 5:
        if (!items) e.listName = t;
        break;
      case 6:
        if (!items) e.bankAccount = t;
        break;
      default: break;
    }
  }
  if (col == 3 && !items) showTotal();
}

void ChartWindow::an5_Click() {
  commitPendingColumns();
  const bool items = G().CommandCode == 143;
  storeOnLeaving([this, items] { if (!GridLocked) storeGrid(items); }, [this, items] { leaveGrid(items); });
  leaveGrid(items);
}

// The grid's entries into the units or the items file.
void ChartWindow::storeGrid(bool items) {
  if (items) {
    std::vector<units::ItemEntry> list;
    for (int i = 1; i < GridEntryCount; ++i) {
      const GridEntry& e = entry(i);
      list.push_back({e.code, e.name, e.amount1, e.amount2, e.listCode});
    }
    units::writeItems(std::move(list));
  } else {
    std::vector<units::UnitEntry> list;
    for (int i = 1; i < GridEntryCount; ++i) {
      const GridEntry& e = entry(i);
      list.push_back({e.code, e.name, e.balance, e.listCode, e.listName, e.bankAccount});
    }
    units::writeUnits(std::move(list));
  }
}

// Empties the grid and its tables and goes back to the main window.
void ChartWindow::leaveGrid(bool items) {
  if (items) {
    fillLongList(Li4, {});
    Li4->hide();
    wf15->hide();
  }
  GridEntries.assign(1, {});
  CategoryNames.assign(1, {});
  ManagedAccountNames.assign(1, {});
  ExpenseAccountCount = 0;
  UnitBalanceTotal = 0;
  wf8->clear();
  wf12->clear();
  GridEntryCount = 0;
  emptyGrid();
  fm2->hide();
  hideWindow(*this);
  returnToMainWindow();
}
