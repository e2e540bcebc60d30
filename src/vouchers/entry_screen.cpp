#include "vouchers/voucher_window.h"

#include "common/events.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/print_confirmation.h"
#include "platform/dialogs.h"
#include "platform/print_device.h"
#include "store/globals.h"
#include "vouchers/posting.h"
#include "vouchers/posting_due.h"
#include "vouchers/voucher_print.h"
#include "vouchers/voucher_totals.h"

// The voucher entry screen's buttons: saving a new or changed voucher, refreshing, deleting, loading a voucher
// picked from the month's list, printing it.

using namespace voucher_store;

// ---------------------------------------------------------------------------------------------------------
// Saving, refreshing, deleting, loading

// The checks both saves end with: debits equal to credits, a voucher number of 1 to 9999.
bool VoucherWindow::balancedAndNumbered() {
  if (!voucherBalances(DebitTotal, CreditTotal)) {
    bq22->showMessage(QStringLiteral("借方与贷方金额不相等！"));
    return false;
  }
  if (EntryNumber < 1 || EntryNumber > 9999) {
    wb3->clear();
    EntryNumber = 0;
    focusTo(wb3);
    bq22->showMessage(QStringLiteral("凭证编号错误！"));
    return false;
  }
  return true;
}

VoucherHeader VoucherWindow::header() const {
  VoucherHeader h;
  h.day = EntryDay;
  h.month = EntryMonth;
  h.category = EntryCategory;
  h.number = EntryNumber;
  h.supervisor = EntrySupervisor;
  h.preparer = EntryPreparer;
  h.cashier = EntryCashier;
  h.attachments = EntryAttachments;
  return h;
}

std::vector<VoucherLine> VoucherWindow::completeLines(int end) const {
  std::vector<VoucherLine> lines;
  for (int i = 1; i < end && i < int(LineState.size()); ++i) {
    const size_t ii = size_t(i);
    if (LineState[ii] != 99) continue;
    lines.push_back({LineSummary[ii], LineAccount[ii], LineSubCode[ii], LineSubName[ii], LineSubKind[ii], LineDebit[ii],
                     LineCredit[ii]});
  }
  return lines;
}

void VoucherWindow::an1_Click() {
  // The footer as it stands, also when a box was typed into and not left.
  wb40_LostFocus();
  wb42_LostFocus();
  wb44_LostFocus();
  wb43_LostFocus();
  if (ChangeMode == -1) {
    saveChangedVoucher();
    return;
  }
  if (CurrentLine <= 1) return;
  // CurrentRow is left as it stands: a refused save must not move the row whose debit or credit the last
  // line still waits for (a stored voucher resets it below).
  Globals& g = G();
  sumTotals();
  if (g.VoucherCategoryCount > 1 && Trim(EntryCategory).isEmpty()) {
    focusTo(bk5);
    bq22->showMessage(QStringLiteral("未确定凭证类别！"));
    return;
  }
  if (!validDay(EntryDay)) {
    focusTo(wb1);
    bq22->showMessage(QStringLiteral("凭证日期录入错！"));
    return;
  }
  if (!balancedAndNumbered()) return;
  const std::vector<VoucherLine> lines = completeLines(CurrentLine);
  posting_due::mark();
  const int first = appendVoucher(header(), lines);
  if (first < 0) {
    bq22->showMessage(QStringLiteral("本月凭证行数已满，不能保存！"));
    return;
  }
  if (first > 0) {
    VouchersChanged = -1;
    VouchersSaved = true;
    VoucherList.push_back({EntryCategory, EntryNumber, first, int(lines.size())});
    Li1->appendRow();
    VoucherListCount += 1;
    for (int j = 1; j < g.VoucherCategoryCount && j < int(g.CategoryNames.size()); ++j)
      if (g.CategoryNames[size_t(j)] == EntryCategory) g.CategoryLastNumber[size_t(j)] = EntryNumber;
    if (g.VoucherCategoryCount < 2) UncategorisedNextNumber += 1;
  }
  // The next voucher keeps the month, day, category and names.
  clearLines();
  clearRows();
  wb3->clear();
  wb41->clear();
  wb43->clear();
  bq12->clear();
  bq13->clear();
  bq22->clearMessage();
  bq24->setText(capitalsLabel());
  DebitTotal = 0;
  CreditTotal = 0;
  EntryAttachments = 0;
  NextCell = 0;
  CurrentRow = 0;
  CurrentLine = 0;
  focusTo(wb1);
}

