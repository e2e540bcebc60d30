// The voucher window driven as a user drives it: typing a voucher cell by cell, the account offers,
// saving, changing, deleting and leaving the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>
#include <memory>

#include "app/login_window.h"
#include "app/main_window.h"
#include "common/numbers.h"
#include "platform/file_system.h"
#include "platform/write_journal.h"
#include "platform/gbk.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "vouchers/accounting_close.h"
#include "vouchers/posting.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"
#include "support/screen_checks.h"
#include "support/window_driver.h"
#include "voucher_entry_fixture.h"
#include "app/months.h"
#include "vouchers/posting_due.h"
#include "vouchers/voucher_store.h"
#include "vouchers/voucher_window.h"

namespace {


TEST_F(VoucherEntryTest, TwoLineVoucherTypedSavedAndPostedAtTheExit) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  EXPECT_TRUE(w.Fm1->isVisible());
  EXPECT_FALSE(w.bk5->isVisible());  // no categories
  EXPECT_EQ(focused(), w.wb1);

  typeHere("15");
  enterHere();
  EXPECT_EQ(focused(), w.wb3);
  EXPECT_EQ(w.wb3->text(), "1");  // the next uncategorised number is proposed
  enterHere();
  EXPECT_EQ(focusName(), "wd41");
  EXPECT_EQ(w.CurrentLine, 1);

  enterLine(QStringLiteral("收款"), "101", "100");
  enterLine(QStringLiteral("付款"), "102", QString(), "100");
  EXPECT_EQ(focusName(), "wd43");
  EXPECT_EQ(w.bq12->text(), "       100.00");
  EXPECT_EQ(w.bq13->text(), "       100.00");
  EXPECT_EQ(w.bq24->text(), QStringLiteral("金额大写：壹佰元整"));

  // The footer by Enter, then 保 存 by Enter.
  drive::focus(w.wb40);
  typeHere(QStringLiteral("张三"));
  enterHere();
  EXPECT_EQ(focused(), w.wb42);
  enterHere();
  enterHere();
  EXPECT_EQ(focused(), w.wb43);
  typeHere("2");
  enterHere();
  EXPECT_EQ(focused(), w.an1);
  enterHere();

  EXPECT_EQ(dataFile("PZ2008.5").size(), 258);
  EXPECT_EQ(G().VoucherLineCount, 3);
  EXPECT_EQ(lbfs(1).PeriodVoucherCount, 3);
  const auto r1 = pz(1), r2 = pz(2);
  EXPECT_EQ(r1.VoucherDay, 15);
  EXPECT_EQ(r1.VoucherMonth, 5);
  EXPECT_EQ(r1.VoucherNumber, 1);
  EXPECT_EQ(r1.VoucherCategory, QString(8, ' '));
  EXPECT_EQ(Trim(r1.Summary), QStringLiteral("收款"));
  EXPECT_EQ(Trim(r1.AccountCode), "101");
  EXPECT_DOUBLE_EQ(r1.Debit, 100);
  EXPECT_DOUBLE_EQ(r1.Credit, 0);
  EXPECT_EQ(Trim(r1.Supervisor), QStringLiteral("张三"));
  EXPECT_EQ(r1.Auditor, QString(8, ' '));
  EXPECT_EQ(r1.Attachments, 2);
  EXPECT_EQ(Trim(r2.AccountCode), "102");
  EXPECT_DOUBLE_EQ(r2.Credit, 100);
  EXPECT_EQ(r2.VoucherNumber, 1);
  // The next voucher keeps the day and the names; its number box is empty.
  EXPECT_EQ(w.Li1->count(), 1);
  EXPECT_EQ(drive::rowText(w.Li1, 0), "    1");
  EXPECT_EQ(w.wb1->text(), "15");
  EXPECT_EQ(w.wb3->text(), "");
  EXPECT_EQ(focused(), w.wb1);
  EXPECT_EQ(w.CurrentLine, 0);

  drive::click(w.an3);
  EXPECT_EQ(visibleWindow(), &vorn2());  // no number is missing
  const auto cash = account("101");
  EXPECT_DOUBLE_EQ(cash.MonthDebit, 100);
  EXPECT_DOUBLE_EQ(cash.ClosingDebit, 100);
  EXPECT_DOUBLE_EQ(account("102").ClosingCredit, 100);
  EXPECT_EQ(pz(1).PostingSequence, 1);
  EXPECT_EQ(pz(2).PostingSequence, 2);
  EXPECT_EQ(lbfs(1).VoucherCategoryLastNumber, 2);
}

TEST_F(VoucherEntryTest, EntryCycleLeadsThroughTheCellsOfALine) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  beginVoucher("15");
  typeHere(QStringLiteral("收款"));
  enterHere();
  EXPECT_EQ(focusName(), "wb51");
  EXPECT_EQ(w.NextCell, 11);
  typeHere("12001");
  enterHere();
  EXPECT_EQ(focusName(), "wb6(1)");
  EXPECT_EQ(w.wb8[1]->text(), QStringLiteral("固定资产-原值"));
  EXPECT_EQ(w.CurrentLine, 2);
  enterHere();  // no debit: the credit follows
  EXPECT_EQ(focusName(), "wb7(1)");
  typeHere("12.345");
  enterHere();
  EXPECT_DOUBLE_EQ(w.LineCredit[1], 12.35);
  EXPECT_EQ(w.wb7[1]->text(), "12.35");
  EXPECT_EQ(w.bq13->text(), "        12.35");
  EXPECT_EQ(focusName(), "wd42");  // line 2 waits in row 2
  EXPECT_EQ(w.xh1[2]->text(), "2");
  // A debit typed on line 1 afterwards takes the place of its credit; the focus returns to line 2, whose
  // (empty) summary was taken when its cell was left.
  drive::setText(w.wb6[1], "1234.50");
  drive::enter(w.wb6[1]);
  EXPECT_EQ(w.wb6[1]->text(), "1234.5");
  EXPECT_EQ(w.wb7[1]->text(), "");
  EXPECT_DOUBLE_EQ(w.LineCredit[1], 0);
  EXPECT_EQ(w.bq12->text(), "     1,234.50");
  EXPECT_EQ(focusName(), "wb52");
}

