// The balance sheet: its formulas over the leaf accounts, the year-start amounts, the columns stored
// from the screen with the fixed rows kept, the exit's writing and the printed page.
#include <gtest/gtest.h>

#include <limits>

#include "statements/statement_fixture.h"
#include "store/damaged_amounts.h"
#include "support/faulty_disk.h"
#include "support/screen_checks.h"

using namespace statements;

namespace {

using BalanceSheetTest = StatementTest;

// The accounts of the checks: receivables and payables on both sides, cash as a leaf.
std::vector<Account> receivablesAndPayables() {
  return {
      {"101", 0, 0, 0, 0, 0, 0, 1000, 0},
      {"106", 0, 0, 0, 0, 0, 0, 680, 0},
      {"10601", 0, 0, 0, 0, 0, 0, 800, 0},
      {"10602", 0, 0, 0, 0, 0, 0, 0, 120},
      {"203", 0, 0, 0, 0, 0, 0, 0, 380},
      {"20301", 0, 0, 0, 0, 0, 0, 0, 450},
      {"20302", 0, 0, 0, 0, 0, 0, 70, 0},
  };
}

TEST_F(BalanceSheetTest, PreviewTakesEachSideOfTheLeafAccountsAndFillsTheTotals) {
  start("2008.05", receivablesAndPayables());
  BalanceSheetWindow& w = openBalanceSheet();
  EXPECT_EQ(w.bq12->text(), QStringLiteral(" 2008年 5月 31 日"));
  EXPECT_EQ(cell(4, 6), QStringLiteral("+106+203"));
  EXPECT_TRUE(w.bq15->isVisibleTo(&w));

  drive::click(w.an3);
  EXPECT_EQ(w.state.PreviewMode, -1);
  EXPECT_FALSE(w.bq15->isVisibleTo(&w));
  EXPECT_EQ(cell(4, 6), QStringLiteral("870.00"));    // debit balances under 106 and 203
  EXPECT_EQ(cell(8, 4), QStringLiteral("570.00"));    // credit balances under them
  EXPECT_EQ(cell(4, 2), QStringLiteral("1,000.00"));  // "#101"
  EXPECT_EQ(cell(4, 16), QStringLiteral("1,870.00"));
  EXPECT_EQ(w.wb[4][16]->text(), QStringLiteral("        1,870.00"));
  EXPECT_EQ(cell(8, 15), QStringLiteral("570.00"));
  EXPECT_EQ(cell(2, 16), QStringLiteral("资产合计"));

  // A second press computes nothing again; scrolling to the end shows rows 15 to 40.
  drive::click(w.an3);
  EXPECT_EQ(cell(4, 16), QStringLiteral("1,870.00"));
  w.gd->setValue(40);
  EXPECT_EQ(cell(4, 2), QStringLiteral("1,870.00"));
  EXPECT_EQ(cell(2, 23), QStringLiteral("资产部类总计"));
  EXPECT_EQ(cell(4, 23), QStringLiteral("1,870.00"));
  EXPECT_EQ(cell(8, 23), QStringLiteral("570.00"));
}

// Amounts of ZH stored as NaN or infinity count as 0, and the activation names the first record
// holding one, be it an amount of a leaf or of a parent, one the sheet takes or a month total.
TEST_F(BalanceSheetTest, DamagedAmountsOfTheChartCountAsZeroAndTheFirstIsNamed) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Damage {
    int account;  // index into the accounts
    double Account::*amount;
    double value;
  };
  struct Case {
    std::vector<Damage> damages;
    double debitBalances, creditBalances;  // "+106+203" on the left and on the right
    int record;                            // named in the message; 0: none
  } cases[] = {
      {{}, 870, 570, 0},
      {{{2, &Account::closingDebit, nan}}, 70, 570, 3},        // 10601
      {{{3, &Account::closingCredit, -inf}}, 870, 450, 4},     // 10602
      {{{1, &Account::monthDebit, inf}}, 870, 570, 2},         // 106, a parent
      {{{5, &Account::monthCredit, -nan}}, 870, 570, 6},       // 20301, a month total only
      {{{6, &Account::openingCredit, nan}}, 870, 570, 7},      // 20302, the year-start side
      {{{3, &Account::closingCredit, nan}, {0, &Account::cumulativeDebit, inf}}, 870, 450, 1},
  };
  start("2008.05", receivablesAndPayables());
  for (const Case& c : cases) {
    std::vector<Account> accounts = receivablesAndPayables();
    for (const Damage& d : c.damages) accounts[size_t(d.account)].*d.amount = d.value;
    setAccounts(accounts);
    takeDamageMessage();
    BalanceSheetState s;
    loadRows(s);
    s.Accounts.read();
    EXPECT_EQ(takeDamageMessage(), c.record ? QStringLiteral("金额数据已损坏：ZH2008.5 第%1条记录，已按0计算。").arg(c.record)
                                            : QString());
    evaluate(s);
    EXPECT_EQ(lineClosing(Half::Left, 6), c.debitBalances) << c.record;
    EXPECT_EQ(lineClosing(Half::Right, 4), c.creditBalances) << c.record;
  }
  // Past the first records: 40 more leaves, the last of them damaged.
  std::vector<Account> accounts = receivablesAndPayables();
  accounts.push_back({"108"});
  for (int k = 1; k <= 40; ++k) accounts.push_back({QStringLiteral("108%1").arg(k, 2, 10, QLatin1Char('0')), 0, 0, 0, 0, 0, 0, 1, 0});
  accounts.back().closingDebit = inf;
  setAccounts(accounts);
  takeDamageMessage();
  BalanceSheetState s;
  loadRows(s);
  s.Accounts.read();
  EXPECT_EQ(takeDamageMessage(), QStringLiteral("金额数据已损坏：ZH2008.5 第48条记录，已按0计算。"));
  lineFormula(s, Half::Left, 6) = QStringLiteral("+108");
  evaluate(s);
  EXPECT_EQ(lineClosing(Half::Left, 6), 39.0);
}

