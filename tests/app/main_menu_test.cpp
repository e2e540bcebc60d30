#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "app/login_window.h"
#include "app/main_window.h"
#include "app/months.h"
#include "common/numbers.h"
#include "vouchers/category_window.h"
#include "vouchers/voucher_window.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/screen_checks.h"
#include "support/window_driver.h"

namespace {

class MainMenuTest : public AppTest {
 protected:
  MainWindow& startAndLogIn() {
    newRun();
    drive::click(vorn1().an1);
    return vorn2();
  }
  MainWindow& setUp2008May() {
    startWithMonth("2008.05");
    return vorn2();
  }
  void run(const QString& name) { drive::trigger(&vorn2(), name); }
  AccountingPeriodRecord lbfs(int k) { return readRecord<AccountingPeriodRecord>(LBFS_FILE, k); }
  // Back to the main window as a module window's exit does.
  void back() {
    if (Window* w = visibleWindow(); w && w != &vorn2()) hideWindow(*w);
    returnToMainWindow();
  }
};

// Every command of the menu bar and whether it acts before the start month is set.
TEST_F(MainMenuTest, BeforeSetUpOnlySetUpHelpAndExitAct) {
  MainWindow& m = startAndLogIn();
  const QStringList all = {"cd151", "cd156", "CD153", "cd11", "cd13", "cd17", "cd141", "cd142", "cd143", "cd261",
                           "cd262", "cd263", "cd16", "cd12", "cd154", "cd21", "CD22", "cd35", "cd31", "CD32",
                           "cd33", "cd42", "cd44", "cd45", "cd361", "cd363", "cd46", "cd411", "cd412", "cd413",
                           "cd414", "cd47", "cd513", "cd511", "cd512", "cd515", "cd514", "cd52", "cd53", "CD541",
                           "CD542", "cd543", "cd544", "cd551", "CD552", "cd553", "cd614", "cd611", "CD612", "cd613",
                           "cd616", "cd615", "cd62", "cd631", "cd632", "cd641", "cd642", "cd643", "cd643a", "cd647",
                           "cd647a", "cd644", "cd645", "cd648", "cd646", "cd617", "cd71", "cd721", "cd722", "cd733",
                           "cd735", "cd731", "cd732", "cd741", "cd742", "cd743", "cd734"};
  for (const QString& c : all) {
    run(c);
    EXPECT_EQ(G().CommandCode, 0) << c.toStdString();
    EXPECT_EQ(visibleWindow(), &m) << c.toStdString();
    EXPECT_FALSE(m.Fm1->isVisible() || m.fm2->isVisible() || m.fm3->isVisible() || m.bq1->isVisible()) << c.toStdString();
  }
  run("cd155");
  EXPECT_EQ(G().CommandCode, 155);
  EXPECT_EQ(visibleWindow(), &vorn6());
  EXPECT_FALSE(m.isVisible());
}

TEST_F(MainMenuTest, GuardsFollowTheGlobalState) {
  setUp2008May();
  Globals& g = G();
  struct Case {
    const char* control;
    int code;
    std::function<void(Globals&)> state;  // applied to a fresh set-up state
    bool acts;
  } cases[] = {
      {"cd11", 11, [](Globals&) {}, true},
      {"cd11", 11, [](Globals& s) { s.PreprocessMode = -1; }, false},
      {"cd11", 11, [](Globals& s) { s.AccountingPastView = -1; }, false},
      {"cd11", 11, [](Globals& s) { s.AccountCount = 1; }, true},
      {"cd17", 17, [](Globals& s) { s.AccountCount = 1; }, false},
      {"cd17", 17, [](Globals& s) { s.AccountingPastView = -1; }, true},
      {"cd13", 13, [](Globals&) {}, true},
      {"cd13", 13, [](Globals& s) { s.PeriodIndex = 3; }, true},   // May 2008 is month 5 > 3
      {"cd13", 13, [](Globals& s) { s.PeriodIndex = 5; }, false},  // the first month of a new year
      {"cd13", 13, [](Globals& s) { s.AccountingPastView = -1; }, true},  // record 1 lies before month 5
      {"cd13", 13, [](Globals& s) { s.AccountingPastView = -1, s.PeriodIndex = 6; }, false},
      {"cd21", 21, [](Globals& s) { s.PreprocessMode = -1; }, true},
      {"cd21", 21, [](Globals& s) { s.AccountCount = 1; }, false},
      {"cd262", 262, [](Globals& s) { s.PreprocessMode = -1; }, true},
      {"cd261", 261, [](Globals& s) { s.PreprocessMode = -1; }, false},
      {"cd35", 35, [](Globals&) {}, false},
      {"cd35", 35, [](Globals& s) { s.VoucherLineCount = 2; }, true},
      {"cd42", 42, [](Globals& s) { s.AccountingPastView = -1; }, true},
      {"cd361", 361, [](Globals& s) { s.PreprocessMode = -1; }, false},
      {"cd52", 52, [](Globals&) {}, false},
      {"cd52", 52, [](Globals& s) { s.FixedAssetAdminUnlocked = -1; }, true},
      {"cd52", 52, [](Globals& s) { s.FixedAssetAdminUnlocked = -1, s.FixedAssetPastView = -1; }, false},
      {"cd53", 53, [](Globals& s) { s.FixedAssetAdminUnlocked = -1, s.FixedAssetPastView = -1; }, true},
      {"cd513", 513, [](Globals&) {}, true},
      {"cd611", 611, [](Globals& s) { s.InventoryAdminUnlocked = -1, s.InventoryPastView = -1; }, false},
      {"cd631", 631, [](Globals& s) { s.InventoryAdminUnlocked = -1, s.InventoryPastView = -1; }, true},
      {"cd616", 616, [](Globals& s) { s.InventoryAdminUnlocked = -1; }, false},
      {"cd616", 616, [](Globals& s) { s.InventoryAdminUnlocked = -1, s.StockItemCount = 2; }, true},
      {"cd643", 643, [](Globals& s) { s.InventoryAdminUnlocked = -1; }, true},
      {"cd643a", 693, [](Globals& s) { s.InventoryAdminUnlocked = -1; }, true},
      {"cd643", 643, [](Globals& s) { s.InventoryAdminUnlocked = -1, s.InventoryProcessingPending = -1; }, false},
      {"cd71", 71, [](Globals&) {}, true},
      {"cd71", 71, [](Globals& s) { s.PayrollPeriodIndex = 0; }, false},
      {"cd721", 721, [](Globals& s) { s.PayrollAdminUnlocked = -1; }, true},
      {"cd733", 733, [](Globals& s) { s.PayrollAdminUnlocked = -1, s.PayrollCalcPending = -1; }, false},
      {"cd741", 741, [](Globals& s) { s.PayrollAdminUnlocked = -1; }, true},
  };
  const Globals fresh = g;
  for (const Case& c : cases) {
    g = fresh;
    c.state(g);
    g.CommandCode = 7;
    // The month close runs at once after its question and comes back to the main window.
    const bool runsAtOnce = c.code == 616;
    if (c.acts && runsAtOnce) dialogs->expectAsk(QStringLiteral("确实要结转吗？"), Answer::No);
    run(c.control);
    EXPECT_EQ(g.CommandCode, c.acts ? c.code : 7) << c.control;
    EXPECT_EQ(visibleWindow() != &vorn2(), c.acts && !runsAtOnce) << c.control;
    back();
  }
}

TEST_F(MainMenuTest, NoticesOfPendingRunsKeepTheCommandCode) {
  MainWindow& m = setUp2008May();
  Globals& g = G();
  g.InventoryAdminUnlocked = -1;
  g.InventoryProcessingPending = -1;
  g.CommandCode = 21;
  run("cd643");
  EXPECT_TRUE(m.wz1->isVisible());
  EXPECT_EQ(m.wz1->text(), QStringLiteral(" 未进行“数据处理”！"));
  EXPECT_EQ(g.CommandCode, 21);
  g.PayrollAdminUnlocked = -1;
  g.PayrollCalcPending = -1;
  run("cd733");
  EXPECT_EQ(m.wz1->text(), QStringLiteral(" 未进行“工资计算”！"));
  run("cd156");  // the history frame leaves the notice where it is
  EXPECT_TRUE(m.wz1->isVisible());
  run("cd151");
  EXPECT_FALSE(m.wz1->isVisible());
}

TEST_F(MainMenuTest, PreprocessingAnsweredNoKeepsItsCode) {
  setUp2008May();
  dialogs->expectAsk("上月余额尚未结转而要进行本月凭证处理时使用此方式", Answer::No);
  run("cd263");
  EXPECT_EQ(G().CommandCode, 263);
  EXPECT_EQ(visibleWindow(), &vorn2());
}

TEST_F(MainMenuTest, ClosePasswordIsChangedAndThenGuardsTheClose) {
  MainWindow& m = setUp2008May();
  run("cd154");
  EXPECT_TRUE(m.Fm1->isVisible());
  EXPECT_EQ(m.Ll1->text(), QStringLiteral(" 设置或修改账务管理密码"));
  EXPECT_EQ(m.bb1->text(), QStringLiteral("输入原密码"));
  drive::enter(m.ww1);  // the blank password takes an empty entry
  EXPECT_EQ(m.bb1->text(), QStringLiteral("输入新密码"));
  EXPECT_EQ(G().CommandCode, 1154);
  drive::type(m.ww1, QStringLiteral("秘密ab"));
  drive::enter(m.ww1);
  EXPECT_FALSE(m.Fm1->isVisible());
  EXPECT_EQ(readRecord<AccountingPeriodRecord>(LBFS_FILE, 2).raw.mid(28, 6), gbk::encode(QStringLiteral("秘密ab")));
  EXPECT_EQ(lbfs(1).Password, QStringLiteral("      "));

  run("cd16");
  EXPECT_EQ(m.Ll1->text(), QStringLiteral("  结账结转下月"));
  drive::type(m.ww1, "");
  drive::click(m.an3);
  EXPECT_TRUE(m.Fm1->isVisible());
  EXPECT_EQ(visibleWindow(), &m);
  drive::type(m.ww1, QStringLiteral("秘密abXYZ"));  // only the first six bytes count
  drive::click(m.an3);
  EXPECT_EQ(visibleWindow(), &vorn4());
  EXPECT_EQ(G().CommandCode, 16);
}

TEST_F(MainMenuTest, NewLoginPasswordTakesEffectAtTheNextStart) {
  MainWindow& m = setUp2008May();
  run("CD153");
  drive::enter(m.ww1);
  drive::type(m.ww1, "pw");
  drive::enter(m.ww1);
  EXPECT_EQ(lbfs(1).Password, QStringLiteral("pw    "));
  run("cd80");
  newRun();
  LoginWindow& login = vorn1();
  drive::type(login.mm3, "x");
  drive::enter(login.mm3);
  EXPECT_FALSE(vorn2().isVisible());
  drive::type(login.mm3, "pw");
  drive::enter(login.mm3);
  EXPECT_TRUE(vorn2().isVisible());
}

TEST_F(MainMenuTest, UnitNameIsStoredAtOnceAndCutToItsField) {
  MainWindow& m = setUp2008May();
  run("cd151");
  EXPECT_TRUE(m.bq1->isVisible());
  const QString twenty = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
  drive::setText(m.bq3, twenty);
  EXPECT_EQ(m.bq3->text(), twenty.left(16)) << "the box takes what the field keeps";
  drive::enter(m.bq3);
  EXPECT_FALSE(m.bq1->isVisible());
  EXPECT_EQ(lbfs(1).NameText, twenty.left(16));
  EXPECT_EQ(G().UnitName, twenty.left(16));
  EXPECT_EQ(lbfs(1).SettingValue, 1);  // the rest of the record stays
  // Blanks around the name are typed characters of the box and stored trimmed.
  run("cd151");
  drive::setText(m.bq3, "  " + twenty);
  drive::enter(m.bq3);
  EXPECT_EQ(Trim(lbfs(1).NameText), twenty.left(14));
  EXPECT_EQ(Trim(G().UnitName), twenty.left(14));
}

// Each box takes whole years, a half to the even one, and shows the years it keeps; years no setting keeps (none, a
// negative, a text that is no figure) are refused in the box with the notice of what it takes, the years in effect
// standing. 确定 stores what the boxes show.
TEST_F(MainMenuTest, HistorySettingsTakeWholeYearsAndRefuseOthers) {
  MainWindow& m = setUp2008May();
  run("cd156");
  EXPECT_EQ(G().CommandCode, 156);
  EXPECT_EQ(m.li11->text(), "10");
  EXPECT_EQ(m.Li3->text(), "10");
  const QString range = QStringLiteral("此栏取1至32,767，所输入的数未取");
  const struct {
    QLineEdit* box;
    const char* typed;
    const char* shown;
    QString notice;
  } cases[] = {{m.li11, "0", "10", range},        {m.li12, "2.5", "2", {}},
               {m.li13, "3,5", "5", QStringLiteral("此栏千位分隔符应三位一组，所输入的数未取")},
               {m.li13, "３.5", "4", {}},          {m.li14, "-1", "5", range},
               {m.Li3, "abc", "10", QStringLiteral("此栏只取数，所输入的未取")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    m.clearNote();
    drive::setText(c.box, QString::fromUtf8(c.typed));
    drive::enter(c.box);
    drive::focus(m.an5);
    EXPECT_EQ(c.box->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(screen::noticeOf(&m), c.notice);
  }
  dialogs->expectAsk("再次确认！！是否保存修改？", Answer::Yes);
  drive::click(m.an4);
  EXPECT_FALSE(m.fm3->isVisible());
  const int expected[] = {10, 10, 2, 4, 5};  // records 3 to 7
  for (int k = 3; k <= 7; ++k) EXPECT_EQ(lbfs(k).SettingValue, expected[k - 3]) << k;
  EXPECT_EQ(G().FixedAssetRetentionYears, 5);  // in effect from the next start
  run("cd156");
  EXPECT_EQ(m.li12->text(), "5");
}

// Typed key by key, more years than a setting stores are refused whole as they are typed, with the notice of the
// years a box takes: the box shows the years in effect again, and they are stored. The most a setting stores is
// stored.
TEST_F(MainMenuTest, HistorySettingsRefuseMoreYearsThanTheyStore) {
  MainWindow& m = setUp2008May();
  run("cd156");
  const struct {
    QLineEdit* box;
    const char* typed;
    const char* held;
  } cases[] = {{m.li11, "99999", "10"}, {m.li12, "32768", "5"}, {m.li13, "123456", "5"}, {m.Li3, "40000", "10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    m.clearNote();
    drive::setText(c.box, QString::fromLatin1(c.typed));
    EXPECT_EQ(c.box->text(), QString::fromLatin1(c.held));
    EXPECT_EQ(screen::noticeOf(&m), QStringLiteral("此栏取1至32,767，所输入的数未取"));
    screen::expectReadable(&m, QStringLiteral("vorn2-history-figure-refused"));
  }
  drive::setText(m.li14, "32767");
  dialogs->expectAsk("再次确认！！是否保存修改？", Answer::Yes);
  drive::click(m.an4);
  EXPECT_FALSE(m.fm3->isVisible());
  EXPECT_EQ(lbfs(7).SettingValue, 32767);
  EXPECT_EQ(lbfs(4).SettingValue, 10);
}

// Accounting months from January 2008 (record 1) to March 2010 (record 27).
class PickerTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    FileSystemObject::CreateFolder(dataFolder());
    files().open(LBFS_FILE, dataFilePath("lbfs"), 144);
    for (int t = 1; t <= 27; ++t) {
      auto r = readRecord<AccountingPeriodRecord>(LBFS_FILE, t);
      r.PeriodYear = 2008 + (t - 1) / 12;
      r.PeriodMonth = (t - 1) % 12 + 1;
      r.PeriodAccountCount = 1;  // no file holds accounts
      if (t == 1) {
        r.SettingValue = 27;
        r.Password = "      ";
      }
      if (t == 2) r.Password = "      ";
      if (t == 3) r.SettingValue = 1;  // view one year back
      writeRecord(LBFS_FILE, t, r);
    }
    files().closeAll();
  }
};

TEST_F(PickerTest, ListsTheMonthsWithinTheViewYearsAndSwitchesMonths) {
  MainWindow& m = startAndLogIn();
  Globals& g = G();
  EXPECT_EQ(g.CurrentYear, 2010);
  run("cd46");
  ASSERT_TRUE(m.fm2->isVisible());
  EXPECT_EQ(m.La2->text(), QStringLiteral("会计账务管理"));
  ASSERT_EQ(m.Li2->count(), 15);
  EXPECT_EQ(m.Li2->item(0)->text(), QStringLiteral(" 2009年 1月"));
  EXPECT_TRUE(FileSystemObject::FileExists(g.PzPath));

  dialogs->expectAsk("明细账日记账是否连续查询打印此后月份？", Answer::Yes);
  drive::pickRow(m.Li2, 0);
  EXPECT_FALSE(m.fm2->isVisible());
  EXPECT_EQ(g.PeriodIndex, 13);
  EXPECT_EQ(g.MonthsToLatest, 14);
  EXPECT_EQ(g.ContinuousFlag, 88);
  EXPECT_EQ(g.AccountingPastView, -1);
  EXPECT_EQ(g.CurrentYear, 2009);
  EXPECT_EQ(g.CurrentMonth, 1);
  EXPECT_FALSE(dataFileExists("PZ2010.3"));  // the month left held no voucher line
  EXPECT_TRUE(dataFileExists("ZH2010.3"));

  run("cd11");  // changes data: refused while an earlier month is viewed
  EXPECT_EQ(visibleWindow(), &m);

  run("cd46");  // the list now reaches back from 2009
  EXPECT_EQ(m.Li2->count(), 27);
  drive::pickRow(m.Li2, 26);
  EXPECT_EQ(g.PeriodIndex, 27);
  EXPECT_EQ(g.AccountingPastView, 0);
  EXPECT_EQ(g.ContinuousFlag, 0);

  // A December in the ledger picker asks nothing; the auxiliary-ledger picker asks.
  run("cd46");
  drive::pickRow(m.Li2, 11);
  EXPECT_EQ(g.CurrentMonth, 12);
  EXPECT_EQ(g.ContinuousFlag, 0);
  dialogs->expectAsk("辅助账是否连续查询打印此后年月？", Answer::No);
  run("cd47");
  drive::pickRow(m.Li2, 11);
  EXPECT_EQ(g.ContinuousFlag, 0);
  EXPECT_EQ(g.AccountingPastView, -1);
}

TEST_F(PickerTest, ReversalStepsBackOnceAndThenRefuses) {
  MainWindow& m = startAndLogIn();
  Globals& g = G();
  run("cd12");
  ASSERT_TRUE(m.Fm1->isVisible());
  dialogs->expectAsk("本月未增删账户操作前可返回上月", Answer::Yes);
  drive::enter(m.ww1);
  EXPECT_EQ(g.PeriodIndex, 26);
  EXPECT_EQ(g.PeriodCount, 26);
  EXPECT_EQ(g.CurrentMonth, 2);
  EXPECT_EQ(lbfs(1).SettingValue, 26);
  EXPECT_EQ(lbfs(1).ReverseBlocked, -1);
  EXPECT_FALSE(dataFileExists("ZH2010.3"));
  EXPECT_FALSE(dataFileExists("PZ2010.3"));
  EXPECT_TRUE(files().isOpen(ZH_FILE));

  run("cd12");
  dialogs->expectAsk("本月未增删账户操作前可返回上月", Answer::Yes);
  drive::enter(m.ww1);
  EXPECT_TRUE(m.bq4->isVisible());
  EXPECT_EQ(m.bq4->text(), QStringLiteral("已调整账户或已跨月，不能反结转。"));
  EXPECT_EQ(g.PeriodIndex, 26);
}

TEST_F(PickerTest, PickerListIsCutAtItsLimit) {
  // 400 months in the list, all in view: the picker shows 300.
  files().open(LBFS_FILE, dataFilePath("lbfs"), 144);
  for (int t = 1; t <= 400; ++t) {
    auto r = readRecord<AccountingPeriodRecord>(LBFS_FILE, t);
    r.PeriodYear = 1990 + (t - 1) / 12;
    r.PeriodMonth = (t - 1) % 12 + 1;
    r.PeriodAccountCount = 1;
    if (t == 1) r.SettingValue = 400;
    if (t == 3) r.SettingValue = 100;
    if (t == 4) r.SettingValue = 100;  // keep every month
    writeRecord(LBFS_FILE, t, r);
  }
  files().closeAll();
  MainWindow& m = startAndLogIn();
  run("cd46");
  EXPECT_EQ(m.Li2->count(), 300);
  EXPECT_EQ(m.PickerRowCount, 300);
}

}  // namespace
