// The inventory reports window (vorn15): the screens of its nine commands, the category summary and the
// sales and issue summaries of the month and the year on screen and on paper, and their exits.
#include <gtest/gtest.h>

#include <QFile>

#include "inventory/reports_window.h"
#include "inventory/stock_codes.h"
#include "inventory_fixture.h"
#include "store/paths.h"
#include "support/recorded_print.h"

namespace {

class ReportsTest : public InventoryTest {
 protected:
  // Runs the report command from the menu; the reports window is expected to show.
  InventoryReportsWindow& report(const char* command) {
    drive::trigger(&vorn2(), QString::fromLatin1(command));
    EXPECT_EQ(visibleWindow(), &vorn15()) << command;
    return vorn15();
  }
  static QStringList rows(QListView* list) {
    QStringList l;
    for (int i = 0; i < list->model()->rowCount(); ++i) l << list->model()->index(i, 0).data().toString();
    return l;
  }
  using InventoryTest::rows;
  static QString cellText(QWidget* w, const char* name) { return drive::text(drive::control(w, QString::fromLatin1(name))); }

  // Categories 1 .. n with codes of 100 each and opening amounts k; record n + 1 holds "其 它".
  static void setCategories(int n, std::function<void(int, StockClassDeptRecord&)> set = {}) {
    for (int k = 1; k <= n + 1; ++k)
      updateRecord<StockClassDeptRecord>(CHB_FILE, k, [&](StockClassDeptRecord& r) {
        if (k <= n) {
          r.StockCategoryNo = k;
          r.StockCategoryName = QStringLiteral("类别%1").arg(k);
          r.StockCategoryFirstCode = stock::storedCode(QString::number(k * 100));
          r.StockCategoryLastCode = stock::storedCode(QString::number(k * 100 + 99));
        }
        r.StockCategoryTotal2 = k;
        if (set) set(k, r);
      });
    updateRecord<StockClassDeptRecord>(CHB_FILE, 1, [n](StockClassDeptRecord& r) { r.StockCategoryCount = n + 1; });
    G().StockCategoryCount = n + 1;
  }
  static void setTotals(std::function<void(StockItemRecord&)> set) {
    updateRecord<StockItemRecord>(CHM_FILE, G().StockItemCount, set);
  }
  // 门市部 and 批发部 with the month totals of the checks.
  static void twoSalesDepartments() {
    const char* names[] = {"门市部", "批发部"};
    const double figures[2][4] = {{200, 150, 1000, 800}, {75.5, 60, 0, 0}};
    for (int k = 1; k <= 2; ++k)
      updateRecord<StockClassDeptRecord>(CHB_FILE, k, [&](StockClassDeptRecord& r) {
        r.SalesDeptNo = k;
        r.SalesDeptName = QString::fromUtf8(names[k - 1]);
        r.SalesMonthSettlement = figures[k - 1][0];
        r.SalesMonthCost = figures[k - 1][1];
        r.SalesYtdSettlement = figures[k - 1][2];
        r.SalesYtdCost = figures[k - 1][3];
      });
    updateRecord<StockClassDeptRecord>(CHB_FILE, 1, [](StockClassDeptRecord& r) { r.SalesDeptCount = 3; });
    G().SalesDepartmentCount = 3;
    setTotals([](StockItemRecord& r) {
      r.Type4Settlement = 300;
      r.Type5Settlement = 10;
      r.Type4Cost = 230;
      r.Type5Cost = 5;
      r.YtdSalesSettlement = 1000;
      r.YtdSalesCost = 800;
    });
  }
  static void addItem(const QString& code, int link) {
    const int k = G().StockItemCount;
    StockItemRecord r;
    r.StockCode = stock::storedCode(code);
    r.StockOrderLink = link;
    writeRecord(CHM_FILE, k, r);
    G().StockItemCount = k + 1;
  }
};

TEST_F(ReportsTest, EachCommandOpensItsFramesWithCaptionsAndReturnsToTheMainWindow) {
  G().UnitName = QStringLiteral("实验中学");
  struct Case {
    const char* command;
    std::vector<const char*> frames;
    const char* exit;
  };
  const std::vector<Case> cases = {{"cd642", {"Fm1"}, "an1"},          {"cd643", {"fm2"}, "an2"},
                                   {"cd643a", {"fm2"}, "an2"},         {"cd647", {"fm2"}, "an2"},
                                   {"cd647a", {"fm2"}, "an2"},         {"cd644", {"fm3", "Fm33"}, "an3"},
                                   {"cd645", {"fm3", "Fm33"}, "an3"},  {"cd648", {"fm3", "Fm33"}, "an3"},
                                   {"cd646", {"fm4", "fm44"}, "an4"}};
  const QStringList all = {"Fm1", "fm2", "fm3", "Fm33", "fm4", "fm44"};
  for (const Case& c : cases) {
    InventoryReportsWindow& w = report(c.command);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("进销存管理"));
    for (const QString& f : all) {
      const bool expected = std::any_of(c.frames.begin(), c.frames.end(), [&](const char* n) { return f == n; });
      EXPECT_EQ(drive::control(&w, f)->isVisible(), expected) << c.command << " " << f.toStdString();
    }
    drive::click(drive::control(&w, QString::fromLatin1(c.exit)));
    EXPECT_EQ(visibleWindow(), &vorn2()) << c.command;
    EXPECT_FALSE(w.isVisible());
  }

