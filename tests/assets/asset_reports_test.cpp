// The depreciation tables, the grouped tables and the registers, on screen and on paper.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <array>
#include <functional>
#include <limits>
#include <map>

#include "assets/asset_cards.h"
#include "assets/asset_dates.h"
#include "assets/asset_fixture.h"
#include "assets/asset_table.h"
#include "store/damaged_amounts.h"
#include "support/card_dates.h"
#include "support/recorded_print.h"

namespace {

class AssetReportTest : public AssetTest {
 protected:
  static FixedAssetWindow& w() { return vorn11(); }

  struct Card {
    QString code;
    double value = 1000, rate = 0;
    int life = 5, method = 1, startYear = 2008, startMonth = 4, department = 0, category = 0, status = 1;
    QString model = QStringLiteral("X-1");
    double quantity = 1;
  };
  static void put(int k, const Card& c) {
    updateRecord<AssetCardRecord>(GZC_FILE, k, [&](AssetCardRecord& r) {
      r.AssetCode = c.code;
      r.AssetName = QStringLiteral("资产名称") + c.code;
      r.AssetModel = c.model;
      r.AssetUnit = QStringLiteral("台");
      r.AssetQuantity = c.quantity;
      r.StartDate = dateOf(c.startYear, c.startMonth, 15);
      r.OriginalValue = c.value;
      r.ResidualRate = c.rate;
      r.LifeYears = c.life;
      r.DepreciationMethod = c.method;
      r.AssetStatus = c.status;
      r.AssetDepartment = c.department;
      r.AssetCategory = c.category;
    });
  }
  static void month(int m) {
    G().FixedAssetMonth = m;
  }
  static QString cell(int column, int row) { return Trim(w().wb[size_t(column)][size_t(row)]->text()); }
  static QStringList codes() {
    QStringList out;
    for (int i = 1; i <= 18; ++i) out << w().wg[size_t(i)]->text();
    while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
  }
  static const RecordedText* at(const RecordedPage& page, const QString& text) { return page.findText(text); }
};

TEST_F(AssetReportTest, DepreciationTableAndFullyDepreciatedTableByMonth) {
  put(1, {.code = "A", .value = 2400, .rate = 0.1, .life = 2, .startYear = 2006, .startMonth = 6});
  put(2, {.code = "B", .value = 1200, .life = 10, .startYear = 2008, .startMonth = 6});  // nothing in June
  setCounts(3, 1, 1);

  month(6);
  run("CD541");
  EXPECT_EQ(w().ww16->text(), QStringLiteral("固定资产折旧明细表"));
  EXPECT_FALSE(w().dy1->isVisible());
  EXPECT_EQ(codes(), QStringList{"A"});
  EXPECT_EQ(cell(10, 1), "2160.00");
  EXPECT_EQ(cell(11, 1), "90.00");
  EXPECT_EQ(Trim(w().bb11->text()), "90.00");
  drive::click(w().an5);
  run("cd544");
  EXPECT_EQ(codes(), QStringList{});
  EXPECT_EQ(w().bb6->text(), QStringLiteral("0.00"));
  drive::click(w().an5);

  month(7);
  run("cd544");
  EXPECT_EQ(w().ww16->text(), QStringLiteral("已提足折旧固定资产情况表"));
  EXPECT_EQ(w().ww[11]->text(), QStringLiteral("  净残值"));
  EXPECT_EQ(codes(), QStringList{"A"});
  EXPECT_EQ(cell(10, 1), "2160.00");
  EXPECT_EQ(cell(11, 1), "240.00");
  drive::click(w().an5);
  run("CD541");
  EXPECT_EQ(codes(), QStringList{"B"});
  EXPECT_EQ(cell(10, 1), "10.00");
  drive::click(w().an5);
  EXPECT_EQ(visibleWindow(), &vorn2());
}

TEST_F(AssetReportTest, GroupedTableHasOneRowPerDepartmentThenOthers) {
  putDepartments({1, 5, 9});
  put(1, {.code = "A", .value = 1200, .department = 5});
  put(2, {.code = "B", .value = 2400, .department = 0});
  put(3, {.code = "C", .value = 600, .life = 1, .startYear = 2006, .department = 5});  // fully depreciated
  put(4, {.code = "D", .value = 6000, .department = 1});
  setCounts(5, 1, 4);
  run("CD542");
  EXPECT_TRUE(w().dy1->isVisible());
  EXPECT_EQ(w().ww16->text(), QStringLiteral("固定资产折旧表"));
  EXPECT_EQ(w().ww[1]->text(), QStringLiteral("使用部门"));
  EXPECT_EQ(codes(), (QStringList{QStringLiteral("部1"), QStringLiteral("部5"), QStringLiteral("部9"), QStringLiteral("其他")}));
  EXPECT_EQ(w().wb[3][3]->text(), " 2008- 5");
  EXPECT_EQ(cell(6, 3), QString()) << "a department without cards has blank amounts";
  EXPECT_EQ(cell(6, 2), "1200.00") << "the fully depreciated card adds nothing";
  EXPECT_EQ(cell(10, 2), "20.00");
  EXPECT_EQ(cell(11, 2), "20.00");
  EXPECT_EQ(cell(12, 2), "1180.00");
  EXPECT_EQ(cell(6, 4), "2400.00");
  EXPECT_EQ(Trim(w().bb6->text()), "9,600.00");
  EXPECT_EQ(Trim(w().bb10->text()), "160.00");
  EXPECT_EQ(Trim(w().bb12->text()), "9440.00");
  EXPECT_EQ(w().state.FullyDepreciatedValue, 600);
  drive::click(w().an5);
  EXPECT_FALSE(w().dy1->isVisible());

  // A department renamed since the last table shows its new name.
  updateRecord<AssetCardRecord>(GZC_FILE, 2, [](AssetCardRecord& r) { r.DepartmentListName = QStringLiteral("总务科"); });
  run("CD542");
  EXPECT_EQ(codes(), (QStringList{QStringLiteral("部1"), QStringLiteral("总务科"), QStringLiteral("部9"), QStringLiteral("其他")}));
  drive::click(w().an5);

  run("cd543");  // no categories
  EXPECT_EQ(w().ww[1]->text(), QStringLiteral("固定资产类别"));
  EXPECT_EQ(codes(), QStringList{QStringLiteral("全部")});
  EXPECT_EQ(cell(6, 1), "9600.00");
}

TEST_F(AssetReportTest, ATableBuiltInTheSameStateShowsOnlyItsOwnTexts) {
  putDepartments({1, 5});
  put(1, {.code = "A", .department = 5});
  put(2, {.code = "B", .department = 1});
  setCounts(3, 1, 3);
  const auto texts = [](const AssetRowTexts& t) {
    return QStringList{t.Code, t.Name, t.Model, t.Category, t.Quantity, t.Method, t.Department}.join('|');
  };
  AssetWindowState s;
  buildRegister(s, readCardsForTable(s, 2), 2, std::nullopt, Grouping::ByDepartment, 2008, 5);
  for (int r = 1; r <= 2; ++r) s.shownRow(r);
  ASSERT_EQ(s.textsOf(1).Code, "A");
  ASSERT_FALSE(s.textsOf(1).Name.isEmpty());

  const RecordBytes gzc = RecordBytes::read(GZC_FILE, cardFileRecords(2));
  buildGroupedTable(s, gzc, 2, entryListOf(gzc, EntryListKind::Departments), Grouping::ByDepartment, 2008, 5);
  EXPECT_EQ(texts(s.textsOf(1)), QStringLiteral("部1||||||"));
  EXPECT_EQ(texts(s.textsOf(2)), QStringLiteral("部5||||||"));
  EXPECT_EQ(texts(s.textsOf(3)), QStringLiteral("其他||||||"));

  buildRegister(s, readCardsForTable(s, 2), 2, 1, Grouping::ByDepartment, 2008, 5);
  EXPECT_EQ(texts(s.textsOf(1)), QStringLiteral("||||||")) << "the register's row is described when shown";
  EXPECT_EQ(s.codeOf(1), "B");
  EXPECT_EQ(texts(s.textsOf(2)), QStringLiteral("||||||"));
}

// Every kind of card in one month: every row must be the formulas', in card order, and every total the sum of
// the rows to the cent. A damaged card (an amount that is no number, or a start month after the month in use)
// stays listed, also with nothing accumulated; a damaged start date gives it no depreciation.
TEST_F(AssetReportTest, TablesGiveTheFormulasAmountsForEveryKindOfCardInCardOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Cards of every other kind, each once and far from the others, among double declining cards.
  const std::map<int, std::function<void(Card&)>> odd = {
      {5, [&](Card& c) { c.value = nan; }},
      {150, [](Card& c) { c.rate = std::numeric_limits<double>::infinity(); }},
      {280, [](Card& c) { c.life = 1; }},
      {410, [](Card& c) { c.startYear = 2009, c.startMonth = 5; }},  // 12 months after the month in use
      {540, [](Card& c) { c.life = 101; }},
      {670, [](Card& c) { c.method = 2; }},
      {700, [&](Card& c) { c.quantity = nan, c.startYear = 2008, c.startMonth = 5; }},  // nothing accumulated yet
      {800, [](Card& c) { c.value = -500; }},
      {930, [](Card& c) { c.startYear = 2300; }},  // beyond the month table
  };
  const int n = 1000;
  for (int k = 1; k <= n; ++k) {
    Card c = {.code = QStringLiteral("C%1").arg(k), .value = 1000.0 + 37.25 * k, .rate = 0.01 * (k % 7),
              .life = 2 + k % 40, .method = 3, .startYear = 2008 - k % 45, .startMonth = 1 + k % 12,
              .department = 1, .status = 1 + k % 3};
    if (k % 11 == 0) c.startYear = 2008, c.startMonth = 5 + k % 7;  // this month or up to 6 months on
    if (k % 13 == 0) c.startYear = 2009, c.startMonth = 4;           // 11 months on
    if (const auto it = odd.find(k); it != odd.end()) it->second(c);
    put(k, c);
  }
  putDepartments({1});
  setCounts(n + 1, 1, 2);
  const RecordBytes gzc = RecordBytes::read(GZC_FILE, cardFileRecords(n));
  std::vector<DepreciationBasis> bases;
  for (int k = 1; k <= n; ++k)
    bases.push_back(basisOf(cardFieldsOf(QByteArray(gzc.record(k), AssetCardRecord::Length)), 2008, 5));
  const auto damagedStart = [&](int k) { return monthsElapsed(bases[size_t(k - 1)]) < 0; };
  const auto damaged = [&](int k) { return k == 5 || k == 150 || k == 700 || damagedStart(k); };
  // The formulas' amounts, none from a damaged start date.
  const auto accumulatedOf = [&](int k) {
    const DepreciationBasis& b = bases[size_t(k - 1)];
    if (damagedStart(k)) return 0.0;
    return lifeUsedUp(b) ? b.value - b.value * b.residualRate : accumulatedDepreciation(b).value_or(0);
  };
  const auto amountsOf = [&](int k) {
    const DepreciationBasis& b = bases[size_t(k - 1)];
    return damagedStart(k) ? std::pair(0.0, 0.0)
                           : std::pair(accumulatedDepreciation(b).value_or(0), monthDepreciation(b).value_or(0));
  };

  AssetWindowState s;
  buildAssetList(s, gzc, n, 2008, 5);
  EXPECT_EQ(takeDamageMessage(), QStringLiteral("金额数据已损坏：GZC2008.5 第5条记录，已按0计算。"));
  ASSERT_EQ(s.AssetTableCount, n + 1);
  double value = 0, accumulated = 0, net = 0;
  for (int k = 1; k <= n; ++k) {
    const DepreciationBasis& b = bases[size_t(k - 1)];
    const double a = accumulatedOf(k);
    EXPECT_EQ(s.AssetTable[size_t(k)].Accumulated, a) << "card " << k;
    EXPECT_EQ(s.AssetTable[size_t(k)].NetValueOrMonthDepreciation, b.value - a) << "card " << k;
    value += RoundToCents(b.value), accumulated += RoundToCents(a), net += RoundToCents(b.value - a);
  }
  EXPECT_EQ(s.TotalOriginalValue, value);
  EXPECT_EQ(s.TotalAccumulated, accumulated);
  EXPECT_EQ(s.TotalMonthDepreciation, net);

  buildDepreciationTable(s, gzc, n, 2008, 5, DepreciationTable::Depreciating);
  int row = 1;
  double groupValue = 0, groupAccumulated = 0, groupMonth = 0, usedUpValue = 0;
  for (int k = 1; k <= n; ++k) {
    const DepreciationBasis& b = bases[size_t(k - 1)];
    const auto [a, m] = amountsOf(k);
    const bool usedUp = lifeUsedUp(b) && !damagedStart(k);
    const bool listed = !usedUp && (!IsZeroAmount(a) || damaged(k));
    if (usedUp) usedUpValue += b.value;
    else groupAccumulated += a, groupMonth += m, groupValue += listed ? b.value : 0;
    if (!listed) continue;
    ASSERT_LT(row, s.AssetTableCount);
    EXPECT_EQ(s.AssetTable[size_t(row)].RecordNo, k);
    EXPECT_EQ(s.AssetTable[size_t(row)].Accumulated, a) << "card " << k;
    EXPECT_EQ(s.AssetTable[size_t(row)].NetValueOrMonthDepreciation, m) << "card " << k;
    ++row;
  }
  EXPECT_EQ(s.AssetTableCount, row);

  buildGroupedTable(s, gzc, n, entryListOf(gzc, EntryListKind::Departments), Grouping::ByDepartment, 2008, 5);
  EXPECT_EQ(G().AmountTable1[1], groupValue);
  EXPECT_EQ(G().AmountTable2[1], groupAccumulated);
  EXPECT_EQ(G().AmountTable3[1], groupMonth);
  EXPECT_EQ(s.FullyDepreciatedValue, usedUpValue);
  takeDamageMessage();
}

TEST_F(AssetReportTest, RegisterOfAGroupAndOfAllAssets) {
  putDepartments({1, 2});
  for (int k = 1; k <= 19; ++k) put(k, {.code = QStringLiteral("R%1").arg(k, 2, 10, QChar('0')), .department = 1});
  put(20, {.code = "Z", .startYear = 2008, .startMonth = 5, .department = 0});
  setCounts(21, 1, 3);
  run("cd551");
  EXPECT_TRUE(w().fm2->isVisible());
  EXPECT_FALSE(w().Te1->isVisible());
  EXPECT_EQ(w().bq5->text(), QStringLiteral("固定资产使用部门"));
  EXPECT_EQ(items(w().Li1), (QStringList{QStringLiteral(" 1．部1"), QStringLiteral(" 2．部2")}));

  drive::pickRow(w().Li1, 0);
  EXPECT_TRUE(w().Fm33->isVisible());
  EXPECT_TRUE(w().dy1->isVisible());
  EXPECT_EQ(w().ww16->text(), QStringLiteral("固定资产台账"));
  EXPECT_EQ(w().ww20->text(), QStringLiteral("使用部门:"));
  EXPECT_EQ(Trim(w().ww21->text()), QStringLiteral("部1"));
  EXPECT_EQ(w().gd->maximum(), 19);
  EXPECT_EQ(cell(10, 1), "1000.00");
  EXPECT_EQ(cell(11, 1), "16.67");
  EXPECT_EQ(Trim(w().bb10->text()), "19,000.00");
  EXPECT_EQ(w().bb6->text(), QString());
  w().gd->setValue(19);
  EXPECT_EQ(w().wg[18]->text(), "R19");

  drive::click(w().an5);
  EXPECT_TRUE(w().fm2->isVisible());
  EXPECT_EQ(visibleWindow(), &w());
  drive::pickRow(w().Li1, 1);
  EXPECT_EQ(codes(), QStringList{}) << "no card of department 2, and the card of department 0 is in no register";
  EXPECT_EQ(Trim(w().bb10->text()), "0.00");
  EXPECT_EQ(Trim(w().bb12->text()), "0.00");
  drive::click(w().an5);
  drive::click(w().am1);
  EXPECT_EQ(visibleWindow(), &vorn2());

  run("CD552");  // no categories: all assets at once
  EXPECT_TRUE(w().Fm33->isVisible());
  EXPECT_EQ(codes().size(), 18);
  EXPECT_EQ(w().gd->maximum(), 20);
  EXPECT_EQ(Trim(w().ww20->text()), QString());
  drive::click(w().an5);
  EXPECT_EQ(visibleWindow(), &vorn2());
}

TEST_F(AssetReportTest, PrintedGroupedTable) {
  putDepartments({1, 2});
  put(1, {.code = "A", .value = 12345.6, .life = 50, .department = 1});
  put(2, {.code = "B", .value = 1200, .department = 2});
  put(3, {.code = "C", .value = 600, .life = 1, .startYear = 2006, .department = 2});  // fully depreciated
  setCounts(4, 1, 3);
  run("CD542");

  dialogs->expectAsk("确实要打印吗？", Answer::No);
  drive::click(w().dy1);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("固定资产折旧表"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(lastRecording(), nullptr);

  for (int time = 1; time <= 2; ++time) {
    dialogs->expectAsk("确实要打印吗？", Answer::Yes);
    drive::click(w().dy1);
    ASSERT_NE(lastRecording(), nullptr);
    const PrintRecording& job = *lastRecording();
    ASSERT_EQ(job.pageCount(), 1) << time;
    const RecordedPage& page = job.page(0);
    EXPECT_EQ(at(page, QStringLiteral("部1"))->y, 2320);
    EXPECT_EQ(at(page, QStringLiteral("部2"))->y, 2680);
    EXPECT_EQ(at(page, QStringLiteral("其他"))->y, 3040);
    EXPECT_EQ(at(page, QStringLiteral("附：已提足折旧"))->y, 3400);
    EXPECT_EQ(at(page, QStringLiteral("      合计"))->y, 3860);
    const auto row1 = page.row(2320);
    ASSERT_EQ(row1.size(), 5u);
    EXPECT_EQ(row1[1].x, 3230);
    EXPECT_EQ(row1[1].text, QStringLiteral("12,345.60").rightJustified(18));
    EXPECT_EQ(row1[4].text, QStringLiteral("20.58").rightJustified(14));
    const auto others = page.row(3040);
    ASSERT_EQ(others.size(), 5u);
    EXPECT_EQ(others[1].text, QString(18, ' ')) << "an amount zero to the cent is blank";
    EXPECT_EQ(others[3].text, QString(16, ' '));
    EXPECT_EQ(others[4].text, QStringLiteral("0.00").rightJustified(14)) << "but 本月折旧 always shows";
    EXPECT_EQ(page.rowText(3400).simplified(), QStringLiteral("附：已提足折旧 600.00 600.00 0.00"));
    EXPECT_EQ(page.rowText(3860).simplified(), QStringLiteral("合计 14,145.60 640.58 13,505.02 40.58"));
    EXPECT_EQ(page.lines.back().y1, 4060);
    EXPECT_EQ(page.lines.back().y2, 4060);
    EXPECT_EQ(at(page, QStringLiteral("固定资产折旧表"))->y, 720);
  }
  ASSERT_EQ(recordings().size(), 2u);
  const auto& first = recordings()[0]->page(0).texts;
  const auto& second = recordings()[1]->page(0).texts;
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].text, second[i].text) << i;
    EXPECT_EQ(first[i].y, second[i].y) << i;
  }
  EXPECT_TRUE(w().Fm33->isVisible()) << "the table stays on screen";
}

