// Stock documents in fm5 and Fm6 of the inventory window: a whole document typed with the keyboard, the
// number tests, the value rules of the cells, change, deletion, compaction and the earlier month.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <functional>

#include "inventory/stock_codes.h"
#include "inventory/stock_documents.h"
#include "inventory_fixture.h"
#include "platform/file_error.h"
#include "platform/gbk.h"
#include "store/paths.h"
#include "support/faulty_disk.h"
#include "support/screen_checks.h"

namespace {

class DocumentsTest : public InventoryTest {
 protected:
  // An issue document with its department taken, its first line's item to pick.
  InventoryWindow& issueAtFirstItem() {
    issueDepartments();
    InventoryWindow& w = open("cd631");
    header(w, 6, "7", "L1");
    typeOn(QStringLiteral("李四"));
    drive::pickRow(w.Li4, 0);
    return w;
  }
  void SetUp() override {
    InventoryTest::SetUp();
    const struct {
      const char* code;
      double planPrice;
    } items[] = {{"1001", 0}, {"1002", 0}, {"2001", 12.5}};
    int k = 0;
    for (const auto& it : items) {
      StockItemRecord r;
      r.StockCode = stock::storedCode(QString::fromLatin1(it.code));
      r.StockName = QStringLiteral("物品%1").arg(it.code);
      r.StockUnit = QStringLiteral("个");
      r.StockSpec = QStringLiteral("M6");
      r.PlanPrice = it.planPrice;
      r.StockOrderLink = ++k;
      writeRecord(CHM_FILE, k, r);
    }
    G().StockItemCount = k + 1;
  }
  static QWidget* focused() { return QApplication::focusWidget(); }
  // Types into the control that has the focus and presses Enter, as a user typing along does.
  static void typeOn(const QString& text) {
    QWidget* w = focused();
    ASSERT_NE(w, nullptr);
    drive::setText(w, text);
    drive::enter(w);
  }
  // Type from the list, day and number: line entry opens and the focus goes to the handler.
  void header(InventoryWindow& w, int type, const QString& day, const QString& number) {
    drive::click(w.ww1);
    drive::pickRow(w.Li2, type - 1);
    EXPECT_EQ(focused(), w.wh3);
    typeOn(day);
    typeOn(number);
  }
  static void issueDepartments() {
    updateRecord<StockClassDeptRecord>(CHB_FILE, 1, [](StockClassDeptRecord& r) {
      r.IssueDeptNo = 2;
      r.IssueDeptName = QStringLiteral("第二车间领料组");
      r.IssueDeptCount = 2;
    });
    G().IssueDepartmentCount = 2;
  }
  static QStringList items(QListWidget* l) { return rows(l); }
  static QStringList items(LongListView* l) { return rows(l); }
};

TEST_F(DocumentsTest, APurchaseReceiptTypedWithTheKeyboardIsStoredAsOneRun) {
  InventoryWindow& w = open("cd631");
  EXPECT_EQ(w.wh9->text(), "2008");
  EXPECT_EQ(w.wh10->text(), "5");
  EXPECT_EQ(w.Document.Month, 5);
  header(w, 1, "5", "R01");
  EXPECT_EQ(w.wa36->text(), QStringLiteral(" 采购收货单"));
  EXPECT_EQ(w.wa14->text(), QStringLiteral("其他采购费用"));
  EXPECT_EQ(focused(), w.wh5);
  typeOn(QStringLiteral("张三"));
  EXPECT_EQ(focused(), w.codeCells[1]);
  for (const char* t : {"1001", "10", "2.50", "1.00", "0.43", "1002", "4", "3", "", ""}) typeOn(QString::fromLatin1(t));
  EXPECT_EQ(focused(), w.codeCells[3]) << "after the tax the next line's code";
  EXPECT_EQ(w.wa10->text(), QStringLiteral("         38.43"));
  EXPECT_EQ(w.wa29->text(), QStringLiteral("       0.43"));
  EXPECT_EQ(w.wa17->text(), QStringLiteral("         1.00"));
  drive::click(w.ah1);

  for (int k = 1; k <= 2; ++k) {
    const StockDocLineRecord r = chd(k);
    EXPECT_EQ(r.DocType, 1);
    EXPECT_EQ(r.DocMonth, 5);
    EXPECT_EQ(r.DocDay, 5);
    EXPECT_EQ(r.raw.mid(6, 6), QByteArray("R01   "));
    EXPECT_EQ(r.LineRecordNo, k);
    EXPECT_EQ(r.LineOrder, 0);
    EXPECT_EQ(r.CostPrice, 0);
    EXPECT_EQ(r.Handler.trimmed(), QStringLiteral("张三"));
  }
  EXPECT_EQ(chd(1).raw.mid(22, 8), QByteArray("    1001"));
  EXPECT_EQ(chd(1).Quantity, 10);
  EXPECT_EQ(chd(1).UnitPrice, 2.5);
  EXPECT_EQ(chd(1).OtherAmount, 1);
  EXPECT_EQ(chd(1).TaxOrDifference, 0.43);
  EXPECT_EQ(chd(2).TaxOrDifference, 0);
  EXPECT_EQ(G().StockDocLineCount, 3);
  EXPECT_EQ(lpfs(1).StockDocLineCount, 3);
  EXPECT_EQ(lpfs(2).PeriodCountOrPending, -1);
  EXPECT_EQ(items(w.Li7), QStringList{"R01"});
  // Type, day and handler stay for the next document; the number and the lines go.
  EXPECT_EQ(w.wh1->text(), QStringLiteral("采购收货单"));
  EXPECT_EQ(w.wh3->text(), "5");
  EXPECT_EQ(w.wh5->text(), QStringLiteral("张三"));
  EXPECT_TRUE(w.wh4->text().isEmpty());
  EXPECT_EQ(w.NextLine, 0);
  EXPECT_EQ(focused(), w.wh1);

  // The same number in a document of another type is refused.
  drive::click(w.ah2);
  header(w, 6, "6", "R01");
  EXPECT_EQ(w.wa16->text(), QStringLiteral("已有此单据号"));
  EXPECT_TRUE(w.wh4->text().isEmpty());
  EXPECT_EQ(focused(), w.wh4);
  drive::click(w.ah4);
  EXPECT_EQ(visibleWindow(), &vorn2());
}

// A document's month is the open month or the one before; any other is refused with the notice naming them, the
// month before kept, and nothing is written.
TEST_F(DocumentsTest, TheMonthBoxTakesTheOpenMonthAndTheOneBeforeAndRefusesTheRestWithItsNotice) {
  InventoryWindow& w = open("cd631");
  const QByteArray before = dataFile("CHD2008.5");
  const char* months = "此栏取4至5，所输入的数未取";
  const struct {
    const char* typed;
    int kept;
    const char* notice;
  } cases[] = {{"12", 5, months}, {"6", 5, months}, {"3", 5, months}, {"0", 5, months}, {"-5", 5, months},
               {"4", 4, ""},      {"５", 5, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    w.clearNote();
    drive::setText(w.wh10, QString::fromUtf8(c.typed));
    drive::enter(w.wh10);
    EXPECT_EQ(w.Document.Month, c.kept);
    EXPECT_EQ(w.wh10->text(), QString::number(c.kept));
    EXPECT_EQ(w.wa16->text(), QString::fromUtf8(c.notice));
  }
  EXPECT_EQ(dataFile("CHD2008.5"), before);
}

TEST_F(DocumentsTest, AnIssueTakesItsDepartmentFromTheListAndEndsTheLineAfterThePrice) {
  issueDepartments();
  InventoryWindow& w = open("cd631");
  header(w, 6, "7", "L1");
  EXPECT_TRUE(w.wh6->isVisible());
  EXPECT_EQ(w.wa12->text(), QStringLiteral("领料单位"));
  typeOn(QStringLiteral("李四"));
  EXPECT_TRUE(w.Li4->isVisible());
  EXPECT_EQ(focused(), w.Li4);
  drive::pickRow(w.Li4, 0);
  EXPECT_EQ(w.wh6->text(), QStringLiteral("第二车间领料组  ")) << "the full 16-byte name";
  EXPECT_EQ(focused(), w.codeCells[1]);
  // The item from the pick list: trimmed code, six characters of the name, the model (规格).
  drive::click(w.pickButtons[1]);
  ASSERT_EQ(w.Li8->count(), 3);
  EXPECT_EQ(items(w.Li8).first(), QStringLiteral("1001 物品1001 M6") + QString(13, ' '));
  drive::pickRow(w.Li8, 2);
  EXPECT_EQ(w.codeCells[1]->text(), "2001");
  EXPECT_EQ(focused(), w.cells[InventoryWindow::Quantity][1]);
  typeOn("3");
  EXPECT_TRUE(w.wa72->isVisible()) << "the plan price is offered";
  EXPECT_EQ(w.wa72->text(), QStringLiteral("计划价： 12.5"));
  drive::click(w.wa72);
  EXPECT_EQ(w.Lines[1].Price, 12.5);
  EXPECT_EQ(focused(), w.codeCells[2]);
  for (const char* t : {"1001", "2", "-8"}) typeOn(QString::fromLatin1(t));
  EXPECT_EQ(focused(), w.codeCells[3]) << "other amount and tax are never visited";
  EXPECT_EQ(w.wa16->text(), QStringLiteral("此栏取0至99,999,999.99，所输入的数未取")) << "a price takes no sign";
  drive::click(w.ah1);
  EXPECT_EQ(chd(1).DeptNo, 2);
  EXPECT_EQ(chd(1).UnitPrice, 12.5);
  EXPECT_EQ(chd(2).UnitPrice, 0);
}

TEST_F(DocumentsTest, AnItemListWhoseCatalogueCannotBeReadSaysSoAndKeepsTheWindow) {
  InventoryWindow& w = issueAtFirstItem();
  // The catalogue is lost after the window read its codes: its rows are read as they are drawn.
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("lost")));
  files().file(CHM_FILE).open(QDir::current().filePath(QStringLiteral("lost")), StockItemRecord::Length);
  drive::click(w.pickButtons[1]);
  QApplication::processEvents();
  ASSERT_TRUE(w.Li8->isVisible());
  EXPECT_TRUE(w.Li8->grab().width() > 0);
  EXPECT_TRUE(items(w.Li8).first().isEmpty());
  EXPECT_TRUE(w.wa16->text().contains(QStringLiteral("lost"))) << w.wa16->text().toStdString();
}

