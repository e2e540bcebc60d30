// The shared layer of sound writing: checked record files, whole-file rewrites through a twin, counts taken
// from their file, deletion of files that hold nothing, and damaged amounts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <unistd.h>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/file_system.h"
#include "platform/record_file.h"
#include "platform/write_journal.h"
#include "store/compaction.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/empty_files.h"
#include "store/file_notes.h"
#include "store/files.h"
#include "store/paths.h"
#include "store/record_types.h"
#include "store/twin_file.h"
#include "support/app_fixture.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"

namespace {

constexpr int Len = 4;

class FileFailuresTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    FileSystemObject::CreateFolder(dataFolder());
  }
  static void put(const QString& name, const QByteArray& bytes) {
    QFile f(dataFilePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

TEST_F(FileFailuresTest, ARefusedWriteThrowsNamingTheFileAndAFolderInPlaceOfAFileIsNotOpened) {
  put("PZ2008.5", "abcd");
  {
    ReadOnlyFiles readOnly({"PZ2008.5"});
    RecordFile f;
    ASSERT_TRUE(f.open(dataFilePath("PZ2008.5"), Len));
    EXPECT_TRUE(f.isReadOnly());
    EXPECT_EQ(f.read(1), QByteArray("abcd"));  // a read-only file still reads
    try {
      f.write(2, "efgh");
      FAIL() << "the write was not refused";
    } catch (const FileError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("文件不能写入：PZ2008.5，本次操作未保存。"));
    }
  }
  EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("abcd"));

  // A folder or a pipe in place of a file is no file of records, and opening it never waits.
  QDir().mkdir(dataFilePath("ZH2008.5"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dataFilePath("CB2008.5")).constData(), 0644), 0);
  for (const char* name : {"ZH2008.5", "CB2008.5"}) {
    SCOPED_TRACE(name);
    RecordFile other;
    EXPECT_FALSE(other.open(dataFilePath(name), Len));
    EXPECT_THROW(other.read(1), FileError);
    EXPECT_THROW(other.write(1, "x"), FileError);
  }
}

TEST_F(FileFailuresTest, AFullDiskWritesWhatFitsAndFails) {
  put("PZ2008.5", "abcd");
  RecordFile f;
  ASSERT_TRUE(f.open(dataFilePath("PZ2008.5"), Len));
  FullDisk disk(2);
  EXPECT_NO_THROW(f.write(1, "wxyz"));  // inside the file: no new space needed
  EXPECT_THROW(f.writeRange(2, "efghijkl"), FileError);
  EXPECT_TRUE(disk.refused());
  EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("wxyzef"));
}

TEST_F(FileFailuresTest, AFailedRewriteKeepsTheFileAndRemovesTheTwin) {
  put("PZ2008.5", "abcdefgh");
  files().open(PZ_FILE, dataFilePath("PZ2008.5"), Len);
  for (long long room : {0LL, 5LL}) {
    FullDisk disk(room);
    try {
      replaceOpenFile(PZ_FILE, "1234567890ab");
      FAIL() << "the rewrite did not fail";
    } catch (const FileError& e) {
      EXPECT_EQ(e.fileName(), QStringLiteral("PZ2008.5"));
    }
    EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("abcdefgh"));
    EXPECT_FALSE(dataFileExists("PZB2008.5"));
    EXPECT_EQ(files().read(PZ_FILE, 2), QByteArray("efgh"));  // reopened under its number
  }
  // A folder in the twin's place stops the rewrite: it is the twin that is named.
  QDir().mkdir(dataFilePath("PZB2008.5"));
  try {
    replaceOpenFile(PZ_FILE, "1234");
    ADD_FAILURE() << "the rewrite did not fail";
  } catch (const FileError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("文件不能写入：PZB2008.5，本次操作未保存。"));
  }
  EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("abcdefgh"));
  QDir().rmdir(dataFilePath("PZB2008.5"));
  replaceOpenFile(PZ_FILE, "1234");
  EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("1234"));
  EXPECT_EQ(twinPathOf(dataFilePath("GZC2008.12")), dataFilePath("GZCB2008.12"));
  EXPECT_EQ(twinPathOf(dataFilePath("lbfs")), dataFilePath("lbfsB"));
}

