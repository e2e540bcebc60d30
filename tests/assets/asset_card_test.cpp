// The asset card: new cards (52), the asset list with its changes and deletions (53), and the re-sort of
// the card file when either is left.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <functional>

#include "assets/asset_dates.h"
#include "assets/asset_fixture.h"
#include "support/card_dates.h"
#include "support/screen_checks.h"

namespace {

class AssetCardTest : public AssetTest {
 protected:
  static FixedAssetWindow& w() { return vorn11(); }

  // A complete card in slot k, started in the given month.
  static void putAsset(int k, const QString& code, double value, double rate, int life, int method, int startYear,
                       int startMonth, int status = 1) {
    updateRecord<AssetCardRecord>(GZC_FILE, k, [&](AssetCardRecord& r) {
      r.AssetCode = code;
      r.AssetName = QStringLiteral("资产") + code;
      r.AssetModel = QStringLiteral("M-") + code;
      r.AssetUnit = QStringLiteral("台");
      r.AssetQuantity = 1;
      r.StartDate = dateOf(startYear, startMonth, 15);
      r.OriginalValue = value;
      r.ResidualRate = rate;
      r.LifeYears = life;
      r.DepreciationMethod = method;
      r.AssetStatus = status;
    });
  }

  static void field(QLineEdit* box, const QString& text) {
    drive::setText(box, text);
    drive::enter(box);
  }

  // Fills a new card by the keyboard in the Enter order of command 52 (no categories, no departments).
  void typeCard(const QString& code, const QString& value, const QString& start, const QString& life,
                const QString& rate = QStringLiteral("0.05")) {
    field(w().Tx1, code);
    field(w().Tx2, QStringLiteral("名称"));
    field(w().Tx4, QStringLiteral("型号"));
    EXPECT_TRUE(w().Tx6->hasFocus()) << "no category to pick";
    field(w().Tx6, QStringLiteral("台"));
    field(w().Tx7, QStringLiteral("2"));
    field(w().Tx8, QStringLiteral("2008-1-2"));
    field(w().Tx9, start);
    field(w().Tx10, value);
    EXPECT_TRUE(w().Li3->isVisible());
    drive::pickRow(w().Li3, 0);
    EXPECT_TRUE(w().Tx12->hasFocus());
    field(w().Tx12, life);
    field(w().Tx13, rate);
    EXPECT_TRUE(w().Li5->isVisible()) << "no department: the status list opens";
    drive::pickRow(w().Li5, 0);
    EXPECT_TRUE(w().Tx16->hasFocus());
    field(w().Tx16, QStringLiteral("备注"));
  }