TEST_F(DocumentsTest, UpAndDownInTheItemListOnlyMoveTheChoiceAndEnterTakesIt) {
  InventoryWindow& w = issueAtFirstItem();
  drive::click(w.pickButtons[1]);
  ASSERT_TRUE(w.Li8->isVisible());
  EXPECT_EQ(w.Li8->currentRow(), -1);
  drive::key(w.Li8, Qt::Key_Down);
  drive::key(w.Li8, Qt::Key_Down);
  drive::key(w.Li8, Qt::Key_Down);
  drive::key(w.Li8, Qt::Key_Up);
  EXPECT_EQ(w.Li8->currentRow(), 1);
  EXPECT_TRUE(w.Li8->isVisible()) << "a move is no choice";
  EXPECT_TRUE(w.codeCells[1]->text().isEmpty());
  drive::key(w.Li8, Qt::Key_Return);
  EXPECT_FALSE(w.Li8->isVisible());
  EXPECT_EQ(w.codeCells[1]->text(), "1002");
}

TEST_F(DocumentsTest, NumbersHaveOneStoredFormAndValuesFollowTheirRules) {
  EXPECT_EQ(gbk::encode(stock::storedDocNumber(QStringLiteral("A中中中"))), gbk::encode(QStringLiteral("A中中 ")));
  EXPECT_EQ(stock::storedDocNumber("A12"), QStringLiteral("A12   "));
  InventoryWindow& w = open("cd631");
  header(w, 2, "3", QStringLiteral("A中中中"));
  EXPECT_EQ(w.wh4->text(), QStringLiteral("A中中"));
  typeOn("");
  typeOn("1001");
  typeOn("-4");
  EXPECT_EQ(w.Lines[1].Qty, 0) << "a return takes no negative quantity";
  EXPECT_EQ(focused(), w.cells[InventoryWindow::Price][1]);
  typeOn("2");
  typeOn("1.005");
  EXPECT_EQ(w.Lines[1].Other, 1.0);
  typeOn("-0.5");
  EXPECT_EQ(w.Lines[1].Tax, 0) << "a return's tax takes no sign";
  EXPECT_EQ(w.wa16->text(), QStringLiteral("此栏取0至999,999,999.99，所输入的数未取"));
  drive::click(w.ah1);
  EXPECT_EQ(chd(1).raw.mid(6, 6), gbk::encode(QStringLiteral("A中中 ")));
  EXPECT_EQ(chd(1).OtherAmount, 1.0);

  header(w, 10, "30", QStringLiteral("A中中"));
  EXPECT_EQ(w.wa16->text(), QStringLiteral("已有此单据号"));
  typeOn("C1");
  typeOn("");
  typeOn("1002");
  typeOn("-5");
  EXPECT_EQ(w.Lines[1].Qty, 0);
  EXPECT_EQ(focused(), w.codeCells[2]) << "a count line ends with its quantity";
  // A code in a row past the line being entered is not taken.
  drive::setText(w.codeCells[4], "1001");
  drive::enter(w.codeCells[4]);
  EXPECT_TRUE(w.codeCells[4]->text().isEmpty());
  drive::click(w.ah1);
  EXPECT_EQ(chd(2).DocType, 10);
  EXPECT_EQ(chd(2).Quantity, 0);
  EXPECT_EQ(G().StockDocLineCount, 3);

  // Missing type, day and number at the save: nothing is written.
  drive::click(w.ah2);
  drive::click(w.ah1);
  EXPECT_EQ(w.wa16->text(), QStringLiteral("未确定单据类别."));
  w.Document.Type = 3;
  w.Document.Day = 0;
  drive::click(w.ah1);
  EXPECT_EQ(w.wa16->text(), QStringLiteral("未输入日期！"));
  EXPECT_EQ(focused(), w.wh3);
  drive::setText(w.wh3, "5");  // the day is read again as its box loses the focus
  w.Document.Day = 5;
  w.Document.Number.clear();
  drive::click(w.ah1);
  EXPECT_EQ(w.wa16->text(), QStringLiteral("未输入单据号."));
  EXPECT_EQ(focused(), w.wh4);
  EXPECT_EQ(G().StockDocLineCount, 3);
}

