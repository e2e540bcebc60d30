// The largest month (1799 accounts, 32766 voucher lines in one category 记) through the windows that read
// it whole: what they show must be what a plain walk over the records, one at a time, gives.
#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "app/login_window.h"
#include "app/main_window.h"
#include "app/months.h"
#include "common/amount_text.h"
#include "common/numbers.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/window_driver.h"
#include "vouchers/voucher_list_window.h"
#include "vouchers/voucher_store.h"
#include "vouchers/voucher_window.h"
#include "generated_month.h"

namespace {

class LargeMonthTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    startWithMonth("2008.05");
    writeGeneratedMonth();
    newRun();
    drive::click(vorn1().an1);
    ASSERT_EQ(G().VoucherLineCount, MaxCount);
  }

  // The month's lines, one record at a time.
  static std::vector<VoucherLineRecord> walk() {
    std::vector<VoucherLineRecord> lines;
    for (int k = 1; k < G().VoucherLineCount; ++k) lines.push_back(readRecord<VoucherLineRecord>(PZ_FILE, k));
    return lines;
  }
  static bool blank(const VoucherLineRecord& r) { return Trim(r.AccountCode).remove(QChar(0)).isEmpty(); }
  static QString key(const VoucherLineRecord& r) { return r.VoucherCategory.left(3).leftJustified(3); }

  // Full names of the leaf accounts by code, one record at a time.
  static std::map<QString, QString> fullNames() {
    std::map<QString, QString> shortName, full;
    std::vector<QString> codes;
    for (int k = 1; k < G().AccountCount; ++k) {
      const auto a = readRecord<AccountRecord>(ZH_FILE, k);
      const QString code = Trim(a.AccountCode);
      shortName.emplace(code, Trim(a.AccountName.left(11)));
      codes.push_back(code);
    }
    for (size_t i = 0; i < codes.size(); ++i) {
      const QString& c = codes[i];
      if (i + 1 < codes.size() && codes[i + 1].startsWith(c)) continue;  // has sub-accounts
      QString name = shortName[c];
      if (c.size() >= 5) name = (c.size() == 7 ? shortName[c.left(5)] + "-" : QString()) + name;
      if (c.size() >= 5) name = shortName[c.left(3)] + "-" + name;
      full.emplace(c, name);
    }
    return full;
  }
};

// One voucher of the walk: its lines in the file.
struct Voucher {
  int first = 0, count = 0;
};

