// The month's vouchers as the voucher window reads and rewrites them, and its totals rule.
#include <gtest/gtest.h>

#include "app/login_window.h"
#include "app/main_window.h"
#include "common/numbers.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/window_driver.h"
#include "vouchers/voucher_store.h"
#include "vouchers/voucher_window.h"

using namespace voucher_store;

namespace {

class VoucherStoreTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    startWithMonth("2008.05");
  }
  // PZ holds exactly these lines: {category, number}, one record each.
  static void putLines(const std::vector<std::pair<QString, int>>& lines) {
    int k = 1;
    for (const auto& [category, number] : lines) {
      VoucherLineRecord r;
      r.VoucherDay = 1;
      r.VoucherMonth = 5;
      r.VoucherCategory = category;
      r.VoucherNumber = number;
      r.Summary = QStringLiteral("行%1").arg(k);
      r.AccountCode = category == "-" ? QString() : QStringLiteral("101");
      r.PostingSequence = k;
      writeRecord(PZ_FILE, k++, r);
    }
    G().VoucherLineCount = k;
  }
  static std::vector<int> firstRecords(const std::vector<MonthVoucher>& list) {
    std::vector<int> r;
    for (const auto& e : list) r.push_back(e.firstRecord);
    return r;
  }
};

TEST_F(VoucherStoreTest, CapitalsOnScreenFollowTheSignedTotals) {
  struct Case {
    double debit, credit;
    const char* debitText;
    const char* capitals;
  } cases[] = {
      {100.05, 100.05, "       100.05", "金额大写：壹佰元零伍分"},
      {-50, -50, "       -50.00", "金额大写：(红字)伍拾元整"},
      {-100, 100, "      -100.00", "金额大写：整"},  // opposite signs do not balance
      {100, -100, "       100.00", "金额大写：整"},
      {0.1 + 0.2, 0.3, "         0.30", "金额大写：叁角整"},  // compared in cents
      {100, 99.99, "       100.00", "金额大写：整"},
      {1234567.5, 1234567.5, " 1,234,567.50", "金额大写：壹佰贰拾叁萬肆仟伍佰陆拾柒元伍角整"},
      {0, 0, "         0.00", "金额大写：整"},
  };
  VoucherWindow& w = vorn4();
  for (const Case& c : cases) {
    w.DebitTotal = c.debit;
    w.CreditTotal = c.credit;
    w.ho1();
    EXPECT_EQ(w.bq12->text(), QString::fromUtf8(c.debitText)) << c.debit;
    EXPECT_EQ(w.bq24->text(), QString::fromUtf8(c.capitals)) << c.debit << " " << c.credit;
  }
}

TEST_F(VoucherStoreTest, ListGroupsRunsOfLinesOrdersByNumberAndByCategory) {
  // A3 of two lines, C1, B2, A1, and D5 whose category is no longer set up.
  putLines({{"A", 3}, {"A", 3}, {"C", 1}, {"B", 2}, {"A", 1}, {"D", 5}});
  const auto grouped = buildVoucherList({"A  ", "B  ", "C  "});
  EXPECT_EQ(firstRecords(grouped), (std::vector<int>{5, 1, 4, 3, 6}));
  EXPECT_EQ(grouped[1].lines, 2);
  EXPECT_EQ(grouped[1].category, QStringLiteral("A       "));
  EXPECT_EQ(voucherRowText(grouped[1].category, grouped[1].number), "A   3");
  EXPECT_EQ(voucherRowText(QStringLiteral("记"), 12), QStringLiteral("记   12"));
  // Without categories: by number, equal numbers in file order.
  EXPECT_EQ(firstRecords(buildVoucherList({})), (std::vector<int>{3, 5, 4, 1, 6}));
}

