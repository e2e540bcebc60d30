// The payroll structure (721): rows added in code order, refusals, deletions, the employees found,
// and the rows kept when the period list is made anew.
#include <QFile>

#include "app/login_window.h"
#include "common/numbers.h"
#include "payroll/definition.h"
#include "payroll/payroll_rows.h"
#include "payroll_fixture.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "store/paths.h"
#include "support/faulty_disk.h"

namespace {

class StructureTest : public PayrollTest {
 protected:
  void SetUp() override {
    PayrollTest::SetUp();
    unlock();
  }
  QByteArray allFiles() const { return dataFile("gxfs") + dataFile("GX2009.12"); }
};

TEST_F(StructureTest, RowsGoInCodeOrderWithTheirListTexts) {
  const QByteArray headsBefore = heads();
  addRows({{"03", "财务科"}, {"0301", "出纳组"}, {"01", "办公室"}, {"030101", "张三"}});
  EXPECT_EQ(QStringList({code(1), code(2), code(3), code(4)}), QStringList({"01", "03", "0301", "030101"}));
  EXPECT_EQ(gx(4).RowName.trimmed(), QStringLiteral("张三"));
  EXPECT_EQ(gxfs(1).PayrollRecordCount, 5);
  EXPECT_EQ(G().PayrollRecordCount, 5);
  EXPECT_EQ(gxfs(2).PeriodCountOrPending, -1);
  EXPECT_EQ(G().PayrollCalcPending, -1);
  EXPECT_EQ(heads(), headsBefore) << "no row write touches a definition cell";
  const QStringList texts = listed(vorn7().Li1);
  ASSERT_EQ(texts.size(), 4);
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("01     办公室")));
  EXPECT_EQ(texts[2], QStringLiteral("0301   财务科.出纳组"));
  EXPECT_EQ(texts[3], QStringLiteral("030101 财务科.出纳组.张三"));
  EXPECT_TRUE(vorn7().wb2->text().isEmpty());
  EXPECT_TRUE(vorn7().wb1->text().isEmpty());
}

TEST_F(StructureTest, FiguresOfMovedRowsGoWithThemAndTheMarkStaysWithTheRecord) {
  addRows({{"02", "后勤"}});
  updateRecord<PayrollRecord>(GX_FILE, 1, [](PayrollRecord& r) {
    r.Age = 41;
    r.IncomeItem[3].Base = 1234.5;
    r.RowMark = "Q";
  });
  addRows({{"01", "办公室"}});
  EXPECT_EQ(code(2), QStringLiteral("02"));
  EXPECT_EQ(gx(2).Age, 41);
  EXPECT_EQ(gx(2).IncomeItem[3].Base, 1234.5);
  EXPECT_EQ(gx(1).RowMark, QStringLiteral("Q"));
  EXPECT_EQ(gx(1).IncomeItem[3].Base, 0);
}

TEST_F(StructureTest, RowsStoredOutOfOrderAreSortedWithTheirDataAtTheNextAddition) {
  // A damaged month: rows 04, 01, 03, 02 in record order, each with its own figure and a long name.
  const QByteArray headsBefore = heads();
  const QStringList stored{"04", "01", "03", "02"};
  for (int k = 1; k <= 4; ++k)
    updateRecord<PayrollRecord>(GX_FILE, k, [&](PayrollRecord& r) {
      r.RowCode = stored[k - 1];
      r.RowName = QStringLiteral("第%1部门名称很长").arg(stored[k - 1]);
      r.IncomeItem[1].Base = 100 * stored[k - 1].toInt();
      r.RowMark = k == 1 ? "Q" : " ";
    });
  updateRecord<PayrollPeriodRecord>(GXFS_FILE, 1, [](PayrollPeriodRecord& r) { r.PayrollRecordCount = 5; });
  G().PayrollRecordCount = 5;
  addRows({{"00", "新"}});
  EXPECT_EQ(QStringList({code(1), code(2), code(3), code(4), code(5)}), QStringList({"00", "01", "02", "03", "04"}));
  for (int k = 2; k <= 5; ++k) {
    EXPECT_EQ(gx(k).IncomeItem[1].Base, 100 * (k - 1)) << k;
    EXPECT_EQ(RTrim(gx(k).RowName), QStringLiteral("第0%1部门名称很").arg(k - 1)) << "cut to 8 characters";
  }
  EXPECT_EQ(gx(1).IncomeItem[1].Base, 0);
  EXPECT_EQ(gx(1).RowMark, QStringLiteral("Q")) << "the mark stays with the record";
  EXPECT_EQ(heads(), headsBefore);
}

