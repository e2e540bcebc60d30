// The printed voucher, recorded: a voucher picked from the list printed on its ruled form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <set>

#include "app/login_window.h"
#include "app/main_window.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/pdf_reader.h"
#include "support/recorded_print.h"
#include "support/window_driver.h"
#include "vouchers/voucher_print.h"
#include "vouchers/voucher_window.h"

namespace {

class VoucherPrintTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    startWithMonth("2008.03");
  }
  // A voucher of 15 March, number 7 without a category unless given, with the given lines {summary, account,
  // debit, credit}.
  struct Line {
    QString summary, account;
    double debit, credit;
  };
  static void putVoucher(const std::vector<Line>& lines, const QString& category = QString(), int number = 7) {
    int k = 1;
    for (const Line& l : lines) {
      VoucherLineRecord r;
      r.VoucherDay = 15;
      r.VoucherMonth = 3;
      r.VoucherCategory = category;
      r.VoucherNumber = number;
      r.Summary = l.summary;
      r.AccountCode = l.account;
      r.Debit = l.debit;
      r.Credit = l.credit;
      r.SubLedgerCode = r.SubLedgerName = r.SubLedgerKind = QString();
      r.Cashier = QStringLiteral("李四");
      r.Supervisor = QStringLiteral("王五");
      r.Auditor = r.Preparer = QString();
      r.Attachments = 3;
      writeRecord(PZ_FILE, k++, r);
    }
    G().VoucherLineCount = k;
  }
  VoucherWindow& openAndPick() {
    drive::trigger(&vorn2(), "cd21");
    VoucherWindow& w = vorn4();
    drive::pickRow(w.Li1, 0);
    EXPECT_EQ(w.ChangeMode, -1);
    return w;
  }
};

TEST_F(VoucherPrintTest, OneLineVoucherOnItsForm) {
  putVoucher({{QStringLiteral("收到上级拨来的经费款项和利息"), "101", 1234.5, 0}});
  VoucherWindow& w = openAndPick();
  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(w.dy1);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("凭证"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  const PrintRecording* rec = lastRecording();
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->pageCount(), 1);
  EXPECT_TRUE(rec->ended);
  const RecordedPage& p = rec->page(0);

  const RecordedText* title = p.findText(QStringLiteral("记 账 凭 证"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 4660);
  EXPECT_EQ(title->y, 840);
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(title->fontSize, 16);
  const RecordedText* date = p.findText(QStringLiteral(" 2008 年 3 月 15 日"));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->x, 4720);
  EXPECT_EQ(date->y, 1840);
  EXPECT_FALSE(date->bold);
  EXPECT_EQ(date->fontSize, 9);
  ASSERT_NE(p.findText(QStringLiteral("凭证编号: 7 ")), nullptr);
  EXPECT_EQ(p.findText(QStringLiteral("凭证类别:   "))->y, 1580);

  // Line 1 at 6 x 420 + 50: the summary cut to 11 characters, code and ledger name, the debit in 14.
  const auto row = p.row(2570);
  ASSERT_EQ(row.size(), 3u);  // no unit, and a level-1 account has no second text line
  EXPECT_EQ(row[0].text, QStringLiteral("收到上级拨来的经费款项"));
  EXPECT_EQ(row[1].text, QStringLiteral("101    现金"));
  EXPECT_EQ(row[1].x, 3330);
  EXPECT_EQ(row[2].text, QStringLiteral("      1,234.50"));
  EXPECT_EQ(row[2].x, 7610);
  EXPECT_TRUE(p.row(2760).empty());
  // Totals after the empty row, zero credit shown; the capitals at 9 x 420 + 260; the signatures one line
  // below the closing rule at 10 x 420 + 80.
  EXPECT_EQ(p.findText(QStringLiteral("     　　　 合　　计"))->y, 3560);
  EXPECT_EQ(p.row(3560).back().text, QStringLiteral("          0.00"));
  const RecordedText* caps = p.findContaining(QStringLiteral(" 大写金额："));
  ASSERT_NE(caps, nullptr);
  EXPECT_EQ(caps->y, 4040);
  const auto signatures = p.row(4460);
  ASSERT_FALSE(signatures.empty());
  EXPECT_EQ(signatures.front().text, QStringLiteral(" 主管：王五"));
  EXPECT_EQ(signatures.front().x, 990);
  EXPECT_TRUE(p.rowText(4460).contains(QStringLiteral("出纳：李四")));
  EXPECT_TRUE(p.rowText(4460).endsWith(QStringLiteral("附件 3 张")));
  // The lowest rule closes the capitals row at (1 + 9) x 420 + 80.
  double lowest = 0;
  for (const RecordedLine& l : p.lines) lowest = std::max(lowest, std::max(l.y1, l.y2));
  EXPECT_EQ(lowest, 4280);
  EXPECT_EQ(QApplication::focusWidget(), w.Li1);
  EXPECT_EQ(w.ChangeMode, -1);
}