TEST_F(VoucherStoreTest, ListOrderWhetherOrNotTheFileHoldsTheNumbersInOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<QString, int>> records;
    QStringList categories;
    std::vector<int> firstRecords, lines;
  } cases[] = {
      {"categories taking turns, each in order", {{"A", 1}, {"B", 1}, {"A", 2}, {"X", 1}, {"B", 2}, {"A", 3}},
       {"A  ", "B  "}, {1, 3, 6, 2, 5, 4}, {1, 1, 1, 1, 1, 1}},
      {"the first category listed has no voucher", {{"B", 1}, {"A", 1}, {"B", 2}, {"A", 4}},
       {"C  ", "A  ", "B  "}, {2, 4, 1, 3}, {1, 1, 1, 1}},
      {"one group in order", {{"A", 1}, {"B", 1}, {"A", 2}, {"B", 5}}, {}, {1, 2, 3, 4}, {1, 1, 1, 1}},
      {"one key, one run of two category spellings", {{"ABCD", 7}, {"ABCE", 7}, {"ABC", 8}}, {}, {1, 3}, {2, 1}},
      {"numbers far apart", {{"A", 30000}, {"A", -30000}, {"A", 5}}, {}, {2, 3, 1}, {1, 1, 1}},
      {"a category listed twice", {{"A", 1}, {"B", 1}, {"A", 2}}, {"A  ", "B  ", "A  "}, {1, 3, 2, 1, 3}, {1, 1, 1, 1, 1}},
      {"an unlisted category first", {{"X", 1}, {"A", 1}, {"X", 2}, {"A", 2}}, {"A  "}, {2, 4, 1, 3}, {1, 1, 1, 1}},
      {"blank lines among vouchers' lines", {{"A", 1}, {"", 0}, {"A", 1}, {"A", 1}, {"A", 2}, {"", 0}, {"A", 2}, {"A", 3}},
       {"A  "}, {1, 3, 5, 7, 8, 2, 6}, {1, 2, 1, 1, 1, 1, 1}},
      {"only unlisted categories, out of order", {{"X", 2}, {"Y", 1}, {"X", 3}}, {"A  "}, {2, 1, 3}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putLines(c.records);
    const auto list = buildVoucherList(c.categories);
    EXPECT_EQ(firstRecords(list), c.firstRecords);
    std::vector<int> lines;
    for (const auto& e : list) lines.push_back(e.lines);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(VoucherStoreTest, MissingNumbersWithAndWithoutCategories) {
  putLines({{"", 1}, {"", 1}, {"", 2}, {"", 2}, {"", 5}, {"", 5}});
  EXPECT_EQ(missingVoucherNumbers({}), (QStringList{"3", "4"}));
  putLines({{"", 3}});
  EXPECT_EQ(missingVoucherNumbers({}), (QStringList{"1", "2"}));
  putLines({{QStringLiteral("收"), 1}, {QStringLiteral("收"), 3}, {QStringLiteral("付"), 2}, {"X", 9}});
  EXPECT_EQ(missingVoucherNumbers({QStringLiteral("收 "), QStringLiteral("付 ")}),
            (QStringList{QStringLiteral("收   2"), QStringLiteral("付   1")}));
  putLines({});
  EXPECT_TRUE(missingVoucherNumbers({}).isEmpty());
}

TEST_F(VoucherStoreTest, CompactionDropsBlankRecordsAndKeepsTheOrder) {
  putLines({{"", 1}, {"-", 0}, {"", 2}, {"", 3}, {"-", 0}, {"", 4}, {"", 5}, {"", 6}, {"", 7}, {"", 8}});
  EXPECT_EQ(compactVoucherFile(), 9);
  EXPECT_EQ(G().VoucherLineCount, 9);
  EXPECT_EQ(readRecord<AccountingPeriodRecord>(LBFS_FILE, 1).PeriodVoucherCount, 9);
  EXPECT_EQ(dataFile("PZ2008.5").size(), 8 * 129);
  EXPECT_FALSE(dataFileExists("PZB2008.5"));
  for (int k = 1; k <= 8; ++k) {
    const auto r = readRecord<VoucherLineRecord>(PZ_FILE, k);
    EXPECT_EQ(r.VoucherNumber, k);
    EXPECT_EQ(r.PostingSequence, 0);
    EXPECT_EQ(r.raw.at(122), ' ');
  }
  EXPECT_EQ(Trim(readRecord<VoucherLineRecord>(PZ_FILE, 2).Summary), QStringLiteral("行3"));
}

}  // namespace