// Records rewritten in place through the file's aside copy: whole when the disk takes them; a write cut short
// where overwrites need room, whose putting back fails too, leaves the aside copy, and the next start puts the
// old records back, as long as the file still holds the old or the new ones there.
TEST_F(FileFailuresTest, ARewriteInPlaceIsWholeOrPutBackAtTheNextStart) {
  constexpr int L = 16;
  const QByteArray a(L, 'a'), b(L, 'b'), c(L, 'c'), x(L, 'x'), y(L, 'y');
  auto openWith = [](const QByteArray& bytes) {
    files().closeAll();
    put("PZ2008.5", bytes);
    files().open(PZ_FILE, dataFilePath("PZ2008.5"), L);
  };
  openWith(a + b + c);
  rewriteInPlace(PZ_FILE, 2, x + y);
  EXPECT_EQ(dataFile("PZ2008.5"), a + x + y);
  EXPECT_FALSE(dataFileExists("PZA2008.5"));
  EXPECT_EQ(asidePathOf(dataFilePath("PZ2008.12")), dataFilePath("PZA2008.12"));

  // Room for the aside copy (two header records, the two old and the two new records) and half a new record.
  auto cutWrite = [&] {
    openWith(a + b + c);
    FullDisk disk(6 * L + L / 2, Overwrites::NeedRoom);
    try {
      rewriteInPlace(PZ_FILE, 2, x + y);
      ADD_FAILURE() << "the write was not cut";
    } catch (const FileError& e) {
      EXPECT_EQ(e.fileName(), QStringLiteral("PZ2008.5"));
    }
    files().closeAll();
  };
  cutWrite();
  EXPECT_EQ(dataFile("PZ2008.5"), a + x.left(L / 2) + b.mid(L / 2) + c) << "cut, and not put back";
  const QByteArray cut = a + x.left(L / 2) + b.mid(L / 2) + c;
  // An aside copy whose bytes changed since: `at` is where, from the end.
  auto changeCopy = [this](int fromEnd) {
    QByteArray copy = dataFile("PZA2008.5");
    copy[copy.size() - fromEnd] = char(copy[copy.size() - fromEnd] ^ 0x55);
    put("PZA2008.5", copy);
  };
  const QString damaged = QStringLiteral("暂存文件已损坏：PZA2008.5，未写回，已改名为PZA2008.5.损坏。");
  const QString cutShort = QStringLiteral("暂存文件不完整：PZA2008.5，未写回，已改名为PZA2008.5.损坏。");
  const struct {
    const char* name;
    std::function<void()> then;  // what happened to the folder before the next start
    QByteArray after;            // the file after it
    QString said;                // the line the start notes
  } cases[] = {
      {"as the cut write left it", [] {}, a + b + c, {}},
      {"the new records whole (a kill before the aside copy went)", [&] { put("PZ2008.5", a + x + y); }, a + b + c, {}},
      {"the old records", [&] { put("PZ2008.5", a + b + c); }, a + b + c, {}},
      {"rewritten whole since", [&] { put("PZ2008.5", a + c); }, a + c, {}},
      {"the aside copy empty (a kill before it was written)", [&] {
         put("PZ2008.5", a + b + c);
         put("PZA2008.5", {});
       }, a + b + c, {}},
      {"the aside copy cut short (a kill while it was written)", [&] {
         put("PZ2008.5", a + b + c);
         put("PZA2008.5", dataFile("PZA2008.5").left(2 * L));
       }, a + b + c, cutShort},
      {"the aside copy cut inside its header", [&] { put("PZA2008.5", dataFile("PZA2008.5").left(7)); }, cut, cutShort},
      {"another first record in the header", [&] {
         QByteArray copy = dataFile("PZA2008.5");
         copy[0] = 1;  // record 1 in place of record 2, the check as it was
         put("PZA2008.5", copy);
       }, cut, damaged},
      {"other bytes among the old records", [&] { changeCopy(2 * L + 3); }, cut, damaged},
      {"other bytes among the new records", [&] { changeCopy(1); }, cut, damaged},
      {"a record more than the header says", [&] { put("PZA2008.5", dataFile("PZA2008.5") + a); }, cut, damaged},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    fs::deleteFile(dataFilePath("PZA2008.5.损坏"));
    cutWrite();
    ASSERT_TRUE(dataFileExists("PZA2008.5"));
    k.then();
    const QByteArray copy = dataFile("PZA2008.5");
    takeFileLines();
    tidyAfterStoppedCommands();
    EXPECT_EQ(dataFile("PZ2008.5"), k.after);
    EXPECT_FALSE(dataFileExists("PZA2008.5"));
    EXPECT_EQ(takeFileLines(), k.said);
    // A copy that does not hold is kept, whole, under the name the line gives.
    EXPECT_EQ(dataFileExists("PZA2008.5.损坏"), !k.said.isEmpty());
    if (!k.said.isEmpty()) {
      EXPECT_EQ(dataFile("PZA2008.5.损坏"), copy);
    }
  }

  // A put-back that cannot finish is said, and the copy stays for the next start.
  cutWrite();
  {
    ReadOnlyFiles readOnly({"PZ2008.5"});
    takeFileLines();
    tidyAfterStoppedCommands();
    EXPECT_EQ(takeFileLines(), QStringLiteral("文件不能写入：PZ2008.5，中断的修改未能撤回，下次启动时撤回。"));
    EXPECT_TRUE(dataFileExists("PZA2008.5"));
    // Nor is a new change made over the half-made one.
    files().open(PZ_FILE, dataFilePath("PZ2008.5"), L);
    EXPECT_THROW(rewriteInPlace(PZ_FILE, 1, y), FileError);
    files().closeAll();
  }
  tidyAfterStoppedCommands();
  EXPECT_EQ(dataFile("PZ2008.5"), a + b + c);

  // An entry in the aside copy's place that cannot be removed is named when it stops a change.
  openWith(a + b + c);
  QDir().mkdir(dataFilePath("PZA2008.5"));
  try {
    rewriteInPlace(PZ_FILE, 2, x);
    ADD_FAILURE() << "the change was made";
  } catch (const FileError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("文件不能写入：PZA2008.5，本次操作未保存。"));
  }
  EXPECT_EQ(dataFile("PZ2008.5"), a + b + c);
}