  InventoryReportsWindow& w = report("cd642");
  EXPECT_EQ(w.aq13->text(), QStringLiteral("实验中学"));
  EXPECT_EQ(w.aq11->text(), "2008");
  EXPECT_EQ(w.aq12->text(), "5");
  drive::click(w.an1);
  report("cd643a");
  EXPECT_EQ(w.Lq21->text(), QStringLiteral("本年销售汇总表"));
  EXPECT_EQ(w.Lq8->text(), QStringLiteral("月  份"));
  EXPECT_FALSE(w.lq7->isVisible());
  EXPECT_FALSE(w.Label26->isVisible());
  drive::click(w.an2);
  report("cd647");
  EXPECT_EQ(w.Lq21->text(), QStringLiteral("本月领用汇总表"));
  EXPECT_EQ(w.Lq8->text(), QStringLiteral("领用单位"));
  EXPECT_TRUE(w.lq7->isVisible() && w.Label26->isVisible());
  EXPECT_EQ(w.lq5->text(), QStringLiteral("实验中学"));
  drive::click(w.an2);
  report("cd646");
  EXPECT_EQ(w.eq17->text(), QStringLiteral("实验中学"));
  EXPECT_EQ(w.eq1->text() + w.eq16->text(), "20085");
}

TEST_F(ReportsTest, ChoosersOfTheDetailListsAndTheStockLedger) {
  twoSalesDepartments();
  InventoryReportsWindow& w = report("cd644");
  EXPECT_EQ(rows(w.bk3), (QStringList{"采购入库", "估价入库", "产品入库", "盘点调整", "盘存盈亏", "初始化入库"}));
  EXPECT_EQ(w.bk3->currentRow(), 0);
  EXPECT_EQ(w.dq13->text(), QStringLiteral("采购入库明细表"));  // the first kind picked
  drive::click(w.an3);
  EXPECT_EQ(w.bk3->count(), 0);

  report("cd645");
  EXPECT_EQ(rows(w.bk3), (QStringList{QStringLiteral("门市部") + QString(10, ' '), QStringLiteral("批发部") + QString(10, ' '),
                                      QStringLiteral("全部销售")}));
  EXPECT_EQ(w.Tables.EntryCodes[3], 111);
  EXPECT_EQ(w.dq[9]->text(), QStringLiteral(" 结算货款(含其他费用)"));
  drive::click(w.an3);

  report("cd648");
  EXPECT_EQ(rows(w.bk3), QStringList{QStringLiteral("全部领用")});
  EXPECT_EQ(w.Tables.AllRowFlag, -1);
  EXPECT_EQ(w.Tables.EntryCodes[1], -1);
  drive::click(w.an3);

  // Items stored out of code order, one of them with a link outside the catalogue, which is skipped.
  addItem("30", 2);
  addItem("1", 4);
  addItem("200", 99);
  addItem("5", 1);
  for (int k = 1; k <= 3; ++k) {
    StockDocLineRecord l;
    l.DocType = 1;
    l.StockCode = stock::storedCode(QString::number(k));
    l.LineOrder = k == 2 ? 0 : 4 - k;  // date order: lines 3, (none), 1
    writeRecord(CHD_FILE, k, l);
  }
  G().StockDocLineCount = 4;
  report("cd646");
  EXPECT_EQ(rows(w.bk4), (QStringList{"1", "5", "30"}));
  EXPECT_EQ(w.Tables.ItemEntryCount, 4);
  EXPECT_EQ(w.Tables.LineEntryCount, 3);
  EXPECT_EQ(w.Tables.LineOrderTable[1], 3);
  EXPECT_EQ(w.Tables.LineOrderTable[2], 1);
  // The lines' codes in date order, gathered at the first pick.
  drive::pickRow(w.bk4, 0);
  ASSERT_EQ(w.Tables.LineCodeTable.size(), 3u);
  EXPECT_EQ(w.Tables.LineCodeTable[1].text(), QStringLiteral("3"));
  EXPECT_EQ(w.Tables.LineCodeTable[2].text(), QStringLiteral("1"));
  drive::click(w.an4);
  EXPECT_EQ(w.bk4->model()->rowCount(), 0);
}

