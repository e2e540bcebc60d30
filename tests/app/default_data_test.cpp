#include "app/default_data.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/gbk.h"
#include "store/account_record.h"
#include "store/files.h"
#include "store/paths.h"
#include "store/payroll_record.h"
#include "store/statement_line_record.h"
#include "support/app_fixture.h"

namespace {

// Expected content of a text field: nullptr = never written (NUL bytes), otherwise the text
// padded with blanks to the field's width in GBK bytes ("" = all blanks).
QString field(const char* text, int width) {
  if (!text) return QString(width, QChar());
  const QString t = QString::fromUtf8(text);
  return t + QString(width - gbk::byteWidth(t), QLatin1Char(' '));
}

bool allZero(const QByteArray& b) { return b.count('\0') == b.size(); }

class DefaultDataTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    FileSystemObject::CreateFolder(dataFolder());
    ASSERT_TRUE(files().open(ZH_FILE, monthFilePath("ZH", 2008, 5), 98));
    ASSERT_TRUE(files().open(CB_FILE, monthFilePath("CB", 2008, 5), 266));
    ASSERT_TRUE(files().open(GX_FILE, monthFilePath("GX", 2008, 5), 757));
  }
  void writeAll() {
    writeDefaultStatementLines();
    writeDefaultChart();
    writeDefaultPayrollDefinition();
  }
};

TEST_F(DefaultDataTest, FilesHoldExactlyTheDefaultRecords) {
  writeAll();
  EXPECT_EQ(dataFile("ZH2008.5").size(), 4214);   // 43 accounts
  EXPECT_EQ(dataFile("CB2008.5").size(), 25004);  // up to statement line 94
  EXPECT_EQ(dataFile("GX2008.5").size(), 61317);  // 81 definition cells
}

TEST_F(DefaultDataTest, ChartOfAccounts) {
  writeAll();
  struct Row {
    int record;
    const char *code, *name, *journal, *managed;
  };
  const Row rows[] = {
      {1, "101", "现金", "R", nullptr},
      {2, "102", "银行存款", nullptr, nullptr},
      {4, "106", "应收账款", nullptr, "x"},
      {9, "117", "对外投資", nullptr, nullptr},
      {11, "12001", "原值", nullptr, nullptr},
      {17, "207", "其他应付款", nullptr, "x"},
      {39, "509", "成本费用", nullptr, "z"},
      {43, "520", "结转自筹基建", nullptr, nullptr},
  };
  for (const Row& e : rows) {
    SCOPED_TRACE(e.record);
    const AccountRecord r = readRecord<AccountRecord>(ZH_FILE, e.record);
    EXPECT_EQ(r.AccountCode, field(e.code, 8));
    EXPECT_EQ(r.AccountName, field(e.name, 22));
    EXPECT_EQ(r.JournalFlag, field(e.journal, 1));
    EXPECT_EQ(r.ManagedFlag, field(e.managed, 1));
    EXPECT_TRUE(allZero(r.raw.mid(30, 66)));  // amounts and the spare Integer
  }
  // Exactly one level-2 account, exactly one journal account; the managed accounts by kind.
  QStringList units, items;
  int level2 = 0, journal = 0;
  for (int k = 1; k <= 43; ++k) {
    const AccountRecord r = readRecord<AccountRecord>(ZH_FILE, k);
    const QString code = r.AccountCode.trimmed();
    level2 += code.size() == 5;
    journal += r.JournalFlag == "R";
    if (r.ManagedFlag == "x") units << code;
    if (r.ManagedFlag == "z") items << code;
  }
  EXPECT_EQ(level2, 1);
  EXPECT_EQ(journal, 1);
  EXPECT_EQ(units, QStringList({"106", "110", "120", "203", "207"}));
  EXPECT_EQ(items, QStringList({"503", "504", "505", "509"}));
  // A flag that is not set is NUL, not a blank.
  EXPECT_EQ(dataFile("ZH2008.5").mid(98 + 96, 2), QByteArray(2, '\0'));
}

TEST_F(DefaultDataTest, BalanceSheetLines) {
  writeAll();
  struct Row {
    int record;
    const char *leftCode, *leftName, *leftFormula, *rightCode, *rightName, *rightFormula, *note;
  };
  const Row rows[] = {
      {1, "", "一、資产类", nullptr, "", "二、负债类:", nullptr, ""},
      {4, "   103", "零余额账户用款额度", nullptr, "   203", "应付账款", "+106+203", ""},
      {6, "   106", "应收账款", "+106+203", "   207", "其他应付款", "+110+207", ""},
      {10, "   116", "产成品", "#116", "   211", "应付工資(离退休费)", nullptr, nullptr},
      {14, "   125", "财政应返还额度", nullptr, nullptr, "", nullptr, nullptr},
      {20, "   502", "拨出专款", "#502", "", "     投資基金", nullptr, nullptr},
      {28, "   520", "结转自筹基建", "#520", "   401", "财政补助收入", "#401", nullptr},
      {37, "", "资产部类总计", nullptr, "", "负债部类总计", nullptr, nullptr},
  };
  for (const Row& e : rows) {
    SCOPED_TRACE(e.record);
    const StatementLineRecord r = readRecord<StatementLineRecord>(CB_FILE, e.record);
    EXPECT_EQ(r.LeftCode, field(e.leftCode, 28));
    EXPECT_EQ(r.LeftName, field(e.leftName, 28));
    EXPECT_EQ(r.LeftFormula, field(e.leftFormula, 60));
    EXPECT_EQ(r.RightCode, field(e.rightCode, 8));
    EXPECT_EQ(r.RightName, field(e.rightName, 28));
    EXPECT_EQ(r.RightFormula, field(e.rightFormula, 60));
    EXPECT_EQ(r.Note, field(e.note, 30));
    EXPECT_EQ(r.LeftOpening, 0);
    EXPECT_EQ(r.RightOpening, 0);
  }
  // The Note of record 7 was never written: NUL bytes, not blanks.
  EXPECT_EQ(dataFile("CB2008.5").mid(6 * 266 + 228, 30), QByteArray(30, '\0'));
}

