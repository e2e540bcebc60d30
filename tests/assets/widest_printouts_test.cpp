// The fixed-asset printouts filled with the widest values their fields hold, printed through the window's
// print button: the registers of a department, of a category and of all assets, and the depreciation tables
// grouped by department and by category. Codes of the 12 characters a card takes, names, models, units and
// group names filling their fields, the longest method name, quantities of 9 characters, and amounts as wide
// as each column's format lets the rows and the totals be. A reader reads each right.
#include <gtest/gtest.h>

#include "assets/asset_cards.h"
#include "assets/asset_fixture.h"
#include "assets/register_print.h"
#include "common/amount_text.h"
#include "common/ruled_table.h"
#include "support/card_dates.h"
#include "support/widest_print.h"

namespace {

class AssetWidest;
using Case = WidestCase<AssetWidest>;

class AssetWidest : public AssetTest, public ::testing::WithParamInterface<Case> {
 public:
  static std::vector<Case> cases();
  using AssetTest::setCounts;
};

// A card of the widest texts: a code of 12 characters, a name and a model of 20 bytes, the unit 平米, a
// quantity of 7 digits, the double declining balance method (the longest name).
void putWideCard(int k, double value, int life, int startYear, double residualRate, int department, int category,
                 int method = 3) {
  updateRecord<AssetCardRecord>(GZC_FILE, k, [&](AssetCardRecord& r) {
    r.AssetCode = QStringLiteral("ZC%1").arg(k, 10, 10, QLatin1Char('0'));
    r.AssetName = wideName(10, QChar(char16_t(0x6000 + 16 * k)));
    r.AssetModel = wideName(10, QChar(char16_t(0x6400 + 16 * k)));
    r.AssetUnit = QStringLiteral("平米");
    r.AssetQuantity = 1234567;
    r.StartDate = dateOf(startYear, 5, 31);
    r.OriginalValue = value;
    r.ResidualRate = residualRate;
    r.LifeYears = life;
    r.DepreciationMethod = method;
    r.AssetStatus = 1;
    r.AssetDepartment = department;
    r.AssetCategory = category;
  });
}

// Department and category entries 1 and 2, named with the 10 characters their fields hold.
void putWideGroups() {
  for (int i = 1; i <= 2; ++i)
    updateRecord<AssetCardRecord>(GZC_FILE, i, [&](AssetCardRecord& r) {
      r.DepartmentListNo = r.CategoryListNo = i;
      r.DepartmentListName = wideName(10, QChar(char16_t(0x6800 + 16 * i)));
      r.CategoryListName = wideName(10, QChar(char16_t(0x6C00 + 16 * i)));
    });
}

// Four cards of 222,222,222.22 over two years, a year gone: the value, the accumulated depreciation and the
// net value of each are 14 characters (222,222,222.22 and 111,111,111.11), and so are their totals. The
// first is depreciated straight line, so that its amounts are those; the others show the longest method.
void layRegister(AssetWidest&) {
  putWideGroups();
  for (int k = 1; k <= 4; ++k) putWideCard(k, 222222222.22, 2, 2007, 0, 1, 1, 1);
  AssetWidest::setCounts(5, 3, 3);
  updateRecord<AssetCardRecord>(GZC_FILE, 2, [](AssetCardRecord& r) { r.DepreciationMethod = 3; });
}

// Cards of the widest values the card's boxes take, half depreciated straight line over two years: a value of
// 999,999,999,999.99 twice and -999,999,999,999.99 once, with accumulated and net values of 18 and 19 characters,
// a month's depreciation of 17 and 18, and the quantity -99999999. Each register row as wide as a card makes it,
// its totals as wide as a row; the first department's group row the sum of two such cards.
void layWidestValues(AssetWidest&, int departments) {
  putWideGroups();
  for (int k = 1; k <= 3; ++k) {
    const int group = k == 2 ? 2 : 1;
    putWideCard(k, k == 2 ? -999999999999.99 : 999999999999.99, 2, 2007, 0, group, group, 1);
    updateRecord<AssetCardRecord>(GZC_FILE, k, [](AssetCardRecord& r) { r.AssetQuantity = -99999999; });
  }
  AssetWidest::setCounts(4, 3, departments);
}

// One group's card of 19,800,000,000.00 over ten years, five gone: 9,900,000,000.00 accumulated and net and
// 165,000,000.00 this month; and a fully depreciated card of 99,999,999.98 with half of it left. The totals
// are the widest the accumulated and net columns take (16 characters), the value 17 of its 18.
void layGroupedTable(AssetWidest&) {
  putWideGroups();
  putWideCard(1, 19800000000.00, 10, 2003, 0, 1, 1, 1);
  putWideCard(2, 99999999.98, 1, 2006, 0.5, 1, 1, 1);
  AssetWidest::setCounts(3, 3, 3);
}

std::vector<Case> AssetWidest::cases() {
  auto print = [](const char* command, bool pickGroup) {
    return [command, pickGroup](AssetWidest& t) {
      run(command);
      if (pickGroup) drive::pickRow(vorn11().Li1, 0);
      t.dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
      drive::click(vorn11().dy1);
    };
  };
  return {
      {"RegisterOfADepartment", layRegister, print("cd551", true)},
      {"RegisterOfACategory", layRegister, print("CD552", true)},
      {"RegisterOfAllAssets",
       [](AssetWidest& t) {
         layRegister(t);
         AssetWidest::setCounts(5, 1, 3);  // no categories: the register of all assets
       },
       print("CD552", false)},
      {"RegisterOfTheWidestValues", [](AssetWidest& t) { layWidestValues(t, 1); }, print("cd551", false)},
      {"GroupedByDepartment", layGroupedTable, print("CD542", false)},
      {"GroupedTableOfTheWidestValues", [](AssetWidest& t) { layWidestValues(t, 3); }, print("CD542", false)},
      {"GroupedByCategory", layGroupedTable, print("cd543", false)},
  };
}

WIDEST_PRINTOUT_TESTS(AssetWidest, Assets);

// The register's 合计 row at the widest sums a group holds: two cards of the widest value the card takes (13
// figures), and every card a register holds of it, of either sign. Each total stands within its column, clear of
// its rules, and its words read as the sum.
TEST(AssetRegisterTotals, StandWithinTheirColumnsAtTheWidestSums) {
  constexpr double Widest = 999999999999.99;
  struct Column {
    double left, right;  // its rules
    double AssetWindowState::* total;
  };
  const Column columns[] = {{6600, 8100, &AssetWindowState::TotalOriginalValue},
                            {8100, 9500, &AssetWindowState::TotalAccumulated},
                            {9500, 10900, &AssetWindowState::TotalMonthDepreciation}};
  for (const double sum : {2 * Widest, -2 * Widest, MaxAssetCards * Widest, -MaxAssetCards * Widest}) {
    SCOPED_TRACE(AmountText(sum).toStdString());
    AssetWindowState s;
    for (const Column& c : columns) s.*c.total = sum;
    RecordingPrintDevice device(QStringLiteral("固定资产台账"));
    printRegister(device, s, QStringLiteral(" "), ReportHeading{QStringLiteral("单位"), 2008, 5});
    const PrintRecording& job = device.recording();
    EXPECT_TRUE(readingFaults(job).isEmpty()) << readingFaults(job).join('\n').toStdString();
    EXPECT_TRUE(textsCrossedByRules(job).isEmpty()) << textsCrossedByRules(job).join('\n').toStdString();
    EXPECT_TRUE(touchingTexts(job).isEmpty()) << touchingTexts(job).join('\n').toStdString();
    // The row stands under the column heads of the one page: from 1995 to 2380.
    for (const Column& c : columns) {
      QString words;
      for (const RecordedText& t : job.page(0).texts) {
        const QString ink = t.text.trimmed();
        if (t.y < 1995 || t.y >= 2380 || ink.isEmpty()) continue;
        const double left = t.x + PrintDevice::widthOf(t.text.left(t.text.indexOf(ink)), t.fontSize);
        const double right = left + PrintDevice::widthOf(ink, t.fontSize);
        if (right <= c.left || left >= c.right) continue;
        EXPECT_GE(left, c.left + ClearOfRule / 2) << ink.toStdString();
        EXPECT_LE(right, c.right - ClearOfRule / 2) << ink.toStdString();
        EXPECT_GE(t.fontSize, SmallestPrintPoints) << ink.toStdString();
        words += ink;
      }
      EXPECT_EQ(words.toStdString(), AmountText(sum).toStdString()) << c.left;
    }
  }
}

}  // namespace
