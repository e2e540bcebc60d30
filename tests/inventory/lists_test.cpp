// Stock categories and departments in fm2 of the inventory window: entry, order, deletion, exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "inventory/stock_codes.h"
#include "inventory/stock_lists.h"
#include "inventory_fixture.h"
#include "platform/gbk.h"
#include "support/faulty_disk.h"
#include "support/screen_checks.h"

namespace {

class ListsTest : public InventoryTest {
 protected:
  void addCategory(InventoryWindow& w, const QString& no, const QString& name, const QString& first,
                   const QString& last) {
    enterText(w.Te1, no);
    enterText(w.Te2, name);
    enterText(w.Te3, first);
    enterText(w.Te4, last);
  }
  void addDepartment(InventoryWindow& w, const QString& no, const QString& name) {
    enterText(w.Te1, no);
    enterText(w.Te2, name);
  }
  // Departments 1, 5 and 9 with amounts of their own, as if entered and processed before.
  void storeIssueDepartments() {
    const int numbers[] = {1, 5, 9};
    for (int k = 1; k <= 3; ++k)
      updateRecord<StockClassDeptRecord>(CHB_FILE, k, [&](StockClassDeptRecord& r) {
        r.IssueDeptNo = numbers[k - 1];
        r.IssueDeptName = QStringLiteral("部门%1").arg(numbers[k - 1]);
        r.IssueMonthSettlement = k * 10.0;
        r.IssueMonthCost = k * 11.0;
        r.IssueYtdSettlement = k * 12.0;
        r.IssueYtdCost = k * 13.0;
      });
    updateRecord<StockClassDeptRecord>(CHB_FILE, 1, [](StockClassDeptRecord& r) { r.IssueDeptCount = 4; });
    G().IssueDepartmentCount = 4;
  }
};

TEST_F(ListsTest, CategoriesAreStoredRightAlignedInOrderOfTheirLastCodes) {
  // Totals of an earlier costing run stay in their records when the categories move.
  for (int k = 1; k <= 2; ++k)
    updateRecord<StockClassDeptRecord>(CHB_FILE, k, [k](StockClassDeptRecord& r) { r.StockCategoryTotal3 = k * 100.0; });
  const QByteArray totalsBefore = chb(1).raw.mid(36, 56) + chb(2).raw.mid(36, 56);

  InventoryWindow& w = open("cd611");
  EXPECT_EQ(w.bq3->text(), QStringLiteral("存货类别编号：1--300"));
  EXPECT_TRUE(w.Te3->isVisible());
  addCategory(w, "12", QStringLiteral("燃料"), "50", "60");
  const auto r1 = chb(1);
  EXPECT_EQ(r1.StockCategoryNo, 12);
  EXPECT_EQ(r1.raw.mid(2, 16), gbk::field(QStringLiteral("燃料"), 16));
  EXPECT_EQ(r1.raw.mid(18, 16), QByteArray("      50      60"));
  EXPECT_EQ(r1.StockCategoryCount, 2);
  EXPECT_EQ(lpfs(2).PeriodCountOrPending, -1);
  EXPECT_EQ(G().InventoryProcessingPending, -1);
  EXPECT_EQ(rows(w.Li1), QStringList{QStringLiteral(" 12．燃料          ：      50---60")});
  EXPECT_TRUE(w.Te1->text().isEmpty() && w.Te4->text().isEmpty());

  addCategory(w, "5", QStringLiteral("辅料"), "1", "40");
  EXPECT_EQ(chb(1).StockCategoryNo, 5);
  EXPECT_EQ(chb(2).StockCategoryNo, 12);
  EXPECT_EQ(chb(1).StockCategoryCount, 3);
  EXPECT_EQ(chb(1).raw.mid(36, 56) + chb(2).raw.mid(36, 56), totalsBefore);

  // Equal last codes: the greater first code first.
  addCategory(w, "7", "A", "100", "200");
  addCategory(w, "8", "B", "150", "200");
  EXPECT_EQ(rows(w.Li1).mid(2), (QStringList{QStringLiteral(" 8．B             ：     150---200"),
                                             QStringLiteral(" 7．A             ：     100---200")}));

  // A last code below the first is dropped, and nothing is written.
  const QByteArray before = dataFile("CHB2008.5");
  addCategory(w, "9", QStringLiteral("杂项"), "1000", "999");
  EXPECT_TRUE(w.Te4->text().isEmpty());
  EXPECT_EQ(w.bq12->text(), QStringLiteral("输入缺项"));
  EXPECT_EQ(dataFile("CHB2008.5"), before);
  EXPECT_EQ(G().StockCategoryCount, 5);

  // The last code completed by going to the exit is added first.
  drive::setText(w.Te4, "1000");
  drive::click(w.am1);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(G().StockCategoryCount, 6);
  EXPECT_EQ(chb(5).StockCategoryNo, 9);
}

// A number is taken as its whole value within the numbers of its list, the ends included; any other is refused with
// the notice naming them, the number taken before kept, and nothing is written.
TEST_F(ListsTest, NumbersAreCheckedOnTheirWholeValue) {
  InventoryWindow& w = open("cd611");
  addCategory(w, "3", QStringLiteral("辅料"), "200", "299");
  const QByteArray chbBefore = dataFile("CHB2008.5");
  const char* categories = "此栏取1至300，所输入的数未取";
  const char* departments = "此栏取1至100，所输入的数未取";
  struct Case {
    const char* command;
    const char* typed;
    int taken;
    const char* shown;
    const char* notice;
  } cases[] = {{"cd611", "x", 0, "", "此栏只取数，所输入的未取"},
               {"cd611", "2.5", 2, "2", ""},
               {"cd611", "3.5", 4, "4", ""},
               {"cd611", "301", 4, "4", categories},
               {"cd611", "0", 4, "4", categories},
               {"cd611", "0.4", 4, "4", categories},
               {"cd611", "70000", 4, "4", categories},
               {"cd611", "300", 300, "300", ""},
               {"cd611", "1", 1, "1", ""},
               {"cd611", "3", 0, "", "类别编号重复"},
               {"CD612", "999", 0, "", departments},
               {"CD612", "101", 0, "", departments},
               {"CD612", "0", 0, "", departments},
               {"CD612", "100", 100, "100", ""},
               {"CD612", "1", 1, "1", ""},
               {"cd613", "101", 0, "", departments},
               {"cd613", "100", 100, "100", ""}};
  QString command = "cd611";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.typed);
    if (command != QLatin1String(c.command)) {
      drive::click(w.am1);
      open(c.command);
      command = QLatin1String(c.command);
    }
    drive::setText(w.Te1, c.typed);
    drive::focus(w.Te2);
    EXPECT_EQ(w.EnteredNumber, c.taken);
    EXPECT_EQ(w.Te1->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(w.bq12->text(), QString::fromUtf8(c.notice));
    QString why;
    EXPECT_TRUE(screen::fitsWhole(w.bq12, w.bq12->text(), &why)) << why.toStdString();
    screen::savePicture(&w, QStringLiteral("list-number-%1-%2").arg(command, QLatin1String(c.typed)));
    if (c.notice == QStringLiteral("类别编号重复")) {
      EXPECT_EQ(QApplication::focusWidget(), w.Te1) << "it keeps the focus";
    }
    w.clearNote();
    w.bq12->clearMessage();
  }
  EXPECT_EQ(dataFile("CHB2008.5"), chbBefore);
  drive::click(w.am1);

