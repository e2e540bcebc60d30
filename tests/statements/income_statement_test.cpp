// The income and expenditure statement: formulas looked up exactly, the sections' amounts and
// subtotals, the names before and after the first storing, the exit's writing and the printed page.
#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "statements/statement_fixture.h"
#include "support/faulty_disk.h"

using namespace statements;

namespace {

using IncomeStatementTest = StatementTest;

std::vector<Account> incomeAccounts() {
  return {
      {"306", 0, 2.00, 0, 0, 0, 0, 0, 2.01},
      {"401", 0, 0, 0, 2000, 0, 5000, 0, 7000},
      {"405", 0, 0, 0, 10, 0, 20, 0, 30},
      {"504", 0, 0, 300, 0, 900, 0, 1200, 0},
      {"50401", 0, 0, 300, 0, 900, 0, 1200, 0},
  };
}

TEST_F(IncomeStatementTest, PreviewShowsMonthAndYearAmountsBySectionWithSubtotals) {
  start("2008.05", incomeAccounts());
  IncomeStatementWindow& w = openIncomeStatement();
  EXPECT_EQ(w.bq12->text(), QStringLiteral(" 2008 年 5 月"));
  EXPECT_EQ(w.wb2[1]->text(), QStringLiteral("+401"));
  EXPECT_EQ(w.wb7[15]->text(), QStringLiteral("1、应缴所得税"));
  drive::setText(w.wb5[6], QStringLiteral(".50401"));
  drive::setText(w.wb1[1], QStringLiteral("别的名字"));
  drive::setText(w.wb1[4], QStringLiteral("新名字"));
  drive::click(w.an3);

  EXPECT_EQ(w.state.PreviewMode, -1);
  EXPECT_FALSE(w.bq15->isVisibleTo(&w));
  EXPECT_EQ(w.wb1[1]->text(), QStringLiteral("财政补助收入"));  // a fixed name comes back
  EXPECT_EQ(w.wb1[4]->text(), QStringLiteral("新名字"));
  EXPECT_EQ(w.wb2[1]->text(), QStringLiteral("       2,000.00"));
  EXPECT_EQ(w.wb3[1]->text(), QStringLiteral("       7,000.00"));
  EXPECT_EQ(Trim(w.wb2[6]->text()), QStringLiteral("10.00"));  // "+405"
  EXPECT_EQ(Trim(w.wb2[11]->text()), QStringLiteral("2,010.00"));
  EXPECT_EQ(Trim(w.wb3[18]->text()), QStringLiteral("7,030.00"));
  EXPECT_EQ(Trim(w.wb5[6]->text()), QStringLiteral("300.00"));
  EXPECT_EQ(Trim(w.wb6[6]->text()), QStringLiteral("1,200.00"));
  EXPECT_EQ(Trim(w.wb5[11]->text()), QStringLiteral("300.00"));
  EXPECT_EQ(Trim(w.wb8[6]->text()), QStringLiteral("0.01"));  // "+306" from credit 2.00 to 2.01
  EXPECT_EQ(Trim(w.wb9[6]->text()), QStringLiteral("2.01"));
  EXPECT_EQ(w.wb2[2]->text(), QString());

  // Pressed again it computes nothing; leaving and coming back shows the formulas.
  drive::click(w.an3);
  EXPECT_EQ(Trim(w.wb2[1]->text()), QStringLiteral("2,000.00"));
  drive::click(w.an1);
  openIncomeStatement();
  EXPECT_EQ(w.wb5[6]->text(), QStringLiteral(".50401"));
  EXPECT_EQ(w.wb1[4]->text().trimmed(), QStringLiteral("新名字"));
  EXPECT_EQ(w.wb3[1]->text(), QString());
  EXPECT_TRUE(w.bq15->isVisibleTo(&w));
}

TEST_F(IncomeStatementTest, FormulasAreLookedUpExactly) {
  start("2008.05", {
                       {"401", 0, 0, 0, 100},
                       {"40101", 0, 0, 0, 60},
                       {"4010101", 0, 0, 0, 60},
                       {"405", 0, 0, 0, 7},
                   });
  IncomeStatementState s;
  s.Accounts.read();
  struct Case {
    const char* formula;
    double month;
  } cases[] = {
      {"+401+405", 107}, {"+401 +405", 107}, {"+401+401", 200}, {"+4011", 100},  {"+40101", 100},
      {".40101", 60},    {".401", 100},      {"401", 0},        {"+40", 0},      {".4010101", 60},
      {"x+405", 7},
  };
  for (const Case& c : cases) {
    for (int k : statementLines()) G().CodeTable[size_t(k)].clear();
    G().CodeTable[4] = QString::fromLatin1(c.formula);
    evaluateLines(s);
    EXPECT_DOUBLE_EQ(G().AmountTable1[4], c.month) << c.formula;
  }
  EXPECT_EQ(lineAmountText(0.004, 15), QString());
  EXPECT_EQ(lineAmountText(-0.004, 15), QString());
  EXPECT_EQ(lineAmountText(2.01 - 2.00, 15), QStringLiteral("           0.01"));
  EXPECT_EQ(lineAmountText(-0.006, 14), QStringLiteral("         -0.01"));
}

TEST_F(IncomeStatementTest, TheFirstExitStoresNamesFormulasSignaturesAndTheMark) {
  start("2008.05", incomeAccounts());
  const QByteArray balanceSheet = cbBytes(1, 38);
  IncomeStatementWindow& w = openIncomeStatement();
  drive::setText(w.wb8[1], QStringLiteral("+307"));
  drive::setText(w.signature[4], QStringLiteral("李四"));
  drive::enter(w.signature[4]);
  drive::click(w.an1);
  EXPECT_EQ(visibleWindow(), &vorn2());

  EXPECT_EQ(cb(9).raw.mid(228, 30), QByteArray("-1") + QByteArray(28, ' '));
  EXPECT_EQ(cb(95).raw.mid(168, 60), gbk::field(QStringLiteral("1、应缴所得税"), 60));
  EXPECT_FALSE(cb(96).raw.contains("\r\n"));
  EXPECT_EQ(cb(96).RightFormula.trimmed(), QStringLiteral("2、提取专用基金"));
  EXPECT_EQ(cb(81).LeftFormula.trimmed(), QStringLiteral("+307"));
  EXPECT_EQ(cb(6).Note.trimmed(), QStringLiteral("李四"));
  EXPECT_EQ(cb(41).RightFormula.trimmed(), QStringLiteral("财政补助收入"));
  // Of the balance sheet's records only the signatures and the mark are touched.
  QByteArray expected = balanceSheet;
  for (int r : {1, 2, 5}) expected.replace((r - 1) * 266 + 228, 30, QByteArray(30, ' '));
  expected.replace(5 * 266 + 228, 30, gbk::field(QStringLiteral("李四"), 30));
  expected.replace(8 * 266 + 228, 30, gbk::field(QStringLiteral("-1"), 30));
  EXPECT_EQ(cbBytes(1, 38), expected);

  // From now on the names come from the file, also in a new run.
  newRun();
  drive::click(vorn1().an1);
  IncomeStatementWindow& again = openIncomeStatement();
  EXPECT_EQ(again.wb1[1]->text().trimmed(), QStringLiteral("财政补助收入"));
  EXPECT_EQ(again.wb8[1]->text(), QStringLiteral("+307"));
  EXPECT_EQ(again.signature[4]->text(), QStringLiteral("李四"));
}

// A file that refuses the statement's lines never keeps the user in it: leaving writes nothing and the main
// window names the file.
TEST_F(IncomeStatementTest, ARefusedFileIsNamedAndTheStatementCanStillBeLeft) {
  start("2008.05", incomeAccounts());
  const QByteArray before = dataFile("CB2008.5");
  {
    ReadOnlyFiles refused({"CB2008.5"});
    files().open(CB_FILE, G().CbPath, StatementLineRecord::Length);
    IncomeStatementWindow& w = openIncomeStatement();
    drive::setText(w.wb8[1], QStringLiteral("+307"));
    drive::enter(w.wb8[1]);
    drive::click(w.an1);
    EXPECT_EQ(visibleWindow(), &vorn2());
    EXPECT_EQ(vorn2().bq4->text(), QStringLiteral("文件不能写入：CB2008.5，本次操作未保存。"));
  }
  files().open(CB_FILE, G().CbPath, StatementLineRecord::Length);
  EXPECT_EQ(dataFile("CB2008.5"), before);
}

// Opened again, the statement shows the lines as CB holds them then, and its preview takes the chart
// and the amounts as they stand then, also for a formula left as it was.
TEST_F(IncomeStatementTest, EachOpeningTakesTheLinesAndTheChartAsTheyStand) {
  start("2008.05", incomeAccounts());
  IncomeStatementWindow& w = openIncomeStatement();
  drive::click(w.an3);
  EXPECT_EQ(Trim(w.wb2[1]->text()), QStringLiteral("2,000.00"));  // "+401"
  drive::click(w.an1);
  setCb(recordOfLine(5), [](StatementLineRecord& r) {
    r.LeftFormula = QStringLiteral("+306");
    r.RightFormula = QStringLiteral("其他缴款");
  });
  setCb(5, [](StatementLineRecord& r) { r.Note = QStringLiteral("王五"); });
  std::vector<Account> accounts = incomeAccounts();
  accounts[0].monthCredit = 3;          // 306
  accounts[1].code = QStringLiteral("409");  // no 401 any more
  setAccounts(accounts);

  openIncomeStatement();
  EXPECT_EQ(w.wb2[5]->text(), QStringLiteral("+306"));
  EXPECT_EQ(w.wb1[5]->text().trimmed(), QStringLiteral("其他缴款"));
  EXPECT_EQ(w.wb2[1]->text(), QStringLiteral("+401"));
  EXPECT_EQ(w.signature[3]->text(), QStringLiteral("王五"));
  drive::click(w.an3);
  EXPECT_EQ(w.wb2[1]->text(), QString());
  EXPECT_EQ(Trim(w.wb2[5]->text()), QStringLiteral("3.00"));
  EXPECT_EQ(Trim(w.wb2[6]->text()), QStringLiteral("10.00"));  // "+405" as before
}

TEST_F(IncomeStatementTest, PrintsThreeSectionsAndTheSignatures) {
  start("2008.05", incomeAccounts());
  IncomeStatementWindow& w = openIncomeStatement();
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.an2);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("收入支出表"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(w.state.PreviewMode, -1);
  const PrintRecording* rec = lastRecording();
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->pageCount(), 1);
  EXPECT_TRUE(rec->landscape);
  const RecordedPage& p = rec->page(0);
  const RecordedText* title = p.findText(QStringLiteral("收入支出表"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 6100);
  EXPECT_EQ(title->y, 380);
  EXPECT_NE(p.findText(QStringLiteral(" 2008 年 5 月")), nullptr);
  const std::vector<RecordedText> line1 = p.row(2510);
  ASSERT_GE(line1.size(), 3u);
  EXPECT_EQ(line1[0].text, QStringLiteral("财政补助收入"));
  EXPECT_EQ(line1[1].text, QStringLiteral("      2,000.00"));
  EXPECT_EQ(line1[1].x, 2010);
  EXPECT_EQ(line1[2].text, QStringLiteral("      7,000.00"));
  const RecordedText* sign = p.findContaining(QStringLiteral("财会负责人:"));
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->x, 6 * 90);
  EXPECT_EQ(sign->y, 9200 + 180);
  EXPECT_TRUE(sign->text.startsWith(QStringLiteral("单位负责人:                财会负责人:")));
  bool lastRule = false;
  for (const RecordedLine& l : p.lines) lastRule |= l.y1 == 9200 && l.y2 == 9200 && l.x1 == 200 && l.x2 == 13400;
  EXPECT_TRUE(lastRule);
}

}  // namespace