TEST_F(VoucherEntryTest, AccountCellRefusesParentsAndOffersUnitsAndTheAccountsItems) {
  setUpMay2008();
  // Two units, and items of the expense accounts: 200 of them on 504, others on 505 and on a longer code.
  for (int k = 1; k <= 203; ++k)
    updateRecord<UnitItemRecord>(HG_FILE, k, [k](UnitItemRecord& r) {
      if (k <= 2) {
        r.PartyCode = QStringLiteral("D%1").arg(k, 3, 10, QLatin1Char('0'));
        r.PartyName = QStringLiteral("单位名称很长的第%1家").arg(k);
      }
      r.ItemCode = QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
      r.ItemName = QStringLiteral("项目%1").arg(k);
      r.ItemAccountCode = k == 2 ? QStringLiteral("505") : k == 3 ? QStringLiteral("50401") : QStringLiteral("504");
    });
  G().ManagedUnitCount = 3;
  G().ManagedItemCount = 204;
  VoucherWindow& w = openVouchers();
  beginVoucher("3");

  typeHere(QStringLiteral("摘要"));
  enterHere();
  typeHere("120");  // 固定资产 has a sub-account
  enterHere();
  EXPECT_EQ(w.bq22->text(), QStringLiteral("未输入正确账户编码"));
  EXPECT_EQ(focusName(), "wb51");
  EXPECT_EQ(w.wb5x[1]->text(), "");
  EXPECT_EQ(w.CurrentLine, 1);

  typeHere("106");  // receivable units: the unit list opens
  enterHere();
  EXPECT_EQ(w.bq22->text(), "");
  EXPECT_TRUE(w.Li4->isVisible());
  EXPECT_EQ(focused(), w.Li4);
  ASSERT_EQ(w.Li4->count(), 2);
  EXPECT_EQ(drive::rowText(w.Li4, 1), QStringLiteral("D002 单位名称很长的第"));
  drive::pickRow(w.Li4, 1);
  EXPECT_FALSE(w.Li4->isVisible());
  EXPECT_EQ(w.wb9x[1]->text(), QStringLiteral("单位名称很长的第"));
  EXPECT_EQ(w.LineSubKind[1], "x");
  EXPECT_EQ(w.LineSubCode[1], "D002");
  EXPECT_EQ(focusName(), "wb6(1)");
  typeHere("5");
  enterHere();

  typeHere(QStringLiteral("费用"));
  enterHere();
  typeHere("504");  // items: only those whose account is exactly 504, as many as there are
  enterHere();
  EXPECT_EQ(focused(), w.Li5);
  ASSERT_EQ(w.Li5->count(), 201);
  // Code, a blank and the first 8 characters of the name as stored.
  EXPECT_EQ(w.Li5->item(0)->text(), QStringLiteral("0001 项目1     "));
  EXPECT_EQ(w.Li5->item(1)->text(), QStringLiteral("0004 项目4     "));
  EXPECT_EQ(w.Li5->item(200)->text(), QStringLiteral("0203 项目203   "));
  drive::pickRow(w.Li5, 200);
  EXPECT_EQ(w.LineSubCode[2], "0203");
  EXPECT_EQ(w.LineSubKind[2], "z");
  EXPECT_EQ(focusName(), "wb6(2)");
  enterHere();
  typeHere("5");
  enterHere();
  drive::click(w.an1);
  const auto r1 = pz(1), r2 = pz(2);
  EXPECT_EQ(r1.SubLedgerCode, "D002");
  EXPECT_EQ(Trim(r1.SubLedgerName), QStringLiteral("单位名称很长的第"));
  EXPECT_EQ(r1.SubLedgerKind, "x");
  EXPECT_EQ(r2.SubLedgerCode, "0203");
  EXPECT_EQ(r2.SubLedgerKind, "z");
}

TEST_F(VoucherEntryTest, AccountPickListShowsThePostableAccountsAndPicksByClickOrEnter) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  beginVoucher("3");
  typeHere(QStringLiteral("摘要"));
  enterHere();
  const PostableTable& t = postable();
  drive::click(w.wb6x[1]);
  ASSERT_EQ(focused(), w.Li3);
  ASSERT_EQ(w.Li3->count(), t.PostableCount - 1);
  // Code padded to 7 characters, then the display name.
  EXPECT_EQ(drive::rowText(w.Li3, 0), QStringLiteral("101    现金"));
  EXPECT_EQ(drive::rowText(w.Li3, 2), QStringLiteral("105    应收票据"));
  drive::pickRow(w.Li3, 2);
  EXPECT_FALSE(w.Li3->isVisible());
  EXPECT_EQ(Trim(w.wb5x[1]->text()), "105");
  EXPECT_EQ(focusName(), "wb6(1)");


  typeHere("5");
  enterHere();

  // From the next line, the list shows its first entry selected and Enter picks it.
  typeHere(QStringLiteral("摘要"));
  drive::click(w.wb6x[2]);
  ASSERT_EQ(focused(), w.Li3);
  EXPECT_EQ(w.Li3->currentRow(), 0);
  drive::enter(w.Li3);
  EXPECT_FALSE(w.Li3->isVisible());
  EXPECT_EQ(Trim(w.wb5x[2]->text()), "101");
}

