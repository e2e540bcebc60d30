// What the inventory reports window shows: the grids of its screens at the places their columns are given,
// each column holding its widest figure or name whole, and no two texts of a row running into each other.
#include <gtest/gtest.h>

#include "common/amount_text.h"
#include "common/geometry.h"
#include "inventory/report_formats.h"
#include "inventory/reports_window.h"
#include "inventory_fixture.h"
#include "support/screen_checks.h"

namespace {

using screen::Place;
using screen::Widest;

class ReportsScreenTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    G().UnitName = QStringLiteral("北京市海淀区实验中学财务室一二三");
  }
  static InventoryReportsWindow& report(const char* command) {
    drive::trigger(&vorn2(), QString::fromLatin1(command));
    EXPECT_EQ(visibleWindow(), &vorn15()) << command;
    return vorn15();
  }
  // A grid column: its array, its left edge and width in twips and its widest text.
  struct Column {
    QString array;
    int left, width;
    QString widest;
  };
  // The rows of the columns at their places (left and width; rows `pitch` apart from `top` when given) and
  // the widest texts of the columns and of the other labels.
  static void check(QWidget* w, const char* name, const std::vector<Column>& columns, int rows,
                    std::vector<Widest> others) {
    std::vector<Place> places;
    for (const Column& c : columns) {
      for (int r = 1; r <= rows; ++r) places.push_back({QStringLiteral("%1(%2)").arg(c.array).arg(r), -1, -1, c.width});
      others.push_back({c.array, c.widest});
    }
    screen::expectPlaces(w, places);
    // Left edges relative to the first column, as the columns are given within their grid (a pixel either way
    // from where the grid itself stands).
    const int origin = drive::control(w, columns.front().array + "(1)")->x();
    for (const Column& c : columns)
      EXPECT_NEAR(drive::control(w, c.array + "(1)")->x() - origin, twipsToPixels(c.left - columns.front().left), 1)
          << c.array.toStdString();
    screen::fillWidest(w, others);
    screen::expectReadable(w, QString::fromLatin1(name));
  }
  static QString plain(int width) { return AmountText(-99999999.99, width, AmountStyle::Plain); }
  static QString grouped(int width) { return AmountText(-99999999.99, width); }
  static inline const QString Unit = QStringLiteral("北京市海淀区实验中学财务室一二三");
};

TEST_F(ReportsScreenTest, TheCategorySummaryHoldsItsWidestRowAndTotals) {
  InventoryReportsWindow& w = report("cd642");
  const std::vector<Column> columns = {
      {"bq1", 0, 975, QStringLiteral("原材料及主要")},  {"bq2", 960, 1695, QStringLiteral("12345678～12345678")},
      {"bq3", 2640, 1215, plain(13)}, {"bq9", 3840, 1110, plain(12)}, {"bq4", 4920, 1110, plain(12)},
      {"bq5", 6000, 1110, plain(12)}, {"bq6", 7080, 1110, plain(12)}, {"bq7", 8160, 975, plain(10)},
      {"bq8", 9120, 1110, plain(12)}, {"bq10", 10200, 1215, plain(13)}};
  std::vector<Widest> others = {{"aq13", Unit}, {"aq11", "2008"}, {"aq12", "12"}};
  for (const char* n : {"aq3", "aq10"}) others.push_back({QString::fromLatin1(n), plain(13)});
  for (const char* n : {"aq9", "aq4", "aq5", "aq6", "aq8"}) others.push_back({QString::fromLatin1(n), plain(12)});
  others.push_back({"aq7", plain(10)});
  check(&w, "cd642", columns, 11, others);
  drive::click(w.an1);
}