TEST_F(DocumentsTest, AChangedDocumentRewritesItsRecordsAndTheExitCompactsTheBlankOnes) {
  InventoryWindow& w = open("cd631");
  header(w, 3, "2", "10");
  typeOn("");
  for (const char* t : {"1001", "1", "1", "1002", "2", "2", "1001", "3", "3", "1002", "4", "4"})
    typeOn(QString::fromLatin1(t));
  drive::click(w.ah1);
  header(w, 3, "2", "2");
  typeOn("");
  for (const char* t : {"1001", "5", "5"}) typeOn(QString::fromLatin1(t));
  drive::click(w.ah1);
  header(w, 3, "2", "A1");
  typeOn("");
  for (const char* t : {"1001", "6", "6"}) typeOn(QString::fromLatin1(t));
  drive::click(w.ah1);
  drive::click(w.ah4);
  updateRecord<StockPeriodRecord>(LPFS_FILE, 2, [](StockPeriodRecord& r) { r.PeriodCountOrPending = 0; });

  open("cd631");
  EXPECT_EQ(items(w.Li7), (QStringList{"10", "2", "A1"}));
  drive::pickRow(w.Li7, 0);
  EXPECT_EQ(w.ChangeMode, -1);
  EXPECT_EQ(w.NextLine, 5);
  EXPECT_EQ(w.wh4->text(), "10");
  EXPECT_EQ(w.gd5->minimum(), 5);
  EXPECT_EQ(w.wa1[4]->text(), "4");
  drive::setText(w.codeCells[2], "");
  drive::enter(w.codeCells[2]);
  EXPECT_EQ(focused(), w.ah1);
  // A changed document keeps its day and number too: a missing one stops the save after the question.
  w.Document.Day = 0;
  dialogs->expectAsk(QStringLiteral("是否保存修改？"), Answer::Yes);
  drive::click(w.ah1);
  EXPECT_EQ(w.wa16->text(), QStringLiteral("未输入日期！"));
  EXPECT_EQ(chd(2).Quantity, 2) << "nothing rewritten";
  w.Document.Day = 2;
  dialogs->expectAsk(QStringLiteral("是否保存修改？"), Answer::Yes);
  drive::click(w.ah1);
  EXPECT_EQ((std::vector<double>{chd(1).Quantity, chd(2).Quantity, chd(3).Quantity}), (std::vector<double>{1, 3, 4}));
  EXPECT_EQ(chd(4).DocType, 0);
  EXPECT_EQ(chd(4).raw.mid(22, 8), QByteArray(8, ' '));
  EXPECT_EQ(chd(4).DocDay, 0);
  EXPECT_EQ(lpfs(2).PeriodCountOrPending, -1);
  drive::click(w.ah4);
  EXPECT_EQ(G().StockDocLineCount, 6);
  EXPECT_EQ(lpfs(1).StockDocLineCount, 6);
  EXPECT_EQ(QFile(QStringLiteral("财务数据库/CHD2008.5")).size(), 5 * 90);
  EXPECT_EQ(chd(4).Quantity, 5);
}