// Three cards whose amounts end in half a cent (1.50 a card, 0.125 a month): each row shows them rounded, and
// the totals on paper and on screen are the sums of the rows as shown, not the sums rounded.
TEST_F(AssetReportTest, TotalsAreTheSumsOfTheRowsAsShown) {
  putDepartments({1, 2, 3});
  for (int k = 1; k <= 3; ++k)
    put(k, {.code = QStringLiteral("H%1").arg(k), .value = 1.5, .life = 1, .department = k});
  setCounts(4, 1, 4);
  run("CD542");
  EXPECT_EQ(Trim(w().bb10->text()), "0.39");
  EXPECT_EQ(Trim(w().bb11->text()), "0.39");
  EXPECT_EQ(Trim(w().bb12->text()), "4.14");

  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(w().dy1);
  ASSERT_NE(lastRecording(), nullptr);
  const RecordedPage& page = lastRecording()->page(0);
  // Columns 原值, 累计折旧, 净值, 本月折旧 of the rows 部1 .. 部3, in cents, and of the total row.
  std::array<long long, 4> rows{}, total{};
  for (int y : {2320, 2680, 3040}) {
    const auto row = page.row(y);
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(Trim(row[2].text), "0.13");
    for (size_t c = 0; c < 4; ++c) rows[c] += ToCents(Val(QString(row[c + 1].text).remove(QLatin1Char(','))));
  }
  const auto totals = page.row(at(page, QStringLiteral("      合计"))->y);
  ASSERT_EQ(totals.size(), 5u);
  for (size_t c = 0; c < 4; ++c) total[c] = ToCents(Val(QString(totals[c + 1].text).remove(QLatin1Char(','))));
  EXPECT_EQ(total, rows);
  EXPECT_EQ(total, (std::array<long long, 4>{450, 39, 414, 39}));
}

