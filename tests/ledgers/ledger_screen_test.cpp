// What the ledger window shows: the chooser and every kind of ledger page with its named controls in
// their places, and the largest amounts, balances and names whole in their cells, with no two texts of a
// row running into each other.
#include <gtest/gtest.h>

#include "ledgers/ledger_fixture.h"
#include "support/screen_checks.h"

namespace {

const std::vector<screen::Place> ChooserPlaces = {
    {"fm2", 2160, 600, 9495, 7335}, {"bq", 4920, 600, 3855, 255},  {"bk", 4920, 840, 4335, 5310},
    {"an3", 4920, 6120, 4335, 375}, {"dy2", 4920, 6480, 4335, 375}, {"bq37", 360, 1320, 3855, 735},
};

// The page and its grid: left and width of each column, the heading, opening, line and totals rows.
std::vector<screen::Place> pagePlaces() {
  std::vector<screen::Place> places = {
      {"Fm1", 120, 0, 11655, 8415},     {"wb10", 480, 480, 3975, 295},   {"bt1", 4560, 360, 2175, 375},
      {"dy1", 8520, 7440, 1095, 375},   {"kj", 0, 720, 11535, 7455},     {"bq14", 480, 120, 975, 255},
      {"bq32", 1440, 60, 3015, 390},   {"bq36", 4800, 225, 495, 255},   {"bb4", 5280, 225, 205, 255},
      {"bq38", 5490, 225, 305, 255},    {"bb5", 5775, 225, 255, 255},    {"bq15", 9600, 240, 975, 255},
      {"an2", 10200, 6720, 1095, 375},  {"gd", 11280, 960, 255, 5055},   {"bu1", 600, 6480, 735, 255},
      {"bu2", 600, 6720, 735, 255},     {"bu3", 600, 6960, 735, 255},    {"bu4", 1320, 6480, 3135, 255},
      {"bu5", 1320, 6720, 2535, 255},   {"bu6", 1320, 6960, 2535, 255},  {"bq20", 2520, 480, 3975, 495},
      {"bq10", 480, 5760, 6000, 495},
  };
  struct Column {
    int left, width;
    const char *heading, *opening, *line, *total;
  };
  const Column columns[] = {
      {0, 495, "bb1", "bb2", "wb0", "bb3"},         {480, 375, "bq16", "bq24", "bq1", nullptr},
      {840, 375, "bq17", "bq25", "bq2", nullptr},   {1200, 615, "bq18", "bq26", "bq3", nullptr},
      {1800, 735, "bq19", "bq27", "wb4", nullptr},  {2520, 2430, nullptr, "bq28", "bq5", nullptr},
      {4935, 1560, nullptr, "bq33", "wb9", nullptr}, {6480, 1575, "bq21", "bq29", "bq6", "bq11"},
      {8040, 1575, "bq22", "bq30", "bq7", "bq12"},  {9600, 1695, "bq23", "bq31", "bq8", "bq13"},
  };
  for (const Column& c : columns) {
    if (c.heading) places.push_back({c.heading, c.left, 480, c.width, 495});
    places.push_back({c.opening, c.left, 960, c.width, 255});
    for (int r : {1, 2, 19}) places.push_back({QStringLiteral("%1(%2)").arg(c.line).arg(r), c.left, 1200 + 240 * (r - 1), c.width, 255});
    if (c.total) places.push_back({c.total, c.left, 5760, c.width, 495});
  }
  return places;
}

class LedgerScreenTest : public LedgerTest {
 protected:
  // One month whose figures are the largest the amounts hold and whose names are as long as stored.
  void startWithWidestFigures() {
    Month may{2008, 5,
              {{"101", QStringLiteral("现金"), 99999999.99, 0, 99999999.99, 99999999.99, 99999999.99, 99999999.99},
               {"10101", QStringLiteral("人民币"), 0, 0, 0, 0, 0, 0, " ", "R"},
               {"10102", Longest11, 0, 0, 0, 0, 0, 0, "x"},
               {"201", Longest11},
               {"20101", Longest11},
               {"2010101", Longest11, 0, 0, 0, 0, 0, 0, "z"}}};
    may.units = {{"0001", QString(16, QChar(0x9F8D)), -300, QString(15, QChar(0x8857)), QString(14, QChar(0x94F6)),
                  QStringLiteral("123456789012345678")}};
    may.items = {{"0001", QString(16, QChar(0x8D39)), "2010101"}};
    const QString summary(14, QChar(0x6458));
    may.entries = {{3, "10101", 99999999.99, 0, 9999, summary},
                   {4, "10101", 0, -99999999.99, 9999, summary},
                   {5, "10102", -99999999.99, 0, 9999, summary, "0001", "x"},
                   {6, "10102", 0, 99999999.99, 9999, summary, "0001", "x"},
                   {7, "2010101", -99999999.99, 0, 9999, summary, "0001", "z"},
                   {8, "2010101", 0, 99999999.99, 9999, summary, "0001", "z"}};
    startWith({may});
    G().UnitName = QString(16, QChar(0x9F8D));
  }
  const QString Longest11 = QString(11, QChar(0x8D26));
};

// Every kind of ledger with its largest figures: the places of the chooser and the page, and every text
// whole and clear of its neighbours.
TEST_F(LedgerScreenTest, EveryLedgerShowsItsWidestFiguresWholeInThePlacesOfItsPage) {
  startWithWidestFigures();
  const std::vector<screen::Place> page = pagePlaces();
  for (const char* command : {"cd42", "cd44", "cd45", "cd412", "cd414"}) {
    SCOPED_TRACE(command);
    LedgerWindow& w = open(command);
    screen::expectPlaces(&w, ChooserPlaces);
    screen::savePicture(&w, QStringLiteral("vorn5-%1-chooser").arg(command));
    if (QString::fromLatin1(command) == "cd45")
      dialogs->expectInput(QStringLiteral("起始日"), "").expectInput(QStringLiteral("截止日"), "");
    pick(0);
    ASSERT_TRUE(w.Fm1->isVisibleTo(&w));
    screen::expectPlaces(&w, page);
    screen::expectReadable(&w, QStringLiteral("vorn5-%1").arg(command));
    EXPECT_FALSE(w.bq6[1]->text().trimmed().isEmpty() && w.bq7[1]->text().trimmed().isEmpty());
    drive::click(w.an2);
    drive::click(w.an3);
  }
}

}  // namespace