// A period list that refuses writing stops a save, a change and a deletion before anything is written: the
// costing run is marked pending first, and a failure says so naming lpfs.
TEST_F(DocumentsTest, ARefusedPeriodListStopsEveryDocumentCommandBeforeItWrites) {
  stock::DocHeader h;
  h.Type = 3;
  h.Month = 5;
  h.Day = 2;
  h.Number = stock::storedDocNumber("10");
  std::vector<stock::DocLine> lines(2);
  lines[0].Code = stock::storedCode("1001");
  lines[0].Qty = 1;
  lines[1].Code = stock::storedCode("1002");
  lines[1].Qty = 2;
  ASSERT_EQ(stock::saveNewDocument(h, lines), 1);
  updateRecord<StockPeriodRecord>(LPFS_FILE, 2, [](StockPeriodRecord& r) { r.PeriodCountOrPending = 0; });
  G().InventoryProcessingPending = 0;
  const QByteArray chdBefore = dataFile("CHD2008.5"), lpfsBefore = dataFile("lpfs");
  const std::vector<std::function<void()>> commands = {
      [&] { stock::saveNewDocument(h, lines); },
      [&] { stock::saveChangedDocument(h, {lines[1]}, {1, 2}); },
      [] { stock::deleteDocument({1, 2}); },
  };
  {
    ReadOnlyFiles refused({"lpfs"});
    files().open(LPFS_FILE, dataFilePath("lpfs"), StockPeriodRecord::Length);
    for (size_t i = 0; i < commands.size(); ++i) {
      try {
        commands[i]();
        ADD_FAILURE() << "command " << i << " was not refused";
      } catch (const FileError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("文件不能写入：lpfs，本次操作未保存。")) << i;
      }
      EXPECT_EQ(dataFile("CHD2008.5"), chdBefore) << i;
      EXPECT_EQ(dataFile("lpfs"), lpfsBefore) << i;
      EXPECT_EQ(G().StockDocLineCount, 3) << i;
      EXPECT_EQ(G().InventoryProcessingPending, 0) << i;
    }
  }
  files().open(LPFS_FILE, dataFilePath("lpfs"), StockPeriodRecord::Length);
}

