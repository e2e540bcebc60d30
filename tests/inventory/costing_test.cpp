// The costing run (数据处理): month totals, weighted unit cost with estimated stock, costs of sales and
// issues, stock counts by subtraction, closing balances, totals row, categories, departments, chains.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <unistd.h>

#include "inventory/costing_run.h"
#include "inventory/stock_documents.h"
#include "inventory/stock_lists.h"
#include "inventory/stock_month_close.h"
#include "app/months.h"
#include "platform/file_system.h"
#include "platform/io_faults.h"
#include "platform/write_journal.h"
#include "store/paths.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"
#include "stock_month_fixture.h"

namespace {

using CostingTest = StockMonthTest;

TEST_F(CostingTest, IssuesWithoutPriceAreSettledAtTheWeightedCost) {
  const int i101 = addItem("101", [](StockItemRecord& r) {
    r.OpeningQty = 4;
    r.OpeningAmount = 10;
  });
  const int none = addItem("103");
  department(false, 2);
  addLine(1, "101", 6, 1.2345, 0.30);
  const int issue = addLine(6, "101", 3, 0, 0, 2);
  addLine(4, "103", 2, 5);
  updateRecord<StockPeriodRecord>(LPFS_FILE, 2, [](StockPeriodRecord& r) { r.PeriodCountOrPending = -1; });

  dialogs->expectAsk(QStringLiteral("要处理吗？"), Answer::Yes);
  drive::trigger(&vorn2(), "cd632");
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("数据处理"));
  EXPECT_EQ(dialogs->lastDefault, Answer::Yes);
  EXPECT_EQ(visibleWindow(), &vorn2());

  const StockItemRecord a = chm(i101);
  EXPECT_DOUBLE_EQ(a.Type1Amount, 7.707);
  EXPECT_DOUBLE_EQ(chd(issue).CostPrice, 1.7707);
  EXPECT_DOUBLE_EQ(a.Type6Cost, 5.31);
  EXPECT_DOUBLE_EQ(a.Type6Settlement, 5.31);
  EXPECT_DOUBLE_EQ(a.ClosingQty, 7);
  EXPECT_DOUBLE_EQ(a.ClosingAmount, 12.397);
  EXPECT_EQ(a.CountedQty, NoCountSentinel);
  EXPECT_DOUBLE_EQ(chb(1).IssueMonthSettlement, 5.31);
  EXPECT_DOUBLE_EQ(chb(1).IssueMonthCost, 5.31);
  EXPECT_EQ(lpfs(2).raw.mid(14, 2), QByteArray(2, '\0'));
  EXPECT_EQ(G().InventoryProcessingPending, 0);

  const StockItemRecord b = chm(none);
  EXPECT_EQ(b.Type4Cost, 0);
  EXPECT_EQ(b.Type4Settlement, 10);
  EXPECT_EQ(b.ClosingQty, -2);
  EXPECT_EQ(b.ClosingAmount, 0);

  // The totals row holds the plain sums; items in no category go to the slot after the last category.
  const StockItemRecord totals = chm(3);
  EXPECT_DOUBLE_EQ(totals.ClosingQty, 5);
  EXPECT_DOUBLE_EQ(totals.CountedQty, 2 * NoCountSentinel);
  EXPECT_DOUBLE_EQ(chb(1).StockCategoryTotal4, 5.31);

  // A second run changes no byte.
  const QByteArray m = dataFile("CHM2008.5"), d = dataFile("CHD2008.5"), c = dataFile("CHB2008.5");
  stock::costingRun();
  EXPECT_EQ(dataFile("CHM2008.5"), m);
  EXPECT_EQ(dataFile("CHD2008.5"), d);
  EXPECT_EQ(dataFile("CHB2008.5"), c);
}

