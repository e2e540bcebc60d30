// The chart's plain functions: code rules, titles, roll-ups, deletion checks, the three-column layout
// of the printed chart and the writing of the unit and item lists.
#include <gtest/gtest.h>

#include "accounts/chart.h"
#include "accounts/chart_print.h"
#include "accounts/unit_item_list.h"
#include "chart_fixture.h"
#include "common/numbers.h"
#include "platform/gbk.h"

namespace {

std::vector<QString> qs(std::initializer_list<const char*> l) {
  std::vector<QString> v;
  for (const char* s : l) v.push_back(QString::fromUtf8(s));
  return v;
}

TEST(ChartRules, CodeLevelsFollowTheLength) {
  const struct {
    const char* code;
    int level;
  } cases[] = {{"101", 1}, {"10101", 2}, {"1010101", 3}, {"1010", 0}, {"101010", 0}, {"", 0}, {"10101010", 0}};
  for (const auto& c : cases) EXPECT_EQ(chart::codeLevel(c.code), c.level) << c.code;
}

TEST(ChartRules, TitlesJoinTheParentsAndParentsAreThoseWithSubAccounts) {
  const auto codes = qs({"101", "10101", "1010101", "10102", "102"});
  const auto names = qs({"A", "B", "C", "D", "E"});
  EXPECT_EQ(chart::displayTitles(codes, names), qs({"A", "A-B", "A-B-C", "A-D", "E"}));
  EXPECT_EQ(chart::parentFlags(codes), (std::vector<bool>{true, true, false, false, false}));
  // A code with Chinese characters counts them as characters: "101科目" is level 2 under 101.
  const auto mixed = qs({"101", "101科目", "101科目1", "10101", "科目1", "102"});
  EXPECT_EQ(chart::displayTitles(mixed, qs({"A", "B", "C", "D", "E", "F"})), qs({"A", "A-B", "C", "A-D", "E", "F"}));
  EXPECT_EQ(chart::parentFlags(mixed), (std::vector<bool>{true, false, false, false, false, false}));
}

// A code read from the field's bytes is the text of the decoded field, cut at a NUL and trimmed, for plain,
// padded, never-written, Chinese and damaged fields alike; its level, parts and equality follow that text.
TEST(ChartRules, CodesReadFromTheirFieldAreTheTrimmedDecodedText) {
  const QByteArray fields[] = {
      QByteArray("101     ", 8), QByteArray("  10101 ", 8), QByteArray("1010101 ", 8), QByteArray("10101010", 8),
      QByteArray("101\0xxxx", 8), QByteArray(8, '\0'), QByteArray(8, ' '),
      QByteArray(" 1 01\0 9", 8), QByteArray("  \0 101 ", 8), QByteArray("       7", 8), gbk::field(QStringLiteral("1科目"), 8),
      gbk::field(QStringLiteral("  科目01"), 8), QByteArray("\x80\xFF" "101 \xB0", 8), QByteArray("1\xB0\xA1\0  ab", 8)};
  for (const QByteArray& f : fields) {
    const QString text = chart::fieldText(gbk::decode(f));
    const QString code = chart::codeOfField(std::string_view(f.constData(), 8));
    EXPECT_EQ(code, text) << f.toHex().constData();
    EXPECT_EQ(code.size(), text.size());
    EXPECT_EQ(chart::codeLevel(code), chart::codeLevel(text));
    EXPECT_TRUE(code == text);
    EXPECT_FALSE(code == text + QLatin1Char('1'));
    for (int n : {0, 3, 5, 9}) EXPECT_EQ(code.left(n), QStringView(text).left(n)) << n;
  }
}

AccountRecord acc(const char* code, double od, double oc, double md = 0, double mc = 0, const char* flag = " ") {
  AccountRecord r;
  r.AccountCode = code;
  r.OpeningDebit = od;
  r.OpeningCredit = oc;
  r.MonthDebit = md;
  r.MonthCredit = mc;
  r.CumulativeDebit = md * 2;
  r.ManagedFlag = flag;
  return r;
}

// The accounts as records of ZH rolled up, read back.
std::vector<AccountRecord> rolledUp(const std::vector<AccountRecord>& accounts) {
  QByteArray bytes;
  for (const AccountRecord& r : accounts) bytes += r.encode();
  RecordBytes zh(bytes, AccountRecord::Length);
  chart::rollUp(zh);
  std::vector<AccountRecord> out;
  for (int k = 1; k <= zh.count(); ++k) out.push_back(zh.decode<AccountRecord>(k));
  return out;
}

TEST(ChartRollUp, ParentsHoldTheNettedSumsOfTheirSubAccountsOnce) {
  std::vector<AccountRecord> a = {
      acc("101", 999, 0),               // typed on a parent: replaced
      acc("10101", 0, 0),               // level-2 parent
      acc("1010101", 500, 0, 40, 10, "z"),
      acc("1010102", 0, 200, 5, 0),
      acc("10102", 0, 300),
      acc("102", 100, 0, 0, 250),       // a leaf whose balance moves to the credit side
  };
  a = rolledUp(a);
  // 10101: opening 500 - 200 netted to the debit side; month amounts are plain sums.
  EXPECT_DOUBLE_EQ(a[1].OpeningDebit, 300);
  EXPECT_DOUBLE_EQ(a[1].OpeningCredit, 0);
  EXPECT_DOUBLE_EQ(a[1].MonthDebit, 45);
  EXPECT_DOUBLE_EQ(a[1].MonthCredit, 10);
  EXPECT_DOUBLE_EQ(a[1].CumulativeDebit, 90);
  EXPECT_DOUBLE_EQ(a[1].ClosingDebit, 335);
  EXPECT_DOUBLE_EQ(a[1].ClosingCredit, 0);
  // 101: 10101 (300) and 10102 (credit 300), its level-3 accounts not counted again.
  EXPECT_DOUBLE_EQ(a[0].OpeningDebit, 0);
  EXPECT_DOUBLE_EQ(a[0].OpeningCredit, 0);
  EXPECT_DOUBLE_EQ(a[0].MonthDebit, 45);
  EXPECT_DOUBLE_EQ(a[0].ClosingDebit, 35);
  EXPECT_DOUBLE_EQ(a[0].ClosingCredit, 0);
  EXPECT_DOUBLE_EQ(a[5].ClosingCredit, 150);
  EXPECT_DOUBLE_EQ(a[5].ClosingDebit, 0);
  // Flags are not the roll-up's business.
  EXPECT_EQ(a[2].ManagedFlag, QStringLiteral("z"));
  EXPECT_EQ(a[3].ManagedFlag, QStringLiteral(" "));
}

TEST(ChartRollUp, ABalanceZeroToTheCentStandsOnNeitherSide) {
  // 0.1 + 0.2 is a hair above 0.3 in binary: the nets below are a hair below zero.
  const double hair = 0.1 + 0.2;
  const std::vector<AccountRecord> a =
      rolledUp({acc("101", 0, 0), acc("10101", 0.3, 0), acc("10102", 0, hair), acc("102", 0.3, 0, 0, hair)});
  EXPECT_EQ(a[0].OpeningDebit, 0.0);
  EXPECT_EQ(a[0].OpeningCredit, 0.0);
  EXPECT_EQ(a[0].ClosingDebit, 0.0);
  EXPECT_EQ(a[0].ClosingCredit, 0.0);
  EXPECT_EQ(a[3].ClosingCredit, 0.0);
  EXPECT_EQ(a[3].ClosingDebit, 0.0);
}

TEST(ChartPrintLayout, ThreeColumnsAreReadDownwards) {
  using R = std::array<int, 3>;
  const struct {
    int n;
    std::vector<R> rows;
  } cases[] = {
      {0, {}},
      {1, {R{1, 0, 0}}},
      {2, {R{1, 2, 0}}},
      {6, {R{1, 3, 5}, R{2, 4, 6}}},
      {7, {R{1, 4, 6}, R{2, 5, 7}, R{3, 0, 0}}},
      {8, {R{1, 4, 7}, R{2, 5, 8}, R{3, 6, 0}}},
      {9, {R{1, 4, 7}, R{2, 5, 8}, R{3, 6, 9}}},
  };
  for (const auto& c : cases) EXPECT_EQ(chart::threeColumnRows(c.n), c.rows) << c.n;
}

class ChartFiles : public ChartTest {};

TEST_F(ChartFiles, DeletionLooksAtEveryAccountItRemoves) {
  // 10301 and 10302 net to zero in their parent; the parent may not take them with it.
  setChart({{"101", "A"}, {"103", "B"}, {"10301", "C", 100}, {"10302", "D", 0, 100}, {"104", "E", 500, 500}});
  EXPECT_EQ(chart::recordsDeletedWith(2), (std::vector<int>{2, 3, 4}));
  EXPECT_FALSE(chart::deletionAllowed(2));
  EXPECT_FALSE(chart::deletionAllowed(3));
  EXPECT_TRUE(chart::deletionAllowed(5));  // opening debit and credit cancel out
  chart::deleteAccount(5);
  EXPECT_EQ(codes(), QStringList({"101", "103", "10301", "10302"}));
  EXPECT_EQ(lbfs(1).PeriodAccountCount, 5);
}

TEST_F(ChartFiles, ListsAreSortedByCodeAndLeaveTheOtherHalfAlone) {
  // Record 1 holds item data that writing the units must keep, and the other way round.
  updateRecord<UnitItemRecord>(HG_FILE, 1, [](UnitItemRecord& r) {
    r.ItemCode = "I1";
    r.ItemName = QStringLiteral("项目");
    r.ItemCount = 2;
  });
  G().ManagedItemCount = 2;
  const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  auto unit = [](const QString& code, const QString& name, double balance = 0) {
    units::UnitEntry e;
    e.code = code;
    e.name = name;
    e.balance = balance;
    return e;
  };
  EXPECT_EQ(units::writeUnits({unit("2", longName, -300), unit("", "dropped"), unit("10", "B"), unit("1", "C")}), 4);
  EXPECT_EQ(hg(1).PartyCode, QStringLiteral("1   "));
  EXPECT_EQ(hg(2).PartyCode, QStringLiteral("10  "));
  EXPECT_EQ(hg(3).PartyCode, QStringLiteral("2   "));
  EXPECT_EQ(hg(3).PartyName.trimmed(), longName);
  EXPECT_EQ(hg(3).PartyOpeningBalance, -300);
  EXPECT_EQ(hg(1).PartyCount, 4);
  EXPECT_EQ(G().ManagedUnitCount, 4);
  EXPECT_EQ(hg(1).ItemCode, QStringLiteral("I1  "));
  EXPECT_EQ(hg(1).ItemCount, 2);

  // An item's cumulative amounts travel with it when a new code sorts before it.
  units::writeItems({{"B", QStringLiteral("乙"), 7, 3, "504"}, {"A", QStringLiteral("甲"), 0, 0, "503"}});
  EXPECT_EQ(hg(1).ItemCode, QStringLiteral("A   "));
  EXPECT_EQ(hg(2).ItemCumulativeDebit, 7);
  EXPECT_EQ(hg(2).ItemCumulativeCredit, 3);
  EXPECT_EQ(hg(2).ItemAccountCode.trimmed(), QStringLiteral("504"));
  EXPECT_EQ(hg(1).ItemCount, 3);
  EXPECT_EQ(hg(1).PartyCount, 4);
  EXPECT_EQ(hg(2).PartyCode, QStringLiteral("10  "));

  // No entries: the count 1.
  units::writeUnits({});
  EXPECT_EQ(hg(1).PartyCount, 1);
}

}  // namespace