TEST_F(ReportsScreenTest, TheSalesAndIssueSummariesHoldTheirWidestRowAndTotals) {
  for (const char* command : {"cd643", "cd647a"}) {
    InventoryReportsWindow& w = report(command);
    const std::vector<Column> columns = {{"lq1", 0, 1455, QStringLiteral("后勤服务总务处室")},
                                         {"lq2", 1440, 1575, grouped(16)}, {"lq3", 3000, 1575, grouped(16)},
                                         {"lq4", 4560, 1455, grouped(15)}, {"lq15", 6000, 1575, grouped(16)},
                                         {"lq16", 7560, 1575, grouped(16)}, {"lq17", 9120, 1455, grouped(15)}};
    std::vector<Widest> others = {{"lq5", Unit}, {"lq6", "2008"}};
    for (const char* n : {"lq12", "lq13", "lq18", "lq19"}) others.push_back({QString::fromLatin1(n), grouped(16)});
    for (const char* n : {"lq14", "lq20"}) others.push_back({QString::fromLatin1(n), grouped(15)});
    check(&w, command, columns, 10, others);
    drive::click(w.an2);
  }
}

TEST_F(ReportsScreenTest, TheDetailListsHoldTheirWidestRowAndTotals) {
  const QString amount14 = commaMasked(-99999999.99, 14), price = commaMasked(99999999.99, 10);
  for (const char* command : {"cd644", "cd645", "cd648"}) {
    InventoryReportsWindow& w = report(command);
    // The detail grid's columns are this window's own; each holds the widest text of its formats.
    screen::expectPlaces(&w, {{"fm3"}, {"Fm33"}, {"dq13"}, {"dq14"}, {"dq15"}, {"dq16"}, {"dq22"}, {"dq23"},
                              {"gd3"}, {"bk3"}, {"dy3"}, {"an3"}, {"dq11"}, {"dq12"}, {"dq19"}, {"dq20"}, {"dq24"}});
    screen::fillWidest(&w, {{"dq16", Unit}, {"dq14", "2008"}, {"dq15", "12"}, {"cq1", "000123"}, {"cq2", "12345678"},
                            {"cq3", QString(9, QChar(0x56FD))}, {"cq4", QStringLiteral("A4-80g-500张/包")},
                            {"cq5", QStringLiteral("公斤")}, {"cq6", QStringLiteral("-9999.999")}, {"cq7", price},
                            {"cq8", commaMasked(-99999999.99, 10)}, {"cq9", amount14},
                            {"cq10", commaMasked(-99999999.99, 13)}, {"cq11", commaMasked(-99999999.99, 11)},
                            {"dq11", commaMasked(-99999999.99, 10)}, {"dq19", commaMasked(-99999999.99, 13)},
                            {"dq12", amount14}, {"dq20", commaMasked(-99999999.99, 11)},
                            {"dq24", AmountText(-99999999.99, 21)}, {"dq22", QStringLiteral("后勤服务总务处室")}});
    screen::expectReadable(&w, QString::fromLatin1(command));
    drive::click(w.an3);
  }
}

TEST_F(ReportsScreenTest, TheStockLedgerHoldsItsWidestRowOpeningAndTotals) {
  InventoryReportsWindow& w = report("cd646");
  const QString qty = QStringLiteral("-99999.999"), price = ledgerPrice(99999999.99, 9, false),
                amount12 = ledgerAmount(-99999999.99, 12), amount13 = ledgerAmount(-99999999.99, 13);
  const std::vector<Column> columns = {{"wq0", 0, 255, "12"},        {"wq1", 240, 255, "31"},
                                       {"wq2", 480, 615, "000123"},  {"wq3", 1080, 855, QStringLiteral("领用退料")},
                                       {"wq4", 1920, 975, qty},      {"wq5", 2880, 855, price},
                                       {"wq6", 3720, 1110, amount12}, {"wq7", 4800, 975, qty},
                                       {"wq9", 5760, 1110, amount12}, {"wq8", 6840, 855, price},
                                       {"wq10", 7680, 975, qty},     {"wq11", 8640, 1215, amount13}};
  check(&w, "cd646", columns, 14,
        {{"eq17", Unit}, {"eq1", "2008"}, {"eq16", "12"}, {"eq6", QStringLiteral("公斤")}, {"eq3", "12345678"},
         {"eq4", QString(9, QChar(0x56FD))}, {"eq5", QStringLiteral("A4-80g-500张/包")}, {"eq15", price},
         {"eq11", qty}, {"eq12", amount13}, {"eq7", qty}, {"eq8", amount12}, {"eq9", qty}, {"eq10", amount12},
         {"eq13", qty}, {"eq14", amount13}});
  screen::expectTextsUncovered(&w);  // no cell's rule through the figure of the next
  drive::click(w.an4);
}

