// Personal data entry (731), the payroll calculation (732) and the month close (733) through the
// main window's commands, on rows 01 办公室, 0101 一组, 010101 甲, 010102 乙, 02 后勤 and the default
// definition.
#include "app/months.h"
#include "common/numbers.h"
#include "payroll/definition.h"
#include "payroll/payroll_month.h"
#include "payroll/payroll_rows.h"
#include "payroll_fixture.h"
#include "platform/record_file.h"
#include "support/data_folder.h"

namespace {

TEST_F(PayrollMonthTest, TheListAndAPickShowTheEmployee) {
  PayrollWindow& w = entry();
  EXPECT_TRUE(w.fm3->isVisible() && w.fm5->isVisible() && w.fm2->isVisible());
  EXPECT_EQ(listed(w.Li5), (QStringList{QStringLiteral("010101办公室.一组.甲"), QStringLiteral("010102办公室.一组.乙"),
                                        QStringLiteral("02    后勤            ")}));
  EXPECT_EQ(w.la6->text(), QStringLiteral("个人工资数据"));
  EXPECT_EQ(w.La3->text(), QStringLiteral(" 考勤或得权"));
  drive::pickRow(w.Li5, 0);
  EXPECT_EQ(w.La9->text().trimmed(), QStringLiteral("甲"));
  EXPECT_EQ(w.dd[1]->text(), QStringLiteral(" 1.00"));
  EXPECT_EQ(w.dd[2]->text(), QStringLiteral(" 0.70"));
  EXPECT_EQ(w.ka[6]->text(), QStringLiteral("个人欠款"));
  EXPECT_EQ(w.ka[3]->text(), QString());  // a rate deduction shows nothing
  EXPECT_EQ(w.df2->text(), QStringLiteral("0"));
  EXPECT_FALSE(w.df0->isChecked() || w.df1->isChecked());
  // Enter walks along the rows, then through the personal data back to the list.
  drive::enter(w.db[15]);
  EXPECT_EQ(QApplication::focusWidget(), w.dc[1]);
  drive::enter(w.df5);
  EXPECT_EQ(QApplication::focusWidget(), w.Li5);
  EXPECT_EQ(w.Li5->currentRow(), 0);
}

TEST_F(PayrollMonthTest, WhatIsTypedIsStoredForTheEmployeeAndWrittenOnExit) {
  enterTheExample();
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(at(Jia, 104), 4000);
  EXPECT_EQ(at(Jia, 112), 20);
  EXPECT_EQ(at(Jia, 120), 1);
  EXPECT_EQ(at(Jia, 672), 80.5);
  EXPECT_EQ(gx(Jia).Age, 36);
  EXPECT_EQ(at(Yi, 104), 3000);
  EXPECT_EQ(at(Yi, 112), 21);
  EXPECT_EQ(gx(1).CellName.trimmed(), QStringLiteral("基本工资"));  // heads untouched
  EXPECT_EQ(gxfs(2).PeriodCountOrPending, -1);
  EXPECT_EQ(G().PayrollCalcPending, -1);
  // Picked again, 甲 shows what was stored.
  PayrollWindow& w = entry();
  drive::pickRow(w.Li5, 0);
  EXPECT_EQ(w.db[1]->text(), QStringLiteral("4000"));
  EXPECT_EQ(w.kb[6]->text(), QStringLiteral("80.50"));
  EXPECT_EQ(w.df2->text(), QStringLiteral("36"));
}

// The exit writes every employee's entry as it passes through the tables, picked or not: the name cut
// to 8 characters and the figures of an item without a name cleared; other rows stay as stored.
TEST_F(PayrollMonthTest, TheExitPassesEveryEmployeeThroughTheTables) {
  using At = PayrollRecord::At;
  const payroll::Definition d = payroll::loadDefinition();
  int unnamed = 1;
  while (unnamed < payroll::IncomeItems && !d.itemName(unnamed).isEmpty()) ++unnamed;
  ASSERT_TRUE(d.itemName(unnamed).isEmpty());
  const int base = At::item(unnamed) + At::Base;
  for (int k : {1, Yi})
    updateRecord<PayrollRecord>(GX_FILE, k, [&](PayrollRecord& r) {
      if (k == Yi) r.RowName = QStringLiteral("一二三四五六七八九十");
      r.IncomeItem[size_t(unnamed)].Base = 500;
    });
  PayrollWindow& w = entry();
  drive::pickRow(w.Li5, 0);
  drive::setText(w.db[1], "4000");
  drive::click(w.an6);
  EXPECT_EQ(at(Jia, 104), 4000);
  EXPECT_EQ(gx(Yi).RowName.trimmed(), QStringLiteral("一二三四五六七八"));
  EXPECT_EQ(at(Yi, base), 0);
  EXPECT_EQ(at(1, base), 500) << "a department is no employee";
}

TEST_F(PayrollMonthTest, PersonalDataAndGender) {
  PayrollWindow& w = entry();
  drive::pickRow(w.Li5, 1);
  drive::click(w.df0);
  drive::setText(w.df3, "110101199001011234");
  drive::setText(w.df4, " 北京 ");
  drive::setText(w.df5, "12345");
  drive::setText(w.df2, "24.5");
  drive::pickRow(w.Li5, 0);
  drive::click(w.df1);
  drive::click(w.an6);
  const PayrollRecord yi = gx(Yi);
  EXPECT_EQ(yi.Gender, QStringLiteral("o"));
  EXPECT_EQ(yi.Age, 24);
  EXPECT_EQ(yi.IdNumber, QStringLiteral("110101199001011234"));
  EXPECT_EQ(yi.Address.trimmed(), QStringLiteral("北京"));
  EXPECT_EQ(yi.Phone.trimmed(), QStringLiteral("12345"));
  EXPECT_EQ(gx(Jia).Gender, QStringLiteral("i"));
}

TEST_F(PayrollMonthTest, ACommonFixedAmountWins) {
  payroll::Definition d = payroll::loadDefinition();
  d.deductionValue(6) = 200;
  payroll::storeDefinition(d);
  PayrollWindow& w = entry();
  drive::pickRow(w.Li5, 0);
  EXPECT_EQ(w.kb[6]->text(), QStringLiteral("200.00"));
  clickCell(w.kb[6]);
  enterText(w.wk1, "35");
  EXPECT_EQ(w.kb[6]->text(), QStringLiteral("200.00"));
  drive::click(w.an6);
  EXPECT_EQ(at(Jia, 672), 200);
}

TEST_F(PayrollMonthTest, NothingTypedBeforeAPickReachesAnEmployee) {
  const QByteArray before = dataFile(QStringLiteral("GX2009.12"));
  PayrollWindow& w = entry();
  drive::setText(w.db[1], "999");
  drive::setText(w.df2, "77");
  drive::focus(w.dc[1]);
  clickCell(w.kb[6]);
  EXPECT_FALSE(w.fm221->isVisible());
  drive::click(w.an6);
  EXPECT_EQ(dataFile(QStringLiteral("GX2009.12")), before);
  EXPECT_EQ(G().PayrollCalcPending, -1);
}

TEST_F(PayrollMonthTest, TheCalculationComputesSumsAndMarks) {
  enterTheExample();
  calculate();
  EXPECT_EQ(visibleWindow(), &vorn2());
  const PayrollRecord jia = gx(Jia), yi = gx(Yi);
  EXPECT_DOUBLE_EQ(jia.IncomeItem[1].Result, 3809.52);
  EXPECT_DOUBLE_EQ(jia.IncomeItem[10].Result, 150.00);
  EXPECT_DOUBLE_EQ(jia.Gross, 3959.52);
  EXPECT_DOUBLE_EQ(jia.Deduction[3].Amount, 197.98);
  EXPECT_DOUBLE_EQ(jia.Deduction[5].Amount, 151.15);
  EXPECT_DOUBLE_EQ(jia.Deduction[6].Amount, 80.50);
  EXPECT_NEAR(jia.Net, 3529.89, 1e-9);
  EXPECT_DOUBLE_EQ(yi.Gross, 3000.00);
  EXPECT_DOUBLE_EQ(yi.Deduction[5].Amount, 60.00);
  EXPECT_NEAR(yi.Net, 2790.00, 1e-9);
  for (int k : {1, 2}) {
    EXPECT_NEAR(gx(k).Gross, 6959.52, 1e-9) << k;
    EXPECT_NEAR(gx(k).Net, 6319.89, 1e-9) << k;
    EXPECT_EQ(gx(k).RowMark, QStringLiteral(" "));
  }
  EXPECT_EQ(jia.RowMark, QStringLiteral("Q"));
  EXPECT_EQ(yi.RowMark, QStringLiteral("Q"));
  EXPECT_EQ(gx(5).RowMark, QStringLiteral(" "));
  EXPECT_EQ(gx(5).Gross, 0);
  EXPECT_EQ(gx(5).Net, 0);
  EXPECT_EQ(gxfs(2).PeriodCountOrPending, 0);
  EXPECT_EQ(G().PayrollCalcPending, 0);

  // Again on the same data: the same bytes.
  const QByteArray once = dataFile(QStringLiteral("GX2009.12"));
  calculate();
  EXPECT_EQ(dataFile(QStringLiteral("GX2009.12")), once);
}

TEST_F(PayrollMonthTest, AnsweredNoTheCalculationChangesNothing) {
  enterTheExample();
  const QByteArray gxBefore = dataFile(QStringLiteral("GX2009.12")), listBefore = dataFile(QStringLiteral("gxfs"));
  dialogs->expectAsk(QStringLiteral("要计算吗"), Answer::No);
  command("cd732");
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(dataFile(QStringLiteral("GX2009.12")), gxBefore);
  EXPECT_EQ(dataFile(QStringLiteral("gxfs")), listBefore);
  EXPECT_EQ(G().PayrollCalcPending, -1);
}

TEST_F(PayrollMonthTest, AResultThatIsNotFiniteCountsAsZero) {
  enterTheExample();
  PayrollRecord jia = gx(Jia);
  jia.IncomeItem[1].Base = 1e306;  // 1e306 / 21 * 20 is finite; times 1e5 it is not
  jia.IncomeItem[1].Attendance = 1e5;
  writeRecord(GX_FILE, Jia, jia);
  calculate();
  EXPECT_EQ(gx(Jia).IncomeItem[1].Result, 0);
  EXPECT_DOUBLE_EQ(gx(Jia).Gross, 150);
}

TEST_F(PayrollMonthTest, TheCloseCarriesDefinitionAndRowsIntoTheNextMonth) {
  enterTheExample();
  calculate();
  const QByteArray closed = dataFile(QStringLiteral("GX2009.12"));
  close();
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(dataFile(QStringLiteral("GX2009.12")), closed);
  EXPECT_EQ(G().PayrollYear, 2010);
  EXPECT_EQ(G().PayrollMonth, 1);
  EXPECT_EQ(G().PayrollPeriodIndex, 2);
  EXPECT_EQ(G().PayrollPeriodCount, 2);
  const QByteArray next = dataFile(QStringLiteral("GX2010.1"));
  ASSERT_EQ(next.size(), 81 * 757);
  for (int k = 1; k <= 81; ++k) {
    const QByteArray was = closed.mid((k - 1) * 757, 757), now = next.mid((k - 1) * 757, 757);
    EXPECT_EQ(now.left(17), was.left(17)) << k;
    if (k <= 5) {
      EXPECT_EQ(now.mid(17, 23), was.mid(17, 23)) << k;  // code, name, gender
      EXPECT_EQ(now.mid(42, 744 - 42), was.mid(42, 744 - 42)) << k;
      EXPECT_EQ(now.at(744), '\0') << k;
    } else {
      EXPECT_EQ(now.mid(17), QByteArray(757 - 17, '\0')) << k;
    }
  }
  EXPECT_EQ(gx(Jia).Age, 37);
  for (int k : {1, 2, 4, 5}) EXPECT_EQ(gx(k).Age, 1) << k;
  const PayrollPeriodRecord r2 = gxfs(2);
  EXPECT_EQ(r2.PeriodYear, 2010);
  EXPECT_EQ(r2.PeriodMonth, 1);
  EXPECT_EQ(r2.PayrollRecordCount, 6);
  EXPECT_EQ(r2.PeriodCountOrPending, 0);
  EXPECT_EQ(gxfs(1).PeriodCountOrPending, 2);

  // Closing January keeps the ages.
  close();
  EXPECT_TRUE(dataFileExists(QStringLiteral("GX2010.2")));
  EXPECT_EQ(gx(Jia).Age, 37);
  EXPECT_EQ(gxfs(1).PeriodCountOrPending, 3);
}

TEST_F(PayrollMonthTest, ACloseStoppedBeforeThePeriodListIsInPlaceChangesNothing) {
  enterTheExample();
  calculate();
  const QStringList filesBefore = dataFiles();
  const QByteArray listBefore = dataFile(QStringLiteral("gxfs"));
  for (int stop : {1, 2}) {
    EXPECT_THROW(payroll::closeMonth([&](int step) {
                   if (step == stop) throw FileError(FileError::Write, QStringLiteral("gxfs"));
                 }),
                 FileError);
    EXPECT_EQ(dataFiles(), filesBefore) << stop;
    EXPECT_EQ(dataFile(QStringLiteral("gxfs")), listBefore) << stop;
    EXPECT_EQ(G().PayrollPeriodCount, 1);
    EXPECT_EQ(G().PayrollMonth, 12);
  }
  payroll::closeMonth();
  const QByteArray once = dataFile(QStringLiteral("GX2010.1")), listOnce = dataFile(QStringLiteral("gxfs"));
  EXPECT_EQ(G().PayrollPeriodCount, 2);
  EXPECT_EQ(readRecord<PayrollRecord>(GX_FILE, Jia).Age, 37);
  EXPECT_FALSE(once.isEmpty());
  EXPECT_NE(listOnce, listBefore);
}

TEST(PayrollAge, AClosesNeverRaisesAnAgePastTheField) {
  EXPECT_EQ(payroll::nextYearsAge(36), 37);
  EXPECT_EQ(payroll::nextYearsAge(32767), 32767);
  EXPECT_EQ(payroll::nextYearsAge(-1), 0);
}

// A command refused at any one of its disk operations leaves the calculation's flag in memory as the period list
// holds it, as it was: a change that makes the calculation due, and the calculation that clears it.
TEST_F(PayrollMonthTest, ARefusedCommandLeavesTheCalculationFlagAsItWas) {
  files().closeAll();
  const DataFolder laidDown = folderSnapshot();
  expectEachRefused(
      {{"row added", 0, [] { payroll::addRow(QStringLiteral("03"), QStringLiteral("总务")); }},
       {"rows deleted", 0, [] { payroll::deleteRows(QStringLiteral("02"), 5); }},
       {"definition", 0, [] {
          payroll::Definition d = payroll::loadDefinition();
          d.itemBase(1) += 100;
          payroll::changeMarkedDue([&d] { payroll::storeDefinition(d); });
        }},
       {"calculation", -1, [] { payroll::calculateMonth(); }}},
      [&](int pending) {
        restoreFolder(laidDown);
        newRun();
        loadMainState();
        updateRecord<PayrollPeriodRecord>(GXFS_FILE, 2, [&](PayrollPeriodRecord& r) { r.PeriodCountOrPending = pending; });
        G().PayrollCalcPending = pending;
      },
      [](int pending) {
        EXPECT_EQ(gxfs(2).PeriodCountOrPending, pending);
        EXPECT_EQ(G().PayrollCalcPending, pending);
        EXPECT_EQ(G().PayrollRecordCount, 6);
      });
}

}  // namespace
