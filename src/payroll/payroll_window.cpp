// vorn7 "工资管理": the window with the frames of every screen, made once; the common start of every
// activation and the screen of the command; the calculation and the month close, which show only their
// question.
#include "payroll/payroll_window.h"

#include "common/geometry.h"
#include "common/window.h"
#include "payroll/payroll_month.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "store/files.h"
#include "store/globals.h"

using namespace payroll;

PayrollWindow& vorn7() { return windowInstance<PayrollWindow>(); }

PayrollWindow::PayrollWindow() : Window(QStringLiteral("vorn7")) {
  setWindowTitle(QStringLiteral("工资管理"));
  setFixedSize(twipsToPixels(12000), twipsToPixels(8700));
  buildPasswordFrame();
  buildStructureFrame();
  buildDefinitionFrames();
  buildPersonalFrames();
  hideFrames();
}

void PayrollWindow::hideFrames() {
  for (QFrame* f : {Fm8, fm1, fm2, fm4, fm3, fm5, fm221}) f->hide();
}

void PayrollWindow::Form_Activate() {
  hideFrames();  // only the frames of this command, whatever the last one left shown
  commonStart();
  switch (G().CommandCode) {
    case 721: showStructure(); break;
    case 722: showDefinition(); break;
    case 731: showPersonalData(); break;
    case 732: runCalculation(); break;
    case 733: runMonthClose(); break;
    default: break;
  }
}

void PayrollWindow::commonStart() {
  Globals& g = G();
  ListedCount = 0;
  PickedPosition = 1;
  RowPicked = 0;
  bb2->setText(QString::number(g.PayrollYear));
  bb3->setText(QString::number(g.PayrollMonth));
  La7->setText(QString::number(g.PayrollYear));
  La8->setText(QString::number(g.PayrollMonth));
  for (QLabel* l : {lb8, Lb2, Lb3, lb4, La9}) l->setText(QString());
  if (g.CommandCode == 71) {
    wb29->clear();
    Fm8->show();
    bq10->setText(QStringLiteral("工资管理"));
    bq6->setText(QStringLiteral("管理员密码"));
    wb29->setFocus();
  } else if (g.CommandCode == 735) {
    NewPasswordAwaited = 0;
    wb29->clear();
    Fm8->show();
    bq10->setText(QStringLiteral("设置或修改工资管理密码"));
    bq6->setText(QStringLiteral("输入原密码"));
    wb29->setFocus();
  }
}

void PayrollWindow::leave() {
  hideFrames();
  hideWindow(*this);
  returnToMainWindow();
}

// ---- the calculation and the month close ----

void PayrollWindow::runCalculation() {
  askThenRun(QStringLiteral("要计算吗？ (个人工资数据已输入)"), QStringLiteral("工资计算"), Answer::Yes, [] { calculateMonth(); });
}

void PayrollWindow::runMonthClose() {
  askThenRun(QStringLiteral("确实转入下月吗？"), QStringLiteral("本月工资结算已经完成。"), Answer::No, [] { closeMonth(); });
}

// Asks the question over the empty window, runs the work on Yes and returns to the main window; a
// failing disk returns there too, where the error is shown.
void PayrollWindow::askThenRun(const QString& text, const QString& title, Answer defaultButton,
                               const std::function<void()>& work) {
  const Answer a = ask(text, title, Buttons::YesNo, defaultButton);
  try {
    if (a == Answer::Yes) work();
  } catch (const FileError&) {
    leave();
    throw;
  }
  leave();
}
