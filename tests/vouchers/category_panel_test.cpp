// The voucher-category and common-summary panel of vorn6, driven through its controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/login_window.h"
#include "app/main_window.h"
#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/data_folder.h"
#include "support/scripted_dialogs.h"
#include "support/window_driver.h"
#include "vouchers/category_window.h"

namespace {

const QString UsedMessage = QStringLiteral("已录入此类别凭证，　　不可删除。");

class CategoryPanelTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    startWithMonth("2008.05");
  }
  CategoryWindow& open(const char* command) {
    drive::trigger(&vorn2(), command);
    EXPECT_EQ(visibleWindow(), &vorn6());
    return vorn6();
  }
  void add(const QString& text) {
    drive::setText(vorn6().bk4, text);
    drive::enter(vorn6().bk4);
  }
  void leave() {
    drive::click(vorn6().an3);
    EXPECT_EQ(visibleWindow(), &vorn2());
  }
  static AccountingPeriodRecord lbfs(int k) { return readRecord<AccountingPeriodRecord>(LBFS_FILE, k); }
  // Stored categories 1 .. names.size(), as if set up before; `last` are their last voucher numbers.
  static void storeCategories(const QStringList& names, const std::vector<int>& last = {}) {
    for (int i = 1; i <= int(names.size()); ++i)
      updateRecord<AccountingPeriodRecord>(LBFS_FILE, i, [&](AccountingPeriodRecord& r) {
        r.VoucherCategoryName = names[i - 1];
        r.VoucherCategoryLastNumber = size_t(i) <= last.size() ? last[size_t(i - 1)] : 0;
      });
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& r) { r.ListCount = int(names.size()) + 1; });
    G().VoucherCategoryCount = int(names.size()) + 1;
  }
  // One voucher line of the month in category `category`.
  static void storeLine(int k, const QString& category) {
    VoucherLineRecord r;
    r.VoucherCategory = category;
    r.VoucherNumber = 1;
    r.VoucherDay = 3;
    r.AccountCode = "101";
    writeRecord(PZ_FILE, k, r);
    G().VoucherLineCount = std::max(G().VoucherLineCount, k + 1);
  }
  static QStringList listed(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
};

TEST_F(CategoryPanelTest, AddedCategoryKeepsThreeCharactersAndIsWrittenAtOnceWithTheCount) {
  open("cd155");
  drive::click(vorn6().an1);
  CategoryWindow& w = open("cd261");
  EXPECT_FALSE(w.Fm1->isVisible()) << "the panel comes without the help frame";
  EXPECT_TRUE(w.pz1->isVisible());
  EXPECT_EQ(w.bk3->text(), QStringLiteral("    凭证类别"));
  add(QStringLiteral("转账Ａ凭证"));
  EXPECT_EQ(lbfs(1).raw.mid(0, 8), QByteArray::fromHex("D7AAD5CBA3C12020"));
  EXPECT_EQ(lbfs(1).ListCount, 2) << "the count with it, so that no kill before leaving loses the category";
  EXPECT_EQ(listed(w.bk1), QStringList{QStringLiteral("转账Ａ")});
  EXPECT_TRUE(w.bk4->text().isEmpty());
  add(QStringLiteral("收"));
  add(QStringLiteral("   "));  // blank: ignored
  leave();
  EXPECT_EQ(lbfs(1).ListCount, 3);
  EXPECT_EQ(G().VoucherCategoryCount, 3);

  open("cd261");
  EXPECT_EQ(listed(w.bk1), (QStringList{QStringLiteral("转账Ａ"), QStringLiteral("收  ")}));
}