TEST_F(VoucherEntryTest, AUnitPickedAgainGoesToTheLineWhosePickButtonWasClicked) {
  setUpMay2008();
  for (int k = 1; k <= 2; ++k)
    updateRecord<UnitItemRecord>(HG_FILE, k, [k](UnitItemRecord& r) {
      r.PartyCode = QString::number(k);
      r.PartyName = k == 1 ? QStringLiteral("甲单位") : QStringLiteral("乙单位");
    });
  G().ManagedUnitCount = 3;
  VoucherWindow& w = openVouchers();
  beginVoucher("3");
  typeHere(QStringLiteral("应收"));
  enterHere();
  typeHere("106");
  enterHere();
  drive::pickRow(w.Li4, 1);  // 乙单位
  typeHere("80");
  enterHere();
  enterLine(QStringLiteral("收回"), "101", QString(), "80");
  EXPECT_EQ(focusName(), "wd43");  // the summary of line 3 waits

  // The click on row 1's "…" leaves the summary cell before it names line 1.
  drive::click(w.wc9x[1]);
  ASSERT_EQ(focused(), w.Li4);
  drive::pickRow(w.Li4, 0);
  EXPECT_EQ(Trim(w.wb9x[1]->text()), QStringLiteral("甲单位"));
  EXPECT_EQ(Trim(w.LineSubCode[1]), "1");
  EXPECT_EQ(w.LineSubCode[3], "");
  drive::click(w.an1);
  EXPECT_EQ(pz(1).SubLedgerCode, "1   ");
  EXPECT_EQ(Trim(pz(1).SubLedgerName), QStringLiteral("甲单位"));
  EXPECT_EQ(pz(1).SubLedgerKind, "x");
  EXPECT_EQ(Trim(pz(2).SubLedgerCode), "");

  // The same on a saved voucher picked from the list.
  drive::pickRow(w.Li1, 0);
  drive::focus(w.wd4x[2]);
  drive::click(w.wc9x[1]);
  drive::pickRow(w.Li4, 1);
  dialogs->expectAsk("是否保存修改？", Answer::Yes);
  drive::click(w.an1);
  EXPECT_EQ(Trim(pz(1).SubLedgerName), QStringLiteral("乙单位"));
  EXPECT_EQ(Trim(pz(2).SubLedgerCode), "");
}

TEST_F(VoucherEntryTest, DotCopiesTheSummaryAboveAlsoInTheFirstRowOfAScrolledGrid) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  beginVoucher("8");
  typeHere(".");  // line 1 has nothing above it: the dot stays a dot
  enterHere();
  EXPECT_EQ(w.LineSummary[1], ".");
  typeHere("101");
  enterHere();
  typeHere("1");
  enterHere();
  for (int line = 2; line <= 6; ++line) enterLine(QStringLiteral("第%1行").arg(line), "101", "1");
  // Line 7 waits in row 5; the rows show lines 3 to 7.
  EXPECT_EQ(w.gd->value(), 7);
  EXPECT_EQ(w.xh1[1]->text(), "3");
  EXPECT_EQ(w.wd4x[1]->text(), QStringLiteral("第3行"));
  drive::setText(w.wd4x[1], ".");
  drive::enter(w.wd4x[1]);
  EXPECT_EQ(w.wd4x[1]->text(), QStringLiteral("第2行"));
  EXPECT_EQ(w.LineSummary[3], QStringLiteral("第2行"));
  drive::focus(w.wd4x[5]);  // the dot is kept when the cell is left
  EXPECT_EQ(w.LineSummary[3], QStringLiteral("第2行"));
  // And in row 5, on the line under entry.
  drive::setText(w.wd4x[5], ".");
  drive::enter(w.wd4x[5]);
  EXPECT_EQ(w.LineSummary[7], QStringLiteral("第6行"));
  EXPECT_EQ(w.wd4x[5]->text(), QStringLiteral("第6行"));
}

TEST_F(VoucherEntryTest, SignedTotalsMustAgreeAndRedInkVouchersBalance) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  beginVoucher("9");
  enterLine(QStringLiteral("冲销"), "101", "-100");
  enterLine(QStringLiteral("冲销"), "102", QString(), "100");
  EXPECT_EQ(w.bq24->text(), QStringLiteral("金额大写：整"));
  drive::click(w.an1);
  EXPECT_EQ(w.bq22->text(), QStringLiteral("借方与贷方金额不相等！"));
  EXPECT_EQ(dataFile("PZ2008.5").size(), 0);

  drive::setText(w.wb7[2], "-100");
  drive::enter(w.wb7[2]);
  EXPECT_EQ(w.bq24->text(), QStringLiteral("金额大写：(红字)壹佰元整"));
  EXPECT_EQ(focusName(), "wb53");  // line 3 got its (empty) summary when 保 存 was clicked
  drive::click(w.an1);
  EXPECT_EQ(w.bq22->text(), "");
  EXPECT_EQ(dataFile("PZ2008.5").size(), 258);
  EXPECT_DOUBLE_EQ(pz(2).Credit, -100);
}

