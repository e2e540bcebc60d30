// What the fixed-asset window shows: every named control of each screen where it belongs, and the widest
// figures and names of the card and the tables whole, without two texts of a row running into each other.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <algorithm>
#include <map>

#include "assets/asset_dates.h"
#include "assets/asset_fixture.h"
#include "support/card_dates.h"
#include "support/screen_checks.h"

namespace {

using screen::Place;

class AssetScreenTest : public AssetTest {
 protected:
  static FixedAssetWindow& w() { return vorn11(); }

  // One card with the widest texts and figures its fields hold: the code of the 12 characters its box takes, a
  // value of 12 figures, a quantity of 17 characters, in category and department 99, whose names fill their
  // fields' 10 characters; the longest unit name of all.
  void SetUp() override {
    AssetTest::SetUp();
    G().UnitName = QStringLiteral("北京市海淀区实验中学财务室一二三");
    updateRecord<AssetCardRecord>(GZC_FILE, 1, [&](AssetCardRecord& r) {
      r.AssetCode = QStringLiteral("ABCDEFGHIJKL");
      r.AssetName = Name;
      r.AssetModel = Model;
      r.AssetUnit = QStringLiteral("平米");
      r.AssetQuantity = -99999999.9999999;
      r.StartDate = dateOf(2000, 12, 31);
      r.OriginalValue = 999999999999;
      r.ResidualRate = 0.05;
      r.LifeYears = 180;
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
      if (!text.isEmpty()) {
        EXPECT_EQ(Trim(screen::textOf(c)).toStdString(), text.toStdString()) << name;
      }
      EXPECT_FALSE(Trim(screen::textOf(c)).isEmpty()) << name;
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
                            {"bb19", 120, 5040}, {"gd", 11775, -1, 200, 4800}, {"dy1", 8400, 5400, 1095, 375},
                            {"an5", 10560, 5400, 1095, 375}};
    for (int c = 1; c <= 12; ++c) t.push_back({QStringLiteral("ww%1").arg(c), -1, 0});
    for (int i = 1; i <= 18; ++i) {
      t.push_back({QStringLiteral("wg%1").arg(i), 0, 240 * i, -1, 255});
      for (int c = 2; c <= 12; ++c) t.push_back({QStringLiteral("wb%1(%2)").arg(c).arg(i), -1, 240 * i, -1, 255});
    }
    return t;
  }

  static inline const QString Name = QStringLiteral("多媒体教学设备一二三");
  static inline const QString Model = QStringLiteral("立式空调柜机三匹变频");
  static inline const QString Category = QStringLiteral("专用设备仪器仪表一二");
  static inline const QString Department = QStringLiteral("后勤服务总务处室一二");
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
               {"Tx7", "-99999999.9999999"}, {"Tx9", "2000-12-31"}, {"Tx10", "999999999999"}, {"Tx11", "双倍余额递减法"},
               {"Tx14", Department}, {"Tx15", "未使用、计提折旧"}});
  expectReadable("card_loaded");
  screen::expectTextsUncovered(&w());  // the boxes overlap: each text stands clear of the box under it
}

// The grid's rows as a user reads them: every control of the grid inside its frame and left of its scroll bar,
// the frame inside the table screen, and the texts of a row at least one figure's width apart.
void expectGridInsideAndApart(FixedAssetWindow& w) {
  const QRect frame = w.Fm33->contentsRect();
  EXPECT_TRUE(frame.contains(w.gridFrame->geometry())) << "the grid reaches past the table screen";
  std::map<int, std::vector<const QWidget*>> rows;  // by top
  for (const QWidget* c : w.gridFrame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c == w.gd) continue;
    EXPECT_GE(c->x(), 0) << c->objectName().toStdString();
    EXPECT_LE(c->geometry().right(), w.gd->x() - 1) << c->objectName().toStdString() << " reaches the scroll bar";
    if (c->isVisible() && !Trim(screen::textOf(c)).isEmpty() && !qobject_cast<const QAbstractButton*>(c))
      rows[c->y()].push_back(c);
  }
  EXPECT_LE(w.gd->geometry().right(), w.gridFrame->width() - 1);
  for (auto& [top, texts] : rows) {
    std::sort(texts.begin(), texts.end(), [](const QWidget* a, const QWidget* b) {
      return screen::textExtent(a).left < screen::textExtent(b).left;
    });
    for (size_t k = 1; k < texts.size(); ++k) {
      const QWidget *a = texts[k - 1], *b = texts[k];
      const int figure = QFontMetrics(a->font()).horizontalAdvance(QLatin1Char('0'));
      EXPECT_GE(screen::textExtent(b).left - screen::textExtent(a).right, figure)
          << "\"" << screen::textOf(a).toStdString() << "\" (" << a->objectName().toStdString() << ") and \""
          << screen::textOf(b).toStdString() << "\" (" << b->objectName().toStdString() << ")";
    }
  }
}

