// The chooser of the ledger window (frame fm2): its activation, its exit, the pick and print-all.
#include "common/print_confirmation.h"
#include "common/window.h"
#include "ledgers/ledger_chooser.h"
#include "ledgers/ledger_print.h"
#include "ledgers/ledger_window.h"
#include "platform/dialogs.h"
#include "store/globals.h"

using namespace ledger;

void LedgerWindow::Form_Activate() {
  const Globals& g = G();
  const int command = g.CommandCode;
  bq36->setText(QString::number(g.CurrentYear));
  bq38->setText(QString::number(g.CurrentMonth));
  wb10->setText(g.UnitName);
  switch (command) {
    case LevelTwoTable:
    case LevelThreeTable:
    case Journal:
      break;
    case GeneralLedger:
      dy2->show();
      bq37->show();
      break;
    case DetailLedger:
      if (g.ContinuousFlag != 88) dy2->show();
      break;
    case UnitLedger:
    case ItemLedger:
      // The auxiliary ledgers show a year column in the grid in place of the month above it.
      for (QLabel* l : {bb1, bb2, bb3}) l->show();
      for (int r = 1; r <= GridRows; ++r) wb0[size_t(r)]->show();
      bb4->hide();
      bb5->hide();
      bq36->clear();
      bq38->clear();
      break;
    default:
      return;
  }
  bq->setText(chooserCaption(command));
  if (!ledgerTitle(command).isEmpty()) bt1->setText(ledgerTitle(command));
  // A row too long for the list shortens its parents' names first: it ends with the account's own name.
  bk->fillTitled(ledger::buildChooser(state, command), [this, command](int row) {
    const ChooserRow r = chooserRow(state, command, row);
    return TitledRow{r.lead, r.title};
  });
}

void LedgerWindow::an3_Click() {
  dy2->hide();
  bq37->hide();
  if (G().CommandCode == UnitLedger || G().CommandCode == ItemLedger) {
    for (QLabel* l : {bb1, bb2, bb3}) l->hide();
    for (int r = 1; r <= GridRows; ++r) wb0[size_t(r)]->hide();
    bb4->show();
    bb5->show();
  }
  windows::showNamed(QStringLiteral("vorn2"));
}

// The chooser and the month's lines go with the window; its next showing reads them again.
void LedgerWindow::releaseReadRecords() {
  bk->clearRows();
  clearChooser(state);
}

void LedgerWindow::bk_Click() {
  Globals& g = G();
  const int command = g.CommandCode;
  const int row = bk->currentRow();
  if (row < 0) return;
  clearNote();  // a printout's notice belongs to the account it printed

  if (command == LevelTwoTable || command == LevelThreeTable) {
    if (!takeChooserRow(state, command, row)) return;
    // The summary table of the account takes over; its exit shows this window again.
    windows::showNamed(QStringLiteral("vorn9"));
    return;
  }
  if (command == UnitLedger || command == ItemLedger) {
    fm2->hide();
    Fm1->show();
    for (QLabel* l : {bu1, bu2, bu3, bu4, bu5, bu6}) l->clear();
    if (!takeChooserRow(state, command, row)) return;
    computeAuxiliaryLedger();
    return;
  }
  if (command != GeneralLedger && command != DetailLedger && command != Journal) return;
  if (!takeChooserRow(state, command, row)) return;
  if (command == Journal) {
    state.JournalStartDay = 1;
    state.JournalEndDay = 33;
    if (g.AccountingPastView != -1) {
      const QString start = inputBox(QStringLiteral("日记账起始日？ 无起始日即从月初开始"), QStringLiteral("起始日"));
      const QString end = inputBox(QStringLiteral("日记账截止日？ 无截止日即至期末"), QStringLiteral("截止日"));
      setJournalDays(state, start, end);
    }
  }
  fm2->hide();
  Fm1->show();
  computeAccountLedger();
}

void LedgerWindow::dy2_Click() {
  const int command = G().CommandCode;
  if (command == DetailLedger) {
    if (PrintConfirmation(QStringLiteral("打印明细账"), true, Answer::No)) printAllDetailLedgers(state);
  } else if (command == GeneralLedger) {
    if (PrintConfirmation(QStringLiteral("打印总分类账"), true, Answer::No)) printAllGeneralLedgers(state);
  }
}
