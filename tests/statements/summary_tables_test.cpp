// The summary tables window: the account tables of the three levels, the unit summary and the
// managed-item summary on screen, their scrolling and exits, and their printed pages.
#include <gtest/gtest.h>

#include <limits>

#include "ledgers/ledger_fixture.h"
#include "statements/summary_tables_print.h"
#include "statements/summary_window.h"
#include "support/recorded_print.h"

using namespace summary;

namespace {

class SummaryTest : public LedgerTest {
 protected:
  SummaryWindow& show(const char* command) {
    run(QString::fromLatin1(command));
    EXPECT_EQ(visibleWindow(), &vorn9());
    return static_cast<SummaryWindow&>(vorn9());
  }
  // Screen row r as "code|name|six amounts", cells trimmed.
  static QString row(int r) {
    auto& w = static_cast<SummaryWindow&>(vorn9());
    QStringList cells;
    for (auto* c : {&w.bq1, &w.bq2, &w.bq3, &w.bq4, &w.bq5, &w.bq6, &w.bq7, &w.bq8}) cells << Trim((*c)[size_t(r)]->text());
    return cells.join('|');
  }
  static QString totals() {
    auto& w = static_cast<SummaryWindow&>(vorn9());
    QStringList cells;
    for (QLabel* l : {w.bq11, w.bq12, w.bq13, w.bq14, w.bq15, w.bq16}) cells << Trim(l->text());
    return cells.join('|');
  }
  // Managed-item screen row r as "item|debit|credit|net|accumulated".
  static QString itemRow(int r) {
    auto& w = static_cast<SummaryWindow&>(vorn9());
    QStringList cells;
    for (auto* c : {&w.wq1, &w.wq2, &w.wq3, &w.wq4, &w.lq4}) cells << Trim((*c)[size_t(r)]->text());
    return cells.join('|');
  }
  void print(QPushButton* button, Answer answer) {
    dialogs->expectAsk(QStringLiteral("确实要打印吗？"), answer);
    drive::click(button);
  }
};

// The text at (x, y), trailing blanks dropped.
QString textAt(const RecordedPage& page, double x, double y) {
  for (const RecordedText& t : page.texts)
    if (std::abs(t.x - x) < 0.5 && std::abs(t.y - y) < 0.5) return RTrim(t.text);
  return QString();
}

std::vector<Acc> smallChart() {
  return {
      {"101", QStringLiteral("现金"), 500, 500, 0, 0, 0, 0, " ", " ", 0},
      {"102", QStringLiteral("银行存款"), 100, 0, 50, 20, 0, 0, " ", " ", 130},
      {"10201", QStringLiteral("工行"), 100, 0, 50, 20, 0, 0, " ", " ", 130},
      {"201", QStringLiteral("借入款项"), -40, 0, 0, 0, 0, 0, " ", " ", -40},
      {"20101", QStringLiteral("甲公司"), 0, 0, 0, 0, 0, 0},
      {"2010101", QStringLiteral("短期"), 0, 0, 7, 0, 0, 0},
      {"2010102", QStringLiteral("长期"), 0, 0, 0, 3, 0, 0},
  };
}

TEST_F(SummaryTest, AccountTableNetsBalancesToTheirSidesAndTotalsThem) {
  startWith({Month{2008, 5, smallChart()}});
  SummaryWindow& w = show("cd31");
  EXPECT_EQ(w.bq29->text(), QStringLiteral("总分类账户本期发生额及余额对照表"));
  EXPECT_EQ(w.bq9->text(), QStringLiteral("账户编码及名称"));
  EXPECT_EQ(w.bq26->text(), QStringLiteral("2008"));
  EXPECT_EQ(w.bq28->text(), QStringLiteral("5"));
  EXPECT_EQ(row(1), QStringLiteral("101|现金||||||"));
  EXPECT_EQ(row(2), QStringLiteral("102|银行存款|100.00||50.00|20.00|130.00|"));
  EXPECT_EQ(row(3), QStringLiteral("201|借入款项||40.00||||40.00"));
  EXPECT_EQ(row(4), QStringLiteral("|||||||"));
  EXPECT_EQ(totals(), QStringLiteral("100.00|40.00|50.00|20.00|130.00|40.00"));
  // The amounts stand right-aligned in 15 or 16 places.
  EXPECT_EQ(w.bq3[2]->text(), QStringLiteral("         100.00"));
  EXPECT_EQ(w.bq5[2]->text(), QStringLiteral("           50.00"));

  drive::click(w.an1);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(w.bq1[1]->text(), QString());
  EXPECT_EQ(w.bq11->text(), QString());
}

TEST_F(SummaryTest, LevelThreeTableFromTheChooserAndBackToIt) {
  startWith({Month{2008, 5, smallChart()}});
  open("cd33");
  ASSERT_EQ(vorn5().bk->count(), 1);  // 20101 has sub-accounts
  pick(0);
  auto& w = static_cast<SummaryWindow&>(vorn9());
  ASSERT_EQ(visibleWindow(), &w);
  EXPECT_EQ(w.bq29->text(), QStringLiteral("甲公司分类账户本期发生额及余额对照表"));
  EXPECT_EQ(w.bq30->text(), QStringLiteral("总账账户:201借入款项"));
  EXPECT_EQ(row(1), QStringLiteral("2010101|短期|||7.00|||"));
  EXPECT_EQ(row(2), QStringLiteral("2010102|长期||||3.00||"));
  EXPECT_EQ(row(3), QStringLiteral("|||||||"));

  drive::click(w.an1);
  EXPECT_EQ(visibleWindow(), &vorn5());
  ASSERT_EQ(vorn5().bk->count(), 1);

  // Level 2 under 102: only its 5-digit accounts.
  vorn5().an3->click();
  open("CD32");
  pick(0);  // 102
  EXPECT_EQ(row(1), QStringLiteral("10201|工行|100.00||50.00|20.00|130.00|"));
  EXPECT_EQ(row(2), QStringLiteral("|||||||"));
  EXPECT_EQ(w.bq30->text(), QString());
}

// A code's level is its length in characters, blanks around it dropped: a code of Chinese characters
// counts them, not its bytes.
TEST_F(SummaryTest, AccountLevelsCountCharactersOfTheTrimmedCode) {
  startWith({Month{2008, 5,
                   {{"一二三", QStringLiteral("甲"), 5, 0},
                    {"一12", QStringLiteral("乙"), 0, 0},
                    {"一1234", QStringLiteral("丙"), 0, 0, 2, 0},
                    {" 12", QStringLiteral("丁"), 0, 0},
                    {"一二", QStringLiteral("戊"), 0, 0},
                    {"101", QStringLiteral("现金"), 0, 0, 1, 0},
                    {"一123456", QStringLiteral("己"), 0, 0, 0, 3},
                    {"10101", QStringLiteral("零用"), 0, 0, 1, 0}}}});
  struct Case {
    int command;
    const char* selected;
    std::vector<QString> codes;
  } cases[] = {{AccountTable, "", {"一二三", "一12", "101"}},
               {LevelTwoTable, "一12", {"一1234"}},
               {LevelThreeTable, "一1234", {"一123456"}},
               {LevelTwoTable, "101", {"10101"}}};
  for (const Case& c : cases) {
    const SummaryTable t = accountTable(c.command, QString::fromUtf8(c.selected));
    std::vector<QString> codes;
    for (const SummaryRow& r : t.rows) codes.push_back(r.code);
    EXPECT_EQ(codes, c.codes) << c.command << " " << c.selected;
  }
  const SummaryTable three = accountTable(LevelThreeTable, QStringLiteral("一1234"));
  EXPECT_EQ(three.HeaderAccountCode, QStringLiteral("一12"));
  EXPECT_EQ(three.HeaderAccountName, QStringLiteral("乙"));
  ASSERT_EQ(three.rows.size(), 1u);
  EXPECT_EQ(three.rows[0].name, QStringLiteral("己"));
  EXPECT_EQ(three.rows[0].amounts[3], 3);
}

TEST_F(SummaryTest, UnitSummaryCountsOnlyUnitLinesOfTheFirstUnitOfTheCode) {
  Month m{2008, 5, smallChart()};
  m.units = {{"01", QStringLiteral("城关供销社"), -300}, {"02", QStringLiteral("五金站"), 0}, {"01", QStringLiteral("重号"), 0}};
  m.entries = {{1, "102", 300, 0, 1, "a", "01", "x"}, {1, "201", 200, 0, 2, "b", "01", "x"},
               {1, "102", 999, 0, 3, "c", "01", "z"}, {1, "102", 888, 0, 4, "d", "01", " "}};
  startWith({m});
  SummaryWindow& w = show("cd411");
  EXPECT_EQ(w.bq29->text(), QStringLiteral("    应收应付管理单位汇总表"));
  EXPECT_EQ(w.bq9->text(), QStringLiteral("单位编码及名称"));
  EXPECT_EQ(row(1), QStringLiteral("01|城关供销社||300.00|500.00||200.00|"));
  EXPECT_EQ(row(2), QStringLiteral("02|五金站||||||"));
  EXPECT_EQ(row(3), QStringLiteral("01|重号||||||"));
  EXPECT_EQ(totals(), QStringLiteral("|300.00|500.00||200.00|"));
}

// Four-digit codes and codes of other bytes are found alike and kept apart: "0001", "001" and "A001"
// are three units; a line of a code no unit has is in no row.
TEST_F(SummaryTest, UnitSummaryFindsFourDigitCodesAndOthersApart) {
  Month m{2008, 5, smallChart()};
  m.units = {{"0001", QStringLiteral("甲"), 0}, {"0001", QStringLiteral("重号"), 0}, {"001", QStringLiteral("乙"), 0},
             {"A001", QStringLiteral("丙"), 0}};
  m.entries = {{1, "102", 10, 0, 1, "a", "0001", "x"}, {1, "102", 0, 5, 1, "a", "0001", "x"},
               {1, "102", 20, 0, 2, "b", "001", "x"},  {1, "102", 30, 0, 3, "c", "A001", "x"},
               {1, "102", 40, 0, 4, "d", "9999", "x"}, {1, "102", 50, 0, 5, "e", "0001", "z"}};
  startWith({m});
  show("cd411");
  EXPECT_EQ(row(1), QStringLiteral("0001|甲|||10.00|5.00|5.00|"));
  EXPECT_EQ(row(2), QStringLiteral("0001|重号||||||"));
  EXPECT_EQ(row(3), QStringLiteral("001|乙|||20.00||20.00|"));
  EXPECT_EQ(row(4), QStringLiteral("A001|丙|||30.00||30.00|"));
  EXPECT_EQ(totals(), QStringLiteral("||60.00|5.00|55.00|"));
}

TEST_F(SummaryTest, ManyAccountsScrollAndPrintPageByPage) {
  std::vector<Acc> chart;
  for (int i = 1; i <= 650; ++i)
    chart.push_back({QString::number(100 + i), QStringLiteral("账户%1").arg(i), 1, 0, 0, 0, 0, 0, " ", " ", 1});
  startWith({Month{2008, 5, chart}});
  G().UnitName = QStringLiteral(" 城关小学 ");
  SummaryWindow& w = show("cd31");
  EXPECT_EQ(w.Table.rows.size(), 650u);
  w.gd->setValue(w.gd->maximum());
  EXPECT_EQ(row(1).section('|', 0, 0), QStringLiteral("732"));   // row 632
  EXPECT_EQ(row(19).section('|', 0, 0), QStringLiteral("750"));  // row 650
  EXPECT_EQ(totals(), QStringLiteral("650.00||||650.00|"));

  print(w.dy1, Answer::Yes);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("发生额及余额对照表"));
  EXPECT_EQ(dialogs->lastDefault, Answer::Yes);
  const PrintRecording* job = lastRecording();
  ASSERT_NE(job, nullptr);
  EXPECT_TRUE(job->ended);
  ASSERT_EQ(job->pageCount(), 18);
  const RecordedPage& first = job->page(0);
  EXPECT_EQ(textAt(first, 2800, 350), QStringLiteral("总分类账户本期发生额及余额对照表"));
  EXPECT_EQ(textAt(first, 630, 1050), QStringLiteral("企业名称：城关小学"));
  EXPECT_EQ(textAt(first, 4800, 1050), QStringLiteral(" 2008 年 5 月"));
  EXPECT_EQ(textAt(first, 9000, 1050), QStringLiteral("第 1 页   共 18 页"));
  EXPECT_EQ(textAt(first, 660, 1900), QStringLiteral("101账户1"));
  EXPECT_EQ(textAt(first, 3430, 1900), QStringLiteral("            1.00(借)"));
  EXPECT_EQ(textAt(first, 660, 14850), QStringLiteral("138账户38"));  // row 38 closes page 1
  const RecordedPage& last = job->page(17);
  EXPECT_EQ(textAt(last, 9000, 1050), QStringLiteral("第 18 页   共 18 页"));
  // The page count ends inside the table's right rule, in a smaller type where it needs to.
  const RecordedText* count = last.findText(QStringLiteral("第 18 页   共 18 页"));
  ASSERT_NE(count, nullptr);
  EXPECT_LT(count->x + PrintDevice::widthOf(count->text, count->fontSize), 10600);
  // Rows 647 to 650 and the total row: 650 is the 4th row of the last page.
  EXPECT_EQ(textAt(last, 660, (4 + 5) * 350 - 200), QStringLiteral("750账户650"));
  EXPECT_EQ(textAt(last, 630, (5 + 5) * 350 - 120), QStringLiteral("         合  计"));
  EXPECT_EQ(textAt(last, 8630, (5 + 5) * 350 - 120), QStringLiteral("          650.00(借)"));
}