TEST_F(ReportsTest, CategorySummaryRowsScrollingAndCells) {
  setCategories(13, [](int k, StockClassDeptRecord& r) {
    if (k == 1) {
      r.StockCategoryTotal2 = 2500.5;
      r.StockCategoryTotal1 = 2;
      r.StockCategoryTotal7 = 1.5;
      r.StockCategoryTotal5 = 0.001;    // below half a cent: 0.00
      r.StockCategoryTotal6 = -0.001;   // never "-0.00"
    }
  });
  setTotals([](StockItemRecord& r) { r.OpeningAmount = 12345.5; });
  InventoryReportsWindow& w = report("cd642");
  EXPECT_EQ(w.gd1->minimum(), 11);
  EXPECT_EQ(w.gd1->maximum(), 14);
  EXPECT_EQ(w.gd1->value(), 11);
  EXPECT_EQ(cellText(&w, "bq1(1)"), QStringLiteral("类别1") + QString(11, ' '));
  EXPECT_EQ(cellText(&w, "bq2(1)"), QStringLiteral("     100～     199"));
  EXPECT_EQ(cellText(&w, "bq3(1)"), "      2500.50");
  EXPECT_EQ(cellText(&w, "bq9(1)"), "        3.50");
  EXPECT_EQ(cellText(&w, "bq6(1)"), "        0.00");
  EXPECT_EQ(cellText(&w, "bq8(1)"), "        0.00");
  EXPECT_EQ(cellText(&w, "bq4(1)"), "");
  EXPECT_EQ(cellText(&w, "bq10(1)"), "      2504.00");  // opening, estimated at the start and received
  EXPECT_EQ(cellText(&w, "bq1(11)"), QStringLiteral("类别11") + QString(10, ' '));
  EXPECT_EQ(w.aq[3]->text(), "     12345.50");
  EXPECT_EQ(w.aq[4]->text(), "");
  EXPECT_EQ(w.aq[10]->text(), "     12345.50");

  w.gd1->setValue(14);
  EXPECT_EQ(cellText(&w, "bq1(1)"), QStringLiteral("类别4") + QString(11, ' '));
  EXPECT_EQ(cellText(&w, "bq1(10)"), QStringLiteral("类别13") + QString(10, ' '));
  EXPECT_EQ(cellText(&w, "bq1(11)"), QStringLiteral("其 它"));
  EXPECT_EQ(cellText(&w, "bq2(11)"), QString(8, ' ') + QStringLiteral("～"));
  EXPECT_EQ(cellText(&w, "bq3(11)"), "        14.00");

  drive::click(w.an1);
  EXPECT_EQ(cellText(&w, "bq1(1)"), "");
  EXPECT_EQ(w.aq[10]->text(), "");
}

TEST_F(ReportsTest, CategorySummaryOfAMonthWithoutCategories) {
  InventoryReportsWindow& w = report("cd642");
  EXPECT_EQ(w.Tables.AllRowFlag, -1);
  EXPECT_EQ(cellText(&w, "bq2(1)"), QStringLiteral("  全 部"));
  EXPECT_EQ(cellText(&w, "bq1(1)"), "");
  EXPECT_EQ(cellText(&w, "bq10(1)"), "");
  EXPECT_EQ(w.aq[10]->text(), "         0.00");
  for (int c = 3; c <= 9; ++c) EXPECT_EQ(w.aq[size_t(c)]->text(), "") << c;
}