void VoucherWindow::saveChangedVoucher() {
  if (ask(QStringLiteral("是否保存修改？"), QStringLiteral("记账凭证"), Buttons::YesNo, Answer::Yes) != Answer::Yes) return;
  if (!Trim(EntryAuditor).isEmpty()) {
    bq22->showMessage(QStringLiteral("凭证已经审核,不能修改."));
    return;
  }
  if (!validDay(EntryDay)) {
    focusTo(wb1);
    bq22->showMessage(QStringLiteral("凭证日期错！"));
    return;
  }
  sumTotals();
  if (!balancedAndNumbered()) return;
  std::vector<int> records;
  for (int j = 1; j < LoadedLineCount && j < int(LineRecord.size()); ++j) records.push_back(LineRecord[size_t(j)]);
  posting_due::mark();
  if (rewriteVoucher(header(), completeLines(LoadedLineCount), records) > 0) LinesBlanked = -1;
  VouchersChanged = -1;
  VouchersSaved = true;
  if (LoadedListIndex >= 0 && LoadedListIndex < int(VoucherList.size()))
    VoucherList[size_t(LoadedListIndex)].number = EntryNumber;
  Li1->hide();
  fillVoucherList();
  Li1->show();
  const int keptNextCell = NextCell;
  resetVoucher();
  NextCell = keptNextCell;
  EntrySupervisor = EntryPreparer = EntryCashier = EntryAuditor = QStringLiteral("    ");
}

// The entry screen and the voucher fields emptied.
void VoucherWindow::clearVoucher() {
  clearLines();
  clearRows();
  EntryCategory = QStringLiteral("   ");
  EntryNumber = 0;
  EntryDay = 0;
  EntrySupervisor.clear();
  EntryPreparer.clear();
  EntryCashier.clear();
  EntryAuditor.clear();
  DebitTotal = 0;
  CreditTotal = 0;
  EntryAttachments = 0;
  NextCell = 0;
  CurrentRow = 0;
  CurrentLine = 0;
  ChangeMode = 0;
  for (QLineEdit* e : {wb1, wb2, wb3, wb40, wb41, wb42, wb43, wb44}) e->clear();
  bq12->clear();
  bq13->clear();
  bq22->clearMessage();
  bq24->setText(capitalsLabel());
}

void VoucherWindow::resetVoucher() {
  clearVoucher();
  LoadedLineCount = 0;
  LoadedListIndex = 0;
  // The voucher just shown can be picked from the list again.
  Li1->forgetCurrentRow();
  focusTo(wb1);
}

void VoucherWindow::an2_Click() { resetVoucher(); }

void VoucherWindow::an5_Click() {
  if (ChangeMode == -1) {
    if (!Trim(EntryAuditor).isEmpty()) {
      bq22->showMessage(QStringLiteral("凭证已经审核,不能删除."));
    } else if (ask(QStringLiteral("确实要删除吗？"), QStringLiteral("凭证类别"), Buttons::YesNo, Answer::Yes) ==
               Answer::Yes) {
      std::vector<int> records;
      for (int j = 1; j < LoadedLineCount && j < int(LineRecord.size()); ++j) records.push_back(LineRecord[size_t(j)]);
      posting_due::mark();
      blankVoucherRecords(records);
      VouchersChanged = -1;
      VouchersDeleted = true;
      LinesBlanked = -1;
      if (LoadedListIndex >= 0 && LoadedListIndex < int(VoucherList.size())) {
        VoucherList.erase(VoucherList.begin() + LoadedListIndex);
        Li1->removeRow(LoadedListIndex);
        VoucherListCount -= 1;
      }
      const int keptNextCell = NextCell;
      const QString keptMessage = bq22->text();
      resetVoucher();
      NextCell = keptNextCell;
      bq22->setText(keptMessage);
    }
  }
  focusTo(wb1);
}