  open("CD612");
  EXPECT_FALSE(w.Te3->isVisible() || w.Te4->isVisible());
  enterText(w.Te1, "101");
  EXPECT_EQ(w.EnteredNumber, 0);
  enterText(w.Te2, QStringLiteral("后勤"));
  EXPECT_EQ(w.bq12->text(), QStringLiteral("未输入领用部门编号或名称"));
  EXPECT_EQ(G().IssueDepartmentCount, 1);
  drive::click(w.am1);
  EXPECT_TRUE(w.Te3->isVisibleTo(w.fm2) && w.Te4->isVisibleTo(w.fm2));
}

TEST_F(ListsTest, DepartmentsAreOrderedByNumberAndLeaveTheOtherListsAlone) {
  InventoryWindow& c = open("cd611");
  addCategory(c, "1", QStringLiteral("原料"), "1", "99");
  drive::click(c.am1);
  updateRecord<StockPeriodRecord>(LPFS_FILE, 2, [](StockPeriodRecord& r) { r.PeriodCountOrPending = 0; });
  const QByteArray categoryFields = chb(1).raw.mid(0, 108);
  const QByteArray lpfsBefore = dataFile("lpfs");

  InventoryWindow& w = open("CD612");
  EXPECT_EQ(w.bq3->text(), QStringLiteral("领用部门编号：1--100"));
  addDepartment(w, "5", QStringLiteral("后勤"));
  addDepartment(w, "2", QStringLiteral("采购部"));
  EXPECT_EQ(chb(1).IssueDeptNo, 2);
  EXPECT_EQ(chb(2).IssueDeptNo, 5);
  EXPECT_EQ(chb(1).IssueDeptCount, 3);
  EXPECT_EQ(chb(1).raw.mid(0, 108), categoryFields);
  EXPECT_EQ(dataFile("lpfs"), lpfsBefore);
  EXPECT_EQ(rows(w.Li1), (QStringList{QStringLiteral(" 2．采购部     "), QStringLiteral(" 5．后勤      ")}));
  addDepartment(w, "5", QStringLiteral("重复"));
  EXPECT_EQ(w.bq12->text(), QStringLiteral("未输入领用部门编号或名称"));
  drive::click(w.am1);

  open("cd613");
  EXPECT_EQ(w.bq3->text(), QStringLiteral("销售部门(或人员)编号：1--100"));
  EXPECT_TRUE(rows(w.Li1).isEmpty());
  addDepartment(w, "5", QStringLiteral("门市部"));
  EXPECT_EQ(chb(1).SalesDeptNo, 5);
  EXPECT_EQ(chb(1).SalesDeptCount, 2);
  EXPECT_EQ(chb(1).IssueDeptNo, 2);
}

