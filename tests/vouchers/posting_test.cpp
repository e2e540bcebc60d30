#include "vouchers/posting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <tuple>

#include "common/numbers.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "support/app_fixture.h"

namespace {

struct Acc {
  QString code, name;
  double openingDebit = 0, openingCredit = 0;
  QString managed = " ", journal = " ";
};

struct Line {
  int month, day, number;
  QString code;
  double debit = 0, credit = 0;
};

// Amounts of one account after posting: opening, month, closing (debit, credit each).
struct Amounts {
  double od, oc, md, mc, cd, cc;
};

AccountRecord accountRecord(const Acc& a) {
  AccountRecord r;
  r.AccountCode = a.code;
  r.AccountName = a.name;
  r.OpeningDebit = a.openingDebit;
  r.OpeningCredit = a.openingCredit;
  r.CumulativeDebit = 11;
  r.CumulativeCredit = 22;
  r.MonthDebit = r.ClosingDebit = 999;  // stale amounts of an earlier posting
  r.ManagedFlag = a.managed;
  r.JournalFlag = a.journal;
  return r;
}

VoucherLineRecord lineRecord(const Line& l) {
  VoucherLineRecord r;
  r.VoucherMonth = l.month;
  r.VoucherDay = l.day;
  r.VoucherNumber = l.number;
  r.VoucherCategory = "记";
  r.Summary = "摘要";
  r.AccountCode = l.code;
  r.Debit = l.debit;
  r.Credit = l.credit;
  r.Preparer = "张三";
  return r;
}

// Same double bit for bit (so 0 and -0 differ).
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class PostingTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    FileSystemObject::CreateFolder(dataFolder());
    ASSERT_TRUE(files().open(ZH_FILE, monthFilePath("ZH", 2008, 5), AccountRecord::Length));
    ASSERT_TRUE(files().open(PZ_FILE, monthFilePath("PZ", 2008, 5), VoucherLineRecord::Length));
    G().CurrentMonth = 5;
  }
  void chart(const std::vector<Acc>& accounts) {
    int k = 1;
    for (const Acc& a : accounts) writeRecord(ZH_FILE, k++, accountRecord(a));
    G().AccountCount = k;
  }
  void vouchers(const std::vector<Line>& lines) {
    int k = 1;
    for (const Line& l : lines) writeRecord(PZ_FILE, k++, lineRecord(l));
    G().VoucherLineCount = k;
  }
  void post() {
    an3b();
    an3a();
  }
  AccountRecord account(const QString& code) {
    for (int k = 1; k < G().AccountCount; ++k) {
      AccountRecord r = readRecord<AccountRecord>(ZH_FILE, k);
      if (Trim(r.AccountCode) == code) return r;
    }
    ADD_FAILURE() << "no account " << code.toStdString();
    return {};
  }
  void expectAmounts(const QString& code, const Amounts& e) {
    const AccountRecord r = account(code);
    SCOPED_TRACE(code.toStdString());
    EXPECT_TRUE(sameBits(r.OpeningDebit, e.od)) << r.OpeningDebit;
    EXPECT_TRUE(sameBits(r.OpeningCredit, e.oc)) << r.OpeningCredit;
    EXPECT_TRUE(sameBits(r.MonthDebit, e.md)) << r.MonthDebit;
    EXPECT_TRUE(sameBits(r.MonthCredit, e.mc)) << r.MonthCredit;
    EXPECT_TRUE(sameBits(r.ClosingDebit, e.cd)) << r.ClosingDebit;
    EXPECT_TRUE(sameBits(r.ClosingCredit, e.cc)) << r.ClosingCredit;
  }
  std::vector<int> sequence() {
    std::vector<int> s;
    for (int k = 1; k < G().VoucherLineCount; ++k)
      s.push_back(readRecord<VoucherLineRecord>(PZ_FILE, k).PostingSequence);
    return s;
  }
};

