// The receipt, sales and issue detail lists of the reports window (644, 645, 648): the pick, the rows
// of each list and kind, the totals, scrolling, the exit and the printouts.
#include <gtest/gtest.h>

#include <limits>

#include "inventory/detail_print.h"
#include "inventory/report_formats.h"
#include "inventory/reports_window.h"
#include "inventory/stock_codes.h"
#include "inventory_fixture.h"
#include "support/recorded_print.h"

namespace {

struct LineSpec {
  int type;
  const char* code;
  double qty;
  double price;
  double other = 0;
  double tax = 0;
  double cost = 0;
  int dept = 0;
};

class DetailListsTest : public InventoryTest {
 protected:
  InventoryReportsWindow& report(const char* command) {
    drive::trigger(&vorn2(), QString::fromLatin1(command));
    EXPECT_EQ(visibleWindow(), &vorn15()) << command;
    return vorn15();
  }
  static QString cell(int column, int row) {
    return drive::text(drive::control(&vorn15(), QStringLiteral("cq%1(%2)").arg(column).arg(row)));
  }
  // Catalogue items, added in code order.
  static void item(const char* code, const QString& name = {}, const QString& spec = {}, const QString& unit = {},
                   std::function<void(StockItemRecord&)> set = {}) {
    const int k = G().StockItemCount;
    StockItemRecord r;
    r.StockCode = stock::storedCode(QString::fromLatin1(code));
    r.StockName = name;
    r.StockSpec = spec;
    r.StockUnit = unit;
    r.StockOrderLink = k;
    if (set) set(r);
    writeRecord(CHM_FILE, k, r);
    G().StockItemCount = k + 1;
  }
  // Document lines, added in costing order.
  static void lines(const std::vector<LineSpec>& specs) {
    for (const LineSpec& s : specs) {
      const int k = G().StockDocLineCount;
      StockDocLineRecord l;
      l.DocType = s.type;
      l.DocMonth = 0;
      l.DocDay = k;
      l.DocNumber = QStringLiteral("%1").arg(k, 6);
      l.StockCode = stock::storedCode(QString::fromLatin1(s.code));
      l.Quantity = s.qty;
      l.UnitPrice = s.price;
      l.OtherAmount = s.other;
      l.TaxOrDifference = s.tax;
      l.CostPrice = s.cost;
      l.DeptNo = s.dept;
      l.LineRecordNo = k;
      writeRecord(CHD_FILE, k, l);
      G().StockDocLineCount = k + 1;
    }
  }
  static void departments(bool sales, std::vector<int> numbers) {
    for (size_t i = 0; i < numbers.size(); ++i)
      updateRecord<StockClassDeptRecord>(CHB_FILE, int(i) + 1, [&](StockClassDeptRecord& r) {
        (sales ? r.SalesDeptNo : r.IssueDeptNo) = numbers[i];
        (sales ? r.SalesDeptName : r.IssueDeptName) = QStringLiteral("部门%1").arg(numbers[i]);
      });
    (sales ? G().SalesDepartmentCount : G().IssueDepartmentCount) = int(numbers.size()) + 1;
  }
  static std::vector<QString> row(int r) {
    std::vector<QString> v;
    for (int c = 6; c <= 11; ++c) v.push_back(cell(c, r));
    return v;
  }
};

TEST_F(DetailListsTest, ReceiptKindsRowsAndTotals) {
  item("1", QStringLiteral("钢管"), QStringLiteral("DN20"), QStringLiteral("米"));
  item("2", QStringLiteral("水泥"), {}, QStringLiteral("吨"), [](StockItemRecord& r) {
    r.Type9Qty = 1.5;
    r.Type9Amount = 4.5;
  });
  item("3");
  lines({{1, "1", 4, 12.5, 3, 8.5, 11},
         {2, "1", 2, 12.5, 1, 4.25},
         {9, "1", -1.5, 8, 0, 0, 7.6},
         {10, "2", 31.5, 0, 0, 0, 3},
         {11, "3", 4, 0, -10},
         {3, "9", 1, 1}});  // a code in no item
  updateRecord<StockItemRecord>(CHM_FILE, G().StockItemCount, [](StockItemRecord& r) { r.Type3Amount = 77; });

  InventoryReportsWindow& w = report("cd644");
  EXPECT_EQ(w.dq13->text(), QStringLiteral("采购入库明细表"));
  EXPECT_EQ(w.dq[18]->text(), QStringLiteral(" 进项增值税"));
  EXPECT_EQ(cell(3, 1), QStringLiteral("钢管") + QString(14, ' '));
  EXPECT_EQ(cell(4, 1), "DN20");
  EXPECT_EQ(row(1), (std::vector<QString>{"        4", "   12.5000", "      3.00", "         53.00", "        50.00",
                                          "       8.50"}));
  EXPECT_EQ(row(2), (std::vector<QString>{"       -2", "   12.5000", "     -1.00", "        -26.00", "       -25.00",
                                          "      -4.25"}));
  EXPECT_EQ(w.dq[11]->text(), "      2.00");
  EXPECT_EQ(w.dq[19]->text(), "        25.00");
  EXPECT_EQ(w.dq[12]->text(), "         27.00");
  EXPECT_EQ(w.dq[20]->text(), "       4.25");

  drive::pickRow(w.bk3, 3);  // 盘点调整
  EXPECT_EQ(w.dq13->text(), QStringLiteral("盘点调整明细表"));
  EXPECT_EQ(row(1), (std::vector<QString>{"     -1.5", "    8.0000", "", "        -12.00", "", "    7.6000"}));
  EXPECT_EQ(w.dq[12]->text(), "        -12.00");
  EXPECT_EQ(w.dq[20]->text(), "");
  EXPECT_EQ(cell(1, 2), "");  // the longer list before left nothing behind

  drive::pickRow(w.bk3, 4);  // 盘存盈亏
  EXPECT_EQ(row(1), (std::vector<QString>{"1.5", "    3.0000", "", "          4.50", "", "       31.5"}));
  EXPECT_EQ(w.dq[12]->text(), "          4.50");

  drive::pickRow(w.bk3, 5);  // 初始化入库: the value per unit keeps its sign
  EXPECT_EQ(cell(7, 1), "   -2.5000");
  EXPECT_EQ(cell(9, 1), "        -10.00");
  EXPECT_EQ(w.dq[12]->text(), "        -10.00");

  drive::pickRow(w.bk3, 1);  // 估价入库: the total of the totals record
  // The line whose code is in no item: no name, model/size or unit, never the line before's.
  EXPECT_EQ(cell(2, 1), "9");
  EXPECT_EQ(cell(3, 1), "");
  EXPECT_EQ(cell(5, 1), "");
  EXPECT_EQ(w.dq[12]->text(), "         77.00");

  drive::click(w.an3);
  EXPECT_EQ(w.bk3->count(), 0);
  EXPECT_EQ(w.dq13->text(), "");
  EXPECT_EQ(w.dq[12]->text(), "");
  EXPECT_EQ(visibleWindow(), &vorn2());
}

TEST_F(DetailListsTest, IssueAndSalesListsByDepartment) {
  item("1", QStringLiteral("纸"), {}, QStringLiteral("包"));
  departments(false, {2, 4});
  departments(true, {1});
  lines({{6, "1", 4, 0, 0, 0, 3.25, 0},
         {6, "1", 1, 2, 0, 0, 1, 2},
         {7, "1", 1, 5, 0, 0, 5, 6},
         {4, "1", 5, 3.3, 0.5, 2.81, 2.75, 1},
         {5, "1", 1, 3.3, 0, 0.56, 2.75, 1}});

  InventoryReportsWindow& w = report("cd648");
  EXPECT_EQ(w.dq[22]->text(), QStringLiteral("部门2") + QString(11, ' '));
  EXPECT_EQ(w.Detail.DetailRowCount, 2);
  drive::pickRow(w.bk3, 2);  // 其他领用: departments 0 and 6
  EXPECT_EQ(w.dq[22]->text(), QStringLiteral("其他领用"));
  ASSERT_EQ(w.Detail.DetailRowCount, 3);
  EXPECT_EQ(row(1), (std::vector<QString>{"        4", "    3.2500", "    3.2500", "         13.00", "        13.00",
                                          "       0.00"}));
  EXPECT_EQ(cell(6, 2), "       -1");
  EXPECT_EQ(w.dq[12]->text(), "          8.00");
  EXPECT_EQ(w.dq[19]->text(), "         8.00");
  EXPECT_EQ(w.dq[20]->text(), "       0.00");
  EXPECT_EQ(w.dq[24]->text(), "");
  drive::click(w.an3);

  report("cd645");
  drive::pickRow(w.bk3, 1);  // 全部销售
  EXPECT_EQ(w.Tables.AllRowFlag, -1);
  EXPECT_EQ(row(1), (std::vector<QString>{"        5", "      2.81", "    3.3000", "         17.00", "        13.75",
                                          "       3.25"}));
  EXPECT_EQ(cell(6, 2), "       -1");
  EXPECT_EQ(w.dq[24]->text(), QString(17, ' ') + "2.25");
  EXPECT_EQ(w.dq[12]->text(), "         13.70");
  drive::click(w.an3);
}

// Items found by code over a longer catalogue and list: the next item, one far ahead, one behind, none;
// lines past the first hundred; a damaged amount reads as 0.
TEST_F(DetailListsTest, ItemsOfLinesInAnyOrderAndALongList) {
  for (int k = 1; k <= 10; ++k) item(QByteArray::number(k).constData());
  std::vector<LineSpec> specs = {{4, "1", 1, 1}, {4, "1", 1, 1}, {4, "2", 1, 1}, {4, "7", 1, 1},
                                 {4, "3", 1, 1}, {4, "99", 1, 1}, {4, "10", 1, 1}};
  for (int k = 0; k < 130; ++k) specs.push_back({k % 5 == 0 ? 5 : 4, "5", 2, 0.125, 0, 0, 0.5});
  specs.push_back({4, "6", 1, std::numeric_limits<double>::quiet_NaN(), 0, 0, 1});
  lines(specs);

  // The damaged price is named once, in a message box: the reports window has no message line.
  dialogs->expectAsk(QStringLiteral("金额数据已损坏：CHD2008.5 第138条记录，已按0计算。"), Answer::Ok);
  InventoryReportsWindow& w = report("cd645");
  const stock::DetailList& d = w.Detail;
  ASSERT_EQ(d.DetailRowCount, 139);
  const int expected[] = {1, 1, 2, 7, 3, 0, 10};
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(stock::detailItem(d, r), expected[r - 1]) << r;
  for (int r = 8; r <= 137; ++r) ASSERT_EQ(stock::detailItem(d, r), 5) << r;
  EXPECT_EQ(stock::detailItem(d, 138), 6);
  EXPECT_EQ(d.Rows[138].DetailLineRecord, 138);
  // 7 lines of 1.00; 104 sales of 0.25 (cost 1.00) less 26 returns; the damaged price counts 0.
  EXPECT_EQ(w.dq[12]->text(), "         26.50");
  EXPECT_EQ(w.dq[19]->text(), "        79.00");
  drive::click(w.an3);
}

// A damaged catalogue holding code "1" twice: a row's item is searched from where the row before found
// its own, also when a row past the screen is asked for first.
TEST_F(DetailListsTest, ItemsOfADamagedCatalogueFoundInRowOrder) {
  item("1", QStringLiteral("甲"));
  item("2");
  item("1", QStringLiteral("乙"));
  item("3");
  std::vector<LineSpec> specs(12, {4, "3", 1, 1});
  specs.push_back({4, "2", 1, 1});
  specs.push_back({4, "1", 1, 1});
  lines(specs);

  const stock::DetailList& d = report("cd645").Detail;
  ASSERT_EQ(d.DetailRowCount, 15);
  EXPECT_TRUE(stock::detailShownRow(d, 14).DetailName.startsWith(QStringLiteral("乙")));
  EXPECT_EQ(stock::detailItem(d, 13), 2);
  EXPECT_EQ(stock::detailItem(d, 12), 4);
  EXPECT_EQ(stock::detailItem(d, 15), 0);
}

// A catalogue of 151 items, the last one a second "7": near items are found from where the row before
// found its own, one far ahead too, then a "7" after that place is the second one, and a search wraps
// round to the start.
TEST_F(DetailListsTest, ItemsNearAndFarInALargeCatalogue) {
  for (int k = 1; k <= 150; ++k) item(QByteArray::number(k).constData());
  item("7");
  lines({{4, "2", 1, 1}, {4, "7", 1, 1}, {4, "120", 1, 1}, {4, "7", 1, 1}, {4, "3", 1, 1}, {4, "999", 1, 1}, {4, "5", 1, 1}});

  const stock::DetailList& d = report("cd645").Detail;
  ASSERT_EQ(d.DetailRowCount, 8);
  EXPECT_EQ(stock::detailItem(d, 7), 5);
  const int expected[] = {2, 7, 120, 151, 3, 0, 5};
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(stock::detailItem(d, r), expected[r - 1]) << r;
}

// A catalogue of 450 items stored out of code order: the list reads the items it shows as they are
// asked for, first a few at a time, then the whole catalogue; every row keeps its own item either way.
TEST_F(DetailListsTest, RowsOfItemsAllOverAStoredOutOfOrderCatalogue) {
  constexpr int Items = 450;
  auto recordOf = [](int place) { return (place * 173) % Items + 1; };  // place 0 .. 449 in code order
  for (int place = 0; place < Items; ++place) {
    StockItemRecord r;
    r.StockCode = stock::storedCode(QString::number(1000 + place));
    r.StockName = QStringLiteral("存货%1").arg(place);
    r.StockSpec = QStringLiteral("规格%1").arg(place % 7);
    r.StockUnit = QStringLiteral("件");
    writeRecord(CHM_FILE, recordOf(place), r);
  }
  // Record j links the item standing j-th.
  for (int place = 0; place < Items; ++place)
    updateRecord<StockItemRecord>(CHM_FILE, place + 1, [&](StockItemRecord& r) { r.StockOrderLink = recordOf(place); });
  G().StockItemCount = Items + 1;
  std::vector<LineSpec> specs;
  std::vector<QByteArray> codes;
  for (int place = 0; place < Items; place += 3) codes.push_back(QByteArray::number(1000 + place));
  for (const QByteArray& c : codes) specs.push_back({4, c.constData(), 1, 1});
  lines(specs);

  InventoryReportsWindow& w = report("cd645");
  ASSERT_EQ(w.Detail.DetailRowCount, int(codes.size()) + 1);
  EXPECT_EQ(cell(3, 12), QStringLiteral("存货33") + QString(12, ' '));
  for (int r = 1; r < w.Detail.DetailRowCount; ++r) {
    const stock::DetailShownRow s = stock::detailShownRow(w.Detail, r);
    const int place = 3 * (r - 1);
    const QString name = QStringLiteral("存货%1").arg(place);
    EXPECT_EQ(s.DetailName, name + QString(18 - 4 - (name.size() - 2), ' ')) << r;  // 18 bytes of GBK
    EXPECT_EQ(s.DetailSpec, QStringLiteral("规格%1").arg(place % 7)) << r;
    EXPECT_EQ(s.DetailUnit, QStringLiteral("件  ")) << r;
  }
  drive::click(w.an3);
}

TEST_F(DetailListsTest, ScrollingAndAnEmptyListAfterALongOne) {
  item("1");
  std::vector<LineSpec> specs;
  for (int k = 1; k <= 14; ++k) specs.push_back({9, "1", double(k), 1});
  lines(specs);
  InventoryReportsWindow& w = report("cd644");
  drive::pickRow(w.bk3, 3);
  EXPECT_EQ(w.gd3->minimum(), 12);
  EXPECT_EQ(w.gd3->maximum(), 14);
  EXPECT_EQ(cell(6, 12), "       12");
  w.gd3->setValue(14);
  EXPECT_EQ(cell(6, 1), "        3");
  EXPECT_EQ(cell(6, 12), "       14");
  drive::pickRow(w.bk3, 2);  // no lines
  EXPECT_EQ(w.Detail.DetailRowCount, 1);
  EXPECT_EQ(w.gd3->maximum(), 12);
  EXPECT_EQ(w.gd3->value(), 12);
  EXPECT_EQ(cell(6, 1), "");
  EXPECT_EQ(w.dq[12]->text(), "          0.00");
  EXPECT_EQ(w.dq[11]->text(), "      0.00");
  drive::click(w.an3);
}

// The texts of a printed line at y, each with its x.
std::vector<std::pair<double, QString>> printed(const RecordedPage& page, double y) {
  std::vector<std::pair<double, QString>> v;
  for (const RecordedText& t : page.row(y)) v.emplace_back(t.x, t.text);
  return v;
}

TEST_F(DetailListsTest, PrintedReceiptListsOfKinds3And1And4) {
  G().InventoryMonth = 10;
  G().UnitName = QStringLiteral(" 实验中学 ");
  item("1", QStringLiteral("钢管"), QStringLiteral("DN20镀锌管"));
  item("2", QStringLiteral("阀门"), QStringLiteral("七个汉字的规格"));
  lines({{8, "1", 6, 2.5, 1.2}, {1, "1", 1, 1}, {9, "2", 1, 2, 0, 0, 2}});
  updateRecord<StockDocLineRecord>(CHD_FILE, 1, [](StockDocLineRecord& l) { l.DocDay = 8; });
  G().InventoryYear = 2008;
  InventoryReportsWindow& w = report("cd644");

  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::No);
  drive::click(w.dy3);
  EXPECT_EQ(lastRecording(), nullptr);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("明细表"));
  EXPECT_EQ(dialogs->lastDefault, Answer::Yes);

  drive::pickRow(w.bk3, 2);  // 产品入库
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy3);
  ASSERT_NE(lastRecording(), nullptr);
  const RecordedPage& page = lastRecording()->page(0);
  const RecordedText* title = page.findText(QStringLiteral("产品入库明细表"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 4600);
  EXPECT_EQ(title->fontSize, 16);
  EXPECT_TRUE(title->bold);
  const RecordedText* unit = page.findText(QStringLiteral("实验中学"));
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->x, 360);
  QString month;
  for (const auto& [x, t] : printed(page, unit->y))
    if (x >= 5130 && x < 9630) month += t;
  EXPECT_EQ(page.row(unit->y)[1].x, 5130);
  EXPECT_EQ(month, QStringLiteral(" 2008 年 10 月"));
  EXPECT_EQ(page.findText(QStringLiteral("单位：元"))->x, 9630);
  const RecordedText* rule = page.findText(QString(58, QChar(0x2500)));
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->x, 360);
  const RecordedText* date = page.findText(QStringLiteral("10.8"));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->x, 360);
  const auto row = printed(page, date->y);
  auto at = [&row](double x) {
    for (const auto& c : row)
      if (c.first == x) return c.second;
    return QStringLiteral("<none>");
  };
  EXPECT_EQ(at(4590), "        6");
  EXPECT_EQ(at(5940), "    2.5000");
  EXPECT_EQ(at(6930), "        15.00");
  EXPECT_EQ(at(8190), "         1.20");
  EXPECT_EQ(at(9450), "          16.20");
  EXPECT_EQ(row.back().first, 9450);  // the total value ends the line

  drive::pickRow(w.bk3, 0);  // 采购入库: the model/size fitted to 8 bytes
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy3);
  EXPECT_NE(lastRecording()->page(0).findText(QStringLiteral("DN20镀")), nullptr);
  EXPECT_EQ(stock::WidthFittedText(QStringLiteral("DN20镀锌管"), 10), QStringLiteral("DN20镀锌管"));

  drive::pickRow(w.bk3, 3);  // 盘点调整: seven characters of model/size keep six, the quantity stays at 56
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy3);
  const RecordedPage& four = lastRecording()->page(0);
  const RecordedText* spec = four.findText(QStringLiteral("七个汉字的规"));
  ASSERT_NE(spec, nullptr);
  const auto cells = printed(four, spec->y);
  auto qty = std::find_if(cells.begin(), cells.end(), [](const auto& c) { return c.second == "        1"; });
  ASSERT_NE(qty, cells.end());
  EXPECT_EQ(qty->first, 55 * 90);
}

