// A month of work through the real windows: a voucher typed and posted, the month closed behind the
// close password, the close reversed, and the program started again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <unistd.h>

#include "app/login_window.h"
#include "accounts/unit_item_list.h"
#include "app/main_window.h"
#include "common/numbers.h"
#include "store/files.h"
#include "store/paths.h"
#include "store/globals.h"
#include "store/twin_file.h"
#include "store/record_types.h"
#include "platform/write_journal.h"
#include "support/app_fixture.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"
#include "support/scripted_dialogs.h"
#include "support/window_driver.h"
#include "vouchers/posting_due.h"
#include "vouchers/voucher_window.h"

namespace {

class MonthFlowTest : public AppTest {
 protected:
  static void typeHere(const QString& text) { drive::type(QApplication::focusWidget(), text); }
  static void enterHere() { drive::enter(QApplication::focusWidget()); }
  // 101 debit and 102 credit of the same amount, typed cell by cell.
  void typeVoucher(const QString& day, const QString& amount) {
    drive::trigger(&vorn2(), "cd21");
    ASSERT_EQ(visibleWindow(), &vorn4());
    typeHere(day);
    enterHere();
    enterHere();
    for (const char* code : {"101", "102"}) {
      typeHere(QStringLiteral("摘要"));
      enterHere();
      typeHere(code);
      enterHere();
      if (QString(code) == "102") enterHere();
      typeHere(amount);
      enterHere();
    }
    drive::click(vorn4().an1);
    drive::click(vorn4().an3);
    ASSERT_EQ(visibleWindow(), &vorn2());
  }
  void closeMonth() {
    openClosePanel();
    answerClose();
    ASSERT_EQ(visibleWindow(), &vorn2());
  }
  void openClosePanel() {
    drive::trigger(&vorn2(), "cd16");
    drive::enter(vorn2().ww1);  // no close password yet
    ASSERT_EQ(visibleWindow(), &vorn4());
  }
  // The mouse over the close panel, and Yes to its question.
  void answerClose() {
    dialogs->expectAsk("确实要结转吗？", Answer::Yes);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vorn4().fm2, &move);
  }
};

TEST_F(MonthFlowTest, VoucherCloseReversalAndRestart) {
  startWithMonth("2008.05");
  typeVoucher("15", "100");
  EXPECT_DOUBLE_EQ(account("101").ClosingDebit, 100);

  closeMonth();
  Globals& g = G();
  EXPECT_EQ(g.CurrentMonth, 6);
  EXPECT_EQ(g.PeriodCount, 2);
  EXPECT_DOUBLE_EQ(account("101").OpeningDebit, 100);
  EXPECT_DOUBLE_EQ(account("101").CumulativeDebit, 100);
  EXPECT_TRUE(dataFileExists("ZH2008.6"));

  // June: a voucher of its own, numbering from 1 again.
  typeVoucher("2", "30");
  EXPECT_EQ(readRecord<VoucherLineRecord>(PZ_FILE, 1).VoucherNumber, 1);
  EXPECT_DOUBLE_EQ(account("101").ClosingDebit, 130);

  // The reversal goes back to May; June's vouchers stay on disk.
  drive::trigger(&vorn2(), "cd12");
  dialogs->expectAsk("本月未增删账户操作前可返回上月", Answer::Yes);
  drive::enter(vorn2().ww1);
  EXPECT_EQ(g.CurrentMonth, 5);
  EXPECT_FALSE(dataFileExists("ZH2008.6"));
  EXPECT_TRUE(dataFileExists("PZ2008.6"));

  // A new start opens May again, and its close takes June's vouchers over.
  drive::trigger(&vorn2(), "cd80");
  newRun();
  drive::click(vorn1().an1);
  EXPECT_EQ(g.CurrentMonth, 5);
  closeMonth();
  EXPECT_EQ(g.CurrentMonth, 6);
  EXPECT_EQ(g.VoucherLineCount, 3);
  EXPECT_DOUBLE_EQ(account("101").ClosingDebit, 130);
}