  static QString cell(int column, int row) { return Trim(w().wb[size_t(column)][size_t(row)]->text()); }
};

TEST_F(AssetCardTest, NewCardsAreAppendedAndTheExitPutsThemInCodeOrder) {
  run("cd52");
  EXPECT_TRUE(w().Fm1->isVisible());
  EXPECT_TRUE(w().an4->isVisible());
  EXPECT_FALSE(w().an2->isVisible());
  EXPECT_EQ(w().La16->text(), "2008");
  EXPECT_EQ(w().La17->text(), "5");

  typeCard("B2", "1000", "2008-05-10", "5");
  EXPECT_TRUE(w().an1->hasFocus());
  drive::click(w().an1);
  EXPECT_EQ(w().bq2->text(), QString());
  EXPECT_TRUE(w().Tx1->text().isEmpty());
  EXPECT_TRUE(w().Tx1->hasFocus());
  EXPECT_EQ(Trim(card(1).AssetCode), "B2");
  EXPECT_EQ(period(1).AssetRecordCount, 2);

  typeCard("A1", "1000", "2008-05-10", "5");
  drive::click(w().an1);
  const AssetCardRecord a1 = card(2);
  EXPECT_EQ(Trim(a1.AssetCode), "A1");
  EXPECT_EQ(Trim(a1.AssetName), QStringLiteral("名称"));
  EXPECT_EQ(Trim(a1.AssetUnit), QStringLiteral("台"));
  EXPECT_EQ(a1.AssetQuantity, 2);
  EXPECT_EQ(a1.BuildDate, dateOf(2008, 1, 2));
  EXPECT_EQ(a1.StartDate, dateOf(2008, 5, 10));
  EXPECT_EQ(a1.OriginalValue, 1000);
  EXPECT_EQ(a1.DepreciationMethod, 1);
  EXPECT_EQ(a1.LifeYears, 5);
  EXPECT_EQ(a1.ResidualRate, 0.05);
  EXPECT_EQ(a1.AssetStatus, 1);
  EXPECT_EQ(Trim(a1.AssetNotes), QStringLiteral("备注"));
  EXPECT_EQ(period(1).AssetRecordCount, 3);
  EXPECT_EQ(G().AssetRecordCount, 3);

  // A code already saved in this visit is refused.
  field(w().Tx1, "B2");
  EXPECT_EQ(w().bq2->text(), QStringLiteral("已有相同编码"));
  EXPECT_TRUE(w().Tx1->text().isEmpty());

  drive::click(w().an3);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(Trim(card(1).AssetCode), "A1");
  EXPECT_EQ(Trim(card(2).AssetCode), "B2");
  EXPECT_EQ(period(1).AssetRecordCount, 3);
  EXPECT_FALSE(dataFileExists("GZCB2008.5"));
}

TEST_F(AssetCardTest, SaveRefusesIncompleteOrImpossibleCardsAndWritesNothing) {
  run("cd52");
  const QByteArray gzc = dataFile("GZC2008.5"), gzfy = dataFile("gzfy");
  const struct {
    const char *value, *life, *rate, *message;
  } cases[] = {
      {"0.004", "5", "0.05", "编码不能为空或缺少项目"},
      // Years the box refuses leave the card without years.
      {"1000", "abc", "0.05", "编码不能为空或缺少项目"},
      {"1000", "0", "0.05", "编码不能为空或缺少项目"},
      {"1000", "181", "0.05", "编码不能为空或缺少项目"},
      {"1000", "-3", "0.05", "编码不能为空或缺少项目"},
  };
  for (const auto& c : cases) {
    typeCard("X1", QString::fromLatin1(c.value), "2008-05-10", QString::fromLatin1(c.life), QString::fromLatin1(c.rate));
    drive::click(w().an1);
    EXPECT_EQ(w().bq2->text(), QString::fromUtf8(c.message)) << c.value << " " << c.life << " " << c.rate;
    drive::click(w().an4);
  }
  // A rate the card is not saved with is refused by its box, which names the rates it takes.
  for (const char* rate : {"5", "1", "-0.1"}) {
    typeCard("X1", QStringLiteral("1000"), "2008-05-10", QStringLiteral("5"), QString::fromLatin1(rate));
    EXPECT_EQ(w().Tx13->text(), QString()) << rate;
    EXPECT_EQ(w().state.Card.ResidualRate, 0) << rate;
    EXPECT_EQ(w().bq2->text(), QStringLiteral("此栏取0至1（不含1），所输入的数未取")) << rate;
    drive::click(w().an4);
  }
  EXPECT_EQ(dataFile("GZC2008.5"), gzc);
  EXPECT_EQ(dataFile("gzfy"), gzfy);

  field(w().Tx12, "5.5");
  EXPECT_EQ(w().Tx12->text(), "6");
  EXPECT_EQ(w().state.Card.LifeYears, 6);
  field(w().Tx10, "12.345");
  EXPECT_EQ(w().state.Card.OriginalValue, 12.35);
}

// A figure wider than a box of the card takes, typed key by key, is refused whole: the box and the card keep what
// they held. The notice naming the widest figure stands through Enter, the hint of the box the focus goes to and the
// keys typed there, until the user types again in the box that refused.
TEST_F(AssetCardTest, ARefusedFigureLeavesTheCardAndItsNoticeStandsUntilItsBoxIsTypedInAgain) {
  run("cd52");
  const CardFields& card = w().state.Card;
  const struct {
    QLineEdit* box;
    const char* held;
    const char* typed;
    const char* notice;
    QWidget* next;             // where Enter takes the focus
    const char* typedThere;    // typed in the next box
    std::function<double()> kept;
  } cases[] = {
      {w().Tx7, "2", "123456789", "此栏最大99,999,999，所输入的数未取", w().Tx8, "2", [&] { return card.AssetQuantity; }},
      {w().Tx12, "5", "1234", "此栏取1至180，所输入的数未取", w().Tx13, "", [&] { return double(card.LifeYears); }},
      {w().Tx10, "1000", "999999999999.999", "此栏最大999,999,999,999.99，所输入的数未取", w().Li3, "",
       [&] { return card.OriginalValue; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    field(c.box, QString::fromLatin1(c.held));
    drive::focus(c.box);
    drive::key(c.box, Qt::Key_A, Qt::ControlModifier);
    drive::type(c.box, QString::fromLatin1(c.typed));
    EXPECT_EQ(c.box->text(), QString::fromLatin1(c.held));
    drive::enter(c.box);
    ASSERT_TRUE(c.next->hasFocus());
    drive::type(c.next, QString::fromLatin1(c.typedThere));
    EXPECT_EQ(w().bq2->text(), QString::fromUtf8(c.notice));
    screen::savePicture(&w(), QStringLiteral("card-refused-%1").arg(c.box->objectName()));
    EXPECT_EQ(c.kept(), Val(QString::fromLatin1(c.held)));
  }
  drive::focus(w().Tx10);
  drive::key(w().Tx10, Qt::Key_End);
  drive::type(w().Tx10, QStringLiteral("0"));
  EXPECT_EQ(w().bq2->text(), QString());
}

TEST_F(AssetCardTest, MonthHoldsAtMost2800Cards) {
  for (int k = 1; k <= 2800; ++k) putCard(k, QStringLiteral("A%1").arg(k, 4, 10, QLatin1Char('0')));
  setCounts(2801, 1, 1);
  run("cd52");
  typeCard("X1", "1000", "2008-05-10", "5");
  drive::click(w().an1);
  EXPECT_EQ(w().bq2->text(), QStringLiteral("本月固定资产卡片已满2800张"));
  EXPECT_EQ(G().AssetRecordCount, 2801);
  EXPECT_EQ(card(2801).AssetCode, QString(18, QChar()));
}

TEST_F(AssetCardTest, StartDateWithinFiftyYearsUpToTheMonthInUse) {
  run("cd52");
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {{"2008-06-01", "日期输入错误"},  {"1957-12-31", "日期输入错误"}, {"2008-13-01", "按日期格式输入:XXXX-XX-XX"},
               {"abc", "按日期格式输入:XXXX-XX-XX"}, {"", "按日期格式输入:XXXX-XX-XX"},   {"2008-5-31", ""},
               {"1958-01-01", ""}};
  for (const auto& c : cases) {
    field(w().Tx9, QString::fromLatin1(c.typed));
    EXPECT_EQ(w().bq2->text(), QString::fromUtf8(c.message)) << c.typed;
    EXPECT_EQ(w().state.Card.StartDate != 0, *c.message == 0) << c.typed;
    EXPECT_EQ(w().Tx10->hasFocus(), *c.message == 0) << "Enter moves on only from an accepted date: " << c.typed;
  }
}

TEST_F(AssetCardTest, CodesFillAtMostTwelveColumns) {
  run("cd52");
  const struct {
    QString typed, kept;
  } cases[] = {{"ABCDEFGHIJKL", "ABCDEFGHIJKL"},
               {QStringLiteral("电脑桌ABCDEFGHI"), QStringLiteral("电脑桌ABCDEF")},
               {QStringLiteral("一二三四五六七八"), QStringLiteral("一二三四五六")}};
  for (const auto& c : cases) {
    drive::setText(w().Tx1, c.typed);
    drive::enter(w().Tx1);
    EXPECT_EQ(w().state.Card.AssetCode, c.kept);
    EXPECT_EQ(w().Tx1->text(), c.kept);
  }
}

TEST_F(AssetCardTest, AssetListShowsDepreciationAndScrolls) {
  // Record 1: life used up (E = 30 > 24); record 2 started this month; 17 more to fill 19 rows.
  putAsset(1, "A01", 2400, 0.1, 2, 1, 2005, 11);
  putAsset(2, "A02", 1000, 0.05, 5, 1, 2008, 5);
  for (int k = 3; k <= 19; ++k) putAsset(k, QStringLiteral("A%1").arg(k, 2, 10, QChar('0')), 100, 0, 5, 1, 2008, 4);
  updateRecord<AssetCardRecord>(GZC_FILE, 2, [](AssetCardRecord& r) {
    r.AssetQuantity = 0.5;
    r.AssetUnit = QStringLiteral("平米");
  });
  setCounts(20, 1, 1);

  run("cd53");
  EXPECT_TRUE(w().Fm33->isVisible());
  EXPECT_EQ(w().ww16->text(), QStringLiteral("固定资产情况表"));
  EXPECT_EQ(w().bb19->text(), QStringLiteral("(点击编码更改或删除)"));
  EXPECT_EQ(w().wg[1]->text(), "A01");
  EXPECT_EQ(cell(10, 1), "2160.00");
  EXPECT_EQ(cell(11, 1), "240.00");
  EXPECT_EQ(w().wb[6][1]->text(), "2400.00");
  EXPECT_TRUE(w().wb[6][1]->alignment() & Qt::AlignRight) << "figures stand right-aligned";
  EXPECT_EQ(w().wb[7][1]->text(), "2005-11-15");
  EXPECT_EQ(w().wb[8][1]->text(), "2");
  EXPECT_EQ(cell(9, 1), QStringLiteral("年限平均法"));
  EXPECT_EQ(w().wb[5][2]->text(), QStringLiteral(" .5平"));
  EXPECT_EQ(cell(10, 2), "0.00") << "the first fill writes zeros";
  EXPECT_EQ(cell(11, 2), "1000.00");
  // 17 cards of 100 a month into their first month: 100 / 5 / 12 each, shown as 1.67 and 98.33; the totals
  // are the sums of the rows as shown.
  EXPECT_EQ(w().bb6->text(), "5,100.00");
  EXPECT_TRUE(w().bb6->alignment() & Qt::AlignRight);
  EXPECT_EQ(Trim(w().bb10->text()), "2,188.39");
  EXPECT_EQ(Trim(w().bb11->text()), "2911.61");

  EXPECT_EQ(w().gd->minimum(), 18);
  EXPECT_EQ(w().gd->maximum(), 19);
  w().gd->setValue(19);
  EXPECT_EQ(w().wg[1]->text(), "A02");
  EXPECT_EQ(w().wg[18]->text(), "A19");
  EXPECT_EQ(cell(10, 1), QString()) << "a redraw leaves zeros blank";
  w().gd->setValue(18);
  EXPECT_EQ(w().wg[1]->text(), "A01");
  EXPECT_EQ(cell(10, 2), QString());

  drive::click(w().an5);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(w().wg[1]->text(), QString());
  EXPECT_EQ(w().state.AssetTableCount, 1);
}

TEST_F(AssetCardTest, ListsLongerThanTheCardFileStillNameTheCards) {
  // One card, three categories and two departments: the lists reach past the card slots.
  setCounts(2, 4, 3);
  putCategories({4, 7, 8});
  putDepartments({9, 5});
  putAsset(1, "A01", 1200, 0, 5, 1, 2008, 4);
  updateRecord<AssetCardRecord>(GZC_FILE, 1, [](AssetCardRecord& r) {
    r.AssetCategory = 8;
    r.AssetDepartment = 5;
  });
  run("cd53");
  EXPECT_EQ(w().state.AssetTableCount, 2);
  EXPECT_EQ(Trim(cell(4, 1)), QStringLiteral("类8"));
  EXPECT_EQ(Trim(cell(12, 1)), QStringLiteral("部5"));
  EXPECT_EQ(items(w().Li2).size(), 3) << "the card's pick lists hold every entry";
  EXPECT_EQ(items(w().Li4).size(), 2);
}

TEST_F(AssetCardTest, ChangedCardUpdatesItsRowAndDeletedCardLeavesTheList) {
  putAsset(1, "C", 3000, 0, 5, 1, 2008, 4);
  putAsset(2, "A", 1200, 0, 1, 1, 2008, 4);
  putAsset(3, "B", 6000, 0, 5, 1, 2008, 4);
  setCounts(4, 5, 1);
  putCategories({1, 2, 3, 4});
  run("cd53");
  EXPECT_EQ(Trim(w().bb6->text()), "10,200.00");

  drive::click(w().wg[3]);
  EXPECT_TRUE(w().Fm1->isVisible());
  EXPECT_FALSE(w().Fm33->isVisible());
  EXPECT_TRUE(w().an2->isVisible());
  EXPECT_FALSE(w().an4->isVisible());
  EXPECT_EQ(w().Tx1->text(), "B");
  EXPECT_EQ(w().Tx9->text(), "2008-04-15");
  EXPECT_EQ(w().Tx8->text(), "0:00:00");
  EXPECT_EQ(w().Tx11->text(), QStringLiteral("年限平均法"));
  EXPECT_EQ(w().Tx15->text(), QStringLiteral("在用、计提折旧"));

  // Its own code is accepted, another card's is not.
  field(w().Tx1, "A");
  EXPECT_EQ(w().bq2->text(), QStringLiteral("已有相同编码"));
  field(w().Tx1, "B");
  EXPECT_TRUE(w().an1->hasFocus()) << "Enter goes to 保 存 when changing";
  drive::setText(w().Tx10, "12000");
  dialogs->expectAsk("是否保存修改？", Answer::Yes);
  drive::click(w().an1);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("固定资产卡片"));
  EXPECT_EQ(dialogs->lastDefault, Answer::Yes);
  EXPECT_TRUE(w().Fm33->isVisible());
  EXPECT_EQ(card(3).OriginalValue, 12000);
  EXPECT_EQ(cell(6, 3), "12000.00");
  EXPECT_EQ(cell(10, 3), "200.00");
  EXPECT_EQ(Trim(w().bb6->text()), "16,200.00");

  drive::click(w().wg[2]);
  dialogs->expectAsk("确实要删除吗？", Answer::No);
  drive::click(w().an2);
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(Trim(card(2).AssetCode), "A");
  dialogs->expectAsk("确实要删除吗？", Answer::Yes);
  drive::click(w().an2);
  EXPECT_TRUE(w().Fm33->isVisible());
  EXPECT_EQ(w().wg[2]->text(), "B");
  EXPECT_EQ(w().wg[3]->text(), QString());
  EXPECT_EQ(Trim(w().bb6->text()), "15,000.00");
  EXPECT_TRUE(Trim(card(2).AssetCode).isEmpty());
  EXPECT_EQ(G().AssetRecordCount, 4) << "the blank card stays until the exit";

  drive::click(w().an5);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(Trim(card(1).AssetCode), "B");
  EXPECT_EQ(Trim(card(2).AssetCode), "C");
  EXPECT_EQ(card(1).OriginalValue, 12000);
  for (int k = 3; k <= 4; ++k) {
    const QByteArray rec = dataFile("GZC2008.5").mid((k - 1) * 250, 250);
    EXPECT_EQ(rec.left(18), QByteArray(18, ' ')) << k;
    EXPECT_EQ(codec::getDouble(rec, 110), 0) << k;
    EXPECT_EQ(codec::getInt(rec, 120), 0) << k;
  }
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(card(k).CategoryListNo, k) << "categories stay in their records";
  EXPECT_EQ(dataFile("GZC2008.5").size(), 4 * 250);
  EXPECT_EQ(period(1).AssetRecordCount, 3);
  EXPECT_EQ(G().AssetRecordCount, 3);
  EXPECT_FALSE(w().an2->isVisible());
}

TEST_F(AssetCardTest, LookingWithoutChangesLeavesTheFileAlone) {
  putAsset(1, "Z", 100, 0, 5, 1, 2008, 4);
  putAsset(2, "A", 100, 0, 5, 1, 2008, 4);
  setCounts(3, 1, 1);
  const QByteArray before = dataFile("GZC2008.5");
  run("cd53");
  drive::click(w().wg[1]);
  drive::click(w().an3);
  EXPECT_TRUE(w().Fm33->isVisible());
  drive::click(w().an5);
  EXPECT_EQ(dataFile("GZC2008.5"), before);
}

TEST_F(AssetCardTest, EarlierMonthOpensCardsWithoutSaveOrDelete) {
  putAsset(1, "A", 100, 0, 5, 1, 2008, 4);
  setCounts(2, 1, 1);
  G().FixedAssetPastView = -1;
  run("cd53");
  drive::click(w().wg[1]);
  EXPECT_FALSE(w().an1->isVisible());
  EXPECT_FALSE(w().an2->isVisible());
  field(w().Tx2, QStringLiteral("新名"));
  EXPECT_TRUE(w().Tx2->hasFocus()) << "Enter moves nothing";
  drive::click(w().an3);
  drive::click(w().an5);
  G().FixedAssetPastView = 0;
  run("cd53");
  drive::click(w().wg[1]);
  EXPECT_TRUE(w().an1->isVisible());
  EXPECT_TRUE(w().an2->isVisible());
}

TEST_F(AssetCardTest, PickListsSetNumbersAndShowNames) {
  setCounts(1, 3, 2);
  putCategories({4, 7});
  putDepartments({9});
  run("cd52");
  EXPECT_EQ(items(w().Li2), (QStringList{QStringLiteral(" 4 类4"), QStringLiteral(" 7 类7")}));
  field(w().Tx4, "M");
  EXPECT_TRUE(w().Li2->isVisible());
  drive::key(w().Li2, Qt::Key_Down);
  drive::key(w().Li2, Qt::Key_Down);
  EXPECT_TRUE(w().Li2->isVisible()) << "arrows only move the selection";
  drive::enter(w().Li2);
  EXPECT_EQ(w().state.Card.AssetCategory, 7);
  EXPECT_EQ(w().Tx5->text(), QStringLiteral("类7"));
  EXPECT_FALSE(w().Li2->isVisible());
  EXPECT_TRUE(w().Tx6->hasFocus());
  field(w().Tx13, "0.05");
  EXPECT_TRUE(w().Li4->isVisible());
  drive::pickRow(w().Li4, 0);
  EXPECT_EQ(w().state.Card.AssetDepartment, 9);
  EXPECT_TRUE(w().Li5->isVisible()) << "the department leads to the status";
  drive::pickRow(w().Li5, 2);
  EXPECT_EQ(w().state.Card.AssetStatus, 3);
  drive::click(w().Tx61);
  drive::pickRow(w().Li6, 2);
  EXPECT_EQ(w().Tx6->text(), QStringLiteral("平米"));
  EXPECT_TRUE(w().Tx7->hasFocus());
}

}  // namespace