// Amounts of the widest a voucher line keeps, typed key by key: each kept whole after Enter, saved, and shown
// again when the voucher is picked; one figure more is refused with the warning.
TEST_F(VoucherEntryTest, TheWidestAmountsAreKeptWholeAndOneFigureMoreIsRefused) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  beginVoucher("9");
  typeHere(QStringLiteral("冲销"));
  enterHere();
  typeHere("101");
  enterHere();
  ASSERT_EQ(focused(), w.wb6[1]);
  screen::expectTakes(w.wb6[1], "-999999999.99", screen::Limit::Figures);
  enterHere();
  enterLine(QStringLiteral("冲销"), "102", QString(), "-999999999.99");
  enterLine(QStringLiteral("收款"), "101", "999999999.99");
  enterLine(QStringLiteral("收款"), "102", QString(), "999999999.99");
  const QString shown[5][2] = {{"-999999999.99", ""}, {"", "-999999999.99"}, {"999999999.99", ""}, {"", "999999999.99"}};
  auto expectShown = [&] {
    for (int r = 1; r <= 4; ++r) {
      EXPECT_EQ(w.wb6[r]->text(), shown[r - 1][0]) << r;
      EXPECT_EQ(w.wb7[r]->text(), shown[r - 1][1]) << r;
    }
  };
  expectShown();
  drive::click(w.an1);
  EXPECT_EQ(w.bq22->text(), "");
  EXPECT_DOUBLE_EQ(pz(1).Debit, -999999999.99);
  EXPECT_DOUBLE_EQ(pz(4).Credit, 999999999.99);
  drive::pickRow(w.Li1, 0);
  expectShown();
}

// A figure of one figure more than a line keeps, typed key by key over a line's amount, is refused whole with a notice
// in the window, on every path that takes the cell: Enter, and the save button while the cell still has the focus.
// The line keeps its amount; the voucher is saved with it.
TEST_F(VoucherEntryTest, AFigureWiderThanTheAmountCellTakesIsRefusedWholeAndTheLineKeepsItsAmount) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  const struct {
    const char* path;
    bool enter;  // else the save button
  } paths[] = {{"Enter", true}, {"the save button", false}};
  const QString notice = QStringLiteral("此栏最大999,999,999.99，所输入的数未取");
  for (const auto& p : paths) {
    SCOPED_TRACE(p.path);
    beginVoucher("9");
    enterLine(QStringLiteral("收款"), "101", "100");
    enterLine(QStringLiteral("收款"), "102", QString(), "100");
    drive::focus(w.wb6[1]);
    drive::key(w.wb6[1], Qt::Key_A, Qt::ControlModifier);
    typeHere("9999999999.99");
    EXPECT_EQ(w.wb6[1]->text(), "100");
    EXPECT_EQ(w.bq22->text(), notice);
    EXPECT_TRUE(w.bq22->isVisible());
    if (p.enter) {
      enterHere();
      EXPECT_EQ(w.wb6[1]->text(), "100");
      EXPECT_DOUBLE_EQ(w.LineDebit[1], 100);
      EXPECT_EQ(w.bq22->text(), notice);
      screen::savePicture(&w, QStringLiteral("vorn4-refused-figure"));
    }
    drive::click(w.an1);
    EXPECT_DOUBLE_EQ(pz(G().VoucherLineCount - 2).Debit, 100);
  }
  EXPECT_EQ(G().VoucherLineCount, 5);
}

// A figure refused in the debit cell of the line being entered: Enter takes the line on to its credit, and a click
// back into the debit cell leaves the line's summary, the window clearing its own messages; the notice of the refused
// figure stands through it all, until the user types in that cell again.
TEST_F(VoucherEntryTest, ARefusedAmountsNoticeStandsThroughAClickBackIntoItsCell) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  beginVoucher("9");
  typeHere(QStringLiteral("收款"));
  enterHere();
  typeHere("101");
  enterHere();
  ASSERT_EQ(focused(), w.wb6[1]);
  typeHere("1,2345");
  const QString notice = QStringLiteral("此栏千位分隔符应三位一组，所输入的数未取");
  EXPECT_EQ(w.bq22->text(), notice);
  enterHere();
  ASSERT_EQ(focused(), w.wb7[1]);
  typeHere("50");
  enterHere();
  EXPECT_EQ(w.bq22->text(), notice);
  QTest::mouseClick(w.wb6[1], Qt::LeftButton);
  ASSERT_EQ(focused(), w.wb6[1]);
  EXPECT_EQ(w.bq22->text(), notice) << "a click is no typing";
  typeHere("5");
  EXPECT_EQ(w.bq22->text(), QString());
}

TEST_F(VoucherEntryTest, RefusedSaveLeavesTheLastLineInRowFiveItsAmount) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  beginVoucher("3");
  for (int line = 1; line <= 5; ++line) enterLine("a", "101", "10");
  typeHere("b");
  enterHere();
  typeHere("102");
  enterHere();  // line 6 in row 5 waits for its debit
  EXPECT_EQ(focusName(), "wb6(5)");
  drive::click(w.an1);  // refused: line 6 has no amount yet
  EXPECT_EQ(w.bq22->text(), QStringLiteral("借方与贷方金额不相等！"));
  drive::setText(w.wb7[5], "50");
  drive::enter(w.wb7[5]);
  EXPECT_DOUBLE_EQ(w.LineCredit[6], 50);
  EXPECT_DOUBLE_EQ(w.LineCredit[5], 0);
  EXPECT_EQ(w.bq13->text(), "        50.00");
  EXPECT_EQ(focusName(), "wd45");  // line 7 waits in row 5
  drive::click(w.an1);
  EXPECT_EQ(w.bq22->text(), "");
  EXPECT_EQ(G().VoucherLineCount, 7);
  EXPECT_DOUBLE_EQ(pz(6).Credit, 50);
}