// Each table of the grid with cards of the widest values their fields hold: values of 12 figures, positive and
// negative, and sums of them in the totals and the group rows; a code of 9 Chinese characters. Every column,
// heading, cell and total stays inside the grid, left of its scroll bar; each figure, code, category and
// department shows whole, each right-aligned figure under its column; a name or model too wide for the room
// the figures leave is shortened with "…", never hidden.
TEST_F(AssetScreenTest, EveryTableShowsTheWidestRowsWholeInsideTheGrid) {
  // Beside card 1 (double declining over 180 years): two cards whose one year is used up, at -99999999999 and
  // 999999999999 with 5 % left, and one more of 999999999999 straight line over 180 years.
  const QString code2 = QStringLiteral("资产编码一二三四五");
  for (int k = 2; k <= 4; ++k)
    updateRecord<AssetCardRecord>(GZC_FILE, k, [&](AssetCardRecord& r) {
      r = card(1);
      r.AssetCode = k == 2 ? code2 : QStringLiteral("ABCDEFGHIJK%1").arg(k);
      r.OriginalValue = k == 2 ? -99999999999 : 999999999999;
      r.LifeYears = k == 4 ? 180 : 1;
      r.DepreciationMethod = k == 4 ? 1 : 3;
      r.AssetStatus = 1;
    });
  setCounts(5, 2, 2);
  const QString v = QStringLiteral("999999999999.00"), minus = QStringLiteral("-99999999999.00");
  struct Case {
    const char* command;
    std::vector<std::pair<const char*, QString>> cells;  // an empty text: whole, whatever it is
    std::vector<std::pair<const char*, QString>> names;  // whole, or their start and "…"
  };
  const std::vector<Case> cases = {
      {"cd53",
       {{"wg1", "ABCDEFGHIJKL"}, {"wg2", code2}, {"wb5(1)", "-99999999.9999999平"},
        {"wb6(1)", v}, {"wb6(2)", minus}, {"wb7(1)", "2000-12-31"}, {"wb8(1)", "180"}, {"wb9(1)", "双倍余额递减法"},
        {"wb10(1)", ""}, {"wb10(2)", "-94999999999.05"}, {"wb11(2)", "-4999999999.95"}, {"wb11(3)", "49999999999.95"},
        {"bb6", "2,899,999,999,998.00"}, {"bb10", ""}, {"bb11", ""}},
       {{"wb2(1)", Name}, {"wb3(1)", Model}, {"wb4(1)", Category}, {"wb12(1)", Department}}},
      {"CD541",
       {{"wg2", "ABCDEFGHIJK4"}, {"wb6(1)", v}, {"wb10(1)", ""}, {"wb11(1)", ""},
        {"bb6", "1,999,999,999,998.00"}, {"bb10", ""}, {"bb11", ""}},
       {{"wb2(1)", Name}, {"wb3(1)", Model}, {"wb12(1)", Department}}},
      {"cd544",
       {{"wg1", code2}, {"wb6(1)", minus}, {"wb6(2)", v}, {"wb10(2)", "949999999999.05"}, {"wb11(2)", "49999999999.95"},
        {"bb6", "900,000,000,000.00"}, {"bb10", "855,000,000,000.00"}, {"bb11", "45000000000.00"}},
       {{"wb2(1)", Name}, {"wb3(1)", Model}, {"wb12(2)", Department}}},
      {"CD542",
       {{"wg1", Department}, {"wg2", "其他"}, {"wb3(1)", "2008- 5"}, {"wb6(1)", "1999999999998.00"}, {"wb10(1)", ""},
        {"wb11(1)", ""}, {"wb12(1)", ""}, {"bb6", "1,999,999,999,998.00"}, {"bb10", ""}, {"bb11", ""}, {"bb12", ""}},
       {}},
      {"cd543", {{"wg1", Category}, {"wb3(1)", "2008- 5"}, {"wb6(1)", "1999999999998.00"}, {"wb12(1)", ""}}, {}},
      {"cd551",
       {{"wg2", code2}, {"wb5(1)", "-99999999.9999999平"}, {"wb10(1)", v}, {"wb10(2)", minus}, {"wb11(2)", "-94999999999.05"},
        {"wb12(2)", "-4999999999.95"}, {"wb12(1)", ""}, {"bb10", "2,899,999,999,998.00"}, {"bb11", ""}, {"bb12", ""}},
       {{"wb2(1)", Name}, {"wb3(1)", Model}}},
      {"CD552", {{"wb10(3)", v}, {"wb12(3)", "49999999999.95"}, {"bb10", "2,899,999,999,998.00"}, {"bb12", ""}},
       {{"wb2(1)", Name}, {"wb3(1)", Model}}},
  };
  G().FixedAssetMonth = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    run(c.command);
    if (w().fm2->isVisible()) {
      expectReadable((QString::fromLatin1(c.command) + QStringLiteral("_groups")).toLatin1().constData());
      drive::pickRow(w().Li1, 0);
    }
    ASSERT_TRUE(w().Fm33->isVisible());
    screen::expectPlaces(&w(), gridPlaces());
    expectShown(c.cells);
    for (const auto& [name, whole] : c.names) {
      const QString shown = screen::textOf(drive::control(&w(), QString::fromLatin1(name)));
      const QString kept = shown.endsWith(QChar(0x2026)) ? shown.chopped(1) : RTrim(shown);
      EXPECT_FALSE(kept.isEmpty()) << name;
      EXPECT_TRUE(whole.startsWith(kept) && (kept == whole || shown.endsWith(QChar(0x2026))))
          << name << ": " << shown.toStdString();
    }
    expectGridInsideAndApart(w());
    expectReadable(c.command);
    drive::click(w().an5);
    if (w().fm2->isVisible()) drive::click(w().am1);
  }
}

// A card changed from the list to a value of 12 figures: the list laid out again, the value whole in its column.
TEST_F(AssetScreenTest, TheListMakesRoomForAChangedCardsValue) {
  updateRecord<AssetCardRecord>(GZC_FILE, 1, [](AssetCardRecord& r) { r.OriginalValue = 1000; });
  run("cd53");
  drive::click(w().wg[1]);
  drive::setText(w().Tx10, "999999999999");
  dialogs->expectAsk("是否保存修改？", Answer::Yes);
  drive::click(w().an1);
  ASSERT_TRUE(w().Fm33->isVisible());
  expectShown({{"wb6(1)", "999999999999.00"}, {"bb6", "999,999,999,999.00"}});
  expectGridInsideAndApart(w());
}

}  // namespace