// Twins a stopped command left go at the next start; the files of the data do not.
TEST_F(FileFailuresTest, TheStartRemovesLeftoverTwins) {
  const QStringList twins = {"PZB2008.5", "ZHB2008.5", "CBB2008.5", "GZCB2008.5", "CHBB2008.5", "GXB2009.1",
                             "BHD2008.5", "BHM2008.5", "lbfsB", "gzfyB", "lpfsB", "gxfsB"};
  const QStringList data = {"CHB2008.5", "CB2008.5", "PZ2008.5", "PZA2008.5.损坏", "lbfs"};
  for (const QString& name : twins + data) put(name, "abcd");
  tidyAfterStoppedCommands();
  for (const QString& name : twins) EXPECT_FALSE(dataFileExists(name)) << name.toStdString();
  for (const QString& name : data) EXPECT_TRUE(dataFileExists(name)) << name.toStdString();
}

TEST_F(FileFailuresTest, NewFilesGoAgainUnlessKept) {
  put("PZ2008.6", "ahea");
  {
    NewFiles written;
    written.create(dataFilePath("ZH2008.6"), Len, "abcd");
    written.open(dataFilePath("PZ2008.6"), Len);
  }
  EXPECT_FALSE(dataFileExists("ZH2008.6"));
  EXPECT_EQ(dataFile("PZ2008.6"), QByteArray("ahea"));  // an existing file is never removed
  {
    NewFiles written;
    written.create(dataFilePath("ZH2008.6"), Len, "abcd");
    written.flushAndClose();
    written.keep();
  }
  EXPECT_EQ(dataFile("ZH2008.6"), QByteArray("abcd"));
  // A file of the books made anew over one that is there (the accounts pre-processing wrote) goes through the
  // command's journal: the command refused, the old file is back whole.
  put("ZH2008.6", "prep");
  {
    WriteJournal journal;
    NewFiles written;
    written.create(dataFilePath("ZH2008.6"), Len, "abcdefgh");
  }
  EXPECT_EQ(dataFile("ZH2008.6"), QByteArray("prep"));
  EXPECT_FALSE(dataFileExists(WriteJournal::fileName()));
}

