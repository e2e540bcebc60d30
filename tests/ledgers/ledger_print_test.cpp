// The printed ledgers through the two print buttons of the ledger window: the ruled page of the
// detail ledger, the journal and the general ledger, their page breaks and carries, and print-all.
#include <gtest/gtest.h>

#include <QDir>
#include <QPrinterInfo>

#include "common/ruled_table.h"
#include "ledgers/ledger_fixture.h"
#include "ledgers/ledger_print_page.h"
#include "support/pdf_reader.h"
#include "support/recorded_print.h"

namespace {

// The texts whose top lies at y, left to right, each as "x text" with the text trimmed, joined by "|".
std::string cells(const RecordedPage& page, double y) {
  QStringList out;
  for (const RecordedText& t : page.row(y)) out << QStringLiteral("%1 %2").arg(t.x).arg(Trim(t.text));
  return out.join('|').toStdString();
}

// The text at (x, y) as printed, blanks included; "" when there is none.
QString textAt(const RecordedPage& page, double x, double y) {
  for (const RecordedText& t : page.texts)
    if (std::abs(t.x - x) < 0.5 && std::abs(t.y - y) < 0.5) return t.text;
  return QString();
}

double lastTextY(const RecordedPage& page) { return page.rowTops().back(); }

// Text y of body row n of a ledger page.
constexpr double rowY(int n) { return (n + 8) * 285 + 80; }

class LedgerPrintTest : public LedgerTest {
 protected:
  // Presses "打 印" and answers the question.
  void print(Answer answer) {
    dialogs->expectAsk(QStringLiteral("确实要打印吗？"), answer);
    drive::click(vorn5().dy1);
    EXPECT_EQ(dialogs->lastTitle, QStringLiteral("打印账页"));
    EXPECT_EQ(dialogs->lastDefault, Answer::Yes);
  }
  // Presses "打印全部" and answers the question, whose title is given.
  void printAll(const QString& title, Answer answer) {
    dialogs->expectAsk(QStringLiteral("确实要全部打印吗？"), answer);
    drive::click(vorn5().dy2);
    EXPECT_EQ(dialogs->lastTitle, title);
    EXPECT_EQ(dialogs->lastDefault, Answer::No);
  }
  // Picks a journal row of the latest month with the day range given.
  void pickJournal(int row, const QString& start = {}, const QString& end = {}) {
    dialogs->expectInput(QStringLiteral("起始日"), start).expectInput(QStringLiteral("截止日"), end);
    pick(row);
  }
  // The months laid down, the unit named.
  void start(const std::vector<Month>& months) {
    startWith(months);
    G().UnitName = QStringLiteral("  城关小学 ");
  }
};

std::vector<Acc> chart() {
  return {
      {"101", QStringLiteral("现金")},
      {"10101", QStringLiteral("人民币")},
      {"1010101", QStringLiteral("零用"), 0, 500, 0, 0, 0, 0},
      {"102", QStringLiteral("银行存款"), 1000, 0, 0, 0, 0, 0, " ", "R"},
      {"201", QStringLiteral("应付账款")},
      {"20101", QStringLiteral("甲公司"), 0, 0, 0, 0, 300, 100},
  };
}

TEST_F(LedgerPrintTest, DetailLedgerPageHeadNamesTheParentsAndNoPrintsNothing) {
  start({{2008, 5, chart()}});
  open("cd44");
  pick(0);  // 1010101 零用
  print(Answer::No);
  EXPECT_EQ(lastRecording(), nullptr);

  print(Answer::Yes);
  const PrintRecording* job = lastRecording();
  ASSERT_NE(job, nullptr);
  EXPECT_TRUE(job->ended);
  ASSERT_EQ(job->pageCount(), 1);
  const RecordedPage& page = job->page(0);
  const RecordedText* title = page.findText(QStringLiteral("零用明细账"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(std::pair(title->x, title->y), std::pair(4900.0, 570.0));
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(title->fontSize, 16);
  EXPECT_EQ(cells(page, 1035), "7900 总账账户：101  现金");
  EXPECT_EQ(cells(page, 1270), "7900 明细账户：10101人民币");
  EXPECT_EQ(cells(page, 1505),
            "940 企业名称：城关小学|5600 2008 年|7900 单位：元|10020 第    页");
  EXPECT_EQ(textAt(page, 5600, 1505), QStringLiteral(" 2008 年"));
  EXPECT_EQ(cells(page, 1870), "940 月|1240 日|1530 凭证类别|2340 编号|3500 摘  要|5960 借方金额|7560 贷方金额|9460 余  额");
  EXPECT_EQ(cells(page, 2340), "940 5|3400 上月结转|8800 500.00(贷)");
  EXPECT_EQ(textAt(page, 8800, 2340), QStringLiteral("          500.00(贷)"));
  EXPECT_EQ(lastTextY(page), 2340);  // no entry: the opening row only
  // The frame: heads and opening row, nine verticals each and three rules across.
  EXPECT_EQ(page.lines.size(), size_t(1 + 9 + 1 + 9 + 1));
  const RecordedLine& last = page.lines.back();
  EXPECT_EQ(std::tuple(last.x1, last.y1, last.x2, last.y2), std::tuple(900.0, 2565.0, 10800.0, 2565.0));
}

TEST_F(LedgerPrintTest, DetailLedgerCarriesTheMonthOverAPageBreak) {
  Month may{2008, 5, chart()};
  for (int i = 1; i <= 50; ++i) may.entries.push_back({i % 28 + 1, "20101", 10, 0, i});
  start({may});
  open("cd44");
  pick(1);  // 20101 甲公司
  print(Answer::Yes);
  const PrintRecording* job = lastRecording();
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->pageCount(), 2);
  const RecordedPage& one = job->page(0);
  EXPECT_EQ(cells(one, 1270), "7900 总账账户：201应付账款");
  EXPECT_EQ(cells(one, rowY(1)), "940 5|1240 2|1580 记|2320 1|2740 摘要|5540 10.00");
  EXPECT_NE(cells(one, rowY(42)).find("|2320 42|"), std::string::npos);
  EXPECT_EQ(cells(one, 14695), "3400 过次页|5540 420.00|8800 420.00(借)");
  EXPECT_EQ(lastTextY(one), 14695);
  const RecordedLine& closing = one.lines.back();
  EXPECT_EQ(std::tuple(closing.y1, closing.y2), std::tuple(14920.0, 14920.0));  // (43 + 9) x 285 + 100

  const RecordedPage& two = job->page(1);
  EXPECT_NE(two.findText(QStringLiteral("甲公司明细账")), nullptr);
  EXPECT_EQ(cells(two, 2340), "3400 承前页|5540 420.00|8800 420.00(借)");
  EXPECT_NE(cells(two, 2645).find("|2320 43|"), std::string::npos);
  // Rows 43 to 50, the month total with its balance and the year-to-date row with none.
  EXPECT_EQ(cells(two, rowY(9)), "2740 本月合计|5540 500.00|8800 500.00(借)");
  EXPECT_EQ(cells(two, rowY(10)), "2740 累    计|5540 800.00|7140 100.00");
  EXPECT_EQ(lastTextY(two), rowY(10));
}

TEST_F(LedgerPrintTest, JournalPrintsDayMonthAndYearToDateRows) {
  Month may{2008, 5, chart()};
  may.chart[3].cd = 5000;  // 102 has 5000 debit and 2000 credit from the start of the year
  may.chart[3].cc = 2000;
  may.entries = {{3, "102", 100, 0, 1}, {3, "102", 0, 40, 2}, {8, "102", 10, 0, 3}};
  start({may});
  open("cd45");
  pickJournal(0);  // 102 银行存款
  print(Answer::Yes);
  const PrintRecording* job = lastRecording();
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->pageCount(), 1);
  const RecordedPage& page = job->page(0);
  EXPECT_EQ(cells(page, 570), "4900 银行存款日记账");
  EXPECT_EQ(cells(page, 1270), "");
  EXPECT_EQ(cells(page, 2340), "940 5|3400 上月结转|8800 1,000.00(借)");
  const std::vector<std::string> rows = {
      "940 5|1240 3|1580 记|2320 1|2740 摘要|5540 100.00",
      "940 5|1240 3|1580 记|2320 2|2740 摘要|7140 40.00",
      "3400 本日合计|5540 100.00|7140 40.00|8800 1,060.00(借)",
      "940 5|1240 8|1580 记|2320 3|2740 摘要|5540 10.00",
      "3400 本日合计|5540 10.00|8800 1,070.00(借)",
      "3400 本月合计|5540 110.00|7140 40.00|8800 1,070.00(借)",
      "3400 累    计|5540 5,110.00|7140 2,040.00",
  };
  for (size_t n = 1; n <= rows.size(); ++n) EXPECT_EQ(cells(page, rowY(int(n))), rows[n - 1]) << n;
  EXPECT_EQ(lastTextY(page), 4355);
}

TEST_F(LedgerPrintTest, JournalDayRangeCarriesTheDaysBeforeAndStopsAtTheEndDay) {
  Month may{2008, 5, chart()};
  may.chart[3].od = 100;
  may.entries = {{2, "102", 30, 0, 1}, {9, "102", 0, 5, 2}};
  start({may});
  open("cd45");
  pickJournal(0, "5", "7");
  print(Answer::Yes);
  ASSERT_NE(lastRecording(), nullptr);
  const RecordedPage& page = lastRecording()->page(0);
  EXPECT_EQ(cells(page, 2340), "940 5|1240 5|3400 上日结转|8800 130.00(借)");
  EXPECT_EQ(lastTextY(page), 2340);  // the day-9 line lies after the end day

  // Up to day 9: the month rows cover the whole month, also day 2.
  drive::click(vorn5().an2);
  pickJournal(0, "5", "9");
  print(Answer::Yes);
  const RecordedPage& all = lastRecording()->page(0);
  EXPECT_EQ(cells(all, rowY(2)), "3400 本日合计|7140 5.00|8800 125.00(借)");
  EXPECT_EQ(cells(all, rowY(3)), "3400 本月合计|5540 30.00|7140 5.00|8800 125.00(借)");
}

TEST_F(LedgerPrintTest, ContinuousJournalEndsEachDayAndMonthAlsoOnTheSameDayNumber) {
  std::vector<Acc> c = chart();
  c.insert(c.begin() + 4, {"10201", QStringLiteral("工商银行"), 0, 0, 0, 0, 0, 0, " ", "R"});
  Month nov{2008, 11, c}, dec{2008, 12, c};
  nov.entries = {{30, "10201", 50, 0, 1}};
  dec.entries = {{30, "10201", 0, 20, 1}, {30, "10201", 5, 0, 2}};
  start({nov, dec});
  useMonth(1, true);
  open("cd45");
  pick(0);  // 10201 工商银行 (no day range while an earlier month is viewed)
  print(Answer::Yes);
  ASSERT_NE(lastRecording(), nullptr);
  const RecordedPage& page = lastRecording()->page(0);
  EXPECT_EQ(cells(page, 570), "4900 银行存款日记账");
  EXPECT_EQ(cells(page, 1270), "7900 明细账户：10201工商银行");
  EXPECT_NE(cells(page, 1505).find("|5600 2008 年|"), std::string::npos);
  const std::vector<std::string> rows = {
      "940 11|1240 30|1580 记|2320 1|2740 摘要|5540 50.00",
      "3400 本日合计|5540 50.00|8800 50.00(借)",
      "3400 本月合计|5540 50.00|8800 50.00(借)",
      "3400 累    计|5540 50.00",
      "940 12|1240 30|1580 记|2320 1|2740 摘要|7140 20.00",
      "940 12|1240 30|1580 记|2320 2|2740 摘要|5540 5.00",
      "3400 本日合计|5540 5.00|7140 20.00|8800 35.00(借)",
      "3400 本月合计|5540 5.00|7140 20.00|8800 35.00(借)",
      "3400 累    计|5540 55.00|7140 20.00",
  };
  for (size_t n = 1; n <= rows.size(); ++n) EXPECT_EQ(cells(page, rowY(int(n))), rows[n - 1]) << n;
  EXPECT_EQ(lastTextY(page), rowY(9));
}

TEST_F(LedgerPrintTest, JournalOfThirtyDaysBreaksAfterTheTwentyFirstDayTotal) {
  Month may{2008, 5, chart()};
  for (int d = 1; d <= 30; ++d) may.entries.push_back({d, "102", 1, 0, d});
  start({may});
  open("cd45");
  pickJournal(0);
  print(Answer::Yes);
  const PrintRecording* job = lastRecording();
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->pageCount(), 2);
  const RecordedPage& one = job->page(0);
  EXPECT_EQ(cells(one, rowY(42)), "3400 本日合计|5540 1.00|8800 1,021.00(借)");
  // Right after a day total the carried day amounts are blank; the balance is carried.
  EXPECT_EQ(cells(one, (43 + 8) * 285 + 160), "3400 过次页|8800 1,021.00(借)");
  const RecordedPage& two = job->page(1);
  EXPECT_EQ(cells(two, 570), "4900 银行存款日记账");
  EXPECT_EQ(cells(two, 2340), "3400 承前页|8800 1,021.00(借)");
  EXPECT_NE(cells(two, rowY(1)).find("|1240 22|"), std::string::npos);
}

