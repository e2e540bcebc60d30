// The account and unit tables of the summary window: the activation of every command (the managed-item
// frame for 413), the 19 rows and their scrolling, the printout and the exit.
#include "common/amount_text.h"
#include "common/long_list.h"
#include "common/numbers.h"
#include "common/print_confirmation.h"
#include "common/whole_text.h"
#include "platform/print_device.h"
#include "statements/summary_tables_print.h"
#include "statements/summary_window.h"
#include "store/globals.h"

using namespace summary;

namespace {

// Screen widths of the six amount columns: the two debit balances 15, the rest 16.
constexpr std::array<int, 6> AmountWidths = {15, 16, 16, 16, 15, 16};

}  // namespace

void SummaryWindow::Form_Activate() {
  const Globals& g = G();
  const int command = g.CommandCode;
  bq26->setText(QString::number(g.CurrentYear));
  bq28->setText(QString::number(g.CurrentMonth));
  clearTable();
  if (command == ItemTable) {
    Fm1->show();
    Fm1->raise();
    wq9->setText(QString::number(g.CurrentYear));
    wq10->setText(QString::number(g.CurrentMonth));
    clearItems();
    Managed = readManagedData();
    QStringList entries;
    entries.reserve(int(Managed.accounts.size()));
    for (const ManagedAccount& a : Managed.accounts) entries << managedListEntry(a);
    fillLongList(Li1, entries);
    return;
  }
  Fm1->hide();
  whole::show(bq27, g.UnitName);
  bq30->clear();
  switch (command) {
    case AccountTable:
      whole::show(bq29, QStringLiteral("总分类账户本期发生额及余额对照表"));
      break;
    case LevelTwoTable:
    case LevelThreeTable:
      whole::show(bq29, Trim(g.SelectedAccountName) + QStringLiteral("分类账户本期发生额及余额对照表"));
      break;
    case UnitTable:
      whole::show(bq29, QStringLiteral("    应收应付管理单位汇总表"));
      break;
    default:
      return;
  }
  bq9->setText(command == UnitTable ? QStringLiteral("单位编码及名称") : QStringLiteral("账户编码及名称"));
  Table = command == UnitTable ? unitTable() : accountTable(command, g.SelectedAccountCode);
  if (command == LevelThreeTable)
    whole::show(bq30, QStringLiteral("总账账户:") + Trim(Table.HeaderAccountCode) + Trim(Table.HeaderAccountName));
  QLabel* totals[6] = {bq11, bq12, bq13, bq14, bq15, bq16};
  for (size_t k = 0; k < 6; ++k) whole::show(totals[k], AmountTextOrBlank(Table.totals[k], AmountWidths[k]));
  gd->setValue(0);
  grid_->setLineCount(int(Table.rows.size()));
}

void SummaryWindow::gd_Change(int firstRow) {
  const auto cells = std::array{&bq3, &bq4, &bq5, &bq6, &bq7, &bq8};
  for (int r = 1; r <= GridRows; ++r) {
    const size_t row = size_t(firstRow + r - 2);
    const bool shown = row < Table.rows.size();
    whole::show(bq1[size_t(r)], shown ? Table.code(row) : QString());
    whole::show(bq2[size_t(r)], shown ? Table.name(row) : QString());
    for (size_t k = 0; k < 6; ++k)
      whole::show((*cells[k])[size_t(r)], shown ? AmountTextOrBlank(Table.rows[row].amounts[k], AmountWidths[k]) : QString());
  }
}

void SummaryWindow::clearTable() {
  Table = {};
  grid_->setLineCount(0);
  for (QLabel* l : {bq11, bq12, bq13, bq14, bq15, bq16}) l->clear();
}

void SummaryWindow::dy1_Click() {
  const Globals& g = G();
  if (!PrintConfirmation(QStringLiteral("发生额及余额对照表"), false, Answer::Yes)) return;
  double titleX = 0;
  setPrintJobName(summaryTitle(g.CommandCode, g.SelectedAccountName, titleX));
  printSummaryTable(Printer(), g.CommandCode, Table, g.SelectedAccountName, g.UnitName, g.CurrentYear, g.CurrentMonth);
}

void SummaryWindow::an1_Click() {
  clearTable();
  const int command = G().CommandCode;
  // The level-2 and level-3 tables go back to the ledger chooser, which lists its accounts anew.
  windows::showNamed(command == LevelTwoTable || command == LevelThreeTable ? QStringLiteral("vorn5")
                                                                            : QStringLiteral("vorn2"));
}

void SummaryWindow::Form_QueryUnload(bool& cancel) {
  cancel = true;
  if (Fm1->isVisible())
    an2_Click();
  else
    an1_Click();
}

