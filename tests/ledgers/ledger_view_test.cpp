// The ledger window driven through its controls: what each command lists, the ledgers of the month
// in use on the page, and the hand-over to the summary tables.
#include <gtest/gtest.h>

#include <limits>

#include "ledgers/ledger_chooser.h"
#include "ledgers/ledger_fixture.h"
#include "store/damaged_amounts.h"

namespace {

// The chart of the checks: two journal accounts, one account on three levels.
std::vector<Acc> smallChart() {
  return {
      {"101", QStringLiteral("现金")},
      {"10101", QStringLiteral("人民币"), 0, 0, 0, 0, 0, 0, " ", "R"},
      {"10102", QStringLiteral("外币"), 500, 0, 0, 0, 1000, 200},
      {"102", QStringLiteral("银行存款"), 1000, 0, 0, 0, 0, 0, " ", "R"},
      {"201", QStringLiteral("应付账款")},
      {"20101", QStringLiteral("甲公司")},
      {"2010101", QStringLiteral("货款"), 0, 0, 0, 0, 0, 0, "z"},
  };
}

using LedgerViewTest = LedgerTest;

TEST_F(LedgerViewTest, EachCommandListsItsAccountsAndTheExitUndoesWhatItShowed) {
  Month may{2008, 5, smallChart()};
  may.units = {{"12", QStringLiteral("甲单位"), -300}};
  may.items = {{"0003", QStringLiteral("差旅费"), "2010101", 800, 300}, {"0004", QStringLiteral("杂费"), "999"}};
  startWith({may});
  const QString pad9(9, ' ');
  struct Case {
    const char* command;
    QStringList rows;
  } cases[] = {
      {"cd42", {"101  现金", "102  银行存款", "201  应付账款"}},
      {"CD32", {"101     现金", "201     应付账款"}},
      {"cd33", {"20101   应付账款-甲公司"}},
      {"cd44", {"10102   现金-外币", "2010101 应付账款-甲公司-货款"}},
      {"cd45", {"10101   现金-人民币", "102     银行存款"}},
      {"cd412", {"12   甲单位" + pad9}},
      {"cd414", {"0003 货款-差旅费" + pad9, "0004 杂费" + QString(10, ' ')}},
  };
  for (const Case& c : cases) {
    for (int twice = 0; twice < 2; ++twice) {  // a second showing lists each row once
      LedgerWindow& w = open(c.command);
      EXPECT_EQ(rows(w.bk), c.rows) << c.command;
      const QString cmd = c.command;
      EXPECT_EQ(!w.dy2->isHidden(), cmd == "cd42" || cmd == "cd44") << c.command;
      EXPECT_EQ(!w.bq37->isHidden(), cmd == "cd42") << c.command;
      EXPECT_EQ(!w.bb1->isHidden(), cmd == "cd412" || cmd == "cd414") << c.command;
      EXPECT_EQ(!w.wb0[19]->isHidden(), !w.bb1->isHidden()) << c.command;
      EXPECT_EQ(!w.bb4->isHidden(), w.bb1->isHidden()) << c.command;
      drive::click(w.an3);
      EXPECT_EQ(visibleWindow(), &vorn2()) << c.command;
    }
  }
  EXPECT_EQ(vorn5().bq->text(), QStringLiteral("管理项目:"));
}

TEST_F(LedgerViewTest, DetailLedgerShowsEntriesMonthTotalAndYearToDate) {
  Month may{2008, 5, smallChart()};
  may.entries = {{3, "10102", 100, 0, 1}, {5, "10102", 0, 30, 2}, {6, "102", 7, 0, 3}};
  startWith({may});
  LedgerWindow& w = open("cd44");
  pick(0);
  EXPECT_FALSE(w.fm2->isVisibleTo(&w));
  EXPECT_TRUE(w.Fm1->isVisibleTo(&w));
  EXPECT_EQ(w.bt1->text(), QStringLiteral("明细分类账"));
  EXPECT_EQ(w.bq32->text(), QStringLiteral("10102 现金-外币"));
  EXPECT_EQ(w.bq28->text(), QStringLiteral("月初余额"));
  EXPECT_EQ(w.bq31->text(), QStringLiteral("(借)        500.00"));
  EXPECT_EQ(gridRow(1), QStringLiteral("5|3|记|1|摘要||100.00||(借)        600.00"));
  EXPECT_EQ(gridRow(2), QStringLiteral("5|5|记|2|摘要|||30.00|(借)        570.00"));
  EXPECT_EQ(gridRow(3), QStringLiteral("||||本月合计||100.00|30.00|"));
  EXPECT_EQ(gridRow(4), QStringLiteral("||||累    计||1,100.00|230.00|"));
  EXPECT_EQ(gridRow(5), QStringLiteral("||||||||"));
  for (QLabel* l : {w.bq11, w.bq12, w.bq13}) EXPECT_TRUE(l->text().isEmpty());

  // Back to the chooser: the page is emptied and the same row computes afresh.
  drive::click(w.an2);
  EXPECT_TRUE(w.fm2->isVisibleTo(&w));
  EXPECT_EQ(w.bq31->text(), QString());
  EXPECT_EQ(gridRow(1), QStringLiteral("||||||||"));
  pick(0);
  EXPECT_EQ(w.state.LineCount, 5);
  EXPECT_EQ(gridRow(4), QStringLiteral("||||累    计||1,100.00|230.00|"));
}

TEST_F(LedgerViewTest, JournalShowsTheChosenDaysWithTheBalanceCarriedToTheStartDay) {
  Month may{2008, 5, smallChart()};
  may.entries = {{5, "102", 50, 0, 1}, {12, "102", 20, 0, 2}, {25, "102", 0, 10, 3}};
  startWith({may});
  LedgerWindow& w = open("cd45");
  dialogs->expectInput(QStringLiteral("日记账起始日？"), "10").expectInput(QStringLiteral("日记账截止日？"), "20");
  pick(1);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("截止日"));
  EXPECT_EQ(w.bq28->text(), QStringLiteral("上日结转"));
  EXPECT_EQ(w.bq31->text(), QStringLiteral("(借)      1,050.00"));
  EXPECT_EQ(gridRow(1), QStringLiteral("5|12|记|2|摘要||20.00||(借)      1,070.00"));
  EXPECT_EQ(gridRow(2), QStringLiteral("||||||||"));
  EXPECT_EQ(w.bq11->text(), AmountText(20, 17));
  EXPECT_EQ(w.bq12->text(), QString());
  EXPECT_EQ(w.bq13->text(), QStringLiteral("(借)      1,070.00"));

