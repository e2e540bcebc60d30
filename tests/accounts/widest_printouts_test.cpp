// The printed chart of accounts filled with the widest values its fields hold, through the chart window's
// print button: accounts of 7-digit codes and 11-character names over more than a sheet, units of 4-character
// codes and 16-character names, items of 4-character codes and 8-character names, the unit's name of 16
// characters. A reader reads it right.
#include <gtest/gtest.h>

#include "accounts/chart_window.h"
#include "accounts/unit_item_list.h"
#include "chart_fixture.h"
#include "support/widest_print.h"

namespace {

class ChartWidest;
using Case = WidestCase<ChartWidest>;

class ChartWidest : public ChartTest, public ::testing::WithParamInterface<Case> {
 public:
  static std::vector<Case> cases();
};

std::vector<Case> ChartWidest::cases() {
  return {
      {"ChartWithUnitsAndItems",
       [](ChartWidest& t) {
         G().UnitName = wideName(16, QChar(0x7000));
         std::vector<Acc> chart;
         for (int p = 1; p <= 10; ++p) {
           const QString code = QString::number(990 + p - 1);
           chart.push_back({code, wideName(11, QChar(char16_t(0x5000 + 16 * p)))});
           for (int s = 1; s <= 3; ++s) {
             const QString two = code + QString::number(96 + s);
             chart.push_back({two, wideName(11, QChar(char16_t(0x6000 + 16 * (3 * p + s))))});
             for (int d = 1; d <= 9; ++d)
               chart.push_back({two + QString::number(90 + d), wideName(11, QChar(char16_t(0x7000 + 16 * (27 * p + 9 * s + d))))});
           }
         }
         t.setChart(chart);
         std::vector<units::UnitEntry> unitList;
         for (int u = 1; u <= 60; ++u)
           unitList.push_back({QString::number(9900 + u), wideName(16, QChar(char16_t(0x5400 + 16 * u))), 0, {}, {}, {}});
         units::writeUnits(unitList);
         std::vector<units::ItemEntry> itemList;
         for (int k = 1; k <= 60; ++k)
           itemList.push_back({QString::number(9900 + k), wideName(8, QChar(char16_t(0x5800 + 16 * k))), 0, 0, {}});
         units::writeItems(itemList);
       },
       [](ChartWidest& t) {
         t.run("cd11");
         t.dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
         drive::click(vorn3().dy1);
       }},
  };
}

WIDEST_PRINTOUT_TESTS(ChartWidest, Chart);

}  // namespace
