// The inventory administrator password in fm4: giving it (614) and changing it (615, 1615).
#include <gtest/gtest.h>

#include "inventory_fixture.h"

namespace {

class PasswordTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    G().InventoryAdminUnlocked = 0;
  }
  void give(InventoryWindow& w, const QString& typed) {
    drive::setText(w.wb29, typed);
    drive::enter(w.wb29);
  }
  bool catalogueOpens() {
    drive::trigger(&vorn2(), "cd62");
    const bool opened = visibleWindow() == &vorn14();
    if (opened) {
      hideWindow(vorn14());
      returnToMainWindow();
    }
    return opened;
  }
};

TEST_F(PasswordTest, ANewPasswordIsStoredInItsSixByteFieldAndUnlocksTheInventory) {
  InventoryWindow& w = open("cd615");
  EXPECT_EQ(w.bq2->text(), QStringLiteral("设置或修改进销存管理密码"));
  EXPECT_EQ(w.bq6->text(), QStringLiteral("输入原密码"));
  give(w, "wrong");
  EXPECT_EQ(G().CommandCode, 615) << "a wrong old password leaves the first step";
  EXPECT_TRUE(w.wb29->text().isEmpty());
  give(w, "");  // the blank password as created
  EXPECT_EQ(G().CommandCode, 1615);
  EXPECT_EQ(w.bq6->text(), QStringLiteral("输入新密码"));
  EXPECT_TRUE(w.bq6->font().bold());
  EXPECT_EQ(visibleWindow(), &vorn14());
  give(w, "pass12");
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(lpfs(1).raw.mid(4, 6), QByteArray("pass12"));
  EXPECT_EQ(lpfs(1).PeriodCountOrPending, 1) << "the rest of record 1 stays";
  EXPECT_FALSE(w.bq6->font().bold());
  EXPECT_FALSE(catalogueOpens()) << "changing the password unlocks nothing";

  open("cd614");
  EXPECT_EQ(w.bq2->text(), QStringLiteral("进销存管理"));
  EXPECT_EQ(w.bq6->text(), QStringLiteral("管理员密码"));
  give(w, "pass1");
  EXPECT_EQ(visibleWindow(), &vorn14());
  EXPECT_TRUE(w.wb29->text().isEmpty());
  drive::setText(w.wb29, "pass12");
  drive::click(w.an5);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(G().InventoryAdminUnlocked, -1);
  EXPECT_TRUE(catalogueOpens());

  // A key in the box locks the inventory until a later attempt succeeds.
  open("cd614");
  drive::key(w.wb29, Qt::Key_P);
  drive::click(w.bq7);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(G().InventoryAdminUnlocked, 0);
  EXPECT_FALSE(catalogueOpens());
}

TEST_F(PasswordTest, AnEmptyNewPasswordIsStoredAsBlanksAndLeavingStoresNothing) {
  updateRecord<StockPeriodRecord>(LPFS_FILE, 1, [](StockPeriodRecord& r) { r.AdminPassword = "abc"; });
  InventoryWindow& w = open("cd615");
  give(w, "abc");
  drive::click(w.bq7);  // leaving after the old password matched stores nothing
  EXPECT_EQ(lpfs(1).raw.mid(4, 6), QByteArray("abc   "));

  open("cd615");
  EXPECT_EQ(w.bq6->text(), QStringLiteral("输入原密码"));
  give(w, "abc");
  drive::click(w.an5);  // the new password: an empty box
  EXPECT_EQ(lpfs(1).raw.mid(4, 6), QByteArray("      "));
  open("cd614");
  give(w, "");
  EXPECT_EQ(G().InventoryAdminUnlocked, -1);
}

}  // namespace