TEST_F(LedgerPrintTest, GeneralLedgerRunsOnToTheLatestMonth) {
  std::vector<Acc> c = chart();
  c[0].od = 1000;
  Month nov{2008, 11, c}, dec{2008, 12, c};
  nov.chart[0].md = 200;
  nov.chart[0].mc = 50;
  nov.chart[0].cd = 3000;
  start({nov, dec});
  useMonth(1, false);
  open("cd42");
  pick(0);  // 101 现金
  print(Answer::Yes);
  const PrintRecording* job = lastRecording();
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->pageCount(), 1);
  const RecordedPage& page = job->page(0);
  EXPECT_EQ(cells(page, 570), "5260 总分类账");
  EXPECT_EQ(cells(page, 1270), "7900 账户名称：101现金");
  EXPECT_EQ(cells(page, 2340), "940 11|1240 1|3400 期初余额|8800 1,000.00(借)");
  EXPECT_EQ(cells(page, rowY(1)), "940 11|1240 30|3040 本月发生|5540 200.00|7140 50.00|8800 1,150.00(借)");
  EXPECT_EQ(cells(page, rowY(2)), "3040 累    计|5540 3,200.00|7140 50.00");
  EXPECT_EQ(cells(page, rowY(3)), "940 12|1240 31|3040 本月发生|8800 1,150.00(借)");
  EXPECT_EQ(cells(page, rowY(4)), "3040 累    计");
  EXPECT_EQ(page.lines.back().y1, 3705);

  // No prints nothing more.
  const size_t jobs = recordings().size();
  print(Answer::No);
  EXPECT_EQ(recordings().size(), jobs);
}

