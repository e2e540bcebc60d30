// The program's command guard with the write journal under it: a refused command leaves every file as before and
// says "本次操作未保存"; what a command inside it had done stays and the refusal says "本次操作未完成"; a command
// whose writes cannot go back leaves its journal for the next start; the posting mark goes only with a command
// that is done.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "common/file_guard.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/write_journal.h"
#include "store/file_notes.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/twin_file.h"
#include "support/app_fixture.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"
#include "vouchers/posting_due.h"

namespace {

constexpr int Len = 4;

class CommandGuardTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    FileSystemObject::CreateFolder(dataFolder());
    put("PZ2008.5", "abcdefgh");
    put("ZH2008.5", "wxyz");
    before_ = folderSnapshot();
    open();
  }
  static void put(const QString& name, const QByteArray& bytes) {
    QFile f(dataFilePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static void open() {
    files().open(PZ_FILE, dataFilePath("PZ2008.5"), Len);
    files().open(ZH_FILE, dataFilePath("ZH2008.5"), Len);
  }
  [[noreturn]] static void refuse() { throw FileError(FileError::Write, dataFilePath("ZH2008.5"), FileError::DiskFull); }
  // The folder as a new run finds it after its start.
  static DataFolder afterTheNextStart() {
    files().closeAll();
    WriteJournal::forgetRun();
    tidyAfterStoppedCommands();
    takeFileLines();
    return folderSnapshot();
  }

  DataFolder before_;
};

TEST_F(CommandGuardTest, ARefusedCommandKeepsOnlyWhatCommandsInsideItHadDone) {
  const QString unsaved = QStringLiteral("文件不能写入：ZH2008.5，磁盘已满，本次操作未保存。");
  const QString undone = QStringLiteral("文件不能写入：ZH2008.5，磁盘已满，本次操作未完成。");
  const struct {
    const char* name;
    std::function<void()> command;
    QString said;
    QByteArray pz, zh;  // the files afterwards
  } cases[] = {
      {"its own writes, in place and past a file's end", [] {
         files().write(PZ_FILE, 1, "ABCD");
         files().write(ZH_FILE, 2, "5678");
         refuse();
       }, unsaved, "abcdefgh", "wxyz"},
      {"a part of it, kept, then its own writes", [] {
         {
           WriteJournal part;
           files().write(PZ_FILE, 2, "EFGH");
           part.keep();
         }
         files().write(ZH_FILE, 1, "WXYZ");
         refuse();
       }, unsaved, "abcdefgh", "wxyz"},
      {"a command inside that changed nothing (a focus leaving)", [] {
         files().write(PZ_FILE, 1, "ABCD");
         EXPECT_EQ(runCommand([] {}), QString());
         refuse();
       }, unsaved, "abcdefgh", "wxyz"},
      {"a command inside that was done, then its own writes", [] {
         EXPECT_EQ(runCommand([] { files().write(PZ_FILE, 2, "EFGH"); }), QString());
         files().write(ZH_FILE, 1, "WXYZ");
         refuse();
       }, undone, "abcdEFGH", "wxyz"},
      {"a command inside that was refused", [&unsaved] {
         EXPECT_EQ(runCommand([] {
                     files().write(PZ_FILE, 2, "EFGH");
                     refuse();
                   }),
                   unsaved);
         files().write(ZH_FILE, 1, "WXYZ");
         refuse();
       }, unsaved, "abcdefgh", "wxyz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    files().closeAll();
    restoreFolder(before_);
    open();
    bool refused = false;
    EXPECT_EQ(runCommand(c.command, &refused), c.said);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(WriteJournal::stuck());
    files().closeAll();
    EXPECT_EQ(dataFile("PZ2008.5"), c.pz);
    EXPECT_EQ(dataFile("ZH2008.5"), c.zh);
    EXPECT_FALSE(dataFileExists(WriteJournal::fileName())) << "the command is over";
    EXPECT_TRUE(afterTheNextStart() == folderSnapshot()) << "the next start takes nothing back";
  }
}

// Writes that cannot go back (the file refuses them now) leave the journal: the books wait, the window says so,
// and the next start puts them back.
TEST_F(CommandGuardTest, ACommandWhoseWritesCannotGoBackLeavesItsJournalForTheNextStart) {
  QString said;
  {
    ReadOnlyFiles readOnly({"PZ2008.5"});  // opened before: its writes go, its put-back does not
    said = runCommand([] {
      files().write(PZ_FILE, 1, "ABCD");
      refuse();
    });
  }
  EXPECT_TRUE(WriteJournal::stuck());
  EXPECT_EQ(said, QStringLiteral("文件不能写入：PZ2008.5，中断的修改未能撤回，下次启动时撤回；账簿暂不能修改。"));
  EXPECT_TRUE(dataFileExists(WriteJournal::fileName()));
  EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("ABCDefgh"));
  EXPECT_EQ(runCommand([] { files().write(ZH_FILE, 1, "WXYZ"); }), said) << "the books wait";
  EXPECT_TRUE(afterTheNextStart() == before_);
}

// The posting mark owes the posting: it goes once the command that posted is done, never with one refused.
TEST_F(CommandGuardTest, ThePostingMarkGoesOnlyWithACommandThatIsDone) {
  G().CurrentYear = 2008;
  G().CurrentMonth = 5;
  for (const bool refusedLater : {true, false}) {
    SCOPED_TRACE(refusedLater ? "refused after the posting" : "done");
    put("PZJ2008.5", "");
    runCommand([refusedLater] {
      files().write(ZH_FILE, 1, "WXYZ");  // the posting
      posting_due::clear();
      EXPECT_TRUE(posting_due::isDue()) << "not before the command is done";
      if (refusedLater) refuse();
    });
    EXPECT_EQ(posting_due::isDue(), refusedLater);
  }
}

}  // namespace