TEST_F(SummaryTest, PrintedTitlesAndAnEmptyTable) {
  struct Case {
    const char* name;
    double x;
  } cases[] = {{"现金", 2400}, {"一二三四五", 2100}, {"一二三四五六", 2100}, {"一二三四五六七", 1750}};
  startWith({Month{2008, 5, smallChart()}});
  SummaryWindow& w = show("cd31");
  for (const Case& c : cases) {
    SummaryTable empty;
    summary::printSummaryTable(Printer(), LevelTwoTable, empty, QString::fromUtf8(c.name), QStringLiteral("x"), 2008, 5);
    const PrintRecording* job = lastRecording();
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->pageCount(), 1);
    EXPECT_EQ(textAt(job->page(0), c.x, 350), QString::fromUtf8(c.name) + QStringLiteral("分类账户本期发生额及余额对照表"))
        << c.name;
    EXPECT_EQ(textAt(job->page(0), 9000, 1050), QStringLiteral("第 1 页   共 1 页"));
    // The total row directly under the column heads.
    EXPECT_EQ(textAt(job->page(0), 630, 6 * 350 - 120), QStringLiteral("         合  计"));
  }
  print(w.dy1, Answer::No);
}

Month itemMonth(int extraItems) {
  Month m{2008, 5,
          {{"504", QStringLiteral("业务支出"), 0, 0, 0, 0, 0, 0, "z"},
           {"50401", QStringLiteral("差旅"), 0, 0, 0, 0, 0, 0, "z"},
           {"505", QStringLiteral("其他支出"), 0, 0, 0, 0, 0, 0, "z"}}};
  m.items = {{"0001", QStringLiteral("办公费"), "504", 800, 300},
             {"0002", QStringLiteral("差旅费"), "505", 0, 0},
             {"0003", QStringLiteral("会议费"), "505", 0, 0}};
  for (int i = 0; i < extraItems; ++i) m.items.push_back({QStringLiteral("%1").arg(100 + i, 4, 10, QLatin1Char('0')), QStringLiteral("项目%1").arg(i), "504", 0, 0});
  m.entries = {{1, "504", 0, 1234.5, 1, "a", "0002", "z"},
               {1, "50401", 70, 0, 2, "b", "0002", "z"},
               {1, "504", 55, 0, 3, "c", "0003", "x"}};
  return m;
}

