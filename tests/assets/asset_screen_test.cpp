// What the fixed-asset window shows: every named control of each screen where it belongs, and the widest
// figures and names of the card and the tables whole, without two texts of a row running into each other.
#include <gtest/gtest.h>

#include "assets/asset_dates.h"
#include "assets/asset_fixture.h"
#include "support/card_dates.h"
#include "support/screen_checks.h"

namespace {

using screen::Place;

class AssetScreenTest : public AssetTest {
 protected:
  static FixedAssetWindow& w() { return vorn11(); }

  // One card with the widest texts and figures its fields hold, in category and department 99, whose names
  // have the 8 characters the entry box takes; the longest unit name of all.
  void SetUp() override {
    AssetTest::SetUp();
    G().UnitName = QStringLiteral("北京市海淀区实验中学财务室一二三");
    updateRecord<AssetCardRecord>(GZC_FILE, 1, [&](AssetCardRecord& r) {
      r.AssetCode = QStringLiteral("ABCDEFGHIJKL");
      r.AssetName = Name;
      r.AssetModel = Model;
      r.AssetUnit = QStringLiteral("平米");
      r.AssetQuantity = 99999.5;
      r.StartDate = dateOf(2000, 12, 31);
      r.OriginalValue = -99999999.99;
      r.ResidualRate = 0.05;
      r.LifeYears = 50;
      r.DepreciationMethod = 3;
      r.AssetStatus = 2;
      r.AssetDepartment = 99;
      r.AssetCategory = 99;
      r.AssetNotes = QStringLiteral("捐赠");
      r.CategoryListNo = 99;
      r.CategoryListName = Category;
      r.DepartmentListNo = 99;
      r.DepartmentListName = Department;
    });
    setCounts(2, 2, 2);
  }

  // Every text of the window whole, apart from its neighbours, and no control name shown as a text.
  static void expectReadable(const char* screenName) {
    screen::expectReadable(&w(), QString::fromLatin1(screenName));
  }
  static void expectShown(const std::vector<std::pair<const char*, QString>>& cells) {
    for (const auto& [name, text] : cells) {
      QWidget* c = drive::control(&w(), QString::fromLatin1(name));
      EXPECT_EQ(Trim(screen::textOf(c)).toStdString(), text.toStdString()) << name;
      QString why;
      EXPECT_TRUE(screen::fitsWhole(c, screen::textOf(c), &why)) << why.toStdString();
    }
  }

  // The table screen's grid: the code cells and the rows of every column at their tops, the totals row,
  // the hint, the scroll bar and the buttons.
  static std::vector<Place> gridPlaces() {
    std::vector<Place> t = {{"Fm33", 0, -120, 12120, 8775}, {"ww16"}, {"ww17"}, {"ww18"}, {"ww19"}, {"ww20"},
                            {"ww21"},  {"bb1", 0, 4560, 4110, 375}, {"bb6", -1, 4560, -1, 375},
                            {"bb10", -1, 4560, -1, 375}, {"bb11", -1, 4560, -1, 375}, {"bb12", -1, 4560, -1, 375},
                            {"bb19", 120, 5040}, {"gd", 11660, -1, 200, 4800}, {"dy1", 8400, 5400, 1095, 375},
                            {"an5", 10560, 5400, 1095, 375}};
    for (int c = 1; c <= 12; ++c) t.push_back({QStringLiteral("ww%1").arg(c), -1, 0});
    for (int i = 1; i <= 18; ++i) {
      t.push_back({QStringLiteral("wg%1").arg(i), 0, 240 * i, 1200, 255});
      for (int c = 2; c <= 12; ++c) t.push_back({QStringLiteral("wb%1(%2)").arg(c).arg(i), -1, 240 * i, -1, 255});
    }
    return t;
  }

