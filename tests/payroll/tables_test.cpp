// The payroll tables (vorn10, commands 741 to 743): the lines of each level with the calculated
// figures, the table date and signature names kept in gxfs, and the printed table.
#include "common/amount_text.h"
#include "common/calendar.h"
#include "common/numbers.h"
#include "payroll/payroll_month.h"
#include "payroll/payroll_tables_print.h"
#include "payroll/payroll_tables_window.h"
#include "payroll_fixture.h"
#include "support/recorded_print.h"

namespace {

class PayrollTablesTest : public PayrollMonthTest {
 protected:
  PayrollTablesWindow& table(const char* menu) {
    drive::trigger(&vorn2(), QString::fromLatin1(menu));
    return static_cast<PayrollTablesWindow&>(vorn10());
  }
  // The figure of a row under the column named `name`, trimmed (empty when blank).
  static QString figure(const payroll::PayrollTable& t, const payroll::PayrollTableRow& row, const QString& name) {
    const auto it = std::find(t.columns.begin(), t.columns.end(), name);
    if (it == t.columns.end()) return QStringLiteral("<no column>");
    return AmountTextOrBlank(row.amounts[size_t(it - t.columns.begin())], 0, AmountStyle::Plain);
  }
  static QByteArray nameBytes(int record) { return dataFile(QStringLiteral("gxfs")).mid((record - 1) * 73 + 8, 6); }
  static QByteArray dataFile(const QString& name) {
    QFile f(QStringLiteral("财务数据库/") + name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
};

TEST_F(PayrollTablesTest, EachLevelListsItsRowsWithTheCalculatedFigures) {
  enterTheExample();
  calculate();
  PayrollTablesWindow& w = table("cd743");
  EXPECT_EQ(visibleWindow(), &w);
  EXPECT_EQ(w.bq1->text(), QStringLiteral("工资表"));
  EXPECT_EQ(w.bq3->text(), QStringLiteral("2009年12月"));
  const payroll::PayrollTable& t = w.Table;
  ASSERT_EQ(t.rows.size(), 2u);
  const payroll::PayrollTableRow& jia = t.rows[0];
  const std::pair<const char*, const char*> expected[] = {
      {"基本工资", "3809.52"}, {"交通补助", "150.00"}, {"应发合计", "3959.52"}, {"养老保险", "197.98"},
      {"所得税", "151.15"},    {"个人欠款", "80.50"},  {"实发合计", "3529.89"}, {"病假工资", ""},
      {"住房公积", ""}};
  for (auto& [name, value] : expected)
    EXPECT_EQ(figure(t, jia, QString::fromUtf8(name)), QString::fromUtf8(value)) << name;
  EXPECT_EQ(figure(t, t.total, QStringLiteral("应发合计")), QStringLiteral("6959.52"));
  EXPECT_EQ(figure(t, t.total, QStringLiteral("实发合计")), QStringLiteral("6319.89"));
  // Screen lines: code in 7 columns, name in 17, then 12 per figure; the sums last.
  const QStringList lines = listed(w.Li1);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("010101 甲") + QString(15, ' ') + QString(5, ' ') + "3809.52"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("010102 乙")));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("合计")));
  EXPECT_EQ(lines[0].size(), 7 + 16 + 12 * int(t.columns.size()));
  EXPECT_TRUE(w.bq4->text().startsWith(QStringLiteral("编码   名称") + QString(13, ' ') + QString(4, ' ') + "基本工资"));
  drive::click(w.an1);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_TRUE(w.Table.rows.empty()) << "the table is let go on leaving";

  PayrollTablesWindow& one = table("cd741");
  EXPECT_EQ(one.bq1->text(), QStringLiteral("工资总表"));
  ASSERT_EQ(one.Table.rows.size(), 2u);
  EXPECT_EQ(one.Table.rows[0].code + one.Table.rows[0].name, QStringLiteral("01办公室"));
  EXPECT_EQ(figure(one.Table, one.Table.rows[0], QStringLiteral("应发合计")), QStringLiteral("6959.52"));
  for (size_t c = 0; c < one.Table.columns.size(); ++c) EXPECT_TRUE(IsZeroAmount(one.Table.rows[1].amounts[c]));
  drive::click(one.an1);

  PayrollTablesWindow& two = table("cd742");
  EXPECT_EQ(two.bq1->text(), QStringLiteral("工资总表"));
  ASSERT_EQ(two.Table.rows.size(), 1u);
  EXPECT_EQ(two.Table.rows[0].code, QStringLiteral("0101"));
}

