// The stock ledger of one item (646): the opening, the entries in date order with their running balance,
// the totals, the formats of the grid, the continuous ledger across the following months, and the exit.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/amount_text.h"
#include "inventory/stock_ledger_print.h"
#include "inventory/report_formats.h"
#include "support/recorded_print.h"
#include "inventory/reports_window.h"
#include "inventory/stock_codes.h"
#include "inventory_fixture.h"
#include "store/paths.h"

namespace {

class StockLedgerTest : public InventoryTest {
 protected:
  static void addItem(const QString& code, double openingQty, double openingAmount) {
    const int k = G().StockItemCount;
    StockItemRecord r;
    r.StockCode = stock::storedCode(code);
    r.StockName = QStringLiteral("物品") + code;
    r.StockUnit = QStringLiteral("个");
    r.OpeningQty = openingQty;
    r.OpeningAmount = openingAmount;
    r.StockOrderLink = k;
    writeRecord(CHM_FILE, k, r);
    G().StockItemCount = k + 1;
  }
  struct LineSpec {
    int type, day;
    double qty, price, other, cost;
    const char* code = "11";
  };
  // Lines in the order given, which is their date order.
  static QByteArray lines(const std::vector<LineSpec>& specs) {
    QByteArray bytes;
    int k = 1;
    for (const LineSpec& s : specs) {
      StockDocLineRecord l;
      l.DocType = s.type;
      l.DocDay = s.day;
      l.DocNumber = QStringLiteral("D%1").arg(k);
      l.StockCode = stock::storedCode(QString::fromLatin1(s.code));
      l.Quantity = s.qty;
      l.UnitPrice = s.price;
      l.OtherAmount = s.other;
      l.CostPrice = s.cost;
      l.LineRecordNo = k;
      l.LineOrder = k;
      bytes += l.encode();
      ++k;
    }
    return bytes;
  }
  static void monthLines(const std::vector<LineSpec>& specs) {
    files().file(CHD_FILE).writeRange(1, lines(specs));
    G().StockDocLineCount = int(specs.size()) + 1;
  }
  // October 2008 in use, item 11 with one line in it, and the months after it in the period list (year,
  // month, line count + 1), which the ledger runs on through.
  static void continuousFromOctober(const std::vector<std::array<int, 3>>& later) {
    const int periods = int(later.size()) + 1;
    for (int k = 1; k <= periods; ++k)
      updateRecord<StockPeriodRecord>(LPFS_FILE, k, [&](StockPeriodRecord& r) {
        r.PeriodYear = k == 1 ? 2008 : later[size_t(k - 2)][0];
        r.PeriodMonth = k == 1 ? 10 : later[size_t(k - 2)][1];
        if (k > 1) r.StockDocLineCount = later[size_t(k - 2)][2];
        if (k == 1) r.PeriodCountOrPending = periods;
      });
    Globals& g = G();
    g.InventoryMonth = 10;
    g.InventoryPeriodCount = periods;
    g.ContinuousFlag = 66;
    g.MonthsToLatest = periods - 1;
    addItem("11", 0, 0);
    monthLines({{1, 20, 1, 1, 0, 0}});
  }
  InventoryReportsWindow& pickFirstItem() {
    drive::trigger(&vorn2(), QStringLiteral("cd646"));
    InventoryReportsWindow& w = vorn15();
    drive::pickRow(w.bk4, 0);
    return w;
  }
  static QString cell(InventoryReportsWindow& w, int column, int row) {
    return w.wq[size_t(column)][size_t(row)]->text();
  }
};

TEST_F(StockLedgerTest, OpeningEntriesBalanceAndTotals) {
  addItem("11", 5, 12.5);
  addItem("12", 0, 0);
  monthLines({{1, 3, 10, 2.6, 0.5, 0}, {1, 4, 99, 1, 0, 0, "12"}, {11, 5, 3, 1, 0, 0}, {4, 9, 6, 0, 0, 2.6}});
  InventoryReportsWindow& w = pickFirstItem();
  EXPECT_EQ(w.eq[3]->text(), "11");
  EXPECT_EQ(w.eq6->text(), QStringLiteral("个"));
  EXPECT_EQ(w.eq[11]->text(), "         5");
  EXPECT_EQ(w.eq[15]->text(), "   2.5000");
  EXPECT_EQ(w.eq[12]->text(), "        12.50");
  EXPECT_EQ(w.Ledger.rowCount(), 3);  // another item's line and the 初始化入库单 make no entry
  EXPECT_EQ(cell(w, 3, 1), QStringLiteral("采购入库"));
  EXPECT_EQ(cell(w, 4, 1), "        10");
  EXPECT_EQ(cell(w, 5, 1), "   2.6000");
  EXPECT_EQ(cell(w, 6, 1), "       26.50");
  EXPECT_EQ(cell(w, 7, 1), "");
  EXPECT_EQ(cell(w, 10, 1), "        15");
  EXPECT_EQ(cell(w, 11, 1), "        39.00");
  EXPECT_EQ(cell(w, 0, 2) + "/" + cell(w, 1, 2), "5/9");
  EXPECT_EQ(cell(w, 3, 2), QStringLiteral("销售出库"));
  EXPECT_EQ(cell(w, 7, 2), "         6");
  EXPECT_EQ(cell(w, 9, 2), "       15.60");
  EXPECT_EQ(cell(w, 10, 2), "         9");
  EXPECT_EQ(cell(w, 11, 2), "        23.40");
  EXPECT_EQ(w.eq[8]->text(), "       26.50");
  EXPECT_EQ(w.eq[10]->text(), "       15.60");
  EXPECT_EQ(w.eq[14]->text(), "        23.40");
  EXPECT_EQ(w.eq[13]->text(), "         9");

  // Printed: the opening line, the entries, the month total and the cumulative line.
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy4);
  ASSERT_NE(lastRecording(), nullptr);
  const RecordedPage& page = lastRecording()->page(0);
  EXPECT_EQ(page.findText(QStringLiteral("期初结存"))->y, 2340);
  EXPECT_EQ(page.findText(QStringLiteral("采购入库"))->y, 2645);
  EXPECT_EQ(page.findText(QStringLiteral("销售出库"))->y, 2930);
  EXPECT_EQ(page.findText(QStringLiteral("本月合计"))->y, 3215);
  EXPECT_EQ(page.findText(QStringLiteral("累  计"))->y, 3500);
  const auto monthTotal = page.row(3215);
  EXPECT_EQ(monthTotal[monthTotal.size() - 2].text, "        9");
  EXPECT_EQ(monthTotal.back().text, "        23.40");
  const auto cumulative = page.row(3500);
  ASSERT_EQ(cumulative.size(), 5u);
  EXPECT_EQ(cumulative[1].text, "        10");
  EXPECT_EQ(cumulative[2].text, "        26.50");
  EXPECT_EQ(cumulative[3].text, "         6");
  EXPECT_EQ(cumulative[4].text, "        15.60");
  EXPECT_EQ(lastRecording()->findText(QStringLiteral("过次页")), nullptr);