TEST_F(CategoryPanelTest, DeletingTheSecondOfFiveKeepsEachOwnLastNumber) {
  storeCategories({"收", "付", "转", "现", "银"}, {11, 12, 13, 14, 15});
  CategoryWindow& w = open("cd261");

  dialogs->expectAsk("要删除吗？", Answer::Cancel);
  drive::pickRow(w.bk1, 1);
  EXPECT_EQ(w.bk1->count(), 5);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("凭证类别"));
  EXPECT_EQ(dialogs->lastButtons, Buttons::OkCancel);
  EXPECT_EQ(dialogs->lastDefault, Answer::Ok);

  dialogs->expectAsk("要删除吗？", Answer::Ok);
  drive::pickRow(w.bk1, 1);  // the same entry again: it is asked again
  EXPECT_EQ(w.bk1->count(), 4);
  EXPECT_EQ(lbfs(1).ListCount, 5) << "written at once, so that no kill before leaving loses the deletion";
  EXPECT_EQ(lbfs(2).raw.mid(0, 8), gbk::field(QStringLiteral("转"), 8));
  leave();

  // Record 5, past the new count, keeps its old category, which is not read.
  const QStringList names = {"收", "转", "现", "银", "银"};
  const int last[] = {11, 13, 14, 15, 15};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(lbfs(k).raw.mid(0, 8), gbk::field(names[k - 1], 8)) << k;
    EXPECT_EQ(lbfs(k).VoucherCategoryLastNumber, last[k - 1]) << k;
  }
  EXPECT_EQ(lbfs(1).ListCount, 5);

  // A category added into record 5 starts its numbering afresh.
  open("cd261");
  EXPECT_EQ(w.bk1->count(), 4);
  add(QStringLiteral("新"));
  EXPECT_EQ(G().CategoryLastNumber[5], 0);
  EXPECT_EQ(lbfs(5).VoucherCategoryLastNumber, 0);
  leave();
  EXPECT_EQ(lbfs(5).raw.mid(0, 8), gbk::field(QStringLiteral("新"), 8));
  EXPECT_EQ(lbfs(5).VoucherCategoryLastNumber, 0);
  EXPECT_EQ(lbfs(1).ListCount, 6);
}

TEST_F(CategoryPanelTest, CategoryOfTheMonthsLinesIsNotDeletedWhereverItStands) {
  // 25 categories: the used check covers every one of them, not only the first 20.
  QStringList names;
  for (int i = 1; i <= 25; ++i) names << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
  storeCategories(names);
  storeLine(1, "C02");
  storeLine(2, "C25");
  CategoryWindow& w = open("cd261");
  for (int row : {1, 24}) {
    dialogs->expectAsk("要删除吗？", Answer::Ok);
    drive::pickRow(w.bk1, row);
    EXPECT_EQ(w.bk2->text(), UsedMessage) << row;
    EXPECT_EQ(w.bk1->count(), 25) << row;
    drive::key(w.bk4, Qt::Key_Backspace);
    EXPECT_TRUE(w.bk2->text().startsWith(QStringLiteral(" 凭证类别在三个字符以内"))) << row;
  }
  dialogs->expectAsk("要删除吗？", Answer::Ok);
  drive::pickRow(w.bk1, 2);  // C03 is not used this month
  EXPECT_EQ(w.bk1->count(), 24);
  EXPECT_EQ(G().CategoryNames[3], QStringLiteral("C04"));
}

TEST_F(CategoryPanelTest, CategoryWithTheSameFirstThreeCharactersIsRefused) {
  storeCategories({"收", "转账Ａ"});
  CategoryWindow& w = open("cd261");
  const QByteArray record3 = lbfs(3).raw;
  for (const QString& typed : {QStringLiteral("收"), QStringLiteral("转账Ａ凭证")}) {
    add(typed);
    EXPECT_EQ(w.bk2->text(), QStringLiteral("已有前三个字符相同的凭证类别，不能增加。")) << typed.toStdString();
    EXPECT_EQ(G().VoucherCategoryCount, 3);
    EXPECT_EQ(w.bk1->count(), 2);
    EXPECT_EQ(lbfs(3).raw, record3);
  }
  add(QStringLiteral("转账"));  // "转账 " differs from "转账Ａ"
  EXPECT_EQ(G().VoucherCategoryCount, 4);
}