TEST_F(LedgerPrintTest, PrintAllDetailLedgersIsOneJobPerAccountOfTheMonthInUse) {
  Month may{2008, 5, chart()}, jun{2008, 6, chart()};
  may.entries = {{3, "20101", 100, 0, 1}, {4, "1010101", 0, 20, 2}};
  jun.entries = {{3, "20101", 7, 0, 1}};
  start({may, jun});
  useMonth(1, false);
  LedgerWindow& w = open("cd44");
  ASSERT_EQ(rows(w.bk).size(), 2);
  printAll(QStringLiteral("打印明细账"), Answer::No);
  EXPECT_TRUE(recordings().empty());

  printAll(QStringLiteral("打印明细账"), Answer::Yes);
  ASSERT_EQ(recordings().size(), 2u);
  for (const auto& job : recordings()) {
    EXPECT_TRUE(job->ended);
    ASSERT_EQ(job->pageCount(), 1);  // no empty sheet before the account's first page
  }
  const RecordedPage& one = recordings()[0]->page(0);
  EXPECT_EQ(cells(one, 570), "4900 零用明细账");
  EXPECT_EQ(cells(one, 2340), "940 5|3400 上月结转|8800 500.00(贷)");
  EXPECT_EQ(cells(one, rowY(2)), "1580 0|2740 本月合计|7140 20.00|8800 520.00(贷)");
  EXPECT_EQ(cells(one, rowY(3)), "1580 0|2740 累    计|7140 20.00");
  const RecordedPage& two = recordings()[1]->page(0);
  EXPECT_EQ(cells(two, rowY(3)), "1580 0|2740 累    计|5540 400.00|7140 100.00");
  EXPECT_EQ(lastTextY(two), rowY(3));  // May alone, not June
  // Each job is named after its ledger.
  EXPECT_EQ(recordings()[0]->jobName, QStringLiteral("明细账-1010101零用"));
  EXPECT_EQ(recordings()[1]->jobName, QStringLiteral("明细账-20101甲公司"));
}

