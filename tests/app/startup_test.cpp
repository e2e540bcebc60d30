#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <unistd.h>

#include <functional>

#include "accounts/chart_window.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "app/months.h"
#include "common/numbers.h"
#include "platform/file_system.h"
#include "platform/record_file.h"
#include "platform/write_journal.h"
#include "statements/summary_tables.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"
#include "support/scripted_dialogs.h"
#include "support/screen_checks.h"
#include "support/window_driver.h"

namespace {

class StartupTest : public AppTest {
 protected:
  // A new run of the program: fresh state and windows, the login window loaded.
  LoginWindow& start() {
    newRun();
    return vorn1();
  }
  // Starts and logs in with an empty password.
  MainWindow& startAndLogIn() {
    drive::click(start().an1);
    EXPECT_TRUE(vorn2().isVisible());
    return vorn2();
  }
  void setUpMonth(const QString& answer) {
    dialogs->expectInput("输入电子账务启用年月(****.**)", answer);
    drive::trigger(&vorn2(), "cd152");
  }
  void exitProgram() {
    drive::trigger(&vorn2(), "cd80");
    EXPECT_TRUE(drive::noWindowShown());
  }
  // A command a kill stopped after it wrote into `cb` (a statement file), which then refuses writing: the start
  // puts nothing back, says only that the books wait, changes nothing, and opens May 2008 for reading.
  void startWhileTheBooksWait(const char* cb) {
    const QString name = QString::fromLatin1(cb);
    ASSERT_EQ(runInChild([&name] {
                RecordFile f;
                f.open(dataFilePath(name), reclen::CB);
                WriteJournal journal;
                f.write(1, QByteArray(reclen::CB, 'w'));
                _exit(0);
              }),
              0);
    const DataFolder before = folderSnapshot();
    ReadOnlyFiles readOnly({name});
    SaidInBoxes said;
    MainWindow& main = startAndLogIn();
    EXPECT_EQ(said.said.join(QLatin1Char(' ')),
              QStringLiteral("文件不能写入：%1，中断的修改未能撤回，下次启动时撤回；账簿暂不能修改。").arg(name));
    EXPECT_EQ(main.SetupState, 0);
    EXPECT_EQ(G().CurrentYear, 2008);
    EXPECT_EQ(G().CurrentMonth, 5);
    files().closeAll();
    EXPECT_TRUE(folderSnapshot() == before);
  }
  AccountingPeriodRecord lbfs(int k) {
    return AccountingPeriodRecord::decode(dataFile("lbfs").mid((k - 1) * 144, 144));
  }
  // A folder just set up in May 2008, every system's files there, whose period list begins 18 months earlier, in
  // November 2006, one year kept: the two months of 2006 lie past it. The earlier months' files hold "x", their
  // counts say 5 accounts and 9 voucher lines.
  void setUpWithHistory() {
    startAndLogIn();
    setUpMonth("2008.05");
    const auto inUse = readRecord<AccountingPeriodRecord>(LBFS_FILE, 1);
    for (int t = 1; t <= 19; ++t) {
      const int m = 10 + t;  // from January 2006
      const int year = 2006 + (m - 1) / 12, month = (m - 1) % 12 + 1;
      updateRecord<AccountingPeriodRecord>(LBFS_FILE, t, [&](AccountingPeriodRecord& r) {
        r.PeriodYear = year;
        r.PeriodMonth = month;
        r.PeriodAccountCount = t == 19 ? inUse.PeriodAccountCount : 5;
        r.PeriodVoucherCount = t == 19 ? inUse.PeriodVoucherCount : 9;
        if (t == 1) r.SettingValue = 19;
        if (t == 4) r.SettingValue = 1;  // accounting retention
      });
      if (t == 19) break;
      for (const char* prefix : {"ZH", "PZ", "CB", "HG"}) {
        QFile f(monthFilePath(prefix, year, month));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
      }
    }
    files().closeAll();
  }
};

TEST_F(StartupTest, FirstStartCreatesFolderAndListAndExitRemovesThem) {
  LoginWindow& login = start();
  EXPECT_EQ(login.windowTitle(), QStringLiteral("事业单位财务管理系统"));
  EXPECT_TRUE(FileSystemObject::FolderExists(dataFolder()));
  drive::click(login.an1);
  MainWindow& main = vorn2();
  EXPECT_TRUE(main.isVisible());
  EXPECT_FALSE(login.isVisible());
  EXPECT_EQ(main.SetupState, 99);
  EXPECT_EQ(dataFile("lbfs").size(), 288);
  EXPECT_EQ(lbfs(1).Password, QStringLiteral("      "));
  EXPECT_EQ(lbfs(2).Password, QStringLiteral("      "));
  EXPECT_EQ(lbfs(2).ListCount, 2);
  EXPECT_EQ(G().CommonSummaryCount, 2);
  EXPECT_EQ(dataFiles(), QStringList{"lbfs"});
  exitProgram();
  EXPECT_FALSE(FileSystemObject::FolderExists(dataFolder()));
}

// Before set-up either exit removes the folder, also where a write journal that holds nothing to put back was left
// in it (a kill before its first entry). A journal that holds something is never removed by an exit: from the login
// window it waits with the folder for the main window's start, which looks at it first: one that is no journal of
// these books is set aside and named, and stays, as nothing the program did not make is deleted.
TEST_F(StartupTest, ExitBeforeSetUpRemovesTheFolder) {
  const QByteArray damaged("left by a kill"), headerCutShort("xrrz-", 5);
  const struct {
    const char* name;
    bool fromLogin;
    QByteArray journal;  // empty: none
    QStringList left;    // the files left, the folder gone where none
  } rows[] = {
      {"login window", true, {}, {}},
      {"login window, a journal cut short in its header", true, headerCutShort, {}},
      {"login window, a journal that holds something", true, damaged, {QStringLiteral("xrrz")}},
      {"main window", false, {}, {}},
      {"main window, a journal cut short in its header", false, headerCutShort, {}},
      {"main window, a journal that holds something", false, damaged, {QStringLiteral("xrrz.损坏")}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FileSystemObject::CreateFolder(dataFolder());
    if (!row.journal.isEmpty()) {
      QFile f(dataFilePath(WriteJournal::fileName()));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(row.journal);
    }
    LoginWindow& login = start();
    if (row.fromLogin) {
      drive::click(login.an2);
      EXPECT_TRUE(drive::noWindowShown());
    } else {
      if (!row.left.isEmpty())
        dialogs->expectAsk(QStringLiteral("中断的修改记录已损坏：xrrz，未撤回，已改名为xrrz.损坏；账簿可能留有中断修改的一部分，可用备份恢复。"), Answer::Ok);
      drive::click(login.an1);
      exitProgram();
    }
    EXPECT_EQ(FileSystemObject::FolderExists(dataFolder()), !row.left.isEmpty());
    if (!row.left.isEmpty()) {
      EXPECT_EQ(dataFiles(), row.left);
      EXPECT_EQ(dataFile(row.left.front()), row.journal);
      QFile::remove(dataFilePath(row.left.front()));
      FileSystemObject::DeleteFolder(dataFolder());
    }
  }
}

// A period list that says "no start month" beside month files loses nothing at either exit: neither the month
// files nor a write journal a kill left, with its token file, which wait for a start that can put it back.
TEST_F(StartupTest, DamagedListNextToMonthFilesLosesNothingAtExit) {
  FileSystemObject::CreateFolder(dataFolder());
  for (const char* name : {"lbfs", "ZH2008.5", "PZ2008.5", "gzfy"}) {
    QFile f(dataFilePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(name == QByteArray("lbfs") ? 288 : 98, '\0'));  // lbfs says: no start month
  }
  const DataFolder withoutJournal = folderSnapshot();
  ASSERT_EQ(runInChild([] {
              RecordFile zh;
              zh.open(dataFilePath("ZH2008.5"), 98);
              WriteJournal journal;
              zh.write(1, QByteArray(98, 'k'));
              _exit(0);
            }),
            0);
  const DataFolder withJournal = folderSnapshot();
  const QByteArray token = dataFile(WriteJournal::tokenFileName());
  ASSERT_TRUE(withJournal.contains(WriteJournal::fileName()));
  for (const bool journal : {false, true}) {
    for (const bool fromLogin : {true, false}) {
      SCOPED_TRACE(std::string(fromLogin ? "login window" : "main window") + (journal ? ", a journal waiting" : ""));
      restoreFolder(journal ? withJournal : withoutJournal);
      if (journal) {
        QFile f(dataFilePath(WriteJournal::tokenFileName()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(token);
      }
      if (fromLogin) {
        drive::click(start().an2);
      } else {
        dialogs->expectAsk(QStringLiteral("数据文件夹的控制文件已损坏：lbfs，未做任何改动。"), Answer::Ok);
        startAndLogIn();
        exitProgram();
      }
      EXPECT_TRUE(folderSnapshot() == (journal ? withJournal : withoutJournal));
      if (journal) {
        EXPECT_EQ(dataFile(WriteJournal::tokenFileName()), token);
      }
    }
  }
}

// A folder whose period list is lost beside month files is neither started nor set up again: the main window
// says so and the files keep their bytes. A data folder that refuses files says which file at the login.
TEST_F(StartupTest, ALostPeriodListIsRefusedAndNothingIsWritten) {
  FileSystemObject::CreateFolder(dataFolder());
  const QByteArray zh(98 * 3, 'a');
  for (const QByteArray& lbfs : {QByteArray(), QByteArray(100, '\0')}) {
    SCOPED_TRACE(lbfs.size());
    {
      QFile f(dataFilePath("ZH2008.5"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(zh);
    }
    fs::deleteFile(dataFilePath("lbfs"));
    if (!lbfs.isNull()) {
      QFile f(dataFilePath("lbfs"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(lbfs);
    }
    const QString damaged = QStringLiteral("数据文件夹的控制文件已损坏：lbfs，未做任何改动。");
    dialogs->expectAsk(damaged, Answer::Ok);  // said while the main window is loaded, before it shows
    MainWindow& main = startAndLogIn();
    EXPECT_EQ(main.SetupState, 99);
    setUpMonth("2008.05");
    EXPECT_EQ(main.bq4->text(), damaged);
    exitProgram();
    EXPECT_EQ(dataFiles(), lbfs.isNull() ? QStringList{"ZH2008.5"} : QStringList({"ZH2008.5", "lbfs"}));
    EXPECT_EQ(dataFile("ZH2008.5"), zh);
    EXPECT_EQ(dataFile("lbfs"), lbfs);
  }

  fs::deleteFile(dataFilePath("ZH2008.5"));
  fs::deleteFile(dataFilePath("lbfs"));
  ReadOnlyFiles readOnly({"lbfs"});
  dialogs->expectAsk(QStringLiteral("文件不能打开：lbfs，本次操作未完成。"), Answer::Ok);
  start();
}

TEST_F(StartupTest, SetUpCreatesEveryStartMonthFileWithDefaults) {
  MainWindow& main = startAndLogIn();
  setUpMonth("2008.05");
  EXPECT_EQ(main.SetupState, 0);
  EXPECT_EQ(dataFiles(), (QStringList{"CB2008.5", "CHB2008.5", "CHD2008.5", "CHM2008.5", "GX2008.5", "GZC2008.5",
                                      "HG2008.5", "PZ2008.5", "ZH2008.5", "gxfs", "gzfy", "lbfs", "lpfs"}));
  const auto r1 = lbfs(1);
  EXPECT_EQ(r1.PeriodYear, 2008);
  EXPECT_EQ(r1.PeriodMonth, 5);
  EXPECT_EQ(r1.SettingValue, 1);
  EXPECT_EQ(r1.PeriodAccountCount, 44);
  EXPECT_EQ(dataFile("ZH2008.5").size(), 4214);
  EXPECT_EQ(dataFile("CB2008.5").size(), 25004);
  EXPECT_EQ(dataFile("GX2008.5").size(), 61317);
  for (const char* list : {"gzfy", "lpfs", "gxfs"}) EXPECT_GT(dataFile(list).size(), 0) << list;
  const auto gz = AssetPeriodRecord::decode(dataFile("gzfy").left(98));
  EXPECT_EQ(gz.PeriodYear, 2008);
  EXPECT_EQ(gz.FixedAssetPeriodCount, 1);
  EXPECT_EQ(gz.AdminPassword, QStringLiteral("      "));
  const Globals& g = G();
  EXPECT_EQ(g.AccountCount, 44);
  EXPECT_EQ(g.VoucherLineCount, 1);
  EXPECT_EQ(g.PayrollYear, 2008);
  EXPECT_EQ(g.InventoryMonth, 5);
  for (int no : {ZH_FILE, PZ_FILE, LBFS_FILE, GZFY_FILE, GZC_FILE, CB_FILE, LPFS_FILE, CHM_FILE, CHD_FILE, HG_FILE,
                 GX_FILE, GXFS_FILE, CHB_FILE})
    EXPECT_TRUE(files().isOpen(no)) << no;

  // A second set-up changes nothing.
  drive::trigger(&main, "cd152");
  EXPECT_EQ(lbfs(1).SettingValue, 1);

  exitProgram();
  EXPECT_EQ(dataFiles(), (QStringList{"CB2008.5", "GX2008.5", "ZH2008.5", "gxfs", "lbfs"}));

  // The next start opens the month again and gives the fixed-asset and inventory lists their record 1.
  startAndLogIn();
  EXPECT_EQ(vorn2().SetupState, 0);
  EXPECT_EQ(g.CurrentYear, 2008);
  EXPECT_EQ(g.CurrentMonth, 5);
  EXPECT_EQ(g.AccountCount, 44);
  EXPECT_EQ(g.FixedAssetPeriodCount, 1);
  EXPECT_EQ(g.FixedAssetMonth, 5);
  EXPECT_EQ(g.InventoryPeriodCount, 1);
  EXPECT_EQ(vorn2().PayrollListCreated, 0);
  EXPECT_EQ(dataFile("GX2008.5").size(), 61317);
}

TEST_F(StartupTest, StartMonthAnswers) {
  struct Case {
    const char* answer;
    int month;  // 0: refused
  } cases[] = {{"2008.05", 5},   {"2008.5", 5},     {"2008-5", 5},      {"200805", 5},    {" 2008.05 ", 5},
               {"２００８．０５", 5}, {"2005.1", 1},     {"2198.12", 12},    {"2004.12", 0},   {"2199.01", 0},
               {"2008.00", 0},   {"2008.13", 0},    {"", 0},            {"abc", 0},       {"2008.1a", 0},
               {"2008,05", 0},   {"2008。05", 0},   {"2008，05", 0},    {"2008.5.5", 0},  {"2008.123", 0},
               {"2008 05", 0},   {"20085", 0},      {"08.05", 0},       {"2008.", 0}};
  for (const Case& c : cases) {
    int y = 0, m = 0;
    const bool ok = parseStartMonth(QString::fromUtf8(c.answer), &y, &m);
    EXPECT_EQ(ok, c.month != 0) << c.answer;
    if (ok) {
      EXPECT_EQ(m, c.month) << c.answer;
    }
  }
}

// An answer the set-up does not take is refused with a notice naming what it takes; a cancelled one ends quietly.
TEST_F(StartupTest, RefusedOrCancelledStartMonthWritesNothing) {
  MainWindow& main = startAndLogIn();
  const QByteArray before = dataFile("lbfs");
  for (const char* answer : {"2004.12", "2008,05", "2008.5.5"}) {
    main.wz1->hide();
    setUpMonth(QString::fromUtf8(answer));
    EXPECT_TRUE(main.wz1->isVisibleTo(&main)) << answer;
    EXPECT_EQ(main.wz1->text(), QStringLiteral("启用年月取2005.01至2198.12，如2008.05；所输入的未取")) << answer;
  }
  QString why;
  EXPECT_TRUE(screen::fitsWhole(main.wz1, main.wz1->text(), &why)) << why.toStdString();
  screen::savePicture(&main, QStringLiteral("start-month-refused"));
  main.wz1->hide();
  setUpMonth("");
  EXPECT_FALSE(main.wz1->isVisibleTo(&main));
  EXPECT_EQ(vorn2().SetupState, 99);
  EXPECT_EQ(dataFile("lbfs"), before);
  EXPECT_EQ(dataFiles(), QStringList{"lbfs"});
}

TEST_F(StartupTest, MissingPayrollListGetsTheDefaultDefinitionAtStart) {
  startAndLogIn();
  setUpMonth("2008.05");
  exitProgram();
  fs::deleteFile(dataFilePath("gxfs"));
  fs::deleteFile(dataFilePath("GX2008.5"));
  startAndLogIn();
  EXPECT_EQ(vorn2().PayrollListCreated, -2);
  EXPECT_EQ(dataFile("GX2008.5").size(), 61317);
  const auto p = PayrollPeriodRecord::decode(dataFile("gxfs").left(73));
  EXPECT_EQ(p.PeriodCountOrPending, 1);
  EXPECT_EQ(p.PeriodYear, 2008);
  EXPECT_EQ(p.NameText, QStringLiteral("      "));
}

TEST_F(StartupTest, ListWithEarlierMonthsKeepsItsHistoryAtExit) {
  startAndLogIn();
  setUpMonth("2008.05");
  // A second fixed-asset month with a stored administrator password; the month in use holds nothing.
  updateRecord<AssetPeriodRecord>(GZFY_FILE, 1, [](AssetPeriodRecord& r) {
    r.FixedAssetPeriodCount = 2;
    r.AdminPassword = "secret";
  });
  updateRecord<AssetPeriodRecord>(GZFY_FILE, 2, [](AssetPeriodRecord& r) {
    r.PeriodYear = 2008;
    r.PeriodMonth = 6;
  });
  G().FixedAssetPeriodCount = 2;
  exitProgram();
  EXPECT_TRUE(dataFileExists("gzfy"));
  EXPECT_FALSE(dataFileExists("GZC2008.5"));
}

TEST_F(StartupTest, PurgeDeletesMonthsOlderThanTheRetention) {
  // Thirty accounting months from July 2008 to December 2010, retention one year.
  FileSystemObject::CreateFolder(dataFolder());
  files().open(LBFS_FILE, dataFilePath("lbfs"), 144);
  for (int t = 1; t <= 30; ++t) {
    AccountingPeriodRecord r = readRecord<AccountingPeriodRecord>(LBFS_FILE, t);
    const int m = 7 + (t - 1);
    r.PeriodYear = 2008 + (m - 1) / 12;
    r.PeriodMonth = (m - 1) % 12 + 1;
    r.PeriodAccountCount = 5;
    r.PeriodVoucherCount = 9;
    if (t == 1) {
      r.SettingValue = 30;
      r.Password = "      ";
    }
    if (t == 4) r.SettingValue = 1;  // accounting retention
    writeRecord(LBFS_FILE, t, r);
    for (const char* prefix : {"ZH", "PZ", "CB", "HG"}) {
      QFile f(monthFilePath(prefix, r.PeriodYear, r.PeriodMonth));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("x");
    }
  }
  files().closeAll();
  // The month in use's files hold no whole record: its counts are taken from them, and said.
  dialogs->expectAsk(QStringLiteral("记录数与文件不符：ZH2010.12，已按文件中的记录更正。 "
                                    "记录数与文件不符：PZ2010.12，已按文件中的记录更正。"),
                     Answer::Ok);
  startAndLogIn();
  EXPECT_EQ(G().CurrentYear, 2010);
  EXPECT_EQ(G().CurrentMonth, 12);
  for (int t = 1; t <= 30; ++t) {
    const auto r = lbfs(t);
    const bool purged = r.PeriodYear == 2008;
    for (const char* prefix : {"ZH", "PZ", "CB", "HG"})
      EXPECT_EQ(QFile::exists(monthFilePath(prefix, r.PeriodYear, r.PeriodMonth)), !purged) << prefix << t;
    EXPECT_EQ(r.PeriodAccountCount, purged ? 0 : 5) << t;
    EXPECT_EQ(r.PeriodVoucherCount, purged ? 0 : 9) << t;
    EXPECT_EQ(r.PeriodYear, 2008 + (7 + t - 2) / 12) << "the period record stays";
  }
}

// The exit's deletions of the files a month holds nothing in, and the start's purge of the months past the
// retention, stopped by a kill at any disk operation: the next start puts the folder back to exactly the files
// before the command or after it, each deleted file with the count that goes with it.
TEST_F(StartupTest, TheDeletionsOfTheExitAndThePurgeAreWholeOrNotAtAll) {
  const struct {
    const char* name;
    std::function<void()> folder;  // the folder the command meets
    std::function<void()> begin;   // the run up to the command
    std::function<void()> command;
  } rows[] = {
      {"the exit after a month was set up", [this] {
         startAndLogIn();
         setUpMonth("2008.05");
       }, [this] { startAndLogIn(); }, [this] { exitProgram(); }},
      {"the exit after 凭证预处理 (its provisional accounts go)", [this] {
         startAndLogIn();
         setUpMonth("2008.05");
       }, [this] {
         startAndLogIn();
         dialogs->expectAsk(QStringLiteral("上月余额尚未结转而要进行本月凭证处理时使用此方式"), Answer::Yes);
         drive::trigger(&vorn2(), "cd263");
         ASSERT_EQ(G().PreprocessMode, -1);
         ASSERT_TRUE(dataFileExists("ZH2008.6"));
       }, [this] { exitProgram(); }},
      {"the start that purges two months", [this] { setUpWithHistory(); }, [this] { start(); },
       [] { drive::click(vorn1().an1); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (FileSystemObject::FolderExists(dataFolder())) restoreFolder({});
    row.folder();
    files().closeAll();
    const DataFolder folder = folderSnapshot();
    row.begin();
    const DataFolder before = folderSnapshot();
    int operations = 0;
    {
      DiskOperations count;
      row.command();
      operations = count.count();
    }
    files().closeAll();
    const DataFolder after = folderSnapshot();
    ASSERT_NE(after, before);
    for (int dieAt = 1; dieAt <= operations; ++dieAt) {
      SCOPED_TRACE(dieAt);
      restoreFolder(folder);
      row.begin();
      ASSERT_TRUE(runStoppedAt(dieAt, row.command));
      EXPECT_EQ(putBackOfANewRun(), QString());
      const DataFolder now = folderSnapshot();
      EXPECT_TRUE(now == before || now == after) << QStringList(now.keys()).join(' ').toStdString();
    }
  }
}

// A start while the books wait for a journal to be put back (a file it names refuses writing) changes nothing:
// no month purged, no voucher posted whose posting is due, no mark of another month removed. It says only that the
// books wait, and opens the month for reading. The next start, the file writable again, puts the journal back and
// does the rest.
TEST_F(StartupTest, AStartWhileTheBooksWaitChangesNothing) {
  setUpWithHistory();
  // A voucher of May whose posting the voucher window's exit could not make, and a mark an earlier month left.
  files().open(LBFS_FILE, dataFilePath("lbfs"), reclen::LBFS);
  files().open(PZ_FILE, dataFilePath("PZ2008.5"), reclen::PZ);
  for (int k = 1; k <= 2; ++k) {
    VoucherLineRecord r;
    r.VoucherDay = 15;
    r.VoucherMonth = 5;
    r.VoucherNumber = 1;
    r.AccountCode = k == 1 ? "101" : "102";
    (k == 1 ? r.Debit : r.Credit) = 100;
    writeRecord(PZ_FILE, k, r);
  }
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 19, [](AccountingPeriodRecord& r) { r.PeriodVoucherCount = 3; });
  files().closeAll();
  for (const char* mark : {"PZJ2008.5", "PZJ2008.4"}) {
    QFile f(dataFilePath(QString::fromLatin1(mark)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // A command that a kill stopped after it wrote into an earlier month.
  startWhileTheBooksWait("CB2007.6");
  SaidInBoxes said;
  startAndLogIn();
  EXPECT_EQ(said.said.join(QLatin1Char(' ')), QStringLiteral("已删除其他月份的记账标记：PZJ2008.4。"));
  EXPECT_DOUBLE_EQ(account("101").MonthDebit, 100) << "the posting due made";
  files().closeAll();
  EXPECT_EQ(dataFile("CB2007.6"), QByteArray("x"));
  for (const char* gone : {"ZH2006.11", "PZ2006.12", "PZJ2008.5", "PZJ2008.4", "xrrz"})
    EXPECT_FALSE(dataFileExists(QString::fromLatin1(gone))) << gone;
}

// The same after an ordinary exit, which removed the month's empty files and the period lists of systems that
// hold nothing: the start makes none of them while the books wait, those systems stay shut for the run, and the
// month opens for reading all the same.
TEST_F(StartupTest, AStartWhileTheBooksWaitMakesNoFileAndOpensTheMonth) {
  startAndLogIn();
  setUpMonth("2008.05");
  exitProgram();
  ASSERT_FALSE(dataFileExists("gzfy"));
  startWhileTheBooksWait("CB2008.5");
  EXPECT_EQ(G().FixedAssetPeriodCount, 0) << "a list the start would have to make stays shut";
  MainWindow& main = startAndLogIn();
  EXPECT_EQ(main.SetupState, 0);
  EXPECT_EQ(G().FixedAssetPeriodCount, 1);
  files().closeAll();
  EXPECT_FALSE(dataFileExists(WriteJournal::fileName()));
}

TEST_F(StartupTest, LoginPasswordIsComparedInItsStoredForm) {
  startAndLogIn();
  setUpMonth("2008.05");
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& r) {
    r.Password = "abc";
    r.NameText = QStringLiteral("某某大学财务处");
  });
  exitProgram();
  struct Case {
    QString typed;
    bool opens;
  } cases[] = {{"abc", true}, {"abc   ", true}, {"ABC", false}, {"abcd", false}, {"", false}};
  for (const Case& c : cases) {
    LoginWindow& login = start();
    EXPECT_EQ(Trim(login.bq1->text()), QStringLiteral("某某大学财务处"));
    drive::type(login.mm3, c.typed);
    drive::enter(login.mm3);
    EXPECT_EQ(vorn2().isVisible(), c.opens) << c.typed.toStdString();
    EXPECT_EQ(login.mm3->text(), QString());
  }
  LoginWindow& login = start();
  drive::type(login.mm3, "abcdefg");
  EXPECT_EQ(login.mm3->text(), QStringLiteral("abcdef"));
  EXPECT_EQ(login.mm3->displayText(), QStringLiteral("******"));  // one "*" per typed character, at once
}

// A chart written as deletions leave it: a blank record at the count and, past it, an account deleted earlier
// with its opening balance. The count stands: nothing is said, the deleted account stays deleted, the trial
// balance still balances, and the next account is written at the count.
TEST_F(StartupTest, AnAccountPastTheChartsCountStaysDeleted) {
  startWithMonth();
  const int count = G().AccountCount;
  const std::array<double, 6> totals = summary::accountTable(summary::AccountTable, QString()).totals;
  exitProgram();
  AccountRecord blank;
  blank.JournalFlag = blank.ManagedFlag = QStringLiteral(" ");
  AccountRecord deleted;
  deleted.AccountCode = QStringLiteral("999");
  deleted.AccountName = QStringLiteral("旧账户");
  deleted.OpeningDebit = deleted.ClosingDebit = 123;
  deleted.JournalFlag = deleted.ManagedFlag = QStringLiteral(" ");
  QFile zh(dataFilePath(QStringLiteral("ZH2008.5")));
  ASSERT_TRUE(zh.open(QIODevice::ReadWrite));
  ASSERT_EQ(zh.size(), qint64(count - 1) * AccountRecord::Length);
  zh.seek(zh.size());
  zh.write(blank.encode() + deleted.encode());
  zh.close();

  startAndLogIn();  // a question the script does not expect fails the test
  EXPECT_EQ(G().AccountCount, count);
  drive::trigger(&vorn2(), QStringLiteral("cd11"));
  EXPECT_EQ(vorn3().Li1->count(), count - 1);
  EXPECT_EQ(summary::accountTable(summary::AccountTable, QString()).totals, totals);

  drive::setText(vorn3().wb2, QStringLiteral("998"));
  drive::enter(vorn3().wb2);
  drive::click(vorn3().an1);
  EXPECT_EQ(G().AccountCount, count + 1);
  EXPECT_EQ(account(QStringLiteral("998")).OpeningDebit, 0);
  const QByteArray file = dataFile(QStringLiteral("ZH2008.5"));
  EXPECT_EQ(file.mid(qsizetype(count) * AccountRecord::Length, AccountRecord::Length), deleted.encode())
      << "the leftover past the new count stays as it was";
}

}  // namespace
