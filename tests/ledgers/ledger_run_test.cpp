// Ledgers that run on through the months after the month in use: which months are read, where the
// run stops, what it leaves of the month files, and that the month in use is exactly as before.
#include <gtest/gtest.h>

#include <QDir>
#include <limits>

#include "ledgers/ledger_fixture.h"
#include "vouchers/accounting_close.h"

namespace {

class LedgerRunTest : public LedgerTest {
 protected:
  // The month in use as the run must leave it.
  struct InUse {
    int year, month, accounts, lines;
    QString zh, pz, zhOpen, pzOpen;
    bool operator==(const InUse&) const = default;
  };
  static InUse inUse() {
    const Globals& g = G();
    return {g.CurrentYear, g.CurrentMonth, g.AccountCount, g.VoucherLineCount,
            g.ZhPath,      g.PzPath,       files().path(ZH_FILE), files().path(PZ_FILE)};
  }
  static std::vector<Acc> chart() {
    return {{"101", QStringLiteral("现金"), 1000, 0, 200, 50, 300, 100},
            {"102", QStringLiteral("银行存款"), 0, 0, 0, 0, 0, 0, " ", "R"},
            {"103", QStringLiteral("其他")}};
  }
  // One month of the run: year, month and its lines.
  static Month month(int year, int m, std::vector<Entry> entries = {}) {
    Month r{year, m, chart()};
    r.entries = std::move(entries);
    r.units = {{"0001", QStringLiteral("甲单位"), 100}};
    r.items = {{"0003", QStringLiteral("差旅费"), "103", 800, 300}};
    return r;
  }
  static QStringList column(const LedgerWindow::Cells& cells) {
    QStringList l;
    for (int r = 1; r <= LedgerWindow::GridRows; ++r) l << Trim(cells[size_t(r)]->text());
    while (!l.isEmpty() && l.back().isEmpty()) l.pop_back();
    return l;
  }
};

TEST_F(LedgerRunTest, GeneralLedgerRunsToTheLatestMonthWithGregorianMonthEnds) {
  startWith({month(2100, 2), month(2100, 3), month(2100, 4)});
  useMonth(1, false);  // without continuation: the general ledger runs on all the same
  const InUse before = inUse();
  LedgerWindow& w = open("cd42");
  pick(0);
  EXPECT_EQ(column(w.bq1), QStringList({"2", "", "3", "", "4"}));
  EXPECT_EQ(column(w.bq2), QStringList({"28", "", "31", "", "30"}));
  EXPECT_EQ(column(w.bq8), QStringList({"(借)      1,150.00", "", "(借)      1,300.00", "", "(借)      1,450.00"}));
  EXPECT_EQ(Trim(w.bq5[2]->text()), QStringLiteral("累    计"));
  EXPECT_EQ(Trim(w.bq6[2]->text()), QStringLiteral("500.00"));
  EXPECT_EQ(w.bq31->text(), QStringLiteral("(借)      1,000.00"));
  EXPECT_EQ(w.bq24->text(), QStringLiteral("2"));
  EXPECT_TRUE(inUse() == before);
}

TEST_F(LedgerRunTest, DetailLedgerRunsOnToTheYearEndWithTotalsOfEachMonth) {
  startWith({month(2008, 10, {{3, "101", 100, 0, 1}}), month(2008, 11, {{5, "101", 0, 30, 1}}), month(2008, 12),
             month(2009, 1, {{2, "101", 9, 0, 1}}), month(2009, 2)});
  useMonth(1, true);
  const InUse before = inUse();
  LedgerWindow& w = open("cd44");
  EXPECT_TRUE(w.dy2->isHidden());  // no print-all while the ledger runs on
  pick(0);
  EXPECT_EQ(column(w.bq5), QStringList({"摘要", "本月合计", "累    计", "摘要", "本月合计", "累    计"}));
  EXPECT_EQ(column(w.bq6), QStringList({"100.00", "100.00", "400.00", "", "", "400.00"}));
  EXPECT_EQ(column(w.bq7), QStringList({"", "", "100.00", "30.00", "30.00", "130.00"}));
  EXPECT_EQ(w.bq8[4]->text(), QStringLiteral("(借)      1,070.00"));  // the balance runs on across the totals
  EXPECT_EQ(w.state.YearEndStop, -9);
  EXPECT_EQ(w.bq24->text(), QStringLiteral("10"));
  EXPECT_EQ(w.bq25->text(), QStringLiteral("1"));
  EXPECT_TRUE(inUse() == before);
}

TEST_F(LedgerRunTest, ContinuousJournalKeepsTheBalanceOfEachDayAcrossMonths) {
  startWith({month(2008, 10, {{15, "102", 10, 0, 1}}), month(2008, 11, {{15, "102", 0, 4, 1}})});
  useMonth(1, true);
  open("cd45");  // an earlier month: no question for the days
  pick(0);
  LedgerWindow& w = vorn5();
  EXPECT_EQ(column(w.bq8), QStringList({"(借)         10.00", "(借)          6.00"}));
  EXPECT_EQ(w.bq28->text(), QStringLiteral("上月结转"));
  EXPECT_EQ(w.bq13->text(), QStringLiteral("(借)          6.00"));
}

TEST_F(LedgerRunTest, ItemLedgerDropsAnEmptyVoucherFileItLeavesAndKeepsOneThatHoldsLines) {
  startWith({month(2008, 10, {{3, "103", 100, 0, 1, "a", "0003", "z"}}), month(2008, 11),
             month(2008, 12, {{6, "103", 7, 0, 1, "b", "0003", "z"}})});
  writeFile(monthFilePath("PZ", 2008, 11), {});
  // December's lines are in its file while the period list counts none.
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 3, [](AccountingPeriodRecord& r) { r.PeriodVoucherCount = 0; });
  useMonth(1, true);
  const InUse before = inUse();
  open("cd414");
  dialogs->expectAsk(QStringLiteral("记录数与文件不符：PZ2008.12，已按文件中的记录更正。"), Answer::Ok);
  pick(0);
  EXPECT_EQ(column(vorn5().bq5), QStringList({"a", "b"}));  // the file says what December holds
  EXPECT_EQ(vorn5().bq31->text(), QStringLiteral("(借)        500.00"));
  EXPECT_FALSE(dataFileExists("PZ2008.11"));
  EXPECT_TRUE(dataFileExists("PZ2008.12"));
  EXPECT_TRUE(inUse() == before);
}

