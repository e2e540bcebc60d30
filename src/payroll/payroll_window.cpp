#include "payroll/payroll_window.h"

#include <QFont>

#include "common/window.h"
#include "common/passwords.h"
#include "common/events.h"
#include "common/geometry.h"
#include "payroll/controls.h"
#include "payroll/payroll_month.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/payroll_period_record.h"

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

// ---- Fm8: the administrator password ----

void PayrollWindow::buildPasswordFrame() {
  Fm8 = named(new QFrame(this), "Fm8");
  Fm8->setFrameShape(QFrame::Box);
  placeTwips(Fm8, 3300, 2400, 5400, 3000);
  bq10 = label(Fm8, "bq10", QString(), 240, 240, 4920, 420);
  QFont title = bq10->font();
  title.setPointSize(14);
  title.setBold(true);
  bq10->setFont(title);
  bq10->setAlignment(Qt::AlignCenter);
  bq6 = label(Fm8, "bq6", QString(), 600, 1000, 1800, 330);
  wb29 = named(new QLineEdit(Fm8), "wb29");
  wb29->setEchoMode(QLineEdit::Password);
  wb29->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*" for each character
  placeTwips(wb29, 2400, 960, 2100, 360);
  Shape1 = named(new QFrame(Fm8), "Shape1");
  Shape1->setFrameShape(QFrame::Box);
  placeTwips(Shape1, 960, 1920, 1320, 450);
  an2 = label(Fm8, "an2", QStringLiteral("  确 定"), 960, 1920, 1320, 450);
  Sh1 = named(new QFrame(Fm8), "Sh1");
  Sh1->setFrameShape(QFrame::Box);
  placeTwips(Sh1, 3120, 1920, 1320, 450);
  bq7 = label(Fm8, "bq7", QStringLiteral("  退 出"), 3120, 1920, 1320, 450);

  ev::onClick(an2, [this] { an2_Click(); });
  ev::onClick(bq7, [this] { bq7_Click(); });
  ev::onKeyDown(wb29, [this](int& k, int s) { wb29_KeyDown(k, s); });
}

void PayrollWindow::an2_Click() { confirmPassword(); }

void PayrollWindow::wb29_KeyDown(int& keyCode, int) {
  if (keyCode == ev::KeyReturn) {
    confirmPassword();
    keyCode = 0;
    return;
  }
  // Any other key takes the payroll system's lock back at once (the password is being given anew).
  if (G().CommandCode == 71) G().PayrollAdminUnlocked = 0;
}

void PayrollWindow::bq7_Click() {
  wb29->clear();
  leave();
}

void PayrollWindow::confirmPassword() {
  Globals& g = G();
  const int code = g.CommandCode;
  if (code == 71) {
    g.PayrollAdminUnlocked = 0;
    const QString stored = readRecord<PayrollPeriodRecord>(GXFS_FILE, 1).NameText;
    const QString entry = wb29->text();
    wb29->clear();
    if (passwordEquals(stored, entry)) {
      g.PayrollAdminUnlocked = -1;
      leave();
    }
    return;
  }
  if (code == 1735 && NewPasswordAwaited == -1) {
    PayrollPeriodRecord r = readRecord<PayrollPeriodRecord>(GXFS_FILE, 1);
    r.NameText = wb29->text();
    wb29->clear();
    NewPasswordAwaited = 0;
    if (!writeRecord(GXFS_FILE, 1, r)) return;  // the frame stays: the new password was not stored
    QFont f = bq6->font();
    f.setBold(false);
    bq6->setFont(f);
    leave();
    return;
  }
  if (code == 735) {
    const QString stored = readRecord<PayrollPeriodRecord>(GXFS_FILE, 1).NameText;
    const QString entry = wb29->text();
    wb29->clear();
    if (passwordEquals(stored, entry)) {
      NewPasswordAwaited = -1;
      g.CommandCode = 1735;
      QFont f = bq6->font();
      f.setBold(true);
      bq6->setFont(f);
      bq6->setText(QStringLiteral("输入新密码"));
    }
  }
}