TEST_F(VoucherPrintTest, LongVoucherContinuesOnANewPageWithEveryLine) {
  std::vector<Line> lines;
  for (int i = 1; i <= 40; ++i) lines.push_back({QStringLiteral("第%1行").arg(i), "12001", double(i), 0});
  lines.push_back({QStringLiteral("合计"), "102", 0, 820});
  putVoucher(lines);
  VoucherWindow& w = openAndPick();
  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(w.dy1);
  const PrintRecording* rec = lastRecording();
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->pageCount(), 2);

  std::multiset<QString> summaries;
  for (int page = 0; page < 2; ++page) {
    const RecordedPage& p = rec->page(page);
    EXPECT_NE(p.findText(QStringLiteral("借方金额")), nullptr) << page;  // the heading row on each page
    for (const RecordedText& t : p.texts) {
      if (t.text.startsWith(QStringLiteral("第")) || t.text == QStringLiteral("合计")) summaries.insert(t.text);
    }
  }
  EXPECT_TRUE(outsideThePrintableArea(*rec).isEmpty()) << outsideThePrintableArea(*rec).join('\n').toStdString();
  ASSERT_EQ(summaries.size(), 41u);
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(summaries.count(QStringLiteral("第%1行").arg(i)), 1u) << i;
  // The second-level account prints its own name on the second text line of its row.
  EXPECT_EQ(rec->page(0).findText(QStringLiteral("-原值"))->y, 6 * 420 + 240);
  // The totals and capitals end the form on the second page.
  EXPECT_NE(rec->page(1).findContaining(QStringLiteral("捌佰贰拾元整")), nullptr);
  EXPECT_NE(rec->page(1).findText(QStringLiteral("     　　　 合　　计")), nullptr);
}

TEST_F(VoucherPrintTest, CapitalsFollowTheSignOfTheDebitTotalAndAZeroTotalReadsZero) {
  struct Case {
    double debit, credit;
    const char* capitals;
  };
  const Case cases[] = {
      {0, 0, " 大写金额：零整"},
      {100, 100, " 大写金额：壹佰元整"},
      {-100, -100, " 大写金额：(红字)壹佰元整"},
      {100, 99.99, " 大写金额：整"},
  };
  for (const Case& c : cases) {
    RecordingPrintDevice device;
    PrintedVoucher v;
    v.debitTotal = c.debit;
    v.creditTotal = c.credit;
    printVoucher(device, v);
    EXPECT_NE(device.recording().findText(QString::fromUtf8(c.capitals)), nullptr) << c.capitals;
  }
}