TEST_F(SummaryTest, ManagedItemTableOfThePickedAccount) {
  startWith({itemMonth(0)});
  SummaryWindow& w = show("cd413");
  EXPECT_TRUE(w.Fm1->isVisible());
  ASSERT_EQ(w.Li1->count(), 3);
  EXPECT_EQ(w.Li1->item(0)->text(), QStringLiteral("504    业务支出"));
  EXPECT_EQ(w.Li1->item(1)->text(), QStringLiteral("50401  差旅"));
  EXPECT_EQ(itemRow(1), QStringLiteral("||||"));

  drive::pickRow(w.Li1, 0);
  EXPECT_EQ(w.wq5->text(), QStringLiteral("业务支出"));
  EXPECT_EQ(itemRow(1), QStringLiteral("0001 办公费||||500.00(借)"));
  EXPECT_EQ(itemRow(2), QStringLiteral("0002 差旅费||1,234.50|1,234.50(贷)|1,234.50(贷)"));
  EXPECT_EQ(itemRow(3), QStringLiteral("||||"));
  EXPECT_EQ(Trim(w.wq7->text()), QStringLiteral("1,234.50"));
  EXPECT_EQ(Trim(w.wq8->text()), QStringLiteral("1,234.50(贷)"));
  EXPECT_EQ(Trim(w.lq5->text()), QStringLiteral("734.50(贷)"));

  drive::pickRow(w.Li1, 2);  // 505: its items without lines, zero totals with the debit mark
  EXPECT_EQ(itemRow(1), QStringLiteral("0002 差旅费||||"));
  EXPECT_EQ(itemRow(2), QStringLiteral("0003 会议费||||"));
  EXPECT_EQ(Trim(w.wq8->text()), QStringLiteral("0.00(借)"));

  drive::click(w.an2);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(w.Li1->count(), 0);
}