TEST_F(LedgerRunTest, UnitLedgerRunsOnAcrossTheYearEndAndTheItemLedgerStopsThere) {
  startWith({month(2008, 12, {{3, "103", 100, 0, 1, "a", "0001", "x"}, {4, "103", 5, 0, 2, "i", "0003", "z"}}),
             month(2009, 1, {{6, "103", 0, 40, 1, "b", "0001", "x"}, {7, "103", 1, 0, 2, "j", "0003", "z"}})});
  useMonth(1, true);
  LedgerWindow& w = open("cd412");
  pick(0);
  EXPECT_EQ(column(w.wb0), QStringList({"2008", "2009"}));
  EXPECT_EQ(column(w.bq8), QStringList({"(借)        200.00", "(借)        160.00"}));
  drive::click(w.an2);
  drive::click(w.an3);
  open("cd414");
  pick(0);
  EXPECT_EQ(column(w.wb0), QStringList({"2008"}));
}

// Lines of many categories and accounts, over a year end: each keeps its own year, month, category and
// account, however many other lines share them.
TEST_F(LedgerRunTest, UnitLedgerLinesKeepTheirOwnMonthCategoryAndAccount) {
  const QStringList codes = {"101", "102", "103", "999"};
  const QStringList names = {QStringLiteral("现金"), QStringLiteral("银行存款"), QStringLiteral("其他"), QString()};
  auto category = [](int m, int k) { return k % 3 == 0 ? QStringLiteral("收") : QStringLiteral("%1%2").arg(QChar(u'A' + m % 3)).arg(k); };
  auto entries = [&](int m) {
    std::vector<Entry> e;
    for (int k = 1; k <= 90; ++k) {
      e.push_back({k % 28 + 1, codes[k % 4], double(k), 0, k, QStringLiteral("s%1").arg(k), "0001", "x"});
      e.back().category = category(m, k);
    }
    return e;
  };
  startWith({month(2008, 12, entries(12)), month(2009, 1, entries(1))});
  useMonth(1, true);
  LedgerWindow& w = open("cd412");
  pick(0);
  const ledger::LedgerState& s = w.state;
  ASSERT_EQ(s.LineCount, 181);
  for (int n = 1; n < s.LineCount; ++n) {
    const int k = (n - 1) % 90 + 1, m = n <= 90 ? 12 : 1;
    EXPECT_EQ(s.line(n).LinePeriodYear, m == 12 ? 2008 : 2009) << n;
    EXPECT_EQ(s.line(n).LinePeriodMonth, m) << n;
    EXPECT_EQ(s.line(n).category(), category(m, k)) << n;
    EXPECT_EQ(s.subText(n), names[k % 4]) << n;
  }
  EXPECT_EQ(gridRow(3), QStringLiteral("12|4|收|3|s3||3.00||(借)        106.00"));
  EXPECT_EQ(gridRow(4), QStringLiteral("12|5|A4|4|s4|现金|4.00||(借)        110.00"));
}