TEST_F(CostingTest, ACountFindsTheDifferenceBySubtractionWithEstimatedStock) {
  const int i102 = addItem("102", [](StockItemRecord& r) {
    r.OpeningQty = 5;
    r.OpeningAmount = 10;
    r.OpeningEstimatedQty = 3;
    r.OpeningEstimatedAmount = 7.5;
  });
  const int zero = addItem("104");
  const int count = addLine(10, "102", 6, 0);
  addLine(10, "102", 9, 0);  // a second count of the same item is removed
  const int zeroCount = addLine(10, "104", 2, 0);
  stock::costingRun();

  const StockItemRecord r = chm(i102);
  EXPECT_DOUBLE_EQ(chd(count).CostPrice, 2.1875);
  EXPECT_DOUBLE_EQ(chd(count).TaxOrDifference, 2);
  EXPECT_DOUBLE_EQ(r.CountedAmount, 13.13);
  EXPECT_DOUBLE_EQ(r.Type9Qty, -2);
  EXPECT_DOUBLE_EQ(r.Type9Amount, -4.37);
  EXPECT_DOUBLE_EQ(r.ClosingQty, 3);
  EXPECT_DOUBLE_EQ(r.ClosingAmount, 5.63);
  // The later count is gone through the compaction; the chains describe the new records.
  EXPECT_EQ(G().StockDocLineCount, 3);
  EXPECT_EQ(lpfs(1).StockDocLineCount, 3);
  EXPECT_EQ(QFile(QStringLiteral("财务数据库/CHD2008.5")).size(), 2 * 90);
  EXPECT_EQ(chd(1).LineRecordNo, 1);
  EXPECT_EQ(chd(2).LineRecordNo, 2);
  EXPECT_DOUBLE_EQ(chd(2).TaxOrDifference, -2) << "an item without a basis still gets book less counted";
  EXPECT_EQ(chd(2).CostPrice, 0);
  (void)zero;
  (void)zeroCount;
}

// Months of one item with returns and product receipts, every figure worked by hand. Lines: type, quantity,
// unit price, other amount, department (sales department 3, issuing department 2). The weighted unit cost is
// (opening + receipts - purchase returns + product receipts + estimated stock) over the same quantities; a
// return is costed at it and taken off its department.
struct Movement {
  int type;
  double qty, price, other;
  int dept;
};
struct Figure {
  const char* name;
  double StockItemRecord::*field;
  double value;
};
struct WorkedMonth {
  const char* name;
  double openingQty, openingAmount, estimatedQty, estimatedAmount;
  std::vector<Movement> lines;
  double unitCost;                     // the cost price of every sale, issue, return and count line
  std::vector<Figure> item;            // the item's figures after the run
  double sales[2], issues[2];          // the departments' month settlement and cost
  double receipts, costs, settlements;  // the category sums of receipts, costs and settlements
};

