#include "vouchers/voucher_window.h"

#include <QScrollBar>
#include <algorithm>
#include <functional>

#include "common/amount_text.h"
#include "common/events.h"
#include "common/geometry.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "common/whole_text.h"
#include "store/globals.h"
#include "vouchers/posting.h"
#include "vouchers/voucher_totals.h"

// The voucher entry screen's grid: the line tables and the five rows over them, the totals, the cells of the
// header, of the rows and of the footer, and the pick lists.

namespace {

constexpr int MaxVoucherLines = 80;
const QString WrongAccount = QStringLiteral("未输入正确账户编码");
const QString FullVoucher = QStringLiteral("每张凭证最多80行！");

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Lines, rows and totals

int VoucherWindow::lineOfRow(int r) const {
  const int v = gd->value();
  return v < 5 ? r : v - 5 + r;
}

void VoucherWindow::ensureLine(int i) {
  if (i < int(LineSummary.size())) return;
  const size_t n = size_t(i) + 2;
  for (auto* v : {&LineSummary, &LineAccount, &LineAccountName, &LineLedgerName, &LineDetailName, &LineSubCode,
                  &LineSubName, &LineSubKind})
    v->resize(n);
  LineDebit.resize(n);
  LineCredit.resize(n);
  LineState.resize(n);
  LineRecord.resize(n);
}

void VoucherWindow::clearLines() {
  // The names of the account parts for the printed voucher are overwritten by the next lines taken.
  for (auto* v : {&LineSummary, &LineAccount, &LineAccountName, &LineSubCode, &LineSubName, &LineSubKind}) {
    v->assign(v->size(), QString());
    v->resize(LineTableSize);
  }
  LineLedgerName.resize(LineTableSize);
  LineDetailName.resize(LineTableSize);
  LineDebit.assign(LineTableSize, 0.0);
  LineCredit.assign(LineTableSize, 0.0);
  LineState.assign(LineTableSize, 0);
  LineRecord.assign(LineTableSize, 0);
}

void VoucherWindow::clearRows() {
  for (int r = 1; r <= 5; ++r) {
    xh1[r]->clear();
    wb6[r]->clear();
    wb7[r]->clear();
    wb8[r]->clear();
    wd4x[r]->clear();
    wb5x[r]->clear();
    wb9x[r]->clear();
  }
  shownTop_ = 1;
}

void VoucherWindow::drawRows(int top) {
  clearRows();
  shownTop_ = top;
  for (int r = 1; r <= 5; ++r) {
    const int i = top + r - 1;
    ensureLine(i);
    if (i < CurrentLine) {
      xh1[r]->setText(QString::number(i));
      if (ToCents(LineDebit[size_t(i)]) != 0) wb6[r]->setText(generalNumber(LineDebit[size_t(i)]));
      if (ToCents(LineCredit[size_t(i)]) != 0) wb7[r]->setText(generalNumber(LineCredit[size_t(i)]));
    }
  }
  if (ChangeMode != -1 && CurrentLine > 0) {
    const int row = std::min(CurrentRow, 5);
    if (row >= 1 && xh1[row]->text().isEmpty()) xh1[row]->setText(QString::number(CurrentLine));
  }
  for (int r = 1; r <= 5; ++r) {
    const size_t i = size_t(top + r - 1);
    wd4x[r]->setText(LineSummary[i]);
    wb5x[r]->setText(LineAccount[i]);
    showNames(r, i < size_t(CurrentLine) ? LineAccountName[i] : QString(), LineSubName[i]);
  }
}

void VoucherWindow::showNames(int r, const QString& account, const QString& sub) {
  // Without a unit or item the account's title may use the room up to the "…" of the unit or item.
  whole::show(wb9x[r], sub);
  wb8[r]->resize(twipsToPixels((sub.isEmpty() ? 7250 : SubNameLeft - 30) - NameLeft), wb8[r]->height());
  whole::show(wb8[r], whole::shortenedTitle(wb8[r], account));
}

void VoucherWindow::gd_Change() {
  const int v = gd->value();
  if (v <= 4) {
    // The cells of rows 1..5 act on lines 1..5 now: after a scroll back by hand, show those lines.
    if (shownTop_ != 1) drawRows(1);
    return;
  }
  drawRows(v - 4);
}

void VoucherWindow::sumTotals() {
  DebitTotal = 0;
  CreditTotal = 0;
  for (int i = 1; i < CurrentLine && i < int(LineDebit.size()); ++i) {
    DebitTotal += LineDebit[size_t(i)];
    CreditTotal += LineCredit[size_t(i)];
  }
}

void VoucherWindow::ho1() {
  whole::show(bq12, AmountText(DebitTotal, 13));
  whole::show(bq13, AmountText(CreditTotal, 13));
  const VoucherCapitals c = voucherCapitals(DebitTotal, CreditTotal);
  AmountWords = c.words;
  bq24->setText(capitalsLabel() + (c.redInk ? QStringLiteral("(红字)") : QString()) + c.words);
}

void VoucherWindow::ho2() {
  auto inRow = [](int r) { return r >= 1 && r <= 5; };
  switch (NextCell) {
    case 1:
      if (CurrentLine >= 81) return;
      gd->setValue(CurrentLine);
      if (inRow(CurrentRow)) focusTo(wd4x[CurrentRow]);
      return;
    case 11:
      if (CurrentLine >= 81) return;
      gd->setValue(CurrentLine);
      if (inRow(CurrentRow)) focusTo(wb5x[CurrentRow]);
      return;
    case 33:
      if (CurrentLine >= 82) return;
      gd->setValue(CurrentLine - 1);
      if (inRow(CurrentRow - 1)) focusTo(wb6[CurrentRow - 1]);
      return;
    case 22:
      if (CurrentLine >= 82) return;
      gd->setValue(CurrentLine - 1);
      if (inRow(CurrentRow - 1)) focusTo(wb7[CurrentRow - 1]);
      return;
    default:
      return;
  }
}

void VoucherWindow::focusTo(QWidget* w) {
  if (w) w->setFocus(Qt::OtherFocusReason);
}

void VoucherWindow::startVoucher() {
  NextCell = 1;
  CurrentRow = 1;
  CurrentLine = 1;
  gd->setMinimum(1);
  gd->setMaximum(81);
  gd->setValue(1);
  xh1[1]->setText(QStringLiteral("1"));
  focusTo(wd4x[1]);
}

void VoucherWindow::startNextLine() {
  NextCell = 1;
  gd->setValue(gd->value() + 1);
  if (CurrentRow == 6) CurrentRow = 5;
  if (CurrentRow >= 1 && CurrentRow <= 5) xh1[CurrentRow]->setText(QString::number(CurrentLine));
}

// ---------------------------------------------------------------------------------------------------------
// Header cells

void VoucherWindow::bq3_KeyDown(int& keyCode, int) {
  bq22->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  bq3_LostFocus();
  focusTo(wb1);
}

void VoucherWindow::bq3_LostFocus() {
  const int current = G().CurrentMonth;
  bq22->clearMessage();
  const std::optional<int> typed = takeWhole(bq3);
  if (!typed) return;  // refused: the month stays
  const int m = *typed;
  if (m < current - 1 || m > current) {
    bq3->setText(QString::number(current));
    EntryMonth = current;
  } else {
    EntryMonth = m;
  }
}

void VoucherWindow::readDay() {
  bq22->clearMessage();
  const std::optional<int> typed = takeWhole(wb1);
  if (!typed) return;  // refused: the day stays
  const int d = *typed;
  if (!validDay(d)) {
    wb1->clear();
    EntryDay = 0;
  } else {
    EntryDay = d;
  }
}

void VoucherWindow::wb1_KeyDown(int& keyCode, int) {
  bq22->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  readDay();
  if (ChangeMode != -1 && NextCell == 0 && validDay(EntryDay))
    focusTo(G().VoucherCategoryCount < 2 ? static_cast<QWidget*>(wb3) : bk5);
}

void VoucherWindow::wb1_LostFocus() {
  readDay();
  if (ChangeMode != -1 && NextCell == 0 && validDay(EntryDay) && G().VoucherCategoryCount < 2) {
    EntryNumber = UncategorisedNextNumber;
    wb3->setText(QString::number(EntryNumber));
  }
}

void VoucherWindow::bk5_Click() {
  bq22->clearMessage();
  if (ChangeMode == -1 || CurrentLine >= 2) return;
  const int i = bk5->currentRow();
  Globals& g = G();
  if (i < 0 || i + 1 >= int(g.CategoryNames.size())) return;
  EntryCategory = g.CategoryNames[size_t(i + 1)];
  wb2->setText(Trim(EntryCategory));
  EntryNumber = g.CategoryLastNumber[size_t(i + 1)] + 1;
  wb3->setText(QString::number(EntryNumber));
  focusTo(wb3);
}

void VoucherWindow::bk5_KeyDown(int& keyCode, int) {
  bq22->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  bk5_Click();
}

void VoucherWindow::wb3_KeyDown(int& keyCode, int) {
  bq22->clearMessage();
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  focusTo(ChangeMode == -1 ? static_cast<QWidget*>(an1) : wd4x[1]);
}

void VoucherWindow::wb3_LostFocus() {
  Globals& g = G();
  bq22->clearMessage();
  if (const std::optional<int> typed = takeWhole(wb3)) EntryNumber = *typed;
  if (EntryDay == 0) {
    focusTo(wb1);
    bq22->showMessage(QStringLiteral("未输入凭证日期！"));
    return;
  }
  if (EntryNumber < 1 || EntryNumber > 9999) return;
  const QString key = categoryKey(EntryCategory);
  auto taken = [&](size_t except) {
    for (size_t k = 0; k < VoucherList.size(); ++k)
      if (k != except && VoucherList[k].number == EntryNumber && categoryKey(VoucherList[k].category) == key) return true;
    return false;
  };
  if (ChangeMode == -1) {
    if (taken(size_t(LoadedListIndex))) {
      EntryNumber = LoadedNumber;
      wb3->setText(QString::number(EntryNumber));
      bq22->showMessage(QStringLiteral("已有相同凭证编号！"));
    }
    return;
  }
  if (taken(size_t(-1))) {
    EntryNumber = 0;
    wb3->clear();
    bq22->showMessage(QStringLiteral("已有相同凭证编号！"));
    focusTo(wb3);
    return;
  }
  if (CurrentLine >= 2) return;
  if (g.VoucherCategoryCount < 2) {
    EntryCategory = QStringLiteral("   ");
  } else if (Trim(EntryCategory).isEmpty()) {
    focusTo(bk5);
    bq22->showMessage(QStringLiteral("未确定凭证类别！"));
    return;
  } else {
    wb2->setText(Trim(EntryCategory));
  }
  startVoucher();
}

// ---------------------------------------------------------------------------------------------------------
// Summary, account, debit and credit cells

void VoucherWindow::copySummaryAbove(int r, int line) {
  // "." copies the summary of the line above, whichever row shows the line.
  if (Trim(wd4x[r]->text()) != QStringLiteral(".") || line <= 1) return;
  LineSummary[size_t(line)] = LineSummary[size_t(line - 1)];
  wd4x[r]->setText(LineSummary[size_t(line)]);
}

void VoucherWindow::wd4x_KeyDown(int r, int& keyCode, int) {
  if (keyCode != ev::KeyReturn || CurrentLine <= 0) return;
  keyCode = 0;
  PickLine = lineOfRow(r);
  ensureLine(PickLine);
  copySummaryAbove(r, PickLine);
  if (ChangeMode == -1)
    focusTo(an1);
  else if (CurrentLine > MaxVoucherLines)
    focusTo(wb40);
  else if (PickLine == CurrentLine && NextCell == 1)
    focusTo(wb5x[r]);
}

void VoucherWindow::wd4x_LostFocus(int r) {
  if (CurrentLine < 1) return;
  const int line = lineOfRow(r);
  ensureLine(line);
  LineSummary[size_t(line)] = Trim(wd4x[r]->text());
  PickLine = line;
  copySummaryAbove(r, line);
  if (ChangeMode != -1 && CurrentLine < 81 && CurrentLine == line && NextCell == 1) {
    bq22->clearMessage();
    NextCell = 11;
  }
}

const PostableTable& VoucherWindow::accounts() const {
  if (!postableReady_) {
    an3b();
    postableReady_ = true;
    // A row too long for the list shortens its parents' names first: it ends with the account's own name.
    Li3->fillTitled(postable().PostableCount - 1, [this](int row) {
      const PostableTable& t = postable();
      const size_t k = size_t(row) + 1;
      if (k >= size_t(t.PostableCount)) return TitledRow();
      return TitledRow{t.CodeTable[k].leftJustified(7, QLatin1Char(' ')), t.NameTable[k]};
    });
  }
  return postable();
}

int VoucherWindow::findPostable(const QString& code) const { return accounts().find(code); }

void VoucherWindow::takeAccount(int line, int row, int k) {
  const PostableTable& t = accounts();
  ensureLine(line);
  const size_t i = size_t(line), kk = size_t(k);
  LineAccount[i] = t.CodeTable[kk];
  LineAccountName[i] = t.NameTable[kk];
  LineLedgerName[i] = t.PostableLedgerName[kk];
  LineDetailName[i] = QStringLiteral("-") + t.PostableDetailName[kk];
  LineSubCode[i].clear();
  LineSubName[i].clear();
  LineSubKind[i].clear();
  LineState[i] = 99;
  if (row >= 1 && row <= 5) {
    wb5x[row]->setText(LineAccount[i]);
    showNames(row, LineAccountName[i], {});
  }
}

bool VoucherWindow::offerUnitOrItem(int k, int line, int row) {
  const Globals& g = G();
  const QString kind = Trim(accounts().PostableKind[size_t(k)]);
  if (kind == QStringLiteral("x") && g.ManagedUnitCount > 1) {
    PickRow = row;
    openPickList(Li4);
    return true;
  }
  if (kind == QStringLiteral("z") && g.ManagedItemCount > 1) {
    // The items of this account only; the list grows with them.
    ItemPickCodes.assign(1, QString());
    ItemPickNames.assign(1, QString());
    ItemPickCount = 1;
    const QString account = LineAccount[size_t(line)];
    for (int i = 1; i < ItemEnd; ++i) {
      if (itemAccount(i) != account) continue;
      ItemPickCodes.push_back(itemCode(i));
      ItemPickNames.push_back(itemName(i));
      ++ItemPickCount;
    }
    if (ItemPickCount <= 1) {
      fillLongList(Li5, {});
      Li5->hide();
      return false;
    }
    PickRow = row;
    QStringList itemRows;
    for (int j = 1; j < ItemPickCount; ++j) itemRows << ItemPickCodes[size_t(j)] + QLatin1Char(' ') + ItemPickNames[size_t(j)];
    fillLongList(Li5, itemRows);
    openPickList(Li5);
    return true;
  }
  return false;
}

void VoucherWindow::wb5x_KeyDown(int r, int& keyCode, int) {
  bq22->clearMessage();
  if (keyCode != ev::KeyReturn || CurrentLine <= 0) return;
  keyCode = 0;
  TypedAccountCode = Trim(wb5x[r]->text());
  const int p = lineOfRow(r);
  ensureLine(p);
  if (ChangeMode != -1 && p > MaxVoucherLines) {
    // A voucher holds 80 lines: the 81st takes no account.
    wb5x[r]->setText(LineAccount[size_t(p)]);
    bq22->showMessage(FullVoucher);
    focusTo(wb40);
    return;
  }
  PickLine = p;
  PickRow = r;
  bool listOpened = false;
  int found = 0;
  // The line of this row.
  if (!TypedAccountCode.isEmpty()) {
    found = findPostable(TypedAccountCode);
    if (found) {
      takeAccount(p, r, found);
      listOpened = offerUnitOrItem(found, p, r);
    } else {
      wb5x[r]->setText(LineAccount[size_t(p)]);
      bq22->showMessage(WrongAccount);
    }
  } else {
    const size_t i = size_t(p);
    LineAccount[i].clear();
    LineAccountName[i].clear();
    LineSubCode[i].clear();
    LineSubName[i].clear();
    LineSubKind[i].clear();
    LineState[i] = 0;
    LineDebit[i] = 0;
    LineCredit[i] = 0;
    showNames(r, {}, {});
    wb6[r]->clear();
    wb7[r]->clear();
  }
  // The current line of a new voucher.
  if (ChangeMode != -1) {
    if (CurrentLine > MaxVoucherLines) {
      focusTo(wb40);
    } else if (CurrentLine == p) {
      if (NextCell == 11) {
        const size_t c = size_t(CurrentLine);
        LineAccount[c] = Trim(wb5x[r]->text());
        const int k = findPostable(LineAccount[c]);
        if (k) takeAccount(CurrentLine, r, k);
        if (LineState[c] != 99) {
          LineAccount[c].clear();
          wb5x[r]->clear();
          showNames(r, {}, {});
          bq22->showMessage(WrongAccount);
        } else if (CurrentRow < 6) {
          CurrentRow += 1;
          CurrentLine += 1;
          NextCell = 33;
          gd->setMaximum(CurrentLine);
          if (!listOpened) listOpened = offerUnitOrItem(k, p, r);
        }
      }
      if (!listOpened) ho2();
    }
  }
  sumTotals();
  ho1();
}

void VoucherWindow::wb5x_LostFocus(int r) {
  PickLine = lineOfRow(r);
  ensureLine(PickLine);
  wb5x[r]->setText(LineAccount[size_t(PickLine)]);
}

// Takes the typed amounts of one column (debit or credit) of the lines on screen, rounded to the cent, and shows them
// as kept: a line not yet entered keeps none, and a line with an amount in this column has none in the other. A cell
// whose figure is refused shows its line's amount again; false where one was.
bool VoucherWindow::readAmounts(std::vector<double>& amounts, const std::array<QLineEdit*, 6>& cells,
                                std::vector<double>& others, const std::array<QLineEdit*, 6>& otherCells) {
  bool taken = true;
  for (int u = 1; u <= 5; ++u) {
    const int i = lineOfRow(u);
    if (i >= CurrentLine) continue;
    ensureLine(i);
    const size_t ii = size_t(i);
    const std::optional<double> typed = takeFigure(cells[u]);
    if (!typed) {
      taken = false;
      continue;
    }
    amounts[ii] = LineState[ii] == 99 ? *typed : 0;
    if (ToCents(amounts[ii]) != 0) {
      others[ii] = 0;
      otherCells[u]->clear();
      cells[u]->setText(generalNumber(amounts[ii]));
    } else {
      cells[u]->clear();
    }
  }
  return taken;
}

bool VoucherWindow::readDebits() { return readAmounts(LineDebit, wb6, LineCredit, wb7); }
bool VoucherWindow::readCredits() { return readAmounts(LineCredit, wb7, LineDebit, wb6); }

// Enter in a debit or credit cell: back to the buttons when no line is being entered; true in the cell of an
// entered line, where Enter acts as leaving it.
bool VoucherWindow::enterLeavesAmountCell(int index, int& keyCode) {
  if (keyCode != ev::KeyReturn) return false;
  keyCode = 0;
  if (ChangeMode == -1 || CurrentRow < 2) {
    focusTo(an1);
    return false;
  }
  return index < CurrentRow;
}

void VoucherWindow::wb6_KeyDown(int index, int& keyCode, int) {
  if (enterLeavesAmountCell(index, keyCode)) wb6_LostFocus(index);
}

void VoucherWindow::wb6_LostFocus(int) {
  if (CurrentLine < 1) return;
  // A refused figure keeps the entry in its cell.
  const bool taken = readDebits();
  if (ChangeMode == -1) {
    focusTo(an1);
  } else {
    if (taken && CurrentLine == gd->value() + 1 && NextCell == 33 && CurrentRow >= 2 && CurrentRow <= 6) {
      const size_t done = size_t(CurrentLine - 1);
      if (ToCents(LineDebit[done]) != 0) {
        startNextLine();
      } else {
        NextCell = 22;
        focusTo(wb7[CurrentRow - 1]);
      }
    }
    ho2();
  }
  sumTotals();
  ho1();
}

void VoucherWindow::wb7_KeyDown(int index, int& keyCode, int) {
  if (enterLeavesAmountCell(index, keyCode)) wb7_LostFocus(index);
}

void VoucherWindow::wb7_LostFocus(int) {
  if (CurrentLine < 1) return;
  const bool taken = readCredits();
  if (ChangeMode == -1) {
    focusTo(an1);
  } else {
    if (taken && CurrentLine <= 81 && CurrentLine == gd->value() + 1 && NextCell == 22 && CurrentRow >= 2 &&
        CurrentRow <= 6)
      startNextLine();
    ho2();
  }
  sumTotals();
  ho1();
}

// ---------------------------------------------------------------------------------------------------------
// Pick buttons and pick lists

void VoucherWindow::openPickList(QListWidget* list) {
  const bool blocked = list->blockSignals(true);
  list->setCurrentRow(-1);
  list->blockSignals(blocked);
  showPickList(list);
}

void VoucherWindow::openPickList(LongListView* list) {
  list->forgetCurrentRow();
  showPickList(list);
}

void VoucherWindow::showPickList(QWidget* list) {
  list->show();
  list->raise();
  focusTo(list);
}

void VoucherWindow::finishPick(QWidget* list) {
  // The focus moves on before the list goes, so that hiding it sends the focus nowhere else.
  if (list->hasFocus()) focusTo(Fm1);
  list->hide();
}

void VoucherWindow::wd3x_Click(int r) {
  if (CurrentLine < 1) return;
  PickLine = lineOfRow(r);
  ensureLine(PickLine);
  PickRow = r;
  openPickList(Li2);
}

void VoucherWindow::wb6x_Click(int r) {
  bq22->clearMessage();
  if (CurrentLine < 1) return;
  PickLine = lineOfRow(r);
  ensureLine(PickLine);
  PickRow = r;
  accounts();  // the list's rows
  openPickList(Li3);
}

void VoucherWindow::wc9x_Click(int r) {
  if (CurrentLine < 1) return;
  PickLine = lineOfRow(r);
  ensureLine(PickLine);
  TypedAccountCode = Trim(wb5x[r]->text());
  if (const int k = findPostable(TypedAccountCode)) offerUnitOrItem(k, PickLine, r);
}

void VoucherWindow::Li2_Click() {
  const int j = Li2->currentRow();
  const Globals& g = G();
  if (j < 0 || j + 2 >= int(g.SummaryTexts.size()) || PickRow < 1 || PickRow > 5) return;
  bq22->clearMessage();
  const size_t p = size_t(PickLine);
  LineSummary[p] = Trim(wd4x[PickRow]->text()) + g.SummaryTexts[size_t(j + 2)];
  wd4x[PickRow]->setText(LineSummary[p]);
  if (CurrentLine > MaxVoucherLines) {
    focusTo(wb40);
  } else if (ChangeMode == -1) {
    focusTo(an1);
  } else {
    if (PickLine == CurrentLine && NextCell == 1 && !Trim(LineSummary[size_t(CurrentLine)]).isEmpty()) NextCell = 11;
    ho2();
  }
  finishPick(Li2);
}

void VoucherWindow::Li3_Click() {
  const int j = Li3->currentRow();
  if (j < 0 || j + 1 >= accounts().PostableCount) return;
  const int k = j + 1;
  bq22->clearMessage();
  const int p = PickLine;
  takeAccount(p, PickRow, k);
  if (CurrentLine > MaxVoucherLines) {
    focusTo(wb40);
  } else if (ChangeMode != -1 && NextCell == 11 && CurrentRow < 6 && PickLine == CurrentLine) {
    CurrentRow += 1;
    CurrentLine += 1;
    NextCell = 33;
    gd->setMaximum(CurrentLine);
  }
  if (!offerUnitOrItem(k, p, PickRow)) {
    if (ChangeMode == -1)
      focusTo(an1);
    else
      ho2();
  }
  finishPick(Li3);
}

void VoucherWindow::takeSubLedger(const QString& code, const QString& name, const QString& kind, QWidget* list) {
  const size_t p = size_t(PickLine);
  LineSubCode[p] = code;
  LineSubName[p] = name;
  LineSubKind[p] = kind;
  if (PickRow >= 1 && PickRow <= 5) showNames(PickRow, LineAccountName[p], LineSubName[p]);
  if (ChangeMode == -1)
    focusTo(an1);
  else
    ho2();
  finishPick(list);
}

void VoucherWindow::Li4_Click() {
  const int j = Li4->currentRow();
  if (j < 0 || j + 1 >= UnitEnd) return;
  takeSubLedger(unitCode(j + 1), unitName(j + 1), QStringLiteral("x"), Li4);
}

void VoucherWindow::Li5_Click() {
  const int j = Li5->currentRow();
  if (j < 0 || j + 1 >= ItemPickCount) return;
  takeSubLedger(ItemPickCodes[size_t(j + 1)], ItemPickNames[size_t(j + 1)], QStringLiteral("z"), Li5);
}

namespace {
// Enter in a pick list picks the selected entry as a click does.
template <class List>
void pickOnEnter(int& keyCode, List* list, const std::function<void()>& pick) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  if (list->currentRow() >= 0) pick();
}
}  // namespace