TEST_F(ReportsTest, MonthSalesSummaryByDepartment) {
  twoSalesDepartments();
  InventoryReportsWindow& w = report("cd643");
  EXPECT_EQ(cellText(&w, "lq1(1)"), QStringLiteral("门市部") + QString(10, ' '));
  EXPECT_EQ(cellText(&w, "lq15(1)"), "        1,200.00");
  EXPECT_EQ(cellText(&w, "lq16(1)"), "          950.00");
  EXPECT_EQ(cellText(&w, "lq1(3)"), QStringLiteral("其他销售"));
  EXPECT_EQ(cellText(&w, "lq2(3)"), "           14.50");
  EXPECT_EQ(cellText(&w, "lq3(3)"), "           15.00");
  EXPECT_EQ(cellText(&w, "lq4(3)"), "          -0.50");
  EXPECT_EQ(cellText(&w, "lq17(2)"), "          15.50");
  EXPECT_EQ(w.lq12->text(), "          290.00");
  EXPECT_EQ(w.lq18->text(), "        1,290.00");
  EXPECT_EQ(w.gd2->maximum(), 10);
  drive::click(w.an2);
  EXPECT_EQ(cellText(&w, "lq1(1)"), "");
  EXPECT_EQ(w.lq12->text(), "");
  EXPECT_EQ(w.Tables.EntryCount, 0);

  // No issuing department: the single all-row equals the totals row.
  setTotals([](StockItemRecord& r) { r.Type6Settlement = 40; r.Type6Cost = 40; r.YtdIssueCost = 1234.5; });
  report("cd647");
  EXPECT_EQ(cellText(&w, "lq1(1)"), QStringLiteral("全部领用"));
  EXPECT_EQ(cellText(&w, "lq4(1)"), "");
  EXPECT_EQ(cellText(&w, "lq16(1)"), "        1,274.50");
  EXPECT_EQ(w.lq19->text(), "        1,274.50");
  EXPECT_EQ(cellText(&w, "lq1(2)"), "");
}

TEST_F(ReportsTest, AHundredDepartmentsGiveAHundredAndOneRows) {
  for (int k = 1; k <= 100; ++k)
    updateRecord<StockClassDeptRecord>(CHB_FILE, k, [k](StockClassDeptRecord& r) {
      r.IssueDeptNo = k;
      r.IssueDeptName = QStringLiteral("部门%1").arg(k);
      r.IssueMonthSettlement = k;
    });
  G().IssueDepartmentCount = 101;
  setTotals([](StockItemRecord& r) { r.Type6Settlement = 6000; });
  InventoryReportsWindow& w = report("cd647");
  EXPECT_EQ(w.Tables.EntryCount, 101);
  EXPECT_EQ(w.gd2->maximum(), 101);
  w.gd2->setValue(101);
  EXPECT_EQ(cellText(&w, "lq1(9)"), QStringLiteral("部门100") + QString(9, ' '));
  EXPECT_EQ(cellText(&w, "lq1(10)"), QStringLiteral("其他领用"));
  EXPECT_EQ(cellText(&w, "lq2(10)"), QString(10, ' ') + "950.00");

  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy2);
  ASSERT_NE(lastRecording(), nullptr);
  const PrintRecording& rec = *lastRecording();
  ASSERT_EQ(rec.pageCount(), 4);  // 30 rows a page
  EXPECT_NE(rec.page(3).findText(QStringLiteral("本月领用汇总表")), nullptr);
  const RecordedText* other = rec.page(3).findText(QStringLiteral("其他领用"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->y, 2400 + 10 * 400 + 200);  // the 11th row of the last page
  const RecordedText* total = rec.page(3).findText(QStringLiteral("合 计"));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->y, 2400 + 11 * 400 + 300);
  EXPECT_EQ(rec.page(0).findText(QStringLiteral("合 计")), nullptr);
}