TEST_F(BalanceSheetTest, FormulasAreScannedTermByTerm) {
  start("2008.05", {
                       {"101", 0, 0, 0, 0, 0, 0, 70, 0},
                       {"10101", 0, 0, 0, 0, 0, 0, 0, 30},
                       {"10102", 0, 0, 0, 0, 0, 0, 100, 0},
                       {"120", 0, 0, 0, 0, 0, 0, 5, 0},
                       {"12001", 0, 0, 0, 0, 0, 0, 5, 0},
                       {"201", 0, 0, 0, 0, 0, 0, 9, 0},
                       {"20101", 0, 0, 0, 0, 0, 0, 9, 0},
                       {"2010101", 0, 0, 0, 0, 0, 0, 4, 0},
                       {"2010102", 0, 0, 0, 0, 0, 0, 5, 0},
                   });
  BalanceSheetState s;
  loadRows(s);
  s.Accounts.read();
  struct Case {
    const char* formula;
    Half half;
    double closing;
  } cases[] = {
      {"#101", Half::Left, 70},       {"+101", Half::Left, 100},     {"+101", Half::Right, 30},
      {"#101", Half::Right, -70},     {"#101#101", Half::Left, 140}, {"#12", Half::Left, 0},
      {"# 101", Half::Left, 0},       {".10102", Half::Left, 100},   {".20101", Half::Left, 9},
      {"x#101y", Half::Left, 70},     {"#120", Half::Left, 5},       {".2010101", Half::Left, 9},
      {"101", Half::Left, 0},         {".101", Half::Left, 0},
  };
  for (const Case& c : cases) {
    for (int r = 2; r <= 36; ++r) lineFormula(s, Half::Left, r).clear(), lineFormula(s, Half::Right, r).clear();
    lineFormula(s, c.half, 3) = QString::fromLatin1(c.formula);
    evaluate(s);
    EXPECT_DOUBLE_EQ(lineClosing(c.half, 3), c.closing) << c.formula;
  }
}

