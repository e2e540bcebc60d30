// What the chart window shows in each mode: its named controls in their places, the widest codes, names
// and amounts whole in their controls, and no two texts of a row running into each other.
#include <gtest/gtest.h>

#include "accounts/chart_window.h"
#include "chart_fixture.h"
#include "support/screen_checks.h"

namespace {

const QString Name16(16, QChar(0x9F8D));  // a name of its full stored width
const QString Amount = QStringLiteral("-999999999.99");  // the widest amount of the books

// The account panel: the month line, the unit, the prompt above the list, the boxes and buttons.
const std::vector<screen::Place> AccountPanel = {
    {"Fm1", 0, 0, 12900, 8400},     {"Label1", 240, 150, 900, 300}, {"bb2", 1140, 150, 600, 300},
    {"bb19", 1740, 150, 300, 300},  {"bb3", 2040, 150, 400, 300},   {"bb20", 2440, 150, 300, 300},
    {"bq8", 3300, 150, 5000, 300},  {"bq9", 240, 540, 5400, 300},   {"Li1", 240, 900, 5800, 7200},
    {"bq3", 6300, 900, 1600, 300},  {"wb2", 8000, 870, 1800, 330},  {"bq2", 6300, 1380, 1600, 300},
    {"wb1", 8000, 1350, 3600, 330}, {"an1", 6300, 3900, 1300, 450}, {"an3", 10800, 3900, 1300, 450},
    {"Frame1", 6300, 4600, 6300, 3500}, {"bq1", 120, 120, 6000, 2400}, {"bq5", 120, 2700, 6000, 600},
};
const std::vector<screen::Place> BalanceBoxes = {
    {"bq4", 6300, 1860, 1600, 300},  {"wb3", 8000, 1830, 2400, 330}, {"bq6", 6300, 2340, 1600, 300},
    {"wb4", 8000, 2310, 2400, 330},  {"bq10", 6300, 2820, 1700, 300}, {"wb5", 8000, 2790, 2400, 330},
    {"bq11", 6300, 3300, 1700, 300}, {"wb6", 8000, 3270, 2400, 330},
};
const std::vector<screen::Place> FlagBoxes = {
    {"df3", 6300, 1860, 2800, 300}, {"dx1", 9200, 1830, 3000, 330},
    {"df4", 6300, 2340, 2800, 300}, {"dx2", 9200, 2310, 3000, 330},
};
const std::vector<screen::Place> AccountButtons = {{"an4", 7800, 3900, 1300, 450}, {"dy1", 9300, 3900, 1300, 450}};

// The units/items panel: the month line, title, grid, "合 计" and its total under their columns, the note.
std::vector<screen::Place> gridPanel(bool items) {
  std::vector<screen::Place> places = {
      {"fm2", 0, 0, 15060, 8400},     {"wf9", 240, 150, 600, 300},    {"Label6", 840, 150, 300, 300},
      {"wf10", 1140, 150, 400, 300},  {"Label7", 1540, 150, 300, 300}, {"wf11", 2400, 150, 5000, 300},
      {"wf13", 240, 540, 6000, 360},  {"Frame2", 60, 1000, 14940, 3720}, {"gd", 14625, 360, 300, 3300},
      {"wf7", 1860, 4780, 2970, 300}, {"wf8", 4950, 4780, 2490, 300}, {"wf12", 240, 5200, 6000, 300},
      {"wf14", 240, 5560, 6000, 300}, {"an5", 11200, 5110, 1300, 450},
  };
  // The expense-managed accounts beside the grid, for the items only.
  if (items) places.insert(places.end(), {{"wf15", 6600, 4780, 2400, 300}, {"Li4", 6600, 5110, 4200, 2300}});
  const int widths[] = {1740, 3090, 2490, 2835, 2655, 1755};
  int left = 60;
  for (int c = 1; c <= 6; ++c) {
    places.push_back({QStringLiteral("wf%1").arg(c), left, 30, widths[c - 1], 300});
    for (int r : {1, 10}) places.push_back({QStringLiteral("we%1(%2)").arg(c).arg(r), left, 360 + 330 * (r - 1), widths[c - 1], 330});
    left += widths[c - 1];
  }
  return places;
}

template <class... Tables>
std::vector<screen::Place> joined(const Tables&... tables) {
  std::vector<screen::Place> all;
  (all.insert(all.end(), tables.begin(), tables.end()), ...);
  return all;
}

class ChartScreenTest : public ChartTest {
 protected:
  ChartWindow& w() { return vorn3(); }
  void leave() { drive::click(w().Fm1->isVisible() ? w().an3 : w().an5); }
};

TEST_F(ChartScreenTest, EveryModeShowsItsControlsInPlaceWithTheWidestEntriesWhole) {
  G().UnitName = Name16;
  const struct Mode {
    const char* command;
    std::vector<screen::Place> places;
    std::vector<screen::Fill> widest;
  } modes[] = {
      {"cd11", joined(AccountPanel, AccountButtons), {{"wb2", "1234567"}, {"wb1", Name16.left(11)}, {"bq8", {}}}},
      {"cd13", joined(AccountPanel, BalanceBoxes), {{"wb3", Amount}, {"wb4", Amount}, {"wb5", Amount}, {"wb6", Amount}}},
      {"cd17", joined(AccountPanel, std::vector<screen::Place>(FlagBoxes.begin(), FlagBoxes.begin() + 2)), {}},
      {"cd141", joined(AccountPanel, FlagBoxes), {}},
      {"cd142", gridPanel(false),
       {{"we1(1)", QString(4, QChar(0x9F8D))}, {"we2(1)", Name16}, {"we3(1)", Amount}, {"we4(1)", QString(15, QChar(0x8857))},
        {"we5(1)", QString(14, QChar(0x94F6))}, {"we6(1)", "123456789012345678"}, {"wf11", {}}}},
      {"cd143", gridPanel(true), {{"we2(1)", Name16.left(8)}, {"we4(1)", "12345678"}, {"we5(1)", Name16.left(11)}}},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.command);
    run(m.command);
    screen::expectPlaces(&w(), m.places);
    for (const screen::Place& p : m.places)
      EXPECT_TRUE(w().findChild<QWidget*>(p.name)->isVisibleTo(&w())) << p.name.toStdString();
    screen::expectFits(&w(), m.widest);
    screen::expectReadable(&w(), QStringLiteral("vorn3-%1").arg(m.command));
    leave();
  }
}

// The total of the unit balances, at its largest, stands whole after "合 计" and clear of it.
TEST_F(ChartScreenTest, TheLargestUnitTotalStandsWholeAfterItsCaption) {
  run("cd142");
  drive::setText(w().we1[1], "1");
  drive::enter(w().we1[1]);
  drive::setText(w().we3[1], Amount);
  drive::enter(w().we3[1]);
  EXPECT_EQ(w().wf8->text().trimmed(), QStringLiteral("-999,999,999.99"));
  EXPECT_EQ(w().wf7->text(), QStringLiteral("合 计"));
  screen::expectFits(&w(), {{"wf7", {}}, {"wf8", {}}});
  screen::expectNoTouchingTexts(&w());
  EXPECT_LT(screen::textExtent(w().wf7).right, screen::textExtent(w().wf8).left);
  screen::savePicture(&w(), QStringLiteral("vorn3-cd142-total"));
  leave();
}

}  // namespace
