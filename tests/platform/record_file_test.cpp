#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/file_system.h"
#include "platform/io_faults.h"
#include "platform/record_file.h"

namespace {

class RecordFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const QString& n) const { return dir.path() + "/" + n; }
};

TEST_F(RecordFileTest, OpenCreatesReadPastEndGivesZerosWritePastEndExtends) {
  RecordFile f;
  ASSERT_TRUE(f.open(path("ZH2008.5"), 10));
  EXPECT_TRUE(QFile::exists(path("ZH2008.5")));
  EXPECT_EQ(f.recordCount(), 0);
  for (int k = 1; k <= 3; ++k) f.write(k, QByteArray(10, char('a' + k)));
  EXPECT_EQ(f.read(5), QByteArray(10, '\0'));
  EXPECT_EQ(f.recordCount(), 3);
  f.write(5, QByteArray(10, 'z'));
  EXPECT_EQ(f.recordCount(), 5);
  EXPECT_EQ(QFile(path("ZH2008.5")).size(), 50);
  EXPECT_EQ(f.read(4), QByteArray(10, '\0'));
  EXPECT_EQ(f.read(2), QByteArray(10, 'c'));
  EXPECT_EQ(f.readRange(4, 3), QByteArray(10, '\0') + QByteArray(10, 'z') + QByteArray(10, '\0'));
}

TEST_F(RecordFileTest, ShortRecordIsZeroPaddedLongOneCut) {
  RecordFile f;
  ASSERT_TRUE(f.open(path("x"), 4));
  f.write(1, "ab");
  f.write(2, "abcdef");
  EXPECT_EQ(f.read(1), QByteArray("ab\0\0", 4));
  EXPECT_EQ(f.read(2), QByteArray("abcd"));
}

TEST_F(RecordFileTest, FolderHelpersNeverDeleteWhatAFolderHolds) {
  const QString folder = path("财务数据库");
  EXPECT_FALSE(FileSystemObject::FolderExists(folder));
  EXPECT_TRUE(FileSystemObject::CreateFolder(folder));
  EXPECT_TRUE(FileSystemObject::FolderExists(folder));
  QFile keep(folder + "/lbfs");
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.write("x");
  keep.close();
  EXPECT_TRUE(FileSystemObject::FileExists(folder + "/lbfs"));
  EXPECT_FALSE(FileSystemObject::DeleteFolder(folder));
  EXPECT_TRUE(FileSystemObject::FileExists(folder + "/lbfs"));
  EXPECT_TRUE(fs::deleteFile(folder + "/lbfs"));
  EXPECT_TRUE(fs::deleteFile(folder + "/lbfs"));  // a missing file is no error
  EXPECT_TRUE(FileSystemObject::DeleteFolder(folder));
  EXPECT_FALSE(FileSystemObject::FolderExists(folder));
}

// Opening without creating: a missing file (also in a missing folder) stays missing and does not count
// as failed; a file there opens as usual, for reading only when it refuses writing; a folder in its
// place fails.
TEST_F(RecordFileTest, OpenWithoutCreatingLeavesAMissingFileMissing) {
  ASSERT_TRUE(QDir().mkdir(path("folder")));
  QFile there(path("there"));
  ASSERT_TRUE(there.open(QIODevice::WriteOnly));
  there.write("abcdefgh");
  there.close();
  struct Case {
    const char* name;
    bool refusesWriting;
    bool opens, failed, readOnly, existsAfter;
  } cases[] = {
      {"missing", false, false, false, false, false},
      {"missing", true, false, false, false, false},
      {"nofolder/missing", false, false, false, false, false},
      {"there", false, true, false, false, true},
      {"there", true, true, false, true, true},
      {"folder", false, false, true, false, true},
  };
  for (const Case& c : cases) {
    io_faults::install([&](const io_faults::Request& r) { return r.op == io_faults::Op::OpenForWriting && c.refusesWriting ? 0 : 1; });
    RecordFile f;
    EXPECT_EQ(f.open(path(c.name), 4, RecordFile::Missing::LeaveAlone), c.opens) << c.name << c.refusesWriting;
    EXPECT_EQ(f.isOpen(), c.opens) << c.name;
    EXPECT_EQ(f.openFailed(), c.failed) << c.name << c.refusesWriting;
    EXPECT_EQ(f.isReadOnly(), c.readOnly) << c.name << c.refusesWriting;
    EXPECT_EQ(QFileInfo::exists(path(c.name)), c.existsAfter) << c.name;
    if (c.opens) {
      EXPECT_EQ(f.readRange(1, 2), QByteArray("abcdefgh"));
    }
    if (!c.opens && !c.failed) {
      EXPECT_EQ(f.readRange(1, 1), QByteArray(4, '\0')) << c.name;
    }
    io_faults::clear();
  }
}

}  // namespace