  static inline const QString Name = QStringLiteral("多媒体教学设备一二三");
  static inline const QString Model = QStringLiteral("立式空调柜机三匹变频");
  static inline const QString Category = QStringLiteral("专用设备仪器仪表");
  static inline const QString Department = QStringLiteral("后勤服务总务处室");
};

TEST_F(AssetScreenTest, CardListAndPasswordFramesHoldTheirControlsWhereTheyBelong) {
  run("cd52");
  std::vector<Place> card = {{"Fm1", 2400, 600, 6975, 5925}, {"bq1", -1, 180},       {"Label1", -1, 600},
                             {"La16", 2520, 720},            {"Label5", 3120, 720},  {"La17", 3360, 720}, {"Label4", 3600, 720},    {"bq2", 3960, 960, 2775, 735},
                             {"an1", 120, 5400, 855, 375},   {"an4", 1080, 5400, 855, 375},
                             {"an2", 2040, 5400, 855, 375},  {"an3", 3000, 5400, 855, 375},
                             {"Li2", 3120, 1695, 1575, 1110}, {"Li6", 3120, 1920, 735, 780},
                             {"Li3", 3120, 3120, 1455, 570}, {"Li4", 3120, 3855, 1695, 930},
                             {"Li5", 3120, 4095, 1935, 570}};
  const std::pair<const char*, int> boxes[] = {{"Tx1", 960},   {"Tx2", 1200},  {"Tx4", 1440},  {"Tx5", 1695},
                                               {"Tx6", 1920},  {"Tx7", 2160},  {"Tx8", 2400},  {"Tx9", 2640},
                                               {"Tx10", 2880}, {"Tx11", 3120}, {"Tx12", 3360}, {"Tx13", 3600},
                                               {"Tx14", 3855}, {"Tx15", 4095}, {"Tx16", 4800}};
  for (const auto& [name, top] : boxes)
    card.push_back({QString::fromLatin1(name), 1440, top, QLatin1String(name) == "Tx16" ? 3480 : 2415, 270});
  for (const char* drop : {"Tx41", "Tx61", "Tx111", "tx141", "Tx151"})
    card.push_back({QString::fromLatin1(drop), 3680, -1, 160, 135});
  screen::expectPlaces(&w(), card);
  expectReadable("card_new");
  drive::click(w().an3);

  for (const char* command : {"cd511", "cd512"}) {
    run(command);
    screen::expectPlaces(&w(), {{"fm2", 2280, 960, 6855, 4335}, {"bq4"}, {"bq5"}, {"Li1"}, {"bq9"}, {"Te1"},
                                {"bq11"}, {"Te2"}, {"bq12"}, {"bq3"}, {"am1"}});
    expectReadable(command);
    drive::click(w().am1);
  }
  for (const char* command : {"cd513", "cd514"}) {
    run(command);
    screen::expectPlaces(&w(), {{"fm4", 4080, 3240, 3735, 1815}, {"bq8"}, {"bq6"}, {"wb29"}, {"an6"}, {"bq7"}});
    expectReadable(command);
    drive::click(w().bq7);
  }
}

TEST_F(AssetScreenTest, TheCardShowsTheWidestCardWhole) {
  run("cd53");
  drive::click(w().wg[1]);
  ASSERT_TRUE(w().Fm1->isVisible());
  expectShown({{"Tx1", "ABCDEFGHIJKL"}, {"Tx2", Name}, {"Tx4", Model}, {"Tx5", Category}, {"Tx6", "平米"},
               {"Tx7", "99999.5"}, {"Tx9", "2000-12-31"}, {"Tx10", "-99999999.99"}, {"Tx11", "双倍余额递减法"},
               {"Tx14", Department}, {"Tx15", "未使用、计提折旧"}});
  expectReadable("card_loaded");
  screen::expectTextsUncovered(&w());  // the boxes overlap: each text stands clear of the box under it
}

// Each table of the grid with the widest card: the columns hold their widest texts and the totals theirs,
// each figure right-aligned in its column, and no two texts of a row touch.
TEST_F(AssetScreenTest, EveryTableShowsTheWidestRowWholeWithItsTotals) {
  const QString amount = QStringLiteral("-99999999.99"), grouped = QStringLiteral("-99,999,999.99");
  struct Case {
    const char* command;
    std::vector<std::pair<const char*, QString>> cells;
  };
  const std::vector<Case> cases = {
      {"cd53",
       {{"wg1", "ABCDEFGHIJKL"}, {"wb2(1)", Name}, {"wb3(1)", Model}, {"wb4(1)", Category},
        {"wb5(1)", "99999.5平"}, {"wb6(1)", amount}, {"wb7(1)", "2000-12-31"}, {"wb8(1)", "50"},
        {"wb9(1)", "双倍余额递减法"}, {"wb12(1)", Department}, {"bb6", grouped}}},
      {"CD541", {{"wb2(1)", Name}, {"wb6(1)", amount}, {"wb12(1)", Department}, {"bb6", grouped}}},
      {"cd544", {{"wb2(1)", Name}, {"wb6(1)", amount}, {"wb10(1)", "-94999999.99"}, {"wb11(1)", "-5000000.00"},
                 {"bb6", grouped}, {"bb10", "-94,999,999.99"}, {"bb11", "-5000000.00"}}},
      {"CD542", {{"wg1", Department}, {"wg2", "其他"}, {"wb3(1)", "2008- 5"}}},
      {"cd543", {{"wg1", Category}, {"wb3(1)", "2008- 5"}}},
      {"CD552", {{"wb2(1)", Name}, {"wb10(1)", amount}, {"wb11(1)", "-94999999.99"}, {"wb12(1)", "-5000000.00"},
                 {"bb10", grouped}, {"bb11", "-94999999.99"}, {"bb12", "-5000000.00"}}},
  };
  G().FixedAssetMonth = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // 544 lists the card with its life used up, and the register then shows V - r·V and r·V.
    const bool usedUp = QString(c.command) == "cd544" || QString(c.command) == "CD552";
    updateRecord<AssetCardRecord>(GZC_FILE, 1, [&](AssetCardRecord& r) { r.LifeYears = usedUp ? 5 : 50; });
    run(c.command);
    if (QString(c.command) == "CD552") {
      expectReadable("CD552_groups");
      drive::pickRow(w().Li1, 0);
    }
    ASSERT_TRUE(w().Fm33->isVisible());
    screen::expectPlaces(&w(), gridPlaces());
    expectShown(c.cells);
    expectReadable(c.command);
    drive::click(w().an5);
    if (w().fm2->isVisible()) drive::click(w().am1);
  }
}

}  // namespace