TEST_F(AssetReportTest, FortyGroupsPrintOnTwoPages) {
  std::vector<int> numbers;
  for (int i = 1; i <= 39; ++i) numbers.push_back(i);  // 39 departments and "其他"
  putDepartments(numbers);
  setCounts(1, 1, 40);
  run("CD542");
  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(w().dy1);
  const PrintRecording& job = *lastRecording();
  ASSERT_EQ(job.pageCount(), 2);
  EXPECT_EQ(at(job.page(0), QStringLiteral("部36"))->y, (36 + 5) * 360 + 160);
  EXPECT_EQ(at(job.page(0), QStringLiteral("部37")), nullptr);
  EXPECT_EQ(at(job.page(1), QStringLiteral("部37"))->y, 2320);
  EXPECT_EQ(at(job.page(1), QStringLiteral("其他"))->y, 2320 + 3 * 360);
  EXPECT_NE(at(job.page(1), QStringLiteral("固定资产折旧表")), nullptr);
  EXPECT_NE(at(job.page(1), QStringLiteral("本月折旧")), nullptr);
  EXPECT_EQ(at(job.page(1), QStringLiteral("      合计"))->y, (5 + 6) * 360 + 260);
}

TEST_F(AssetReportTest, PrintedRegisterPagesAndCuts) {
  for (int k = 1; k <= 43; ++k) put(k, {.code = QStringLiteral("R%1").arg(k, 2, 10, QChar('0'))});
  put(1, {.code = "R01", .life = 10, .method = 3, .model = "ABCDEFGHIJ", .quantity = 2});
  put(2, {.code = "R02", .model = QStringLiteral("五个汉字型"), .quantity = 12345.5});
  put(3, {.code = "R03", .quantity = -99999999});
  setCounts(44, 1, 1);
  run("cd551");  // no departments: all assets
  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(w().dy1);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("固定资产台账"));
  const PrintRecording& job = *lastRecording();
  ASSERT_EQ(job.pageCount(), 2);
  const RecordedPage& one = job.page(0);
  EXPECT_TRUE(one.rowText(1405).contains(QStringLiteral("第 1 页     共 2 页"))) << one.rowText(1405).toStdString();
  EXPECT_EQ(at(one, "R01")->y, 2085);
  EXPECT_EQ(at(one, "R42")->y, (42 + 6) * 285 + 90);
  const auto r1 = one.row(2085);
  ASSERT_EQ(r1.size(), 10u);
  EXPECT_EQ(r1[0].text, "R01");
  EXPECT_EQ(r1[1].text, QStringLiteral("资产名称R0"));
  EXPECT_EQ(r1[2].text, "ABCDEFGH");
  EXPECT_EQ(r1[3].text, QStringLiteral("   2台"));
  EXPECT_EQ(r1[4].text, "2008-04-15");
  EXPECT_EQ(r1[5].text, QStringLiteral("  10年"));
  EXPECT_EQ(r1[6].text, QStringLiteral("双倍余额"));
  const auto r2 = one.row(2085 + 285);
  EXPECT_EQ(r2[2].text, QStringLiteral("五个汉字"));
  EXPECT_EQ(r2[3].text, QStringLiteral("12345.5台")) << "six characters or more take no blanks";
  const auto r3 = one.row(2085 + 2 * 285);
  EXPECT_EQ(r3[3].text, QStringLiteral("-99999999台")) << "the widest quantity the card takes, whole";
  EXPECT_LT(r3[3].fontSize, 9);

  const RecordedPage& two = job.page(1);
  EXPECT_TRUE(two.rowText(1405).contains(QStringLiteral("第 2 页     共 2 页")));
  EXPECT_EQ(at(two, "R43")->y, 2085);
  EXPECT_EQ(at(two, QStringLiteral("合 计"))->y, 2470);
  EXPECT_EQ(two.lines.back().y1, 2665);
  EXPECT_EQ(visibleWindow(), &vorn2()) << "the register of all assets returns to the main window";
}

}  // namespace