// The item lines are summed in the order they are read, by account and item code: the rows' sums are
// those of the lines in PZ order, to the last bit. An account field with a leading blank is the same
// account.
TEST_F(SummaryTest, ManagedItemRowsSumTheLinesInTheirOrder) {
  Month m = itemMonth(0);
  m.entries.push_back({1, " 504", 0.1, 0, 4, "d", "0002", "z"});
  m.entries.push_back({1, "505", 0.2, 0.3, 5, "e", "0003", "z"});
  m.entries.push_back({1, "504", 0.7, 0, 6, "f", "0002", "z"});
  startWith({m});
  const ManagedData all = readManagedData();
  ASSERT_EQ(all.itemCodes, 3);
  const ItemSummary first = itemSummary(all, 0);
  ASSERT_EQ(first.rows.size(), 2u);
  EXPECT_EQ(first.rows[1].debit, 0.1 + 0.7);
  EXPECT_EQ(first.rows[1].credit, 1234.5);
}

// Amounts stored as NaN or infinity are damage and count as 0 in the unit and the item sums, wherever
// they stand among the lines of a sum; the sums of the other lines stay as they are.
TEST_F(SummaryTest, DamagedLineAmountsCountAsZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  Month m = itemMonth(0);
  m.units = {{"01", QStringLiteral("甲"), 0}, {"02", QStringLiteral("乙"), 0}};
  m.entries = {{1, "102", 0.1, nan, 1, "a", "01", "x"},    {1, "102", inf, 0.2, 2, "b", "01", "x"},
               {1, "102", 0.7, -inf, 3, "c", "02", "x"},   {1, "504", nan, 1.5, 4, "d", "0001", "z"},
               {1, "504", 0.3, inf, 5, "e", "0001", "z"},  {1, "504", -inf, 2.5, 6, "f", "0002", "z"},
               {1, "505", 4.5, nan, 7, "g", "0003", "z"}};
  startWith({m});
  const SummaryTable units = unitTable();
  ASSERT_EQ(units.rows.size(), 2u);
  EXPECT_EQ(units.rows[0].amounts[2], 0.1);
  EXPECT_EQ(units.rows[0].amounts[3], 0.2);
  EXPECT_EQ(units.rows[1].amounts[2], 0.7);
  EXPECT_EQ(units.rows[1].amounts[3], 0);
  EXPECT_EQ(units.totals[4], 0.7);
  EXPECT_EQ(units.totals[5], 0.2 - 0.1);
  const ManagedData d = readManagedData();
  const ItemSummary of504 = itemSummary(d, 0), of505 = itemSummary(d, 2);
  ASSERT_EQ(of504.rows.size(), 2u);
  EXPECT_EQ(of504.rows[0].debit, 0.3);
  EXPECT_EQ(of504.rows[0].credit, 1.5);
  EXPECT_EQ(of504.rows[1].debit, 0);
  EXPECT_EQ(of504.rows[1].credit, 2.5);
  EXPECT_EQ(of504.netTotal, 0.3 - 4.0);
  ASSERT_EQ(of505.rows.size(), 2u);  // its items 0002, with no lines of 505, and 0003
  EXPECT_EQ(of505.code(1), QStringLiteral("0003"));
  EXPECT_EQ(of505.rows[1].debit, 4.5);
  EXPECT_EQ(of505.rows[1].credit, 0);
}