TEST_F(BalanceSheetTest, TypedColumnsAreStoredAndFixedRowsKeepTheirCells) {
  start("2008.05", receivablesAndPayables());
  const QByteArray unusedBefore = cbBytes(39, 98);
  const QByteArray notesBefore = cb(5).raw.mid(228, 30) + cb(6).raw.mid(228, 30) + cb(9).raw.mid(228, 30);
  BalanceSheetWindow& w = openBalanceSheet();

  drive::setText(w.wb[3][2], QStringLiteral("7.5元"));  // no figure: refused as it is typed
  EXPECT_EQ(cell(3, 2), QString());
  EXPECT_EQ(screen::noticeOf(&w), QStringLiteral("此栏只取数，所输入的未取"));
  drive::setText(w.wb[3][2], QStringLiteral("7.5"));
  drive::enter(w.wb[3][2]);
  EXPECT_EQ(cell(3, 2), QStringLiteral("7.5"));
  drive::setText(w.wb[3][3], QStringLiteral("12.345"));
  drive::setText(w.wb[3][16], QStringLiteral("99"));  // a total row keeps 0
  drive::enter(w.wb[3][16]);
  EXPECT_EQ(cell(3, 3), QStringLiteral("12.35"));
  EXPECT_EQ(cell(3, 16), QString());

  w.gd->setValue(40);
  drive::setText(w.wb[6][35 - 14], QStringLiteral("改名"));  // right row 35 while the grid shows rows 15 to 40
  drive::setText(w.wb[5][2], QStringLiteral("2010101"));  // right row 16: a blank row keeps its blank code
  drive::enter(w.wb[5][2]);
  EXPECT_EQ(w.gd->value(), 26);
  EXPECT_EQ(cell(6, 26), QString());
  w.gd->setValue(40);
  EXPECT_EQ(cell(6, 21), QStringLiteral("收入合计"));
  EXPECT_EQ(cell(5, 2), QString());
  w.gd->setValue(26);

  drive::setText(w.wb[1][2], QStringLiteral("1010101"));  // a code of 7 digits survives the narrow cell
  drive::setText(w.wb[8][2], QStringLiteral("#101"));
  drive::enter(w.wb[8][2]);
  EXPECT_EQ(cell(1, 2), QStringLiteral("1010101"));
  drive::setText(w.signature[1], QStringLiteral("张三"));
  drive::enter(w.signature[1]);
  drive::click(w.an1);
  EXPECT_EQ(visibleWindow(), &vorn2());

  EXPECT_DOUBLE_EQ(cb(2).LeftOpening, 7.5);
  EXPECT_DOUBLE_EQ(cb(3).LeftOpening, 12.35);
  EXPECT_DOUBLE_EQ(cb(16).LeftOpening, 0);
  EXPECT_EQ(cb(35).RightName.trimmed(), QStringLiteral("收入合计"));
  EXPECT_EQ(cb(2).LeftCode, QStringLiteral("   1010101").leftJustified(28));
  EXPECT_EQ(cb(2).RightFormula.trimmed(), QStringLiteral("#101"));
  EXPECT_EQ(cb(16).RightFormula.trimmed(), QString());
  EXPECT_EQ(cb(15).RightFormula.trimmed(), QString());  // a total row keeps no formula
  EXPECT_EQ(cb(1).Note.trimmed(), QStringLiteral("张三"));
  EXPECT_EQ(cbBytes(39, 98), unusedBefore);
  EXPECT_EQ(cb(5).raw.mid(228, 30) + cb(6).raw.mid(228, 30) + cb(9).raw.mid(228, 30), notesBefore);
  EXPECT_EQ(cb(2).LeftName.trimmed(), QStringLiteral("现金"));
}

TEST_F(BalanceSheetTest, JanuaryStoresTheYearStartAmountsBySideOfTheYearStartBalance) {
  // Leaf 10601 opened the year at debit 100 and stands at credit 30.
  start("2009.01", {{"106", 100, 0, 0, 130, 0, 0, 0, 30}, {"10601", 100, 0, 0, 130, 0, 0, 0, 30}});
  setCb(3, [](StatementLineRecord& r) { r.LeftOpening = 55; });  // a stored amount is kept
  BalanceSheetWindow& w = openBalanceSheet();
  EXPECT_DOUBLE_EQ(cb(6).LeftOpening, 100.0);
  EXPECT_DOUBLE_EQ(cb(4).RightOpening, 0.0);
  EXPECT_DOUBLE_EQ(cb(3).LeftOpening, 55.0);
  EXPECT_DOUBLE_EQ(cb(16).LeftOpening, 0.0);
  EXPECT_EQ(w.state.PreviewMode, 0);
  EXPECT_EQ(cell(3, 6), QStringLiteral("100"));
  EXPECT_EQ(cell(4, 6), QStringLiteral("+106+203"));

  // The preview shows every 期末数 once and the 年初数 as stored.
  drive::click(w.an3);
  EXPECT_EQ(cell(3, 6), QStringLiteral("100.00"));
  EXPECT_EQ(cell(4, 6), QString());
  EXPECT_EQ(cell(8, 4), QStringLiteral("30.00"));
  EXPECT_EQ(cell(3, 16), QStringLiteral("155.00"));
  EXPECT_EQ(cell(7, 15), QString());
}