// The voucher's whole figures (the attachments here) take what the user typed as the user reads it, show it as they
// keep it, or refuse it with the box's notice and keep what they held.
TEST_F(VoucherEntryTest, AttachmentsAreTakenAsTypedOrRefused) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  beginVoucher("3");
  enterLine("a", "101", "10");
  enterLine("b", "102", QString(), "10");
  const struct {
    const char* typed;
    int kept;
    const char* shown;
    const char* notice;
  } cases[] = {
      {"１２", 12, "12", ""},  {"2.5", 2, "2", ""}, {"999", 999, "999", ""},
      {"9e9", 999, "999", "此栏只取数，所输入的未取"}, {"1,5", 999, "999", "此栏千位分隔符应三位一组，所输入的数未取"},
      {"-1", 999, "999", "此栏取0至999，所输入的数未取"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    w.clearNote();
    drive::setText(w.wb43, QString::fromUtf8(c.typed));
    drive::enter(w.wb43);
    EXPECT_EQ(w.EntryAttachments, c.kept);
    EXPECT_EQ(w.wb43->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(w.bq22->text().trimmed(), QString::fromUtf8(c.notice));
  }
  drive::click(w.an1);
  EXPECT_EQ(pz(1).Attachments, 999);
}

// The header's month, day and number take what their window takes, the ends of each range included (the month: the
// open one and the one before); any other figure is refused with the notice naming that, the figure before kept.
TEST_F(VoucherEntryTest, TheHeadersMonthDayAndNumberRefuseWhatTheWindowDoesNotTakeWithTheirNotice) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  const char* months = "此栏取4至5，所输入的数未取";
  const char* days = "此栏取1至31，所输入的数未取";
  const char* numbers = "此栏取1至9,999，所输入的数未取";
  const struct {
    QLineEdit* box;
    const char* typed;
    const int* field;
    int kept;
    const char* notice;
  } cases[] = {
      {w.bq3, "12", &w.EntryMonth, 5, months},   {w.bq3, "13", &w.EntryMonth, 5, months},
      {w.bq3, "0", &w.EntryMonth, 5, months},    {w.bq3, "-5", &w.EntryMonth, 5, months},
      {w.bq3, "3", &w.EntryMonth, 5, months},    {w.bq3, "4", &w.EntryMonth, 4, ""},
      {w.bq3, "５", &w.EntryMonth, 5, ""},       {w.wb1, "32", &w.EntryDay, 0, days},
      {w.wb1, "0", &w.EntryDay, 0, days},        {w.wb1, "-5", &w.EntryDay, 0, days},
      {w.wb1, "31", &w.EntryDay, 31, ""},        {w.wb3, "0", &w.EntryNumber, 1, numbers},
      {w.wb3, "-5", &w.EntryNumber, 1, numbers}, {w.wb3, "10000", &w.EntryNumber, 1, numbers},
      {w.wb3, "9999", &w.EntryNumber, 9999, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box->objectName().toLatin1()) + " " + c.typed);
    w.clearNote();
    drive::setText(c.box, QString::fromUtf8(c.typed));
    drive::enter(c.box);
    EXPECT_EQ(*c.field, c.kept);
    EXPECT_EQ(c.box->text(), c.kept ? QString::number(c.kept) : QString());
    EXPECT_EQ(w.bq22->text().trimmed(), QString::fromUtf8(c.notice));
    QString why;
    EXPECT_TRUE(screen::fitsWhole(w.bq22, w.bq22->text(), &why)) << why.toStdString();
  }
  screen::savePicture(&w, QStringLiteral("voucher-number-refused"));
}

TEST_F(VoucherEntryTest, EightyLinesFillAVoucherAndNoMore) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  beginVoucher("1");
  for (int line = 1; line <= 79; ++line) enterLine("a", "101", "1");
  enterLine("b", "102", QString(), "79");
  EXPECT_EQ(w.CurrentLine, 81);
  EXPECT_EQ(w.gd->value(), 81);
  EXPECT_EQ(w.xh1[5]->text(), "81");
  drive::focus(w.wd4x[5]);
  typeHere("c");
  enterHere();
  EXPECT_EQ(focused(), w.wb40);
  drive::focus(w.wb5x[5]);  // nor can an account start an 81st line
  typeHere("101");
  enterHere();
  EXPECT_EQ(focused(), w.wb40);
  EXPECT_EQ(w.bq22->text(), QStringLiteral("每张凭证最多80行！"));
  EXPECT_EQ(w.CurrentLine, 81);
  drive::click(w.an1);
  EXPECT_EQ(w.bq22->text(), "");
  EXPECT_EQ(G().VoucherLineCount, 81);
  EXPECT_EQ(Trim(pz(80).AccountCode), "102");
  EXPECT_EQ(pz(81).raw, QByteArray(129, '\0'));
}

// A voucher file that refuses writing: the save says so naming the file, and nothing is listed or counted.
TEST_F(VoucherEntryTest, ASaveThatCannotBeWrittenIsNotShownAsSaved) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  beginVoucher("3");
  enterLine("a", "101", "100");
  enterLine("b", "401", QString(), "100");
  {
    ReadOnlyFiles readOnly({"PZ2008.5"});
    files().open(PZ_FILE, files().path(PZ_FILE), 129);  // opened again, now for reading only
    drive::click(w.an1);
  }
  EXPECT_EQ(w.bq22->text(), QStringLiteral("文件不能写入：PZ2008.5，本次操作未保存。"));
  EXPECT_EQ(w.Li1->count(), 0);
  EXPECT_EQ(G().VoucherLineCount, 1);
  EXPECT_EQ(lbfs(1).PeriodVoucherCount, 0);  // as the set-up left it
  EXPECT_EQ(dataFile("PZ2008.5").size(), 0);
  files().open(PZ_FILE, files().path(PZ_FILE), 129);
  drive::click(w.an1);  // the voucher is still on the screen, and saves once the file takes it
  EXPECT_EQ(w.Li1->count(), 1);
  EXPECT_EQ(G().VoucherLineCount, 3);

  // A voucher file that cannot be opened at all: the window is not entered, and the main window says why.
  drive::click(w.an3);
  files().close(PZ_FILE);
  fs::deleteFile(G().PzPath);
  ASSERT_TRUE(QDir().mkdir(G().PzPath));
  files().open(PZ_FILE, G().PzPath, 129);
  drive::trigger(&vorn2(), "cd21");
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(vorn2().bq4->text(), QStringLiteral("文件不能打开：PZ2008.5，本次操作未完成。"));
}

