// What stops the voucher window's exit, or the window between its commands: a kill at any disk operation, a full
// disk, a file that refuses writing. The ledger follows the vouchers, the marks of the posting go where they
// should, and a saved voucher's number is never proposed again.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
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
#include "app/months.h"
#include "vouchers/posting_due.h"
#include "vouchers/voucher_store.h"
#include "vouchers/voucher_window.h"
#include "generated_month.h"
#include "voucher_entry_fixture.h"

namespace {

// The lines a login says, answered as the user does.
class LoginLines : public DialogHandler {
 public:
  explicit LoginLines(DialogHandler* script) : script_(script) { setDialogHandler(this); }
  ~LoginLines() override { setDialogHandler(script_); }
  Answer ask(const QString& text, const QString&, Buttons, Answer) override {
    said << text;
    return Answer::Ok;
  }
  QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
  QStringList said;

 private:
  DialogHandler* script_;
};

// The ledger follows the vouchers whatever stops the exit that posts them: a deletion and a save of the voucher
// window, stopped at every write of their work by a kill and by a full disk, and by ZH refusing to be written.
// After the next start (or the next opening of the window) the accounts are what posting the vouchers in PZ
// gives, the deleted voucher is wholly there or wholly gone, and no record a deletion blanked is listed.
TEST_F(VoucherEntryTest, TheLedgerFollowsTheVouchersWhateverStopsTheExit) {
  setUpMay2008();
  putLine(1, "", 1, "101", 100, 0);
  putLine(2, "", 1, "102", 0, 100);
  putLine(3, "", 2, "504", 200, 0);
  putLine(4, "", 2, "101", 0, 200);
  putLine(5, "", 3, "101", 50, 0);
  putLine(6, "", 3, "102", 0, 50);
  // The numbering as the saves of vouchers 1 to 3 left it: the next voucher is 4.
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& r) { r.VoucherCategoryLastNumber = 4; });
  an3b();
  an3a();
  drive::trigger(&vorn2(), "cd80");
  const DataFolder before = folderSnapshot();
  auto start = [&] {
    restoreFolder(before);
    logIn();
  };
  using voucher_store::VoucherHeader;
  using voucher_store::VoucherLine;
  auto saveVoucher = [this](const QString& number) {
    VoucherWindow& w = openVouchers();
    typeHere("15");
    enterHere();
    drive::setText(w.wb3, number);
    enterHere();
    enterLine(QStringLiteral("收款"), "101", "40");
    enterLine(QStringLiteral("付款"), "504", QString(), "40");
    drive::click(w.an1);
  };
  const struct {
    const char* name;
    std::function<void()> change;  // the command as the user gives it, up to the exit
    std::function<void()> plain;   // the same work and the exit without the window, for a run that a kill ends
    QString kept;                  // what the exit says was kept when ZH refuses the posting
    int vouchers;                  // the month's vouchers after it, of two lines each
  } commands[] = {
      {"deletion",
       [this] {
         VoucherWindow& w = openVouchers();
         drive::pickRow(w.Li1, 1);
         dialogs->expectAsk("确实要删除吗？", Answer::Yes);
         drive::click(w.an5);
       },
       [] {
         RecordBytes lines;
         posting_due::mark();
         voucher_store::blankVoucherRecords({3, 4});
         voucher_store::storeVoucherExit(true, true, 4, &lines);
       },
       QStringLiteral("凭证已删除，记账未完成"), 2},
      {"change",
       [this] {
         VoucherWindow& w = openVouchers();
         drive::pickRow(w.Li1, 1);
         drive::setText(w.wb6[1], "70");
         drive::enter(w.wb6[1]);
         drive::setText(w.wb7[2], "70");
         drive::enter(w.wb7[2]);
         dialogs->expectAsk("是否保存修改？", Answer::Yes);
         drive::click(w.an1);
       },
       [] {
         RecordBytes lines;
         VoucherHeader h;
         h.day = 10;
         h.month = 5;
         h.number = 2;
         posting_due::mark();
         voucher_store::rewriteVoucher(h, {VoucherLine{QString(), "504", "", "", "", 70, 0},
                                           VoucherLine{QString(), "101", "", "", "", 0, 70}},
                                       {3, 4});
         voucher_store::storeVoucherExit(false, true, 4, &lines);
       },
       QStringLiteral("凭证已保存，记账未完成"), 3},
      {"save", [&] { saveVoucher("4"); },
       [] {
         RecordBytes lines;
         VoucherHeader h;
         h.day = 15;
         h.month = 5;
         h.number = 4;
         posting_due::mark();
         voucher_store::appendVoucher(h, {VoucherLine{QStringLiteral("收款"), "101", "", "", "", 40, 0},
                                          VoucherLine{QStringLiteral("付款"), "504", "", "", "", 0, 40}});
         voucher_store::storeVoucherExit(false, true, 5, &lines);
       },
       QStringLiteral("凭证已保存，记账未完成"), 4},
  };
  // After the next start (or the next opening of the window, `restart` false): posting the month again changes
  // nothing in ZH, and voucher 2 is whole or gone. A kill between a compaction and its count leaves a count
  // past the file's end, which the start takes from the file and says; nothing else is said.
  auto expectLedgerFollowsVouchers = [this](const char* stop, bool restart = true) {
    SCOPED_TRACE(stop);
    if (restart) {
      LoginLines lines(dialogs.get());
      logIn();
      for (const QString& line : lines.said)
        EXPECT_EQ(line, QStringLiteral("记录数与文件不符：PZ2008.5，已按文件中的记录更正。"));
    }
    EXPECT_FALSE(FileSystemObject::FileExists(dataFilePath("PZJ2008.5"))) << "the posting is still due";
    const QByteArray zh = dataFile("ZH2008.5");
    an3b();
    an3a();
    EXPECT_TRUE(dataFile("ZH2008.5") == zh) << "the accounts do not follow the vouchers";
    int linesOf2 = 0;
    for (const MonthVoucher& v : voucher_store::buildVoucherList({})) {
      EXPECT_NE(v.number, 0) << "a deleted record listed as a voucher";
      if (v.number == 2) linesOf2 += v.lines;
    }
    EXPECT_TRUE(linesOf2 == 0 || linesOf2 == 2) << linesOf2;
    files().closeAll();
  };

  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    start();
    int operations = 0;
    {
      DiskOperations count;
      c.plain();
      operations = count.count();
    }
    ASSERT_GT(operations, 2);
    expectLedgerFollowsVouchers("whole");
    for (int dieAt = 1; dieAt <= operations; ++dieAt) {
      SCOPED_TRACE(dieAt);
      files().closeAll();
      restoreFolder(before);
      ASSERT_EQ(runKilledAt(dieAt, [this] { newRun(); loadMainState(); }, c.plain), 0);
      expectLedgerFollowsVouchers("killed");
    }
    // A full disk: the next opening of the window, with room again, posts what the exit could not. Where even
    // putting back what the command wrote needs room and finds none, the books wait for the next start, which
    // puts it back and posts; the window says so, and nothing changes before.
    const auto window = [&] {
      c.change();
      leave();
    };
    for (Overwrites overwrites : {Overwrites::NeedNoRoom, Overwrites::NeedRoom}) {
      const int runs = runOnFullDisks(start, window, [&](const QString&, const QString& refused) {
        SCOPED_TRACE(refused.toStdString());
        if (WriteJournal::stuck()) {
          EXPECT_EQ(overwrites, Overwrites::NeedRoom);
          const DataFolder waiting = folderSnapshot();
          VoucherWindow& w = openVouchers();
          drive::click(w.an3);
          if (w.hm1->isVisible()) drive::click(w.an4);
          EXPECT_TRUE(folderSnapshot() == waiting) << "a change while the books wait";
        } else {
          VoucherWindow& w = openVouchers();
          drive::click(w.an3);
          if (w.hm1->isVisible()) drive::click(w.an4);
          expectLedgerFollowsVouchers("full disk, the next opening", false);
        }
        files().closeAll();
        expectLedgerFollowsVouchers("full disk, the next start");
        restoreFolder(before);
      }, overwrites);
      EXPECT_GT(runs, 0);
    }
    // ZH refuses the posting: the exit says what was kept. A voucher saved in the same run then keeps every line
    // of the month (a posting that fails after its compaction puts the count back), and the next start posts.
    {
      ReadOnlyFiles readOnly({"ZH2008.5"});
      start();
      window();
      EXPECT_EQ(vorn2().bq4->text(), QStringLiteral("文件不能写入：ZH2008.5，%1。").arg(c.kept));
      saveVoucher("9");
      leave();
      EXPECT_EQ(vorn2().bq4->text(), QStringLiteral("文件不能写入：ZH2008.5，凭证已保存，记账未完成。"));
    }
    EXPECT_TRUE(dataFileExists("PZJ2008.5"));
    files().closeAll();
    expectLedgerFollowsVouchers("ZH read-only");
    logIn();
    std::vector<int> lines;
    for (const MonthVoucher& v : voucher_store::buildVoucherList({})) lines.push_back(v.lines);
    EXPECT_EQ(lines, std::vector<int>(size_t(c.vouchers + 1), 2)) << "a line of the month was lost";
    files().closeAll();

    // The posting cannot be marked due (a read-only folder, a folder in the mark's place): the change is refused
    // naming the folder or the mark and PZ keeps its bytes, so that a kill before the exit leaves nothing unposted.
    for (const bool folderInPlace : {false, true}) {
      SCOPED_TRACE(folderInPlace ? "a folder in the mark's place" : "a read-only folder");
      start();
      {
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (folderInPlace)
          QDir(dataFolder()).mkdir(QStringLiteral("PZJ2008.5"));
        else
          readOnly = std::make_unique<ReadOnlyFolder>();
        c.change();
        EXPECT_EQ(vorn4().bq22->text(), folderInPlace ? QStringLiteral("文件不能写入：PZJ2008.5，本次操作未保存。")
                                                      : QStringLiteral("文件夹不能建立新文件：财务数据库，本次操作未保存。"));
      }
      files().closeAll();  // the kill
      EXPECT_TRUE(dataFile("PZ2008.5") == before.value("PZ2008.5")) << "PZ changed";
      expectLedgerFollowsVouchers("mark refused");
    }
  }
}

