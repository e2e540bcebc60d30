// What the summary tables and the two statements show: their named controls in their places, and the
// largest figures and longest names whole in their cells, with no two texts of a row running together.
#include <gtest/gtest.h>

#include "ledgers/ledger_fixture.h"
#include "statements/balance_sheet_window.h"
#include "statements/income_statement_window.h"
#include "statements/statement_fixture.h"
#include "statements/summary_window.h"
#include "support/screen_checks.h"

namespace {

const double Largest = 99999999.99;
const QString Name11(11, QChar(0x8D26));


// The account and unit tables: title, month line, heads, code, name and six amounts of rows 1 and 19, totals.
std::vector<screen::Place> summaryTablePlaces() {
  std::vector<screen::Place> places = {
      {"bq29", 0, 120, 12600, 450},   {"bq30", 7800, 600, 4200, 300},  {"bq27", 360, 900, 4200, 300},
      {"bq26", 5100, 900, 600, 300},  {"bq28", 6000, 900, 330, 300},   {"bq9", 240, 1260, 3000, 600},
      {"bq10", 3240, 1260, 2940, 300}, {"bq19", 6180, 1260, 2940, 300}, {"bq23", 9120, 1260, 2940, 300},
      {"bq20", 240, 6780, 3000, 300}, {"gd", 12060, 1860, 255, 4845},
  };
  for (int r : {1, 19}) {
    const int top = 1860 + 255 * (r - 1);
    places.insert(places.end(), {{QStringLiteral("bq1(%1)").arg(r), 240, top, 750, 255},
                                 {QStringLiteral("bq2(%1)").arg(r), 990, top, 2250, 255}});
    for (int k = 0; k < 6; ++k)
      places.push_back({QStringLiteral("bq%1(%2)").arg(3 + k).arg(r), 3240 + 1470 * k, top, 1470, 255});
  }
  for (int k = 0; k < 6; ++k) places.push_back({QStringLiteral("bq%1").arg(11 + k), 3240 + 1470 * k, 6780, 1470, 300});
  return places;
}

// The managed items' frame: the list of accounts, the month line, item row 1 and the totals.
const std::vector<screen::Place> ItemTablePlaces = {
    {"Fm1", 0, 0, 12600, 8200},      {"Li1", 360, 660, 3000, 6600},   {"wq5", 4300, 900, 2400, 300},
    {"wq9", 7000, 900, 600, 300},    {"wq10", 7900, 900, 330, 300},   {"wq1(1)", 3600, 1620, 1900, 300},
    {"wq2(1)", 5500, 1620, 1500, 300}, {"wq3(1)", 7000, 1620, 1500, 300}, {"wq4(1)", 8500, 1620, 1700, 300},
    {"lq4(1)", 10200, 1620, 1700, 300},
};

using SummaryScreenTest = LedgerTest;

TEST_F(SummaryScreenTest, EveryTableShowsItsLargestFiguresWhole) {
  Month may{2008, 5,
            {{"101", Name11, Largest, 0, Largest, -Largest, 0, 0, " ", " ", Largest},
             {"10101", Name11, 0, Largest, -Largest, Largest},
             {"1010101", Name11, Largest, 0, Largest, 0},
             {"504", Name11, 0, 0, 0, 0, 0, 0, "z"}}};
  may.units = {{"0001", QString(16, QChar(0x9F8D)), -Largest}};
  may.items = {{"0001", QString(16, QChar(0x8D39)), "504", Largest, 0}};
  may.entries = {{3, "504", -Largest, 0, 1, "a", "0001", "z"}, {4, "101", Largest, 0, 2, "b", "0001", "x"}};
  startWith({may});
  G().UnitName = QString(16, QChar(0x9F8D));
  for (const char* command : {"cd31", "CD32", "cd33", "cd411", "cd413"}) {
    SCOPED_TRACE(command);
    run(QString::fromLatin1(command));
    if (visibleWindow() == &vorn5()) pick(0);
    auto& w = static_cast<SummaryWindow&>(vorn9());
    ASSERT_EQ(visibleWindow(), &w);
    // The managed items' frame covers the window: what it shows is what the user reads.
    if (w.Fm1->isVisible()) drive::pickRow(w.Li1, 0);
    screen::expectPlaces(&w, w.Fm1->isVisible() ? ItemTablePlaces : summaryTablePlaces());
    screen::expectReadable(w.Fm1->isVisible() ? static_cast<QWidget*>(w.Fm1) : &w, QStringLiteral("vorn9-%1").arg(command));
    drive::click(w.Fm1->isVisible() ? w.an2 : w.an1);
    if (visibleWindow() == &vorn5()) drive::click(vorn5().an3);
  }
}

// The balance sheet's controls, in its frame, as designed: heads, grid rows 1 and 26, help, signatures, buttons.
std::vector<screen::Place> balanceSheetPlaces() {
  std::vector<screen::Place> places = {
      {"bq9", 4880, 0, 1815, 255},      {"bq10", 0, 240, 975, 255},       {"bq11", 960, 240, 3135, 225},
      {"bq12", 4920, 270, 1695, 225},   {"bq13", 10320, 240, 1095, 255},  {"gd", 11760, 480, 255, 6735},
      {"bq15", 7400, 7020, 2860, 1500}, {"Label3", 120, 7920, 1095, 255}, {"Label4", 2160, 7920, 1095, 255},
      {"Label5", 4320, 7920, 615, 255}, {"Label6", 6000, 7920, 615, 255}, {"an3", 10320, 7080, 975, 375},
      {"an2", 10320, 7440, 975, 375},   {"an1", 10320, 7800, 975, 375},
  };
  const int lefts[] = {0, 840, 2640, 4200, 5760, 6600, 8640, 10200};
  const int widths[] = {855, 1815, 1575, 1575, 855, 2055, 1575, 1575};
  for (int c = 1; c <= 8; ++c) {
    places.push_back({QStringLiteral("bq%1").arg(c), lefts[c - 1], 480, widths[c - 1], 255});
    for (int row : {1, 26})
      places.push_back({QStringLiteral("wb%1(%2)").arg(c).arg(row), lefts[c - 1], 720 + 240 * (row - 1), widths[c - 1], 270});
  }
  const int signatureLefts[] = {1230, 3270, 4890, 6570};
  for (int k = 1; k <= 4; ++k) places.push_back({QStringLiteral("wb%1").arg(10 + k), signatureLefts[k - 1], 7920, 855, 270});
  return places;
}

// The income statement's controls in its frame Fm1: title, heads, the three sections' lines 1 and 18,
// signatures, help and buttons.
std::vector<screen::Place> incomeStatementPlaces() {
  std::vector<screen::Place> places = {
      {"Fm1", 120, 0, 15015, 10935},      {"Label1", 6480, 720, 2535, 375},   {"bq10", 240, 1200, 1215, 375},
      {"bq11", 1440, 1200, 3135, 345},    {"bq12", 6960, 1200, 2055, 345},    {"Label5", 13800, 1200, 975, 255},
      {"Label12", 240, 1560, 4935, 375},  {"Label13", 5160, 1560, 4815, 375}, {"Label14", 9960, 1560, 4815, 375},
      {"Label44", 240, 9000, 1215, 255},  {"Label45", 2520, 9000, 1215, 255}, {"Label46", 5160, 9000, 615, 255},
      {"Label47", 7920, 9000, 615, 255},  {"bq15", 9960, 8880, 3375, 1740},   {"an3", 13800, 9000, 975, 375},
      {"an2", 13800, 9360, 975, 375},     {"an1", 13800, 9720, 975, 375},
  };
  const struct {
    int name, formula, year, nameWidth;
    const char* heads[3];
  } sections[] = {{240, 2280, 3720, 2055, {"Label2", "Label3", "Label4"}},
                  {5160, 7080, 8520, 1935, {"Label6", "Label7", "Label8"}},
                  {9960, 11880, 13320, 1935, {"Label9", "Label10", "Label11"}}};
  for (int c = 0; c < 3; ++c) {
    const auto& s = sections[c];
    places.insert(places.end(), {{s.heads[0], s.name, 1920, s.nameWidth, 375},
                                 {s.heads[1], s.formula, 1920, 1455, 375},
                                 {s.heads[2], s.year, 1920, 1455, 375}});
    for (int line : {1, 18}) {
      const int top = 2280 + 360 * (line - 1), height = line == 18 ? 405 : 365;
      const auto cell = [&](int column) { return QStringLiteral("wb%1(%2)").arg(3 * c + column).arg(line); };
      places.insert(places.end(), {{cell(1), s.name, top, s.nameWidth, height},
                                   {cell(2), s.formula, top, 1455, height},
                                   {cell(3), s.year, top, 1455, height}});
    }
  }
  const int signatureLefts[] = {1440, 3720, 5760, 8520};
  for (int k = 1; k <= 4; ++k) places.push_back({QStringLiteral("wb%1").arg(10 + k), signatureLefts[k - 1], 9000, 855, 270});
  return places;
}

class StatementScreenTest : public StatementTest {};

TEST_F(StatementScreenTest, BothStatementsShowTheirLargestFiguresWhole) {
  start("2008.05", {{"101", Largest, 0, 0, 0, 0, 0, Largest, 0},
                    {"201", 0, Largest, 0, 0, 0, 0, 0, Largest},
                    {"401", 0, 0, 0, Largest, 0, Largest},
                    {"501", 0, 0, -Largest, 0, -Largest, 0}});
  G().UnitName = QString(16, QChar(0x9F8D));
  BalanceSheetWindow& sheet = openBalanceSheet();
  screen::expectPlaces(&sheet, balanceSheetPlaces());
  screen::expectReadable(&sheet, "vorn12-definition");
  // No box lies over a label's text beside it: the signature labels before their boxes, the heads in a row.
  for (const auto& [text, box] : {std::pair(sheet.Label3, sheet.signature[1]), std::pair(sheet.Label4, sheet.signature[2]),
                                  std::pair(sheet.Label5, sheet.signature[3]), std::pair(sheet.Label6, sheet.signature[4])})
    EXPECT_LT(screen::textExtent(text).right, box->mapTo(&sheet, QPoint(0, 0)).x()) << text->text().toStdString();
  QLabel* const heads[] = {sheet.bq1, sheet.bq2, sheet.bq3, sheet.bq4, sheet.bq5, sheet.bq6, sheet.bq7, sheet.bq8};
  for (size_t c = 1; c < std::size(heads); ++c)  // neighbours share one border
    EXPECT_LE(heads[c - 1]->geometry().right(), heads[c]->geometry().left()) << heads[c]->objectName().toStdString();
  drive::click(sheet.an3);
  screen::expectReadable(&sheet, "vorn12-preview");
  drive::click(sheet.an1);
  IncomeStatementWindow& income = openIncomeStatement();
  screen::expectPlaces(&income, incomeStatementPlaces());
  screen::expectReadable(&income, "vorn16-definition");
  drive::click(income.an3);
  screen::expectReadable(&income, "vorn16-preview");
  drive::click(income.an1);
}

}  // namespace
