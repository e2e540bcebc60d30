// The fixed-asset month close (515): the card file copied unchanged into the next month.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <limits>
#include <memory>

#include "assets/asset_fixture.h"
#include "assets/asset_month_close.h"
#include "assets/asset_state.h"
#include "assets/asset_table.h"
#include "platform/file_system.h"
#include "store/damaged_amounts.h"
#include "store/globals.h"
#include "store/files.h"
#include "store/paths.h"
#include "support/faulty_disk.h"

namespace {

class AssetCloseTest : public AssetTest {
 protected:
  static FixedAssetWindow& w() { return vorn11(); }
  void TearDown() override {
    assetCloseStepHook = nullptr;
    AssetTest::TearDown();
  }
  void close(Answer answer) {
    dialogs->expectAsk("确实转入下月吗？", answer);
    run("cd515");
    EXPECT_EQ(dialogs->lastTitle, QStringLiteral("本月固定资产管理结算已经完成。"));
    EXPECT_EQ(dialogs->lastDefault, Answer::No);
    EXPECT_EQ(visibleWindow(), &vorn2());
  }
  static QByteArray records(const QByteArray& file, int first, int count) {
    return file.mid((first - 1) * 250, count * 250);
  }
};

TEST_F(AssetCloseTest, NextMonthGetsEveryRecordThatHoldsACardOrAnEntry) {
  for (int k = 1; k <= 3; ++k) putCard(k, QStringLiteral("C%1").arg(k));
  putCategories({1, 2, 3, 4, 5});
  putDepartments({1, 2});
  setCounts(4, 6, 3);
  files().write(GZC_FILE, 6, QByteArray(250, 'x'));  // beyond every count: not carried
  const QByteArray may = dataFile("GZC2008.5");
  const QByteArray gzfyBefore = dataFile("gzfy");

  close(Answer::No);
  EXPECT_EQ(dataFile("gzfy"), gzfyBefore);
  EXPECT_EQ(dataFile("GZC2008.5"), may);
  EXPECT_FALSE(dataFileExists("GZC2008.6"));

  close(Answer::Yes);
  EXPECT_EQ(dataFile("GZC2008.5"), may);
  EXPECT_EQ(dataFile("GZC2008.6"), records(may, 1, 5));
  EXPECT_FALSE(dataFileExists("GZCB2008.6"));
  const AssetPeriodRecord june = period(2);
  EXPECT_EQ(june.PeriodYear, 2008);
  EXPECT_EQ(june.PeriodMonth, 6);
  EXPECT_EQ(june.AssetCategoryCount, 6);
  EXPECT_EQ(june.AssetDepartmentCount, 3);
  EXPECT_EQ(june.AssetRecordCount, 4);
  EXPECT_EQ(codec::getInt(dataFile("gzfy"), 6), 2);

  const Globals& g = G();
  EXPECT_EQ(g.FixedAssetMonth, 6);
  EXPECT_EQ(g.FixedAssetPeriodIndex, 2);
  EXPECT_EQ(g.FixedAssetPeriodCount, 2);
  EXPECT_EQ(g.GzcPath, monthFilePath("GZC", 2008, 6));
  EXPECT_EQ(files().path(GZC_FILE), g.GzcPath);
  EXPECT_EQ(g.AssetRecordCount, 4);
}

TEST_F(AssetCloseTest, DecemberClosesIntoJanuaryAndAnEmptyMonthStillMovesOn) {
  G().FixedAssetMonth = 12;
  updateRecord<AssetPeriodRecord>(GZFY_FILE, 1, [](AssetPeriodRecord& r) { r.PeriodMonth = 12; });
  close(Answer::Yes);
  EXPECT_TRUE(dataFileExists("GZC2009.1"));
  EXPECT_EQ(dataFile("GZC2009.1").size(), 0);
  EXPECT_EQ(period(2).PeriodYear, 2009);
  EXPECT_EQ(period(2).PeriodMonth, 1);
  EXPECT_EQ(period(2).AssetRecordCount, 1);
  EXPECT_EQ(G().FixedAssetYear, 2009);
  EXPECT_EQ(G().FixedAssetMonth, 1);
}

TEST_F(AssetCloseTest, FileLeftByAnInterruptedCloseIsReplacedAndGzfyNamesTheMonthLast) {
  putCard(1, "A");
  setCounts(2, 1, 1);
  {
    QFile stale(dataFilePath("GZC2008.6"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(3 * 250, 'z'));
  }
  assetCloseStepHook = [this](int step) {
    if (step == 1) {
      EXPECT_EQ(dataFile("GZC2008.6"), records(dataFile("GZC2008.5"), 1, 1)) << "complete before gzfy changes";
      EXPECT_EQ(codec::getInt(dataFile("gzfy"), 6), 1);
    }
  };
  close(Answer::Yes);
  EXPECT_EQ(dataFile("GZC2008.6"), records(dataFile("GZC2008.5"), 1, 1));
}

// A close that cannot read the month's cards or write the next month's is refused: the main window names the
// file, and nothing moves.
TEST_F(AssetCloseTest, AFileThatCannotBeReadOrWrittenRefusesTheClose) {
  putCard(1, "A");
  setCounts(2, 1, 1);
  const QByteArray gzfy = dataFile("gzfy");
  const struct {
    const char* name;
    std::function<std::shared_ptr<void>()> fault;
    const char* said;
  } cases[] = {
      {"next month's file unwritable",
       [] { return std::make_shared<ReadOnlyFiles>(QStringList{"GZC2008.6"}); },
       "文件不能写入：GZC2008.6，本次操作未保存。"},
      {"month's cards unreadable",
       [] {
         files().close(GZC_FILE);
         fs::deleteFile(G().GzcPath);
         QDir().mkdir(G().GzcPath);  // a folder where the card file should be
         files().open(GZC_FILE, G().GzcPath, AssetCardRecord::Length);
         return nullptr;
       },
       "文件不能打开：GZC2008.5，本次操作未完成。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->expectAsk("确实转入下月吗？", Answer::Yes);
    {
      const std::shared_ptr<void> fault = c.fault();
      run("cd515");
    }
    EXPECT_EQ(visibleWindow(), &vorn2());
    EXPECT_EQ(vorn2().bq4->text(), QString::fromUtf8(c.said));
    EXPECT_EQ(dataFile("gzfy"), gzfy);
    EXPECT_FALSE(dataFileExists("GZC2008.6"));
    EXPECT_EQ(G().FixedAssetMonth, 5);
    EXPECT_EQ(G().FixedAssetPeriodCount, 1);
  }
}

// A card whose start date is damaged is carried with the damage as it is, so that the next month reads it as
// this one does, and a rewrite of the card keeps the damaged bytes instead of storing 0 (a card started in 1899).
TEST_F(AssetCloseTest, ADamagedStartDateIsCarriedAndNamedInTheNextMonth) {
  putCard(1, "A");
  setCounts(2, 1, 1);
  QByteArray card = files().read(GZC_FILE, 1);
  codec::setDouble(card, AssetCardRecord::At::StartDate, std::numeric_limits<double>::quiet_NaN());
  files().write(GZC_FILE, 1, card);
  writeRecord(GZC_FILE, 1, readRecord<AssetCardRecord>(GZC_FILE, 1));
  EXPECT_EQ(files().file(GZC_FILE).readRange(1, 1), card);

  // The month's list as its window builds it: the card depreciates nothing, and the message names it.
  const auto listNamed = [] {
    takeDamageMessage();
    AssetWindowState s;
    const int cardSlots = G().AssetRecordCount;
    buildAssetList(s, readCardsForTable(s, cardFileRecords(cardSlots)), cardSlots, G().FixedAssetYear, G().FixedAssetMonth);
    EXPECT_EQ(s.AssetTable.at(1).Accumulated, 0) << "month " << G().FixedAssetMonth;
    return takeDamageMessage();
  };
  EXPECT_EQ(listNamed(), QStringLiteral("金额数据已损坏：GZC2008.5 第1条记录，已按0计算。"));

  close(Answer::Yes);
  ASSERT_EQ(G().FixedAssetMonth, 6);
  EXPECT_EQ(records(dataFile("GZC2008.6"), 1, 1).mid(AssetCardRecord::At::StartDate, 8),
            card.mid(AssetCardRecord::At::StartDate, 8));
  EXPECT_EQ(listNamed(), QStringLiteral("金额数据已损坏：GZC2008.6 第1条记录，已按0计算。"));
}

}  // namespace
