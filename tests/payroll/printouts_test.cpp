// The payroll tables of the three levels filled for several sheets and printed through the table window's
// print button: every row once, nothing outside the printable area, nothing a reader misreads, the sums those
// of the printed rows.
#include <functional>

#include "payroll/definition.h"
#include "payroll/payroll_month.h"
#include "payroll/payroll_rows.h"
#include "payroll/payroll_tables.h"
#include "payroll/payroll_tables_window.h"
#include "payroll_fixture.h"
#include "support/recorded_print.h"

namespace {

// Five income items and two deductions: nine figure columns with 应发合计 and 实发合计, a line of 132
// columns that needs a body smaller than 9 points.
constexpr int Items = 5, Cuts = 2, Figures = Items + Cuts + 2;

struct PrintoutCase {
  const char* name;
  const char* command;  // 741, 742 or 743
  int level;
  QString title;
  QStringList keys;  // the rows' names
  int sheets;
  int items = Items, cuts = Cuts;  // income items and deductions named
  bool widest = false;  // names of 8 full-width characters, item names of 8 bytes, figures of 12 characters
};

void PrintTo(const PrintoutCase& c, std::ostream* os) { *os << c.name; }

class PayrollPrintoutsTest : public PayrollTest, public ::testing::WithParamInterface<PrintoutCase> {
 protected:
  // The rows of the level, each named by its key, under as many parents as they need (at most 99 each), and
  // one row under each department or team, so that the table is a 工资总表.
  static void structure(int level, const QStringList& keys) {
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QStringList parents;
    for (int i = 0; i < keys.size(); ++i) {
      const QString last = two(i % 99 + 1);
      const QString code = level == 1   ? last
                           : level == 2 ? two(i / 99 + 1) + last
                                        : QStringLiteral("01") + two(i / 99 + 1) + last;
      for (int width = 2; width < code.size(); width += 2)
        if (!parents.contains(code.left(width))) {
          parents << code.left(width);
          ASSERT_EQ(payroll::addRow(code.left(width), QStringLiteral("上级")), payroll::StructureOutcome::Done);
        }
      ASSERT_EQ(payroll::addRow(code, keys[i]), payroll::StructureOutcome::Done) << code.toStdString();
      if (level < 3) {
        ASSERT_EQ(payroll::addRow(code + QStringLiteral("01"), QStringLiteral("下级")),
                  payroll::StructureOutcome::Done);
      }
    }
  }
  // The names of the figure columns, as the table heads them.
  static QStringList definition(const PrintoutCase& c) {
    // Names of 8 bytes ("项目０１") or short ones ("项目1").
    auto name = [&c](const char* kind, int k) {
      return c.widest ? QString::fromUtf8(kind) + QChar(0xFF10 + k / 10) + QChar(0xFF10 + k % 10)
                      : QString::fromUtf8(kind) + QString::number(k);
    };
    payroll::Definition d = payroll::loadDefinition();
    QStringList columns;
    for (int k = 1; k <= payroll::IncomeItems; ++k)
      columns << (d.itemName(k) = k <= c.items ? name("项目", k) : QString());
    columns << QStringLiteral("应发合计");
    for (int j = 1; j <= payroll::Deductions; ++j)
      columns << (d.deductionName(j) = j <= c.cuts ? name("扣款", j) : QString());
    columns << QStringLiteral("实发合计");
    payroll::storeDefinition(d);
    columns.removeAll(QString());
    return columns;
  }
  // Figures of whole cents on every row of the level, as a calculation would leave them; the widest each a
  // negative one of 12 characters, every one of its own.
  static void figures(const PrintoutCase& c) {
    for (int r = 1; r < G().PayrollRecordCount; ++r) {
      PayrollRecord row = gx(r);
      if (row.RowCode.trimmed().size() != 2 * c.level) continue;
      int f = 0;
      auto figure = [&](double ordinary) { return c.widest ? -99999999.99 + 10 * ++f + 0.01 * r : ordinary; };
      row.Gross = 0;
      for (int k = 1; k <= c.items; ++k) row.Gross += row.IncomeItem[size_t(k)].Result = figure(100 * k + r + 0.25);
      row.Gross = figure(row.Gross);
      row.Net = row.Gross;
      for (int j = 1; j <= c.cuts; ++j) row.Net -= row.Deduction[size_t(j)].Amount = figure(10.5 * j);
      row.Net = figure(row.Net);
      writeRecord(GX_FILE, r, row);
    }
  }
  // Prints the case's table and checks what every printout of it keeps.
  void printAndCheck();
  // Each figure ends at the right edge of its column of 12, after code and name, in the body size: the columns
  // of the screen.
  void expectTheScreensColumns();
};

// The sums as a reader checks them: each column found by its heading, on the heading's line (counted from the
// line of "编码") and ending where the heading ends; the figures there on the same line of each data row
// (counted from the line of its code) add up to the figure there of the row of "合计".
void expectSumsUnderTheHeadings(const PrintRecording& job, const QStringList& columns,
                                const std::function<bool(const PrintedRow&)>& isDataRow) {
  const RecordedText* top = job.findText(QStringLiteral("编码"));
  ASSERT_NE(top, nullptr);
  const double pitch = top->fontSize * 20;
  const std::vector<PrintedRow> rows = printedRows(job);
  const auto total = std::find_if(rows.begin(), rows.end(),
                                  [](const PrintedRow& r) { return r.text.trimmed().startsWith(QStringLiteral("合计")); });
  ASSERT_NE(total, rows.end());
  for (const QString& name : columns) {
    const RecordedText* head = job.page(0).findText(name);
    ASSERT_NE(head, nullptr) << name.toStdString();
    const double line = std::round((head->y - top->y) / pitch) * pitch;
    const double right = head->x + PrintDevice::widthOf(head->text, head->fontSize);
    auto figure = [&](const PrintedRow& r) {
      PrintedRow at;
      at.page = r.page;
      at.y = r.y + line;
      return std::llround(amountEndingAt(job, at, right) * 100);
    };
    long long cents = 0;
    for (const PrintedRow& r : rows)
      if (isDataRow(r)) cents += figure(r);
    EXPECT_EQ(cents, figure(*total)) << job.jobName.toStdString() << ": " << name.toStdString();
    EXPECT_NE(cents, 0) << name.toStdString();
  }
}

void PayrollPrintoutsTest::printAndCheck() {
  const PrintoutCase& c = GetParam();
  unlock();
  structure(c.level, c.keys);
  const QStringList columns = definition(c);
  payroll::calculateMonth();
  figures(c);
  drive::trigger(&vorn2(), QString::fromLatin1(c.command));
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(static_cast<PayrollTablesWindow&>(vorn10()).dy1);
  ASSERT_NE(lastRecording(), nullptr);
  const PrintRecording& job = *lastRecording();
  expectEveryRowOnceInside(job, c.keys, c.sheets);
  expectHeadOnEveryPage(job, c.title);
  expectRecordingsReadable();
  // Written to a file, each level's table has a name of its own.
  const QString levels[] = {QStringLiteral("一级表"), QStringLiteral("二级表"), QStringLiteral("三级表")};
  EXPECT_EQ(job.jobName, c.title + QStringLiteral("-") + levels[c.level - 1]);
  const QString prefix = c.keys.first().left(1);
  expectSumsUnderTheHeadings(job, columns, [&prefix](const PrintedRow& r) { return r.text.contains(prefix); });
}

void PayrollPrintoutsTest::expectTheScreensColumns() {
  ASSERT_NE(lastRecording(), nullptr);
  const PrintRecording& job = *lastRecording();
  const RecordedText* total = job.findText(QStringLiteral("合计"));
  ASSERT_NE(total, nullptr);
  std::vector<double> rights;
  for (int col = 1; col <= Figures; ++col)
    rights.push_back((payroll::CodeColumns + payroll::NameColumns + payroll::FigureColumns * col) * 10 *
                     total->fontSize);
  const QString prefix = GetParam().keys.first().left(1);
  expectColumnsAddUp(
      job, rights, [&prefix](const PrintedRow& r) { return r.text.contains(prefix); }, QStringLiteral("合计"));
}

TEST_P(PayrollPrintoutsTest, EveryRowOnceInsideThePageAndSumsOfTheRows) {
  printAndCheck();
  expectTheScreensColumns();
}

// Where the printer's printable area ends sooner, nothing passes it either.
TEST_P(PayrollPrintoutsTest, TheSameOnAPrinterOfWiderMargins) {
  useRecordingPrinter(shorterSheetArea());
  printAndCheck();
  expectTheScreensColumns();
}

INSTANTIATE_TEST_SUITE_P(
    Printouts, PayrollPrintoutsTest,
    ::testing::Values(
        PrintoutCase{"Employees", "cd743", 3, QStringLiteral("工资表"), numberedKeys(QStringLiteral("员"), 150), 3},
        PrintoutCase{"Teams", "cd742", 2, QStringLiteral("工资总表"), numberedKeys(QStringLiteral("组"), 120), 3},
        // A table of departments holds 99 rows at most: two sheets.
        PrintoutCase{"Departments", "cd741", 1, QStringLiteral("工资总表"), numberedKeys(QStringLiteral("部"), 99), 2}),
    [](const ::testing::TestParamInfo<PrintoutCase>& i) { return std::string(i.param.name); });

// Keys of 8 full-width characters, as many as a printed name shows: the prefix of 4 and the number in
// full-width digits.
QStringList fullWidthKeys(const QString& prefix, int n) {
  QStringList keys = numberedKeys(prefix, n);
  for (QString& key : keys)
    for (QChar& ch : key)
      if (ch.isDigit()) ch = QChar(0xFF10 + ch.digitValue());
  return keys;
}

// The widest the tables hold: more figure columns than a line takes at 7 points, negative figures of 12
// characters and sums of 15, names of 8 full-width characters and column names of 8 bytes. Each is read
// right: no type under 7 points, no two figures run together, nothing past the rules.
using PayrollWidestPrintoutsTest = PayrollPrintoutsTest;

TEST_P(PayrollWidestPrintoutsTest, ReadAsPrintedEveryRowOnceAndSumsUnderTheirHeadings) { printAndCheck(); }

INSTANTIATE_TEST_SUITE_P(
    Printouts, PayrollWidestPrintoutsTest,
    ::testing::Values(
        PrintoutCase{"Employees", "cd743", 3, QStringLiteral("工资表"), fullWidthKeys(QStringLiteral("职工名字"), 150), 3,
                     payroll::IncomeItems, payroll::Deductions, true},
        // The columns of the default definition: one line across the sheet.
        PrintoutCase{"EmployeesOnOneLine", "cd743", 3, QStringLiteral("工资表"), fullWidthKeys(QStringLiteral("职工名字"), 60),
                     2, 5, 6, true},
        PrintoutCase{"Teams", "cd742", 2, QStringLiteral("工资总表"), fullWidthKeys(QStringLiteral("班组名字"), 120), 3, 9,
                     3, true},
        PrintoutCase{"Departments", "cd741", 1, QStringLiteral("工资总表"), fullWidthKeys(QStringLiteral("科室名字"), 99),
                     2, payroll::IncomeItems, 0, true}),
    [](const ::testing::TestParamInfo<PrintoutCase>& i) { return std::string(i.param.name); });

}  // namespace
