// The payroll tables of the three levels filled for several sheets and printed through the table window's
// print button: every row once, nothing outside the printable area, the sums those of the printed rows.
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
  static void definition() {
    payroll::Definition d = payroll::loadDefinition();
    for (int k = 1; k <= payroll::IncomeItems; ++k)
      d.itemName(k) = k <= Items ? QStringLiteral("项目%1").arg(k) : QString();
    for (int j = 1; j <= payroll::Deductions; ++j)
      d.deductionName(j) = j <= Cuts ? QStringLiteral("扣款%1").arg(j) : QString();
    payroll::storeDefinition(d);
  }
  // Figures of whole cents on every row of the level, as a calculation would leave them.
  static void figures(int level) {
    for (int r = 1; r < G().PayrollRecordCount; ++r) {
      PayrollRecord row = gx(r);
      if (row.RowCode.trimmed().size() != 2 * level) continue;
      row.Gross = 0;
      for (int k = 1; k <= Items; ++k) row.Gross += row.IncomeItem[size_t(k)].Result = 100 * k + r + 0.25;
      row.Net = row.Gross;
      for (int j = 1; j <= Cuts; ++j) row.Net -= row.Deduction[size_t(j)].Amount = 10.5 * j;
      writeRecord(GX_FILE, r, row);
    }
  }
  void printAndCheck();
};

void PayrollPrintoutsTest::printAndCheck() {
  const PrintoutCase& c = GetParam();
  unlock();
  structure(c.level, c.keys);
  definition();
  payroll::calculateMonth();
  figures(c.level);
  drive::trigger(&vorn2(), QString::fromLatin1(c.command));
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(static_cast<PayrollTablesWindow&>(vorn10()).dy1);
  ASSERT_NE(lastRecording(), nullptr);
  const PrintRecording& job = *lastRecording();
  expectEveryRowOnceInside(job, c.keys, c.sheets);
  expectHeadOnEveryPage(job, c.title);
  // Written to a file, each level's table has a name of its own.
  const QString levels[] = {QStringLiteral("一级表"), QStringLiteral("二级表"), QStringLiteral("三级表")};
  EXPECT_EQ(job.jobName, c.title + QStringLiteral("-") + levels[c.level - 1]);

  // Each figure ends at the right edge of its column of 12, after code and name, in the body size.
  const RecordedText* total = job.findText(QStringLiteral("合计"));
  ASSERT_NE(total, nullptr);
  std::vector<double> rights;
  for (int col = 1; col <= Figures; ++col)
    rights.push_back((payroll::CodeColumns + payroll::NameColumns + payroll::FigureColumns * col) * 10 *
                     total->fontSize);
  const QString prefix = c.keys.first().left(1);
  expectColumnsAddUp(
      job, rights, [&prefix](const PrintedRow& r) { return r.text.contains(prefix); }, QStringLiteral("合计"));
}

TEST_P(PayrollPrintoutsTest, EveryRowOnceInsideThePageAndSumsOfTheRows) { printAndCheck(); }

// Where the printer's printable area ends sooner, nothing passes it either.
TEST_P(PayrollPrintoutsTest, TheSameOnAPrinterOfWiderMargins) {
  useRecordingPrinter(shorterSheetArea());
  printAndCheck();
}

INSTANTIATE_TEST_SUITE_P(
    Printouts, PayrollPrintoutsTest,
    ::testing::Values(
        PrintoutCase{"Employees", "cd743", 3, QStringLiteral("工资表"), numberedKeys(QStringLiteral("员"), 150), 3},
        PrintoutCase{"Teams", "cd742", 2, QStringLiteral("工资总表"), numberedKeys(QStringLiteral("组"), 120), 3},
        // A table of departments holds 99 rows at most: two sheets.
        PrintoutCase{"Departments", "cd741", 1, QStringLiteral("工资总表"), numberedKeys(QStringLiteral("部"), 99), 2}),
    [](const ::testing::TestParamInfo<PrintoutCase>& i) { return std::string(i.param.name); });

}  // namespace