TEST_F(CategoryPanelTest, EntriesBeyondTheLimitAreRefusedInTheLabel) {
  struct Case {
    const char* command;
    int full;  // the count of a full list
    QString message;
  } cases[] = {
      {"cd261", 201, QStringLiteral("凭证类别已有200个，不能再增加。")},
      {"cd262", 201, QStringLiteral("常用摘要已有199条，不能再增加。")},
  };
  for (const Case& c : cases) {
    G().VoucherCategoryCount = G().CommonSummaryCount = c.full;
    CategoryWindow& w = open(c.command);
    const QByteArray record201 = lbfs(201).raw;
    add(QStringLiteral("多一个"));
    EXPECT_EQ(w.bk2->text(), c.message) << c.command;
    EXPECT_EQ(w.bk1->count(), c.full - (QByteArray(c.command) == "cd261" ? 1 : 2)) << c.command;
    EXPECT_EQ(lbfs(201).raw, record201) << c.command;
    EXPECT_EQ(QByteArray(c.command) == "cd261" ? G().VoucherCategoryCount : G().CommonSummaryCount, c.full);
    leave();
  }
}

TEST_F(CategoryPanelTest, CommonSummariesAreAddedTrimmedAndDeletedWithoutRefusal) {
  CategoryWindow& w = open("cd262");
  EXPECT_EQ(w.bk3->text(), QStringLiteral("    常用摘要"));
  EXPECT_EQ(w.bk1->count(), 0);
  add(QStringLiteral("  提现备用"));
  EXPECT_EQ(lbfs(2).raw.mid(34, 32), gbk::field(QStringLiteral("提现备用"), 32));
  leave();
  EXPECT_EQ(lbfs(2).ListCount, 3);

  open("cd262");
  add(QStringLiteral("收到拨款"));
  add(QStringLiteral("支付电费"));
  dialogs->expectAsk("要删除吗？", Answer::Ok);
  drive::pickRow(w.bk1, 0);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("常用摘要"));
  leave();
  EXPECT_EQ(lbfs(2).ListCount, 4);
  EXPECT_EQ(Trim(lbfs(2).NameText), QStringLiteral("收到拨款"));
  EXPECT_EQ(Trim(lbfs(3).NameText), QStringLiteral("支付电费"));
}

// A deletion from either list is on the disk with the list's count at once: a run that ends before the panel is
// left (a kill) keeps it. A deletion the disk refuses, at any of its writes, leaves the list as it was on the
// panel and in lbfs, and leaving the panel afterwards writes it as it was.
TEST_F(CategoryPanelTest, ADeletionIsWrittenAtOnceAndARefusedOneChangesNothing) {
  for (const char* command : {"cd261", "cd262"}) {
    SCOPED_TRACE(command);
    open(command);
    for (const char* entry : {"收", "付", "转"}) add(QString::fromUtf8(entry));
    leave();
    files().closeAll();
    const DataFolder before = folderSnapshot();
    auto deleteSecond = [this] {
      dialogs->expectAsk("要删除吗？", Answer::Ok);
      drive::pickRow(vorn6().bk1, 1);
    };

    logIn();
    open(command);
    const QStringList rows = listed(vorn6().bk1);
    ASSERT_EQ(rows.size(), 3);
    deleteSecond();
    logIn();  // the run ended before the panel was left
    open(command);
    EXPECT_EQ(listed(vorn6().bk1), (QStringList{rows[0], rows[2]})) << "the deletion was not on the disk";
    leave();

    int refusals = 0;
    QString said;
    runRefusingEachOperation(
        [&] {
          restoreFolder(before);
          logIn();
          open(command);
        },
        [&] {
          SaidInBoxes boxes;
          deleteSecond();
          said = boxes.said.join(QLatin1Char(' '));
        },
        [&](const QString&, const QString& refused) {
          if (said.isEmpty()) return;  // a refusal the journal does without (its own removal)
          SCOPED_TRACE(refused.toStdString());
          ++refusals;
          EXPECT_TRUE(said.contains(QStringLiteral("lbfs"))) << said.toStdString();
          EXPECT_EQ(listed(vorn6().bk1), rows);
          EXPECT_TRUE(dataFile("lbfs") == before.value("lbfs"));
          leave();
          EXPECT_TRUE(dataFile("lbfs") == before.value("lbfs")) << "leaving wrote a deletion that was refused";
        });
    EXPECT_GT(refusals, 1);
  }
}

}  // namespace
