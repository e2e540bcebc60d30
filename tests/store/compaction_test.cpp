#include <gtest/gtest.h>

#include <QFile>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "store/compaction.h"
#include "store/files.h"
#include "store/paths.h"
#include "support/app_fixture.h"

namespace {

constexpr int Len = 8;

class CompactionTest : public AppTest {
 protected:
  QString path = "PZ2008.5";
  QString temp = "PZB2008.5";
  int storedCount = 0;

  void SetUp() override {
    AppTest::SetUp();
    FileSystemObject::CreateFolder(dataFolder());
    path = dataFilePath(path);
    temp = dataFilePath(temp);
  }
  // Records "rec1" .. "recN"; the even ones are blank (to be dropped).
  void fill(int n) {
    files().open(PZ_FILE, path, Len);
    for (int k = 1; k <= n; ++k)
      files().write(PZ_FILE, k, k % 2 == 0 ? QByteArray(Len, ' ') : QByteArray("rec") + QByteArray::number(k).leftJustified(5, '.'));
    storedCount = n + 1;
  }
  Compaction job() {
    Compaction c;
    c.fileNo = PZ_FILE;
    c.tempPath = temp;
    c.count = storedCount;
    c.keep = [](const QByteArray& r) { return r.trimmed().size() > 0; };
    c.storeCount = [this](int n) { storedCount = n; };
    return c;
  }
  // What a reader sees: records 1 .. count-1 that are not blank.
  QList<QByteArray> kept() {
    RecordFile f;
    f.open(path, Len);
    QList<QByteArray> out;
    for (int k = 1; k < storedCount; ++k) {
      QByteArray r = f.read(k);
      if (r.trimmed().size() > 0 && r != QByteArray(Len, '\0')) out << r;
    }
    return out;
  }
};

TEST_F(CompactionTest, KeepsRecordsInOrderAndStoresTheNewCount) {
  fill(5);
  int n = compactFile(job());
  EXPECT_EQ(n, 4);
  EXPECT_EQ(storedCount, 4);
  EXPECT_EQ(files().recordCount(PZ_FILE), 3);
  EXPECT_EQ(files().read(PZ_FILE, 2), QByteArray("rec3...."));
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_TRUE(files().isOpen(PZ_FILE));
}

TEST_F(CompactionTest, AllRecordsDroppedLeavesCountOne) {
  fill(2);
  Compaction c = job();
  c.keep = [](const QByteArray&) { return false; };
  EXPECT_EQ(compactFile(c), 1);
  EXPECT_EQ(files().recordCount(PZ_FILE), 0);
}

TEST_F(CompactionTest, AStopBetweenAnyTwoStepsLosesNothing) {
  for (int stopAt = 1; stopAt <= 5; ++stopAt) {
    fill(7);
    const QList<QByteArray> before = kept();
    files().closeAll();
    fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child compacts and dies at the chosen step; the count it stores goes to a file.
      files().open(PZ_FILE, path, Len);
      Compaction c = job();
      c.storeCount = [this](int n) {
        QFile f(dataFilePath("count"));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::number(n));
        f.close();
      };
      compactionStepHook = [stopAt](int s) {
        if (s == stopAt) _exit(0);
      };
      compactFile(c);
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    QFile cf(dataFilePath("count"));
    if (cf.open(QIODevice::ReadOnly)) storedCount = cf.readAll().toInt();
    cf.close();
    fs::deleteFile(dataFilePath("count"));
    EXPECT_EQ(kept(), before) << "stopped after step " << stopAt;
    fs::deleteFile(temp);
    fs::deleteFile(path);
  }
}

}  // namespace