TEST_F(VoucherEntryTest, CategoriesNumberTheirVouchersAndTheExitStoresTheNumbers) {
  setUpMay2008();
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& r) {
    r.VoucherCategoryName = QStringLiteral("收");
    r.ListCount = 3;
  });
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 2, [](AccountingPeriodRecord& r) {
    r.VoucherCategoryName = QStringLiteral("付");
    r.VoucherCategoryLastNumber = 4;
  });
  G().VoucherCategoryCount = 3;
  putLine(1, QStringLiteral("付"), 5, "101", 1, 0);
  VoucherWindow& w = openVouchers();
  EXPECT_TRUE(w.bk5->isVisible());
  ASSERT_EQ(w.bk5->count(), 2);
  EXPECT_EQ(drive::rowText(w.Li1, 0), QStringLiteral("付   5"));

  typeHere("3");
  enterHere();
  EXPECT_EQ(focused(), w.bk5);
  drive::pickRow(w.bk5, 1);
  EXPECT_EQ(w.wb2->text(), QStringLiteral("付"));
  EXPECT_EQ(w.wb3->text(), "5");
  EXPECT_EQ(focused(), w.wb3);
  enterHere();  // 付 5 exists
  EXPECT_EQ(w.bq22->text(), QStringLiteral("已有相同凭证编号！"));
  EXPECT_EQ(w.wb3->text(), "");
  EXPECT_EQ(focused(), w.wb3);
  EXPECT_EQ(w.CurrentLine, 0);
  typeHere("6");
  enterHere();
  EXPECT_EQ(w.CurrentLine, 1);
  enterLine(QStringLiteral("付款"), "504", "10");
  enterLine(QStringLiteral("付款"), "102", QString(), "10");
  drive::click(w.an1);
  EXPECT_EQ(pz(2).VoucherCategory, QStringLiteral("付      "));
  EXPECT_EQ(pz(2).VoucherNumber, 6);
  EXPECT_EQ(drive::rowText(w.Li1, 1), QStringLiteral("付   6"));
  EXPECT_EQ(G().CategoryLastNumber[2], 6);

  drive::click(w.an3);
  EXPECT_EQ(lbfs(2).VoucherCategoryLastNumber, 6);
  EXPECT_EQ(lbfs(1).VoucherCategoryLastNumber, 0);
  EXPECT_EQ(Trim(lbfs(2).VoucherCategoryName), QStringLiteral("付"));
  ASSERT_EQ(w.hm3->count(), 4);  // 付 1 to 4 are missing; 收 has no voucher
  EXPECT_EQ(w.hm3->item(0)->text(), QStringLiteral("付   1"));
  EXPECT_EQ(visibleWindow(), &w);
}

// After a close, its reversal, or a reversal and a second close, the month reached takes its numbering up from
// the vouchers it holds: a new voucher's proposed number follows the highest its category holds, and leaving the
// box keeps it. Closed again, the vouchers are the next month's, entered before the reversal, while the month
// returned to holds number 1 of the first category (1 without categories).
struct ReversalCase {
  std::string name;
  QStringList categories;
  std::vector<std::pair<int, int>> vouchers;  // the category's place in the list and the number, in file order
  bool closedAgain;
  int pick;  // the category row picked
  int proposed;
};
void PrintTo(const ReversalCase& c, std::ostream* out) { *out << c.name; }

class VoucherAfterReversalTest : public VoucherEntryTest, public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(VoucherAfterReversalTest, TheNumberProposedIsOneNoVoucherOfTheMonthHoldsAndLeavingKeepsIt) {
  const ReversalCase& c = GetParam();
  setUpMay2008();
  for (int k = 1; k <= c.categories.size(); ++k)
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, k, [&](AccountingPeriodRecord& r) {
      r.VoucherCategoryName = c.categories[k - 1];
      if (k == 1) r.ListCount = int(c.categories.size()) + 1;
    });
  G().VoucherCategoryCount = int(c.categories.size()) + 1;
  // Each voucher of two lines.
  auto putVouchers = [](const QStringList& categories, const std::vector<std::pair<int, int>>& vouchers) {
    int k = 0;
    for (const auto& [category, number] : vouchers) {
      putLine(++k, categories.value(category), number, "101", 100, 0);
      putLine(++k, categories.value(category), number, "102", 0, 100);
    }
  };
  int imbalance = 0;
  putVouchers(c.categories, c.closedAgain ? std::vector<std::pair<int, int>>{{0, 1}} : c.vouchers);
  ASSERT_EQ(runMonthClose(imbalance), CloseOutcome::Closed);
  if (c.closedAgain) putVouchers(c.categories, c.vouchers);
  stepBackAccountingMonth();
  if (c.closedAgain) {
    ASSERT_EQ(runMonthClose(imbalance), CloseOutcome::Closed);
  }
  ASSERT_EQ(G().CurrentMonth, c.closedAgain ? 6 : 5);
  ASSERT_EQ(G().VoucherLineCount, int(c.vouchers.size()) * 2 + 1);

  VoucherWindow& w = openVouchers();
  typeHere("20");
  enterHere();
  if (c.pick >= 0) {
    ASSERT_EQ(focused(), w.bk5);
    drive::pickRow(w.bk5, c.pick);
  }
  ASSERT_EQ(focused(), w.wb3);
  EXPECT_EQ(w.wb3->text(), QString::number(c.proposed));
  enterHere();
  EXPECT_EQ(w.wb3->text(), QString::number(c.proposed));
  EXPECT_EQ(w.bq22->text(), QString());
  EXPECT_EQ(w.CurrentLine, 1);
}