// The close, through its window, stopped by a kill at any disk operation or refused by a full disk where every byte
// written needs room, in May, at the year end, and with the month's posting due (a voucher the voucher window's exit
// could not post): after the next start the folder holds exactly what that start makes of the files before the
// close (the posting due made), or the files after it, and "本次操作未保存" is said only where every file is as
// before.
TEST_F(MonthFlowTest, ACloseIsWholeOrNotAtAllWhateverStopsIt) {
  const struct {
    const char* month;
    bool postingDue;
  } cases[] = {{"2008.05", false}, {"2008.12", false}, {"2008.05", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.month) + (c.postingDue ? ", posting due" : ""));
    if (QDir(dataFolder()).exists()) restoreFolder({});
    startWithMonth(QString::fromLatin1(c.month));
    units::writeUnits({{"U1", QStringLiteral("单位一"), 500, "", "", ""}});  // its month-end balance comes with the close
    const QString zh = QFileInfo(G().ZhPath).fileName();
    const QByteArray unposted = dataFile(zh);
    typeVoucher("15", "100");
    drive::trigger(&vorn2(), "cd80");
    if (c.postingDue) {
      QFile f(dataFilePath(zh));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(unposted);
    }
    logIn();  // the folder as the program opens it: the month files it makes when they are not there
    const DataFolder opened = folderSnapshot();
    // The run the close is made in, the posting marked due as the exit that could not post leaves it.
    const bool postingDue = c.postingDue;
    auto begin = [&opened, postingDue, this] {
      restoreFolder(opened);
      logIn();
      if (postingDue) posting_due::mark();
    };
    begin();
    const DataFolder before = folderSnapshot();
    openClosePanel();
    int operations = 0;
    {
      DiskOperations count;
      answerClose();
      operations = count.count();
    }
    ASSERT_EQ(visibleWindow(), &vorn2());
    files().closeAll();
    const DataFolder after = folderSnapshot();
    ASSERT_NE(after, before);
    // The next start: exactly what it makes of one of the two states. A mark of the month the close left goes at
    // that start, said.
    auto startAgain = [&] {
      files().closeAll();
      SaidInBoxes said;
      logIn();
      files().closeAll();
      for (const QString& line : said.said) EXPECT_EQ(line, QStringLiteral("已删除其他月份的记账标记：PZJ2008.5。"));
      return folderSnapshot();
    };
    restoreFolder(before);
    const DataFolder beforeStarted = startAgain();
    EXPECT_FALSE(beforeStarted.contains(QStringLiteral("PZJ2008.5")));
    EXPECT_TRUE(postingDue || beforeStarted == before);
    auto expectWhole = [&](bool mayBeAfter) {
      const DataFolder now = startAgain();
      EXPECT_TRUE(now == beforeStarted || (mayBeAfter && now == after)) << QStringList(now.keys()).join(' ').toStdString();
    };
    for (int dieAt = 1; dieAt <= operations; ++dieAt) {
      SCOPED_TRACE(dieAt);
      begin();
      openClosePanel();
      ASSERT_TRUE(runStoppedAt(dieAt, [this] { answerClose(); }));
      expectWhole(true);
    }
    const int runs = runOnFullDisks(
        [&] {
          files().closeAll();
          begin();
          openClosePanel();
        },
        [this] { answerClose(); },
        [&](const QString&, const QString& refused) {
          SCOPED_TRACE(refused.toStdString());
          const QString said = vorn2().bq4->isVisible() ? vorn2().bq4->text() : QString();
          EXPECT_FALSE(said.isEmpty()) << "a refused close is said";
          if (said.contains(QStringLiteral("本次操作未保存"))) {
            files().closeAll();
            EXPECT_TRUE(folderSnapshot() == before) << said.toStdString();
          } else {
            EXPECT_EQ(said, WriteJournal::stuckError().message());
          }
          expectWhole(false);
        },
        Overwrites::NeedRoom);
    EXPECT_GT(runs, 5);
  }
}

