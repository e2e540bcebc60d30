// The ledger page of the ledger window (frame Fm1): the ledger picked with its header amounts, the grid of
// 19 rows and its scrolling, the page's exit and its printout.
#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/print_confirmation.h"
#include "common/scroll_grid.h"
#include "common/whole_text.h"
#include "ledgers/ledger_print.h"
#include "ledgers/ledger_window.h"
#include "store/globals.h"

using namespace ledger;

namespace {

QString number(int n) { return QString::number(n); }
QString numberOrEmpty(int n) { return n != 0 ? QString::number(n) : QString(); }

}  // namespace

void LedgerWindow::computeAccountLedger() {
  const Globals& g = G();
  const int command = g.CommandCode;
  const bool continuous = g.ContinuousFlag == 88 && (command == DetailLedger || g.AccountingPastView == -1);
  if (command == GeneralLedger)
    computeGeneralLedger(state);
  else if (command == DetailLedger)
    computeDetailLedger(state, continuous);
  else
    computeJournal(state, continuous);

  bq14->setText(QStringLiteral("账户名称:"));
  bq24->setText(number(g.CurrentMonth));
  if (command == GeneralLedger) {
    showTitle(g.SelectedAccountCode, g.SelectedAccountName);
    bq25->setText(QStringLiteral("1"));
    bq28->setText(QStringLiteral("期初余额"));
    whole::show(bq31, ScreenBalanceText(state.LedgerOpeningBalance));
  } else if (command == DetailLedger) {
    showTitle(g.SelectedAccountCode, state.SelectedAccountTitle);
    if (continuous)
      bq25->setText(QStringLiteral("1"));
    else
      bq28->setText(QStringLiteral("月初余额"));
    bka();
    for (QLabel* l : {bq11, bq12, bq13}) l->clear();
  } else {
    showTitle(g.SelectedAccountCode, state.SelectedAccountTitle);
    bq28->setText(state.JournalStartDay == 1 ? QStringLiteral("上月结转") : QStringLiteral("上日结转"));
    whole::show(bq31, ScreenBalanceText(state.LedgerOpeningBalance));
    whole::show(bq13, ScreenBalanceText(state.LedgerOpeningBalance + state.JournalRangeDebit - state.JournalRangeCredit));
    whole::show(bq11, IsZeroAmount(state.JournalRangeDebit) ? QString() : AmountText(state.JournalRangeDebit, 17));
    whole::show(bq12, IsZeroAmount(state.JournalRangeCredit) ? QString() : AmountText(state.JournalRangeCredit, 17));
  }
  showFirstRows();
}

void LedgerWindow::computeAuxiliaryLedger() {
  const Globals& g = G();
  const int command = g.CommandCode;
  showTitle(g.SelectedAccountCode, g.SelectedAccountName);
  bq28->setText(QStringLiteral("前期余额"));
  bb2->setText(number(g.CurrentYear));
  bq24->setText(number(g.CurrentMonth));
  bq14->setText(command == ItemLedger ? QStringLiteral("项目:") : QStringLiteral("单位:"));
  bq33->setText(QStringLiteral("发生账户"));
  if (command == UnitLedger) {
    auto detail = [](QLabel* caption, QLabel* value, const QString& text, const QString& stored) {
      if (Trim(stored).isEmpty()) return;
      caption->setText(text);
      whole::show(value, stored);
    };
    detail(bu1, bu4, QStringLiteral("地  址:"), state.ChosenUnitAddress);
    detail(bu2, bu5, QStringLiteral("开户行:"), state.ChosenUnitBank);
    detail(bu3, bu6, QStringLiteral("账  号:"), state.ChosenUnitBankAccount);
  }
  ledger::computeAuxiliaryLedger(state, command, g.ContinuousFlag == 88);
  bka();
  showFirstRows();
}

// The header amounts: opening balance, the two totals and the closing balance.
void LedgerWindow::bka() {
  const double opening = state.LedgerOpeningBalance;
  const double closing = opening + state.LedgerDebitTotal - state.LedgerCreditTotal;
  if (opening != 0) whole::show(bq31, ScreenBalanceText(opening));
  if (closing != 0) whole::show(bq13, ScreenBalanceText(closing));
  if (!IsZeroAmount(state.LedgerDebitTotal)) whole::show(bq11, AmountText(state.LedgerDebitTotal, 17));
  if (!IsZeroAmount(state.LedgerCreditTotal)) whole::show(bq12, AmountText(state.LedgerCreditTotal, 17));
}