class YearTablesTest : public ReportsTest {
 protected:
  // The period list starts in March: records 1 to 3 are March, April and May; May is in use.
  void SetUp() override {
    ReportsTest::SetUp();
    const int counts[] = {2, 0, G().StockItemCount};
    for (int k = 1; k <= 3; ++k)
      updateRecord<StockPeriodRecord>(LPFS_FILE, k, [&](StockPeriodRecord& r) {
        r.PeriodYear = 2008;
        r.PeriodMonth = k + 2;
        r.StockItemCount = counts[k - 1];
        if (k == 1) r.PeriodCountOrPending = 3;
      });
    G().InventoryPeriodIndex = G().InventoryPeriodCount = 3;
    writeMonthTotals(3, 2, [](StockItemRecord& r) {
      r.Type6Settlement = 70;
      r.Type6Cost = 50;
      r.YtdIssueSettlement = 100;
      r.YtdIssueCost = 80;
    });
    writeMonthTotals(4, 1, {});  // April counts no item and holds nothing
    setTotals([](StockItemRecord& r) {
      r.Type6Settlement = 30;
      r.Type7Settlement = 5;
      r.Type6Cost = 20;
      r.YtdIssueSettlement = 170;
      r.YtdIssueCost = 130;
    });
  }
  static void writeMonthTotals(int month, int record, std::function<void(StockItemRecord&)> set) {
    RecordFile f;
    ASSERT_TRUE(f.open(monthFilePath("CHM", 2008, month), StockItemRecord::Length));
    StockItemRecord r;
    if (set) set(r);
    f.write(record, set ? r.encode() : QByteArray());
  }
};

TEST_F(YearTablesTest, MonthsOfTheYearReadThroughFilesOfTheirOwn) {
  const QString chmPath = G().ChmPath;
  const int items = G().StockItemCount;
  InventoryReportsWindow& w = report("cd647a");
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(cellText(&w, QStringLiteral("lq1(%1)").arg(r).toLatin1()), "");
    EXPECT_EQ(cellText(&w, QStringLiteral("lq15(%1)").arg(r).toLatin1()), "");
  }
  EXPECT_EQ(cellText(&w, "lq1(3)"), "     3");
  EXPECT_EQ(cellText(&w, "lq2(3)"), "           70.00");
  EXPECT_EQ(cellText(&w, "lq15(3)"), "          170.00");
  EXPECT_EQ(cellText(&w, "lq1(4)"), "     4");
  EXPECT_EQ(cellText(&w, "lq2(4)"), "");
  EXPECT_EQ(cellText(&w, "lq1(5)"), "     5");
  EXPECT_EQ(cellText(&w, "lq2(5)"), "           25.00");
  EXPECT_EQ(cellText(&w, "lq16(5)"), "          150.00");
  EXPECT_FALSE(w.lq7->isVisible());
  EXPECT_EQ(w.lq12->text(), "");
  EXPECT_EQ(w.lq18->text(), "");
  EXPECT_FALSE(dataFileExists("CHM2008.4"));
  EXPECT_TRUE(dataFileExists("CHM2008.3"));
  EXPECT_EQ(G().ChmPath, chmPath);
  EXPECT_EQ(G().StockItemCount, items);

  // Printed, the total row sums the months and takes the year to date of the last month.
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy2);
  const RecordedPage& page = lastRecording()->page(0);
  EXPECT_EQ(page.findText(QStringLiteral("月  份"))->x, 1100);
  const double totalY = (6 + 5) * 400 + 300;
  const auto total = page.row(totalY);
  ASSERT_EQ(total.size(), 7u);
  EXPECT_EQ(total[1].text, "         95.00");
  EXPECT_EQ(total[4].text, "        195.00");
  EXPECT_EQ(total[5].text, "        150.00");
  drive::click(w.an2);
  EXPECT_FALSE(w.lq7->isHidden());

  // The month in use is read again afterwards.
  report("cd642");
  EXPECT_EQ(G().ChmPath, chmPath);
  drive::click(w.an1);

  // A month whose file is missing reads as zeros and is not created.
  QFile::remove(monthFilePath("CHM", 2008, 3));
  report("cd647a");
  EXPECT_EQ(cellText(&w, "lq1(3)"), "     3");
  EXPECT_EQ(cellText(&w, "lq2(3)"), "");
  EXPECT_FALSE(dataFileExists("CHM2008.3"));
}