void VoucherWindow::Li1_Click() {
  Globals& g = G();
  ChangeMode = 0;
  const int r = Li1->currentRow();
  if (r < 0 || r >= int(VoucherList.size())) return;
  ChangeMode = -1;
  LoadedListIndex = r;
  const MonthVoucher e = VoucherList[size_t(r)];
  EntryCategory = g.VoucherCategoryCount < 2 ? QStringLiteral("   ") : e.category;
  EntryNumber = LoadedNumber = e.number;
  DebitTotal = 0;
  CreditTotal = 0;

  clearLines();
  clearRows();
  for (QLineEdit* w : {wb2, wb3, wb40, wb41, wb42, wb43, wb44}) w->clear();
  bq12->clear();
  bq13->clear();
  bq22->clearMessage();
  bq24->setText(capitalsLabel());
  NextCell = 0;

  // The lines are read under the identity the list found them by.
  const auto loaded = loadVoucherLines(e.firstRecord, e.lines, e.category, e.number);
  const PostableTable& t = accounts();
  int i = 1;
  for (const LoadedVoucherLine& l : loaded) {
    ensureLine(i);
    const size_t ii = size_t(i);
    const VoucherLineRecord& rec = l.line;
    LineSummary[ii] = Trim(rec.Summary);
    LineAccount[ii] = Trim(rec.AccountCode);
    if (const int k = findPostable(LineAccount[ii])) {
      const QString kind = Trim(t.PostableKind[size_t(k)]);
      if ((kind == QStringLiteral("x") && g.ManagedUnitCount > 1) ||
          (kind == QStringLiteral("z") && g.ManagedItemCount > 1)) {
        LineSubCode[ii] = rec.SubLedgerCode;
        LineSubName[ii] = rec.SubLedgerName;
        LineSubKind[ii] = rec.SubLedgerKind;
      }
      LineAccountName[ii] = t.NameTable[size_t(k)];
      LineLedgerName[ii] = t.PostableLedgerName[size_t(k)];
      LineDetailName[ii] = QStringLiteral("-") + t.PostableDetailName[size_t(k)];
    }
    LineDebit[ii] = rec.Debit;
    LineCredit[ii] = rec.Credit;
    LineState[ii] = 99;
    LineRecord[ii] = l.record;
    EntryDay = rec.VoucherDay;
    EntryMonth = rec.VoucherMonth == 0 ? g.CurrentMonth : rec.VoucherMonth;
    EntrySupervisor = Trim(rec.Supervisor);
    EntryPreparer = Trim(rec.Preparer);
    EntryCashier = Trim(rec.Cashier);
    EntryAuditor = Trim(rec.Auditor);
    EntryAttachments = rec.Attachments;
    DebitTotal += rec.Debit;
    CreditTotal += rec.Credit;
    ++i;
  }
  LoadedLineCount = i;
  CurrentLine = i;
  CurrentRow = 0;
  {
    const bool blocked = gd->blockSignals(true);
    gd->setRange(5, std::max(5, LoadedLineCount - 1));
    gd->setValue(5);
    gd->blockSignals(blocked);
  }

  bq2->setText(QString::number(g.CurrentYear));
  bq3->setText(QString::number(EntryMonth));
  wb1->setText(QString::number(EntryDay));
  wb2->setText(Trim(EntryCategory));
  wb3->setText(QString::number(EntryNumber));
  wb40->setText(EntrySupervisor);
  wb41->setText(EntryAuditor);
  wb42->setText(EntryPreparer);
  wb44->setText(EntryCashier);
  wb43->setText(QString::number(EntryAttachments));
  drawRows(1);
  ho1();
}

void VoucherWindow::Li1_KeyDown(int& keyCode, int) {
  if (keyCode != ev::KeyReturn) return;
  keyCode = 0;
  Li1_Click();
}

// ---------------------------------------------------------------------------------------------------------
// Printing

void VoucherWindow::dy1_Click() {
  if (ChangeMode == -1 && PrintConfirmation(QStringLiteral("凭证"))) {
    const Globals& g = G();
    setPrintJobName(QStringLiteral("凭证-%1%2号").arg(Trim(EntryCategory)).arg(EntryNumber));
    PrintedVoucher v;
    v.unitName = g.UnitName;
    v.category = EntryCategory;
    v.year = g.CurrentYear;
    v.month = EntryMonth;
    v.day = EntryDay;
    v.number = EntryNumber;
    for (int i = 1; i < LoadedLineCount && i < int(LineSummary.size()); ++i) {
      const size_t ii = size_t(i);
      v.lines.push_back({LineSummary[ii], LineAccount[ii], LineLedgerName[ii], LineDetailName[ii], LineSubName[ii],
                         LineDebit[ii], LineCredit[ii]});
    }
    v.debitTotal = DebitTotal;
    v.creditTotal = CreditTotal;
    v.supervisor = EntrySupervisor;
    v.auditor = EntryAuditor;
    v.preparer = EntryPreparer;
    v.cashier = EntryCashier;
    v.attachments = EntryAttachments;
    printVoucher(Printer(), v);
  }
  focusTo(Li1);
}