void LedgerWindow::showFirstRows() {
  const int lines = state.LineCount - 1;
  gd->blockSignals(true);
  gd->setMinimum(0);
  gd->setValue(0);
  gd->blockSignals(false);
  if (G().CommandCode == Journal && G().AccountingPastView != -1) {
    // The journal of the month in use opens at its first line shown.
    gd->blockSignals(true);
    grid_->setLineCount(lines);
    gd->setMinimum(state.JournalFirstLine - 1);
    gd->setValue(state.JournalFirstLine - 1);
    gd->blockSignals(false);
    grid_->refresh();
    return;
  }
  grid_->setLineCount(lines);
}

void LedgerWindow::showTitle(const QString& code, const QString& title) {
  whole::show(bq32, whole::shortenedTitle(bq32, title, code + QLatin1Char(' ')));
}

void LedgerWindow::clearRows() {
  for (int r = 1; r <= GridRows; ++r)
    for (Cells* c : {&wb0, &bq1, &bq2, &bq3, &wb4, &bq5, &wb9, &bq6, &bq7, &bq8}) (*c)[size_t(r)]->clear();
}

void LedgerWindow::bg(int n, int r) {
  const double x = state.line(n).LineDebit;
  if (!IsZeroAmount(x)) whole::show(bq6[size_t(r)], AmountText(x, 17));
}

void LedgerWindow::be(int n, int r) {
  const double x = state.line(n).LineCredit;
  if (!IsZeroAmount(x)) whole::show(bq7[size_t(r)], AmountText(x, 17));
}

void LedgerWindow::bf(int n, int r) {
  const double b = state.line(n).LineBalance;
  if (!IsZeroAmount(b)) whole::show(bq8[size_t(r)], ScreenBalanceText(b));
}

void LedgerWindow::gd_Change(int first) {
  const int command = G().CommandCode;
  if (first < 1 || state.LineCount < 1) return;
  clearRows();
  if (command != Journal) {
    state.JournalStartDay = 1;
    state.JournalEndDay = 31;
  }
  int r = 1;
  for (int n = first; n <= state.LineCount - 1 && r <= GridRows; ++n) {
    const LedgerLine& l = state.line(n);
    const size_t row = size_t(r);
    switch (command) {
      case Journal:
        if (!journalLineShown(state, n)) continue;
        wb0[row]->setText(number(l.LinePeriodYear));
        bq1[row]->setText(number(l.LineVoucherMonth));
        bq2[row]->setText(number(l.LineDay));
        wb4[row]->setText(number(l.LineVoucherNumber));
        bq3[row]->setText(l.category());
        whole::show(bq5[row], l.summary());
        whole::show(wb9[row], state.subText(n));
        bg(n, r);
        be(n, r);
        bf(n, r);
        break;
      case GeneralLedger:
        // Every row shows its balance, also after scrolling.
        bq1[row]->setText(numberOrEmpty(l.LinePeriodMonth));
        bq2[row]->setText(numberOrEmpty(l.LineDay));
        bq3[row]->setText(QStringLiteral(" "));
        wb4[row]->setText(QStringLiteral(" "));
        whole::show(bq5[row], l.summary());
        bg(n, r);
        be(n, r);
        bf(n, r);
        break;
      default:
        // Detail ledger and auxiliary ledgers: a totals line shows no number and no balance.
        wb0[row]->setText(number(l.LinePeriodYear));
        bq1[row]->setText(numberOrEmpty(l.LineVoucherMonth));
        bq2[row]->setText(numberOrEmpty(l.LineDay));
        if (!l.category().isEmpty()) bq3[row]->setText(l.category());
        bg(n, r);
        be(n, r);
        if (l.LineVoucherNumber != 0) {
          wb4[row]->setText(number(l.LineVoucherNumber));
          bf(n, r);
        }
        whole::show(bq5[row], l.summary());
        whole::show(wb9[row], state.subText(n));
        break;
    }
    ++r;
  }
}

void LedgerWindow::an2_Click() {
  state.clearLines();
  clearRows();
  for (QLabel* l : {bq32, bq33, bq11, bq14, bq12, bq13, bq31, bu1, bu2, bu3, bu4, bu5, bu6}) l->clear();
  Fm1->hide();
  fm2->show();
  // The same row may be picked again.
  bk->forgetCurrentRow();
}

void LedgerWindow::dy1_Click() {
  if (!PrintConfirmation(QStringLiteral("打印账页"), false, Answer::Yes)) return;
  printLedger(state, G().CommandCode);
}