TEST_F(LargeMonthTest, VoucherListAndMissingNumbersAreThoseOfARecordByRecordWalk) {
  const std::vector<VoucherLineRecord> lines = walk();
  const std::map<QString, QString> names = fullNames();
  std::vector<Voucher> vouchers;
  for (int r = 0; r < int(lines.size());) {
    if (blank(lines[size_t(r)])) {
      ++r;
      continue;
    }
    int end = r + 1;
    while (end < int(lines.size()) && !blank(lines[size_t(end)]) &&
           lines[size_t(end)].VoucherNumber == lines[size_t(r)].VoucherNumber && key(lines[size_t(end)]) == key(lines[size_t(r)]))
      ++end;
    vouchers.push_back({r, end - r});
    r = end;
  }
  std::stable_sort(vouchers.begin(), vouchers.end(), [&](const Voucher& a, const Voucher& b) {
    return lines[size_t(a.first)].VoucherNumber < lines[size_t(b.first)].VoucherNumber;
  });
  // The row of voucher v as the list shows it.
  auto expectedRow = [&](const Voucher& v) {
    const VoucherLineRecord& first = lines[size_t(v.first)];
    const VoucherLineRecord& header = v.count >= 2 ? lines[size_t(v.first) + 1] : first;
    const VoucherLineRecord* debit = nullptr;
    const VoucherLineRecord* credit = nullptr;
    if (v.count >= 2) {
      const VoucherLineRecord& second = lines[size_t(v.first) + 1];
      const bool firstDebit = ToCents(first.Debit) != 0 && ToCents(second.Credit) != 0;
      debit = firstDebit ? &first : &second;
      credit = firstDebit ? &second : &first;
    } else {
      (ToCents(first.Debit) != 0 ? debit : credit) = &first;
    }
    // An account as "code|own name": the list shows the code, then the title ending with the own name.
    auto side = [&](const VoucherLineRecord* l) {
      return l ? l->AccountCode + u'|' + names.at(Trim(l->AccountCode)).section(u'-', -1) : QString();
    };
    auto amount = [](double x) { return AmountText(x, 14, AmountStyle::Grouped, ZeroAmount::Shown); };
    return QStringList{QString::number(header.VoucherMonth == 0 ? 5 : header.VoucherMonth), QString::number(header.VoucherDay),
                       first.VoucherCategory,  QString::number(first.VoucherNumber),
                       first.Summary,          side(debit),
                       amount(debit ? debit->Debit : 0), side(credit),
                       amount(credit ? credit->Credit : 0), QString::number(v.count),
                       header.Auditor};
  };

  drive::trigger(&vorn2(), "cd35");
  VoucherListWindow& w = vorn8();
  ASSERT_EQ(w.VoucherListCount - 1, int(vouchers.size()));
  const int n = int(vouchers.size());
  struct Page {
    const char* where;
    int firstEntry;
  } pages[] = {{"first page", 1}, {"middle", n / 2}, {"last page", n - VoucherListWindow::ListRows + 1}};
  for (const Page& p : pages) {
    SCOPED_TRACE(p.where);
    w.gd->setValue(p.firstEntry - 1);  // the bar counts from 0
    for (int r = 1; r <= VoucherListWindow::ListRows; ++r) {
      const size_t i = size_t(r);
      const QStringList shown = {w.bq1[i]->text(), w.bq2[i]->text(), w.bq3[i]->text(),  w.wb[i]->text(),
                                 w.bq5[i]->text(), w.bq6[i]->text(), w.bq7[i]->text(),  w.bq8[i]->text(),
                                 w.bq9[i]->text(), w.bq10[i]->text(), w.bq11[i]->text()};
      QStringList expected = expectedRow(vouchers[size_t(p.firstEntry + r - 2)]);
      for (int c : {5, 7}) {
        const QString code = expected[c].section(u'|', 0, 0), own = expected[c].section(u'|', 1);
        EXPECT_TRUE(shown[c].startsWith(code) && shown[c].endsWith(own)) << shown[c].toStdString() << " row " << r;
        expected[c] = shown[c];
      }
      ASSERT_EQ(shown, expected) << "row " << r;
    }
    // The voucher of the middle row opened: its totals are the sums of its lines.
    const Voucher& v = vouchers[size_t(p.firstEntry + 9)];
    drive::click(w.wb[11]);
    double debit = 0, credit = 0;
    for (int k = v.first; k < v.first + v.count; ++k) debit += lines[size_t(k)].Debit, credit += lines[size_t(k)].Credit;
    EXPECT_EQ(w.bb12->text(), AmountText(debit, 13, AmountStyle::Grouped, ZeroAmount::Shown));
    EXPECT_EQ(w.bb13->text(), AmountText(credit, 13, AmountStyle::Grouped, ZeroAmount::Shown));
    drive::click(w.an2);
  }
  drive::click(w.an4);

  // The missing numbers the voucher window lists when it is left.
  std::vector<int> numbers;
  for (const VoucherLineRecord& l : lines)
    if (key(l) == QStringLiteral("记").leftJustified(3)) numbers.push_back(l.VoucherNumber);
  std::sort(numbers.begin(), numbers.end());
  QStringList missing;
  for (int a = 0, i = 0; i < int(numbers.size()); a = numbers[size_t(i++)])
    for (int m = a + 1; m < numbers[size_t(i)]; ++m) missing << QStringLiteral("记   %1").arg(m);
  ASSERT_FALSE(missing.isEmpty()) << "vouchers blanked whole leave gaps";
  drive::trigger(&vorn2(), "cd21");
  drive::click(vorn4().an3);
  QStringList listed;
  for (int i = 0; i < vorn4().hm3->count(); ++i) listed << vorn4().hm3->item(i)->text();
  EXPECT_EQ(listed, missing);
}

TEST_F(LargeMonthTest, DeletingTheFirstVoucherLeavesTheRowsOfAFreshActivation) {
  // The month without the blank records a crash may have left: every row of the list is a voucher.
  voucher_store::compactVoucherFile();
  drive::trigger(&vorn2(), "cd21");
  VoucherWindow& w = vorn4();
  const int before = w.Li1->count();
  const QString second = drive::rowText(w.Li1, 1);
  drive::pickRow(w.Li1, 0);
  dialogs->expectAsk(QStringLiteral("确实要删除吗？"), Answer::Yes);
  drive::click(w.an5);
  ASSERT_EQ(w.Li1->count(), before - 1);
  EXPECT_EQ(w.Li1->currentRow(), -1);
  QStringList rows;
  for (int i = 0; i < w.Li1->count(); ++i) rows << drive::rowText(w.Li1, i);
  EXPECT_EQ(rows.first(), second);
  drive::pickRow(w.Li1, 0);  // the row that moved up loads its own voucher
  EXPECT_EQ(w.wb3->text(), Trim(second.mid(3)));
  drive::click(w.an2);

  drive::click(w.an3);  // compaction and posting
  if (w.hm1->isVisible()) drive::click(w.an4);
  drive::trigger(&vorn2(), "cd21");
  QStringList fresh;
  for (int i = 0; i < w.Li1->count(); ++i) fresh << drive::rowText(w.Li1, i);
  EXPECT_EQ(fresh, rows);
}

}  // namespace