const WorkedMonth workedMonths[] = {
    // Basis 10 + 20 - 5 + 15 = 40 units, 30 + (66 + 1) - (16.5 + 0.5) + (60 + 2) = 142: 3.55 a unit.
    // The sale costs 8 x 3.55 = 28.4; closing 40 - 8 = 32 units, 142 - 28.4 = 113.6.
    {"ReturnedToTheSupplierAndMadeInHouse",
     10, 30, 0, 0,
     {{1, 20, 3.3, 1, 0}, {2, 5, 3.3, 0.5, 0}, {8, 15, 4, 2, 0}, {4, 8, 5, 0, 3}},
     3.55,
     {{"Type1Amount", &StockItemRecord::Type1Amount, 67},
      {"Type2Qty", &StockItemRecord::Type2Qty, 5},
      {"Type2Amount", &StockItemRecord::Type2Amount, 17},
      {"Type8Qty", &StockItemRecord::Type8Qty, 15},
      {"Type8Amount", &StockItemRecord::Type8Amount, 62},
      {"Type4Cost", &StockItemRecord::Type4Cost, 28.4},
      {"ClosingQty", &StockItemRecord::ClosingQty, 32},
      {"ClosingAmount", &StockItemRecord::ClosingAmount, 113.6}},
     {40, 28.4}, {0, 0},
     112, 28.4, 40},
    // Basis 20 + 10 = 30 units, 50 + 28 = 78: 2.6 a unit. Sale 6 (15.6, settled 24 + 1), sales return 2 (5.2,
    // settled 8 + 0.5), issue 5 (13, settled 15), returned issues 1 at 3 (2.6, settled 3) and 2 without a price
    // (5.2, settled at cost). Closing 30 - 6 + 2 - 5 + 3 = 24 units, 78 - 15.6 + 5.2 - 13 + 7.8 = 62.4.
    // Sales department: 25 - 8.5 = 16.5 and 15.6 - 5.2 = 10.4; issuing: 15 - 3 - 5.2 = 6.8 and 13 - 7.8 = 5.2.
    {"SalesAndIssuesComeBack",
     20, 50, 0, 0,
     {{1, 10, 2.8, 0, 0}, {4, 6, 4, 1, 3}, {5, 2, 4, 0.5, 3}, {6, 5, 3, 0, 2}, {7, 1, 3, 0, 2}, {7, 2, 0, 0, 2}},
     2.6,
     {{"Type4Settlement", &StockItemRecord::Type4Settlement, 25},
      {"Type5Qty", &StockItemRecord::Type5Qty, 2},
      {"Type5Cost", &StockItemRecord::Type5Cost, 5.2},
      {"Type5Settlement", &StockItemRecord::Type5Settlement, 8.5},
      {"Type6Cost", &StockItemRecord::Type6Cost, 13},
      {"Type7Qty", &StockItemRecord::Type7Qty, 3},
      {"Type7Cost", &StockItemRecord::Type7Cost, 7.8},
      {"Type7Settlement", &StockItemRecord::Type7Settlement, 8.2},
      {"ClosingQty", &StockItemRecord::ClosingQty, 24},
      {"ClosingAmount", &StockItemRecord::ClosingAmount, 62.4}},
     {16.5, 10.4}, {6.8, 5.2},
     28, 15.6, 23.3},
    // Basis 10 - 2 + 10 + 2 estimated = 20 units, 20 - 2 + 25 + 5 = 48: 2.4 a unit. Book 20 - 5 + 1 + 1 = 17
    // units, 48 - 12 + 2.4 + 2.4 = 40.8; counted 13 at 2.4 = 31.2: 4 units and 9.6 short. Closing: the count less
    // the estimated stock, 11 units and 26.2.
    {"CountedAfterReturnsAndAProductReceipt",
     10, 20, 2, 5,
     {{8, 10, 2.5, 0, 0}, {2, 2, 1, 0, 0}, {4, 5, 3, 0, 3}, {5, 1, 3, 0, 3}, {7, 1, 0, 0, 2}, {10, 13, 0, 0, 0}},
     2.4,
     {{"Type2Amount", &StockItemRecord::Type2Amount, 2},
      {"Type8Amount", &StockItemRecord::Type8Amount, 25},
      {"Type5Cost", &StockItemRecord::Type5Cost, 2.4},
      {"Type7Cost", &StockItemRecord::Type7Cost, 2.4},
      {"Type7Settlement", &StockItemRecord::Type7Settlement, 2.4},
      {"CountedAmount", &StockItemRecord::CountedAmount, 31.2},
      {"Type9Qty", &StockItemRecord::Type9Qty, -4},
      {"Type9Amount", &StockItemRecord::Type9Amount, -9.6},
      {"ClosingQty", &StockItemRecord::ClosingQty, 11},
      {"ClosingAmount", &StockItemRecord::ClosingAmount, 26.2}},
     {12, 9.6}, {-2.4, -2.4},
     23, 7.2, 9.6},
};

void PrintTo(const WorkedMonth& m, std::ostream* os) { *os << m.name; }

class CostingMonthTest : public StockMonthTest, public ::testing::WithParamInterface<WorkedMonth> {};