TEST_F(DocumentsTest, DeletingTheOnlyDocumentLeavesAnEmptyFile) {
  InventoryWindow& w = open("cd631");
  header(w, 9, "1", "D1");
  typeOn("");
  for (const char* t : {"1001", "-1", "2"}) typeOn(QString::fromLatin1(t));
  drive::click(w.ah1);
  drive::pickRow(w.Li7, 0);
  dialogs->expectAsk(QStringLiteral("确实要删除吗？"), Answer::Yes);
  drive::click(w.ah3);
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(w.Li7->count(), 0);
  drive::click(w.ah4);
  EXPECT_EQ(G().StockDocLineCount, 1);
  EXPECT_EQ(lpfs(1).StockDocLineCount, 1);
}

TEST_F(DocumentsTest, AnEarlierMonthShowsItsDocumentsButWritesNothing) {
  InventoryWindow& w = open("cd631");
  header(w, 8, "9", "P1");
  typeOn("");
  for (const char* t : {"1001", "1", "1", "0"}) typeOn(QString::fromLatin1(t));
  drive::click(w.ah1);
  drive::click(w.ah4);
  const QByteArray chdBefore = dataFile("CHD2008.5"), lpfsBefore = dataFile("lpfs");
  G().InventoryPastView = -1;
  open("cd631");
  drive::pickRow(w.Li7, 0);
  EXPECT_EQ(w.Lines[1].Qty, 1);
  drive::click(w.ah3);
  EXPECT_EQ(w.wa16->text(), QStringLiteral("查阅以前月份时不能保存或删除单据。"));
  drive::click(w.ah1);
  EXPECT_EQ(w.wa16->text(), QStringLiteral("查阅以前月份时不能保存或删除单据。"));
  drive::click(w.ah4);
  EXPECT_EQ(dataFile("CHD2008.5"), chdBefore);
  EXPECT_EQ(dataFile("lpfs"), lpfsBefore);
}

