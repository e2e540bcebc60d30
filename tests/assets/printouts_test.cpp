// The fixed-asset printouts that run over several sheets, filled for three sheets and printed through the
// window's print button: every row once, nothing outside the printable area, the totals the sum of the rows.
#include <gtest/gtest.h>

#include <functional>

#include "assets/asset_dates.h"
#include "assets/asset_fixture.h"
#include "support/card_dates.h"
#include "support/recorded_print.h"

namespace {

// Cards of 6000 over 5 years, so that every month's depreciation is 100.00 and the sums are sums of cents.
void putCard(int k, const QString& code, int department, int category, int life = 5, int startYear = 2008) {
  updateRecord<AssetCardRecord>(GZC_FILE, k, [&](AssetCardRecord& r) {
    r.AssetCode = code;
    r.AssetName = QStringLiteral("资产") + code;
    r.AssetModel = QStringLiteral("M-1");
    r.AssetUnit = QStringLiteral("台");
    r.AssetQuantity = 1;
    r.StartDate = dateOf(startYear, 4, 15);
    r.OriginalValue = 6000;
    r.ResidualRate = 0;
    r.LifeYears = life;
    r.DepreciationMethod = 1;
    r.AssetStatus = 1;
    r.AssetDepartment = department;
    r.AssetCategory = category;
  });
}

// List entries 1 .. n of departments or categories, named by their keys.
void putGroups(bool departments, const QStringList& names) {
  for (int i = 1; i <= names.size(); ++i)
    updateRecord<AssetCardRecord>(GZC_FILE, i, [&](AssetCardRecord& r) {
      (departments ? r.DepartmentListNo : r.CategoryListNo) = i;
      (departments ? r.DepartmentListName : r.CategoryListName) = names[i - 1];
    });
}

struct PrintoutCase {
  const char* name;
  QString head;                                       // the title on every page
  QStringList keys;                                   // one for each data row
  std::function<void(const QStringList& keys)> fill;  // lays the month's cards down
  std::function<void()> print;                        // prints through the window
  std::function<void(const PrintRecording&)> totals;  // the totals against the rows
};

void PrintTo(const PrintoutCase& c, std::ostream* os) { *os << c.name; }

class AssetPrintoutsTest : public AssetTest, public ::testing::WithParamInterface<PrintoutCase> {
 public:
  using AssetTest::setCounts;

 protected:
  void printAndCheck() {
    const PrintoutCase& c = GetParam();
    c.fill(c.keys);
    dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
    c.print();
    ASSERT_NE(lastRecording(), nullptr);
    const PrintRecording& job = *lastRecording();
    expectEveryRowOnceInside(job, c.keys, 3);
    expectHeadOnEveryPage(job, c.head);
    c.totals(job);
  }
};

// Group rows by department or category: 99 groups and "其他", the most a table holds, on pages of 36 rows.
PrintoutCase groupedTable(const char* name, const char* command, bool byDepartment) {
  return {name,
          QStringLiteral("固定资产折旧表"),
          numberedKeys(QStringLiteral("G"), 99) << QStringLiteral("其他"),
          [byDepartment](const QStringList& keys) {
            const int groups = int(keys.size()) - 1;
            putGroups(byDepartment, keys.mid(0, groups));
            for (int k = 1; k <= groups; ++k)
              putCard(k, QStringLiteral("C%1").arg(k, 3, 10, QLatin1Char('0')), byDepartment ? k : 0,
                      byDepartment ? 0 : k);
            putCard(groups + 1, QStringLiteral("C900"), 0, 0);           // in no group: 其他
            putCard(groups + 2, QStringLiteral("C901"), 1, 1, 1, 2006);  // fully depreciated
            AssetPrintoutsTest::setCounts(groups + 3, byDepartment ? 1 : groups + 1, byDepartment ? groups + 1 : 1);
          },
          [command] {
            drive::trigger(&vorn2(), QString::fromLatin1(command));
            drive::click(vorn11().dy1);
          },
          [](const PrintRecording& job) {
            // 原值, 累计折旧, 净值, 本月折旧: the group rows and the fully depreciated assets make the totals.
            expectColumnsAddUp(
                job, {3230 + 18 * 90, 5030 + 16 * 90, 6630 + 16 * 90, 8230 + 14 * 90},
                [](const PrintedRow& r) {
                  return r.text.contains(QStringLiteral("G")) || r.text.contains(QStringLiteral("其他")) ||
                         r.text.contains(QStringLiteral("附：已提足折旧"));
                },
                QStringLiteral("合计"));
          }};
}

// A register of 100 cards: 42 rows a page over three pages, the totals on the last.
PrintoutCase registerOf(const char* name, const char* command, bool ofADepartment) {
  return {name,
          QStringLiteral("固定资产台账"),
          numberedKeys(QStringLiteral("R"), 100),
          [ofADepartment](const QStringList& keys) {
            if (ofADepartment) putGroups(true, {QStringLiteral("总务科"), QStringLiteral("教务处")});
            for (int k = 1; k <= keys.size(); ++k) putCard(k, keys[k - 1], 1, 0);
            AssetPrintoutsTest::setCounts(int(keys.size()) + 1, 1, ofADepartment ? 3 : 1);
          },
          [command, ofADepartment] {
            drive::trigger(&vorn2(), QString::fromLatin1(command));
            if (ofADepartment) drive::pickRow(vorn11().Li1, 0);
            drive::click(vorn11().dy1);
          },
          [](const PrintRecording& job) {
            expectColumnsAddUp(
                job, {6630 + 15 * 90, 8130 + 14 * 90, 9530 + 14 * 90},
                [](const PrintedRow& r) { return r.text.contains(QStringLiteral("R")); }, QStringLiteral("合 计"));
          }};
}

TEST_P(AssetPrintoutsTest, EveryRowOnceInsideThePageAndTotalsOfTheRows) { printAndCheck(); }

// Where the printer's printable area ends sooner, the pages end sooner.
TEST_P(AssetPrintoutsTest, TheSameOnAPrinterOfWiderMargins) {
  useRecordingPrinter(shorterSheetArea());
  printAndCheck();
}

INSTANTIATE_TEST_SUITE_P(Printouts, AssetPrintoutsTest,
                         ::testing::Values(groupedTable("GroupedByDepartment", "CD542", true),
                                           groupedTable("GroupedByCategory", "cd543", false),
                                           registerOf("RegisterOfADepartment", "cd551", true),
                                           registerOf("RegisterOfAllAssets", "CD552", false)),
                         [](const ::testing::TestParamInfo<PrintoutCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