  // Answers that name no day show the whole month.
  drive::click(w.an2);
  dialogs->expectInput(QStringLiteral("日记账起始日？"), "abc").expectInput(QStringLiteral("日记账截止日？"), "99999");
  pick(1);
  EXPECT_EQ(w.bq28->text(), QStringLiteral("上月结转"));
  EXPECT_EQ(w.bq31->text(), QStringLiteral("(借)      1,000.00"));
  EXPECT_EQ(gridRow(3), QStringLiteral("5|25|记|3|摘要|||10.00|(借)      1,060.00"));
  EXPECT_EQ(w.bq13->text(), QStringLiteral("(借)      1,060.00"));
}

TEST_F(LedgerViewTest, JournalShowsTheBalanceOnceADay) {
  Month may{2008, 5, smallChart()};
  may.entries = {{5, "102", 10, 0, 1}, {5, "102", 0, 4, 2}, {7, "102", 1, 0, 3}};
  startWith({may});
  open("cd45");
  dialogs->expectInput(QStringLiteral("起始日"), "").expectInput(QStringLiteral("截止日"), "");
  pick(1);
  EXPECT_EQ(vorn5().bq8[1]->text(), QString());
  EXPECT_EQ(vorn5().bq8[2]->text(), QStringLiteral("(借)      1,006.00"));
  EXPECT_EQ(vorn5().bq8[3]->text(), QStringLiteral("(借)      1,007.00"));
}

TEST_F(LedgerViewTest, GridLeavesZeroAmountsBlankAndScrollsOverLongLedgers) {
  Month may{2008, 5, smallChart()};
  for (int i = 1; i <= 30; ++i) may.entries.push_back({i, "10102", i == 1 ? 0.004 : 1, i == 2 ? -0.006 : 0, i});
  may.chart[2].od = 0;
  may.chart[2].cd = may.chart[2].cc = 0;
  startWith({may});
  LedgerWindow& w = open("cd44");
  pick(0);
  EXPECT_EQ(w.bq31->text(), QString());  // an opening balance of 0 writes nothing
  EXPECT_EQ(gridRow(1), QStringLiteral("5|1|记|1|摘要||||"));
  EXPECT_EQ(gridRow(2), QStringLiteral("5|2|记|2|摘要||1.00|-0.01|(借)          1.01"));
  EXPECT_EQ(w.gd->maximum() - w.gd->minimum(), 32 - 19);
  w.gd->setValue(w.gd->maximum());  // the last 19 lines: entries 14 to 30 and the two totals lines
  EXPECT_EQ(w.wb4[1]->text(), QStringLiteral("14"));
  EXPECT_EQ(gridRow(19), QStringLiteral("||||累    计||29.00|-0.01|"));
}

