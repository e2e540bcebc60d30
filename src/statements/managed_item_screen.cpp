// The managed-item frame of the summary window: the pick of a managed account, its table of items and their
// scrolling, the printout and the exit.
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

// The amounts of the items' rows and totals, 13 wide.
constexpr int ItemAmount = 13;

// A row's net or accumulated net: empty when zero to the cent.
QString rowBalance(double x) { return ToCents(x) == 0 ? QString() : sidedAmount(x, ItemAmount); }

}  // namespace

void SummaryWindow::Li1_Click() {
  const int n = Li1->currentRow();
  if (n < 0) return;
  Items = itemSummary(Managed, n);
  whole::show(wq5, Items.HeaderAccountName);
  whole::show(wq6, AmountTextOrBlank(Items.debitTotal, ItemAmount));
  whole::show(wq7, AmountTextOrBlank(Items.creditTotal, ItemAmount));
  whole::show(wq8, sidedAmount(Items.netTotal, ItemAmount));
  whole::show(lq5, sidedAmount(Items.accumulatedTotal, ItemAmount));
  gd1->setValue(0);
  itemGrid_->setLineCount(int(Items.rows.size()));
}

void SummaryWindow::gd1_Change(int firstRow) {
  for (int r = 1; r <= ItemGridRows; ++r) {
    const size_t row = size_t(firstRow + r - 2);
    if (row >= Items.rows.size()) {
      for (QLabel* l : {wq1[size_t(r)], wq2[size_t(r)], wq3[size_t(r)], wq4[size_t(r)], lq4[size_t(r)]}) l->clear();
      continue;
    }
    const ItemRow& it = Items.rows[row];
    whole::show(wq1[size_t(r)], Items.code(row) + QLatin1Char(' ') + Items.name(row));
    whole::show(wq2[size_t(r)], AmountTextOrBlank(it.debit, ItemAmount));
    whole::show(wq3[size_t(r)], AmountTextOrBlank(it.credit, ItemAmount));
    whole::show(wq4[size_t(r)], rowBalance(it.net));
    whole::show(lq4[size_t(r)], rowBalance(it.accumulated));
  }
}

void SummaryWindow::clearItems() {
  Items = {};
  itemGrid_->setLineCount(0);
  for (QLabel* l : {wq5, wq6, wq7, wq8, lq5}) l->clear();
}

void SummaryWindow::dy2_Click() {
  const Globals& g = G();
  if (!PrintConfirmation(QStringLiteral("管理项目汇总表"), false, Answer::No)) return;
  printItemSummary(Printer(), Items, g.CurrentYear, g.CurrentMonth);
}

void SummaryWindow::an2_Click() {
  fillLongList(Li1, {});
  clearItems();
  Managed = {};
  Fm1->hide();
  windows::showNamed(QStringLiteral("vorn2"));
}
