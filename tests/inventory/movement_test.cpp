// The stock movement table (进销存明细表): rows in code order, the scroll bar, cell forms, the totals row,
// the exit, and the printed table with its page breaks, total row and signature lines.
#include <gtest/gtest.h>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "inventory/movement_table.h"
#include "stock_month_fixture.h"
#include "support/recorded_print.h"

namespace {

class MovementTest : public StockMonthTest {
 protected:
  // Items with codes 1 .. n stored in reverse record order, linked in code order; record n + 1 the totals.
  void catalogue(int n, const std::function<void(int code, StockItemRecord&)>& set = {},
                 const std::function<void(StockItemRecord&)>& totals = {}) {
    for (int code = n; code >= 1; --code)
      addItem(QString::number(code), [&](StockItemRecord& r) {
        r.StockUnit = QStringLiteral("个");
        r.StockSpec = QString();
        r.StockOrderLink = n + 1 - G().StockItemCount;
        if (set) set(code, r);
      });
    StockItemRecord t;
    if (totals) totals(t);
    writeRecord(CHM_FILE, n + 1, t);
  }
  static QString cell(InventoryWindow& w, int column, int row) { return w.wq[size_t(column)][size_t(row)]->text(); }
};

TEST_F(MovementTest, QuantitiesAreRoundedToFourDecimalsAndRightAligned) {
  const struct {
    double q;
    int width;
    const char* text;
  } cases[] = {{12.34567, 9, "  12.3457"}, {2.5, 4, " 2.5"},     {-3, 3, " -3"},    {1.0 / 3, 7, " 0.3333"},
               {2.00004, 2, " 2"},         {0, 11, "          0"}, {-0.00004, 1, "0"}, {123456789.5, 3, "123456789.5"}};
  for (const auto& c : cases) EXPECT_EQ(quantityText(c.q, c.width), QString::fromLatin1(c.text)) << c.q;
}

TEST_F(MovementTest, TheScreenShowsSixteenRowsInCodeOrderAndScrolls) {
  catalogue(
      20,
      [](int code, StockItemRecord& r) {
        if (code == 1) {
          r.ClosingQty = 2.5;
          r.OpeningEstimatedQty = 1.25;
        } else if (code == 2) {
          r.OpeningAmount = 12345.5;
        } else if (code == 3) {
          r.OpeningAmount = 0.00004;
          r.OpeningEstimatedAmount = 0.00004;
          r.Type4Qty = 1;
          r.Type5Qty = 4;
        }
      },
      [](StockItemRecord& t) { t.OpeningAmount = 12345.5; });

  InventoryWindow& w = open("cd641");
  ASSERT_TRUE(w.fm3->isVisible());
  EXPECT_EQ(w.wq15->text(), QStringLiteral("2008"));
  EXPECT_EQ(w.wq16->text(), QStringLiteral("5"));
  EXPECT_EQ((std::vector<int>{w.gd3->minimum(), w.gd3->maximum(), w.gd3->value()}), (std::vector<int>{16, 20, 16}));
  EXPECT_EQ(cell(w, 1, 1), QStringLiteral("1"));
  EXPECT_EQ(cell(w, 1, 16), QStringLiteral("16"));
  EXPECT_EQ(cell(w, 12, 1), QStringLiteral("3.75"));
  EXPECT_EQ(cell(w, 6, 1), QStringLiteral("1.25"));
  EXPECT_TRUE(w.wq[12][1]->alignment() & Qt::AlignRight) << "figures stand right-aligned";
  EXPECT_EQ(Trim(cell(w, 5, 2)), QStringLiteral("12345.50"));
  EXPECT_EQ(cell(w, 5, 3), QString()) << "an amount of 0.00004 is 0 at four decimals";
  EXPECT_EQ(Trim(cell(w, 7, 3)), QStringLiteral("0.00")) << "the estimated amount is tested unrounded";
  EXPECT_EQ(Trim(cell(w, 9, 3)), QStringLiteral("-3"));
  EXPECT_EQ(Trim(cell(w, 2, 4)), QStringLiteral("物品4"));
  EXPECT_EQ(cell(w, 3, 4), QStringLiteral("个"));
  for (int c = 4; c <= 13; ++c) EXPECT_EQ(cell(w, c, 4), QString()) << "an item without movements, column " << c;
  EXPECT_EQ(Trim(w.movementTotals[0]->text()), QStringLiteral("12,345.50"));
  EXPECT_EQ(Trim(w.movementTotals[5]->text()), QStringLiteral("0.00"));

  w.gd3->setValue(20);
  EXPECT_EQ(cell(w, 1, 1), QStringLiteral("5"));
  EXPECT_EQ(cell(w, 1, 16), QStringLiteral("20"));
  EXPECT_EQ(cell(w, 12, 1), QString());
  w.gd3->setValue(16);
  EXPECT_EQ(cell(w, 1, 1), QStringLiteral("1"));

  drive::click(w.aq1);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(cell(w, 1, 1), QString());
  EXPECT_FALSE(w.fm3->isVisible());
}

TEST_F(MovementTest, FewItemsLeaveTheOtherRowsEmpty) {
  catalogue(5);
  InventoryWindow& w = open("cd641");
  EXPECT_EQ((std::vector<int>{w.gd3->minimum(), w.gd3->maximum(), w.gd3->value()}), (std::vector<int>{16, 16, 16}));
  EXPECT_EQ(cell(w, 1, 5), QStringLiteral("5"));
  EXPECT_EQ(cell(w, 1, 6), QString());
}

TEST_F(MovementTest, APrintedPageHoldsFortySixOneLineItemsAndTheLastPageTheTotalRow) {
  catalogue(49);
  InventoryWindow& w = open("cd641");
  RecordingPrinterScope printer;
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::No);
  drive::click(w.dy3);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("进销存明细表"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(lastRecording(), nullptr) << "No prints nothing";

  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy3);
  const PrintRecording* rec = lastRecording();
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->pageCount(), 2);
  auto codes = [](const RecordedPage& page) {
    QStringList out;
    for (const RecordedText& t : page.texts)
      if (t.x == 240 && t.y > 1960) out << t.text;
    return out;
  };
  const RecordedPage& one = rec->page(0);
  EXPECT_EQ(codes(one).size(), 46);
  EXPECT_EQ(codes(one).front(), QStringLiteral("1"));
  EXPECT_EQ(one.findText(QStringLiteral("单位负责人："))->y, 15020);
  EXPECT_TRUE(one.rowText(1200).contains(QStringLiteral("第 1 页")));
  EXPECT_TRUE(one.rowText(1200).contains(QStringLiteral(" 2008 年 5 月")));
  EXPECT_EQ(one.findText(QStringLiteral("合计")), nullptr);

  const RecordedPage& two = rec->page(1);
  EXPECT_TRUE(two.rowText(1200).contains(QStringLiteral("第 2 页")));
  EXPECT_EQ(codes(two), (QStringList{"47", "48", "49"}));
  EXPECT_EQ(two.findText(QStringLiteral("合计"))->y, 2980);
  EXPECT_EQ(two.findText(QStringLiteral("单位负责人："))->y, 3340);
  EXPECT_EQ(two.row(2980).size(), 2u) << "an all-zero totals record prints only its closing amount";
  EXPECT_TRUE(rec->ended);
}

