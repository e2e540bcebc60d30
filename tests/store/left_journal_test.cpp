// A write journal the start finds is put back only where it belongs to the books as they are: whole (but for a
// last entry a kill cut short), of this folder and of its last command, naming only the record files of the
// folder. Anything else is set aside under another name, said once, and nothing of it is put back.
#include <gtest/gtest.h>

#include "left_journal_fixture.h"

namespace {

using namespace left_journal;

TEST_F(LeftJournalTest, AKilledCommandIsPutBackWholeAndTheFormatIsAsTheTestsReadIt) {
  const DataFolder left = killed();
  ASSERT_TRUE(left.contains(Journal));
  EXPECT_EQ(ForgedJournal::of(left[Journal]).bytes(), left[Journal]) << "the tests take the journal apart right";
  EXPECT_EQ(start(), QString());
  EXPECT_TRUE(folderSnapshot() == before_);
}

// A journal of an older state of these books (kept from a kill, the command then done whole and another after
// it) and one of another folder (a copy of this one, where a command was killed) are set aside and said once; the
// books stay byte for byte as they are.
TEST_F(LeftJournalTest, AJournalOfOtherBooksIsSetAsideOnceAndPutsNothingBack) {
  const QByteArray older = killed()[Journal];
  ASSERT_EQ(start(), QString());
  open();
  for (const std::function<void()>& command :
       std::vector<std::function<void()>>{writes, [] { files().write(PZ_FILE, 1, "ABCD"); }}) {
    WriteJournal journal;
    command();
    journal.keep();
  }
  files().closeAll();

  // Another folder, made from this one with its token file, where a command was killed.
  QTemporaryDir other;
  ASSERT_TRUE(other.isValid());
  const QString here = QDir::currentPath();
  ASSERT_TRUE(QDir(other.path()).mkdir(dataFolder()));
  for (const QString& name : QDir(dataFolder()).entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(dataFilePath(name), other.path() + QLatin1Char('/') + dataFilePath(name)));
  ASSERT_EQ(runInChild([&] {
              QDir::setCurrent(other.path());
              open();
              WriteJournal journal;
              files().write(PZ_FILE, 1, "QRST");
              _exit(0);
            }),
            0);
  QFile otherJournal(other.path() + QLatin1Char('/') + dataFilePath(Journal));
  ASSERT_TRUE(otherJournal.open(QIODevice::ReadOnly));
  const QByteArray foreign = otherJournal.readAll();
  ASSERT_EQ(QDir::currentPath(), here);

  const DataFolder now = books();
  for (const auto& [name, journal] : {std::pair{"an older state of these books", older}, {"another folder", foreign}}) {
    SCOPED_TRACE(name);
    QFile::remove(dataFilePath(Aside));
    put(Journal, journal);
    EXPECT_EQ(start(), QStringLiteral("中断的修改记录与账簿不符：xrrz，未撤回，已改名为xrrz.损坏；账簿可能留有中断修改的一部分，可用备份恢复。"));
    EXPECT_TRUE(books() == now);
    EXPECT_FALSE(dataFileExists(Journal));
    EXPECT_EQ(dataFile(Aside), journal);
    EXPECT_EQ(start(), QString()) << "said once";
  }
}

// A journal damaged anywhere (a byte changed in any entry, its length, its check, or junk after it) is set aside
// whole: nothing of it is put back. Only a last entry cut short is a kill's, and the rest goes back.
TEST_F(LeftJournalTest, ADamagedJournalIsSetAsideNeverPutBackInPart) {
  const DataFolder left = killed();
  const QByteArray journal = left[Journal];
  const DataFolder leftBooks = [&] {
    DataFolder f = left;
    f.remove(Journal);
    return f;
  }();
  const QString damaged = QStringLiteral("中断的修改记录已损坏：xrrz，未撤回，已改名为xrrz.损坏；账簿可能留有中断修改的一部分，可用备份恢复。");
  for (qsizetype at = 0; at < journal.size(); ++at) {
    SCOPED_TRACE(at);
    restoreFolder(left);
    QByteArray changed = journal;
    changed[at] = char(changed[at] ^ 0x20);
    put(Journal, changed);
    ASSERT_EQ(start(), damaged);
    ASSERT_TRUE(books() == leftBooks);
    ASSERT_EQ(dataFile(Aside), changed);
    QFile::remove(dataFilePath(Aside));
  }
  const struct {
    const char* name;
    QByteArray journal;
    bool putBack;
  } rows[] = {
      {"junk after it", journal + QByteArray(100, 'j'), false},
      {"a few bytes after it (the head of an entry a kill cut short)", journal + QByteArray(10, '\0'), true},
      {"the header only (a kill before the first entry)", journal.left(40), true},
      {"a header cut short", journal.left(5), true},
      {"no journal's header", QByteArray("left by somebody"), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    restoreFolder(left);
    put(Journal, row.journal);
    const QString said = start();
    EXPECT_FALSE(dataFileExists(Journal));
    if (row.putBack) {
      EXPECT_EQ(said, QString());
      const bool entries = row.journal.size() > 40;
      EXPECT_TRUE(books() == (entries ? before_ : leftBooks));
    } else {
      EXPECT_EQ(said, damaged);
      EXPECT_TRUE(books() == leftBooks);
      QFile::remove(dataFilePath(Aside));
    }
  }
}

// A forged journal, its checks and token right, that names a file outside the folder, a link, a file the program
// does not keep, a kept file that is not the one kept or sizes no record file can have: set aside, no byte written
// outside the books, no file deleted or grown, and the next command writes as usual.
TEST_F(LeftJournalTest, AForgedJournalTouchesNothingOutsideTheBooks) {
  const DataFolder left = killed();
  const ForgedJournal real = ForgedJournal::of(left[Journal]);
  ASSERT_EQ(real.entries.size(), 3u);
  const QString victim = QDir::current().absoluteFilePath(QStringLiteral("victim"));
  auto named = [&](const QByteArray& name) {
    ForgedJournal j = real;
    j.entries[0].name = name;
    return j;
  };
  auto changed = [&](const std::function<void(ForgedEntry&)>& change) {
    ForgedJournal j = real;
    change(j.entries[0]);
    return j;
  };
  const struct {
    const char* name;
    ForgedJournal journal;
    std::function<void()> prepare;
  } rows[] = {
      {"a name above the folder", named("../victim"), {}},
      {"an absolute name", named(QFile::encodeName(victim)), {}},
      {"a name inside a file", named("lbfs/x"), {}},
      {"the folder above", named(".."), {}},
      {"the folder itself", named("."), {}},
      {"a file the program does not keep", named("notes.txt"), [] { put("notes.txt", "mine"); }},
      {"a link in place of a record file", real, [&] {
         QFile::remove(dataFilePath("PZ2008.5"));
         ASSERT_TRUE(QFile::link(victim, dataFilePath("PZ2008.5")));
       }},
      {"a file kept under a name that is a link", changed([](ForgedEntry& e) {
         e.kind = 3;
         e.offset = 1;
         e.length = 6;
         e.kept.clear();
       }), [&] { ASSERT_TRUE(QFile::link(victim, dataFilePath(WriteJournal::keptName(1)))); }},
      {"a file kept under another name of another length", changed([](ForgedEntry& e) {
         e.kind = 3;
         e.offset = 1;
         e.length = 5;
         e.kept.clear();
       }), [] { put(WriteJournal::keptName(1), "victim"); }},
      {"one kept file named twice", [&] {
         ForgedJournal j = real;
         for (ForgedEntry& e : {std::ref(j.entries[0]), std::ref(j.entries[1])}) {
           e.kind = 3;
           e.offset = 1;
           e.length = 6;
           e.kept.clear();
         }
         return j;
       }(), [] { put(WriteJournal::keptName(1), "victim"); }},
      {"a kept file missing before the last entry", changed([](ForgedEntry& e) {
         e.kind = 3;
         e.offset = 1;
         e.length = 8;
         e.kept.clear();
       }), {}},
      {"a name with a line break", named("lbfs\n"), {}},
      {"a kept file's number past any the program gives", changed([](ForgedEntry& e) {
         e.kind = 3;
         e.offset = 1LL << 40;
         e.length = 0;
         e.kept.clear();
       }), {}},
      {"an offset past any record file", changed([](ForgedEntry& e) { e.offset = 1LL << 40; }), {}},
      {"a length past any record file", changed([](ForgedEntry& e) { e.length = 1LL << 31; }), {}},
      {"a whole file longer than any record file", changed([](ForgedEntry& e) {
         e.kind = 1;
         e.offset = e.length = 0;
         e.kept = QByteArray(129 * 70000, 'x');
       }), {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    restoreFolder(left);
    put(QStringLiteral("../victim"), "victim");
    if (row.prepare) row.prepare();
    put(Journal, row.journal.bytes());
    const DataFolder leftBooks = books();
    const QString said = start();
    static const QRegularExpression setAside(QRegularExpression::anchoredPattern(QStringLiteral(
        "中断的修改记录(?:指向账簿以外的文件|已损坏)：xrrz，未撤回，已改名为xrrz.损坏(?:，所留文件已改名为xrrz.损坏.1)?；"
        "账簿可能留有中断修改的一部分，可用备份恢复。")));
    EXPECT_TRUE(setAside.match(said).hasMatch()) << said.toStdString();
    EXPECT_TRUE(books() == leftBooks);
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), QByteArray("victim"));
    EXPECT_FALSE(dataFileExists(Journal));
    // The program goes on: the next command writes and is done.
    QFile::remove(dataFilePath("PZ2008.5"));
    put("PZ2008.5", "abcdefgh");
    open();
    {
      WriteJournal journal;
      files().write(PZ_FILE, 1, "ABCD");
      journal.keep();
    }
    files().closeAll();
    EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("ABCDefgh"));
    EXPECT_FALSE(dataFileExists(Journal));
    QFile::remove(dataFilePath(Aside));
  }
}

// A journal the start cannot put back (a file that refuses writing) waits for the next start, and until then the
// books take no change at all: every write, rename, deletion and new file is refused with the same line, naming
// the file that would not take its bytes back; reading goes on. The next start with the file writable puts it
// back.
TEST_F(LeftJournalTest, BooksWaitingForAJournalTakeNoChange) {
  const DataFolder left = killed();
  const QString waiting = QStringLiteral("文件不能写入：ZH2008.5，中断的修改未能撤回，下次启动时撤回；账簿暂不能修改。");
  {
    ReadOnlyFiles readOnly({"ZH2008.5"});
    EXPECT_EQ(start(), waiting);
    EXPECT_TRUE(WriteJournal::stuck());
    const QByteArray leftToPutBack = dataFile(Journal);
    open();
    EXPECT_EQ(files().read(PZ_FILE, 1), QByteArray("abcd")) << "reading goes on";
    const struct {
      const char* name;
      std::function<void()> change;
    } changes[] = {
        {"a write in a journal", [] {
           WriteJournal journal;
           files().write(PZ_FILE, 1, "ABCD");
           journal.keep();
         }},
        {"a write outside any journal", [] { files().write(PZ_FILE, 1, "ABCD"); }},
        {"a rename", [] {
           put("PZB2008.5", "newm");
           fs::renameFile(dataFilePath("PZB2008.5"), dataFilePath("PZ2008.5"));
         }},
        {"a deletion", [] { fs::deleteBookFile(dataFilePath("PZ2008.5")); }},
        {"a new file", [] {
           NewFiles made;
           made.create(dataFilePath("PZ2008.6"), Len, "abcd");
         }},
        {"a file made as it is opened", [] {
           RecordFile f;
           f.open(dataFilePath("HG2008.5"), Len);
           f.write(1, "abcd");
         }},
        {"a file that holds nothing deleted at the exit", [] { deleteIfEmpty(dataFilePath("CB2008.5"), Len); }},
    };
    put("CB2008.5", "");
    for (const auto& c : changes) {
      SCOPED_TRACE(c.name);
      const DataFolder now = books();
      EXPECT_EQ(runAsWindow(c.change), waiting);
      // Also outside any command (the start puts back without a journal): the books' own refusal.
      try {
        c.change();
        ADD_FAILURE() << "changed outside a command";
      } catch (const FileError& e) {
        EXPECT_EQ(e.op(), FileError::Stuck);
      }
      QFile::remove(dataFilePath("PZB2008.5"));
      EXPECT_TRUE(books() == now);
      EXPECT_EQ(folderSnapshot().value(Journal), leftToPutBack);
    }
    QFile::remove(dataFilePath("CB2008.5"));
    files().closeAll();
  }
  WriteJournal::forgetRun();
  EXPECT_EQ(start(), QString());
  EXPECT_FALSE(WriteJournal::stuck());
  EXPECT_TRUE(folderSnapshot() == before_);
}

// The command is done only once its journal is gone. A journal the folder does not let go is emptied, and the
// command stays, at the next start too, and the next command writes it again; one that can be neither removed nor
// emptied would put the command back at the next start after the user was told it was kept: the command is
// refused, put back as far as the journal can be cut back, and the books wait for the start that does the rest.
TEST_F(LeftJournalTest, AJournalItsFolderWillNotLetGoNeverTakesBackAKeptCommand) {
  const auto command = [] {
    WriteJournal journal;
    writes();
    journal.keep();
  };
  const struct {
    const char* name;
    bool emptied;
  } cases[] = {{"not removed", true}, {"neither removed nor emptied", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restoreFolder(before_);
    WriteJournal::forgetRun();
    open();
    const bool emptied = c.emptied;
    io_faults::install([emptied](const io_faults::Request& r) -> long long {
      if (r.op == io_faults::Op::Remove || (r.op == io_faults::Op::Truncate && !emptied)) return 0;
      return r.op == io_faults::Op::Write ? r.bytes : 1;
    });
    const QString said = runAsWindow(command);
    io_faults::clear();
    files().closeAll();
    const DataFolder after = books();
    if (c.emptied) {
      EXPECT_EQ(said, QString());
      EXPECT_EQ(folderSnapshot().value(Journal), QByteArray());
      EXPECT_FALSE(after == before_);
      open();
      EXPECT_EQ(runAsWindow([] {
                  WriteJournal journal;
                  files().write(ZH_FILE, 1, "WXYZ");
                  journal.keep();
                }),
                QString())
          << "the next command writes the empty journal again";
      files().closeAll();
    } else {
      EXPECT_EQ(said, QStringLiteral("文件不能写入：%1，中断的修改未能撤回，下次启动时撤回；账簿暂不能修改。")
                          .arg(QFileInfo(dataFolder()).fileName()));
      EXPECT_TRUE(WriteJournal::stuck());
      EXPECT_TRUE(dataFileExists(Journal));
    }
    // The start keeps what the run kept, and puts back what it refused (what a journal that cannot be cut back
    // could not take back at once).
    const DataFolder kept = c.emptied ? books() : before_;
    WriteJournal::forgetRun();
    EXPECT_EQ(start(), QString());
    EXPECT_FALSE(WriteJournal::stuck());
    EXPECT_FALSE(folderSnapshot().contains(Journal));
    EXPECT_TRUE(books() == kept);
  }
}

// The program's command guard over the journal: a refused command leaves every file as before and says
// "本次操作未保存"; what a command inside it had done stays and the refusal says "本次操作未完成".
TEST_F(LeftJournalTest, ARefusedCommandKeepsOnlyWhatCommandsInsideItHadDone) {
  open();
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
         refuseZh();
       }, unsaved, "abcdefgh", "wxyz"},
      {"a part of it, kept, then its own writes", [] {
         {
           WriteJournal part;
           files().write(PZ_FILE, 2, "EFGH");
           part.keep();
         }
         files().write(ZH_FILE, 1, "WXYZ");
         refuseZh();
       }, unsaved, "abcdefgh", "wxyz"},
      {"a command inside that changed nothing (a focus leaving)", [] {
         files().write(PZ_FILE, 1, "ABCD");
         EXPECT_EQ(runCommand([] {}), QString());
         refuseZh();
       }, unsaved, "abcdefgh", "wxyz"},
      {"a command inside that was done, then its own writes", [] {
         EXPECT_EQ(runCommand([] { files().write(PZ_FILE, 2, "EFGH"); }), QString());
         files().write(ZH_FILE, 1, "WXYZ");
         refuseZh();
       }, undone, "abcdEFGH", "wxyz"},
      {"a command inside that was refused", [&unsaved] {
         EXPECT_EQ(runCommand([] {
                     files().write(PZ_FILE, 2, "EFGH");
                     refuseZh();
                   }),
                   unsaved);
         files().write(ZH_FILE, 1, "WXYZ");
         refuseZh();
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
// and the next start puts them back: through the command guard, in a journal of its own (as the exit's), and
// where a command done inside the refused one stays done at the next start too.
TEST_F(LeftJournalTest, ACommandWhoseWritesCannotGoBackLeavesItsJournalForTheNextStart) {
  const QString waiting = QStringLiteral("文件不能写入：PZ2008.5，中断的修改未能撤回，下次启动时撤回；账簿暂不能修改。");
  const auto refusedWrite = [] {
    files().write(PZ_FILE, 1, "ABCD");
    refuseZh();
  };
  const struct {
    const char* name;
    std::function<QString()> run;
    bool innerDone;
  } rows[] = {
      {"through the command guard", [&] { return runCommand(refusedWrite); }, false},
      {"a journal of its own", [&] {
         try {
           WriteJournal journal;
           refusedWrite();
         } catch (const FileError&) {
         }
         return WriteJournal::stuckError().message();
       }, false},
      {"after a command inside that was done", [&] {
         return runCommand([&] {
           EXPECT_EQ(runCommand([] { files().write(ZH_FILE, 1, "WXYZ"); }), QString());
           refusedWrite();
         });
       }, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    files().closeAll();
    restoreFolder(before_);
    WriteJournal::forgetRun();
    open();
    QString said;
    {
      ReadOnlyFiles readOnly({"PZ2008.5"});  // opened before: its writes go, its put-back does not
      said = row.run();
    }
    EXPECT_TRUE(WriteJournal::stuck());
    EXPECT_EQ(said, waiting);
    EXPECT_TRUE(dataFileExists(WriteJournal::fileName()));
    EXPECT_EQ(dataFile("PZ2008.5"), QByteArray("ABCDefgh"));
    EXPECT_EQ(runCommand([] { files().write(ZH_FILE, 2, "5678"); }), said) << "the books wait";
    DataFolder expected = before_;
    if (row.innerDone) expected["ZH2008.5"] = "WXYZ";
    EXPECT_TRUE(afterTheNextStart() == expected);
  }
}

// The posting mark owes the posting: it goes once the command that posted is done, never with one refused.
TEST_F(LeftJournalTest, ThePostingMarkGoesOnlyWithACommandThatIsDone) {
  open();
  G().CurrentYear = 2008;
  G().CurrentMonth = 5;
  for (const bool refusedLater : {true, false}) {
    SCOPED_TRACE(refusedLater ? "refused after the posting" : "done");
    put("PZJ2008.5", "");
    runCommand([refusedLater] {
      files().write(ZH_FILE, 1, "WXYZ");  // the posting
      posting_due::clear();
      EXPECT_TRUE(posting_due::isDue()) << "not before the command is done";
      if (refusedLater) refuseZh();
    });
    EXPECT_EQ(posting_due::isDue(), refusedLater);
  }
}

// A kill while a large entry goes into the journal, between its pieces, leaves a kill's journal: the start puts it
// back whole and says nothing. A region written over more than a piece, and a file replaced whole where the folder
// gives no file a second name, so that its bytes are copied.
TEST_F(LeftJournalTest, AKillInsideALargeEntryIsPutBackWithoutAWordOfDamage) {
  put("PZ2008.5", QByteArray(400000, 'p'));
  const DataFolder large = folderSnapshot();
  const struct {
    const char* name;
    std::function<void()> command;
  } cases[] = {
      {"a region of 300000 bytes", [] { files().file(PZ_FILE).writeRange(1, QByteArray(300000, 'N')); }},
      {"a file replaced whole without a second name", [] {
         put("PZB2008.5", "new!");
         files().close(PZ_FILE);
         fs::renameFile(dataFilePath("PZB2008.5"), dataFilePath("PZ2008.5"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The disk operations of the command, as the child meets them; a folder that gives no second name.
    auto disk = [](int dieAt, QStringList* log) {
      return [dieAt, log, seen = 0](const io_faults::Request& r) mutable -> long long {
        if (r.op == io_faults::Op::Link) return 0;
        if (r.op == io_faults::Op::OpenForWriting) return 1;
        if (++seen == dieAt) _exit(0);
        if (log) *log << QFileInfo(r.path).fileName();
        return r.op == io_faults::Op::Write ? r.bytes : 1;
      };
    };
    auto command = [&] {
      open();
      WriteJournal journal;
      c.command();
      journal.keep();
    };
    restoreFolder(large);
    QStringList log;
    io_faults::install(disk(0, &log));
    command();
    io_faults::clear();
    files().closeAll();
    const DataFolder after = books();
    ASSERT_GE(log.count(Journal), 3) << "the entry goes in pieces";
    for (int dieAt = 1; dieAt <= log.size(); ++dieAt) {
      SCOPED_TRACE(dieAt);
      restoreFolder(large);
      ASSERT_EQ(runInChild([&] {
                  io_faults::install(disk(dieAt, nullptr));
                  command();
                }),
                0);
      EXPECT_EQ(start(), QString());
      EXPECT_FALSE(dataFileExists(Aside));
      EXPECT_TRUE(books() == large || books() == after);
    }
  }
}

// A put-back stopped anywhere (a kill before any disk operation of the start, a full disk refusing any of its
// writes) goes on at the next start to the books as they were before the command, byte for byte: an entry put
// back goes off the journal before the file it kept does, so nothing is put back twice over what came after it.
TEST_F(LeftJournalTest, APutBackStoppedAnywhereGoesOnToTheBooksBeforeTheCommand) {
  const DataFolder left = killed(replacing);
  ASSERT_EQ(keptNames().size(), 2) << "a file replaced and one deleted";
  const int writes = putBackStoppedEachWay(left, [this] { EXPECT_TRUE(folderSnapshot() == before_); });
  EXPECT_GE(writes, 2);
}

// A file kept under another name is put back only where it is the folder's own. One that shares its file with a
// name outside the folder (a backup copy beside it, a file in another tree) sets the journal aside: nothing
// outside is read into the books or written, at the start or by the commands after it. A folder whose books have
// names outside it (made with hard links) keeps their bytes in the journal instead, and is put back whole.
}  // namespace