TEST_F(PayrollTablesTest, TheDayIsARealDateOfTheMonth) {
  enterTheExample();
  calculate();
  PayrollTablesWindow& w = table("cd743");
  drive::setText(w.wb1, "15");
  drive::enter(w.wb1);
  EXPECT_EQ(gxfs(1).PayrollTableDay, 15);
  EXPECT_TRUE(w.bq5->text().isEmpty());
  // A day past this month's end, a negative and no figure are refused with the notice naming the month's days.
  const int last = lastDayOfMonth(G().PayrollYear, G().PayrollMonth);
  const QString range = QStringLiteral("此栏取0至%1，所输入的数未取").arg(last);
  const struct {
    QString typed;
    QString said;
  } wrongs[] = {{QString::number(last + 1), range},
                {QStringLiteral("-1"), range},
                {QStringLiteral("1a"), QStringLiteral("此栏只取数，所输入的未取")}};
  for (const auto& wrong : wrongs) {
    SCOPED_TRACE(wrong.typed.toStdString());
    drive::setText(w.wb1, wrong.typed);
    drive::enter(w.wb1);
    EXPECT_EQ(w.bq5->text(), wrong.said);
    EXPECT_EQ(w.wb1->text(), QStringLiteral("15"));
    EXPECT_EQ(gxfs(1).PayrollTableDay, 15);
  }
  drive::setText(w.wb1, "");
  drive::focus(w.wb2);
  EXPECT_EQ(gxfs(1).PayrollTableDay, 0);

  // February's box names February's days: the day after its last is refused, its last taken.
  G().PayrollMonth = 2;
  const int february = lastDayOfMonth(G().PayrollYear, 2);
  PayrollTablesWindow& again = table("cd743");
  drive::setText(again.wb1, QString::number(february + 1));
  drive::enter(again.wb1);
  EXPECT_EQ(again.bq5->text(), QStringLiteral("此栏取0至%1，所输入的数未取").arg(february));
  EXPECT_EQ(gxfs(1).PayrollTableDay, 0);
  drive::setText(again.wb1, QString::number(february));
  drive::enter(again.wb1);
  EXPECT_EQ(gxfs(1).PayrollTableDay, february);
}

TEST_F(PayrollTablesTest, SignaturesAreKeptInThePeriodList) {
  enterTheExample();
  calculate();
  PayrollTablesWindow& w = table("cd743");
  drive::setText(w.wb2, QStringLiteral("张三"));
  drive::enter(w.wb2);
  EXPECT_EQ(QApplication::focusWidget(), w.dy1);
  drive::setText(w.wb3, QStringLiteral("李四"));
  drive::setText(w.wb4, QStringLiteral("王五"));
  drive::focus(w.wb1);
  EXPECT_EQ(nameBytes(2), QByteArray::fromHex("D5C5C8FD2020"));
  EXPECT_EQ(nameBytes(3), QByteArray::fromHex("C0EECBC42020"));
  EXPECT_EQ(nameBytes(4), QByteArray::fromHex("CDF5CEE52020"));
  EXPECT_EQ(gxfs(2).PeriodCountOrPending, 0);
  drive::click(w.an1);
  PayrollTablesWindow& again = table("cd741");
  EXPECT_EQ(again.wb2->text(), QStringLiteral("张三"));
  EXPECT_EQ(again.wb4->text(), QStringLiteral("王五"));
}

