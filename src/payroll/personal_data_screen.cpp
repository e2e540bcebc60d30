// Personal data entry of vorn7 (command 731): the employee list, the current employee's figures in
// the grids of the definition screen, the personal data frame and the fixed deduction amounts.
#include "common/amount_text.h"
#include "common/numbers.h"
#include "payroll/payroll_window.h"
#include "store/globals.h"

using namespace payroll;

PayrollRecord* PayrollWindow::currentEmployee() {
  if (!EmployeeShown || PickedPosition < 1 || size_t(PickedPosition) >= EmployeeTable.size()) return nullptr;
  return &EmployeeTable[size_t(PickedPosition)];
}

void PayrollWindow::openAmountBox(int j) {
  if (Grid.deductionMethod(j) != QStringLiteral("-")) return;
  fm221->show();
  fm221->raise();
  lb7->setText(QStringLiteral("扣除额："));
  wk1->setFocus();
}

void PayrollWindow::storeEmployeeAmount() {
  PayrollRecord* e = currentEmployee();
  if (e && ChosenCell >= 1 && ChosenCell <= 9) {
    const int j = ChosenCell;
    double& amount = e->Deduction[size_t(j)].FixedAmount;
    amount = typedCents(wk1->text());
    if (ToCents(Grid.deductionValue(j)) != 0) amount = Grid.deductionValue(j);  // the common amount wins
    kb[size_t(j)]->setText(twoDecimals5(amount));
  }
  fm221->hide();
}