TEST_F(LedgerViewTest, UnitLedgerShowsTheAccountOfEachLineAndTheUnitsDetails) {
  Month may{2008, 5, smallChart()};
  may.units = {{"0001", QStringLiteral("甲单位"), -300, QStringLiteral("北京路1号")}};
  may.items = {{"0001", QStringLiteral("差旅费"), "2010101"}};
  may.entries = {{3, "2010101", 100, 0, 1, QStringLiteral("货款"), "0001", "x"},
                 {4, "2010101", 50, 0, 2, QStringLiteral("差旅"), "0001", "z"},
                 {6, "999", 0, 20, 3, QStringLiteral("无户"), "0001", "x"}};
  startWith({may});
  LedgerWindow& w = open("cd412");
  pick(0);
  EXPECT_EQ(w.bq14->text(), QStringLiteral("单位:"));
  EXPECT_EQ(w.bq32->text(), QStringLiteral("0001 甲单位") + QString(9, ' '));
  EXPECT_EQ(w.bq28->text(), QStringLiteral("前期余额"));
  EXPECT_EQ(w.bb2->text(), QStringLiteral("2008"));
  EXPECT_EQ(w.bq33->text(), QStringLiteral("发生账户"));
  EXPECT_EQ(w.bq31->text(), QStringLiteral("(贷)        300.00"));
  EXPECT_EQ(w.wb0[1]->text(), QStringLiteral("2008"));
  EXPECT_EQ(gridRow(1), QStringLiteral("5|3|记|1|货款|货款|100.00||(贷)        200.00"));
  EXPECT_EQ(gridRow(2), QStringLiteral("5|6|记|3|无户|||20.00|(贷)        220.00"));  // an account not listed
  EXPECT_EQ(w.bq13->text(), QStringLiteral("(贷)        220.00"));
  EXPECT_EQ(w.bu1->text(), QStringLiteral("地  址:"));
  EXPECT_EQ(Trim(w.bu4->text()), QStringLiteral("北京路1号"));
  for (QLabel* l : {w.bu2, w.bu3, w.bu5, w.bu6}) EXPECT_TRUE(l->text().isEmpty());

  // The item of the same code has only its own line, and opens at its year-to-date balance.
  drive::click(w.an2);
  drive::click(w.an3);
  open("cd414");
  pick(0);
  EXPECT_EQ(w.state.LineCount, 2);
  EXPECT_EQ(gridRow(1), QStringLiteral("5|4|记|2|差旅|货款|50.00||(借)         50.00"));
}

TEST_F(LedgerViewTest, SummaryTablesTakeThePickedAccountOver) {
  startWith({Month{2008, 5, smallChart()}});
  LedgerWindow& w = open("cd33");
  pick(0);
  EXPECT_EQ(G().SelectedAccountCode, QStringLiteral("20101"));
  EXPECT_EQ(G().SelectedAccountName, QStringLiteral("甲公司"));
  EXPECT_EQ(w.bk->count(), 0);
  ASSERT_NE(visibleWindow(), nullptr);
  EXPECT_EQ(visibleWindow()->objectName(), QStringLiteral("vorn9"));
  EXPECT_EQ(G().CommandCode, 33);
}

}  // namespace