TEST_F(FileFailuresTest, ACountWithinItsFileStandsAndOneThatCannotBeRightIsTakenFromTheFile) {
  // Three records, the last one blank.
  put("PZ2008.5", QByteArray("abcd") + QByteArray("ef\0\0", 4) + QByteArray("    "));
  RecordFile f;
  ASSERT_TRUE(f.open(dataFilePath("PZ2008.5"), Len));
  auto ownField = [](const char* r) { return r[2] != ' ' && r[2] != '\0'; };  // a list of its own field
  const struct {
    int stored;
    HoldsEntry holds;
    int first, expected;
    bool said;
  } cases[] = {
      {3, {}, 1, 3, false},      // past every entry
      {4, {}, 1, 4, false},      // the file's last record + 1: a blank entry below the count stays
      {2, {}, 1, 2, false},      // a leftover at the count is not an entry
      {1, {}, 1, 1, false},      // leftovers after the count neither
      {0, {}, 1, 3, true},       // 0 over entries
      {-1, {}, 1, 3, true},      // negative
      {5, {}, 1, 3, true},       // beyond the last whole record
      {32767, {}, 1, 3, true},   // far beyond: nothing is padded
      {0, ownField, 1, 2, true},
      {0, {}, 2, 3, true},       // a list from record 2
      {0, ownField, 2, 2, false},  // 0 over no entry of its own reads as its first record
      {1, ownField, 2, 2, false},  // below its first record
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " from " << c.first);
    takeFileLines();
    EXPECT_EQ(checkedCount(c.stored, f, c.holds, c.first), c.expected);
    // A count taken from the file is said once, naming the file.
    EXPECT_EQ(takeFileLines(), c.said ? QStringLiteral("记录数与文件不符：PZ2008.5，已按文件中的记录更正。") : QString());
  }

  RecordFile empty;
  ASSERT_TRUE(empty.open(dataFilePath("ZH2008.5"), Len));
  EXPECT_EQ(checkedCount(0, empty), 1);
  EXPECT_EQ(takeFileLines(), QString());
  EXPECT_EQ(checkedCount(44, empty), 1);
  EXPECT_EQ(takeFileLines(), QStringLiteral("记录数与文件不符：ZH2008.5，已按文件中的记录更正。"));
  // A file that could not be opened decides nothing.
  RecordFile closed;
  EXPECT_EQ(checkedCount(7, closed), 7);
  EXPECT_EQ(checkedCount(0, closed, {}, 2), 2);
}

TEST_F(FileFailuresTest, OnlyAFileThatHoldsNothingIsDeleted) {
  put("A", "");
  put("B", QByteArray("    ") + QByteArray(4, '\0'));
  put("C", QByteArray("   x"));
  put("D", QByteArray("  ", 2));  // a record cut short, blank
  EXPECT_TRUE(deleteIfEmpty(dataFilePath("A"), Len));
  EXPECT_TRUE(deleteIfEmpty(dataFilePath("B"), Len));
  EXPECT_FALSE(deleteIfEmpty(dataFilePath("C"), Len));
  EXPECT_TRUE(deleteIfEmpty(dataFilePath("D"), Len));
  EXPECT_FALSE(deleteIfEmpty(dataFilePath("missing"), Len));
  EXPECT_TRUE(dataFileExists("C"));
  QDir().mkdir(dataFilePath("E"));
  EXPECT_FALSE(deleteIfEmpty(dataFilePath("E"), Len));
  EXPECT_TRUE(FileSystemObject::FolderExists(dataFilePath("E")));
}

TEST_F(FileFailuresTest, ANonFiniteAmountReadsAsZeroAndIsReportedOnce) {
  VoucherLineRecord line;
  line.Debit = 12.5;
  QByteArray all = line.encode();
  line.Credit = std::numeric_limits<double>::quiet_NaN();
  all += line.encode();
  line.Credit = std::numeric_limits<double>::infinity();
  all += line.encode();
  EXPECT_EQ(VoucherLineRecord::decode(all.mid(VoucherLineRecord::Length, VoucherLineRecord::Length)).Credit, 0.0);
  EXPECT_EQ(codec::getDouble(all, 2 * VoucherLineRecord::Length + VoucherLineRecord::At::Credit), 0.0);
  noteDamagedAmounts<VoucherLineRecord>(all, dataFilePath("PZ2008.5"));
  EXPECT_EQ(takeDamageMessage(), QStringLiteral("金额数据已损坏：PZ2008.5 第2条记录，已按0计算。"));
  EXPECT_EQ(takeDamageMessage(), QString());
}

}  // namespace