TEST_F(PayrollTablesTest, PrintingAnsweredNoPrintsNothingAndYesPrintsPagesOfFiftyLines) {
  payroll::addRow(QStringLiteral("0102"), QStringLiteral("二组"));
  for (int e = 1; e <= 118; ++e)
    payroll::addRow(QStringLiteral("01%1%2").arg(e <= 59 ? 1 : 2, 2, 10, QLatin1Char('0')).arg((e - 1) % 59 + 1, 2, 10,
                                                                                              QLatin1Char('0')),
                    QStringLiteral("员工%1").arg(e));
  payroll::calculateMonth();
  updateRecord<PayrollPeriodRecord>(GXFS_FILE, 1, [](PayrollPeriodRecord& r) { r.PayrollTableDay = 15; });
  PayrollTablesWindow& w = table("cd743");
  ASSERT_EQ(w.Table.rows.size(), 120u);
  drive::setText(w.wb2, QStringLiteral("张三"));
  drive::setText(w.wb3, QStringLiteral("李四"));
  drive::setText(w.wb4, QStringLiteral("王五"));

  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::No);
  drive::click(w.dy1);
  EXPECT_EQ(lastRecording(), nullptr);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("工资表"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);

  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy1);
  const PrintRecording* r = lastRecording();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->pageCount(), 3);
  const QString signatures = QStringLiteral("单位负责人：张三  复核：李四  制表：王五");
  for (int page = 0; page < 3; ++page) {
    const RecordedText* title = r->page(page).findText(QStringLiteral("工资表"));
    ASSERT_NE(title, nullptr) << page;
    EXPECT_EQ(title->fontSize, 16);
    EXPECT_TRUE(title->bold);
    EXPECT_NE(r->page(page).findText(QStringLiteral("2009年12月15日")), nullptr) << page;
    EXPECT_NE(r->page(page).findText(QStringLiteral("单位：元")), nullptr) << page;
    EXPECT_EQ(r->page(page).findText(QStringLiteral("合计")) != nullptr, page == 2) << page;
    EXPECT_EQ(r->page(page).findText(signatures) != nullptr, page == 2) << page;
  }
  // 50 lines on the first page: the codes of rows 1 to 50.
  int codes = 0;
  for (const RecordedText& t : r->page(0).texts)
    if (t.text.startsWith(QStringLiteral("01")) && t.text.size() == 6) ++codes;
  EXPECT_EQ(codes, 50);
  const RecordedText* line = r->page(0).findText(QStringLiteral("010101"));
  ASSERT_NE(line, nullptr);
  // The 13 columns of the default definition, 180 half-width columns, fit across the sheet in 8.5 points.
  EXPECT_TRUE(r->landscape);
  EXPECT_EQ(line->fontSize, 8.5);
  EXPECT_LE(w.Table.width() * 10 * line->fontSize, r->pageRight);
}

TEST_F(PayrollTablesTest, PrintedRowsReadAsTheLinesOnScreen) {
  enterTheExample();
  calculate();
  // A negative figure, a sum of zero and a name longer than the table shows.
  PayrollRecord yi = gx(Yi);
  yi.Deduction[1].Amount = -12.5;
  yi.RowName = QStringLiteral("乙之名字很长很长");
  writeRecord(GX_FILE, Yi, yi);
  PayrollRecord jia = gx(Jia);
  jia.IncomeItem[1].Result = -jia.IncomeItem[1].Result;
  writeRecord(GX_FILE, Jia, jia);
  PayrollTablesWindow& w = table("cd743");
  const QStringList lines = listed(w.Li1);
  ASSERT_EQ(lines.size(), 3);
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy1);
  ASSERT_TRUE(lastRecording() && lastRecording()->pageCount() == 1);
  const RecordedPage& page = lastRecording()->page(0);
  // Each printed line, its texts at their columns, is the screen line without its trailing blanks.
  const std::pair<QString, int> rows[] = {{QStringLiteral("010101"), 0}, {QStringLiteral("010102"), 1},
                                          {QStringLiteral("合计"), 2}};
  for (const auto& [code, line] : rows) {
    const RecordedText* first = page.findText(code);
    ASSERT_NE(first, nullptr) << code.toStdString();
    EXPECT_EQ(page.rowText(first->y), RTrim(lines[line])) << code.toStdString();
  }
  const RecordedText* heading = page.findText(QStringLiteral("编码"));
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(page.rowText(heading->y), RTrim(payroll::headingLine(w.Table)));
}