// A disk that refuses every write: the window names the file the change would write and the cause, though it is
// the write journal, made before that write, that the disk refuses; the list's message line is too narrow for that
// line, so a box says it. The file and the list stay as they were.
TEST_F(ListsTest, ARefusedWriteIsNamedAndChangesNothing) {
  storeIssueDepartments();
  const QByteArray before = dataFile("CHB2008.5");
  InventoryWindow& w = open("CD612");
  ASSERT_EQ(w.Li1->count(), 3);
  const QString refused = QStringLiteral("文件不能写入：CHB2008.5，磁盘已满，本次操作未保存。");
  {
    FullDisk full(0, Overwrites::NeedRoom);
    dialogs->expectAsk(refused, Answer::Ok);
    addDepartment(w, "7", QStringLiteral("后勤"));
    EXPECT_EQ(w.Li1->count(), 3);
    dialogs->expectAsk("要删除吗？", Answer::Yes);
    dialogs->expectAsk(refused, Answer::Ok);
    drive::pickRow(w.Li1, 0);
    EXPECT_EQ(w.Li1->count(), 3);
  }
  EXPECT_EQ(dataFile("CHB2008.5"), before);
  EXPECT_EQ(G().IssueDepartmentCount, 4);
}

TEST_F(ListsTest, DeletionMovesTheLaterEntriesUpWithTheirAmounts) {
  storeIssueDepartments();
  const QByteArray lpfsBefore = dataFile("lpfs");
  InventoryWindow& w = open("CD612");
  ASSERT_EQ(w.Li1->count(), 3);

  dialogs->expectAsk("要删除吗？", Answer::No);
  drive::pickRow(w.Li1, 0);
  EXPECT_EQ(dialogs->lastTitle, QString());
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(w.Li1->count(), 3);
  EXPECT_EQ(chb(1).IssueDeptNo, 1);
  EXPECT_EQ(w.Li1->currentRow(), 0) << "after No the clicked entry stays selected";
  EXPECT_TRUE(w.Li1->item(0)->isSelected());

  // A click on the entry still selected asks again.
  dialogs->expectAsk("要删除吗？", Answer::Yes);
  QTest::mouseClick(w.Li1->viewport(), Qt::LeftButton, Qt::NoModifier, w.Li1->visualItemRect(w.Li1->item(0)).center());
  dialogs->verifyDone();
  EXPECT_EQ(w.Li1->count(), 2);
  EXPECT_EQ(chb(1).IssueDeptNo, 5);
  EXPECT_EQ(chb(1).IssueMonthSettlement, 20.0);
  EXPECT_EQ(chb(1).IssueYtdCost, 26.0);
  EXPECT_EQ(chb(2).IssueDeptNo, 9);
  EXPECT_EQ(chb(2).IssueMonthCost, 33.0);
  // Record 3 still holds department 9's old fields past the count, and they are not read.
  EXPECT_EQ(chb(3).IssueDeptNo, 9);
  EXPECT_EQ(chb(3).IssueDeptName.trimmed(), QStringLiteral("部门9"));
  EXPECT_EQ(chb(3).IssueMonthCost, 33.0);
  EXPECT_EQ(chb(1).IssueDeptCount, 3);
  EXPECT_EQ(G().IssueDepartmentCount, 3);
  EXPECT_EQ(dataFile("lpfs"), lpfsBefore);
  drive::click(w.am1);
  open("CD612");
  EXPECT_EQ(w.Li1->count(), 2);
  // The next department overwrites them.
  addDepartment(w, "7", QStringLiteral("后勤"));
  EXPECT_EQ(w.Li1->count(), 3);
  EXPECT_EQ(chb(2).IssueDeptNo, 7);
  EXPECT_EQ(chb(3).IssueDeptNo, 9);
  EXPECT_EQ(chb(3).IssueMonthCost, 33.0) << "the department moved with its amounts";
  EXPECT_EQ(chb(1).IssueDeptCount, 4);
  drive::click(w.am1);

  // Deleting a category marks the costing run as pending.
  open("cd611");
  addCategory(w, "1", QStringLiteral("原料"), "1", "99");
  updateRecord<StockPeriodRecord>(LPFS_FILE, 2, [](StockPeriodRecord& r) { r.PeriodCountOrPending = 0; });
  G().InventoryProcessingPending = 0;
  dialogs->expectAsk("要删除吗？", Answer::Yes);
  drive::pickRow(w.Li1, 0);
  EXPECT_EQ(w.Li1->count(), 0);
  EXPECT_EQ(chb(1).StockCategoryCount, 1);
  EXPECT_EQ(lpfs(2).PeriodCountOrPending, -1);
  EXPECT_EQ(G().InventoryProcessingPending, -1);
}