TEST_F(BalanceSheetTest, AfterJanuaryNothingStoredFillsTheYearStartOnceAndTypedAmountsStay) {
  // March: 101 opened the month at debit 1500 after 800 debit and 300 credit since January.
  start("2009.03", {{"101", 1500, 0, 0, 0, 800, 300, 1500, 0}});
  openBalanceSheet();
  EXPECT_DOUBLE_EQ(cb(2).LeftOpening, 1000.0);
  for (int r : {16, 30, 37}) EXPECT_DOUBLE_EQ(cb(r).LeftOpening, 0.0) << r;
  drive::click(vorn12().an1);

  // Once something is stored, the next activation takes the 年初数 from the file alone.
  setCb(2, [](StatementLineRecord& r) { r.LeftOpening = 0; });
  setCb(5, [](StatementLineRecord& r) { r.RightOpening = 1; });
  openBalanceSheet();
  EXPECT_DOUBLE_EQ(cb(2).LeftOpening, 0.0);
  EXPECT_EQ(cell(3, 2), QString());
}

TEST_F(BalanceSheetTest, PrintsOnePageOfRuledRowsAndTheSignatures) {
  start("2009.03", {{"101", 56789.1, 0, 0, 0, 0, 0, 56789.1, 0}});
  setCb(2, [](StatementLineRecord& r) { r.LeftOpening = 56789.1; });
  BalanceSheetWindow& w = openBalanceSheet();
  drive::setText(w.signature[1], QStringLiteral("王五六七八"));
  drive::enter(w.signature[1]);

  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::No);
  drive::click(w.an2);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("资产负债表"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(lastRecording(), nullptr);
  EXPECT_EQ(w.state.PreviewMode, -1);

  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.an2);
  const PrintRecording* rec = lastRecording();
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->pageCount(), 1);
  const RecordedPage& p = rec->page(0);
  const RecordedText* title = p.findText(QStringLiteral("资 产 负 债 表"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 4580);
  EXPECT_EQ(title->y, 330);
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(title->fontSize, 16);
  const RecordedText* date = p.findText(QStringLiteral(" 2009 年 3 月 31 日"));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->x, 4880);
  EXPECT_EQ(date->y, 970);
  const std::vector<RecordedText> row2 = p.row(1650 + 330 + 100);
  ASSERT_EQ(row2.size(), 6u);
  EXPECT_EQ(row2[0].text, QStringLiteral("   101"));
  EXPECT_EQ(row2[1].text, QStringLiteral("现金"));
  EXPECT_EQ(row2[2].text, QStringLiteral("     56789.10"));
  EXPECT_EQ(row2[2].x, 2940);
  EXPECT_EQ(row2[3].text, QStringLiteral("     56789.10"));
  EXPECT_EQ(row2[3].x, 4250);
  bool closingRule = false;
  for (const RecordedLine& l : p.lines) closingRule |= l.y1 == 13860 && l.y2 == 13860 && l.x1 == 200 && l.x2 == 10900;
  EXPECT_TRUE(closingRule);
  const RecordedText* sign = p.findContaining(QStringLiteral("单位负责人："));
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->x, 0);
  EXPECT_EQ(sign->y, 13860 + 2 * 180);
  EXPECT_TRUE(sign->text.startsWith(QStringLiteral("      单位负责人：王五六七          财务负责人：")));
  EXPECT_TRUE(sign->text.endsWith(QStringLiteral("          制表：")));
}

TEST_F(BalanceSheetTest, MonthEndDayFollowsTheGregorianCalendar) {
  EXPECT_EQ(monthEndDayText(2100, 2), QStringLiteral("28 日"));
  EXPECT_EQ(monthEndDayText(2008, 2), QStringLiteral("29 日"));
  EXPECT_EQ(monthEndDayText(2000, 2), QStringLiteral("29 日"));
  EXPECT_EQ(monthEndDayText(2009, 4), QStringLiteral("30 日"));
}

// Leaving the sheet writes back what changed: a line nobody touched keeps its bytes, also bytes that are no
// valid GBK text.
TEST_F(BalanceSheetTest, LeavingKeepsTheBytesOfUntouchedLines) {
  start("2008.05", receivablesAndPayables());
  QByteArray line = files().read(CB_FILE, 30);
  line.replace(StatementLineRecord::At::LeftName, 4, QByteArray("\x81" " ab", 4));
  line.replace(StatementLineRecord::At::RightFormula, 3, QByteArray("\xfe\xff" "#", 3));
  files().write(CB_FILE, 30, line);
  BalanceSheetWindow& w = openBalanceSheet();
  drive::setText(w.wb[2][2], QStringLiteral("库存现金"));
  drive::enter(w.wb[2][2]);
  drive::click(w.an1);
  ASSERT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(cb(2).LeftName.trimmed(), QStringLiteral("库存现金"));
  QByteArray kept = files().read(CB_FILE, 30);
  using At = StatementLineRecord::At;
  for (int opening : {At::LeftOpening, At::RightOpening}) kept.replace(opening, 8, line.mid(opening, 8));
  // The activation may fill the openings, and fields never written become blanks; nothing else changes.
  EXPECT_EQ(kept.replace('\0', ' '), line.replace('\0', ' '));
}