// Marks of the posting left by other months (a close stopped after the month moved on, a month entered ahead, a
// reversed close) go at the start, said once; the mark of the month in use is posted. The next start says nothing.
TEST_F(VoucherEntryTest, MarksOfOtherMonthsGoAtTheStartTheMonthInUseIsPosted) {
  setUpMay2008();
  putLine(1, "", 1, "101", 100, 0);
  putLine(2, "", 1, "102", 0, 100);
  drive::trigger(&vorn2(), "cd80");
  for (const char* name : {"PZJ2008.4", "PZJ2008.5", "PZJ2008.6"}) {
    QFile f(dataFilePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  for (const QString& said : {QStringLiteral("已删除其他月份的记账标记：PZJ2008.4、PZJ2008.6。"), QString()}) {
    LoginLines lines(dialogs.get());
    newRun();
    drive::click(vorn1().an1);
    EXPECT_EQ(lines.said.join(' '), said);
    EXPECT_TRUE(dataFiles().filter(QStringLiteral("PZJ")).isEmpty()) << dataFiles().join(' ').toStdString();
    EXPECT_DOUBLE_EQ(account("101").MonthDebit, 100) << "the month in use posted";
    drive::trigger(&vorn2(), "cd80");
  }
}


// A saved voucher's number is stored with it: a kill at any disk operation from the save to the end of the
// window's exit (the window idle between them included), or a full disk while leaving, and the next start proposes
// the number after the highest the month holds, and a voucher saved on it is kept. Without categories and with one.
TEST_F(VoucherEntryTest, ASavedNumberIsNeverProposedAgainWhateverStopsTheExit) {
  setUpMay2008();
  drive::trigger(&vorn2(), "cd80");
  const DataFolder empty = folderSnapshot();
  for (const bool category : {false, true}) {
    SCOPED_TRACE(category ? "category 记" : "no categories");
    const QString key = category ? QStringLiteral("记") : QString();
    restoreFolder(empty);
    logIn();
    for (int n = 1; n <= 3; ++n) {
      putLine(2 * n - 1, key, n, "101", 10, 0);
      putLine(2 * n, key, n, "102", 0, 10);
    }
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [category](AccountingPeriodRecord& r) {
      r.VoucherCategoryLastNumber = category ? 3 : 4;
      if (!category) return;
      r.VoucherCategoryName = QStringLiteral("记");
      r.ListCount = 2;
    });
    an3b();
    an3a();
    drive::trigger(&vorn2(), "cd80");
    const DataFolder before = folderSnapshot();

    // Up to the save: the day, the category, the proposed number taken, two lines. The number proposed.
    auto typeVoucher = [&] {
      VoucherWindow& w = openVouchers();
      typeHere("15");
      enterHere();
      if (category) drive::pickRow(w.bk5, 0);
      const int proposed = w.wb3->text().toInt();
      enterHere();
      enterLine(QStringLiteral("收款"), "101", "40");
      enterLine(QStringLiteral("付款"), "102", QString(), "40");
      return proposed;
    };
    // After the next start: the proposal is the number after the highest saved, none skipped, and the voucher
    // saved on it is listed.
    auto expectFreeProposal = [&](const char* stop) {
      SCOPED_TRACE(stop);
      files().closeAll();
      logIn();
      const int proposed = typeVoucher();
      int highest = 0;
      for (const MonthVoucher& v : voucher_store::buildVoucherList({}))
        if (categoryKey(v.category) == categoryKey(key)) highest = std::max(highest, v.number);
      ASSERT_EQ(proposed, highest + 1);
      drive::click(vorn4().an1);
      EXPECT_NE(vorn4().bq22->text(), QStringLiteral("已有相同凭证编号！"));
      int saved = 0;
      for (const MonthVoucher& v : voucher_store::buildVoucherList({})) saved += v.number == proposed;
      EXPECT_EQ(saved, 1) << "the voucher saved on the proposal is kept";
      leave();
      files().closeAll();
    };

    restoreFolder(before);
    logIn();
    ASSERT_EQ(typeVoucher(), 4);
    int operations = 0;
    {
      DiskOperations count;
      drive::click(vorn4().an1);
      leave();
      operations = count.count();
    }
    ASSERT_GT(operations, 4);
    for (int dieAt = 1; dieAt <= operations; ++dieAt) {
      SCOPED_TRACE(dieAt);
      files().closeAll();
      restoreFolder(before);
      logIn();
      typeVoucher();
      ASSERT_TRUE(runStoppedAt(dieAt, [&] {
        drive::click(vorn4().an1);
        leave();
      }));
      expectFreeProposal("killed");
    }
    const int runs = runOnFullDisks(
        [&] {
          files().closeAll();
          restoreFolder(before);
          logIn();
          typeVoucher();
          drive::click(vorn4().an1);
        },
        leave, [&](const QString&, const QString&) { expectFreeProposal("a full disk while leaving"); },
        Overwrites::NeedNoRoom);
    EXPECT_GT(runs, 0);
  }
}

// The exit after a deletion in a month of many lines (PZ compacted through its twin, the file it replaced kept
// under another name, the month posted in place), stopped by a kill just before its journal goes: the start that
// puts it back, itself stopped anywhere by a kill or by a disk that refuses a write, and the start after it give
// the books byte for byte as before the exit.
TEST_F(VoucherEntryTest, AnExitStoppedAsItsJournalGoesIsPutBackWholeWhateverStopsTheStart) {
  setUpMay2008();
  writeGeneratedMonth({2, 3, 3, 5000});
  const DataFolder month = folderSnapshot();
  auto deleteVoucher1 = [this] {
    logIn();
    VoucherWindow& w = openVouchers();
    drive::pickRow(w.Li1, 0);
    dialogs->expectAsk("确实要删除吗？", Answer::Yes);
    drive::click(w.an5);
  };
  deleteVoucher1();
  const DataFolder before = folderSnapshot();
  QStringList operations;
  {
    DiskOperations count;
    leave();
    operations = count.log();
  }
  const int journalGoes = int(operations.indexOf(QStringLiteral("remove xrrz"),
                                                 operations.indexOf(QStringLiteral("link PZ2008.5")))) + 1;
  ASSERT_GT(journalGoes, 1) << operations.join(' ').toStdString();
  restoreFolder(month);
  deleteVoucher1();
  ASSERT_TRUE(runStoppedAt(journalGoes, leave));
  const DataFolder left = folderSnapshot();
  ASSERT_TRUE(left.contains(WriteJournal::fileName()));
  ASSERT_TRUE(left.contains(WriteJournal::keptName(1)));
  ASSERT_NE(left.value("PZ2008.5"), before.value("PZ2008.5")) << "the month compacted";
  const int writes = putBackStoppedEachWay(left, [&before] { EXPECT_TRUE(folderSnapshot() == before); });
  EXPECT_GT(writes, 2);
}

}  // namespace
