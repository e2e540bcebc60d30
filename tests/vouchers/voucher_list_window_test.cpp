// vorn8 driven through its controls: the list "记账凭证情况表", the voucher view and the audit.
#include <gtest/gtest.h>

#include <QImage>

#include "app/login_window.h"
#include "app/main_window.h"
#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/window_driver.h"
#include "vouchers/voucher_list_window.h"

namespace {

// The columns of a widget's picture that hold ink, in the coordinates of its parent.
std::vector<int> inkColumns(QWidget* w) {
  const QImage img = w->grab().toImage();
  const int paper = qGray(img.pixel(0, 0));
  std::vector<int> columns;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (paper - qGray(img.pixel(x, y)) > 80) {
        columns.push_back(w->x() + x);
        break;
      }
  return columns;
}
// Where each stretch of ink begins that follows a gap of at least `gap` pixels.
std::vector<int> wordStarts(QWidget* w, int gap) {
  std::vector<int> starts;
  const std::vector<int> ink = inkColumns(w);
  for (size_t i = 0; i < ink.size(); ++i)
    if (i == 0 || ink[i] - ink[i - 1] > gap) starts.push_back(ink[i]);
  return starts;
}

struct Line {
  QString code;
  double debit = 0, credit = 0;
};

class VoucherListWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    startWithMonth("2008.05");
  }
  // Appends a voucher at the end of the month's PZ; returns its first record.
  static int storeVoucher(const QString& category, int number, const std::vector<Line>& lines, int day = 12) {
    const int first = G().VoucherLineCount;
    for (size_t i = 0; i < lines.size(); ++i) {
      VoucherLineRecord r;
      r.VoucherCategory = category;
      r.VoucherNumber = number;
      r.VoucherDay = day;
      r.VoucherMonth = 5;
      r.Summary = QStringLiteral("第%1行").arg(i + 1);
      r.AccountCode = lines[i].code;
      r.Debit = lines[i].debit;
      r.Credit = lines[i].credit;
      r.Cashier = QStringLiteral("出纳甲");
      r.Supervisor = QStringLiteral("主管乙");
      r.Auditor = QString();
      r.Preparer = QStringLiteral("制单丙");
      r.Attachments = 2;
      writeRecord(PZ_FILE, first + int(i), r);
    }
    G().VoucherLineCount = first + int(lines.size());
    return first;
  }
  static void storeCategories(const QStringList& names) {
    for (int i = 1; i <= int(names.size()); ++i)
      updateRecord<AccountingPeriodRecord>(LBFS_FILE, i, [&](AccountingPeriodRecord& r) { r.VoucherCategoryName = names[i - 1]; });
    G().VoucherCategoryCount = int(names.size()) + 1;
  }
  static VoucherListWindow& browse() {
    drive::trigger(&vorn2(), "cd35");
    EXPECT_EQ(visibleWindow(), &vorn8());
    return vorn8();
  }
  static VoucherListWindow& audit() {
    drive::trigger(&vorn2(), "CD22");
    drive::enter(vorn2().ww1);  // the close password is still blank
    EXPECT_EQ(visibleWindow(), &vorn8());
    EXPECT_EQ(G().CommandCode, 22);
    return vorn8();
  }
  static QString row(const VoucherListWindow& w, int r) {
    return Trim(w.bq3[size_t(r)]->text()) + w.wb[size_t(r)]->text();
  }
};