// C with C1 (a leaf) and C2, C2 with C21 and C22; the parents hold stale amounts.
const std::vector<Acc> RollupChart = {
    {"101", "A", 0, 0, "x"},
    {"102", "C", 999, 0},
    {"10201", "C1", 100, 0, "z"},
    {"10202", "C2", 0, 999},
    {"1020201", "C21", 50, 0, "x", "R"},
    {"1020202", "C22", 0, 80},
    {"103", "D"},
};

TEST_F(PostingTest, ParentsGetTheirSubAccountsOnceWithNetOpeningAndClosing) {
  chart(RollupChart);
  vouchers({{5, 1, 1, "10201", 30, 0},
            {5, 1, 1, "1020201", 20, 0},
            {5, 1, 1, "1020201", 0, 5},
            {5, 2, 2, "1020202", 0, 40},
            {5, 2, 2, "101", 7, 0}});
  post();
  expectAmounts("10201", {100, 0, 30, 0, 130, 0});
  expectAmounts("1020201", {50, 0, 20, 5, 65, 0});
  expectAmounts("1020202", {0, 80, 0, 40, 0, 120});
  expectAmounts("10202", {0, 30, 20, 45, 0, 55});
  expectAmounts("102", {70, 0, 50, 45, 75, 0});  // C1 + C2, the level-3 accounts not a second time
  expectAmounts("101", {0, 0, 7, 0, 7, 0});
  expectAmounts("103", {0, 0, 0, 0, 0, 0});
}

// Two postable accounts with one code (a damaged chart): the first of them in the chart takes the code's lines,
// the other gets none, and every other account its own.
TEST_F(PostingTest, OfTwoAccountsWithOneCodeTheFirstTakesTheLines) {
  chart({{"101", "A"}, {"103", "D"}, {"105", "E", 0, 3}, {"101", "A2", 20, 0}, {"103", "D2", 0, 5}});
  vouchers({{5, 1, 1, "101", 30, 0}, {5, 1, 1, "103", 0, 30}, {5, 2, 2, "105", 7, 0}, {5, 2, 2, "101", 0, 7}});
  post();
  const struct {
    int record;
    double monthDebit, monthCredit, closingDebit, closingCredit;
  } expected[] = {{1, 30, 7, 23, 0}, {2, 0, 30, 0, 30}, {3, 7, 0, 4, 0}, {4, 0, 0, 20, 0}, {5, 0, 0, 0, 5}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.record);
    const AccountRecord r = readRecord<AccountRecord>(ZH_FILE, e.record);
    EXPECT_EQ(r.MonthDebit, e.monthDebit);
    EXPECT_EQ(r.MonthCredit, e.monthCredit);
    EXPECT_EQ(r.ClosingDebit, e.closingDebit);
    EXPECT_EQ(r.ClosingCredit, e.closingCredit);
  }
}