// A category whose stored name is no valid GBK text keeps its bytes when another is added before it.
TEST_F(ListsTest, AStoredEntryKeepsItsBytesWhereverItGoes) {
  QByteArray first = files().read(CHB_FILE, 1);
  codec::setInt(first, StockClassDeptRecord::At::StockCategoryNo, 5);
  first.replace(StockClassDeptRecord::At::StockCategoryName, 16, QByteArray("\x81" " ab\xfe\xff          ", 16));
  first.replace(StockClassDeptRecord::At::StockCategoryFirstCode, 16, QByteArray("     200     299", 16));
  codec::setInt(first, StockClassDeptRecord::At::StockCategoryCount, 2);
  files().write(CHB_FILE, 1, first);
  G().StockCategoryCount = 2;
  const QByteArray entry = first.mid(StockClassDeptRecord::At::StockCategoryNo, StockClassDeptRecord::At::StockCategoryCount);

  InventoryWindow& w = open("cd611");
  addCategory(w, "1", QStringLiteral("原料"), "1", "99");  // goes before: the stored entry moves to record 2
  ASSERT_EQ(chb(1).StockCategoryNo, 1);
  EXPECT_EQ(files().read(CHB_FILE, 2).mid(StockClassDeptRecord::At::StockCategoryNo,
                                          StockClassDeptRecord::At::StockCategoryCount),
            entry);
}

TEST(StockCodes, StoredFormAndListNames) {
  EXPECT_EQ(gbk::encode(stock::storedCode(QStringLiteral("A中B"))), QByteArray::fromHex("2020202041D6D042"));
  EXPECT_EQ(stock::storedCode(QStringLiteral(" 12 ")), QStringLiteral("      12"));
  EXPECT_EQ(stock::storedCode(QStringLiteral("一二三四五六")), QStringLiteral("一二三四"));
  EXPECT_EQ(stock::storedCode(QStringLiteral("1234567中")), QStringLiteral(" 1234567"));
  EXPECT_TRUE(stock::codeLess(stock::storedCode("999"), stock::storedCode("1000")));
  EXPECT_TRUE(stock::codeLess(stock::storedCode("12"), stock::storedCode("100")));

  EXPECT_EQ(stock::categoryListName(QStringLiteral("七个中文字名称")), QStringLiteral("七个中文字名称"));
  EXPECT_EQ(stock::categoryListName(QStringLiteral("原材料")), QStringLiteral("原材料") + QString(8, ' '));
  EXPECT_EQ(stock::categoryListName(QStringLiteral("ABCDE")), QStringLiteral("ABCDE") + QString(9, ' '));
  EXPECT_EQ(stock::categoryListName(QStringLiteral("原材料及主要材料")), QStringLiteral("原材料及主要材"));
}

}  // namespace