TEST_F(MovementTest, AnItemWithAmountsTakesTwoPrintedLines) {
  catalogue(
      1,
      [](int, StockItemRecord& r) {
        r.StockName = QStringLiteral("八个字的物品名称");
        r.StockSpec = QStringLiteral("不锈钢管DN50");
        r.Type1Qty = 1.0 / 3;
        r.Type1Amount = 12345.6;
        r.Type9Qty = -2.5;
        r.Type9Amount = 0.001;
        r.ClosingQty = 1.0 / 3;
        r.ClosingAmount = 12345.6;
      },
      [](StockItemRecord& t) {
        t.Type1Amount = 12345.6;
        t.ClosingAmount = 12345.6;
      });
  InventoryWindow& w = open("cd641");
  RecordingPrinterScope printer;
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy3);
  const PrintRecording* rec = lastRecording();
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->pageCount(), 1);
  const RecordedPage& p = rec->page(0);
  EXPECT_EQ(p.findText(QStringLiteral("八个字的物"))->y, 2040);
  EXPECT_EQ(p.findText(QStringLiteral("不锈钢管DN"))->y, 2040);
  EXPECT_EQ(p.findText(QStringLiteral("     0.3333"))->x, 4600);
  EXPECT_EQ(p.findText(QStringLiteral("      -2.5"))->x, 8400);
  EXPECT_EQ(p.findText(QStringLiteral("          0"))->x, 3300) << "the opening quantity is always printed";
  const RecordedText* receipt = p.findText(QStringLiteral("     12,345.60"));
  ASSERT_NE(receipt, nullptr);
  EXPECT_EQ(receipt->y, 2320);
  EXPECT_EQ(p.findText(QStringLiteral("         0.00"))->x, 8400) << "a gain of 0.001 is printed";
  const bool separated = std::any_of(p.lines.begin(), p.lines.end(), [](const RecordedLine& l) {
    return l.x1 == 3300 && l.y1 == 2240 && l.x2 == 10900 && l.y2 == 2240;
  });
  EXPECT_TRUE(separated);
  EXPECT_EQ(p.findText(QStringLiteral("合计"))->y, 2700);
  EXPECT_EQ(p.findText(QStringLiteral("      12345.60"))->x, 4600);
  EXPECT_EQ(p.findText(QStringLiteral("单位负责人："))->y, 3060);
}

}  // namespace