// The posting after a table built on another chart: a code changed (a leaf made a parent, a code made
// non-ASCII), or the chart shortened, in between. The posting follows the chart as it is on disk.
TEST_F(PostingTest, ThePostingFollowsTheChartChangedAfterTheTable) {
  const std::vector<Acc> before = {{"101", "A", 10, 0}, {"102", "B"}, {"10201", "B1", 5, 0}, {"103", "C"}};
  const std::vector<Line> lines = {{5, 1, 1, "101", 3, 0}, {5, 1, 1, "10201", 0, 2}, {5, 1, 1, "10101", 4, 0}};
  struct Case {
    std::vector<Acc> after;
    QString account;
    Amounts amounts;
  };
  const std::vector<Case> cases = {
      {{{"101", "A", 10, 0}, {"10101", "A1"}, {"10201", "B1", 5, 0}, {"103", "C"}}, "101", {0, 0, 4, 0, 4, 0}},
      {{{"101", "A", 10, 0}, {"102", "B"}, {"10201", "B1", 5, 0}, {"103", "C"}}, "102", {5, 0, 0, 2, 3, 0}},
      {{{"101", "A", 10, 0}, {"102", "B"}, {"1020甲", "B1", 5, 0}, {"103", "C"}}, "102", {5, 0, 0, 0, 5, 0}},
      {{{"101", "A", 10, 0}, {"102", "B"}}, "101", {10, 0, 3, 0, 13, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after.size());
    chart(before);
    vouchers(lines);
    an3b();
    chart(c.after);
    an3a();
    expectAmounts(c.account, c.amounts);
  }
}

// The table's texts are those of the chart it was built from, whenever they are first asked for: a
// chart renamed on disk shows in the table built next, not in the one built before (nor in its copy).
TEST_F(PostingTest, TheTableShowsTheChartItWasBuiltFrom) {
  chart({{"101", "A", 0, 0, "x"}, {"102", "B"}, {"10201", "B1"}, {"1020101", "B11", 0, 0, "z"}});
  an3b();
  EXPECT_EQ(postable().CodeTable[1], "101");
  const PostableTable copy = postable();
  chart({{"101", "P", 0, 0, "z"}, {"102", "Q"}, {"10201", "Q1"}, {"1020101", "Q11"}});
  const PostableTable& live = postable();
  for (const PostableTable* t : {&live, &copy}) {
    EXPECT_EQ(t->NameTable[1], "A");
    EXPECT_EQ(t->PostableKind[1], "x");
    EXPECT_EQ(t->NameTable[2], "B-B1-B11");
    EXPECT_EQ(t->PostableLedgerName[2], "B");
    EXPECT_EQ(t->PostableDetailName[2], "B1-B11");
  }
  an3b();
  const PostableTable& t = postable();
  EXPECT_EQ(t.NameTable[1], "P");
  EXPECT_EQ(t.PostableKind[1], "z");
  EXPECT_EQ(t.NameTable[2], "Q-Q1-Q11");
  EXPECT_EQ(t.PostableDetailName[2], "Q1-Q11");
  EXPECT_EQ(t.PostableKind[2], "");
  EXPECT_EQ(copy.NameTable[2], "B-B1-B11");
}

TEST_F(PostingTest, OnlyTheAmountsAndThePostingOrderChangeOnDisk) {
  chart(RollupChart);
  vouchers({{5, 3, 1, "10201", 30, 0}, {5, 1, 1, "1020202", 0, 30}, {5, 2, 1, ""}});
  const QByteArray zhBefore = dataFile("ZH2008.5"), pzBefore = dataFile("PZ2008.5");
  post();
  const QByteArray zh = dataFile("ZH2008.5"), pz = dataFile("PZ2008.5");
  ASSERT_EQ(zh.size(), zhBefore.size());
  ASSERT_EQ(pz.size(), pzBefore.size());
  // In ZH only the opening (30..45), month (46..61) and closing (78..93) amounts may differ: flags
  // ("x", "z", "R", blank) come back as they were and no working mark is left.
  for (int i = 0; i < zh.size(); ++i) {
    const int at = i % AccountRecord::Length;
    if ((at >= 30 && at < 62) || (at >= 78 && at < 94)) continue;
    ASSERT_EQ(zh[i], zhBefore[i]) << "record " << i / AccountRecord::Length + 1 << " byte " << at;
  }
  for (int i = 0; i < pz.size(); ++i) {
    const int at = i % VoucherLineRecord::Length;
    if (at == 123 || at == 124) continue;
    ASSERT_EQ(pz[i], pzBefore[i]) << "record " << i / VoucherLineRecord::Length + 1 << " byte " << at;
  }
  EXPECT_EQ(sequence(), (std::vector<int>{2, 3, 1}));
}

TEST_F(PostingTest, ClosingBalanceSideIsDecidedToTheCent) {
  struct Case {
    double openingDebit, openingCredit;
    std::vector<std::pair<double, double>> lines;  // debit, credit
    double closingDebit, closingCredit;
  };
  const Case cases[] = {
      {100, 0, {{30, 0}, {0, 180}}, 0, 50},
      {100, 0, {{30, 0}, {0, 130}}, 0, 0},            // exactly 0: both sides 0 (no negative zero)
      {0, 0, {{0.1, 0}, {0.2, 0}, {0, 0.3}}, 0, 0},   // 0 to the cent, not a tiny debit
      {0, 0, {{0, 0.1}, {0, 0.2}, {0.3, 0}}, 0, 0},
      {0, 50, {{20, 0}}, 0, 30},
      {10, 4, {}, 6, 0},
      {0, 0, {{-50, 0}}, 0, 50},                      // red ink
  };
  std::vector<Acc> accounts;
  std::vector<Line> lines;
  int n = 0;
  for (const Case& c : cases) {
    const QString code = QString::number(101 + n++);
    accounts.push_back({code, "L", c.openingDebit, c.openingCredit});
    for (auto [d, cr] : c.lines) lines.push_back({5, 1, n, code, d, cr});
  }
  chart(accounts);
  vouchers(lines);
  post();
  n = 0;
  for (const Case& c : cases) {
    const AccountRecord r = account(QString::number(101 + n++));
    SCOPED_TRACE(n);
    EXPECT_TRUE(sameBits(r.ClosingDebit, c.closingDebit)) << r.ClosingDebit;
    EXPECT_TRUE(sameBits(r.ClosingCredit, c.closingCredit)) << r.ClosingCredit;
  }
}

TEST_F(PostingTest, PostingOrderIsDateThenNumberThenFileOrder) {
  struct Case {
    std::vector<Line> lines;
    std::vector<int> expected;
    double debit101, credit101;  // month amounts of 101; the parent 102 takes none
  };
  const Case cases[] = {
      {{{5, 3, 7, "101"}, {5, 1, 9, "101"}, {5, 3, 2, "101"}, {4, 28, 1, "101"}}, {4, 2, 3, 1}, 0, 0},
      // Same date and number keep file order; month 0 counts as May; a blank record and lines on
      // accounts that are not postable (999, the parent 102) keep their places but post nothing.
      {{{5, 3, 2, "101", 10},
        {0, 2, 5, "101", 20},
        {0, 0, 0, ""},
        {5, 3, 2, "999", 1000},
        {4, 30, 1, "101"},
        {5, 2, 1, "101", 0, 5},
        {5, 3, 1, "102", 500}},
       {5, 3, 6, 2, 7, 1, 4},
       30,
       5},
      // A damaged day beyond 99: 4/150 and 5/50 share month * 100 + day; only neighbours of the
      // same month and day are sorted by number.
      {{{4, 150, 2, "101"}, {4, 150, 1, "101"}, {5, 50, 1, "101"}, {4, 150, 0, "101"}}, {2, 1, 3, 4}, 0, 0},
      // Vouchers whose lines stand together, one of the same date and number as another (stored with
      // month 0 and with month 5), and one longer than eight lines: file order within each.
      {{{5, 3, 2, "101"}, {5, 3, 2, "101"}, {0, 3, 2, "101"}, {5, 1, 1, "101"}, {5, 3, 2, "101"}, {5, 3, 1, "101"}},
       {4, 6, 1, 2, 3, 5},
       0,
       0},
      {{{5, 9, 3, "101"}, {5, 9, 3, "101"}, {5, 9, 3, "101"}, {5, 9, 3, "101"}, {5, 9, 3, "101"}, {5, 9, 3, "101"},
        {5, 9, 3, "101"}, {5, 9, 3, "101"}, {5, 9, 3, "101"}, {5, 9, 3, "101"}, {5, 2, 1, "101"}, {5, 9, 2, "101"}},
       {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       0,
       0},
  };
  for (const Case& c : cases) {
    chart({{"101", "A"}, {"102", "B"}, {"10201", "B1"}});
    vouchers(c.lines);
    post();
    EXPECT_EQ(sequence(), c.expected);
    expectAmounts("101", {0, 0, c.debit101, c.credit101, c.debit101 - c.credit101, 0});
    expectAmounts("102", {0, 0, 0, 0, 0, 0});
  }
}

TEST_F(PostingTest, AnEmptyMonthStillRecomputesEveryAccount) {
  chart({{"101", "P", 500, 0},
         {"10101", "L1", 40, 0},
         {"10102", "L2", 0, 100},
         {"102", "Q", 0, 0},
         {"10201", "Q1", 0.1, 0},
         {"10202", "Q2", 0.2, 0},
         {"10203", "Q3", 0, 0.3}});
  vouchers({});
  post();
  expectAmounts("10101", {40, 0, 0, 0, 40, 0});
  expectAmounts("10102", {0, 100, 0, 0, 0, 100});
  expectAmounts("101", {0, 60, 0, 0, 0, 60});
  expectAmounts("102", {0, 0, 0, 0, 0, 0});  // 0.1 + 0.2 - 0.3 is 0 to the cent: no side at all
}

TEST_F(PostingTest, PostableTableHoldsTheLeavesWithDisplayNames) {
  // A table built before from a longer chart, whose levels differ, leaves nothing behind.
  chart({{"101", "甲"}, {"10101", "乙"}, {"1010101", "丙"}, {"1010102", "丁"}, {"102", "戊"}, {"103", "己"},
         {"104", "庚"}, {"105", "辛"}});
  an3b();
  chart({{"101", "现金"},
         {"102", "银行存款"},
         {"10201", "工商银行", 0, 0, "x"},
         {"10202", "农业银行"},
         {"1020201", "城区支行", 0, 0, "z"},
         {"1020202", "ABCDEFGHIJKLMNO"},  // read as its first 11 characters
         {"103", "应收账款"}});
  an3b();
  const PostableTable& t = postable();
  struct Row {
    const char *code, *name, *kind;
    int record;
    const char *ledger, *detail;
  };
  const Row rows[] = {
      {"101", "现金", "", 1, "现金", ""},
      {"10201", "银行存款-工商银行", "x", 3, "银行存款", "工商银行"},
      {"1020201", "银行存款-农业银行-城区支行", "z", 5, "银行存款", "农业银行-城区支行"},
      {"1020202", "银行存款-农业银行-ABCDEFGHIJK", "", 6, "银行存款", "农业银行-ABCDEFGHIJK"},
      {"103", "应收账款", "", 7, "应收账款", ""},
  };
  ASSERT_EQ(t.PostableCount, 6);
  for (size_t k = 1; k < 6; ++k) {
    const Row& r = rows[k - 1];
    SCOPED_TRACE(r.code);
    EXPECT_EQ(t.CodeTable[k], r.code);
    EXPECT_EQ(t.NameTable[k], QString::fromUtf8(r.name));
    EXPECT_EQ(t.PostableKind[k], r.kind);
    EXPECT_EQ(t.PostableRecord[k], r.record);
    EXPECT_EQ(t.PostableLedgerName[k], QString::fromUtf8(r.ledger));
    EXPECT_EQ(t.PostableDetailName[k], QString::fromUtf8(r.detail));
  }
  for (size_t k = 6; k < 8; ++k) {
    EXPECT_TRUE(t.CodeTable[k].isNull() && t.NameTable[k].isNull() && t.PostableKind[k].isNull());
    EXPECT_TRUE(t.PostableLedgerName[k].isNull() && t.PostableDetailName[k].isNull() && t.PostableRecord[k] == 0);
  }
  EXPECT_GE(t.CodeTable.size(), 1801u);
}

TEST_F(PostingTest, PostableTableFromTheFileEqualsTheTableOfTheRecords) {
  // Codes with outer blanks, a code given twice, a blank code, a level-2 parent missing, names with outer
  // blanks and a blank at the 11th character: the table an3b reads from the file's bytes is the one the
  // month close builds from the decoded records.
  chart({{" 101", " 现金 "},
         {"101", "重复"},
         {"10101", "人民币  ", 0, 0, "x"},
         {"1010101", "ABCDEFGHIJ KLMN"},
         {" ", "已删"},
         {"102", "银行存款"},
         {"1020301", "无上级"},
         {"103  ", "ABCDEFGHIJK", 0, 0, "z"},
         {"10301", "", 0, 0, "Q"}});
  an3b();
  const int n = G().AccountCount - 1;
  const RecordBytes records = RecordBytes::read(ZH_FILE, n);
  const PostableTable expected = postableTableOf(chartTextOf(records.bytes(), records.count()));
  const PostableTable& t = postable();
  ASSERT_EQ(t.PostableCount, expected.PostableCount);
  for (size_t k = 1; k < size_t(t.PostableCount); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(t.CodeTable[k], expected.CodeTable[k]);
    EXPECT_EQ(t.NameTable[k], expected.NameTable[k]);
    EXPECT_EQ(t.PostableKind[k], expected.PostableKind[k]);
    EXPECT_EQ(t.PostableRecord[k], expected.PostableRecord[k]);
    EXPECT_EQ(t.PostableLedgerName[k], expected.PostableLedgerName[k]);
    EXPECT_EQ(t.PostableDetailName[k], expected.PostableDetailName[k]);
  }
}

TEST_F(PostingTest, MoreThan1800AccountsAnd4000LinesArePostedWhole) {
  // 20 level-1 accounts with 99 leaves each: 1980 postable accounts. 6000 lines, two in three on
  // codes of no account, each a different one.
  std::vector<Acc> accounts;
  for (int p = 0; p < 20; ++p) {
    accounts.push_back({QString::number(100 + p), "P"});
    for (int s = 1; s <= 99; ++s) accounts.push_back({QString::number((100 + p) * 100 + s), "S"});
  }
  chart(accounts);
  std::vector<Line> lines;
  double posted = 0;
  for (int r = 0; r < 6000; ++r) {
    const QString code = r % 3 == 0 ? accounts[size_t(r % 2000)].code : QString::number(9000000 + r);
    posted += code.size() == 5;
    lines.push_back({5, 28 - r % 28, r % 5, code, 1, 0});
  }
  vouchers(lines);
  post();
  EXPECT_EQ(postable().PostableCount, 1981);
  EXPECT_EQ(postable().NameTable[1980], "P-S");
  double total = 0;
  for (int p = 0; p < 20; ++p) total += account(QString::number(100 + p)).MonthDebit;
  EXPECT_EQ(total, posted);
  // Every line once, in order of day, number and record.
  const std::vector<int> seq = sequence();
  std::vector<int> sorted = seq;
  std::sort(sorted.begin(), sorted.end());
  for (int r = 0; r < 6000; ++r) ASSERT_EQ(sorted[size_t(r)], r + 1);
  auto key = [&](int record) {
    const Line& l = lines[size_t(record - 1)];
    return std::tuple(l.day, l.number, record);
  };
  for (size_t r = 1; r < seq.size(); ++r) ASSERT_LT(key(seq[r - 1]), key(seq[r]));
}

// The posting record by record, as the month's accounts were always posted: linear searches,
// working marks in the flags and bubble sorts, with the closing side decided to the cent.
void referencePosting(std::vector<AccountRecord>& zh, std::vector<VoucherLineRecord>& pz, int currentMonth) {
  const size_t n = zh.size();
  std::vector<QString> code(n), saved(n);
  for (size_t i = 0; i < n; ++i) {
    code[i] = Trim(zh[i].AccountCode);
    saved[i] = zh[i].ManagedFlag;
    zh[i].ManagedFlag = " ";
    zh[i].MonthDebit = zh[i].MonthCredit = zh[i].ClosingDebit = zh[i].ClosingCredit = 0;
  }
  std::vector<size_t> leaf;
  for (size_t i = 0; i < n; ++i) {
    bool hasSub = false;
    for (size_t j = 0; j < n; ++j) hasSub |= j != i && code[j].startsWith(code[i]);
    if (!hasSub) leaf.push_back(i);
  }
  std::vector<double> dr(leaf.size()), cr(leaf.size());
  for (const VoucherLineRecord& l : pz)
    for (size_t k = 0; k < leaf.size(); ++k)
      if (code[leaf[k]] == Trim(l.AccountCode)) {
        dr[k] += l.Debit;
        cr[k] += l.Credit;
        break;
      }
  auto side = [](double b, double& d, double& c) {
    d = ToCents(b) > 0 ? b : 0;
    c = ToCents(b) < 0 ? -b : 0;
  };
  for (size_t k = 0; k < leaf.size(); ++k) {
    AccountRecord& a = zh[leaf[k]];
    side(a.OpeningDebit - a.OpeningCredit + dr[k] - cr[k], a.ClosingDebit, a.ClosingCredit);
    a.MonthDebit = dr[k];
    a.MonthCredit = cr[k];
  }
  for (int width : {5, 3}) {
    for (size_t i = 0; i + 1 < n; ++i) {
      if (code[i] != code[i + 1].left(width)) continue;
      double s[6] = {};
      size_t j = i + 1;
      for (; j < n && code[j].left(width) == code[i]; ++j) {
        if (width == 3 && zh[j].ManagedFlag == "Q") continue;
        const AccountRecord& a = zh[j];
        const double add[6] = {a.OpeningDebit, a.OpeningCredit, a.MonthDebit,
                               a.MonthCredit,  a.ClosingDebit,  a.ClosingCredit};
        for (int f = 0; f < 6; ++f) s[f] += add[f];
        if (width == 5) zh[j].ManagedFlag = "Q";
      }
      side(s[0] - s[1], zh[i].OpeningDebit, zh[i].OpeningCredit);
      zh[i].MonthDebit = s[2];
      zh[i].MonthCredit = s[3];
      side(s[4] - s[5], zh[i].ClosingDebit, zh[i].ClosingCredit);
      i = j - 1;
    }
  }
  struct T {
    int day, month, number, record;
  };
  std::vector<T> t;
  for (size_t r = 0; r < pz.size(); ++r)
    t.push_back({pz[r].VoucherDay, pz[r].VoucherMonth == 0 ? currentMonth : pz[r].VoucherMonth, pz[r].VoucherNumber,
                 int(r + 1)});
  for (size_t p = 1; p < t.size(); ++p)
    for (size_t i = 0; i + p < t.size(); ++i)
      if (t[i].month * 100 + t[i].day > t[i + 1].month * 100 + t[i + 1].day) std::swap(t[i], t[i + 1]);
  for (size_t p = 1; p < t.size(); ++p)
    for (size_t i = 0; i + p < t.size(); ++i)
      if (t[i].month == t[i + 1].month && t[i].day == t[i + 1].day && t[i].number > t[i + 1].number)
        std::swap(t[i], t[i + 1]);
  for (size_t r = 0; r < pz.size(); ++r) pz[r].PostingSequence = t[r].record;
  for (size_t i = 0; i < n; ++i) zh[i].ManagedFlag = saved[i];
}

TEST_F(PostingTest, SameResultsAsPostingRecordByRecord) {
  std::mt19937 rng(2008);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    std::vector<Acc> accounts;
    for (int a = 101, level1 = pick(1, 6); a < 101 + level1; ++a) {
      accounts.push_back({QString::number(a), "A", double(pick(0, 3) * 25), double(pick(0, 3) * 25)});
      for (int b = 1, level2 = pick(0, 3); b <= level2; ++b) {
        accounts.push_back({QString::number(a * 100 + b), "B", pick(0, 1) * 12.5, pick(0, 1) * 7.25});
        for (int c = 1, level3 = pick(0, 2) * pick(0, 2); c <= level3; ++c)
          accounts.push_back({QString::number((a * 100 + b) * 100 + c), "C", pick(0, 1) * 3.1, pick(0, 1) * 4.2, "x"});
        // In some rounds a code that is not plain ASCII.
        if (round % 3 == 1 && pick(0, 2) == 0)
          accounts.push_back({QString::number(a * 100 + b) + QStringLiteral("甲"), "D", 1.5, 0, "x"});
      }
    }
    std::vector<Line> lines;
    for (int r = pick(0, 80); r > 0; --r) {
      QString code = pick(0, 9) == 0   ? QString("999")
                     : pick(0, 9) == 0 ? QString()
                                       : accounts[size_t(pick(0, int(accounts.size()) - 1))].code;
      if (pick(0, 9) == 0) code = QStringLiteral(" ") + code;  // a leading blank, trimmed away
      // Months 4, 5 and 0, days 0 to 28; in some rounds a damaged month or day.
      const int months[] = {4, 5, 0};
      const int month = round % 5 == 3 && pick(0, 20) == 0 ? 900 : months[pick(0, 2)];
      const int day = round % 5 == 4 && pick(0, 10) == 0 ? 107 : pick(0, 4) * 7;  // April 107 meets May 7
      lines.push_back({month, day, pick(1, 4), code, pick(-2, 9) * 0.1, pick(0, 9) * 0.35});
    }
    chart(accounts);
    vouchers(lines);
    post();

    std::vector<AccountRecord> zh;
    for (const Acc& a : accounts) zh.push_back(accountRecord(a));
    std::vector<VoucherLineRecord> pz;
    for (const Line& l : lines) pz.push_back(lineRecord(l));
    referencePosting(zh, pz, 5);
    for (size_t i = 0; i < zh.size(); ++i) {
      const AccountRecord& a = zh[i];
      expectAmounts(accounts[i].code,
                    {a.OpeningDebit, a.OpeningCredit, a.MonthDebit, a.MonthCredit, a.ClosingDebit, a.ClosingCredit});
    }
    std::vector<int> expected;
    for (const VoucherLineRecord& r : pz) expected.push_back(r.PostingSequence);
    EXPECT_EQ(sequence(), expected);
  }
}

// The leaf routine finds the same leaves from the codes' texts and from their GBK bytes; GBK codes count their
// characters, not their bytes.
TEST(LeafPositions, SameLeavesFromTextsAndBytes) {
  const struct {
    std::vector<QString> chart;
    std::vector<int> leaves;
  } cases[] = {
      {{"101", "10101", "10102", "102", "201", "20101", "2010101", "2010102", "20102", "202"}, {1, 2, 3, 6, 7, 8, 9}},
      {{"101", "10101", "1010101", "10102", "102", "", "", "103"}, {2, 3, 4, 7}},
      {{"10101", "10102", "103"}, {1, 2}},  // no level-1 parent: 10101 counts as one
      {{QStringLiteral("现金"), QStringLiteral("现金01"), QStringLiteral("现金02"), "1", QStringLiteral("银行存款"),
        QStringLiteral("银行存A")},
       {0, 2, 3, 5}},  // GBK codes of up to 8 bytes
      {{QStringLiteral("a现"), QStringLiteral("a现b"), QStringLiteral("a现bc"), QStringLiteral("a现bcd"), "ab"}, {0, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    std::vector<QByteArray> bytes;
    for (const QString& code : c.chart) bytes.push_back(gbk::encode(code));
    std::vector<CodeKey> keys;
    for (const QByteArray& b : bytes) {
      ASSERT_LE(b.size(), 8);
      keys.push_back(CodeKey::at(b.constData(), int(b.size())));
    }
    EXPECT_EQ(leafPositions(c.chart), c.leaves) << c.chart.front().toStdString();
    EXPECT_EQ(leafPositions(keys), c.leaves) << c.chart.front().toStdString();
  }
}

}  // namespace