// Every amount field of a chart record is looked at, and only a value that is not a finite number counts:
// the largest, the smallest and negative amounts are sound.
TEST_F(FileFailuresTest, EveryAmountFieldIsCheckedForDamage) {
  using Limits = std::numeric_limits<double>;
  const double damaged[] = {Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN(), -Limits::quiet_NaN(),
                            Limits::signaling_NaN()};
  const double sound[] = {0.0, -0.0, 12.5, -12.5, Limits::max(), -Limits::max(), Limits::denorm_min(), Limits::min()};
  for (size_t f = 0; f < AccountRecord::AmountFields.size(); ++f) {
    const int at = AccountRecord::AmountFields[f];
    for (double v : damaged) {
      QByteArray all = AccountRecord().encode() + AccountRecord().encode() + AccountRecord().encode();
      codec::setDouble(all, 1 * AccountRecord::Length + at, v);
      EXPECT_TRUE(hasDamagedAmount<AccountRecord>(all.constData() + AccountRecord::Length)) << f << " " << v;
      noteDamagedAmounts<AccountRecord>(all, dataFilePath("ZH2008.12"), 5);
      EXPECT_EQ(takeDamageMessage(), QStringLiteral("金额数据已损坏：ZH2008.12 第6条记录，已按0计算。")) << f << " " << v;
    }
    for (double v : sound) {
      QByteArray all = AccountRecord().encode();
      codec::setDouble(all, at, v);
      EXPECT_FALSE(hasDamagedAmount<AccountRecord>(all.constData())) << f << " " << v;
      noteDamagedAmounts<AccountRecord>(all, dataFilePath("ZH2008.12"));
      EXPECT_EQ(takeDamageMessage(), QString()) << f << " " << v;
    }
  }
}

// A command that fails puts back what it wrote: records written over, a file grown, a file replaced by a rename;
// a command that is done hands what it wrote to the command around it, which can still put it back.
TEST_F(FileFailuresTest, AFailedCommandPutsBackWhatItWrote) {
  put("PZ2008.5", "abcdefgh");
  put("ZH2008.5", "wxyz");
  files().open(PZ_FILE, dataFilePath("PZ2008.5"), Len);
  files().open(ZH_FILE, dataFilePath("ZH2008.5"), Len);
  auto command = [] {
    files().write(PZ_FILE, 2, "EFGH");
    files().file(PZ_FILE).writeRange(3, "ijklmnop");  // grows the file
    replaceOpenFile(ZH_FILE, "1234");
    files().write(ZH_FILE, 2, "5678");
  };
  {
    WriteJournal journal;
    command();
  }
  EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("abcdefgh"));
  EXPECT_EQ(dataFile("ZH2008.5"), QByteArray("wxyz"));
  EXPECT_EQ(files().read(ZH_FILE, 1), QByteArray("wxyz")) << "the file held open reads what it held";

  {
    WriteJournal outer;
    {
      WriteJournal inner;
      command();
      inner.keep();
    }
    EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("abcdEFGHijklmnop"));
    {
      WriteJournal failing;
      files().write(PZ_FILE, 1, "ABCD");
    }
    EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("abcdEFGHijklmnop")) << "only the failing command's write goes";
  }
  EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("abcdefgh"));
  EXPECT_EQ(dataFile("ZH2008.5"), QByteArray("wxyz"));

  {
    WriteJournal journal;
    command();
    journal.keep();
  }
  EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("abcdEFGHijklmnop"));
  EXPECT_EQ(dataFile("ZH2008.5"), QByteArray("12345678"));
}

