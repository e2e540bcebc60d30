// The password screen of vorn7 (commands 71, 735 and its second step 1735): the administrator password that
// unlocks the payroll commands, and its change.
#include <QFont>

#include "common/events.h"
#include "common/geometry.h"
#include "common/passwords.h"
#include "common/text_box.h"
#include "payroll/payroll_controls.h"
#include "payroll/payroll_window.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/payroll_period_record.h"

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
  wb29 = named(new TextBox(Fm8), "wb29");
  wb29->setEchoMode(QLineEdit::Password);
  limitTyping(wb29, 6);  // a password keeps six characters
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
    writeRecord(GXFS_FILE, 1, r);  // a refused write ends here: the frame stays, the password not stored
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