TEST_F(DocumentsTest, ADocumentOf360LinesIsSavedLoadedAndRewrittenWhole) {
  InventoryWindow& w = open("cd631");
  header(w, 6, "4", "BIG");
  typeOn("");
  for (int k = 1; k <= 360; ++k) {
    typeOn("1001");
    typeOn(QString::number(k));
    typeOn("1");
  }
  EXPECT_EQ(focused(), w.ah1) << "no line 361";
  drive::click(w.ah1);
  EXPECT_EQ(G().StockDocLineCount, 361);
  EXPECT_EQ(chd(360).Quantity, 360);
  drive::pickRow(w.Li7, 0);
  EXPECT_EQ(w.NextLine, 361);
  EXPECT_EQ(w.gd5->maximum(), 360);
  w.Lines[360].Qty = 999;
  dialogs->expectAsk(QStringLiteral("是否保存修改？"), Answer::Yes);
  drive::click(w.ah1);
  EXPECT_EQ(chd(360).Quantity, 999);
  EXPECT_EQ(chd(1).Quantity, 1);
}

TEST_F(DocumentsTest, ASaveThatWouldPassTheLineLimitWritesNothing) {
  StockDocLineRecord line;
  line.DocType = 6;
  line.DocDay = 4;
  line.DocNumber = stock::storedDocNumber(QStringLiteral("A"));
  line.StockCode = stock::storedCode(QStringLiteral("1001"));
  line.Quantity = 1;
  files().file(CHD_FILE).writeRange(1, line.encode().repeated(32766));
  G().StockDocLineCount = 32767;  // 32766 lines
  InventoryWindow& w = open("cd631");
  header(w, 6, "4", "X");
  typeOn("");
  for (const char* t : {"1001", "1", "1"}) typeOn(QString::fromLatin1(t));
  drive::click(w.ah1);
  EXPECT_EQ(w.wa16->text(), QStringLiteral("本月单据已达32766行,不能再增加。"));
  EXPECT_EQ(G().StockDocLineCount, 32767);
}