  // The exit empties the screen; coming back shows a clean one, and nothing to print.
  drive::click(w.an4);
  EXPECT_EQ(visibleWindow(), &vorn2());
  drive::trigger(&vorn2(), QStringLiteral("cd646"));
  EXPECT_EQ(cell(w, 3, 1), "");
  for (int n : {3, 7, 8, 11, 12, 13, 14, 15}) EXPECT_EQ(w.eq[size_t(n)]->text(), "") << n;
  EXPECT_EQ(w.bk4->model()->rowCount(), 2);
  const PrintRecording* before = lastRecording();
  drive::click(w.dy4);
  EXPECT_EQ(lastRecording(), before);
}

TEST_F(StockLedgerTest, PrintedLedgerCarriesTheBalanceOverAFullPage) {
  // 41 receipts of 1 in October, then 3 in November.
  stock::StockLedger l;
  l.ItemCode = CodeKey::of("11");
  for (int i = 1; i <= 44; ++i) {
    stock::LedgerEntry e;
    e.StockLedgerPeriodMonth = e.StockLedgerMonth = i <= 41 ? 10 : 11;
    e.StockLedgerDay = 1;
    e.DocType = 1;  // 采购入库
    e.Quantity = 1;
    e.Price = 2;
    e.Amount = 2;
    e.StockLedgerBalanceQty = i;
    e.StockLedgerBalanceAmount = 2 * i;
    l.Rows.push_back(e);
  }
  RecordingPrintDevice p;
  stock::printStockLedger(p, l, {QStringLiteral("实验中学"), 2008, 10});
  const PrintRecording& rec = p.recording();
  ASSERT_EQ(rec.pageCount(), 2);
  EXPECT_EQ(rec.page(0).findText(QStringLiteral("本月合计"))->y, 14330);
  const RecordedText* carried = rec.page(0).findText(QStringLiteral("过次页"));
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->y, 14615);
  EXPECT_EQ(rec.page(0).row(14615).back().text, "        82.00");
  const RecordedText* brought = rec.page(1).findText(QStringLiteral("承前页"));
  ASSERT_NE(brought, nullptr);
  EXPECT_EQ(brought->y, 2340);
  const auto line = rec.page(1).row(2340);
  EXPECT_EQ(line[0].text, "10");
  EXPECT_EQ(line[1].text, " 1");
  EXPECT_NE(rec.page(1).findText(QStringLiteral("存货明细账")), nullptr);
}