const QStringList twoCategories{QStringLiteral("现收"), QStringLiteral("转账")};
// 现收 1 and 2 and 转账 1; the vouchers 1, 3 and 2 without categories.
const std::vector<std::pair<int, int>> threeVouchers{{0, 1}, {0, 2}, {1, 1}}, threeUncategorised{{0, 1}, {0, 3}, {0, 2}};
INSTANTIATE_TEST_SUITE_P(
    Categories, VoucherAfterReversalTest,
    ::testing::Values(ReversalCase{"FirstCategory", twoCategories, threeVouchers, false, 0, 3},
                      ReversalCase{"SecondCategory", twoCategories, threeVouchers, false, 1, 2},
                      ReversalCase{"NoCategories", {}, threeUncategorised, false, -1, 4},
                      ReversalCase{"EnteredOutOfOrder", twoCategories, {{0, 2}, {0, 1}, {1, 1}}, false, 0, 3},
                      ReversalCase{"FirstCategoryClosedAgain", twoCategories, threeVouchers, true, 0, 3},
                      ReversalCase{"SecondCategoryClosedAgain", twoCategories, threeVouchers, true, 1, 2},
                      ReversalCase{"NoCategoriesClosedAgain", {}, threeUncategorised, true, -1, 4}),
    [](const ::testing::TestParamInfo<ReversalCase>& info) { return info.param.name; });

// The day, category and preparer kept from the last voucher are selected when the focus reaches them:
// typing replaces them, Enter alone keeps them.
TEST_F(VoucherEntryTest, TypingOverAKeptDayCategoryOrPreparerReplacesItAndEnterKeepsIt) {
  setUpMay2008();
  const QString names[] = {QStringLiteral("收"), QStringLiteral("付")};
  for (int k = 1; k <= 2; ++k)
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, k, [&](AccountingPeriodRecord& r) {
      r.VoucherCategoryName = names[k - 1];
      if (k == 1) r.ListCount = 3;
    });
  G().VoucherCategoryCount = 3;
  VoucherWindow& w = openVouchers();
  // The voucher: its day, its category, its lines and the preparer by Enter from the supervisor.
  auto voucher = [&](const QString& day, int category, const QString& preparer) {
    EXPECT_EQ(focused(), w.wb1);
    if (!day.isEmpty()) typeHere(day);
    enterHere();
    ASSERT_EQ(focused(), w.bk5);
    if (category >= 0) drive::key(w.bk5, category == 0 ? Qt::Key_Up : Qt::Key_Down);
    enterHere();
    ASSERT_EQ(focused(), w.wb3);
    enterHere();
    enterLine(QStringLiteral("收款"), "101", "20000");
    enterLine(QStringLiteral("收款"), "102", QString(), "20000");
    drive::click(w.wb40);
    enterHere();
    ASSERT_EQ(focused(), w.wb42);
    if (!preparer.isEmpty()) typeHere(preparer);
    drive::click(w.an1);
  };
  voucher("5", 1, QStringLiteral("张三"));
  voucher("8", 0, QStringLiteral("李四"));
  voucher(QString(), -1, QString());
  struct Want {
    int record, day;
    QString category, preparer;
  } wants[] = {{1, 5, QStringLiteral("付"), QStringLiteral("张三")},
               {3, 8, QStringLiteral("收"), QStringLiteral("李四")},
               {5, 8, QStringLiteral("收"), QStringLiteral("李四")}};
  for (const Want& want : wants) {
    const VoucherLineRecord r = pz(want.record);
    EXPECT_EQ(r.VoucherDay, want.day) << want.record;
    EXPECT_EQ(Trim(r.VoucherCategory), want.category) << want.record;
    EXPECT_EQ(Trim(r.Preparer), want.preparer) << want.record;
    EXPECT_DOUBLE_EQ(r.Debit, 20000) << want.record;
  }
  EXPECT_EQ(G().VoucherLineCount, 7);
}

TEST_F(VoucherEntryTest, TabAndShiftTabFollowTheFormWhereNoCellMovesTheFocus) {
  setUpMay2008();
  VoucherWindow& w = openVouchers();
  drive::focus(w.wb40);
  const QStringList forward = {"wb40", "wb42", "wb44", "wb43", "an1", "an2"};
  for (const QString& name : forward) {
    EXPECT_EQ(focusName(), name);
    drive::key(focused(), Qt::Key_Tab);
  }
  drive::focus(w.an2);
  for (qsizetype i = forward.size() - 1; i >= 0; --i) {
    EXPECT_EQ(focusName(), forward[i]);
    drive::key(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
  }
}

TEST_F(VoucherEntryTest, UpAndDownMoveThroughTheCategoriesAndEnterPicks) {
  setUpMay2008();
  const QString names[] = {QStringLiteral("收"), QStringLiteral("付"), QStringLiteral("转")};
  for (int k = 1; k <= 3; ++k)
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, k, [&](AccountingPeriodRecord& r) {
      r.VoucherCategoryName = names[k - 1];
      r.VoucherCategoryLastNumber = 10 * k;
      if (k == 1) r.ListCount = 4;
    });
  G().VoucherCategoryCount = 4;
  VoucherWindow& w = openVouchers();
  typeHere("3");
  enterHere();
  ASSERT_EQ(focused(), w.bk5);
  EXPECT_EQ(w.bk5->currentRow(), 0);  // the first category is shown selected
  drive::key(w.bk5, Qt::Key_Down);
  EXPECT_EQ(w.wb2->text(), "");  // a move is no pick
  EXPECT_EQ(focused(), w.bk5);
  drive::key(w.bk5, Qt::Key_Down);
  drive::enter(w.bk5);
  EXPECT_EQ(w.wb2->text(), QStringLiteral("转"));
  EXPECT_EQ(w.wb3->text(), "31");
  EXPECT_EQ(focused(), w.wb3);
}