TEST_F(LedgerPrintTest, WithoutAPrinterPrintAllWritesOneFileAndOneLedgerAFileNamedAfterIt) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists; nothing is sent to it";
  Month may{2008, 5, chart()};
  may.entries = {{3, "20101", 100, 0, 1}, {4, "1010101", 0, 20, 2}};
  start({may});
  open("cd44");
  useRealPrinter();
  printAll(QStringLiteral("打印明细账"), Answer::Yes);
  pick(0);
  print(Answer::Yes);
  EXPECT_EQ(QDir::current().entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
            QStringList({QStringLiteral("明细账-1010101零用-1.pdf"), QStringLiteral("明细账（全部）-1.pdf")}));
  const QStringList pages =
      pdfText(QStringLiteral("明细账（全部）-1.pdf")).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("零用明细账")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("甲公司明细账")));
}

TEST_F(LedgerPrintTest, PrintAllDetailLedgersPrintsAnAccountWithoutLinesWithItsOpeningRowOnly) {
  start({{2008, 5, chart()}});
  open("cd44");
  printAll(QStringLiteral("打印明细账"), Answer::Yes);
  ASSERT_EQ(recordings().size(), 2u);
  EXPECT_EQ(lastTextY(recordings()[0]->page(0)), 2340);
  EXPECT_EQ(cells(recordings()[1]->page(0), 2340), "940 5|3400 上月结转|8800 0.00(借)");
}

TEST_F(LedgerPrintTest, PrintAllGeneralLedgersIsOneJobAndGivesTheMonthInUseBack) {
  std::vector<Acc> c = chart();
  Month nov{2008, 11, c}, dec{2008, 12, c}, jan{2009, 1, c};
  dec.chart[3].md = 9;
  // December's chart holds one account more, ahead of 102: its accounts lie one record further on.
  dec.chart.insert(dec.chart.begin() + 3, {"10102", QStringLiteral("外币"), 0, 0, 5});
  start({nov, dec, jan});
  useMonth(1, false);
  const Globals before = G();
  LedgerWindow& w = open("cd42");
  ASSERT_EQ(rows(w.bk).size(), 3);
  printAll(QStringLiteral("打印总分类账"), Answer::Yes);
  ASSERT_EQ(recordings().size(), 1u);
  const PrintRecording& job = *recordings()[0];
  ASSERT_EQ(job.pageCount(), 3);
  EXPECT_EQ(cells(job.page(1), 1270), "7900 账户名称：102银行存款");
  // November and December; the run stops before January.
  EXPECT_EQ(cells(job.page(1), rowY(3)), "940 12|1240 31|3040 本月发生|5540 9.00|8800 1,009.00(借)");
  EXPECT_EQ(lastTextY(job.page(1)), rowY(4));
  const Globals& g = G();
  EXPECT_EQ(std::tuple(g.CurrentYear, g.CurrentMonth, g.AccountCount, g.ZhPath),
            std::tuple(before.CurrentYear, before.CurrentMonth, before.AccountCount, before.ZhPath));
  EXPECT_EQ(files().path(ZH_FILE), before.ZhPath);
  EXPECT_EQ(g.SelectedAccountCode, QStringLiteral("201"));
}