TEST_F(StockLedgerTest, ReturnsCountsAndFormats) {
  addItem("11", 0, 0);
  monthLines({{1, 1, 10, 2500, 0, 0},
              {2, 2, 1, 2500, 0, 0},
              {4, 3, 4.0004, 0, 0, 3086.4},
              {5, 4, 1, 0, 0, 3086.4},
              {10, 5, 0, 0, 0, 2500}});
  // The count found 2 fewer than the book.
  updateRecord<StockDocLineRecord>(CHD_FILE, 5, [](StockDocLineRecord& r) { r.TaxOrDifference = 2; });
  InventoryReportsWindow& w = pickFirstItem();
  EXPECT_EQ(cell(w, 5, 1), "  2500.00");
  EXPECT_EQ(cell(w, 6, 1), "   25,000.00");
  EXPECT_EQ(cell(w, 3, 2), QStringLiteral("采购退货"));
  EXPECT_EQ(cell(w, 4, 2), "        -1");
  EXPECT_EQ(cell(w, 6, 2), "   -2,500.00");
  EXPECT_EQ(cell(w, 9, 3), "   12,346.83");  // 4.0004 at 3086.4
  EXPECT_EQ(cell(w, 8, 3), "  3086.40");
  EXPECT_EQ(cell(w, 10, 3), "         5");  // 4.9996 to the thousandth
  EXPECT_EQ(cell(w, 3, 4), QStringLiteral("销售退回"));
  EXPECT_EQ(cell(w, 7, 4), "        -1");
  EXPECT_EQ(cell(w, 3, 5), QStringLiteral("盘存计亏"));
  EXPECT_EQ(cell(w, 7, 5), "         2");
  EXPECT_EQ(cell(w, 9, 5), "    5,000.00");
  EXPECT_EQ(commaMasked(2500000, 10), "2500,000.00");
  EXPECT_EQ(ledgerAmount(-0.001, 12), "        0.00");
  EXPECT_EQ(generalNumber(0.1 + 0.2), "0.3");
  EXPECT_EQ(generalNumber(-0.25), "-0.25");
}

TEST_F(StockLedgerTest, DocumentNumbersShownAndPrintedWithoutTheirBlanks) {
  addItem("11", 0, 0);
  monthLines({{1, 1, 1, 2, 0, 0}, {4, 2, 1, 0, 0, 2}});
  updateRecord<StockDocLineRecord>(CHD_FILE, 2, [](StockDocLineRecord& r) { r.DocNumber = QStringLiteral(" 入12 "); });
  InventoryReportsWindow& w = pickFirstItem();
  EXPECT_EQ(cell(w, 2, 1), "D1");
  EXPECT_EQ(cell(w, 2, 2), QStringLiteral("入12"));
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy4);
  ASSERT_NE(lastRecording(), nullptr);
  const RecordedPage& page = lastRecording()->page(0);
  ASSERT_NE(page.findText(QStringLiteral("入12")), nullptr);
  EXPECT_EQ(page.findText(QStringLiteral("入12"))->y, 2930);
  ASSERT_NE(page.findText(QStringLiteral("D1")), nullptr);
  EXPECT_EQ(page.findText(QStringLiteral("D1"))->y, 2645);
}