void VoucherWindow::Li2_KeyDown(int& keyCode, int) { pickOnEnter(keyCode, Li2, [this] { Li2_Click(); }); }
void VoucherWindow::Li3_KeyDown(int& keyCode, int) { pickOnEnter(keyCode, Li3, [this] { Li3_Click(); }); }
void VoucherWindow::Li4_KeyDown(int& keyCode, int) { pickOnEnter(keyCode, Li4, [this] { Li4_Click(); }); }
void VoucherWindow::Li5_KeyDown(int& keyCode, int) { pickOnEnter(keyCode, Li5, [this] { Li5_Click(); }); }

// ---------------------------------------------------------------------------------------------------------
// Footer

void VoucherWindow::wb40_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  focusTo(wb42);
}
void VoucherWindow::wb42_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  focusTo(wb44);
}
void VoucherWindow::wb44_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  focusTo(wb43);
}
void VoucherWindow::wb43_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  focusTo(an1);
}
void VoucherWindow::wb40_LostFocus() { EntrySupervisor = Trim(wb40->text()); }
void VoucherWindow::wb42_LostFocus() { EntryPreparer = Trim(wb42->text()); }
void VoucherWindow::wb44_LostFocus() { EntryCashier = Trim(wb44->text()); }
void VoucherWindow::wb43_LostFocus() {
  if (const std::optional<int> typed = takeWhole(wb43)) EntryAttachments = qint16(*typed);
}
