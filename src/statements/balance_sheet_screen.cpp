// The screen of the balance sheet: its activation, the definition view and the preview of its rows, the
// columns stored as they are left, the printout and the exit.
#include "common/file_guard.h"
#include "common/numbers.h"
#include "common/text_box.h"
#include "common/print_confirmation.h"
#include "common/whole_text.h"
#include "platform/print_device.h"
#include "statements/balance_sheet_print.h"
#include "statements/balance_sheet_window.h"
#include "statements/statement_controls.h"
#include "statements/statement_file.h"
#include "store/globals.h"

using namespace statements;

namespace {

// The half and the column of grid column c (1 .. 8: wb1 .. wb8).
Half halfOf(int c) { return c <= 4 ? Half::Left : Half::Right; }
Column columnOf(int c) {
  switch ((c - 1) % 4) {
    case 0: return Column::Code;
    case 1: return Column::Name;
    case 2: return Column::Opening;
    default: return Column::Formula;
  }
}

}  // namespace

// The month's accounts are read again at the next activation.
void BalanceSheetWindow::releaseReadRecords() { state.Accounts = statements::MonthAccounts(); }

void BalanceSheetWindow::Form_Activate() {
  const Globals& g = G();
  message->clearMessage();
  clearCells();
  whole::show(bq11, g.UnitName);
  bq12->setText(QStringLiteral(" %1年 %2月 ").arg(g.CurrentYear).arg(g.CurrentMonth) + monthEndDayText(g.CurrentYear, g.CurrentMonth));
  const bool filled = loadSheet(state);
  bq15->show();
  for (int k = 1; k <= 4; ++k) signature[size_t(k)]->setText(state.SignatureName[size_t(k)]);
  scrollToTop();
  // Stored last: when the file refuses the 年初数, the sheet is shown all the same and its exit
  // stores them.
  if (filled) storeOpenings();
}

void BalanceSheetWindow::an3_Click() {
  if (state.PreviewMode == 0) aa8();
}

void BalanceSheetWindow::aa8() {
  bq15->hide();
  state.PreviewMode = -1;
  clearCells();
  if (G().CurrentMonth == 1) {
    const StoredOpenings stored = readStoredOpenings();
    evaluate(state, &stored);
  } else {
    evaluate(state);
  }
  scrollToTop();
}

void BalanceSheetWindow::an2_Click() {
  if (state.PreviewMode == 0) aa8();
  if (!PrintConfirmation(QStringLiteral("资产负债表"))) return;
  printBalanceSheet(Printer(), state);
}

void BalanceSheetWindow::an1_Click() {
  if (state.PreviewMode == 0) bq15->hide();
  auto leave = [this] {
    clearRows(state);
    clearCells();
    state.Accounts.release();
    hideWindow(*this);
    windows::showNamed(QStringLiteral("vorn2"));
  };
  storeOnLeaving([this] { saveRows(state); }, leave);
  leave();
}

void BalanceSheetWindow::gd_Change() {
  clearCells();
  showRows();
}

void BalanceSheetWindow::clearCells() {
  for (int c = 1; c <= 8; ++c)
    for (int g = 1; g <= GridRows; ++g) wb[size_t(c)][size_t(g)]->clear();
}

void BalanceSheetWindow::scrollToTop() {
  gd->blockSignals(true);
  gd->setValue(FirstValue);
  gd->blockSignals(false);
  clearCells();
  showRows();
}

void BalanceSheetWindow::showRows() {
  Globals& g = G();
  for (int gr = 1; gr <= GridRows; ++gr) {
    const int row = firstRow() + gr - 1;
    if (state.PreviewMode == 0) {
      showDefinitionRow(gr, row);
    } else {
      g.LoopIndex = gr;
      g.LoopIndex2 = row;
      ha1();
    }
  }
}

void BalanceSheetWindow::showDefinitionRow(int gridRow, int row) {
  for (int c = 1; c <= 8; ++c) {
    const Half h = halfOf(c);
    QLineEdit* e = wb[size_t(c)][size_t(gridRow)];
    switch (columnOf(c)) {
      case Column::Code: whole::show(e, lineCode(state, h, row)); break;
      case Column::Name: whole::show(e, lineName(h, row)); break;
      case Column::Opening: whole::show(e, openingText(lineOpening(h, row))); break;
      case Column::Formula: whole::show(e, lineFormula(state, h, row)); break;
    }
  }
}

void BalanceSheetWindow::ha1() {
  const Globals& g = G();
  const int gr = g.LoopIndex, row = g.LoopIndex2;
  for (int c : {1, 5}) whole::show(wb[size_t(c)][size_t(gr)], lineCode(state, halfOf(c), row));
  for (int c : {2, 6}) whole::show(wb[size_t(c)][size_t(gr)], lineName(halfOf(c), row));
  whole::show(wb[3][size_t(gr)], previewAmountText(lineOpening(Half::Left, row)));
  whole::show(wb[4][size_t(gr)], previewAmountText(lineClosing(Half::Left, row)));
  whole::show(wb[7][size_t(gr)], previewAmountText(lineOpening(Half::Right, row)));
  whole::show(wb[8][size_t(gr)], previewAmountText(lineClosing(Half::Right, row)));
}

void BalanceSheetWindow::showDefinitionColumn(int c) {
  const Half h = halfOf(c);
  for (int gr = 1; gr <= GridRows; ++gr) {
    const int row = firstRow() + gr - 1;
    QLineEdit* e = wb[size_t(c)][size_t(gr)];
    if (columnOf(c) == Column::Opening)
      whole::show(e, openingText(lineOpening(h, row)));
    else
      whole::show(e, lineFormula(state, h, row));
  }
}

void BalanceSheetWindow::storeColumn(int c) {
  if (state.PreviewMode != 0 || !isVisible()) return;
  const Half h = halfOf(c);
  const Column column = columnOf(c);
  for (int gr = 1; gr <= GridRows; ++gr) {
    const int row = firstRow() + gr - 1;
    const QString text = wb[size_t(c)][size_t(gr)]->text();
    switch (column) {
      case Column::Code: lineCode(state, h, row) = QStringLiteral("   ") + Trim(text); break;
      case Column::Name: lineName(h, row) = Trim(text); break;
      case Column::Opening:
        // A figure the cell does not take leaves the line's opening; the column shows it again.
        if (const std::optional<double> typed = takeFigure(wb[size_t(c)][size_t(gr)])) lineOpening(h, row) = *typed;
        break;
      case Column::Formula: lineFormula(state, h, row) = Trim(text); break;
    }
  }
  restoreFixedRows(state, column, h);
  gd->blockSignals(true);
  gd->setValue(FirstValue);
  gd->blockSignals(false);
  if (column == Column::Code || column == Column::Name) {
    showRows();
  } else {
    showDefinitionColumn(c);
  }
}