TEST_F(VoucherListWindowTest, ThirtyVouchersRunByCategoryAndScrollOneEntryAtATime) {
  storeCategories({"收", "付"});
  for (int i = 1; i <= 30; ++i)  // 付1, 收1, 付2, 收2, ... in the file
    storeVoucher(i % 2 ? "付" : "收", (i + 1) / 2, {{"101", double(i), 0}, {"102", 0, double(i)}});
  VoucherListWindow& w = browse();
  EXPECT_EQ(w.bq12->text(), QStringLiteral("(点击编号查阅凭证)"));
  EXPECT_EQ(w.VoucherListCount, 31);
  for (int r = 1; r <= 22; ++r) {
    const int entry = r;
    EXPECT_EQ(row(w, r), entry <= 15 ? QStringLiteral("收%1").arg(entry) : QStringLiteral("付%1").arg(entry - 15)) << r;
  }
  EXPECT_EQ(w.bq1[1]->text(), "5");
  EXPECT_EQ(w.bq2[1]->text(), "12");
  EXPECT_EQ(w.bq6[1]->text(), QStringLiteral("101     现金"));
  EXPECT_EQ(w.bq7[1]->text(), QStringLiteral("2.00").rightJustified(14));
  EXPECT_EQ(w.bq8[1]->text(), QStringLiteral("102     银行存款"));
  EXPECT_EQ(w.bq10[1]->text(), "2");

  w.gd->setValue(w.gd->maximum());
  for (int r = 1; r <= 22; ++r) {
    const int entry = r + 8;  // entries 9 to 30
    EXPECT_EQ(row(w, r), entry <= 15 ? QStringLiteral("收%1").arg(entry) : QStringLiteral("付%1").arg(entry - 15)) << r;
  }
  w.gd->setValue(w.gd->value() - 1);
  EXPECT_EQ(row(w, 22), QStringLiteral("付14"));

  drive::click(w.an4);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(w.VoucherListCount, 1);
  EXPECT_TRUE(w.wb[1]->text().isEmpty());
}

TEST_F(VoucherListWindowTest, ColumnsPaddedWithBlanksLineUpOnScreen) {
  storeVoucher("", 1, {{"101", 5, 0}, {"401", 0, 5}});
  storeVoucher("", 2, {{"12001", 123456.78, 0}, {"401", 0, 123456.78}});
  VoucherListWindow& w = browse();
  ASSERT_EQ(w.bq7[2]->text(), QStringLiteral("    123,456.78"));
  const int blank = w.bq6[1]->fontMetrics().horizontalAdvance(QLatin1Char(' '));
  ASSERT_EQ(2 * blank, w.bq6[1]->fontMetrics().horizontalAdvance(QStringLiteral("现")));
  for (int r = 1; r <= 2; ++r) {
    // The account names start 8 columns after the codes, whatever the code's length.
    const std::vector<int> debit = wordStarts(w.bq6[size_t(r)], 2 * blank);
    ASSERT_EQ(debit.size(), 2u) << r;
    EXPECT_EQ(debit[1] - w.bq6[size_t(r)]->x(), wordStarts(w.bq6[1], 2 * blank).back() - w.bq6[1]->x()) << r;
    EXPECT_NEAR(debit[1] - w.bq6[size_t(r)]->x(), 8 * blank, 2) << r;  // a glyph may sit a pixel in
    // The amounts end in one column, clear of the credit account that follows.
    const std::vector<int> amount = inkColumns(w.bq7[size_t(r)]);
    ASSERT_FALSE(amount.empty());
    EXPECT_EQ(amount.back(), inkColumns(w.bq7[1]).back()) << r;
    EXPECT_GT(inkColumns(w.bq8[size_t(r)]).front() - amount.back(), 2 * blank) << r;
    EXPECT_EQ(inkColumns(w.bq8[size_t(r)]).front(), inkColumns(w.bq8[1]).front()) << r;
  }
}

