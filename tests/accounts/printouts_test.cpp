// The printed chart of accounts over several sheets, through the chart window's print button: every
// account, unit and item once, and nothing outside the printable area.
#include <gtest/gtest.h>

#include "accounts/chart_window.h"
#include "accounts/unit_item_list.h"
#include "chart_fixture.h"
#include "support/recorded_print.h"

namespace {

class ChartPrintouts;
using Case = PrintoutCase<ChartPrintouts>;

class ChartPrintouts : public ChartTest, public ::testing::WithParamInterface<Case> {
 public:
  static std::vector<Case> cases();
};

std::vector<Case> ChartPrintouts::cases() {
  constexpr int Level1 = 30, Subs = 29, Units = 60, Items = 60;  // 900 accounts: 300 rows of three
  QStringList keys = numberedKeys(QStringLiteral("科"), Level1 * (Subs + 1));
  keys << numberedKeys(QStringLiteral("单"), Units) << numberedKeys(QStringLiteral("项"), Items);
  return {
      {"ChartWithUnitsAndItems",
       [](ChartPrintouts& t) {
         std::vector<Acc> chart;
         int i = 0;
         for (int p = 1; p <= Level1; ++p) {
           const QString code = QString::number(100 + p);
           chart.push_back({code, numberedKey(QStringLiteral("科"), ++i)});
           for (int s = 1; s <= Subs; ++s)
             chart.push_back({code + QStringLiteral("%1").arg(s, 2, 10, QChar('0')), numberedKey(QStringLiteral("科"), ++i)});
         }
         t.setChart(chart);
         std::vector<units::UnitEntry> unitList;
         for (int u = 1; u <= Units; ++u)
           unitList.push_back({QStringLiteral("%1").arg(u, 4, 10, QChar('0')), numberedKey(QStringLiteral("单"), u), 0, {}, {}, {}});
         units::writeUnits(unitList);
         std::vector<units::ItemEntry> itemList;
         for (int k = 1; k <= Items; ++k)
           itemList.push_back({QStringLiteral("%1").arg(k, 4, 10, QChar('0')), numberedKey(QStringLiteral("项"), k), 0, 0, {}});
         units::writeItems(itemList);
       },
       [](ChartPrintouts& t) {
         t.run("cd11");
         t.dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
         drive::click(vorn3().dy1);
       },
       keys, nullptr},
  };
}

TEST_P(ChartPrintouts, EveryEntryOnceInsideThePage) { runPrintoutCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Chart, ChartPrintouts, ::testing::ValuesIn(ChartPrintouts::cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