// Writes over the same records, across the file's end and past it, a file replaced and a file made by a rename go
// back last first, each file cut back to the length it had before the write: the folder as it was, byte for byte.
// So after a failed command, and after a kill at any disk operation of the command (or after its last write,
// before keep) once the next start has put back what the journal holds; where the kill came while the journal
// took an entry, the entry cut short is left out. A kept command leaves no journal behind. A write across the
// file's end comes first in a row of its own, where no earlier write cuts the file back for it.
TEST_F(FileFailuresTest, AFailedOrKilledCommandPutsBackLastFirstAndAcrossTheFilesEnd) {
  const QByteArray nul4(4, '\0');
  const struct {
    const char* name;
    std::function<void()> writes;
    QByteArray kept;  // PZ after the command kept
  } rows[] = {
      {"across the end first", [] { files().file(PZ_FILE).writeRange(2, "IJKLmnop"); }, "abcdIJKLmnop"},
      {"past the end first", [] { files().write(PZ_FILE, 4, "yzyz"); }, "abcdefgh" + nul4 + "yzyz"},
      {"the same record, across the end, over everything, past the end", [] {
         files().write(PZ_FILE, 2, "EFGH");
         files().file(PZ_FILE).writeRange(2, "IJKLmnop");      // the same record again, and on past the end
         files().file(PZ_FILE).writeRange(1, "ABCDQRSTuvwx");  // over everything written so far
         files().write(PZ_FILE, 5, "yzyz");                    // past the end, zero bytes before it
       }, "ABCDQRSTuvwx" + nul4 + "yzyz"},
      {"a file replaced, then written across its end", [] {
         replaceOpenFile(PZ_FILE, "1234");
         files().file(PZ_FILE).writeRange(1, "56789012");
       }, "56789012"},
      {"a file deleted, then made anew by a rename", [] {
         fs::deleteBookFile(dataFilePath("PZ2008.5"));
         RecordFile twin;
         twin.open(dataFilePath("PZB2008.5"), Len);
         twin.write(1, "newm");
         twin.close();
         fs::renameFile(dataFilePath("PZB2008.5"), dataFilePath("PZ2008.5"));
       }, "newm"},
      {"a failed command inside, then more writes", [] {
         files().write(PZ_FILE, 1, "ABCD");
         {
           WriteJournal inner;  // fails: its writes go back at once
           files().write(PZ_FILE, 2, "EFGH");
           files().write(PZ_FILE, 3, "ijkl");
         }
         files().write(PZ_FILE, 4, "mnop");
       }, "ABCDefgh" + nul4 + "mnop"},
  };
  put("PZ2008.5", "abcdefgh");
  const DataFolder before = folderSnapshot();
  auto start = [] { files().open(PZ_FILE, dataFilePath("PZ2008.5"), Len); };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    restoreFolder(before);
    start();
    {
      WriteJournal journal;
      row.writes();
    }
    EXPECT_TRUE(folderSnapshot() == before) << "a failed command";
    EXPECT_EQ(files().read(PZ_FILE, 1), QByteArray("abcd")) << "the file held open reads what it held";

    QStringList operations;
    {
      DiskOperations count;
      WriteJournal journal;
      row.writes();
      journal.keep();
      operations = count.log();
    }
    EXPECT_EQ(dataFile("PZ2008.5"), row.kept);
    EXPECT_FALSE(dataFileExists(WriteJournal::fileName())) << "a kept command";

    for (int dieAt = 1; dieAt <= operations.size() + 1; ++dieAt) {
      SCOPED_TRACE(dieAt);
      restoreFolder(before);
      ASSERT_EQ(runInChild([&] {
                  start();
                  DiskOperations die(dieAt);
                  WriteJournal journal;
                  row.writes();
                  _exit(0);  // killed after its last write, before keep
                }),
                0);
      files().closeAll();
      // Killed just before a write that the journal's last entry protects: the same as killed while the journal
      // took that entry, whose last byte had not come.
      const bool entryBefore = dieAt >= 2 && dieAt <= operations.size() &&
                               operations[dieAt - 2] == QLatin1String("write xrrz") &&
                               operations[dieAt - 1] != QLatin1String("write xrrz");
      for (bool cut : {false, true}) {
        if (cut && !entryBefore) continue;
        const DataFolder killed = folderSnapshot();
        if (cut) {
          QFile journal(dataFilePath(WriteJournal::fileName()));
          ASSERT_TRUE(journal.resize(journal.size() - 1));
        }
        tidyAfterStoppedCommands();
        EXPECT_TRUE(folderSnapshot() == before) << (cut ? "the last entry cut short" : "killed");
        restoreFolder(killed);
      }
    }
  }
}