TEST_P(CostingMonthTest, ReturnsAndProductReceiptsAreValuedAtTheWeightedCost) {
  const WorkedMonth& m = GetParam();
  const int item = addItem("7", [&m](StockItemRecord& r) {
    r.OpeningQty = m.openingQty;
    r.OpeningAmount = m.openingAmount;
    r.OpeningEstimatedQty = m.estimatedQty;
    r.OpeningEstimatedAmount = m.estimatedAmount;
  });
  department(true, 3);
  department(false, 2);
  std::vector<int> records;
  for (const Movement& l : m.lines) records.push_back(addLine(l.type, "7", l.qty, l.price, l.other, l.dept));
  stock::costingRun();

  for (size_t i = 0; i < m.lines.size(); ++i) {
    const int type = m.lines[i].type;
    const bool costed = (type >= 4 && type <= 7) || type == 10;
    EXPECT_DOUBLE_EQ(chd(records[i]).CostPrice, costed ? m.unitCost : 0) << "line " << i + 1;
  }
  const StockItemRecord r = chm(item);
  for (const Figure& f : m.item) EXPECT_DOUBLE_EQ(r.*f.field, f.value) << f.name;
  const StockClassDeptRecord lists = chb(1);
  EXPECT_DOUBLE_EQ(lists.SalesMonthSettlement, m.sales[0]);
  EXPECT_DOUBLE_EQ(lists.SalesMonthCost, m.sales[1]);
  EXPECT_DOUBLE_EQ(lists.IssueMonthSettlement, m.issues[0]);
  EXPECT_DOUBLE_EQ(lists.IssueMonthCost, m.issues[1]);
  // The item is in no category: its sums go to the slot after the last one, the first.
  EXPECT_DOUBLE_EQ(lists.StockCategoryTotal3, m.receipts);
  EXPECT_DOUBLE_EQ(lists.StockCategoryTotal4, m.costs);
  EXPECT_DOUBLE_EQ(lists.StockCategoryTotal5, m.settlements);
}

INSTANTIATE_TEST_SUITE_P(Worked, CostingMonthTest, ::testing::ValuesIn(workedMonths),
                         [](const ::testing::TestParamInfo<WorkedMonth>& info) { return std::string(info.param.name); });

// Category totals: an item counts in every range that holds its code, an item in none in the slot after the last.
TEST_F(CostingTest, CategoriesSumTheItemsOfTheirCodeRanges) {
  const struct {
    const char* first;
    const char* last;
  } ranges[] = {{"10", "19"}, {"15", "30"}, {"9", "5"}};
  for (int c = 1; c <= 3; ++c)
    updateRecord<StockClassDeptRecord>(CHB_FILE, c, [&](StockClassDeptRecord& r) {
      r.StockCategoryNo = c;
      r.StockCategoryFirstCode = stock::storedCode(ranges[c - 1].first);
      r.StockCategoryLastCode = stock::storedCode(ranges[c - 1].last);
      if (c == 1) r.StockCategoryCount = 4;
    });
  G().StockCategoryCount = 4;
  for (const auto& [code, amount] : std::vector<std::pair<QString, double>>{{"12", 1}, {"15", 2}, {"30", 4}, {"9", 8}, {"A", 16}})
    addItem(code, [amount](StockItemRecord& r) { r.OpeningAmount = amount; });
  stock::costingRun();
  EXPECT_EQ((std::vector<double>{chb(1).StockCategoryTotal2, chb(2).StockCategoryTotal2, chb(3).StockCategoryTotal2,
                                 chb(4).StockCategoryTotal2}),
            (std::vector<double>{3, 6, 0, 24}));
}

// Puts `bytes` right-aligned into the 8-byte code field at `at` of record k of `fileNo`.
void putCodeBytes(int fileNo, int k, int at, const QByteArray& bytes) {
  QByteArray record = files().file(fileNo).readRange(k, 1);
  record.replace(at, 8, QByteArray(8 - bytes.size(), ' ') + bytes);
  files().file(fileNo).writeRange(k, record);
}

TEST_F(CostingTest, ALineTakesTheItemOfItsOwnCodeAlsoWhenDamagedCodesSortOutOfStep) {
  // Codes of bytes that decode to no character: c and b read alike, a sorts after b and before c.
  const int c = addItem("C"), a = addItem("A"), b = addItem("B");
  putCodeBytes(CHM_FILE, c, StockItemRecord::At::StockCode, "\xFF\x81\x81");
  putCodeBytes(CHM_FILE, a, StockItemRecord::At::StockCode, "\xFF\x81\x30");
  putCodeBytes(CHM_FILE, b, StockItemRecord::At::StockCode, "\xA1\x81\x81");
  const int line = addLine(1, "B", 3, 2);
  putCodeBytes(CHD_FILE, line, StockDocLineRecord::At::StockCode, "\xA1\x81\x81");
  stock::costingRun();
  EXPECT_DOUBLE_EQ(chm(c).Type1Qty + chm(a).Type1Qty + chm(b).Type1Qty, 3);
}