// The lines of a ledger come in posting order, whatever the order of the records in the file: a
// record the posting order names twice is shown twice, one it does not name not at all.
TEST_F(LedgerViewTest, LedgerLinesFollowThePostingOrderNotTheFileOrder) {
  struct Case {
    std::vector<int> order;  // PostingSequence of records 1 to 5
    std::vector<int> shown;  // the records shown, by their voucher numbers
  } cases[] = {
      {{3, 1, 5, 2, 4}, {3, 1, 5, 2, 4}},
      {{3, 1, 3, 2, 0}, {3, 1, 3, 2}},
  };
  Month may{2008, 5, smallChart()};
  may.units = {{"0001", QStringLiteral("甲单位")}};
  for (int k = 1; k <= 5; ++k) may.entries.push_back({k, "10102", 10.0 * k, 0, k, QStringLiteral("摘要"), "0001", "x"});
  Month june = may;
  june.month = 6;
  startWith({may, june});
  useMonth(1, false);
  // The same order in May (the month in use) and June (read when the ledger runs on).
  auto setOrder = [](const std::vector<int>& order) {
    RecordFile june;
    ASSERT_TRUE(june.open(monthFilePath("PZ", 2008, 6), VoucherLineRecord::Length));
    for (int k = 1; k <= 5; ++k) {
      updateRecord<VoucherLineRecord>(PZ_FILE, k, [&](VoucherLineRecord& r) { r.PostingSequence = order[size_t(k - 1)]; });
      VoucherLineRecord r = VoucherLineRecord::decode(june.read(k));
      r.PostingSequence = order[size_t(k - 1)];
      june.write(k, r.encode());
    }
  };
  for (const Case& c : cases) {
    setOrder(c.order);
    for (int command : {ledger::DetailLedger, ledger::UnitLedger})
      for (bool runOn : {false, true}) {
        ledger::LedgerState s;
        ledger::buildChooser(s, command);
        ASSERT_TRUE(ledger::takeChooserRow(s, command, 0));
        if (command == ledger::DetailLedger)
          ledger::computeDetailLedger(s, runOn);
        else
          ledger::computeAuxiliaryLedger(s, command, runOn);
        // The voucher lines of each month, the totals lines of the detail ledger passed over.
        std::vector<int> numbers, expected;
        double balance = s.line(0).LineBalance;
        for (int month = 5, n = 1; month <= (runOn ? 6 : 5); ++month)
          for (int number : c.shown) {
            while (s.line(n).LineVoucherNumber == 0 && n < s.LineCount) ++n;
            const ledger::LedgerLine& l = s.line(n++);
            numbers.push_back(l.LineVoucherNumber);
            expected.push_back(number);
            balance += 10.0 * number;
            EXPECT_EQ(l.LinePeriodMonth, month) << command;
            EXPECT_EQ(l.LineDay, number) << command;
            EXPECT_DOUBLE_EQ(l.LineBalance, balance) << command;
          }
        EXPECT_EQ(numbers, expected) << command << runOn;
        int entries = 0;
        for (int n = 1; n < s.LineCount; ++n) entries += s.line(n).LineVoucherNumber != 0;
        EXPECT_EQ(entries, int(expected.size())) << command << runOn;
      }
  }
}

// A window that picked in a month of many lines and then in one of few takes only the few lines' records, also
// where the smaller month's posting order names a record beyond it.
TEST_F(LedgerViewTest, APickAfterALargerMonthTakesOnlyTheRecordsOfItsMonth) {
  Month may{2008, 5, smallChart()};
  may.units = {{"0001", QStringLiteral("甲单位")}};
  for (int k = 1; k <= 6; ++k) may.entries.push_back({k, "10102", 1.0, 0, k, QStringLiteral("摘要"), "0001", "x"});
  Month june = may;
  june.month = 6;
  june.entries.resize(2);
  startWith({may, june});
  useMonth(1, false);
  ledger::LedgerState s;
  auto pickUnit = [&] {
    ledger::buildChooser(s, ledger::UnitLedger);
    ASSERT_TRUE(ledger::takeChooserRow(s, ledger::UnitLedger, 0));
    ledger::computeAuxiliaryLedger(s, ledger::UnitLedger, false);
  };
  pickUnit();
  EXPECT_EQ(s.LineCount - 1, 6);
  useMonth(2, false);
  updateRecord<VoucherLineRecord>(PZ_FILE, 2, [](VoucherLineRecord& r) { r.PostingSequence = 5; });
  pickUnit();
  ASSERT_EQ(s.LineCount - 1, 1);
  EXPECT_EQ(s.line(1).LineDay, 1);
}

// A damaged amount in the month in use's voucher lines is named by its record at the activation, also past
// the first few records, and its line takes it as 0.
TEST_F(LedgerViewTest, ActivationNamesTheFirstDamagedVoucherLine) {
  Month may{2008, 5, smallChart()};
  for (int k = 1; k <= 40; ++k) may.entries.push_back({1, "10102", 1.0, 0, k});
  startWith({may});
  for (int damaged : {0, 1, 32, 33, 40}) {
    takeDamageMessage();
    RecordFile pz;
    ASSERT_TRUE(pz.open(monthFilePath("PZ", 2008, 5), VoucherLineRecord::Length));
    for (int k = 1; k <= 40; ++k) {
      VoucherLineRecord r = VoucherLineRecord::decode(pz.read(k));
      r.Debit = k == damaged ? std::numeric_limits<double>::quiet_NaN() : 1.0;
      pz.write(k, r.encode());
    }
    ledger::LedgerState s;
    ledger::buildChooser(s, ledger::DetailLedger);
    const QString message = takeDamageMessage();
    EXPECT_EQ(message.isEmpty(), damaged == 0) << damaged;
    if (damaged) {
      EXPECT_TRUE(message.contains(QStringLiteral("第%1条记录").arg(damaged))) << message.toStdString();
    }
    ASSERT_TRUE(ledger::takeChooserRow(s, ledger::DetailLedger, 0));  // 10102
    ledger::computeDetailLedger(s, false);
    EXPECT_DOUBLE_EQ(s.LedgerDebitTotal, damaged ? 39.0 : 40.0) << damaged;
  }
}