// The summaries of a month whose totals are the sums of eleven items at their widest amounts (a category's and the
// month's, a difference, a closing stock of five such sums): every cell and total whole.
TEST_F(ReportsScreenTest, TheSummariesShowTheSumsOfElevenWidestItemsWhole) {
  const double sum = 11 * 99999999.99;
  updateRecord<StockClassDeptRecord>(CHB_FILE, 1, [&](StockClassDeptRecord& r) {
    r.StockCategoryNo = 1;
    r.StockCategoryName = QStringLiteral("原材料及主要");
    r.StockCategoryFirstCode = QStringLiteral("12345678");
    r.StockCategoryLastCode = QStringLiteral("12345678");
    r.StockCategoryCount = 2;
    for (double* x : {&r.StockCategoryTotal1, &r.StockCategoryTotal2, &r.StockCategoryTotal3, &r.StockCategoryTotal5,
                      &r.StockCategoryTotal6, &r.StockCategoryTotal7})
      *x = sum;
    r.SalesDeptNo = 1;
    r.SalesDeptName = QStringLiteral("后勤服务总务处室");
    r.SalesDeptCount = 2;
    for (double* x : {&r.SalesMonthSettlement, &r.SalesMonthCost, &r.SalesYtdSettlement, &r.SalesYtdCost}) *x = sum;
  });
  G().StockCategoryCount = 2;
  G().SalesDepartmentCount = 2;
  updateRecord<StockItemRecord>(CHM_FILE, G().StockItemCount, [&](StockItemRecord& r) {
    for (double* x : {&r.OpeningAmount, &r.OpeningEstimatedAmount, &r.Type1Amount, &r.Type4Settlement, &r.Type9Amount,
                      &r.Type3Amount, &r.YtdSalesSettlement})
      *x = sum;
  });
  for (const char* command : {"cd642", "cd643"}) {
    InventoryReportsWindow& w = report(command);
    screen::expectReadable(&w, QStringLiteral("%1_sums").arg(QLatin1String(command)));
    drive::click(command == QLatin1String("cd642") ? w.an1 : w.an2);
  }
}

}  // namespace

namespace {

// The heads of every kind of receipt list and of the category summary fit their cells on the lines they
// have, whole, and no box lies over their text.
TEST_F(ReportsScreenTest, HeadsFitTheirCellsOnTheirLinesUncovered) {
  InventoryReportsWindow& w = report("cd644");
  for (int kind = 1; kind <= 6; ++kind) {
    SCOPED_TRACE(kind);
    drive::pickRow(w.bk3, kind - 1);
    for (int n : {6, 7, 8, 9, 17, 18}) {
      QLabel* head = w.dq[size_t(n)];
      QString why;
      EXPECT_TRUE(screen::fitsWhole(head, head->text(), &why)) << why.toStdString();
    }
    screen::expectTextsUncovered(&w);
    screen::savePicture(&w, QStringLiteral("cd644-kind%1").arg(kind));
  }
  drive::click(w.an3);
  InventoryReportsWindow& summary = report("cd642");
  screen::expectTextsUncovered(&summary);
  screen::savePicture(&summary, QStringLiteral("cd642-heads"));
  drive::click(summary.an1);
}

}  // namespace