// A damaged amount of a following month's voucher line counts as 0 in the run, which names it.
TEST_F(LedgerRunTest, ADamagedAmountOfAFollowingMonthCountsAsZero) {
  startWith({month(2008, 10, {{3, "103", 100, 0, 1, "m", "0001", "x"}}),
             month(2008, 11, {{4, "103", 7, 0, 1, "u1", "0001", "x"}, {5, "103", 2, 0, 2, "u2", "0001", "x"}})});
  {
    RecordFile pz;
    ASSERT_TRUE(pz.open(monthFilePath("PZ", 2008, 11), VoucherLineRecord::Length));
    VoucherLineRecord r = VoucherLineRecord::decode(pz.read(2));
    r.Debit = std::numeric_limits<double>::quiet_NaN();
    pz.write(2, r.encode());
  }
  useMonth(1, true);
  LedgerWindow& w = open("cd412");
  dialogs->expectAsk(QStringLiteral("金额数据已损坏：PZ2008.11 第2条记录，已按0计算。"), Answer::Ok);
  pick(0);
  EXPECT_EQ(column(w.bq8), QStringList({"(借)        200.00", "(借)        207.00", "(借)        207.00"}));
  EXPECT_EQ(column(w.bq6), QStringList({"100.00", "7.00"}));
}

// The run's tables go on from pick to pick: a second run takes the lines of its own unit or item only.
TEST_F(LedgerRunTest, RunsOneAfterAnotherEachTakeOnlyTheirOwnLines) {
  startWith({month(2008, 10, {{3, "103", 100, 0, 1, "m", "0001", "x"}}),
             month(2008, 11, {{4, "103", 7, 0, 1, "u1", "0001", "x"}, {5, "103", 2, 0, 2, "i1", "0003", "z"}}),
             month(2008, 12, {{6, "103", 0, 9, 1, "i2", "0003", "z"}, {7, "103", 1, 0, 2, "u2", "0001", "x"}})});
  useMonth(1, true);
  LedgerWindow& w = open("cd412");
  pick(0);
  EXPECT_EQ(column(w.bq5), QStringList({"m", "u1", "u2"}));
  drive::click(w.an2);
  drive::click(w.an3);
  open("cd414");
  pick(0);
  EXPECT_EQ(column(w.bq5), QStringList({"i1", "i2"}));
  drive::click(w.an2);
  drive::click(w.an3);
  open("cd412");
  pick(0);
  EXPECT_EQ(column(w.bq5), QStringList({"m", "u1", "u2"}));
}

TEST_F(LedgerRunTest, AFollowingMonthThatCannotBeOpenedIsNamedAndTheMonthInUseComesBack) {
  startWith({month(2008, 10, {{3, "101", 100, 0, 1}}), month(2008, 11), month(2008, 12)});
  QFile::remove(monthFilePath("PZ", 2008, 11));
  ASSERT_TRUE(QDir().mkdir(monthFilePath("PZ", 2008, 11)));  // a folder where the file should be
  useMonth(1, true);
  const InUse before = inUse();
  open("cd44");
  dialogs->expectAsk(QStringLiteral("文件不能打开：PZ2008.11"), Answer::Ok);
  pick(0);
  EXPECT_TRUE(inUse() == before);
}

TEST_F(LedgerRunTest, GeneralLedgerDuringPreprocessingLeavesTheMonthAheadInUse) {
  startWith({month(2008, 5)});
  runPreprocessing();
  const InUse before = inUse();
  ASSERT_EQ(before.pz, monthFilePath("PZ", 2008, 6));
  open("cd42");
  pick(0);
  EXPECT_EQ(vorn5().bq24->text(), QStringLiteral("6"));
  drive::click(vorn5().an2);
  drive::click(vorn5().an3);
  EXPECT_TRUE(inUse() == before);
  // A voucher line saved now lands in the month ahead.
  VoucherLineRecord r;
  r.AccountCode = "101";
  writeRecord(PZ_FILE, 1, r);
  EXPECT_EQ(dataFile("PZ2008.6").size(), VoucherLineRecord::Length);
}

}  // namespace
