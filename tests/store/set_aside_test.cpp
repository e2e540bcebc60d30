// A journal the start cannot trust is set aside under names free for it and every file it kept, the kept bytes staying
// in files of the folder; a set-aside stopped anywhere is finished by the next start, never read as a put-back.
#include <gtest/gtest.h>

#include "left_journal_fixture.h"

namespace {

using namespace left_journal;

TEST_F(LeftJournalTest, AKeptFileSharedWithANameOutsideTheFolderIsNeverPutBack) {
  const QString outside = QDir::current().absoluteFilePath(QStringLiteral("outside"));
  ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/tree")));
  const QString beside = outside + QStringLiteral("/lbfs.bak"), inTree = outside + QStringLiteral("/tree/PZ.bak");
  auto putOutside = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  auto outsideBytes = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // The kept file of a book, known by its bytes: "LBFS" (deleted), "abcdefgh" (replaced).
  auto keptOf = [this](const QByteArray& bytes) {
    for (const QString& name : keptNames())
      if (dataFile(name) == bytes) return dataFilePath(name);
    return QString();
  };
  const DataFolder left = killed(replacing);
  const QByteArray token = dataFile(WriteJournal::tokenFileName());  // the commands after each start make their own

  const struct {
    const char* name;
    QString file;
    QByteArray book;
  } rows[] = {
      {"a backup copy beside the folder, of a book deleted", beside, "LBFS"},
      {"a file in another tree, of a book replaced", inTree, "abcdefgh"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    restoreFolder(left);
    put(WriteJournal::tokenFileName(), token);
    WriteJournal::forgetRun();
    const QByteArray foreign = QByteArray(row.book.size(), 'F');
    putOutside(row.file, foreign);
    const QString kept = keptOf(row.book);
    ASSERT_FALSE(kept.isEmpty());
    ASSERT_TRUE(QFile::remove(kept));
    ASSERT_EQ(::link(QFile::encodeName(row.file).constData(), QFile::encodeName(kept).constData()), 0);
    const QString said = start();
    EXPECT_TRUE(said.startsWith(QStringLiteral("中断的修改记录指向账簿以外的文件：xrrz，未撤回，已改名为xrrz.损坏")))
        << said.toStdString();
    // The commands after it write as usual (a voucher saved: its lines and the list), nothing outside.
    open();
    files().open(LBFS_FILE, dataFilePath("lbfs"), Len);
    EXPECT_EQ(runCommand([] {
                files().write(PZ_FILE, 3, "VOUC");
                files().write(LBFS_FILE, 2, "LIST");
              }),
              QString());
    files().closeAll();
    EXPECT_EQ(outsideBytes(row.file), foreign);
    for (const QString& name : books().keys()) EXPECT_FALSE(dataFile(name).contains(foreign)) << name.toStdString();
    for (const QString& name : folderSnapshot().keys())
      if (name.startsWith(Aside)) QFile::remove(dataFilePath(name));
  }

  // The control: the journal as the kill left it is put back whole.
  restoreFolder(left);
  put(WriteJournal::tokenFileName(), token);
  WriteJournal::forgetRun();
  EXPECT_EQ(start(), QString());
  EXPECT_TRUE(folderSnapshot() == before_);

  // Books with names outside the folder: their bytes go into the journal, and come back from there.
  const QString lbfsBackup = outside + QStringLiteral("/lbfs.link"), pzBackup = outside + QStringLiteral("/PZ.link");
  ASSERT_EQ(::link(QFile::encodeName(dataFilePath("lbfs")).constData(), QFile::encodeName(lbfsBackup).constData()), 0);
  ASSERT_EQ(::link(QFile::encodeName(dataFilePath("PZ2008.5")).constData(), QFile::encodeName(pzBackup).constData()), 0);
  killed(replacing);
  EXPECT_TRUE(keptNames().isEmpty());
  WriteJournal::forgetRun();
  EXPECT_EQ(start(), QString());
  EXPECT_TRUE(folderSnapshot() == before_);
  EXPECT_EQ(outsideBytes(lbfsBackup), QByteArray("LBFS"));
  EXPECT_EQ(outsideBytes(pzBackup), QByteArray("abcdefgh"));
}

// A journal set aside keeps what it kept: its kept files go with it under its new name, the start says so, and
// nothing of the books is deleted, at that start or any later one.
TEST_F(LeftJournalTest, AJournalSetAsideKeepsWhatItKept) {
  const DataFolder left = killed(replacing);
  const QByteArray token = dataFile(WriteJournal::tokenFileName());
  const struct {
    const char* name;
    std::function<void()> damage;
    const char* why;
  } rows[] = {
      {"a byte of the journal changed", [this] {
         QByteArray j = dataFile(Journal);
         j[60] = char(j[60] ^ 1);
         put(Journal, j);
       }, "中断的修改记录已损坏"},
      {"the token file lost", [] { QFile::remove(dataFilePath(WriteJournal::tokenFileName())); },
       "中断的修改记录与账簿不符"},
      {"a kept file one byte too long", [this] {
         const QString first = keptNames().front();
         put(first, dataFile(first) + "!");
       }, "中断的修改记录已损坏"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    restoreFolder(left);
    put(WriteJournal::tokenFileName(), token);
    WriteJournal::forgetRun();
    row.damage();
    const DataFolder damaged = folderSnapshot();
    const DataFolder leftBooks = books();
    const QString said = start();
    EXPECT_EQ(said, QStringLiteral("%1：xrrz，未撤回，已改名为xrrz.损坏，所留2个文件已改名为xrrz.损坏.1等；"
                                   "账簿可能留有中断修改的一部分，可用备份恢复。")
                        .arg(QString::fromUtf8(row.why)))
        << said.toStdString();
    EXPECT_TRUE(keptNames().isEmpty());
    for (int again = 0; again < 2; ++again) {
      const DataFolder now = folderSnapshot();
      EXPECT_EQ(now.value(Aside), damaged[Journal]);
      for (const QString& name : damaged.keys()) {
        if (WriteJournal::isKeptName(name)) {
          EXPECT_EQ(now.value(Aside + name.mid(Journal.size())), damaged[name]) << name.toStdString();
        }
      }
      EXPECT_TRUE(books() == leftBooks);
      WriteJournal::forgetRun();
      EXPECT_EQ(start(), QString()) << "said once";
    }
    for (const QString& name : folderSnapshot().keys())
      if (name.startsWith(Aside)) QFile::remove(dataFilePath(name));
  }
  put(WriteJournal::tokenFileName(), token);
}

// A set-aside can stop anywhere (a kill before any of its renames, a rename the disk refuses) and the next start
// finishes it: the journal is never put back once a start began to set it aside, every byte it kept stays in a file
// of the folder, and the line is said once. A command whose last entry kept a file under another name, its kept file
// set aside for being one byte too long, shared with a name outside or a pipe; the journal itself shared with a name
// outside; a journal damaged.
TEST_F(LeftJournalTest, ASetAsideStoppedAnywhereIsFinishedByTheNextStart) {
  const DataFolder left = killed([] {
    files().write(ZH_FILE, 1, "WXYZ");
    replaceOpenFile(PZ_FILE, "1234");
  });
  const QByteArray token = dataFile(WriteJournal::tokenFileName());
  ASSERT_EQ(keptNames(), QStringList{WriteJournal::keptName(1)});
  const QString outside = QDir::current().absoluteFilePath(QStringLiteral("outside"));
  ASSERT_TRUE(QDir().mkpath(outside));
  auto linkOutside = [&](const QString& name) {
    QFile::remove(outside + QLatin1Char('/') + name);
    ASSERT_EQ(::link(QFile::encodeName(dataFilePath(name)).constData(),
                     QFile::encodeName(outside + QLatin1Char('/') + name).constData()),
              0);
  };
  const QString kept = WriteJournal::keptName(1);
  const struct {
    const char* name;
    std::function<void()> damage;
    const char* why;
  } rows[] = {
      {"a kept file one byte too long", [&] { put(kept, dataFile(kept) + "!"); }, "中断的修改记录已损坏"},
      {"a kept file shared with a name outside", [&] { linkOutside(kept); }, "中断的修改记录指向账簿以外的文件"},
      {"a pipe in place of a kept file", [&] {
         QFile::remove(dataFilePath(kept));
         ASSERT_EQ(::mkfifo(QFile::encodeName(dataFilePath(kept)).constData(), 0644), 0);
       }, "中断的修改记录指向账簿以外的文件"},
      {"the journal shared with a name outside", [&] { linkOutside(Journal); }, "中断的修改记录与账簿以外的文件共用"},
      {"a byte of the journal changed", [this] {
         QByteArray j = dataFile(Journal);
         j[60] = char(j[60] ^ 1);
         put(Journal, j);
       }, "中断的修改记录已损坏"},
  };
  auto prepare = [&](const auto& row) {
    WriteJournal::forgetRun();
    removeSetAside();
    for (const QString& name : QDir(outside).entryList(QDir::Files)) QFile::remove(outside + QLatin1Char('/') + name);
    restoreFolder(left);
    QFile::remove(dataFilePath(kept));  // a pipe the folder's snapshot leaves out
    put(kept, left[kept]);
    put(WriteJournal::tokenFileName(), token);
    row.damage();
  };
  // Every byte of the folder before, in a file of the folder now; nothing outside changed.
  auto keptEveryByte = [&](const DataFolder& damaged, const QByteArray& outsideJournal) {
    const DataFolder now = folderSnapshot();
    for (const QString& name : damaged.keys()) {
      if (name == Journal || WriteJournal::isKeptName(name)) {
        EXPECT_TRUE(std::any_of(now.begin(), now.end(), [&](const QByteArray& b) { return b == damaged[name]; }))
            << name.toStdString();
      }
    }
    if (!outsideJournal.isNull()) {
      QFile f(outside + QLatin1Char('/') + Journal);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), outsideJournal);
    }
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    prepare(row);
    const DataFolder damaged = folderSnapshot(), leftBooks = books();
    const QByteArray outsideJournal = QFileInfo::exists(outside + QLatin1Char('/') + Journal) ? damaged[Journal] : QByteArray();
    QStringList operations;
    QString said;
    {
      DiskOperations count;
      said = start();
      operations = count.log();
    }
    EXPECT_EQ(said, QStringLiteral("%1：xrrz，未撤回，已改名为xrrz.损坏，所留文件已改名为xrrz.损坏.1；"
                                   "账簿可能留有中断修改的一部分，可用备份恢复。")
                        .arg(QString::fromUtf8(row.why)))
        << said.toStdString();
    EXPECT_EQ(operations, (QStringList{QStringLiteral("rename xrrz.1"), QStringLiteral("rename xrrz")}));
    const DataFolder aside = folderSnapshot();
    EXPECT_TRUE(books() == leftBooks);
    keptEveryByte(damaged, outsideJournal);
    static const QRegularExpression setAside(QRegularExpression::anchoredPattern(QStringLiteral(
        "中断的修改记录[^：]+：xrrz，未撤回，已改名为xrrz.损坏，所留文件已改名为xrrz.损坏.1；"
        "账簿可能留有中断修改的一部分，可用备份恢复。")));
    for (int dieAt = 1; dieAt <= operations.size(); ++dieAt) {
      SCOPED_TRACE(operations[dieAt - 1].toStdString());
      prepare(row);
      ASSERT_EQ(runInChild([dieAt] {
                  DiskOperations die(dieAt);
                  tidyAfterStoppedCommands();
                  _exit(1);
                }),
                0);
      WriteJournal::forgetRun();
      said = start();
      EXPECT_TRUE(setAside.match(said).hasMatch()) << said.toStdString();
      WriteJournal::forgetRun();
      EXPECT_EQ(start(), QString()) << "said once";
      EXPECT_TRUE(folderSnapshot() == aside);
      keptEveryByte(damaged, outsideJournal);
    }
    // A rename the disk refuses: the books wait, naming the file, and the next start finishes.
    for (const QString& refused : operations) {
      SCOPED_TRACE("refused: " + refused.toStdString());
      prepare(row);
      const QString file = refused.section(QLatin1Char(' '), 1);
      io_faults::install([file](const io_faults::Request& r) -> long long {
        if (r.op == io_faults::Op::Rename && QFileInfo(r.path).fileName() == file) return 0;
        return r.op == io_faults::Op::Write ? r.bytes : 1;
      });
      said = start();
      io_faults::clear();
      const QString waiting = QStringLiteral("文件不能改名：%1，中断的修改记录未能移开，下次启动时移开；账簿暂不能修改。").arg(file);
      EXPECT_TRUE(said.startsWith(QStringLiteral("中断的修改记录")) && said.endsWith(QStringLiteral("：xrrz，未撤回；") + waiting))
          << said.toStdString();
      EXPECT_TRUE(WriteJournal::stuck());
      open();
      EXPECT_EQ(runCommand([] { files().write(PZ_FILE, 1, "ABCD"); }), waiting);
      files().closeAll();
      EXPECT_TRUE(books() == leftBooks);
      WriteJournal::forgetRun();
      EXPECT_TRUE(setAside.match(start()).hasMatch());
      EXPECT_FALSE(WriteJournal::stuck());
      EXPECT_TRUE(folderSnapshot() == aside);
      keptEveryByte(damaged, outsideJournal);
    }
    removeSetAside();
  }
}

// A set-aside takes names free for the journal and every file it kept, overwriting nothing: beside files a user
// left of an earlier set-aside (its journal removed, its kept files not), and over a whole earlier one. The next
// command writes as usual.
TEST_F(LeftJournalTest, ASetAsideTakesNamesFreeForTheJournalAndEveryFileItKept) {
  const DataFolder left = killed(replacing);
  const QByteArray token = dataFile(WriteJournal::tokenFileName());
  ASSERT_EQ(keptNames().size(), 2);
  const struct {
    const char* name;
    QStringList inTheWay;
    QString to;
  } rows[] = {
      {"a kept file of an earlier set-aside", {"xrrz.损坏.1"}, "xrrz.损坏2"},
      {"an earlier set-aside whole", {"xrrz.损坏", "xrrz.损坏.1", "xrrz.损坏.2"}, "xrrz.损坏2"},
      {"the journal's name, and a kept file's of the next", {"xrrz.损坏", "xrrz.损坏2.2"}, "xrrz.损坏3"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteJournal::forgetRun();
    restoreFolder(left);
    put(WriteJournal::tokenFileName(), token);
    for (const QString& name : row.inTheWay) put(name, "in the way: " + name.toUtf8());
    QByteArray j = dataFile(Journal);
    j[60] = char(j[60] ^ 1);
    put(Journal, j);
    const DataFolder damaged = folderSnapshot();
    EXPECT_EQ(start(), QStringLiteral("中断的修改记录已损坏：xrrz，未撤回，已改名为%1，所留2个文件已改名为%1.1等；"
                                      "账簿可能留有中断修改的一部分，可用备份恢复。")
                           .arg(row.to));
    EXPECT_FALSE(WriteJournal::stuck());
    EXPECT_EQ(dataFile(row.to), j);
    for (const QString& kept : {WriteJournal::keptName(1), WriteJournal::keptName(2)})
      EXPECT_EQ(dataFile(row.to + kept.mid(Journal.size())), damaged[kept]);
    for (const QString& name : row.inTheWay) EXPECT_EQ(dataFile(name), "in the way: " + name.toUtf8());
    open();
    EXPECT_EQ(runCommand([] { files().write(PZ_FILE, 1, "ABCD"); }), QString());
    files().closeAll();
    EXPECT_FALSE(dataFileExists(Journal));
    removeSetAside();
  }
}

}  // namespace