// The month in use's lines of a ledger, from the records the chooser holds, in posting order: read in any
// order, before or after the lines of the following months, each is the same line, its balance running on from
// the one before; the journal shows a day's balance only on its last line.
TEST_F(LedgerViewTest, TheMonthInUsesLinesAreTheSameInWhateverOrderTheyAreAskedFor) {
  Month may{2008, 5, smallChart()};
  may.units = {{"0001", QStringLiteral("甲单位")}};
  for (int k = 1; k <= 240; ++k)
    may.entries.push_back({1 + k / 9, k % 3 ? "10102" : "102", k % 4 ? 1.25 * k : 0.0, k % 4 ? 0.0 : 0.5 * k, k,
                           QStringLiteral("摘要%1").arg(k), k % 5 ? "0001" : "0002", "x"});
  Month june = may;
  june.month = 6;
  june.entries.resize(20);
  startWith({may, june});
  useMonth(1, true);
  // Posting order: the records backwards.
  for (int k = 1; k <= 240; ++k)
    updateRecord<VoucherLineRecord>(PZ_FILE, k, [&](VoucherLineRecord& r) { r.PostingSequence = 241 - k; });

  auto text = [](const ledger::LedgerLine& l) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(l.LineDebit, 0, 'g', 17)
        .arg(l.LineCredit, 0, 'g', 17)
        .arg(l.LineBalance, 0, 'g', 17)
        .arg(l.summary(), l.category(), l.LineSubText.text())
        .arg(l.LineVoucherMonth * 100 + l.LineDay)
        .arg(l.LinePeriodYear * 100 + l.LinePeriodMonth)
        .arg(l.LineVoucherNumber)
        .toStdString();
  };
  const struct {
    int command;
    int row;
    QString account;
  } picks[] = {{ledger::DetailLedger, 0, "10102"}, {ledger::Journal, 1, "102"}, {ledger::UnitLedger, 0, "x"}};
  for (const auto& p : picks)
    for (bool runOn : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(p.command).arg(runOn).toStdString());
      G().AccountingPastView = runOn ? -1 : 0;
      ledger::LedgerState s;
      ledger::buildChooser(s, p.command);
      int row = 0;
      while (p.command != ledger::UnitLedger && s.entryCode(row + 1) != p.account) ++row;
      ASSERT_TRUE(ledger::takeChooserRow(s, p.command, row));
      if (p.command == ledger::DetailLedger)
        ledger::computeDetailLedger(s, runOn);
      else if (p.command == ledger::Journal)
        ledger::computeJournal(s, runOn);
      else
        ledger::computeAuxiliaryLedger(s, p.command, runOn);
      const int n = s.LineCount;
      ASSERT_GT(n, 70);
      std::vector<std::string> backwards(size_t(n) + 1), forwards;
      for (int i = n; i >= 0; --i) backwards[size_t(i)] = text(s.line(i));
      for (int i = 0; i <= n; ++i) forwards.push_back(text(s.line(i)));
      EXPECT_EQ(backwards, forwards);
      // May's entries in posting order: its records backwards, those of the account or unit.
      std::vector<int> numbers, expected;
      for (int i = 1; i < n; ++i)
        if (s.line(i).LineVoucherNumber != 0 && s.line(i).LinePeriodMonth == 5) numbers.push_back(s.line(i).LineVoucherNumber);
      for (int k = 240; k >= 1; --k)
        if (p.command == ledger::UnitLedger ? k % 5 != 0 : (k % 3 != 0) == (p.account == "10102")) expected.push_back(k);
      EXPECT_EQ(numbers, expected);
      // Balances run on from the opening; the journal's only on the last line of a day.
      double balance = s.line(0).LineBalance;
      for (int i = 1; i < n; ++i) {
        const ledger::LedgerLine& l = s.line(i);
        if (l.LineVoucherNumber == 0) continue;  // a totals line
        balance = l.LineDebit + balance - l.LineCredit;
        const bool dayGoesOn = p.command == ledger::Journal && ledger::sameJournalDay(l, s.line(i + 1));
        EXPECT_EQ(l.LineBalance, dayGoesOn ? 0.0 : balance) << i;
      }
    }
}