// A following month without a chart adds nothing and gets no file; a damaged amount in a following
// month's chart is named once the printout is done, and counts as 0.
TEST_F(LedgerPrintTest, PrintAllGeneralLedgersSkipsAMissingChartAndNamesADamagedOne) {
  std::vector<Acc> c = chart();
  Month oct{2008, 10, c}, nov{2008, 11, c}, dec{2008, 12, c};
  dec.chart[3].md = 7;
  start({oct, nov, dec});
  ASSERT_TRUE(QFile::remove(monthFilePath("ZH", 2008, 11)));
  {
    RecordFile zh;
    ASSERT_TRUE(zh.open(monthFilePath("ZH", 2008, 12), AccountRecord::Length));
    QByteArray record = zh.read(4);
    codec::setDouble(record, AccountRecord::At::MonthCredit, std::numeric_limits<double>::quiet_NaN());
    zh.write(4, record);
  }
  useMonth(1, false);
  open("cd42");
  dialogs->expectAsk(QStringLiteral("确实要全部打印吗？"), Answer::Yes)
      .expectAsk(QStringLiteral("金额数据已损坏：ZH2008.12 第4条记录，已按0计算。"), Answer::Ok);
  drive::click(vorn5().dy2);
  ASSERT_EQ(recordings().size(), 1u);
  const RecordedPage& page = recordings()[0]->page(1);
  EXPECT_EQ(cells(page, 1270), "7900 账户名称：102银行存款");
  EXPECT_EQ(cells(page, rowY(1)), "940 10|1240 31|3040 本月发生|8800 1,000.00(借)");
  EXPECT_EQ(cells(page, rowY(3)), "940 12|1240 31|3040 本月发生|5540 7.00|8800 1,007.00(借)");
  EXPECT_EQ(lastTextY(page), rowY(4));
  EXPECT_FALSE(dataFileExists("ZH2008.11"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The auxiliary ledgers, printed line by line.

namespace {

// The lines of a page from top to bottom as they read on paper, trimmed.
std::vector<std::string> paperLines(const RecordedPage& page) {
  std::vector<std::string> out;
  for (double y : page.rowTops()) out.push_back(Trim(page.rowText(y)).toStdString());
  return out;
}

const std::string Rule = QString(55, QChar(0x2500)).toStdString();

// A unit ledger entry of 10.00 debit on `day`, posted on 20101.
Entry unitEntry(int day, int number, const QString& unit = QStringLiteral("12")) {
  Entry e{day, "20101", 10, 0, number};
  e.sub = unit;
  e.kind = "x";
  return e;
}

Entry itemEntry(int day, int number, double debit, double credit) {
  Entry e{day, "20101", debit, credit, number};
  e.sub = "0003";
  e.kind = "z";
  return e;
}

}  // namespace

TEST_F(LedgerPrintTest, UnitLedgerFirstPageHeadAndOpeningRow) {
  Month dec{2008, 12, chart()};
  dec.units = {{"12", QStringLiteral("甲单位"), -300}};
  start({dec});
  open("cd412");
  pick(0);
  print(Answer::No);
  EXPECT_EQ(lastRecording(), nullptr);
  print(Answer::Yes);
  ASSERT_NE(lastRecording(), nullptr);
  ASSERT_EQ(lastRecording()->pageCount(), 1);
  const RecordedPage& page = lastRecording()->page(0);
  const RecordedText* title = page.findText(QStringLiteral("应收应付辅助账"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 4600);
  EXPECT_TRUE(title->bold);
  const RecordedText* header = page.findContaining(QStringLiteral("单位：12"));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->text, QStringLiteral("单位：12   甲单位") + QString(9, ' '));
  EXPECT_EQ(header->x, 900);  // tab 11
  EXPECT_EQ(page.findText(QStringLiteral("单位：元"))->x, 88 * 90);
  EXPECT_EQ(page.findText(QStringLiteral("第    页"))->x, 112 * 90);
  const std::vector<std::string> lines = paperLines(page);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[6], Rule);
  EXPECT_EQ(lines[9].substr(0, 7), "2008.12");
  const RecordedText* opening = page.findText(QStringLiteral("月初余额"));
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(opening->x, 36 * 90);
  const std::vector<RecordedText> row = page.row(opening->y);
  EXPECT_EQ(row.back().text, QStringLiteral("          300.00(贷)"));
  EXPECT_EQ(row.back().x, 100 * 90);
  EXPECT_EQ(lines[10], Rule);
  // No line: the closing row follows the rule at once.
  EXPECT_EQ(lines[11], "合  计" + std::string(64, ' ') + "300.00(贷)");  // balance at tab 101, 16 places
}

TEST_F(LedgerPrintTest, UnitLedgerRunningOnShowsMonthEndBalancesAndRulesEveryFiveRows) {
  Month mar{2008, 3, chart()}, apr{2008, 4, chart()};
  mar.units = {{"12", QStringLiteral("甲单位"), 100}};
  for (int i = 1; i <= 7; ++i) mar.entries.push_back(unitEntry(5, i));
  for (int i = 1; i <= 5; ++i) apr.entries.push_back(unitEntry(6, i));
  apr.entries[4].credit = 25;  // the last line: debit 10, credit 25
  start({mar, apr});
  useMonth(1, true);
  LedgerWindow& w = open("cd412");
  pick(0);
  const QString shown = gridRow(7);
  print(Answer::Yes);
  EXPECT_EQ(gridRow(7), shown);  // the screen and the line tables stay as they were
  EXPECT_EQ(w.state.LineCount, 13);
  ASSERT_NE(lastRecording(), nullptr);
  const std::vector<std::string> lines = paperLines(lastRecording()->page(0));
  const std::vector<std::string> body(lines.begin() + 11, lines.end());
  ASSERT_EQ(body.size(), 12u + 3u + 1u);  // entries, rules, 合  计
  EXPECT_EQ(body[0], "2008.3.5   记      1    摘要           甲公司                      10.00");
  EXPECT_EQ(body[5], Rule);
  EXPECT_EQ(body[7], "2008.3.5   记      7    摘要           甲公司                      10.00                            170.00(借)");
  EXPECT_EQ(body[8], "2008.4.6   记      1    摘要           甲公司                      10.00");
  EXPECT_EQ(body[11], Rule);
  EXPECT_EQ(body[13], "2008.4.6   记      5    摘要           甲公司                      10.00            25.00           195.00(借)");
  EXPECT_EQ(body[14], Rule);
  EXPECT_EQ(lines.back(), "合  计                              120.00            25.00           195.00(借)");
}

TEST_F(LedgerPrintTest, UnitLedgerEntriesShowTheStartOfTheirSummariesAsStored) {
  Month mar{2008, 3, chart()};
  mar.units = {{"12", QStringLiteral("甲单位"), 0}};
  const QString summaries[] = {QStringLiteral("预付甲单位货款一批"), QStringLiteral("预付甲单位货款一批"),
                               QStringLiteral("付款"), QString(), QString()};
  for (int i = 0; i < 5; ++i) {
    Entry e = unitEntry(5, i + 1);
    e.summary = summaries[i];
    mar.entries.push_back(e);
  }
  start({mar});
  // Two summaries damaged on disk: a byte that leads no character, and one that is a character alone.
  {
    RecordFile pz;
    ASSERT_TRUE(pz.open(monthFilePath("PZ", 2008, 3), VoucherLineRecord::Length));
    const QByteArray damaged[] = {QByteArray::fromHex("cfd6ffbdf0"), QByteArray::fromHex("8041")};
    for (int k = 4; k <= 5; ++k) {
      QByteArray record = pz.read(k);
      const QByteArray& bytes = damaged[k - 4];
      record.replace(VoucherLineRecord::At::Summary, bytes.size(), bytes);
      pz.write(k, record);
    }
  }
  open("cd412");
  pick(0);
  print(Answer::Yes);
  ASSERT_NE(lastRecording(), nullptr);
  QStringList printed;
  for (const RecordedText& t : lastRecording()->page(0).texts)
    if (t.x == 34 * 90) printed << t.text;  // tab 35
  EXPECT_EQ(printed, QStringList({QStringLiteral("预付甲单位货款"), QStringLiteral("预付甲单位货款"),
                                  QStringLiteral("付款     "), QStringLiteral("现\uFFFD金    "),
                                  QStringLiteral("\u20ACA     ")}));
}

// Entries on two accounts whose 11-character names differ only in their last characters name their accounts apart
// in the account column, inside it before the debit's column and not below the smallest print size.
TEST_F(LedgerPrintTest, UnitLedgerEntriesNameTheirAccountsApart) {
  const QString names[] = {QStringLiteral("在职教职工基本工资津贴"), QStringLiteral("在职教职工基本工资补贴")};
  Month mar{2008, 3, {{"201", QStringLiteral("应付账款")}, {"20101", QStringLiteral("基本支出（人员与公用）")},
                      {"2010101", names[0], 0, 0, 0, 0, 0, 0, "x"}, {"2010102", names[1], 0, 0, 0, 0, 0, 0, "x"}}};
  mar.units = {{"12", QStringLiteral("甲单位"), 0}};
  for (int i = 0; i < 2; ++i) {
    Entry e = unitEntry(5, i + 1);
    e.code = i == 0 ? "2010101" : "2010102";
    mar.entries.push_back(e);
  }
  start({mar});
  open("cd412");
  pick(0);
  print(Answer::Yes);
  ASSERT_NE(lastRecording(), nullptr);
  QStringList printed;
  for (const RecordedText& t : lastRecording()->page(0).texts) {
    if (t.x != 49 * 90) continue;  // tab 50
    printed << t.text;
    EXPECT_GE(t.fontSize, SmallestPrintPoints);
    EXPECT_LE(t.x + PrintDevice::widthOf(t.text, t.fontSize), 66 * 90 - ClearOfRule) << t.text.toStdString();
  }
  ASSERT_EQ(printed.size(), 2);
  EXPECT_NE(printed[0], printed[1]);
  EXPECT_TRUE(printed[0].endsWith(QStringLiteral("津贴"))) << printed[0].toStdString();
  EXPECT_TRUE(printed[1].endsWith(QStringLiteral("补贴"))) << printed[1].toStdString();
}

// Entries in a row print their own date and number, also where they repeat the entry before's and where a day
// out of the calendar (a damaged file) would run into the month's digits.
TEST_F(LedgerPrintTest, UnitLedgerEntriesPrintTheirOwnDateAndNumber) {
  Month mar{2008, 3, chart()};
  mar.units = {{"12", QStringLiteral("甲单位"), 0}};
  const struct {
    int voucherMonth, day, number;
  } entries[] = {{5, 100, 7}, {6, 0, 7}, {6, 0, 8}, {0, 1, 8}, {3, 1, 70}};
  for (const auto& e : entries) {
    Entry entry = unitEntry(e.day, e.number);
    entry.voucherMonth = e.voucherMonth;
    mar.entries.push_back(entry);
  }
  start({mar});
  open("cd412");
  pick(0);
  print(Answer::Yes);
  ASSERT_NE(lastRecording(), nullptr);
  QStringList dates, numbers;
  for (const RecordedText& t : lastRecording()->page(0).texts) {
    if (t.x == 10 * 90 && t.text.count(QLatin1Char('.')) == 2) dates << t.text;  // tab 11, an entry's date
    if (t.x == 28 * 90) numbers << t.text;                                       // tab 29
  }
  EXPECT_EQ(dates, QStringList({"2008.5.100", "2008.6.0", "2008.6.0", "2008.3.1", "2008.3.1"}));
  EXPECT_EQ(numbers, QStringList({" 7 ", " 7 ", " 8 ", " 8 ", " 70 "}));
}

TEST_F(LedgerPrintTest, UnitLedgerPageHoldsFiftyEntries) {
  Month may{2008, 5, chart()};
  may.units = {{"12", QStringLiteral("甲单位"), 0}};
  for (int i = 1; i <= 55; ++i) may.entries.push_back(unitEntry(i % 28 + 1, i));
  start({may});
  open("cd412");
  pick(0);
  print(Answer::Yes);
  const PrintRecording* job = lastRecording();
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->pageCount(), 2);
  const std::vector<std::string> one = paperLines(job->page(0));
  ASSERT_EQ(one.size(), 11u + 60u + 2u);  // head, 50 entries in ten groups, carry and rule
  EXPECT_NE(one[11 + 58].find("   50   "), std::string::npos);
  EXPECT_EQ(one[11 + 59], Rule);
  EXPECT_EQ(one[71], "过次页                              500.00                            500.00(借)");
  EXPECT_EQ(one[72], Rule);
  const std::vector<std::string> two = paperLines(job->page(1));
  EXPECT_EQ(two[2], "应收应付辅助账");
  EXPECT_NE(job->page(1).findText(QStringLiteral("单位：12   甲单位") + QString(9, ' ')), nullptr);
  EXPECT_EQ(two[9], "承前页                              500.00                            500.00(借)");
  EXPECT_EQ(two[10], Rule);
  EXPECT_NE(two[11].find("   51   "), std::string::npos);
  EXPECT_EQ(two[16], Rule);
  EXPECT_EQ(two[17], "合  计                              550.00                            550.00(借)");
  EXPECT_EQ(two.size(), 18u);
}

TEST_F(LedgerPrintTest, UnitLedgerAcrossAYearEndEndsBothMonthsOfTheSameNumber) {
  std::vector<Month> months;
  for (int k = 0; k < 13; ++k) months.push_back({2008 + (k + 2) / 12, (k + 2) % 12 + 1, chart()});
  months[0].units = {{"12", QStringLiteral("甲单位"), 0}};
  months[0].entries = {unitEntry(5, 1)};
  months[12].entries = {unitEntry(5, 2)};
  ASSERT_EQ(std::pair(months[12].year, months[12].month), std::pair(2009, 3));
  start(months);
  useMonth(1, true);
  open("cd412");
  pick(0);
  print(Answer::Yes);
  ASSERT_NE(lastRecording(), nullptr);
  const std::vector<std::string> lines = paperLines(lastRecording()->page(0));
  EXPECT_NE(lines[11].find("10.00(借)"), std::string::npos);
  EXPECT_EQ(lines[11].substr(0, 8), "2008.3.5");
  EXPECT_NE(lines[12].find("20.00(借)"), std::string::npos);
  EXPECT_EQ(lines[12].substr(0, 8), "2009.3.5");
}

TEST_F(LedgerPrintTest, ItemLedgerMonthTotalsAndYearToDate) {
  Month mar{2008, 3, chart()}, apr{2008, 4, chart()};
  mar.items = {{"0003", QStringLiteral("差旅费"), "20101", 800, 300}};
  for (int i = 1; i <= 5; ++i) mar.entries.push_back(itemEntry(i, i, 10, 0));
  apr.entries = {itemEntry(2, 1, 0, 7)};
  start({mar, apr});
  useMonth(1, true);
  open("cd414");
  pick(0);
  print(Answer::Yes);
  ASSERT_NE(lastRecording(), nullptr);
  const RecordedPage& page = lastRecording()->page(0);
  EXPECT_NE(page.findText(QStringLiteral("费用损益辅助账")), nullptr);
  EXPECT_NE(page.findContaining(QStringLiteral("项目：0003 甲公司-差旅费")), nullptr);
  EXPECT_NE(page.findText(QStringLiteral("          500.00(借)")), nullptr);
  const std::vector<std::string> lines = paperLines(page);
  const std::vector<std::string> body(lines.begin() + 11, lines.end());
  ASSERT_EQ(body.size(), 11u);
  EXPECT_EQ(body[5], Rule);
  EXPECT_EQ(body[6], "本月合计                                50.00                            550.00(借)");
  EXPECT_EQ(body[7], "2008.4.2   记      1    摘要           甲公司                                        7.00");
  EXPECT_EQ(body[8], "本月合计                                                  7.00           543.00(借)");  // April alone
  EXPECT_EQ(body[9], Rule);
  EXPECT_EQ(body[10], "累    计                               850.00           307.00           543.00(借)");
}

TEST_F(LedgerPrintTest, ItemLedgerContinuationPagesLabelTheItemAsTheFirstPage) {
  Month may{2008, 5, chart()};
  may.items = {{"0003", QStringLiteral("差旅费"), "20101"}};
  for (int i = 1; i <= 60; ++i) may.entries.push_back(itemEntry(i % 28 + 1, i, 1, 0));
  start({may});
  open("cd414");
  pick(0);
  print(Answer::Yes);
  const PrintRecording* job = lastRecording();
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->pageCount(), 2);
  const RecordedText* header = job->page(0).findContaining(QStringLiteral("项目：0003 甲公司-差旅费"));
  ASSERT_NE(header, nullptr);
  EXPECT_NE(job->page(1).findText(header->text), nullptr);
  const std::vector<std::string> two = paperLines(job->page(1));
  EXPECT_EQ(two[9], "承前页                               50.00                             50.00(借)");
}

