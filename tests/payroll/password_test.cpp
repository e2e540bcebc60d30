// The payroll administrator password in Fm8: giving it (71) and changing it (735 → 1735).
#include "app/login_window.h"
#include "payroll_fixture.h"

namespace {

class PayrollPasswordTest : public PayrollTest {
 protected:
  void give(const QString& password) {
    PayrollWindow& w = command("cd71");
    EXPECT_TRUE(w.Fm8->isVisible());
    EXPECT_EQ(w.bq10->text(), QStringLiteral("工资管理"));
    EXPECT_EQ(w.bq6->text(), QStringLiteral("管理员密码"));
    EXPECT_TRUE(w.wb29->text().isEmpty()) << "a password typed before never waits in the box";
    drive::setText(w.wb29, password);
    drive::enter(w.wb29);
  }
};

TEST_F(PayrollPasswordTest, NewSystemTakesEmptyEntryAndChangedPasswordHoldsAfterRestart) {
  give(QString());
  EXPECT_EQ(G().PayrollAdminUnlocked, -1);
  EXPECT_EQ(visibleWindow(), &vorn2());

  const QByteArray before = dataFile("gxfs");
  PayrollWindow& w = command("cd735");
  EXPECT_EQ(w.bq10->text(), QStringLiteral("设置或修改工资管理密码"));
  EXPECT_EQ(w.bq6->text(), QStringLiteral("输入原密码"));
  EXPECT_EQ(w.wb29->echoMode(), QLineEdit::Password);
  drive::enter(w.wb29);
  EXPECT_EQ(G().CommandCode, 1735);
  EXPECT_EQ(w.bq6->text(), QStringLiteral("输入新密码"));
  EXPECT_TRUE(w.bq6->font().bold());
  drive::setText(w.wb29, QStringLiteral("pay9"));
  drive::click(w.an2);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_FALSE(w.bq6->font().bold());
  QByteArray expected = before;
  expected.replace(8, 6, "pay9  ");
  EXPECT_EQ(dataFile("gxfs"), expected) << "only the password field of record 1 changes";
  EXPECT_EQ(G().PayrollAdminUnlocked, -1) << "changing the password neither locks nor unlocks";

  newRun();
  drive::click(vorn1().an1);
  for (const char* wrong : {"Pay9", ""}) {
    give(QString::fromLatin1(wrong));
    EXPECT_EQ(G().PayrollAdminUnlocked, 0) << wrong;
    EXPECT_TRUE(vorn7().Fm8->isVisible());
    EXPECT_TRUE(vorn7().wb29->text().isEmpty());
    drive::click(vorn7().bq7);
  }
  give(QStringLiteral("pay9"));
  EXPECT_EQ(G().PayrollAdminUnlocked, -1);
}

TEST_F(PayrollPasswordTest, WrongOldPasswordAndLeavingStoreNothing) {
  const QByteArray before = dataFile("gxfs");
  PayrollWindow& w = command("cd735");
  drive::setText(w.wb29, QStringLiteral("x"));
  drive::enter(w.wb29);
  EXPECT_EQ(G().CommandCode, 735) << "a wrong old password keeps the frame at its first step";
  drive::enter(w.wb29);
  EXPECT_EQ(G().CommandCode, 1735);
  drive::setText(w.wb29, QStringLiteral("abc"));
  drive::click(w.bq7);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(dataFile("gxfs"), before);
  EXPECT_TRUE(w.wb29->text().isEmpty()) << "the typed password does not wait for the next user";
}

TEST_F(PayrollPasswordTest, KeyTypedAtTheLockLocksUntilRightEntry) {
  give(QString());
  PayrollWindow& w = command("cd71");
  drive::click(w.bq7);
  EXPECT_EQ(G().PayrollAdminUnlocked, -1) << "leaving without typing keeps it unlocked";
  command("cd71");
  drive::key(w.wb29, Qt::Key_A);
  drive::click(w.bq7);
  EXPECT_EQ(G().PayrollAdminUnlocked, 0);
}

}  // namespace