namespace {

// Two level-3 accounts under one parent of long names read apart in the chooser: each row shortens the parents'
// names first and ends with the account's own name, inside the list.
TEST_F(LedgerScreenTest, ChooserRowsEndWithTheAccountsOwnName) {
  const QString parent = QStringLiteral("基本支出（人员与公用经费）");
  startWith({Month{2008, 5,
                   {{"504", QStringLiteral("事业支出")},
                    {"50401", parent.left(11)},
                    {"5040101", QStringLiteral("人员经费支出")},
                    {"5040102", QStringLiteral("公用经费支出")}}}});
  LedgerWindow& w = open("cd44");
  QStringList rows;
  for (int r = 0; r < w.bk->count(); ++r)
    if (w.bk->text(r).startsWith(QLatin1String("50401"))) rows << w.bk->text(r);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].endsWith(QStringLiteral("-人员经费支出"))) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].endsWith(QStringLiteral("-公用经费支出"))) << rows[1].toStdString();
  const QFontMetrics fm(w.bk->font());
  for (const QString& row : rows) EXPECT_LT(fm.horizontalAdvance(row), w.bk->viewport()->width()) << row.toStdString();
}

// A level-3 account of long names: its title in the page head takes at most two lines at the readable size,
// the parents shortened with "…" before the account's own name, and ends above the grid's top rule; and in
// every row a credit keeps a gap before the balance's "(借)" or "(贷)" of the next cell.
TEST_F(LedgerScreenTest, LevelThreeTitleStaysAboveTheGridAndCreditsStandClearOfBalances) {
  startWithWidestFigures();
  LedgerWindow& w = open("cd44");
  int row = 0;
  while (row < w.bk->count() && !w.bk->text(row).contains(QLatin1String("2010101"))) ++row;
  ASSERT_LT(row, w.bk->count());
  pick(row);
  screen::savePicture(&w, QStringLiteral("vorn5-cd44-level3"));
  const QString title = w.bq32->text();
  EXPECT_TRUE(title.startsWith(QStringLiteral("2010101 "))) << title.toStdString();
  EXPECT_TRUE(title.endsWith(QStringLiteral("-") + Longest11)) << title.toStdString();
  EXPECT_TRUE(title.contains(QChar(0x2026))) << title.toStdString();
  EXPECT_GE(w.bq32->font().pointSizeF(), 9);
  const QFontMetrics fm(w.bq32->font());
  const QRect lines = fm.boundingRect(QRect(0, 0, screen::roomFor(w.bq32), 10000), int(Qt::TextWordWrap), title);
  EXPECT_LE(lines.height(), 2 * fm.lineSpacing());
  EXPECT_LE(lines.height(), w.bq32->contentsRect().height());
  EXPECT_LT(w.bq32->geometry().bottom(), w.bq20->geometry().top());

  int rowsSeen = 0;
  for (int r = 1; r <= LedgerWindow::GridRows; ++r) {
    if (Trim(w.bq7[size_t(r)]->text()).isEmpty() || Trim(w.bq8[size_t(r)]->text()).isEmpty()) continue;
    ++rowsSeen;
    const int gap = screen::textExtent(w.bq8[size_t(r)]).left - screen::textExtent(w.bq7[size_t(r)]).right;
    EXPECT_GE(gap, 3) << r;
  }
  EXPECT_GT(rowsSeen, 0);
}

}  // namespace