// A purchase of 999,990,000 whose tax, 169,998,300, is typed whole, as the books and lists hold it. A figure of one
// figure more than the fee and tax cells take, typed key by key over the line's figure and confirmed with Enter, is
// refused whole with a notice on the document's message line: the cell shows the line's figure again and keeps it.
TEST_F(DocumentsTest, ATaxOfNineFiguresIsTakenWholeAndAFigureWiderIsRefusedWhole) {
  InventoryWindow& w = open("cd631");
  header(w, 1, "5", "R9");
  typeOn("");
  for (const char* t : {"1001", "9999900", "100", "1.00", "169998300"}) typeOn(QString::fromLatin1(t));
  EXPECT_EQ(w.Lines[1].Tax, 169998300);
  EXPECT_EQ(w.cells[InventoryWindow::Tax][1]->text(), QStringLiteral("169998300"));
  EXPECT_EQ(w.wa8[1]->text().trimmed(), QStringLiteral("1,169,988,301.00"));
  const QString notice = QStringLiteral("此栏最大999,999,999.99，所输入的数未取");
  for (const auto column : {InventoryWindow::Other, InventoryWindow::Tax}) {
    QLineEdit* cell = w.cells[column][1];
    const QString kept = cell->text();
    drive::focus(cell);
    drive::key(cell, Qt::Key_A, Qt::ControlModifier);
    drive::type(cell, QStringLiteral("9999999999.99"));
    drive::enter(cell);
    EXPECT_EQ(cell->text(), kept);
    EXPECT_EQ(w.wa16->text(), notice);
  }
  EXPECT_EQ(w.Lines[1].Other, 1);
  EXPECT_EQ(w.Lines[1].Tax, 169998300);
  drive::click(w.ah1);
  EXPECT_EQ(chd(1).OtherAmount, 1);
  EXPECT_EQ(chd(1).TaxOrDifference, 169998300);
  drive::pickRow(w.Li7, 0);
  EXPECT_EQ(w.cells[InventoryWindow::Tax][1]->text(), QStringLiteral("169998300"));
}

// A figure that takes its line's goods (quantity times price), its goods and fee together, or the document's tax past
// 999,999,999.99, what the document and the stock's lists show, is refused naming that limit: the line keeps its
// figure, the cell shows it and the entry waits in the cell. A line at those limits is taken.
TEST_F(DocumentsTest, AFigureTakingALineOrTheTaxPastWhatTheDocumentShowsIsRefused) {
  InventoryWindow& w = open("cd631");
  header(w, 1, "5", "R10");
  typeOn("");
  typeOn("1001");
  typeOn("-9999999.999");
  const struct {
    const char* typed;
    int line;
    const char* notice;  // empty: taken
  } steps[] = {
      {"99999999.99", 1, "本行货款(数量×单价)最大999,999,999.99，所输入的数未取"},
      {"99.99999", 1, ""},
      {"-100.10", 1, "本行货款加费用最大999,999,999.99，所输入的数未取"},
      {"-100.09", 1, ""},
      {"-999999999.99", 1, ""},
      {"1002", 2, ""},  // the next line's code
      {"1", 2, ""},
      {"1", 2, ""},
      {"", 2, ""},
      {"-0.01", 2, "本单税额合计最大999,999,999.99，所输入的数未取"},
      {"", 2, ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed);
    QWidget* cell = focused();
    const stock::DocLine before = w.Lines[size_t(step.line)];
    w.wa16->clear();
    typeOn(QString::fromLatin1(step.typed));
    EXPECT_EQ(w.wa16->text(), QString::fromUtf8(step.notice));
    if (*step.notice) {
      screen::savePicture(&w, QStringLiteral("cd631_refused_%1").arg(step.typed));
      EXPECT_EQ(focused(), cell) << "the entry waits in the cell";
      EXPECT_EQ(w.Lines[size_t(step.line)].total(), before.total());
    }
  }
  EXPECT_EQ(w.Lines[1].Price, 99.99999);
  EXPECT_EQ(w.Lines[1].Other, -100.09);
  EXPECT_EQ(w.Lines[2].Tax, 0);
  // A quantity changed past the goods' limit.
  QLineEdit* quantity = w.cells[InventoryWindow::Quantity][1];
  drive::setText(quantity, "-99999999.99");
  drive::enter(quantity);
  EXPECT_EQ(w.wa16->text(), QStringLiteral("本行货款(数量×单价)最大999,999,999.99，所输入的数未取"));
  EXPECT_EQ(quantity->text(), QStringLiteral("-9999999.999"));
  EXPECT_EQ(w.Lines[1].Qty, -9999999.999);
  EXPECT_EQ(w.wa8[1]->text().trimmed(), QStringLiteral("-1,999,999,999.98"));
  EXPECT_EQ(w.wa29->text().trimmed(), QStringLiteral("-999999999.99"));
}

}  // namespace