TEST_F(VoucherEntryTest, ChangingAVoucherWithAClearedLineRewritesItsRecordsAndTheExitCompacts) {
  setUpMay2008();
  putLine(1, "", 1, "101", 100, 0, QStringLiteral("一"));
  putLine(2, "", 1, "102", 0, 50, QStringLiteral("二"));
  putLine(3, "", 1, "102", 0, 50, QStringLiteral("三"));
  VoucherWindow& w = openVouchers();
  drive::pickRow(w.Li1, 0);
  EXPECT_EQ(w.ChangeMode, -1);
  EXPECT_EQ(w.wb5x[3]->text(), "102");
  EXPECT_EQ(w.bq24->text(), QStringLiteral("金额大写：壹佰元整"));

  drive::setText(w.wb5x[2], "");
  drive::enter(w.wb5x[2]);  // line 2 loses its account and amount
  drive::setText(w.wb7[3], "100");
  drive::enter(w.wb7[3]);
  EXPECT_EQ(focused(), w.an1);
  dialogs->expectAsk("是否保存修改？", Answer::Yes);
  drive::click(w.an1);
  EXPECT_EQ(w.ChangeMode, 0);
  EXPECT_EQ(Trim(pz(1).AccountCode), "101");
  EXPECT_EQ(Trim(pz(2).AccountCode), "102");
  EXPECT_EQ(Trim(pz(2).Summary), QStringLiteral("三"));
  EXPECT_DOUBLE_EQ(pz(2).Credit, 100);
  EXPECT_EQ(Trim(pz(3).AccountCode), "");
  EXPECT_EQ(pz(3).VoucherNumber, 0);
  EXPECT_EQ(w.LinesBlanked, -1);

  drive::click(w.an3);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(dataFile("PZ2008.5").size(), 258);
  EXPECT_FALSE(dataFileExists("PZB2008.5"));
  EXPECT_EQ(G().VoucherLineCount, 3);
  EXPECT_EQ(lbfs(1).PeriodVoucherCount, 3);
  EXPECT_EQ(Trim(pz(2).Summary), QStringLiteral("三"));
  EXPECT_EQ(pz(2).PostingSequence, 2);
  EXPECT_DOUBLE_EQ(account("102").MonthCredit, 100);
}

TEST_F(VoucherEntryTest, DeletingAVoucherLeavesAGapThatTheExitLists) {
  setUpMay2008();
  putLine(1, "", 1, "101", 5, 0);
  putLine(2, "", 1, "102", 0, 5);
  putLine(3, "", 2, "101", 7, 0);
  putLine(4, "", 5, "101", 9, 0);
  VoucherWindow& w = openVouchers();
  ASSERT_EQ(w.Li1->count(), 3);
  drive::pickRow(w.Li1, 1);
  dialogs->expectAsk("确实要删除吗？", Answer::Yes);
  drive::click(w.an5);
  ASSERT_EQ(w.Li1->count(), 2);
  EXPECT_EQ(drive::rowText(w.Li1, 1), "    5");
  drive::pickRow(w.Li1, 1);  // the row that moved up still loads its voucher
  EXPECT_EQ(w.EntryNumber, 5);
  EXPECT_DOUBLE_EQ(w.DebitTotal, 9);

  drive::click(w.an3);
  EXPECT_EQ(visibleWindow(), &w);
  EXPECT_TRUE(w.hm1->isVisible());
  EXPECT_FALSE(w.Fm1->isVisible());
  ASSERT_EQ(w.hm3->count(), 3);
  EXPECT_EQ(w.hm3->item(0)->text(), "2");
  EXPECT_EQ(w.hm3->item(2)->text(), "4");
  EXPECT_EQ(G().VoucherLineCount, 4);
  EXPECT_DOUBLE_EQ(account("101").MonthDebit, 14);
  drive::click(w.an4);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(w.hm3->count(), 0);
}

TEST_F(VoucherEntryTest, ClosePanelAnsweredNoAndPreprocessingReturnToTheMainWindow) {
  setUpMay2008();
  G().CommandCode = 16;
  hideWindow(vorn2());
  showOnly(vorn4());
  VoucherWindow& w = vorn4();
  EXPECT_TRUE(w.fm2->isVisible());
  EXPECT_FALSE(w.Fm1->isVisible());
  EXPECT_EQ(w.yz2->text(), QStringLiteral("月度余额结转后，本月数据即不可更改。"));
  dialogs->expectAsk("确实要结转吗？", Answer::No);
  w.fm2_MouseMove(0, 0, 100, 100);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("本月账户余额结转到下月"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(G().CurrentMonth, 5);

  dialogs->expectAsk("上月余额尚未结转", Answer::Yes);
  drive::trigger(&vorn2(), "cd263");
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(G().PreprocessMode, -1);
  EXPECT_EQ(G().CurrentMonth, 6);
}

}  // namespace