TEST_F(VoucherListWindowTest, ViewShowsLinesTotalsAndCapitalsAndStepsThroughTheList) {
  storeVoucher("", 1, {{"101", 100000000, 0}, {"102", 50000, 0}, {"201", 0, 100050000}});
  storeVoucher("", 2, {{"101", -50, 0}, {"201", 0, -50}});
  storeVoucher("", 3, {{"101", 100, 0}, {"201", 0, 99.99}});
  storeVoucher("", 4, {{"101", 30, 0}});  // one line only
  std::vector<Line> ten;
  for (int i = 1; i <= 10; ++i) ten.push_back({i == 10 ? "201" : "101", i == 10 ? 0.0 : 1.0, i == 10 ? 9.0 : 0.0});
  storeVoucher("", 5, ten);
  VoucherListWindow& w = browse();
  EXPECT_EQ(row(w, 4), "4") << "a voucher of one line has its own row";

  drive::click(w.wb[6]);  // below the last voucher: nothing happens
  EXPECT_TRUE(w.Fm1->isVisible());
  EXPECT_FALSE(w.fm2->isVisible());

  drive::click(w.wb[1]);
  ASSERT_TRUE(w.fm2->isVisible());
  EXPECT_FALSE(w.Fm1->isVisible());
  EXPECT_EQ(w.bb2->text(), "2008");
  EXPECT_EQ(w.bb3->text(), "5");
  EXPECT_EQ(w.ww1->text(), "12");
  EXPECT_EQ(w.ww3->text(), "1");
  EXPECT_EQ(w.xh1[2]->text(), "2");
  EXPECT_EQ(Trim(w.ww5[2]->text()), "102");
  EXPECT_EQ(w.ww8[2]->text(), QStringLiteral("银行存款"));
  EXPECT_EQ(w.ww6[2]->text(), QStringLiteral("    50,000.00"));
  EXPECT_TRUE(w.ww7[2]->text().isEmpty()) << "a zero amount leaves its box empty";
  EXPECT_EQ(Trim(w.ww40->text()), QStringLiteral("主管乙"));
  EXPECT_EQ(w.ww44->text().trimmed(), QStringLiteral("出纳甲"));
  EXPECT_EQ(w.ww43->text(), "2");
  EXPECT_TRUE(w.ww41->text().isEmpty());

  struct Shown {
    QString debit, credit, words;
  } shown[] = {
      {"100,050,000.00", "100,050,000.00", QStringLiteral("金额大写：壹亿零伍萬元整")},
      {"       -50.00", "       -50.00", QStringLiteral("金额大写：(红字)伍拾元整")},
      {"       100.00", "        99.99", QStringLiteral("金额大写：整")},  // does not balance
      {"        30.00", "         0.00", QStringLiteral("金额大写：整")},
      {"         9.00", "         9.00", QStringLiteral("金额大写：玖元整")},
  };
  for (int v = 1; v <= 5; ++v) {
    const Shown& s = shown[v - 1];
    EXPECT_EQ(w.ww3->text(), QString::number(v));
    EXPECT_EQ(w.bb12->text(), s.debit) << v;
    EXPECT_EQ(w.bb13->text(), s.credit) << v;
    EXPECT_EQ(w.bb11->text(), s.words) << v;
    if (v < 5) drive::click(w.an1);
  }

  // The ten-line voucher: lines 4 to 10, then the empty rows up to line 80.
  w.gg->setValue(3);
  EXPECT_EQ(w.xh1[1]->text(), "4");
  EXPECT_EQ(Trim(w.ww5[7]->text()), "201");
  EXPECT_EQ(w.ww7[7]->text(), "         9.00");
  w.gg->setValue(w.gg->maximum());
  EXPECT_EQ(w.xh1[1]->text(), "74");
  EXPECT_EQ(w.xh1[7]->text(), "80");
  EXPECT_TRUE(w.ww4[1]->text().isEmpty());

  // Stepping opens the next voucher at its first line; past the end it is back to the list.
  drive::click(w.an5);
  EXPECT_EQ(w.ww3->text(), "4");
  EXPECT_EQ(w.gg->value(), w.gg->minimum());
  EXPECT_EQ(w.xh1[1]->text(), "1");
  drive::click(w.an1);
  drive::click(w.an1);
  EXPECT_TRUE(w.Fm1->isVisible());
  EXPECT_FALSE(w.fm2->isVisible());
  drive::click(w.wb[1]);
  drive::click(w.an5);
  EXPECT_TRUE(w.Fm1->isVisible());
  drive::click(w.wb[2]);
  drive::click(w.an2);
  EXPECT_TRUE(w.Fm1->isVisible());
  EXPECT_EQ(row(w, 2), "2");
}