TEST_F(StockLedgerTest, ContinuousLedgerRunsToDecemberAndLeavesTheMonthInUse) {
  // October is in use; November, December and January follow.
  continuousFromOctober({{2008, 11, 2}, {2008, 12, 1}, {2009, 1, 2}});
  Globals& g = G();
  auto writeMonth = [](int year, int month, const QByteArray& bytes) {
    RecordFile f;
    ASSERT_TRUE(f.open(monthFilePath("CHD", year, month), StockDocLineRecord::Length));
    if (!bytes.isEmpty()) f.writeRange(1, bytes);
  };
  writeMonth(2008, 11, lines({{1, 2, 2, 1, 0, 0}}));
  writeMonth(2008, 12, {});
  writeMonth(2009, 1, lines({{1, 3, 4, 1, 0, 0}}));
  const QString chdPath = g.ChdPath;
  const int lineCount = g.StockDocLineCount;

  InventoryReportsWindow& w = pickFirstItem();
  ASSERT_EQ(w.Ledger.rowCount(), 3);
  EXPECT_EQ(cell(w, 0, 1), "10");
  EXPECT_EQ(cell(w, 0, 2), "11");
  EXPECT_EQ(cell(w, 10, 2), "         3");
  EXPECT_EQ(g.InventoryMonth, 10);
  EXPECT_EQ(g.ChdPath, chdPath);
  EXPECT_EQ(g.StockDocLineCount, lineCount);
  EXPECT_FALSE(dataFileExists("CHD2008.12"));
  EXPECT_TRUE(dataFileExists("CHD2008.11"));

  // A pending costing run of the latest month stops the ledger before it.
  drive::click(w.an4);
  drive::trigger(&vorn2(), QStringLiteral("cd646"));
  g.InventoryPeriodCount = 2;
  g.InventoryProcessingPending = -1;
  drive::pickRow(w.bk4, 0);
  EXPECT_EQ(w.Ledger.rowCount(), 2);
}

TEST_F(StockLedgerTest, ALaterMonthGivesTheItemsLinesInTheOrderOfItsDateChain) {
  continuousFromOctober({{2008, 11, 5}});
  // November's records: the date chain runs 3, 2, 1 and then out of the month; record 2 is another item's
  // and record 4, which no link names, stands in no date.
  const struct {
    int day;
    double qty;
    const char* code;
    int link;
  } november[] = {{9, 1, "11", 3}, {1, 8, "12", 2}, {2, 2, "11", 1}, {5, 4, "11", 99}};
  QByteArray bytes;
  for (const auto& n : november) {
    StockDocLineRecord l;
    l.DocType = 1;
    l.DocDay = n.day;
    l.StockCode = stock::storedCode(QString::fromLatin1(n.code));
    l.Quantity = n.qty;
    l.UnitPrice = 1;
    l.LineOrder = n.link;
    bytes += l.encode();
  }
  RecordFile f;
  ASSERT_TRUE(f.open(monthFilePath("CHD", 2008, 11), StockDocLineRecord::Length));
  f.writeRange(1, bytes);
  f.close();

  InventoryReportsWindow& w = pickFirstItem();
  ASSERT_EQ(w.Ledger.rowCount(), 4);
  EXPECT_EQ(cell(w, 0, 2), "11");
  EXPECT_EQ(cell(w, 1, 2), "2");
  EXPECT_EQ(cell(w, 10, 2), "         3");
  EXPECT_EQ(cell(w, 1, 3), "9");
  EXPECT_EQ(cell(w, 10, 3), "         4");
  EXPECT_TRUE(cell(w, 0, 4).isEmpty());
}

TEST_F(StockLedgerTest, ScrollingShowsTheEntriesWithAQuantity) {
  addItem("11", 0, 0);
  std::vector<LineSpec> specs;
  for (int k = 1; k <= 30; ++k) specs.push_back({1, k, k == 5 ? 0.0 : 1.0, 1, k == 5 ? 7.0 : 0.0, 0});
  monthLines(specs);
  InventoryReportsWindow& w = pickFirstItem();
  EXPECT_EQ(w.gd4->maximum(), 30);
  EXPECT_EQ(cell(w, 1, 5), "5");  // an amount alone shows on the first screen
  w.gd4->setValue(30);
  EXPECT_EQ(cell(w, 1, 1), "17");
  EXPECT_EQ(cell(w, 1, 14), "30");
  w.gd4->setValue(15);
  EXPECT_EQ(cell(w, 1, 3), "4");
  EXPECT_EQ(cell(w, 1, 4), "6");  // not after scrolling
}

}  // namespace