TEST_F(PayrollTablesTest, AnEarlierMonthShowsItsOwnTableAndDay) {
  enterTheExample();
  calculate();
  close();
  PayrollRecord jia = gx(Jia);
  jia.Gross = 1;  // January's own figure
  writeRecord(GX_FILE, Jia, jia);
  drive::trigger(&vorn2(), QStringLiteral("cd734"));
  drive::pickRow(drive::find<QListWidget>(&vorn2(), QStringLiteral("Li2")), 0);
  ASSERT_EQ(G().PayrollPastView, -1);
  PayrollTablesWindow& w = table("cd743");
  EXPECT_EQ(w.bq3->text(), QStringLiteral("2009年12月"));
  EXPECT_EQ(figure(w.Table, w.Table.rows[0], QStringLiteral("应发合计")), QStringLiteral("3959.52"));
  drive::setText(w.wb1, "31");
  drive::enter(w.wb1);
  EXPECT_EQ(gxfs(1).PayrollTableDay, 31);
  EXPECT_EQ(gxfs(2).PayrollTableDay, 0);
}

TEST_F(PayrollTablesTest, WhileTheCalculationIsPendingNoTableOpens) {
  enterTheExample();
  drive::trigger(&vorn2(), QStringLiteral("cd741"));
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(drive::text(drive::control(&vorn2(), QStringLiteral("wz1"))), QStringLiteral(" 未进行“工资计算”！"));
}

// A line of the table shrinks by half points down to 7 on an upright sheet; a wider one turns the sheet across,
// and one too wide even there spreads each row over as few lines as hold its figure columns at 7 points or
// more. The columns are as wide as the widest figure and a blank.
TEST(PayrollTableLayout, UprightAcrossThenAsFewLinesARowAsHoldItAtSevenPointsOrMore) {
  const double upright = fileSheetArea(false).width(), across = fileSheetArea(true).width();  // 11180, 16120
  struct Case {
    size_t columns;
    std::vector<double> figures;  // the sums'
    bool across;
    int figureColumns, perLine, lines;
    double body;
  };
  const Case cases[] = {
      {2, {}, false, 12, 2, 1, 9},                    // 48 columns
      {9, {}, false, 12, 9, 1, 8},                    // 132 columns: 8.47, where 8.5 would pass the edge
      {11, {}, false, 12, 11, 1, 7},                  // 156 columns: 7.17
      {12, {}, true, 12, 12, 1, 9},                   // 168 columns: 6.65 upright, 9.6 across
      {13, {}, true, 12, 13, 1, 8.5},                 // 180 columns: 8.96 across
      {17, {}, true, 12, 17, 1, 7},                   // 228 columns: 7.07 across
      {18, {}, true, 12, 9, 2, 9},                    // two lines of 132
      {26, {}, true, 12, 13, 2, 8.5},                 // the most: two lines of 180
      {26, {99999999.99}, true, 12, 13, 2, 8.5},      // 11 characters and a blank
      {26, {-99999999.99}, true, 13, 13, 2, 8},       // 12 characters: 193 columns, 194 with the rule
      {26, {0, 149999999998.5, -0.01}, true, 16, 9, 3, 9},  // 15 characters: two lines of 232 would take 6.5
  };
  for (const Case& c : cases) {
    payroll::PayrollTable t;
    t.columns.resize(c.columns);
    t.total.amounts = c.figures;
    const payroll::PrintedLayout l = payroll::printedLayout(t, upright, across);
    const std::string what = std::to_string(c.columns) + " columns, " + std::to_string(c.figures.size()) + " sums";
    EXPECT_EQ(l.across, c.across) << what;
    EXPECT_EQ(l.figureColumns, c.figureColumns) << what;
    EXPECT_EQ(l.perLine, c.perLine) << what;
    EXPECT_EQ(l.lines, c.lines) << what;
    EXPECT_EQ(l.body, c.body) << what;
  }
  // A figure of a row counts as one of the sums.
  payroll::PayrollTable t;
  t.columns.resize(2);
  t.rows.push_back({QStringLiteral("01"), QStringLiteral("甲"), {-1e12, 5}});
  t.total.amounts = {1, 5};
  EXPECT_EQ(payroll::printedLayout(t, upright, across).figureColumns, 18);  // "-1000000000000.00"
}

}  // namespace
