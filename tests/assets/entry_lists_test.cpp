// Categories (511) and departments (512): entries kept in number order in the tails of GZC records.
#include <gtest/gtest.h>

#include "assets/asset_fixture.h"

namespace {

class EntryListTest : public AssetTest {
 protected:
  static FixedAssetWindow& w() { return vorn11(); }
  void typeEntry(const QString& number, const QString& name) {
    drive::setText(w().Te1, number);
    drive::enter(w().Te1);
    drive::type(w().Te2, name);
    drive::enter(w().Te2);
  }
};

TEST_F(EntryListTest, NewCategoryGoesBetweenItsNeighboursAndLeavesTheCardsAlone) {
  putCard(1, "A1");
  putCard(2, "A2");
  setCounts(3, 3, 1);
  putCategories({3, 9});
  const QByteArray before = dataFile("GZC2008.5").leftJustified(3 * 250, '\0');

  run("cd511");
  EXPECT_EQ(visibleWindow(), &w());
  EXPECT_TRUE(w().fm2->isVisible());
  EXPECT_TRUE(w().bq9->isVisible());
  EXPECT_EQ(w().bq5->text(), QStringLiteral("固定资产分类（1--99）"));
  EXPECT_EQ(items(w().Li1), (QStringList{QStringLiteral(" 3．类3"), QStringLiteral(" 9．类9")}));

  typeEntry("7", QStringLiteral("设备"));
  EXPECT_EQ(w().bq3->text(), QString());
  EXPECT_EQ(items(w().Li1), (QStringList{QStringLiteral(" 3．类3"), QStringLiteral(" 7．设备"), QStringLiteral(" 9．类9")}));
  EXPECT_TRUE(w().Te1->text().isEmpty());
  EXPECT_TRUE(w().Te2->text().isEmpty());

  const QByteArray after = dataFile("GZC2008.5");
  const int numbers[] = {3, 7, 9};
  const QString names[] = {QStringLiteral("类3"), QStringLiteral("设备"), QStringLiteral("类9")};
  for (int k = 1; k <= 3; ++k) {
    const QByteArray rec = after.mid((k - 1) * 250, 250);
    EXPECT_EQ(codec::getInt(rec, 194), numbers[k - 1]) << k;
    EXPECT_EQ(rec.mid(196, 20), gbk::field(names[k - 1], 20)) << k;
    EXPECT_EQ(rec.left(184), before.mid((k - 1) * 250, 184)) << "card bytes of record " << k;
  }
  EXPECT_EQ(codec::getInt(dataFile("gzfy"), 92), 4);
  EXPECT_EQ(G().AssetCategoryCount, 4);
}

TEST_F(EntryListTest, RefusedNumbersWriteNothing) {
  putCategories({3});
  setCounts(1, 2, 1);
  run("cd511");
  const QByteArray gzc = dataFile("GZC2008.5"), gzfy = dataFile("gzfy");
  const QString range = QStringLiteral("此栏取1至99，所输入的数未取");
  const struct {
    const char* typed;
    QString notice;
  } refused[] = {{"0", range}, {".5", range}, {"100", range}, {"-5", range}, {"abc", QStringLiteral("此栏只取数，所输入的未取")}};
  for (const auto& [typed, notice] : refused) {
    drive::setText(w().Te1, QString::fromLatin1(typed));
    drive::enter(w().Te1);
    EXPECT_EQ(w().bq3->text(), notice) << typed;
    drive::type(w().Te2, QStringLiteral("名"));
    drive::enter(w().Te2);
    EXPECT_EQ(w().bq3->text(), QStringLiteral("未输入编号或名称")) << typed;
    EXPECT_TRUE(w().Te1->text().isEmpty()) << typed;
    EXPECT_EQ(w().Te2->text(), QStringLiteral("名")) << "the name stays for another try";
    drive::setText(w().Te2, QString());
  }
  typeEntry("3", QStringLiteral("名"));
  EXPECT_EQ(w().bq3->text(), QStringLiteral("未输入编号或名称")) << "the repeated number was emptied";
  drive::setText(w().Te1, "3");
  drive::enter(w().Te1);
  EXPECT_EQ(w().bq3->text(), QStringLiteral("类别编号重复"));
  EXPECT_TRUE(w().Te1->text().isEmpty());
  EXPECT_EQ(dataFile("GZC2008.5"), gzc);
  EXPECT_EQ(dataFile("gzfy"), gzfy);
  // The ends of the range are taken.
  drive::setText(w().Te2, QString());
  typeEntry("99", QStringLiteral("末"));
  typeEntry("1", QStringLiteral("首"));
  EXPECT_EQ(items(w().Li1), (QStringList{QStringLiteral(" 1．首"), QStringLiteral(" 3．类3"), QStringLiteral(" 99．末")}));
}

TEST(EntryNumber, FromOneToNinetyNineWhereNoEntryHasIt) {
  EntryList list;
  list.append(4, QString());
  const struct {
    int typed;
    EntryNumberCheck check;
    int number;
  } cases[] = {{12, EntryNumberCheck::Accepted, 12},  {1, EntryNumberCheck::Accepted, 1},
               {99, EntryNumberCheck::Accepted, 99},  {100, EntryNumberCheck::OutOfRange, 0},
               {0, EntryNumberCheck::OutOfRange, 0},  {4, EntryNumberCheck::Duplicate, 0}};
  for (const auto& c : cases) {
    int n = -1;
    EXPECT_EQ(takeEntryNumber(c.typed, list, &n), c.check) << c.typed;
    EXPECT_EQ(n, c.number) << c.typed;
  }
}

TEST_F(EntryListTest, DeletedDepartmentMovesTheOthersUpAndKeepsTheLastRecord) {
  putDepartments({1, 5, 9});
  setCounts(1, 1, 4);
  run("cd512");
  EXPECT_EQ(w().bq5->text(), QStringLiteral("固定资产使用部门（1--99）"));
  EXPECT_EQ(w().bq11->text(), QStringLiteral("部门编号:"));
  const QByteArray gzc = dataFile("GZC2008.5");

  dialogs->expectAsk("要删除吗？", Answer::No);
  drive::pickRow(w().Li1, 0);
  EXPECT_EQ(dialogs->lastTitle, QString());
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(dialogs->lastButtons, Buttons::YesNo);
  EXPECT_EQ(dataFile("GZC2008.5"), gzc);
  EXPECT_EQ(w().Li1->count(), 3);

  dialogs->expectAsk("要删除吗？", Answer::Yes);
  drive::pickRow(w().Li1, 0);
  EXPECT_EQ(items(w().Li1), (QStringList{QStringLiteral(" 5．部5"), QStringLiteral(" 9．部9")}));
  EXPECT_EQ(card(1).DepartmentListNo, 5);
  EXPECT_EQ(card(2).DepartmentListNo, 9);
  // The record after the last entry keeps its old entry, which lies past the count and is not read.
  EXPECT_EQ(card(3).DepartmentListNo, 9);
  EXPECT_EQ(Trim(card(3).DepartmentListName), QStringLiteral("部9"));
  EXPECT_EQ(codec::getInt(dataFile("gzfy"), 94), 3);

  // A repeated department number is refused with the same words as a category's.
  drive::setText(w().Te1, "5");
  drive::enter(w().Te1);
  EXPECT_EQ(w().bq3->text(), QStringLiteral("类别编号重复"));

  // The next department is written over the leftover.
  drive::setText(w().Te1, "7");
  drive::enter(w().Te1);
  drive::type(w().Te2, QStringLiteral("总务科"));
  drive::click(w().am1);
  EXPECT_EQ(G().AssetDepartmentCount, 4);
  EXPECT_EQ(card(2).DepartmentListNo, 7);
  EXPECT_EQ(Trim(card(2).DepartmentListName), QStringLiteral("总务科"));
  EXPECT_EQ(card(3).DepartmentListNo, 9);
  EXPECT_EQ(codec::getInt(dataFile("gzfy"), 94), 4);
}

TEST_F(EntryListTest, ExitInsertsACompleteEntryAndComesBackEmpty) {
  run("cd512");
  drive::setText(w().Te1, "2");
  drive::enter(w().Te1);
  drive::type(w().Te2, QStringLiteral("总务科"));
  drive::click(w().am1);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(card(1).DepartmentListNo, 2);
  EXPECT_EQ(Trim(card(1).DepartmentListName), QStringLiteral("总务科"));
  EXPECT_EQ(G().AssetDepartmentCount, 2);

  // The other list starts empty, with nothing carried over.
  run("cd511");
  EXPECT_EQ(w().Li1->count(), 0);
  EXPECT_TRUE(w().Te1->text().isEmpty());
  drive::click(w().am1);
  EXPECT_EQ(G().AssetCategoryCount, 1);
}

}  // namespace
