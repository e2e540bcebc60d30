// Building the voucher list: grouping PZ lines into vouchers, the debit and credit sides, the full
// account names and the order by category and number.
#include <gtest/gtest.h>

#include "common/numbers.h"
#include "store/account_record.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "store/voucher_line_record.h"
#include "support/app_fixture.h"
#include "vouchers/voucher_list.h"

using namespace voucher_list;

namespace {

VoucherLineRecord line(const QString& category, int number, const QString& code, double debit, double credit,
                       int day = 5, int month = 5) {
  VoucherLineRecord r;
  r.VoucherCategory = category.leftJustified(8);
  r.VoucherNumber = number;
  r.VoucherDay = day;
  r.VoucherMonth = month;
  r.Summary = QStringLiteral("摘要%1%2").arg(category).arg(number);
  r.AccountCode = code.leftJustified(8);
  r.Debit = debit;
  r.Credit = credit;
  r.Auditor = QString(8, QLatin1Char(' '));
  return r;
}

VoucherLineRecord blankLine() { return line(" ", 0, " ", 0, 0, 0, 0); }

PostableTable postableOf(const std::vector<std::pair<QString, QString>>& accounts) {
  QByteArray chart;
  for (const auto& [code, name] : accounts) {
    AccountRecord r;
    r.AccountCode = code.leftJustified(8);
    r.AccountName = name;
    chart += r.encode();
  }
  return postableTableOf(chartTextOf(chart, int(accounts.size())));
}

TEST(VoucherListBuilding, PostableAccountsCarryTheNamesOfTheirParents) {
  std::vector<std::pair<QString, QString>> accounts = {{"101", "现金"},
                                                       {"102", "银行存款"},
                                                       {"10201", "工商银行"},
                                                       {"10202", "农业银行"},
                                                       {"1020201", "农行营业部"},
                                                       {"1020202", "农行支行"},
                                                       {"103", "零余额账户用款额度及其他"},
                                                       {"201", "借入款项"}};
  // A last account after the others (plain codes in order: searched in order), before them or repeating
  // one (plain codes out of order: indexed), and one of other characters (its codes looked up as texts).
  struct Last {
    QString code, fullName;
  } lasts[] = {{"301", QStringLiteral("其他")},
               {"100", QStringLiteral("其他")},
               {"103", QStringLiteral("零余额账户用款额度及其")},  // the first account of a code is the one listed
               {"3零", QStringLiteral("其他")}};
  for (const Last& last : lasts) {
    SCOPED_TRACE(last.code.toStdString());
    accounts.push_back({last.code, "其他"});
    const PostableTable a = postableOf(accounts);
    accounts.pop_back();
    EXPECT_EQ(std::vector<QString>(a.CodeTable.begin() + 1, a.CodeTable.begin() + a.PostableCount), (std::vector<QString>{"101", "10201", "1020201", "1020202", "103", "201", last.code}));
    EXPECT_EQ(fullName(a, "101"), QStringLiteral("现金"));
    EXPECT_EQ(fullName(a, "10201"), QStringLiteral("银行存款-工商银行"));
    EXPECT_EQ(fullName(a, "1020201"), QStringLiteral("银行存款-农业银行-农行营业部"));
    EXPECT_EQ(fullName(a, "103"), QStringLiteral("零余额账户用款额度及其"));  // short names keep 11 characters
    EXPECT_EQ(fullName(a, last.code), last.fullName);
    EXPECT_EQ(fullName(a, "102"), QString()) << "an account with sub-accounts is not postable";
    for (const QString& unknown : {QStringLiteral("10"), QStringLiteral("101 "), QStringLiteral("1010101010"),
                                   QStringLiteral("1零"), QStringLiteral("99"), QStringLiteral("0")})
      EXPECT_EQ(fullName(a, unknown), QString()) << unknown.toStdString();
  }
}

// The month's voucher list as the program reads it: PZ holding the records `pz`, lbfs the category names.
class VoucherListFiles : public AppTest {
 protected:
  static std::vector<MonthVoucher> listed(const QByteArray& pz, const std::vector<QString>& categories) {
    Globals& g = G();
    files().open(PZ_FILE, QStringLiteral("PZ2008.5"), VoucherLineRecord::Length);
    files().file(PZ_FILE).writeRange(1, pz);
    g.VoucherLineCount = int(pz.size() / VoucherLineRecord::Length) + 1;
    files().open(LBFS_FILE, QStringLiteral("lbfs"), AccountingPeriodRecord::Length);
    for (size_t k = 0; k < categories.size(); ++k) {
      AccountingPeriodRecord r;
      r.VoucherCategoryName = categories[k];
      writeRecord(LBFS_FILE, int(k) + 1, r);
    }
    g.VoucherCategoryCount = int(categories.size()) + 1;
    return readVoucherList();
  }
};

TEST_F(VoucherListFiles, LinesFormVouchersWithTheirSidesDatesAndCounts) {
  const PostableTable accounts = postableOf({{"101", "现金"}, {"102", "银行存款"}, {"201", "借入款项"}});
  std::vector<VoucherLineRecord> lines = {
      line("收", 1, "101", 0, 100),       // credit first, then the debit
      line("收", 1, "102", 100, 0),
      line("收", 2, "101", 100, 0),       // debit, debit, credit
      line("收", 2, "102", 50, 0),
      line("收", 2, "201", 0, 150),
      blankLine(),                        // left by a deletion: no voucher
      line("付", 1, "101", 30, 0, 9, 0),  // a voucher of one line, month 0
      line("付", 2, "201", 0, 40, 30, 4),
      line("收", 3, "101", 100, 0),       // debit, then credit
      line("收", 3, "201", 0, 100),
  };
  lines[7].Auditor = QStringLiteral("李四    ");
  QByteArray bytes;
  for (VoucherLineRecord& l : lines) {
    bytes += l.encode();
    l = VoucherLineRecord::decode(l.encode());  // the texts as the file gives them back
  }
  const RecordBytes pz(bytes, VoucherLineRecord::Length);
  const std::vector<MonthVoucher> e = listed(bytes, {"收", "付"});

  struct Expected {
    QString category;
    int number, first, count, month, day;
    QString debitCode, debitName;
    double debit;
    QString creditCode, creditName;
    double credit;
    QString auditor = QStringLiteral("        ");
  } expected[] = {
      {"收", 1, 1, 2, 5, 5, "102", QStringLiteral("银行存款"), 100, "101", QStringLiteral("现金"), 100},
      {"收", 2, 3, 3, 5, 5, "102", QStringLiteral("银行存款"), 50, "101", QStringLiteral("现金"), 0},
      {"收", 3, 9, 2, 5, 5, "101", QStringLiteral("现金"), 100, "201", QStringLiteral("借入款项"), 100},
      {"付", 1, 7, 1, 5, 9, "101", QStringLiteral("现金"), 30, "", "", 0},
      {"付", 2, 8, 1, 4, 30, "", "", 0, "201", QStringLiteral("借入款项"), 40, QStringLiteral("李四    ")},
  };
  ASSERT_EQ(e.size(), std::size(expected));
  for (size_t i = 0; i < e.size(); ++i) {
    const Expected& x = expected[i];
    SCOPED_TRACE(i);
    const VoucherRow row = voucherRow(pz, e[i], 5);
    EXPECT_EQ(row.EntryCategory, lines[size_t(x.first - 1)].VoucherCategory);
    EXPECT_EQ(Trim(row.EntryCategory), x.category);
    EXPECT_EQ(row.EntryNumber, x.number);
    EXPECT_EQ(e[i].firstRecord, x.first);
    EXPECT_EQ(e[i].lines, x.count);
    EXPECT_EQ(row.EntryMonth, x.month);
    EXPECT_EQ(row.EntryDay, x.day);
    EXPECT_EQ(row.EntryAuditor, x.auditor);
    const VoucherTexts t = voucherTexts(pz, e[i], row, accounts);
    EXPECT_EQ(t.EntryDebitCode.trimmed(), x.debitCode);
    EXPECT_EQ(t.EntryDebitName, x.debitName);
    EXPECT_EQ(row.EntryDebitAmount, x.debit);
    EXPECT_EQ(t.EntryCreditCode.trimmed(), x.creditCode);
    EXPECT_EQ(t.EntryCreditName, x.creditName);
    EXPECT_EQ(row.EntryCreditAmount, x.credit);
    EXPECT_EQ(t.EntrySummary, lines[size_t(x.first - 1)].Summary);
  }
}

TEST_F(VoucherListFiles, OrderRunsByCategoryListThenNumberEachVoucherOnce) {
  // One voucher a tag, of one line; 'g' has a second line whose category differs in its bytes only after
  // the first three characters, so it is the same voucher.
  struct Tagged {
    QString category;
    int number;
    char tag;
  } fileOrder[] = {{"付", 2, 'a'}, {"收", 3, 'b'}, {"付", 1, 'c'}, {"收", 1, 'd'},
                   {"旧", 1, 'e'}, {"收", 3, 'f'}, {"转账Ａ", 4, 'g'}, {"转账Ａ凭", 4, 'g'}};
  QByteArray bytes;
  for (const Tagged& t : fileOrder) bytes += line(t.category, t.number, "101", 1, 0).encode();
  struct Case {
    std::vector<QString> categories;
    QString order;
  } cases[] = {
      {{"收", "付", "转账Ａ"}, "dbfcage"},
      {{}, "cdeabfg"},                                // no categories: by number, equal numbers in file order
      {{"转账Ａ", "转账Ａ凭证", "收款", "收"}, "gdbfcea"},  // two categories sharing their first three characters
  };
  for (const Case& c : cases) {
    QString got;
    for (const MonthVoucher& x : listed(bytes, c.categories)) {
      got += QChar(fileOrder[x.firstRecord - 1].tag);
      EXPECT_EQ(x.lines, fileOrder[x.firstRecord - 1].tag == 'g' ? 2 : 1);
    }
    EXPECT_EQ(got, c.order);
  }
}

}  // namespace