// A file that refuses the sheet never keeps the user in it: opening or leaving, the main window says so, and
// nothing is written.
TEST_F(BalanceSheetTest, ARefusedFileIsNamedAndTheSheetCanStillBeLeft) {
  start("2009.01", {{"101", 100, 0, 0, 0, 0, 0, 100, 0}});
  const QString cbName = QStringLiteral("CB2009.1");
  const QByteArray before = dataFile(cbName);
  {
    // The January amounts cannot be stored as the sheet opens: the main window says so.
    ReadOnlyFiles readOnly({cbName});
    files().open(CB_FILE, G().CbPath, StatementLineRecord::Length);
    drive::trigger(&vorn2(), "cd361");
    EXPECT_EQ(visibleWindow(), &vorn2());
    EXPECT_EQ(vorn2().bq4->text(), QStringLiteral("文件不能写入：CB2009.1，本次操作未保存。"));
  }
  files().open(CB_FILE, G().CbPath, StatementLineRecord::Length);
  EXPECT_EQ(dataFile(cbName), before);
  BalanceSheetWindow& w = openBalanceSheet();
  const QByteArray opened = dataFile(cbName);
  {
    ReadOnlyFiles readOnly({cbName});
    files().open(CB_FILE, G().CbPath, StatementLineRecord::Length);
    drive::setText(w.wb[2][2], QStringLiteral("库存现金"));
    drive::click(w.an1);
    EXPECT_EQ(visibleWindow(), &vorn2());
    EXPECT_EQ(vorn2().bq4->text(), QStringLiteral("文件不能写入：CB2009.1，本次操作未保存。"));
  }
  files().open(CB_FILE, G().CbPath, StatementLineRecord::Length);
  EXPECT_EQ(dataFile(cbName), opened);
}

// An activation after another takes the chart and the balances as they stand then, whether only the
// amounts changed or the accounts too.
TEST_F(BalanceSheetTest, EachActivationTakesTheChartAndBalancesAsTheyStand) {
  start("2008.05", receivablesAndPayables());
  BalanceSheetWindow& w = openBalanceSheet();
  auto preview = [&] {
    loadSheet(w.state);
    evaluate(w.state);
    return std::pair{lineClosing(Half::Left, 6), lineClosing(Half::Right, 4)};
  };
  EXPECT_EQ(preview(), (std::pair{870.0, 570.0}));
  std::vector<Account> accounts = receivablesAndPayables();
  accounts[2].closingDebit = 900;  // 10601
  setAccounts(accounts);
  EXPECT_EQ(preview(), (std::pair{970.0, 570.0}));
  // 10602 becomes 10701: 106 keeps one leaf, 107 is a new group.
  accounts[3].code = QStringLiteral("10701");
  setAccounts(accounts);
  EXPECT_EQ(preview(), (std::pair{970.0, 450.0}));
  w.state.LeftLineFormulas[6] = w.state.RightLineFormulas[4] = QStringLiteral("+107");
  evaluate(w.state);
  EXPECT_EQ(lineClosing(Half::Left, 6), 0.0);
  EXPECT_EQ(lineClosing(Half::Right, 4), 120.0);
}

// The sheet opened again after its exit shows the rows as CB holds them then, a record another writer
// changed as well as those left alone.
TEST_F(BalanceSheetTest, EachOpeningTakesTheRowsAsStored) {
  start("2008.05", receivablesAndPayables());
  BalanceSheetWindow& w = openBalanceSheet();
  const QString row3 = cell(2, 3);
  drive::click(w.an1);
  setCb(2, [](StatementLineRecord& r) {
    r.LeftName = QStringLiteral("现金");
    r.LeftFormula = QStringLiteral("+106");
    r.Note = QStringLiteral("李四");
  });
  openBalanceSheet();
  EXPECT_EQ(cell(2, 2), QStringLiteral("现金"));
  EXPECT_EQ(cell(4, 2), QStringLiteral("+106"));
  EXPECT_EQ(w.signature[2]->text(), QStringLiteral("李四"));
  EXPECT_EQ(cell(2, 3), row3);
  drive::click(w.an3);
  EXPECT_EQ(cell(4, 2), QStringLiteral("800.00"));
  EXPECT_EQ(cell(4, 6), QStringLiteral("870.00"));
}

}  // namespace