// The close's journal waiting (the close killed just before its journal went) beside a backup of the folder made
// with hard links: the journal shares its file with the backup's, so the start sets it aside, never reading or
// cutting it. That start killed before each of its disk operations, then two starts: the folder as the set-aside
// uninterrupted leaves it, said once, every kept byte in a file of the folder, and the backup's journal and token
// file keep every byte, also across the voucher saved after.
TEST_F(MonthFlowTest, ACloseJournalSharedWithABackupIsSetAsideWhateverStopsTheStart) {
  startWithMonth("2008.05");
  typeVoucher("15", "100");
  drive::trigger(&vorn2(), "cd80");
  logIn();
  openClosePanel();
  QStringList operations;
  {
    DiskOperations count;
    answerClose();
    operations = count.log();
  }
  files().closeAll();
  const int journalGoes = int(operations.lastIndexOf(QStringLiteral("remove xrrz"))) + 1;
  ASSERT_GT(journalGoes, 1);
  restoreFolder({});
  startWithMonth("2008.05");
  typeVoucher("15", "100");
  drive::trigger(&vorn2(), "cd80");
  logIn();
  openClosePanel();
  ASSERT_TRUE(runStoppedAt(journalGoes, [this] { answerClose(); }));
  ASSERT_TRUE(dataFileExists(WriteJournal::fileName()));
  ASSERT_TRUE(dataFileExists(WriteJournal::keptName(1)));

  const QString backup = QDir::current().absoluteFilePath(QStringLiteral("备份"));
  ASSERT_TRUE(QDir().mkpath(backup));
  const QStringList names = QDir(dataFolder()).entryList(QDir::Files);
  for (const QString& name : names)
    ASSERT_EQ(::link(QFile::encodeName(dataFilePath(name)).constData(),
                     QFile::encodeName(backup + QLatin1Char('/') + name).constData()),
              0);
  auto backupFile = [&](const QString& name) {
    QFile f(backup + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray journal = backupFile(WriteJournal::fileName()), token = backupFile(WriteJournal::tokenFileName());
  const QByteArray kept = backupFile(WriteJournal::keptName(1));
  // The folder as the kill left it, its files the backup's again.
  auto restore = [&] {
    files().closeAll();
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files | QDir::System))
      QFile::remove(dataFilePath(name));
    for (const QString& name : names)
      ASSERT_EQ(::link(QFile::encodeName(backup + QLatin1Char('/') + name).constData(),
                       QFile::encodeName(dataFilePath(name)).constData()),
                0);
  };
  auto startSaying = [&] {
    files().closeAll();
    SaidInBoxes said;
    logIn();
    files().closeAll();
    return said.said;
  };
  const QString line = QStringLiteral("中断的修改记录与账簿以外的文件共用：xrrz，未撤回，已改名为xrrz.损坏，所留%1");
  restore();
  QStringList setAside;
  {
    DiskOperations count;
    ASSERT_EQ(putBackOfANewRun().left(line.size() - 2), line.left(line.size() - 2));
    setAside = count.log();
  }
  ASSERT_GE(setAside.size(), 3) << "the files it kept, then the journal";
  restore();
  ASSERT_EQ(startSaying().size(), 1);
  ASSERT_TRUE(startSaying().isEmpty());
  const DataFolder aside = folderSnapshot();
  for (int dieAt = 1; dieAt <= setAside.size(); ++dieAt) {
    SCOPED_TRACE(setAside[dieAt - 1].toStdString());
    restore();
    ASSERT_EQ(runInChild([dieAt] {
                WriteJournal::forgetRun();
                DiskOperations die(dieAt);
                tidyAfterStoppedCommands();
                _exit(1);
              }),
              0);
    const QStringList said = startSaying();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.front().contains(QStringLiteral("：xrrz，未撤回，已改名为xrrz.损坏，所留"))) << said.front().toStdString();
    EXPECT_TRUE(startSaying().isEmpty()) << "said once";
    EXPECT_TRUE(folderSnapshot() == aside);
    EXPECT_EQ(dataFile(QStringLiteral("xrrz.损坏")), journal);
    EXPECT_EQ(dataFile(QStringLiteral("xrrz.损坏.1")), kept);
    EXPECT_EQ(backupFile(WriteJournal::fileName()), journal);
    EXPECT_EQ(backupFile(WriteJournal::tokenFileName()), token);
  }
  // The voucher saved after it makes a journal and a token file of the folder's own.
  logIn();
  typeVoucher("16", "50");
  EXPECT_EQ(backupFile(WriteJournal::fileName()), journal);
  EXPECT_EQ(backupFile(WriteJournal::tokenFileName()), token);
}

}  // namespace