// A write journal that cannot be made or take its entry refuses the write it would protect, and nothing is
// written: a folder that takes no new files is named, a full disk names the file the write was for, never the
// journal; something in the journal's place (a journal nobody put back, a folder) is named.
TEST_F(FileFailuresTest, AJournalThatCannotBeMadeRefusesTheWriteAndIsNamed) {
  put("PZ2008.5", "abcdefgh");
  const DataFolder before = folderSnapshot();
  const QString full = QStringLiteral("文件不能写入：PZ2008.5，磁盘已满，本次操作未保存。");
  const QString inPlace = QStringLiteral("文件不能写入：xrrz，本次操作未保存。");
  const struct {
    const char* name;
    std::function<std::shared_ptr<void>()> fault;
    QString said;
  } rows[] = {
      {"read-only folder", [] { return std::make_shared<ReadOnlyFolder>(); },
       QStringLiteral("文件夹不能建立新文件：财务数据库，本次操作未保存。")},
      {"full disk", [] { return std::make_shared<FullDisk>(0); }, full},
      {"full disk within the header", [] { return std::make_shared<FullDisk>(10); }, full},
      {"full disk within the entry", [] { return std::make_shared<FullDisk>(60); }, full},
      {"a journal left behind", [] {
         put(WriteJournal::fileName(), "left");
         return nullptr;
       }, inPlace},
      {"a folder in the journal's place", [] {
         QDir().mkdir(dataFilePath(WriteJournal::fileName()));
         return nullptr;
       }, inPlace},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    restoreFolder(before);
    files().open(PZ_FILE, dataFilePath("PZ2008.5"), Len);
    const std::shared_ptr<void> fault = row.fault();
    const DataFolder faulty = folderSnapshot();
    try {
      WriteJournal journal;
      files().write(PZ_FILE, 1, "ABCD");
      journal.keep();
      ADD_FAILURE() << "the write went through";
    } catch (const FileError& e) {
      EXPECT_EQ(e.message(), row.said);
    }
    EXPECT_TRUE(folderSnapshot() == faulty);
  }
  QDir().rmdir(dataFilePath(WriteJournal::fileName()));
}

// A start that cannot put back what the journal holds (a folder or a pipe in place of a file it names) says so,
// never waits on it, and keeps the journal; the next start, the file back in its place, puts it back.
TEST_F(FileFailuresTest, AJournalTheStartCannotPutBackStaysForTheNextStart) {
  put("PZ2008.5", "abcdefgh");
  const DataFolder before = folderSnapshot();
  ASSERT_EQ(runInChild([] {
              files().open(PZ_FILE, dataFilePath("PZ2008.5"), Len);
              WriteJournal journal;
              files().write(PZ_FILE, 2, "EFGH");
              _exit(0);
            }),
            0);
  const DataFolder killed = folderSnapshot();
  ASSERT_TRUE(killed.contains(WriteJournal::fileName()));
  const QByteArray pz = QFile::encodeName(dataFilePath("PZ2008.5"));
  const struct {
    const char* name;
    std::function<void()> make;
  } inPlace[] = {
      {"a folder", [] { QDir().mkdir(dataFilePath("PZ2008.5")); }},
      {"a pipe", [&pz] { ASSERT_EQ(::mkfifo(pz.constData(), 0644), 0); }},
  };
  for (const auto& row : inPlace) {
    SCOPED_TRACE(row.name);
    restoreFolder(killed);
    fs::deleteFile(dataFilePath("PZ2008.5"));
    row.make();
    WriteJournal::forgetRun();
    tidyAfterStoppedCommands();
    EXPECT_EQ(takeFileLines(), QStringLiteral("文件不能写入：PZ2008.5，中断的修改未能撤回，下次启动时撤回；账簿暂不能修改。"));
    EXPECT_EQ(dataFile(WriteJournal::fileName()), killed[WriteJournal::fileName()]);
    EXPECT_TRUE(WriteJournal::stuck());
    QDir().rmdir(dataFilePath("PZ2008.5"));
    ::unlink(pz.constData());
  }
  restoreFolder(killed);
  WriteJournal::forgetRun();
  tidyAfterStoppedCommands();
  EXPECT_EQ(takeFileLines(), QString());
  EXPECT_TRUE(folderSnapshot() == before);
}

// A file cut inside its last record counts that record for a whole rewrite: read as far as it is whole.
TEST_F(FileFailuresTest, ALastRecordCutShortIsKeptByACompaction) {
  put("PZ2008.5", QByteArray("abcdefgh") + "ij");
  files().open(PZ_FILE, dataFilePath("PZ2008.5"), Len);
  EXPECT_EQ(files().file(PZ_FILE).recordCount(), 2);
  EXPECT_EQ(files().file(PZ_FILE).recordsBegun(), 3);
  Compaction c;
  c.fileNo = PZ_FILE;
  c.tempPath = dataFilePath("PZB2008.5");
  c.count = 4;
  c.keep = [](const QByteArray&) { return true; };
  EXPECT_EQ(compactFile(c), 4);
  EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("abcdefghij") + QByteArray(2, '\0'));
}