TEST_F(ReportsTest, PrintedCategorySummary) {
  setCategories(2);
  InventoryReportsWindow& w = report("cd642");
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::No);
  drive::click(w.dy1);
  EXPECT_EQ(lastRecording(), nullptr);
  EXPECT_EQ(dialogs->lastDefault, Answer::Yes);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("分类进销存明细表"));

  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy1);
  ASSERT_NE(lastRecording(), nullptr);
  const PrintRecording& rec = *lastRecording();
  ASSERT_EQ(rec.pageCount(), 1);
  const RecordedPage& page = rec.page(0);
  const RecordedText* title = page.findText(QStringLiteral("存货分类进销存明细表"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 4000);
  EXPECT_EQ(title->y, 720);
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(page.findText(QStringLiteral("类别1   "))->y, 2160 + 130);
  EXPECT_EQ(page.findText(QStringLiteral("类别2   "))->y, 2520 + 130);
  const RecordedText* other = page.findText(QStringLiteral("其 它"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->y, 2880 + 130);
  // "其 它" prints its opening and closing, nothing else.
  EXPECT_EQ(page.row(other->y).size(), 3u);
  const RecordedText* total = page.findText(QStringLiteral("合  计"));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->y, 3470);
  EXPECT_EQ(total->x, 430);
  EXPECT_EQ(page.row(3470).size(), 9u);  // every amount of the total row
  EXPECT_EQ(page.findText(QStringLiteral("单位负责人："))->y, 3930);
  bool totalBand = false;
  for (const RecordedLine& l : page.lines)
    if (l.x1 == 200 && l.y1 == 3240 && l.y2 == 3700) totalBand = true;
  EXPECT_TRUE(totalBand);
  EXPECT_TRUE(page.rowText(1520).contains(QStringLiteral(" 2008 年 5 月"))) << page.rowText(1520).toStdString();

  // Forty categories go on two pages, each with its title and heading.
  drive::click(w.an1);
  setCategories(40);
  report("cd642");
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy1);
  const PrintRecording& two = *lastRecording();
  ASSERT_EQ(two.pageCount(), 2);
  for (int p = 0; p < 2; ++p) {
    EXPECT_NE(two.page(p).findText(QStringLiteral("存货分类进销存明细表")), nullptr);
    EXPECT_NE(two.page(p).findText(QStringLiteral("期初结存额")), nullptr);
  }
  EXPECT_EQ(two.page(0).findText(QStringLiteral("类别36  "))->y, (36 + 5) * 360 + 130);
  EXPECT_EQ(two.page(1).findText(QStringLiteral("类别37  "))->y, 2160 + 130);
  EXPECT_EQ(two.page(1).findText(QStringLiteral("其 它"))->y, 4 * 360 + 2160 + 130);
  EXPECT_EQ(two.page(1).findText(QStringLiteral("合  计"))->y, (6 + 5) * 360 + 230);
  EXPECT_EQ(two.page(0).findText(QStringLiteral("合  计")), nullptr);
}

TEST_F(ReportsTest, PrintedMonthSalesSummary) {
  twoSalesDepartments();
  G().UnitName = QStringLiteral("  实验中学");
  InventoryReportsWindow& w = report("cd643");
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy2);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("汇总表"));
  EXPECT_EQ(dialogs->lastDefault, Answer::Yes);
  const RecordedPage& page = lastRecording()->page(0);
  EXPECT_EQ(page.findText(QStringLiteral("本月销售汇总表"))->x, 4360);
  EXPECT_EQ(page.findText(QStringLiteral("实验中学"))->y, 1600);
  EXPECT_EQ(page.findText(QStringLiteral("门市部") + QString(5, ' '))->y, 2600);
  EXPECT_EQ(page.findText(QStringLiteral("批发部") + QString(5, ' '))->y, 3000);
  EXPECT_EQ(page.findText(QStringLiteral("其他销售"))->y, 3400);
  EXPECT_EQ(page.findText(QStringLiteral("合 计"))->y, 3900);
  const auto first = page.row(2600);
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(first[3].x, 6450 - 60 - 13 * 90);  // ending 60 twips before the column's right rule
  EXPECT_EQ(first[3].text, "        50.00");
  EXPECT_EQ(page.row(3400)[3].text, "        -0.50");
  EXPECT_EQ(page.row(3900)[1].text, "        290.00");
}

}  // namespace
