// The stock catalogue in Fm1 of the inventory window: item entry and its checks, the list rows, save,
// change, delete, the exit with its compaction, code order and totals row, and the printed catalogue.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrinterInfo>

#include "inventory/stock_codes.h"
#include "inventory_fixture.h"
#include "platform/gbk.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"
#include "app/months.h"
#include "support/recorded_print.h"
#include "support/screen_checks.h"

namespace {

struct Item {
  QString code;
  double planPrice = 0;
  double closingQty = 0;
  double openingAmount = 0;
};

class CatalogueTest : public InventoryTest {
 protected:
  // Items stored in records 1 .. n, each linked to itself, with the count in memory and in lpfs.
  void storeItems(const std::vector<Item>& items) {
    int k = 0;
    for (const Item& it : items) {
      ++k;
      StockItemRecord r;
      r.StockCode = stock::storedCode(it.code);
      r.StockName = QStringLiteral("名称%1").arg(it.code);
      r.StockSpec = QStringLiteral("规格");
      r.StockUnit = QStringLiteral("个");
      r.PlanPrice = it.planPrice;
      r.ClosingQty = it.closingQty;
      r.OpeningAmount = it.openingAmount;
      r.StockOrderLink = k;
      writeRecord(CHM_FILE, k, r);
    }
    setItemCount(k + 1);
  }
  static void setItemCount(int count) {
    G().StockItemCount = count;
    updateRecord<StockPeriodRecord>(LPFS_FILE, 1, [count](StockPeriodRecord& r) { r.StockItemCount = count; });
  }
  static std::vector<Item> numbered(int n) {
    std::vector<Item> items;
    for (int i = 1; i <= n; ++i) items.push_back({QString::number(i)});
    return items;
  }
  static QByteArray amounts(const StockItemRecord& r) { return r.raw.mid(56, 288); }
  void enterItem(InventoryWindow& w, const QString& code, const QString& name = QStringLiteral("螺丝"),
                 const QString& spec = QStringLiteral("M6"), const QString& unit = QStringLiteral("个"),
                 const QString& price = QString()) {
    enterText(w.Tx1, code);
    enterText(w.Tx2, name);
    enterText(w.Tx3, spec);
    enterText(w.Tx4, unit);
    enterText(w.Tx5, price);
  }
  QString codeRow(InventoryWindow& w, int r) { return w.mb[size_t(r)]->text(); }
};

TEST_F(CatalogueTest, ANewItemTakesTheTotalsRowsRecordAndIsListedLastUntilTheCatalogueIsEnteredAgain) {
  storeItems({{"30"}, {"5"}, {"12"}});
  updateRecord<StockPeriodRecord>(LPFS_FILE, 2, [](StockPeriodRecord& r) { r.PeriodCountOrPending = -1; });
  const QByteArray lpfs2 = lpfs(2).raw;
  // The totals row of an earlier costing run lies in record 4.
  updateRecord<StockItemRecord>(CHM_FILE, 4, [](StockItemRecord& r) { r.OpeningQty = r.ClosingAmount = 99; });

  InventoryWindow& w = open("cd62");
  EXPECT_EQ(w.gd1->minimum(), 12);
  EXPECT_EQ(w.gd1->value(), 12);
  EXPECT_EQ(w.gd1->maximum(), 12);
  EXPECT_EQ(QApplication::focusWidget(), w.Tx1);
  enterItem(w, "7", QStringLiteral("螺母"), QStringLiteral("M8"), QStringLiteral("盒"), "2.5");
  EXPECT_EQ(QApplication::focusWidget(), w.an1) << "Enter walks the fields to 保 存";
  drive::click(w.an1);

  const StockItemRecord r = chm(4);
  EXPECT_EQ(r.raw.mid(0, 8), QByteArray("       7"));
  EXPECT_EQ(r.StockName.trimmed(), QStringLiteral("螺母"));
  EXPECT_EQ(r.PlanPrice, 2.5);
  EXPECT_EQ(amounts(r), QByteArray(288, '\0'));
  // Stored with the item, as one: the links in code order and the totals row, its sums unchanged, after it.
  QStringList stored;
  for (int k = 1; k <= 4; ++k) stored << chm(chm(k).StockOrderLink).StockCode.trimmed();
  EXPECT_EQ(stored, (QStringList{"5", "7", "12", "30"}));
  EXPECT_EQ(chm(5).OpeningQty, 99);
  EXPECT_EQ(chm(5).ClosingAmount, 99);
  EXPECT_EQ(G().StockItemCount, 5);
  EXPECT_EQ(lpfs(1).StockItemCount, 5);
  EXPECT_EQ(lpfs(2).raw, lpfs2) << "the catalogue leaves the pending flag alone";
  EXPECT_EQ((QStringList{codeRow(w, 1), codeRow(w, 2), codeRow(w, 3), codeRow(w, 4)}),
            (QStringList{"30", "5", "12", "7"}))
      << "the order the links give, the new item last";
  EXPECT_EQ(w.mq5[4]->text(), QStringLiteral("2.50"));
  EXPECT_TRUE(w.Tx1->text().isEmpty() && w.Tx3->text().isEmpty() && w.Tx5->text().isEmpty());
  EXPECT_EQ(w.Tx2->text(), QStringLiteral("螺母")) << "name and unit stay for the next item";
  EXPECT_EQ(w.Tx4->text(), QStringLiteral("盒"));
  EXPECT_EQ(QApplication::focusWidget(), w.Tx1);

  // A code already listed is refused; the next item takes the name kept from the last one.
  enterText(w.Tx1, "12");
  EXPECT_EQ(w.la6->text(), QStringLiteral("已有相同编码"));
  EXPECT_TRUE(w.Tx1->text().isEmpty());
  drive::setText(w.Tx1, "A中B");
  drive::focus(w.Tx3);
  drive::setText(w.Tx3, QStringLiteral("型号规格ABCDEFG"));
  drive::focus(w.Tx5);
  EXPECT_EQ(w.Tx3->text(), QStringLiteral("型号规格ABCD"));
  drive::click(w.an1);
  EXPECT_EQ(chm(5).raw.mid(0, 8), QByteArray::fromHex("2020202041D6D042"));
  EXPECT_EQ(chm(5).raw.mid(28, 15), gbk::field(QStringLiteral("型号规格ABCD"), 15));
  EXPECT_EQ(chm(5).StockName.trimmed(), QStringLiteral("螺母"));

  // Leaving stores the code order and the totals row; the next entry lists in code order.
  drive::click(w.an3);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(G().StockItemCount, 6);
  QStringList order;
  for (int k = 1; k <= 5; ++k) order << chm(chm(k).StockOrderLink).StockCode.trimmed();
  EXPECT_EQ(order, (QStringList{"5", "7", "12", "30", QStringLiteral("A中B")}));
  EXPECT_EQ(chm(6).OpeningQty, 0) << "the totals row is the sum over the items, not an old run's";
  EXPECT_EQ(lpfs(2).raw, lpfs2);
  open("cd62");
  EXPECT_EQ((QStringList{codeRow(w, 1), codeRow(w, 2), codeRow(w, 5)}), (QStringList{"5", "7", QStringLiteral("A中B")}));
  drive::click(w.an3);
}

// An item added, killed at any of its disk operations: after the next start the catalogue holds it or not, and
// either way its links are in code order and the totals row follows the last item with the sums it had.
TEST_F(CatalogueTest, AnItemAddedIsStoredInCodeOrderWithItsTotalsAtAnyKill) {
  storeItems({{"1001"}, {"1002"}, {"2001"}});
  stock::leaveCatalogue(false);  // the order and the totals row, as a leaving stores them
  updateRecord<StockItemRecord>(CHM_FILE, 4, [](StockItemRecord& r) { r.OpeningQty = r.ClosingAmount = 99; });
  closeAndCleanUp();
  const DataFolder before = folderSnapshot();
  const auto start = [this] {
    newRun();
    ASSERT_TRUE(loadMainState());
  };
  const auto add = [] {
    stock::Catalogue c = stock::Catalogue::load();
    c.addItem({QStringLiteral("1009"), QStringLiteral("垫圈"), {}, QStringLiteral("个"), 0});
  };
  int operations = 0;
  {
    start();
    DiskOperations count;
    add();
    operations = count.count();
  }
  ASSERT_GT(operations, 2);
  for (int dieAt = 1; dieAt <= operations + 1; ++dieAt) {
    SCOPED_TRACE(dieAt);
    files().closeAll();
    restoreFolder(before);
    ASSERT_EQ(runKilledAt(dieAt, start, add), 0);
    start();
    const int n = G().StockItemCount - 1;
    ASSERT_TRUE(n == 3 || n == 4) << n;
    QStringList stored;
    for (int k = 1; k <= n; ++k) stored << chm(chm(k).StockOrderLink).StockCode.trimmed();
    EXPECT_EQ(stored, n == 3 ? QStringList({"1001", "1002", "2001"}) : QStringList({"1001", "1002", "1009", "2001"}));
    EXPECT_EQ(chm(n + 1).OpeningQty, 99) << "the totals row after the last item";
    EXPECT_EQ(chm(n + 1).ClosingAmount, 99);
  }
}

TEST_F(CatalogueTest, LeavingAfterADeletionCompactsTheFileAndWritesLinksAndTotals) {
  storeItems({{"30", 1, 0, 10}, {"5"}, {"100", 0, 0, 2.5}, {"2"}, {"7", 0, 0, 0.25}});
  // A temporary file left by an interrupted run adds nothing.
  {
    QFile stale(QStringLiteral("财务数据库/BHM2008.5"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(354 * 9, 'x'));
  }
  std::vector<QByteArray> before;
  for (int k = 1; k <= 5; ++k) before.push_back(chm(k).raw);

  InventoryWindow& w = open("cd62");
  drive::click(w.mb[2]);  // rows in record order: 30, 5, 100, 2, 7
  EXPECT_EQ(w.Tx1->text(), "5");
  EXPECT_EQ(QApplication::focusWidget(), w.an2);
  dialogs->expectAsk(QStringLiteral("确实要删除吗？"), Answer::Yes);
  drive::click(w.an2);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("存货目录"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(chm(2).raw.mid(0, 48), QByteArray(8, ' ') + QByteArray(2, '\0') + QByteArray(33, ' ') +
                                       before[1].mid(43, 1) + QByteArray(4, ' '));
  EXPECT_EQ(codeRow(w, 2), "100");
  drive::click(w.an3);

  EXPECT_EQ(G().StockItemCount, 5);
  EXPECT_EQ(lpfs(1).StockItemCount, 5);
  EXPECT_EQ(QFile(QStringLiteral("财务数据库/CHM2008.5")).size(), 5 * 354);
  EXPECT_FALSE(dataFileExists("BHM2008.5"));
  const int kept[] = {1, 3, 4, 5};
  for (int k = 1; k <= 4; ++k) {
    const QByteArray r = chm(k).raw;
    EXPECT_EQ(r.left(344) + r.mid(346), before[size_t(kept[k - 1] - 1)].left(344) + before[size_t(kept[k - 1] - 1)].mid(346))
        << k;
  }
  // Codes 30, 100, 2, 7 in records 1 .. 4: code order 2, 7, 30, 100.
  EXPECT_EQ((std::vector<int>{chm(1).StockOrderLink, chm(2).StockOrderLink, chm(3).StockOrderLink,
                              chm(4).StockOrderLink}),
            (std::vector<int>{3, 4, 1, 2}));
  EXPECT_EQ(chm(5).OpeningAmount, 12.75);
  EXPECT_EQ(chm(5).ClosingQty, 0);
}

TEST_F(CatalogueTest, AUsedItemKeepsItsCodeAndCannotBeDeleted) {
  struct Case {
    const char* what;
    std::function<void()> use;
  } cases[] = {
      {"closing quantity", [] { updateRecord<StockItemRecord>(CHM_FILE, 1, [](StockItemRecord& r) { r.ClosingQty = 3; }); }},
      {"estimated stock",
       [] { updateRecord<StockItemRecord>(CHM_FILE, 1, [](StockItemRecord& r) { r.OpeningEstimatedQty = 2; }); }},
      {"document line",
       [] {
         StockDocLineRecord l;
         l.DocType = 1;
         l.StockCode = stock::storedCode("11");
         writeRecord(CHD_FILE, 1, l);
         G().StockDocLineCount = 2;
       }},
  };
  for (const Case& c : cases) {
    storeItems({{"11"}, {"12"}});
    G().StockDocLineCount = 1;
    c.use();
    const QByteArray before = chm(1).raw;
    InventoryWindow& w = open("cd62");
    drive::click(w.mb[1]);
    enterText(w.Tx1, "15");
    dialogs->expectAsk(QStringLiteral("是否保存修改？"), Answer::Yes);
    drive::click(w.an1);
    EXPECT_EQ(w.la6->text(), QStringLiteral("已使用编码不可修改")) << c.what;
    EXPECT_EQ(w.Tx1->text(), "11") << c.what;
    EXPECT_EQ(w.ChangeMode, -1) << c.what;
    dialogs->expectAsk(QStringLiteral("确实要删除吗？"), Answer::Yes);
    drive::click(w.an2);
    EXPECT_EQ(w.la6->text(), QStringLiteral("已使用编码不可删除")) << c.what;
    EXPECT_EQ(chm(1).raw, before) << c.what;
    EXPECT_EQ(w.ChangeMode, 0) << c.what;
    drive::click(w.an3);
  }

  // An unused item takes a new code; the duplicate test skips the picked item itself.
  InventoryWindow& w = open("cd62");
  drive::click(w.mb[2]);
  enterText(w.Tx1, "11");
  EXPECT_EQ(w.la6->text(), QStringLiteral("已有相同编码"));
  EXPECT_EQ(w.Tx1->text(), "12");
  enterText(w.Tx1, "12");
  EXPECT_TRUE(w.la6->text().isEmpty());
  enterText(w.Tx1, "13");
  dialogs->expectAsk(QStringLiteral("是否保存修改？"), Answer::Yes);
  drive::click(w.an1);
  EXPECT_EQ(chm(2).raw.mid(0, 8), QByteArray("      13"));
  EXPECT_EQ(w.ChangeMode, 0);
  dialogs->verifyDone();
}

TEST_F(CatalogueTest, RowsShowPricesAndPickThePositionAtTheScrollValue) {
  std::vector<Item> items = numbered(20);
  items[0].planPrice = 12.5;
  storeItems(items);
  InventoryWindow& w = open("cd62");
  EXPECT_EQ(w.mq5[1]->text(), QStringLiteral("12.50"));
  EXPECT_TRUE(w.mq5[1]->alignment() & Qt::AlignRight);
  EXPECT_TRUE(w.mq5[2]->text().isEmpty());
  EXPECT_EQ(w.gd1->maximum(), 20);
  drive::click(w.mb[1]);
  EXPECT_EQ(w.Tx5->text(), "12.5");
  drive::click(w.mb[2]);
  EXPECT_TRUE(w.Tx5->text().isEmpty()) << "a price of 0 after one of 12.5";
  w.gd1->setValue(20);
  EXPECT_EQ(codeRow(w, 1), "9");
  drive::click(w.mb[1]);
  EXPECT_EQ(w.ItemRecordNo, 9);
  drive::click(w.mb[12]);
  EXPECT_EQ(w.ItemRecordNo, 20);

  // A negative price is refused as it is typed, naming the prices the box takes; 刷 新 empties every field and what
  // they held.
  enterText(w.Tx5, "-3");
  EXPECT_TRUE(w.Tx5->text().isEmpty());
  EXPECT_EQ(w.Entered.PlanPrice, 0);
  EXPECT_EQ(w.la6->text(), QStringLiteral("此栏取0至99,999,999.99，所输入的数未取"));
  drive::click(w.an4);
  EXPECT_EQ(w.ChangeMode, 0);
  enterText(w.Tx1, "50");
  drive::click(w.an1);
  EXPECT_EQ(chm(21).raw.mid(10, 18), QByteArray(18, ' ')) << "no name the screen did not show";
  EXPECT_EQ(chm(21).raw.mid(44, 4), QByteArray(4, ' '));
  drive::click(w.an3);

  // A click on an empty row of a short list stays with a new item.
  setItemCount(3);
  open("cd62");
  drive::click(w.mb[5]);
  EXPECT_EQ(w.ChangeMode, 0);
  EXPECT_EQ(QApplication::focusWidget(), w.Tx1);
  drive::click(w.an3);
}

TEST_F(CatalogueTest, TheUnitListFillsTheUnitField) {
  storeItems({});
  InventoryWindow& w = open("cd62");
  drive::click(w.Tx41);
  EXPECT_TRUE(w.Li6->isVisible());
  EXPECT_EQ(w.Li6->count(), 9);
  drive::key(w.Li6, Qt::Key_Down);
  drive::key(w.Li6, Qt::Key_Down);
  EXPECT_TRUE(w.Li6->isVisible()) << "Up and Down only move";
  drive::enter(w.Li6);
  EXPECT_EQ(w.Tx4->text(), QStringLiteral("公斤"));
  EXPECT_EQ(w.Entered.Unit, QStringLiteral("公斤"));
  EXPECT_FALSE(w.Li6->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w.Tx5);
  drive::click(w.an3);
}

// A code the catalogue lists twice finds the item listed first with it, a typed code with blanks around it too;
// what a change, an addition or a deletion leaves is found at once.
TEST_F(CatalogueTest, ACodeListedTwiceFindsTheItemListedFirst) {
  storeItems({{"7"}, {"5"}, {"7"}, {"12"}});
  stock::Catalogue c = stock::Catalogue::load();
  EXPECT_EQ(c.find("7"), 0);
  EXPECT_EQ(c.find(" 12 "), 3);
  EXPECT_EQ(c.find("8"), -1);
  c.changeItem(0, {"8", QStringLiteral("名称"), {}, {}, 0}, true);
  EXPECT_EQ(c.find("7"), 2);
  EXPECT_EQ(c.find("8"), 0);
  c.addItem({"5", QStringLiteral("名称"), {}, {}, 0});
  c.deleteItem(1);
  EXPECT_EQ(c.find("5"), 3);
}

TEST_F(CatalogueTest, TheCatalogueTakesNoItemPastTwentyThousand) {
  storeItems(numbered(20000));
  const QByteArray before = dataFile("CHM2008.5");
  InventoryWindow& w = open("cd62");
  EXPECT_EQ(w.CatalogueTable.size(), 20000);
  enterText(w.Tx1, "X1");
  drive::click(w.an1);
  EXPECT_EQ(w.la6->text(), QStringLiteral("存货目录已达20000项,不能再增加。"));
  EXPECT_EQ(G().StockItemCount, 20001);
  EXPECT_TRUE(dataFile("CHM2008.5") == before);
}

TEST(StockCodes, StoredBytesSortInTheTextOrderOfCodes) {
  const QString codes[] = {"", "7", "12", "100", "A", "a", QStringLiteral("A中B"), QStringLiteral("A中C"),
                           QStringLiteral("A乙B"), QStringLiteral("中"), QStringLiteral("乙"), QStringLiteral("中1"),
                           QStringLiteral("一二三四"), QStringLiteral("一二三五"), QStringLiteral("1中")};
  for (const QString& a : codes)
    for (const QString& b : codes) {
      const QString sa = stock::storedCode(a), sb = stock::storedCode(b);
      EXPECT_EQ(CodeKey::alignedLess(stock::codeAt(gbk::field(sa, 8).constData()), stock::codeAt(gbk::field(sb, 8).constData())),
                stock::codeLess(sa, sb))
          << a.toStdString() << " " << b.toStdString();
    }
}

// Without a printer the catalogue goes to a PDF file, and the catalogue's message line names it whole, readable
// and uncovered.
TEST_F(CatalogueTest, ThePrintNoteShowsTheFileNameWhole) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists; nothing is sent to it";
  storeItems(numbered(3));
  InventoryWindow& w = open("cd62");
  // A running number of two figures: the files 1 to 9 exist already.
  for (int n = 1; n <= 9; ++n) {
    QFile f(QStringLiteral("目录表-%1.pdf").arg(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  useRealPrinter();
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy1);
  EXPECT_EQ(w.la6->text(), QStringLiteral("未安装打印机，已打印到文件：目录表-10.pdf"));
  screen::savePicture(&w, QStringLiteral("catalogue-print-note"));
  QString why;
  EXPECT_TRUE(screen::fitsWhole(w.la6, w.la6->text(), &why)) << why.toStdString();
  screen::expectTextsUncovered(&w);
}

class CataloguePrintTest : public CatalogueTest {
 protected:
  RecordingPrinterScope printer;
};

TEST_F(CataloguePrintTest, PagesHoldThirtySixItemsInCodeOrderAfterTheOrderIsStored) {
  std::vector<Item> items;
  for (int i = 75; i >= 1; --i) items.push_back({QString::number(i), i == 1 ? 1234.5 : 0});
  items.push_back({"x"});
  storeItems(items);
  InventoryWindow& w = open("cd62");
  // Record 76, listed last, deleted in this visit: its blank record stays until the exit.
  w.gd1->setValue(76);
  drive::click(w.mb[12]);
  dialogs->expectAsk(QStringLiteral("确实要删除吗？"), Answer::Yes);
  drive::click(w.an2);
  ASSERT_TRUE(chm(76).StockCode.trimmed().isEmpty());
  const QByteArray before = dataFile("CHM2008.5");

  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::No);
  drive::click(w.dy1);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("目录表"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(lastRecording(), nullptr);
  EXPECT_EQ(dataFile("CHM2008.5"), before);

  drive::click(w.mb[3]);  // code 73 in record 3
  dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  drive::click(w.dy1);
  EXPECT_EQ(chm(1).StockOrderLink, 76) << "the blank record comes first";
  EXPECT_EQ(chm(2).StockOrderLink, 75);
  EXPECT_EQ(chm(76).StockOrderLink, 1);

  const PrintRecording* rec = lastRecording();
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->pageCount(), 3);
  auto itemsOn = [&](int page) {
    int n = 0;
    for (const RecordedText& t : rec->texts(page))
      if (t.x == 900 && t.text == QStringLiteral("─")) ++n;
    return n - 1;  // the rule under the header
  };
  EXPECT_EQ(itemsOn(0), 36);
  EXPECT_EQ(itemsOn(1), 36);
  EXPECT_EQ(itemsOn(2), 3);
  const RecordedPage& p1 = rec->page(0);
  const RecordedText* title = p1.findText(QStringLiteral("存货目录表"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 11 * 160);
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(title->fontSize, 16);
  const RecordedText* pageNo = rec->page(1).findText(QStringLiteral("第"));
  ASSERT_NE(pageNo, nullptr);
  EXPECT_EQ(pageNo->x, 59 * 90);
  EXPECT_EQ(rec->page(1).rowText(pageNo->y).trimmed(), QStringLiteral("第 2 页"));
  const RecordedText* first = p1.findText("1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x, 10 * 90);
  const std::vector<RecordedText> row = p1.row(first->y);
  ASSERT_EQ(row.size(), 5u);
  EXPECT_EQ(row[1].x, 20 * 90);
  EXPECT_EQ(row[1].text, QStringLiteral("名称1"));
  EXPECT_EQ(row[2].x, 40 * 90);
  EXPECT_EQ(row[3].x, 57 * 90);
  EXPECT_EQ(row[4].x, 6840 - 9 * 90) << "the plan price ends where the rules end";
  EXPECT_EQ(row[4].text, QStringLiteral("  1234.50"));
  EXPECT_EQ(p1.row(first->y + 180).front().x, 900) << "a rule under every item";
  EXPECT_EQ(p1.row(first->y + 180).back().x, 6660);

  // The picked item is changed, wherever the print put its row.
  enterText(w.Tx2, QStringLiteral("改名"));
  dialogs->expectAsk(QStringLiteral("是否保存修改？"), Answer::Yes);
  drive::click(w.an1);
  EXPECT_EQ(chm(3).StockName.trimmed(), QStringLiteral("改名"));
  EXPECT_EQ(chm(73).StockName.trimmed(), QStringLiteral("名称3"));
}

TEST_F(CataloguePrintTest, ALastItemThatWouldStandAloneStaysOnThePageBefore) {
  for (int n : {36, 37, 38}) {
    storeItems(numbered(n));
    InventoryWindow& w = open("cd62");
    dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
    drive::click(w.dy1);
    EXPECT_EQ(lastRecording()->pageCount(), n == 38 ? 2 : 1) << n;
    drive::click(w.an3);
  }
}

}  // namespace