TEST_F(VoucherPrintTest, OnPaperTheTextReadsAsPrintedAndStaysInsideItsRows) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists; nothing is sent to it";
  putVoucher({{QStringLiteral("提取现金"), "101", 2100, 0}, {QStringLiteral("提取现金"), "12001", 0, 2100}});
  VoucherWindow& w = openAndPick();
  useRealPrinter();
  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(w.dy1);
  // Without a printer the voucher went to a file named after it, and the window says which.
  ASSERT_TRUE(QFile::exists(QStringLiteral("凭证-7号-1.pdf")));
  EXPECT_TRUE(w.bq22->text().contains(QStringLiteral("凭证-7号-1.pdf"))) << w.bq22->text().toStdString();

  const QString text = pdfText(QStringLiteral("凭证-7号-1.pdf"));
  for (const char* s : {"记 账 凭 证", "现金", "大写金额", "贰仟壹佰元整", "2,100.00", "主管：王五", "-原值"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();

  // Two lines: the totals row lies between 9u and 10u, the closing rule at 11u + 80.
  const std::vector<PdfWord> words = pdfWords(QStringLiteral("凭证-7号-1.pdf"));
  const PdfWord* total = findWord(words, QStringLiteral("合"));
  ASSERT_NE(total, nullptr);
  EXPECT_GT(total->yMin, twipsOnPaper(9 * 420));
  EXPECT_LT(total->yMax, twipsOnPaper(10 * 420));
  const PdfWord* signature = findWord(words, QStringLiteral("主管：王五"));
  ASSERT_NE(signature, nullptr);
  EXPECT_GT(signature->yMin, twipsOnPaper(11 * 420 + 80));
  // The second text line of a level-2 account stays clear of the first.
  const PdfWord* ledger = findWord(words, QStringLiteral("固定资产"));
  const PdfWord* detail = findWord(words, QStringLiteral("-原值"));
  ASSERT_TRUE(ledger && detail);
  EXPECT_LE(ledger->yMax, detail->yMin);
}

// A transfer voucher of two debits and two credits of 999,999,999.99, as a user without a printer gets it: the
// file is named after the category and number, each total of 1,999,999,999.98 is a word of its own between the
// rules of its column, and no word holds two figures.
TEST_F(VoucherPrintTest, OnPaperTheWidestTotalsReadApartBetweenTheirRules) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists; nothing is sent to it";
  constexpr double Widest = 999999999.99;
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& r) {
    r.VoucherCategoryName = QStringLiteral("转账");
    r.ListCount = 2;
  });
  G().VoucherCategoryCount = 2;
  putVoucher({{QStringLiteral("转账"), "101", Widest, 0},
              {QStringLiteral("转账"), "102", Widest, 0},
              {QStringLiteral("转账"), "105", 0, Widest},
              {QStringLiteral("转账"), "301", 0, Widest}},
             QStringLiteral("转账"), 4);
  VoucherWindow& w = openAndPick();
  useRealPrinter();
  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(w.dy1);
  const QString file = QStringLiteral("凭证-转账4号-1.pdf");
  ASSERT_TRUE(QFile::exists(file)) << QDir::current().entryList({QStringLiteral("*.pdf")}).join(' ').toStdString();

  const std::vector<PdfWord> words = pdfWords(file);
  static const QRegularExpression decimals(QStringLiteral("\\.\\d\\d"));
  std::vector<const PdfWord*> totals;
  for (const PdfWord& word : words) {
    EXPECT_LE(word.text.count(decimals), 1) << word.text.toStdString();
    if (word.text == QStringLiteral("1,999,999,999.98")) totals.push_back(&word);
  }
  ASSERT_EQ(totals.size(), 2u);
  // The debit total between the rules at 7600 and 9000 twips, the credit total between 9000 and 10400.
  const double rules[] = {7600, 9000, 10400};
  for (int k = 0; k < 2; ++k) {
    EXPECT_GE(totals[size_t(k)]->xMin, twipsOnPaper(rules[k])) << k;
    EXPECT_LE(totals[size_t(k)]->xMax, twipsOnPaper(rules[k + 1])) << k;
  }
}

TEST_F(VoucherPrintTest, OnlyAVoucherPickedFromTheListIsPrinted) {
  putVoucher({{QStringLiteral("一"), "101", 1, 0}});
  drive::trigger(&vorn2(), "cd21");
  VoucherWindow& w = vorn4();
  drive::click(w.dy1);  // no question is asked
  EXPECT_EQ(lastRecording(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), w.Li1);
  drive::pickRow(w.Li1, 0);
  dialogs->expectAsk("确实要打印吗？", Answer::No);
  drive::click(w.dy1);
  EXPECT_EQ(lastRecording(), nullptr);
}

}  // namespace