TEST_F(VoucherListWindowTest, AuditWritesTheNameIntoEveryLineOfTheVoucherAndNothingElse) {
  storeVoucher("收", 1, {{"101", 10, 0}, {"201", 0, 10}});
  const int first = storeVoucher("收", 2, {{"101", 10, 0}, {"102", 5, 0}, {"201", 0, 15}});
  const int single = storeVoucher("收", 3, {{"101", 7, 0}});
  // Bytes a re-encoding of the record would alter: half a character at the end of the summary, the
  // reserved byte after the sub-ledger kind.
  QByteArray odd = files().read(PZ_FILE, first + 1);
  odd[39] = char(0xB0);
  odd[69] = 'Q';
  files().write(PZ_FILE, first + 1, odd);
  const QString pz = QStringLiteral("PZ2008.5");
  const QByteArray before = dataFile(pz);

  VoucherListWindow& w = audit();
  EXPECT_FALSE(w.an6->isHidden());
  EXPECT_TRUE(w.ww41->isEnabled());
  EXPECT_FALSE(w.bb22->isHidden());
  EXPECT_EQ(w.bq12->text(), QStringLiteral("(点击编号审核凭证)"));

  drive::click(w.wb[2]);
  drive::click(w.ww41);  // nothing confirmed yet: nothing proposed
  EXPECT_TRUE(w.ww41->text().isEmpty());
  drive::setText(w.ww41, QStringLiteral("张三丰"));
  drive::click(w.an6);
  const QByteArray after = dataFile(pz);
  ASSERT_EQ(after.size(), before.size());
  for (int k = 1; k <= single; ++k) {
    QByteArray expected = before.mid((k - 1) * 129, 129);
    if (k >= first && k <= first + 2) expected.replace(102, 8, QByteArray::fromHex("D5C5C8FDB7E12020"));
    EXPECT_EQ(after.mid((k - 1) * 129, 129).toHex(), expected.toHex()) << "record " << k;
  }

  // Of five characters typed the box takes the four the field keeps; the list shows the name when it comes back.
  drive::setText(w.ww41, QStringLiteral("欧阳诸葛亮"));
  EXPECT_EQ(w.ww41->text(), QStringLiteral("欧阳诸葛"));
  drive::click(w.an6);
  EXPECT_EQ(dataFile(pz).mid((first - 1) * 129 + 102, 8), gbk::encode(QStringLiteral("欧阳诸葛")));
  drive::click(w.an2);
  EXPECT_EQ(w.bq11[2]->text(), QStringLiteral("欧阳诸葛"));

  // A voucher of one line: its box starts empty, a click proposes the last name, which is confirmed.
  drive::click(w.wb[3]);
  EXPECT_TRUE(w.ww41->text().isEmpty());
  drive::click(w.ww41);
  EXPECT_EQ(w.ww41->text(), QStringLiteral("欧阳诸葛"));
  drive::click(w.an6);
  EXPECT_EQ(dataFile(pz).mid((single - 1) * 129 + 102, 8), gbk::encode(QStringLiteral("欧阳诸葛")));
  drive::click(w.an2);
  drive::click(w.an4);

  // Browsing: no audit button, no hint, the box shows the auditor but cannot be changed.
  VoucherListWindow& b = browse();
  EXPECT_TRUE(b.an6->isHidden());
  EXPECT_TRUE(b.bb22->isHidden());
  EXPECT_EQ(b.bq12->text(), QStringLiteral("(点击编号查阅凭证)"));
  drive::click(b.wb[2]);
  EXPECT_FALSE(b.an6->isVisible());
  EXPECT_FALSE(b.ww41->isEnabled());
  EXPECT_EQ(b.ww41->text(), QStringLiteral("欧阳诸葛"));
}

}  // namespace