// The item that takes the lines of a code: of the items of an equal code the first in code order. A code is found
// by its own bytes, also where damaged codes (bytes of no character) sort out of step and a search in code order
// would miss it; a code of bytes no item holds takes an item whose code reads alike.
struct OwnerCase {
  const char* name;
  std::vector<QByteArray> items;  // the codes of records 1 ..
  QByteArray line;
  int owner;  // the record that takes the line, 0 for none
};
const OwnerCase ownerCases[] = {
    {"HeldTwice", {"5", "4", "5", "6"}, "5", 1},
    {"ReadAlikeTheFirstInCodeOrder", {"\xA1\x81\x81", "\xFF\x81\x81"}, "\xFF\x81\x81", 1},
    // In code order 2, 1, 3: 2 before 1, 3 before 2, and 3 reads like 1.
    {"OutOfStepFoundByItsBytes", {"\xFF\x81\x81", "\xFF\x81\x30", "\xA1\x81\x81"}, "\xA1\x81\x81", 1},
    {"BytesOfNoItemReadAlike", {"4", "\xA1\x81\x81", "6"}, "\xFF\x81\x81", 2},
    {"NoItem", {"4", "\xA1\x81\x81", "6"}, "5", 0},
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class LineOwnerTest : public StockMonthTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(LineOwnerTest, ALineTakesTheFirstItemOfItsCodeFoundByItsOwnBytes) {
  const OwnerCase& c = GetParam();
  for (const QByteArray& code : c.items) putCodeBytes(CHM_FILE, addItem("X"), StockItemRecord::At::StockCode, code);
  putCodeBytes(CHD_FILE, addLine(1, "X", 3, 2), StockDocLineRecord::At::StockCode, c.line);
  stock::costingRun();
  for (int k = 1; k <= int(c.items.size()); ++k) EXPECT_DOUBLE_EQ(chm(k).Type1Qty, k == c.owner ? 3 : 0) << "item " << k;
  EXPECT_DOUBLE_EQ(chm(int(c.items.size()) + 1).Type1Qty, c.owner ? 3 : 0) << "the totals row";
}

INSTANTIATE_TEST_SUITE_P(Codes, LineOwnerTest, ::testing::ValuesIn(ownerCases),
                         [](const ::testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

TEST_F(CostingTest, LinesAreChainedByCodeAndByDate) {
  addItem("5");
  addItem("12");
  addLine(1, "12", 1, 1);  // day 9
  addLine(1, "5", 1, 1);   // day 8
  addLine(1, "99", 1, 1);  // day 7, in no item
  stock::costingRun();
  // Code order: 5 (record 2), 12 (record 1), 99 (record 3); dates 7, 8, 9: records 3, 2, 1.
  EXPECT_EQ((std::vector<int>{chd(1).LineRecordNo, chd(2).LineRecordNo, chd(3).LineRecordNo}), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ((std::vector<int>{chd(1).LineOrder, chd(2).LineOrder, chd(3).LineOrder}), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(chd(3).CostPrice, 0);
  EXPECT_DOUBLE_EQ(chm(3).Type1Qty, 2) << "the line of no item adds to nothing";
}

TEST_F(CostingTest, TheCloseCarriesBalancesAndYearToDateIntoTheNextMonth) {
  addItem("B");
  const int i12 = addItem("12", [](StockItemRecord& r) {
    r.OpeningQty = 10;
    r.OpeningAmount = 12.5;
    r.YtdIssueCost = 30;
  });
  addItem("3", [](StockItemRecord& r) { r.OpeningEstimatedQty = 1; });
  addLine(6, "12", 10, 0);
  addLine(7, "12", 2, 0);
  updateRecord<StockPeriodRecord>(LPFS_FILE, 2, [](StockPeriodRecord& r) { r.PeriodCountOrPending = -1; });
  storeCountsForTest();

  dialogs->expectAsk(QStringLiteral("确实要结转吗？"), Answer::Yes);
  drive::trigger(&vorn2(), "cd616");
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("本月工作结止，账户余额结转并进入下月。"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(visibleWindow(), &vorn2());

  EXPECT_EQ(G().InventoryYear, 2008);
  EXPECT_EQ(G().InventoryMonth, 6);
  EXPECT_EQ(G().InventoryPeriodIndex, 2);
  EXPECT_EQ(G().ChmPath, monthFilePath("CHM", 2008, 6));
  const StockPeriodRecord p2 = lpfs(2);
  EXPECT_EQ((std::vector<int>{p2.PeriodYear, p2.PeriodMonth, p2.StockItemCount, p2.StockDocLineCount}),
            (std::vector<int>{2008, 6, 4, 0}));
  EXPECT_EQ(lpfs(1).PeriodCountOrPending, 2);
  EXPECT_EQ((std::vector<int>{chm(1).StockOrderLink, chm(2).StockOrderLink, chm(3).StockOrderLink}),
            (std::vector<int>{3, 1, 2}));
  const StockItemRecord r = chm(i12);
  EXPECT_DOUBLE_EQ(r.YtdIssueCost, 40);
  EXPECT_EQ(r.CountedQty, NoCountSentinel);
  EXPECT_DOUBLE_EQ(r.OpeningQty, 2);
  EXPECT_DOUBLE_EQ(r.OpeningAmount, 2.5);
  EXPECT_DOUBLE_EQ(r.ClosingQty, 2) << "the new month is valued";
  EXPECT_EQ(r.Type6Cost, 0);
  EXPECT_DOUBLE_EQ(chm(3).OpeningEstimatedQty, 1);
  EXPECT_DOUBLE_EQ(chm(4).ClosingAmount, 2.5) << "the new month's totals row";
  EXPECT_EQ(G().StockDocLineCount, 1);
  EXPECT_TRUE(dataFileExists("CHD2008.5")) << "the closed month's lines stay";
  EXPECT_FALSE(dataFileExists("lpfsB"));
}

TEST_F(CostingTest, DecemberClosesIntoJanuaryWithTheYearToDateReset) {
  G().InventoryMonth = 12;
  addItem("1", [](StockItemRecord& r) {
    r.OpeningQty = 1;
    r.YtdReceiptQty = 7;
  });
  stock::closeInventoryMonth();
  EXPECT_EQ(G().ChmPath, monthFilePath("CHM", 2009, 1));
  EXPECT_EQ(chm(1).YtdReceiptQty, 0);
  EXPECT_EQ(chm(1).OpeningQty, 1);
  EXPECT_FALSE(dataFileExists("CHD2008.5")) << "an empty month file goes";
}

// The year to date a close carries into the next month: each of the six sums takes the closing month's figures of
// its own document types, a return taken off, the product receipts (type 8) among the receipts; a new year
// starts them at 0. Each type's line has figures of its own, so that a term left out or of the wrong sign shows.
// The item opens with 100 units at 2.00 and receives at 2.00: its sales and issues are costed at 2.00.
const Movement yearToDateLines[] = {
    {1, 10, 2, 0, 0},    // Type1Qty 10, Type1Amount 20
    {2, 3, 2, 0, 0},     // Type2Qty 3, Type2Amount 6
    {8, 30, 2, 0, 0},    // Type8Qty 30, Type8Amount 60
    {4, 6, 3, 0.7, 0},   // Type4Cost 12, Type4Settlement 18.7
    {5, 2, 3.1, 0, 0},   // Type5Cost 4, Type5Settlement 6.2
    {6, 7, 2.5, 0, 0},   // Type6Cost 14, Type6Settlement 17.5
    {7, 1, 2.25, 0, 0},  // Type7Cost 2, Type7Settlement 2.25
};
struct YearToDate {
  const char* name;
  double StockItemRecord::*field;
  double before;  // in the closing month
  double sum;     // the closing month's figures: what the next month adds to `before`
};
const YearToDate yearToDate[] = {
    {"YtdSalesCost", &StockItemRecord::YtdSalesCost, 100, 12 - 4},
    {"YtdSalesSettlement", &StockItemRecord::YtdSalesSettlement, 200, 18.7 - 6.2},
    {"YtdIssueCost", &StockItemRecord::YtdIssueCost, 300, 14 - 2},
    {"YtdIssueSettlement", &StockItemRecord::YtdIssueSettlement, 400, 17.5 - 2.25},
    {"YtdReceiptQty", &StockItemRecord::YtdReceiptQty, 500, 10 - 3 + 30},
    {"YtdReceiptAmount", &StockItemRecord::YtdReceiptAmount, 600, 20 - 6 + 60},
};

class YearToDateTest : public StockMonthTest, public ::testing::WithParamInterface<int> {};

TEST_P(YearToDateTest, TheCloseCarriesEachYearToDateSumOfItsOwnDocumentTypes) {
  const int closingMonth = GetParam();
  G().InventoryMonth = closingMonth;
  const int item = addItem("7", [](StockItemRecord& r) {
    r.OpeningQty = 100;
    r.OpeningAmount = 200;
    for (const YearToDate& y : yearToDate) r.*y.field = y.before;
  });
  for (const Movement& l : yearToDateLines) addLine(l.type, "7", l.qty, l.price, l.other, l.dept);
  stock::closeInventoryMonth();

  ASSERT_EQ(G().InventoryMonth, closingMonth % 12 + 1);
  const StockItemRecord next = chm(item);
  for (const YearToDate& y : yearToDate)
    EXPECT_DOUBLE_EQ(next.*y.field, closingMonth == 12 ? 0 : y.before + y.sum) << y.name;
}

INSTANTIATE_TEST_SUITE_P(Months, YearToDateTest, ::testing::Values(5, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 12 ? std::string("IntoJanuary") : std::string("IntoJune");
                         });

// A close stopped at any disk operation before it is done leaves May in use, exactly as it was, which closes again
// to the same files; stopped after it, June is in use and complete, and the folder holds nothing else.
TEST_F(CostingTest, AnInterruptedCloseLeavesOneWholeMonth) {
  addItem("12", [](StockItemRecord& r) {
    r.OpeningQty = 10;
    r.OpeningAmount = 12.5;
  });
  addItem("3");
  addLine(6, "12", 4, 0);
  addLine(10, "3", 1, 0);
  addLine(10, "3", 2, 0);  // removed by the run through BHD
  storeCountsForTest();
  updateRecord<StockPeriodRecord>(LPFS_FILE, 2, [](StockPeriodRecord& r) { r.PeriodCountOrPending = -1; });
  files().closeAll();

  using Files = DataFolder;
  const auto snapshot = folderSnapshot;
  const auto restore = restoreFolder;
  auto start = [this] {
    newRun();
    loadMainState();
  };
  auto close = [] { EXPECT_EQ(runAsWindow(stock::closeInventoryMonth), QString()); };
  start();
  files().closeAll();
  const Files before = snapshot();  // as the start leaves the folder
  start();
  int operations = 0;  // up to the removal of the write journal, where the close is done
  {
    DiskOperations count;
    close();
    operations = int(count.log().lastIndexOf(QStringLiteral("remove ") + WriteJournal::fileName())) + 1;
  }
  files().closeAll();
  const Files after = snapshot();
  ASSERT_TRUE(after.contains("CHM2008.6") && after.contains("CHD2008.6"));
  ASSERT_GT(operations, 3);

  for (int dieAt = 1; dieAt <= operations; ++dieAt) {
    SCOPED_TRACE(dieAt);
    restore(before);
    ASSERT_EQ(runKilledAt(dieAt, start, [&] {
                close();
                _exit(1);
              }),
              0);
    start();
    ASSERT_EQ(G().InventoryMonth, 5) << "the close is done once its journal is gone";
    files().closeAll();
    EXPECT_EQ(QStringList(snapshot().keys()), QStringList(before.keys()));
    EXPECT_TRUE(snapshot() == before);
    start();
    close();
    files().closeAll();
    EXPECT_EQ(snapshot(), after);
  }

  // Stopped at the first disk operation once the close is done (the period list renamed over lpfs, the write
  // journal gone): June is the month in use, its files whole.
  restore(before);
  ASSERT_EQ(runInChild([&] {
              start();
              bool renamed = false;
              io_faults::install([&renamed](const io_faults::Request& r) -> long long {
                if (renamed && !QFileInfo::exists(dataFilePath(WriteJournal::fileName()))) _exit(0);
                renamed = renamed || (r.op == io_faults::Op::Rename && QFileInfo(r.target).fileName() == "lpfs");
                return r.op == io_faults::Op::Write ? r.bytes : 1;
              });
              close();
              _exit(1);
            }),
            0);
  start();
  EXPECT_EQ(G().InventoryMonth, 6);
  EXPECT_EQ(G().StockItemCount, 3);
  files().closeAll();
  EXPECT_TRUE(snapshot() == after);
}

// A command refused at any one of its disk operations leaves the costing run's flag in memory as the period list
// holds it, as it was: a change that marks the run pending, the run that clears the mark, and the month close
// that runs it first.
TEST_F(CostingTest, ARefusedCommandLeavesThePendingFlagAsItWas) {
  addItem("101");
  addItem("102");
  stock::DocHeader h;
  h.Type = 1;
  h.Month = 5;
  h.Day = 2;
  h.Number = stock::storedDocNumber("10");
  std::vector<stock::DocLine> lines(2);
  lines[0].Code = stock::storedCode("101");
  lines[0].Qty = 1;
  lines[0].Price = 2;
  lines[1].Code = stock::storedCode("102");
  lines[1].Qty = 3;
  lines[1].Price = 4;
  ASSERT_EQ(stock::saveNewDocument(h, lines), 1);
  addLine(10, "102", 1, 0);
  addLine(10, "102", 2, 0);  // removed by the run through BHD
  storeCountsForTest();
  const auto category = [](int number, const char* first, const char* last) {
    stock::CategoryEntry e;
    e.Number = number;
    e.ListName = QStringLiteral("类%1").arg(number);
    e.FirstCode = stock::storedCode(QString::fromLatin1(first));
    e.LastCode = stock::storedCode(QString::fromLatin1(last));
    return e;
  };
  stock::CategoryTable categories = stock::loadCategories();
  stock::addCategory(categories, category(1, "100", "109"));
  files().closeAll();
  const DataFolder laidDown = folderSnapshot();

  expectEachRefused(
      {{"new document", 0, [&] { stock::saveNewDocument(h, lines); }},
       {"changed document", 0, [&] { stock::saveChangedDocument(h, {lines[1]}, {1, 2}); }},
       {"deleted document", 0, [] { stock::deleteDocument({1, 2}); }},
       {"added category", 0, [&] {
          stock::CategoryTable t = stock::loadCategories();
          stock::addCategory(t, category(2, "200", "209"));
        }},
       {"removed category", 0, [] {
          stock::CategoryTable t = stock::loadCategories();
          stock::removeCategory(t, 1);
        }},
       {"costing run", -1, [] { stock::costingRun(); }},
       {"month close", -1, [] { stock::closeInventoryMonth(); }}},
      [&](int pending) {
        restoreFolder(laidDown);
        newRun();
        loadMainState();
        updateRecord<StockPeriodRecord>(LPFS_FILE, 2, [&](StockPeriodRecord& r) { r.PeriodCountOrPending = pending; });
        G().InventoryProcessingPending = pending;
      },
      [](int pending) {
        EXPECT_EQ(G().InventoryMonth, 5);
        EXPECT_EQ(lpfs(2).PeriodCountOrPending, pending);
        EXPECT_EQ(G().InventoryProcessingPending, pending);
        EXPECT_EQ(G().StockDocLineCount, 5);
        EXPECT_EQ(lpfs(1).StockDocLineCount, 5);
      });
}

}  // namespace