// A month file cut inside its last definition cell, past the tax threshold: the cell is read as far as it is
// whole, and a change of the structure keeps it; so do the bytes of a cell name that is no valid GBK text.
TEST_F(StructureTest, AStructureChangeKeepsALastCellCutShortAndNamesItDidNotChange) {
  QByteArray gx = dataFile("GX2009.12");
  ASSERT_GE(gx.size(), 81 * 757);
  codec::setDouble(gx, 80 * 757 + 8, 2000);  // the threshold, cell 81
  gx.truncate(80 * 757 + 20);
  const QByteArray badName("\x81" " ab    ", 8);  // no valid GBK text
  gx.replace(4 * 757, 8, badName);               // cell 5's name
  files().close(GX_FILE);
  {
    QFile f(dataFilePath("GX2009.12"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(gx);
  }
  files().open(GX_FILE, G().GxPath, PayrollRecord::Length);
  ASSERT_EQ(payroll::loadDefinition().taxThreshold(), 2000);

  addRows({{"01", "办公室"}});
  ASSERT_EQ(code(1), QStringLiteral("01"));
  const QByteArray written = dataFile("GX2009.12");
  EXPECT_EQ(written.size(), 81 * 757);
  EXPECT_EQ(written.left(80 * 757 + 20).mid(757), gx.left(80 * 757 + 20).mid(757)) << "every other record kept";
  EXPECT_EQ(payroll::loadDefinition().taxThreshold(), 2000);
  EXPECT_EQ(written.mid(4 * 757, 8), badName);

  // Leaving the definition unchanged writes no cell anew.
  leaveStructure();
  command("cd722");
  drive::click(vorn7().an5);
  EXPECT_EQ(dataFile("GX2009.12").mid(4 * 757, 8), badName);
  EXPECT_EQ(payroll::loadDefinition().taxThreshold(), 2000);
}

TEST_F(StructureTest, RefusedCodesWriteNothingAndEmptyBothBoxes) {
  addRows({{"03", "财务科"}});
  const QByteArray before = allFiles();
  struct Case {
    const char* code;
    const char* message;
  };
  for (const Case& c : {Case{"0401", "   上级表未创建"}, Case{"123", "    编码数位错"}, Case{"03", "   已有相同编码"},
                        Case{"0３", "    编码数位错"}}) {
    PayrollWindow& w = vorn7();
    drive::setText(w.wb2, QString::fromUtf8(c.code));
    drive::enter(w.wb2);
    if (w.bq5->text() == QStringLiteral(" ")) {  // a code of valid length is tested when it is saved
      drive::setText(w.wb1, QStringLiteral("某某"));
      drive::click(w.an1);
    }
    EXPECT_EQ(w.bq5->text(), QString::fromUtf8(c.message)) << c.code;
    EXPECT_TRUE(vorn7().wb2->text().isEmpty()) << c.code;
    EXPECT_TRUE(vorn7().wb1->text().isEmpty()) << c.code;
    EXPECT_EQ(allFiles(), before) << c.code;
  }
}

TEST_F(StructureTest, DeletingADepartmentTakesItsRowsAndNoKeepsEverything) {
  addRows({{"03", "财务科"}, {"0301", "出纳组"}, {"01", "办公室"}, {"030101", "张三"}});
  const QByteArray headsBefore = heads();
  PayrollWindow& w = vorn7();

  const QByteArray before = allFiles();
  drive::pickRow(w.Li1, 1);
  EXPECT_EQ(w.wb2->text(), QStringLiteral("03"));
  dialogs->expectAsk(QStringLiteral("确实要删除吗？"), Answer::No);
  drive::click(w.an4);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("警示：删除表同时删除所属项"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(allFiles(), before);

  drive::pickRow(w.Li1, 1);
  dialogs->expectAsk(QStringLiteral("确实要删除吗？"), Answer::Yes);
  drive::click(w.an4);
  EXPECT_EQ(code(1), QStringLiteral("01"));
  EXPECT_EQ(gxfs(1).PayrollRecordCount, 2);
  const PayrollRecord r2 = gx(2);
  EXPECT_TRUE(r2.RowCode.trimmed().isEmpty());
  EXPECT_TRUE(r2.RowName.trimmed().isEmpty());
  EXPECT_EQ(r2.IncomeItem[1].Base, 0);
  EXPECT_EQ(heads(), headsBefore);
  EXPECT_EQ(listed(w.Li1).size(), 1);
  EXPECT_FALSE(dataFileExists("GXB2009.12")) << "no twin is left behind";
  // The records above the new count keep what they held, and no reader takes them for rows.
  EXPECT_EQ(code(3), QStringLiteral("0301"));
  EXPECT_EQ(code(4), QStringLiteral("030101"));
  leaveStructure();
  EXPECT_EQ(listed(structure().Li1).size(), 1);

  // An employee goes alone.
  addRows({{"0101", "一组"}, {"010101", "甲"}, {"010102", "乙"}});
  drive::pickRow(w.Li1, 2);
  dialogs->expectAsk(QStringLiteral("确实要删除吗？"), Answer::Yes);
  drive::click(w.an4);
  EXPECT_EQ(QStringList({code(1), code(2), code(3)}), QStringList({"01", "0101", "010102"}));
  EXPECT_EQ(G().PayrollRecordCount, 4);
}

TEST_F(StructureTest, FailedWriteKeepsTheMonthAndSaysSo) {
  addRows({{"02", "后勤"}});
  const QByteArray before = allFiles();
  const int pending = G().PayrollCalcPending;
  {
    FullDisk disk(1300);  // the write journal's first entries fit, the new month file's twin does not
    addRow(QStringLiteral("01"), QStringLiteral("办公室"));
  }
  EXPECT_EQ(vorn7().bq5->text(), QStringLiteral("文件不能写入：GX2009.12，磁盘已满，本次操作未保存。"));
  EXPECT_EQ(allFiles(), before);
  EXPECT_EQ(G().PayrollRecordCount, 2);
  EXPECT_EQ(G().PayrollCalcPending, pending);
  EXPECT_FALSE(dataFileExists("GXB2009.12"));
  {
    ReadOnlyFiles refused({"gxfs"});  // the calculation cannot be made due: nothing is written
    files().open(GXFS_FILE, dataFilePath("gxfs"), PayrollPeriodRecord::Length);
    addRow(QStringLiteral("01"), QStringLiteral("办公室"));
  }
  files().open(GXFS_FILE, dataFilePath("gxfs"), PayrollPeriodRecord::Length);
  EXPECT_EQ(vorn7().bq5->text(), QStringLiteral("文件不能写入：gxfs，本次操作未保存。"));
  EXPECT_EQ(allFiles(), before);
}

TEST_F(StructureTest, The1801stRowIsRefused) {
  // 1800 rows written straight into the month: departments 01..18 with 99 employees each.
  leaveStructure();
  QByteArray month = files().file(GX_FILE).readRange(1, 1801);
  int k = 0;
  for (int d = 1; d <= 18 && k < 1800; ++d)
    for (int e = 0; e < 100 && k < 1800; ++e) {
      ++k;
      PayrollRecord r = PayrollRecord::decode(month.mid((k - 1) * 757, 757));
      r.RowCode = e == 0 ? QString::asprintf("%02d", d) : QString::asprintf("%02d%02d", d, e);
      r.RowName = QStringLiteral("行");
      month.replace((k - 1) * 757, 757, r.encode());
    }
  files().file(GX_FILE).writeRange(1, month);
  updateRecord<PayrollPeriodRecord>(GXFS_FILE, 1, [](PayrollPeriodRecord& r) { r.PayrollRecordCount = 1801; });
  G().PayrollRecordCount = 1801;
  const QByteArray before = allFiles();
  addRow(QStringLiteral("19"), QStringLiteral("新"));
  EXPECT_EQ(vorn7().bq5->text(), QStringLiteral("   表结构已达1800行,不能再增加。"));
  EXPECT_EQ(allFiles(), before);
  EXPECT_EQ(vorn7().Li1->count(), 1800);

  // A damaged count beyond the month's rows is taken from the file, and said.
  leaveStructure();
  updateRecord<PayrollPeriodRecord>(GXFS_FILE, 1, [](PayrollPeriodRecord& r) { r.PayrollRecordCount = 5000; });
  newRun();
  dialogs->expectAsk(QStringLiteral("记录数与文件不符：GX2009.12，已按文件中的记录更正。"), Answer::Ok);
  drive::click(vorn1().an1);
  EXPECT_EQ(G().PayrollRecordCount, 1801);
}

TEST(PayrollLoader, FindsTheRowsThatNoFollowingRowExtends) {
  struct Case {
    QStringList codes;
    QStringList employees;
  };
  const Case cases[] = {
      {{"01", "0101", "010101", "02", "0201", "020101", "020102", "03"}, {"010101", "020101", "020102", "03"}},
      {{"01", "0101", "010101", "010102", "0102", "010201", "02", "0201", "03"},
       {"010101", "010102", "010201", "0201", "03"}},
      {{"01", "02", "03"}, {"01", "02", "03"}},
      {{"01", "0101", "0102", "02", "0201"}, {"0101", "0102", "0201"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<QString> codes(c.codes.begin(), c.codes.end());
    QStringList found;
    std::vector<int> records;
    for (int record : payroll::employeeRows(codes)) {
      found << codes[size_t(record - 1)];
      records.push_back(record);
    }
    EXPECT_EQ(found, c.employees) << c.codes.join(',').toStdString();
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(c.codes[records[i] - 1], found[int(i)]);
  }
}

TEST(PayrollLoader, TheCodeColumnHoldsTheCodesAsEachRecordGivesThem) {
  // Codes padded, blank, never written, of double bytes; the column must give what rowCodeOf gives,
  // blank ones null, and the same employees.
  const QByteArray fields[] = {"01    ", "  0101", "010101", "      ", "0102  ", QByteArray(6, '\0'),
                               gbk::field(QStringLiteral("甲乙"), 6), "02    "};
  QByteArray month;
  for (const QByteArray& f : fields) {
    QByteArray record(PayrollRecord::Length, ' ');
    record.replace(PayrollRecord::At::RowCode, 6, f);
    month += record;
  }
  const int rows = int(std::size(fields));
  const std::vector<QString> column = payroll::rowCodes(RecordBytes(month, PayrollRecord::Length), rows);
  ASSERT_EQ(column.size(), size_t(rows));
  std::vector<QString> codes;
  for (int k = 1; k <= rows; ++k) {
    codes.push_back(payroll::rowCodeOf(month.constData() + qsizetype(k - 1) * PayrollRecord::Length));
    EXPECT_EQ(column[size_t(k - 1)], codes.back()) << k;
    EXPECT_EQ(column[size_t(k - 1)].isNull(), codes.back().isNull()) << k;
  }
  EXPECT_EQ(payroll::employeeRows(column), payroll::employeeRows(codes));
}

TEST_F(StructureTest, LostPeriodListKeepsTheDefinitionAndRowsOfTheMonth) {
  addRows({{"01", "办公室"}, {"0101", "一组"}, {"010101", "甲"}});
  leaveStructure();
  updateRecord<PayrollRecord>(GX_FILE, 1, [](PayrollRecord& r) { r.CellName = QStringLiteral("岗位工资"); });
  const QByteArray month = dataFile("GX2009.12");
  files().closeAll();
  QFile::remove(dataFilePath("gxfs"));
  newRun();
  // The new list's count knows no row: the rows are taken from the file, and said.
  dialogs->expectAsk(QStringLiteral("记录数与文件不符：GX2009.12，已按文件中的记录更正。"), Answer::Ok);
  drive::click(vorn1().an1);
  EXPECT_EQ(dataFile("GX2009.12"), month);
  EXPECT_EQ(G().PayrollRecordCount, 4);
  EXPECT_EQ(gxfs(1).PayrollRecordCount, 4);
  EXPECT_EQ(Trim(gx(1).CellName), QStringLiteral("岗位工资"));
}

}  // namespace
