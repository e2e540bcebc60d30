// What the inventory window shows: every named control of each screen where it belongs, the widest codes,
// names and figures of its lists and grids whole without two texts of a row running into each other, and
// the catalogue's kept name and unit replaced by typing.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/numbers.h"
#include "inventory/stock_codes.h"
#include "stock_month_fixture.h"
#include "support/screen_checks.h"

namespace {

using screen::Place;
using screen::Widest;

class InventoryScreenTest : public StockMonthTest {
 protected:
  void SetUp() override {
    StockMonthTest::SetUp();
    G().UnitName = QStringLiteral("北京市海淀区实验中学财务室一二三");
  }
  InventoryWindow& leaveTo(InventoryWindow& w, QWidget* exit) {
    drive::click(exit);
    EXPECT_EQ(visibleWindow(), &vorn2());
    return w;
  }
  static inline const QString Name = QStringLiteral("复印纸复印纸复印纸");  // 18 bytes
  static inline const QString Spec = QStringLiteral("A4-80g-500张/包");   // 15 bytes
  static inline const QString Amount = QStringLiteral("-99999999.99"), Grouped = QStringLiteral("-99,999,999.99");
};

TEST_F(InventoryScreenTest, ListsAndPasswordFramesHoldTheirControlsWhereTheyBelong) {
  for (const char* command : {"cd611", "CD612", "cd613"}) {
    InventoryWindow& w = open(command);
    screen::expectPlaces(&w, {{"fm2"}, {"bq4", 480, 225}, {"bq12", 4560, 240}, {"bq3", 480, 720},
                              {"Label1", 3480, 720}, {"Li1", 480, 960, 4815, 1530}, {"bq8", 480, 2760},
                              {"bq9", 1680, 2760}, {"bq10", 2880, 2760}, {"bq11", 4080, 2760}, {"Te1", 480, 3000},
                              {"Te2", 1680, 3000}, {"Te3", 2880, 3000}, {"Te4", 4080, 3000}, {"am1", 4080, 3720}});
    screen::fillWidest(&w, {{"Te1", "300"}, {"Te2", QStringLiteral("原材料及主要")}, {"bq12", QStringLiteral("未输入销售部门编号或名称")}});
    if (w.Te3->isVisible()) screen::fillWidest(&w, {{"Te3", "12345678"}, {"Te4", "12345678"}});
    screen::expectReadable(&w, QString::fromLatin1(command));
    leaveTo(w, w.am1);
  }
  for (const char* command : {"cd614", "cd615"}) {
    InventoryWindow& w = open(command);
    screen::expectPlaces(&w, {{"fm4"}, {"bq2"}, {"bq6"}, {"wb29"}, {"an5"}, {"bq7"}});
    screen::expectReadable(&w, QString::fromLatin1(command));
    leaveTo(w, w.bq7);
  }
}

TEST_F(InventoryScreenTest, TheCatalogueShowsTheWidestItemWhole) {
  addItem("12345678", [](StockItemRecord& r) {
    r.StockName = Name;
    r.StockSpec = Spec;
    r.StockUnit = QStringLiteral("公斤");
    r.PlanPrice = 99999999.99;
  });
  storeCountsForTest();
  InventoryWindow& w = open("cd62");
  std::vector<Place> places = {{"Fm1", 1080, 1320},        {"bq1"},
                               {"la6", 120, 600, 4140},     {"Tx41", 3130, 2065},
                               {"listFrame", 4320, 480, 5175, 3375}, {"gd1"},
                               {"an1", 240, 3120, 855},    {"an4", 1080, 3120, 855},
                               {"an2", 1920, 3120, 855},   {"an3", 2760, 3120, 855},
                               {"dy1", 5400, 3840},        {"Li6", 3120, 1560, 735, 1320}};
  const int tops[] = {960, 1320, 1680, 2040, 2390};
  for (int i = 0; i < 5; ++i) places.push_back({QStringLiteral("Tx%1").arg(i + 1), 1560, tops[i], 1815});
  for (int r = 1; r <= 12; ++r)
    places.insert(places.end(), {{QStringLiteral("mb%1").arg(r), 0, -1, 1042}, {QStringLiteral("mq2(%1)").arg(r), 1080, -1, 1320},
                                 {QStringLiteral("mq3(%1)").arg(r), 2400, -1, 1200}, {QStringLiteral("mq4(%1)").arg(r), 3600, -1, 495},
                                 {QStringLiteral("mq5(%1)").arg(r), 4080, -1, 855}});
  screen::expectPlaces(&w, places);
  EXPECT_EQ(w.mq2[1]->text(), Name);
  EXPECT_EQ(w.mq5[1]->text(), QStringLiteral("99999999.99"));
  screen::fillWidest(&w, {{"mb#", QStringLiteral("存货编码")}, {"mq2", Name}, {"mq3", Spec}, {"mq4", QStringLiteral("公斤")},
                          {"mq5", QStringLiteral("99999999.99")}, {"Tx1", "12345678"}, {"Tx2", Name},
                          {"Tx3", QStringLiteral("A4-80g-500张")}, {"Tx4", QStringLiteral("公斤")}, {"Tx5", "99999999.99"},
                          {"la6", QStringLiteral("已使用编码不可修改")}});
  screen::expectReadable(&w, QStringLiteral("cd62"));
  screen::expectTextsUncovered(&w);
}

// After 保 存 the catalogue keeps the name and the unit for a similar item: typing replaces them, Enter alone
// keeps them.
TEST_F(InventoryScreenTest, TheKeptNameAndUnitAreReplacedByTypingAndKeptByEnter) {
  InventoryWindow& w = open("cd62");
  auto enterField = [](QLineEdit* box, const QString& text) {
    ASSERT_EQ(QApplication::focusWidget(), box);
    if (!text.isEmpty()) drive::type(box, text);
    drive::enter(box);
  };
  auto enterItem = [&](const QString& code, const QString& name, const QString& unit) {
    enterField(w.Tx1, code);
    enterField(w.Tx2, name);
    enterField(w.Tx3, QString());
    enterField(w.Tx4, unit);
    enterField(w.Tx5, QString());
    ASSERT_EQ(QApplication::focusWidget(), w.an1);
    drive::click(w.an1);
  };
  enterItem("1", QStringLiteral("A4复印纸"), QStringLiteral("箱"));
  EXPECT_EQ(w.Tx2->text(), QStringLiteral("A4复印纸")) << "the name stays for the next item";
  enterItem("2", QStringLiteral("签字笔"), QStringLiteral("盒"));
  enterItem("3", QString(), QString());
  EXPECT_EQ(Trim(chm(1).StockName), QStringLiteral("A4复印纸"));
  EXPECT_EQ(Trim(chm(2).StockName), QStringLiteral("签字笔"));
  EXPECT_EQ(Trim(chm(2).StockUnit), QStringLiteral("盒"));
  EXPECT_EQ(Trim(chm(3).StockName), QStringLiteral("签字笔")) << "Enter alone keeps the kept name";
  EXPECT_EQ(Trim(chm(3).StockUnit), QStringLiteral("盒"));
}

TEST_F(InventoryScreenTest, TheDocumentScreenHoldsItsControlsAndEveryTypesCaptionsWhole) {
  addItem("12345678", [](StockItemRecord& r) {
    r.StockName = Name;
    r.StockSpec = Spec;
    r.StockUnit = QStringLiteral("公斤");
  });
  storeCountsForTest();
  department(false, 1);
  InventoryWindow& w = open("cd631");
  std::vector<Place> places = {
      {"fm5", 120, 720, 10095, 5775},   {"Fm6", 10320, 960, 1605, 5355}, {"wa15", 120, 225, 3975, 375},
      {"wa36", 4290, 240, 1935, 375},   {"wa37", 4290, 460, 1935, 135},  {"wa38", 4290, 490, 1935, 135},
      {"wa16", 7200, 180, 2775, 675},   {"Label4", 120, 720},            {"wh1", 960, 680, 1575},
      {"ww1", 2280, 700, 255},          {"wh9", 4320, 720},              {"Label7", 4920, 720},
      {"wh10", 5130, 700, 275},         {"Label9", 5400, 720},           {"wh3", 5640, 680, 305},
      {"Label10", 6000, 720},           {"Label11", 120, 1260},          {"wh4", 960, 1200, 1455},
      {"Label12", 2640, 1260},          {"wh5", 3240, 1200, 975},        {"wa12", 6480, 1260},
      {"wh6", 7320, 1200, 1575},        {"ww2", 8640, 1230, 255},        {"fm51", 30, 1560, 10050, 2775},
      {"WA18", 4200, 90, 1095, 405},    {"wa11", 5280, 90, 855, 405},    {"wa14", 6120, 90, 1215, 405},
      {"wa19", 7320, 90, 1095, 405},    {"Label22", 100, 2280, 4115},    {"wa17", -1, 2280},
      {"wa29", -1, 2280},               {"wa10", -1, 2280},              {"gd5", 9720, 240, 255, 2295},
      {"wa72", 5760, 960, 2055, 615},   {"wa30", 120, 4440, 4695, 375},  {"Label21", 120, 5040},
      {"wh7", 600, 5040, 3255},         {"ah1", 5880, 5040, 855, 375},   {"ah2", 6720, 5040, 855, 375},
      {"ah3", 7560, 5040, 855, 375},    {"ah4", 8400, 5040, 855, 375},   {"Li2", 960, 480, 1335, 2580},
      {"Li3", 8280, 840, 1455, 1140},   {"Li4", 8280, 840, 1455, 1140},  {"Li8", 1320, 1800, 3855, 3630},
      {"Li7", 0, 720, 1455, 4470}};
  for (int r = 1; r <= 5; ++r) {
    const int top = 480 + 360 * (r - 1);
    const auto e = [r](const char* a) { return QStringLiteral("%1(%2)").arg(QLatin1String(a)).arg(r); };
    places.insert(places.end(), {{e("wa1"), 100, top, -1, 375}, {QStringLiteral("wa2%1").arg(r), 480, top, 855},
                                 {QStringLiteral("wa3%1").arg(r), 1145, top + 210, 180, 150}, {e("wa3"), 1320, top, 1335, 375},
                                 {e("wa4"), 2640, top, 1095, 375}, {e("wa5"), 3720, top, 495, 375}, {e("wa6"), 4200, top, 1095},
                                 {e("wa7"), 5280, top, 855}, {e("wa9"), 6120, top, 1215}, {e("wa2"), 7320, top, 1095},
                                 {e("wa8"), 8400, top, 1335, 375}});
  }
  screen::expectPlaces(&w, places);

  // Each type's title, captions, hint and note, then the widest line in every row.
  for (int type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    drive::click(w.ww1);
    drive::pickRow(w.Li2, type - 1);
    ASSERT_EQ(w.wh1->text(), w.Li2->item(type - 1)->text());
    screen::expectReadable(&w, QStringLiteral("cd631_type%1").arg(type), {"wa37", "wa38"});
  }
  screen::fillWidest(&w, {{"wa1", "360"}, {"wa2#", "12345678"}, {"wa3", Name}, {"wa4", Spec}, {"wa5", QStringLiteral("公斤")},
                          {"wa6", Amount}, {"wa7", Amount}, {"wa9", Amount}, {"wa2", Amount},
                          {"wa8", Grouped}, {"wa17", Grouped}, {"wa29", Grouped}, {"wa10", Grouped},
                          {"wh10", "12"}, {"wh3", "31"}, {"wh4", "ABC123"}, {"wh5", QStringLiteral("张三李四")},
                          {"wh6", QStringLiteral("后勤服务总务处室")}, {"wh7", QStringLiteral("本月第二批办公用品采购")}});
  screen::expectReadable(&w, QStringLiteral("cd631_widest"), {"wa37", "wa38"});
  screen::expectTextsUncovered(&w);  // the "---" in the code cell's corner clear of the name
}

TEST_F(InventoryScreenTest, TheMovementTableHoldsItsWidestRowAndTotals) {
  addItem("12345678", [](StockItemRecord& r) { r.StockName = Name; });
  storeCountsForTest();
  InventoryWindow& w = open("cd641");
  struct Column {
    int left, width;
    const char* heading;
    QString widest;
  };
  const QString q9 = QStringLiteral("-9999.999"), q10 = QStringLiteral("-99999.999");
  const Column columns[13] = {{30, 750, "Label2", "12345678"}, {735, 1290, "Label20", Name},     {2010, 385, "Label25", QStringLiteral("公斤")},
                              {2370, 855, "Label26", q9},      {3200, 900, "Label27", Amount},  {4080, 855, "Label28", q9},
                              {4920, 1095, "Label29", Amount}, {6000, 975, "Label30", q10},     {6960, 975, "Label31", q10},
                              {7920, 855, "Label32", q9},      {8760, 975, "Label33", Amount},  {9720, 975, "Label23", q10},
                              {10680, 1110, "Label34", Amount}};
  std::vector<Place> places = {{"fm3"},  {"Label40"}, {"wq14"}, {"wq15"}, {"Label36"}, {"wq16"}, {"Label38"}, {"Label39"},
                               {"fm31"}, {"Label41", 30, 4320, 2165, 375}, {"wq17", 2370, 4320, 1725, 375},
                               {"wq18", 4095, 4320, 1920, 375}, {"wq19", 6015, 4320, 960, 375}, {"wq22", 6975, 4320, 980, 375},
                               {"wq20", 7955, 4320, 1780, 375}, {"wq21", 9735, 4320, 2040, 375}, {"gd3"}, {"dy3"}, {"aq1"},
                               {"Label37"}, {"Label42"}};
  std::vector<Widest> widest = {{"wq17", Grouped}, {"wq18", Grouped}, {"wq19", Amount}, {"wq22", Amount}, {"wq20", Grouped},
                                {"wq21", Grouped}};
  for (int c = 1; c <= 13; ++c) {
    const Column& col = columns[c - 1];
    places.push_back({QString::fromLatin1(col.heading), col.left, 90, col.width, 405});
    for (int r = 1; r <= 16; ++r) places.push_back({QStringLiteral("wq%1(%2)").arg(c).arg(r), col.left, 480 + 240 * (r - 1), col.width, 255});
    widest.push_back({QStringLiteral("wq%1").arg(c), col.widest});
  }
  screen::expectPlaces(&w, places);
  screen::fillWidest(&w, widest);
  screen::expectReadable(&w, QStringLiteral("cd641"));
  leaveTo(w, w.aq1);
}

// A loaded document whose lines reach a thousand million each: the line totals and the three sums show
// whole, each clear of the sum before it.
TEST_F(InventoryScreenTest, TheDocumentsLineTotalsAndSumsShowWholeAndApart) {
  addItem("12345678", [](StockItemRecord& r) {
    r.StockName = Name;
    r.StockSpec = Spec;
    r.StockUnit = QStringLiteral("公斤");
  });
  for (int i = 0; i < 3; ++i)
    updateRecord<StockDocLineRecord>(CHD_FILE, addLine(1, "12345678", 99999.999, 9999.99, 99999999.99),
                                     [](StockDocLineRecord& l) {
                                       l.DocNumber = QStringLiteral("R1");
                                       l.DocDay = 5;
                                       l.TaxOrDifference = 99999999.99;
                                     });
  storeCountsForTest();
  InventoryWindow& w = open("cd631");
  drive::pickRow(w.Li7, 0);
  EXPECT_EQ(w.wa8[1]->text().trimmed(), QStringLiteral("1,199,998,989.98"));
  EXPECT_EQ(w.wa10->text().trimmed(), QStringLiteral("3,599,996,969.94"));
  screen::expectReadable(&w, QStringLiteral("cd631_sums"), {"wa37", "wa38"});
}

// The totals row of eleven items at their widest amounts: every total whole, each clear of the one before it.
TEST_F(InventoryScreenTest, TheMovementTotalsOfElevenWidestItemsShowWholeAndApart) {
  addItem("12345678", [](StockItemRecord& r) { r.StockName = Name; });
  const double sum = 11 * 99999999.99;
  updateRecord<StockItemRecord>(CHM_FILE, G().StockItemCount, [&](StockItemRecord& r) {
    for (double* x : {&r.OpeningAmount, &r.Type3Amount, &r.Type1Amount, &r.Type4Cost, &r.Type9Amount, &r.ClosingAmount})
      *x = sum;
  });
  storeCountsForTest();
  InventoryWindow& w = open("cd641");
  EXPECT_EQ(w.movementTotals[2]->text().trimmed(), QStringLiteral("1099999999.89"));
  screen::expectReadable(&w, QStringLiteral("cd641_sums"));
  leaveTo(w, w.aq1);
}

}  // namespace