TEST_F(DetailListsTest, PrintedIssueAndSalesListsAndALongList) {
  G().InventoryMonth = 11;
  G().InventoryYear = 2008;
  G().UnitName = QStringLiteral("实验中学");
  item("1", QStringLiteral("纸"));
  updateRecord<StockClassDeptRecord>(CHB_FILE, 1, [](StockClassDeptRecord& r) {
    r.IssueDeptNo = 1;
    r.IssueDeptName = QStringLiteral("后勤");
  });
  G().IssueDepartmentCount = 2;
  std::vector<LineSpec> specs = {{6, "1", 2, 0, 0, 0, 4.125, 1}, {4, "1", 5, 3.3, 0.5, 2.81, 2.75, 1}};
  for (int k = 0; k < 150; ++k) specs.push_back({9, "1", 1, 1});
  lines(specs);
  InventoryReportsWindow& w = report("cd648");
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy3);
  const RecordedPage& page = lastRecording()->page(0);
  EXPECT_EQ(page.findText(QStringLiteral("领用明细表"))->x, 4880);
  EXPECT_EQ(page.findText(QStringLiteral("实验中学"))->x, 360);
  const RecordedText* dept = page.findText(QStringLiteral("后勤"));
  ASSERT_NE(dept, nullptr);
  EXPECT_EQ(dept->x, 360);
  EXPECT_GT(dept->y, page.findText(QStringLiteral("实验中学"))->y);
  EXPECT_EQ(page.findText(QStringLiteral("单位：元"))->x, 108 * 90);
  const auto row = printed(page, page.findText(QStringLiteral("11.1"))->y);
  ASSERT_GE(row.size(), 3u);
  EXPECT_EQ(row[row.size() - 3], (std::pair<double, QString>{77 * 90, "         8.25"}));
  EXPECT_EQ(row[row.size() - 2], (std::pair<double, QString>{91 * 90, "         8.25"}));
  EXPECT_EQ(row[row.size() - 1], (std::pair<double, QString>{105 * 90, "           0.00"}));
  drive::click(w.an3);

  report("cd645");
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy3);
  const RecordedPage& sales = lastRecording()->page(0);
  const RecordedText* second = sales.findText(QStringLiteral("(含其他费用)"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->x, 72 * 90);
  EXPECT_EQ(sales.row(second->y).size(), 1u);
  const auto s = printed(sales, sales.findText(QStringLiteral("11.2"))->y);
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[s.size() - 4], (std::pair<double, QString>{71 * 90, "        17.00"}));
  EXPECT_EQ(s[s.size() - 3], (std::pair<double, QString>{84 * 90, "        13.75"}));
  EXPECT_EQ(s[s.size() - 2], (std::pair<double, QString>{97 * 90, "          3.25"}));
  EXPECT_EQ(s[s.size() - 1], (std::pair<double, QString>{112 * 90, "      2.81"}));  // in 11 columns from 112
  drive::click(w.an3);

  report("cd644");
  drive::pickRow(w.bk3, 3);  // 150 rows of 盘点调整 on two sheets
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy3);
  const PrintRecording& rec = *lastRecording();
  ASSERT_EQ(rec.pageCount(), 2);
  EXPECT_EQ(rec.page(1).findText(QStringLiteral("盘点调整明细表")), nullptr);
  EXPECT_EQ(rec.page(1).texts.front().y, 0);
  EXPECT_NE(rec.page(1).findText(QStringLiteral("      合计")), nullptr);
}

}  // namespace