namespace {

// The head lines of a ledger page (everything above the column heads) for accounts whose names fill their
// stored width: every text ends clear inside the table's right rule and the printable area, at a readable
// size, keeping its label and code; and no two texts of the page run into each other.
struct HeadCase {
  const char* command;
  const char* account;  // the row of the chooser that holds it
  std::vector<QString> lines;  // the start each account line keeps
};

void PrintTo(const HeadCase& c, std::ostream* out) { *out << c.command << "-" << c.account; }

class LedgerHeadLinesTest : public LedgerPrintTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(LedgerHeadLinesTest, AccountLinesOfFullWidthStayInsideTheRightRule) {
  const HeadCase& c = GetParam();
  const QString full1(11, QChar(0x94F6)), full2(11, QChar(0x884C)), full3(11, QChar(0x6237));
  Month may{2008, 5,
            {{"102", full1, 1000, 0, 0, 0, 0, 0},
             {"10201", full2, 1000, 0, 0, 0, 0, 0},
             {"1020101", full3, 1000, 0, 0, 0, 0, 0},
             {"10202", full3, 1000, 0, 0, 0, 0, 0, " ", "R"},
             {"10203", full3, 1000, 0, 0, 0, 0, 0}}};
  may.entries = {{3, "1020101", 99999999.99, 0, 1}, {4, "1020101", 0, 99999999.99, 2}, {5, "10202", 0, 1, 3}};
  start({may});
  G().UnitName = QString(16, QChar(0x9F8D));
  LedgerWindow& w = open(c.command);
  int row = 0;
  while (row < w.bk->count() && !drive::rowText(w.bk, row).contains(QLatin1String(c.account))) ++row;
  ASSERT_LT(row, w.bk->count());
  if (QString::fromLatin1(c.command) == "cd45")
    pickJournal(row);
  else
    pick(row);
  print(Answer::Yes);
  const PrintRecording* job = lastRecording();
  ASSERT_NE(job, nullptr);
  const RecordedPage& page = job->page(0);
  const double right = std::min(ledger::ledgerPageTable().right(), job->pageRight);
  for (const RecordedText& t : page.texts) {
    if (t.y >= 1730) continue;  // the column heads and rows below
    EXPECT_LE(t.x + PrintDevice::widthOf(Trim(t.text), t.fontSize), right) << t.text.toStdString();
    EXPECT_GE(t.fontSize, SmallestPrintPoints) << t.text.toStdString();
  }
  for (const QString& start : c.lines) {
    const RecordedText* line = page.findContaining(start);
    ASSERT_NE(line, nullptr) << start.toStdString();
    EXPECT_TRUE(line->text.startsWith(start)) << line->text.toStdString();
  }
  EXPECT_EQ(touchingTexts(*job), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    , LedgerHeadLinesTest,
    ::testing::Values(HeadCase{"cd44", "1020101", {QStringLiteral("总账账户：102  "), QStringLiteral("明细账户：10201")}},
                      HeadCase{"cd44", "10203", {QStringLiteral("总账账户：102")}},
                      HeadCase{"cd45", "10202", {QStringLiteral("明细账户：10202")}}));

}  // namespace

// A unit's or item's ledger is named after the whole name it has, not the start that the chooser shows.
TEST_F(LedgerPrintTest, AuxiliaryLedgerPrintoutsAreNamedWithTheWholeName) {
  const QString unit = QStringLiteral("临江市第一中心小学校办工厂供销部"), item = QStringLiteral("办公设备日常维修");
  Month dec{2008, 12, chart()};
  dec.units = {{"12", unit, -300}};
  dec.items = {{"0003", item, "20101"}};
  start({dec});
  for (const auto& [command, name] : {std::pair("cd412", QStringLiteral("应收应付辅助账-12") + unit),
                                      std::pair("cd414", QStringLiteral("费用损益辅助账-0003") + item)}) {
    SCOPED_TRACE(command);
    LedgerWindow& w = open(command);
    pick(0);
    print(Answer::Yes);
    ASSERT_NE(lastRecording(), nullptr);
    EXPECT_EQ(lastRecording()->jobName, name);
    drive::click(w.an2);
    drive::click(w.an3);
  }
}
