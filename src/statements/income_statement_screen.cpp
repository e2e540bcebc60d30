// The screen of the income and expenditure statement: its activation, the preview, the columns stored as
// they are left, the printout and the exit.
#include "common/file_guard.h"
#include "common/numbers.h"
#include "common/print_confirmation.h"
#include "common/whole_text.h"
#include "platform/print_device.h"
#include "statements/income_statement_print.h"
#include "statements/income_statement_window.h"
#include "statements/statement_controls.h"
#include "statements/statement_file.h"
#include "store/globals.h"

using namespace statements;

// The month's accounts are read again at the next activation.
void IncomeStatementWindow::releaseReadRecords() { state.Accounts = statements::MonthAccounts(); }

void IncomeStatementWindow::Form_Activate() {
  Globals& g = G();
  message->clearMessage();
  for (int k : statementLines()) {
    formulaBox(k)->clear();
    yearLabel(k)->clear();
  }
  for (int k = 1; k <= 60; ++k) g.AmountTable1[size_t(k)] = g.AmountTable2[size_t(k)] = 0;
  state.PreviewMode = 0;
  whole::show(bq11, g.UnitName);
  bq12->setText(QStringLiteral(" %1 年 %2 月").arg(g.CurrentYear).arg(g.CurrentMonth));
  const bool stored = loadLines(state, [this](int k) { return nameBox(k)->text(); });
  for (int k : statementLines()) {
    if (stored) whole::show(nameBox(k), g.NameTable[size_t(k)]);
    whole::show(formulaBox(k), g.CodeTable[size_t(k)]);
  }
  bq15->show();
  state.Accounts.read();
  for (int i = 1; i <= 4; ++i) signature[size_t(i)]->setText(state.SignatureName[size_t(i)]);
}

void IncomeStatementWindow::an3_Click() {
  if (state.PreviewMode == 0) preview();
}

void IncomeStatementWindow::preview() {
  Globals& g = G();
  state.PreviewMode = -1;
  for (int k : statementLines()) {
    const QString fixed = fixedLineName(k);
    if (fixed.isEmpty()) continue;
    whole::show(nameBox(k), fixed);
    g.NameTable[size_t(k)] = nameBox(k)->text();
  }
  evaluateLines(state);
  bq15->hide();
  for (int k : statementLines()) {
    nameBox(k)->clear();
    formulaBox(k)->clear();
    yearLabel(k)->clear();
  }
  for (int k : statementLines()) {
    whole::show(nameBox(k), g.NameTable[size_t(k)]);
    whole::show(formulaBox(k), lineAmountText(g.AmountTable1[size_t(k)], 15));
    whole::show(yearLabel(k), lineAmountText(g.AmountTable2[size_t(k)], 15));
  }
}

void IncomeStatementWindow::an2_Click() {
  if (state.PreviewMode == 0) preview();
  if (!PrintConfirmation(QStringLiteral("收入支出表"))) return;
  printIncomeStatement(Printer(), state);
}

void IncomeStatementWindow::an1_Click() {
  Globals& g = G();
  if (state.PreviewMode == 0) bq15->hide();
  auto leave = [this, &g] {
    for (int k : statementLines()) {
      g.CodeTable[size_t(k)].clear();
      g.NameTable[size_t(k)].clear();
    }
    for (int k = 1; k <= 60; ++k) g.AmountTable1[size_t(k)] = g.AmountTable2[size_t(k)] = 0;
    state.Accounts.release();
    hideWindow(*this);
    windows::showNamed(QStringLiteral("vorn2"));
  };
  storeOnLeaving([this] { saveLines(state); }, leave);
  leave();
}

void IncomeStatementWindow::storeColumn(int c) {
  if (state.PreviewMode != 0 || !isVisible()) return;
  Globals& g = G();
  const int base = 20 * ((c - 1) / 3);
  const bool names = (c - 1) % 3 == 0;
  for (int n = 1; n <= Lines; ++n) {
    const int k = base + n;
    if (names)
      g.NameTable[size_t(k)] = nameBox(k)->text();
    else
      g.CodeTable[size_t(k)] = Trim(formulaBox(k)->text());
  }
}
