// The fixed-asset administrator password: 513 unlocks the commands, 514 changes it.
#include <gtest/gtest.h>

#include "assets/asset_fixture.h"

namespace {

class AdminPasswordTest : public AssetTest {
 protected:
  static FixedAssetWindow& w() { return vorn11(); }
  void enterPassword(const QString& typed) {
    drive::setText(w().wb29, typed);
    drive::enter(w().wb29);
  }
  // Whether the fixed-asset commands act: 52 opens the card.
  bool commandsAct() {
    run("cd52");
    const bool acts = visibleWindow() == &w();
    if (acts) drive::click(w().an3);
    return acts;
  }
};

TEST_F(AdminPasswordTest, ChangedPasswordIsStoredInItsSixBytesAndOpensTheSystem) {
  G().FixedAssetAdminUnlocked = 0;
  const QByteArray before = dataFile("gzfy");
  run("cd514");
  EXPECT_TRUE(w().fm4->isVisible());
  EXPECT_EQ(w().bq8->text(), QStringLiteral("设置或修改固定资产管理密码"));
  EXPECT_EQ(w().bq6->text(), QStringLiteral("输入原密码"));
  enterPassword("wrong");
  EXPECT_EQ(w().bq6->text(), QStringLiteral("输入原密码"));
  EXPECT_TRUE(w().wb29->text().isEmpty());
  enterPassword(QString());  // the blank password takes an empty entry
  EXPECT_EQ(w().bq6->text(), QStringLiteral("输入新密码"));
  EXPECT_TRUE(w().bq6->font().bold());
  EXPECT_EQ(G().CommandCode, 1514);
  enterPassword("abc");
  EXPECT_EQ(visibleWindow(), &vorn2());
  QByteArray expected = before;
  expected.replace(10, 6, "abc   ");
  EXPECT_EQ(dataFile("gzfy"), expected) << "only the password's bytes change";

  EXPECT_FALSE(commandsAct());
  run("cd513");
  EXPECT_EQ(w().bq8->text(), QStringLiteral(" 固定资产管理"));
  EXPECT_EQ(w().bq6->text(), QStringLiteral("管理员密码"));
  EXPECT_FALSE(w().bq6->font().bold());
  enterPassword("ABC");
  EXPECT_EQ(visibleWindow(), &w()) << "letters keep their case";
  enterPassword("abc");
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(G().FixedAssetAdminUnlocked, -1);
  EXPECT_TRUE(commandsAct());

  // A key in the box starts a new attempt: leaving it then keeps the system locked.
  run("cd513");
  drive::key(w().wb29, Qt::Key_X);
  drive::click(w().bq7);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_FALSE(commandsAct());
}

TEST_F(AdminPasswordTest, ChinesePasswordIsCutToSixBytesAndGivenAgain) {
  run("cd514");
  drive::click(w().an6);  // 确定 on the empty box
  enterPassword(QStringLiteral("资产管理"));
  EXPECT_EQ(period(1).raw.mid(10, 6), gbk::encode(QStringLiteral("资产管")));
  G().FixedAssetAdminUnlocked = 0;
  run("cd513");
  enterPassword(QStringLiteral("资产管理"));
  EXPECT_EQ(G().FixedAssetAdminUnlocked, -1);
}

TEST_F(AdminPasswordTest, LeavingAfterTheOldPasswordStoresNothing) {
  const QByteArray before = dataFile("gzfy");
  run("cd514");
  enterPassword(QString());
  drive::click(w().bq7);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_FALSE(w().bq6->font().bold());
  EXPECT_EQ(dataFile("gzfy"), before);
  run("cd514");
  EXPECT_EQ(w().bq6->text(), QStringLiteral("输入原密码"));
  drive::click(w().bq7);
}

}  // namespace