TEST_F(DefaultDataTest, IncomeAndExpenditureFormulas) {
  writeAll();
  const struct {
    int record;
    const char* formula;
  } rows[] = {{41, "+401"}, {57, "+404"}, {69, "+512"}, {73, "+512"}, {77, "+502"}, {86, "+306"}, {94, "+308"},
              {42, nullptr}, {71, nullptr}, {93, nullptr}};
  for (const auto& e : rows) {
    SCOPED_TRACE(e.record);
    const StatementLineRecord r = readRecord<StatementLineRecord>(CB_FILE, e.record);
    EXPECT_EQ(r.LeftFormula, field(e.formula, 60));
    EXPECT_TRUE(allZero(r.raw.left(100)));   // codes, names and opening amounts
    EXPECT_TRUE(allZero(r.raw.mid(160)));    // right side and Note
  }
  for (int k : {38, 39, 40}) EXPECT_TRUE(allZero(files().read(CB_FILE, k))) << k;
}

TEST_F(DefaultDataTest, PayrollDefinition) {
  writeAll();
  struct Row {
    int record;
    const char* name;
    double value;
    const char* code;
  };
  const Row rows[] = {
      {1, "基本工资", 0, "*"},   {4, "", 0, "*"},          {6, "绩效奖", 0, "-"},     {7, "", 0, nullptr},
      {10, "交通补助", 0, "1"},  {14, "", 0, "2"},         {15, "", 21, "3"},         {16, "住房公积", 21, nullptr},
      {17, "医疗保险", 21, nullptr}, {19, "企业房金", 0, "g"}, {20, "所得税", 100, "g"}, {21, "个人欠款", 1, "g"},
      {22, "", 0, "q"},          {25, nullptr, 1, nullptr}, {32, nullptr, 0.7, nullptr}, {53, nullptr, 0.05, nullptr},
  };
  for (const Row& e : rows) {
    SCOPED_TRACE(e.record);
    const PayrollRecord r = readRecord<PayrollRecord>(GX_FILE, e.record);
    EXPECT_EQ(r.CellName, field(e.name, 8));
    EXPECT_EQ(r.CellValue, e.value);
    EXPECT_EQ(r.CellCode, field(e.code, 1));
  }
  // Income-tax table: nine rates, eight widths (bands 9 and 10 open), threshold.
  const double rates[] = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0};
  const double widths[] = {500, 1500, 3000, 15000, 20000, 20000, 20000, 20000, 0, 0};
  for (int b = 0; b < 10; ++b) {
    EXPECT_EQ(readRecord<PayrollRecord>(GX_FILE, 61 + b).CellValue, rates[b]) << "band " << b + 1;
    EXPECT_EQ(readRecord<PayrollRecord>(GX_FILE, 71 + b).CellValue, widths[b]) << "band " << b + 1;
  }
  EXPECT_EQ(readRecord<PayrollRecord>(GX_FILE, 81).CellValue, 2000);

  // No payroll rows; the cells that are not part of the definition hold zero bytes.
  const QByteArray gx = dataFile("GX2008.5");
  for (int k = 1; k <= 81; ++k) EXPECT_TRUE(allZero(gx.mid((k - 1) * 757 + 17, 757 - 17))) << k;
  for (int k : {26, 31, 33, 50, 52, 54, 60, 70, 79, 80}) EXPECT_TRUE(allZero(gx.mid((k - 1) * 757, 757))) << k;
  EXPECT_EQ(gx.mid((25 - 1) * 757, 8), QByteArray(8, '\0'));  // CellName of record 25
}

TEST_F(DefaultDataTest, KeepsWhatTheRecordsAlreadyHold) {
  updateRecord<StatementLineRecord>(CB_FILE, 9, [](StatementLineRecord& r) { r.Note = "-1"; });
  updateRecord<AccountRecord>(ZH_FILE, 1, [](AccountRecord& r) { r.OpeningDebit = 12.5; });
  updateRecord<PayrollRecord>(GX_FILE, 1, [](PayrollRecord& r) { r.RowName = "张三"; });
  writeAll();
  EXPECT_EQ(readRecord<StatementLineRecord>(CB_FILE, 9).Note, field("-1", 30));
  EXPECT_EQ(readRecord<StatementLineRecord>(CB_FILE, 9).RightName, field("应缴税金", 28));
  EXPECT_EQ(readRecord<AccountRecord>(ZH_FILE, 1).OpeningDebit, 12.5);
  EXPECT_EQ(readRecord<AccountRecord>(ZH_FILE, 1).AccountName, field("现金", 22));
  EXPECT_EQ(readRecord<PayrollRecord>(GX_FILE, 1).RowName, field("张三", 16));
  EXPECT_EQ(readRecord<PayrollRecord>(GX_FILE, 1).CellName, field("基本工资", 8));
}

}  // namespace