TEST_F(SummaryTest, ManagedItemPrintBreaksPagesAfter36Rows) {
  startWith({itemMonth(38)});
  SummaryWindow& w = show("cd413");
  drive::pickRow(w.Li1, 0);
  ASSERT_EQ(w.Items.rows.size(), 40u);  // 0001, 0002 and the 38 items of 504
  w.gd1->setValue(w.gd1->maximum());
  EXPECT_EQ(itemRow(11).section(' ', 0, 0), QStringLiteral("0137"));

  print(w.dy2, Answer::No);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("管理项目汇总表"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(lastRecording(), nullptr);

  print(w.dy2, Answer::Yes);
  const PrintRecording* job = lastRecording();
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->pageCount(), 2);
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(textAt(job->page(p), 4350, 360), QStringLiteral("管理项目汇总表"));
    EXPECT_EQ(textAt(job->page(p), 1060, 1440), QStringLiteral("账户：业务支出"));
    EXPECT_EQ(textAt(job->page(p), 4900, 1440), QStringLiteral(" 2008 年 5 月"));
    EXPECT_EQ(textAt(job->page(p), 6600, 1900), QStringLiteral("本期发生净额"));
  }
  const RecordedPage& one = job->page(0);
  EXPECT_EQ(textAt(one, 1060, 6 * 360 + 160), QStringLiteral("0001 办公费"));
  EXPECT_EQ(textAt(one, 8050, 6 * 360 + 160), QStringLiteral("        500.00(借)"));
  EXPECT_EQ(textAt(one, 6250, 7 * 360 + 160), QStringLiteral("      1,234.50(贷)"));
  EXPECT_EQ(textAt(one, 1060, 41 * 360 + 160), QStringLiteral("0133 项目33"));  // row 36
  EXPECT_EQ(one.findText(QStringLiteral("合  计")), nullptr);
  const RecordedPage& two = job->page(1);
  EXPECT_EQ(textAt(two, 1060, 2160 + 160), QStringLiteral("0134 项目34"));  // row 37
  EXPECT_EQ(textAt(two, 1060, 9 * 360 + 160), QStringLiteral("0137 项目37"));  // row 40
  EXPECT_EQ(textAt(two, 2100, 10 * 360 + 260), QStringLiteral("合  计"));
  EXPECT_EQ(textAt(two, 6250, 10 * 360 + 260), QStringLiteral("      1,234.50(贷)"));
  const RecordedText* signature = two.findText(QStringLiteral(" 制表："));
  ASSERT_NE(signature, nullptr);
  EXPECT_EQ(signature->x, 79 * 90);
  EXPECT_EQ(signature->y, 11 * 360 + 100 + 180);
}

}  // namespace
