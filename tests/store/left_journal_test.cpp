// A write journal the start finds is put back only where it belongs to the books as they are: whole (but for a
// last entry a kill cut short), of this folder and of its last command, naming only the record files of the
// folder. Anything else is set aside under another name, said once, and nothing of it is put back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "common/file_guard.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/io_faults.h"
#include "platform/record_file.h"
#include "platform/write_journal.h"
#include "store/file_notes.h"
#include "store/empty_files.h"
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
const QString Journal = WriteJournal::fileName();
const QString Aside = QStringLiteral("xrrz.损坏");

class LeftJournalTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    FileSystemObject::CreateFolder(dataFolder());
    put("PZ2008.5", "abcdefgh");
    put("ZH2008.5", "wxyz");
    put("lbfs", "LBFS");
    before_ = folderSnapshot();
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
  // Three writes of one command: in place, past the end of another file, and across the end.
  static void writes() {
    files().write(PZ_FILE, 2, "EFGH");
    files().write(ZH_FILE, 2, "5678");
    files().file(PZ_FILE).writeRange(2, "IJKLmnop");
  }
  // The folder after a run killed after the command's writes (the three writes), before the command was done:
  // its journal is left.
  static DataFolder killed(const std::function<void()>& command = writes) {
    EXPECT_EQ(runInChild([&] {
                open();
                WriteJournal journal;
                command();
                _exit(0);
              }),
              0);
    files().closeAll();
    return folderSnapshot();
  }
  // A command that replaces and deletes files, which the journal keeps under other names ("xrrz.1", "xrrz.2"),
  // besides writes in place and a file made anew.
  static void replacing() {
    files().write(ZH_FILE, 1, "WXYZ");
    replaceOpenFile(PZ_FILE, "1234");
    files().write(PZ_FILE, 2, "5678");
    fs::deleteBookFile(dataFilePath("lbfs"));
    RecordFile made;
    made.open(dataFilePath("HG2008.5"), Len);
    made.write(1, "made");
  }
  // The files of the folder kept under other names.
  static QStringList keptNames() {
    QStringList names;
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files | QDir::System))
      if (WriteJournal::isKeptName(name)) names << name;
    return names;
  }
  // The books: the folder without the journal, what was set aside and the files kept under other names.
  static DataFolder books() {
    DataFolder f = folderSnapshot();
    f.remove(Journal);
    for (const QString& name : f.keys())
      if (WriteJournal::isKeptName(name) || name.startsWith(Aside)) f.remove(name);
    return f;
  }
  // Removes what set-asides left (pipes too), as a user may.
  static void removeSetAside() {
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files | QDir::System))
      if (name.startsWith(Aside)) QFile::remove(dataFilePath(name));
  }
  // The start: what it put back or set aside, and the line it noted.
  static QString start() {
    takeFileLines();
    tidyAfterStoppedCommands();
    return takeFileLines();
  }
  // The folder as a new run finds it after its start.
  static DataFolder afterTheNextStart() {
    files().closeAll();
    WriteJournal::forgetRun();
    start();
    return folderSnapshot();
  }
  [[noreturn]] static void refuseZh() { throw FileError(FileError::Write, dataFilePath("ZH2008.5"), FileError::DiskFull); }

  DataFolder before_;
};

// The entries of a journal file, taken apart so that a test can change one and write it again with its checks
// made anew, as a forger who knows the format would.
struct ForgedEntry {
  qint8 kind;
  qint64 offset, length;
  QByteArray name, kept;
};
struct ForgedJournal {
  QByteArray header;
  quint64 token = 0;
  std::vector<ForgedEntry> entries;

  static ForgedJournal of(const QByteArray& file) {
    ForgedJournal j;
    j.header = file.left(40);
    std::memcpy(&j.token, file.constData() + 8, 8);
    for (qsizetype pos = 40; pos + 56 <= file.size();) {
      qint64 length, offset, before, kept;
      qint32 nameBytes;
      std::memcpy(&length, file.constData() + pos, 8);
      std::memcpy(&offset, file.constData() + pos + 16, 8);
      std::memcpy(&before, file.constData() + pos + 24, 8);
      std::memcpy(&kept, file.constData() + pos + 32, 8);
      std::memcpy(&nameBytes, file.constData() + pos + 40, 4);
      j.entries.push_back({qint8(file[pos + 8]), offset, before, file.mid(pos + 56, nameBytes),
                           file.mid(pos + 56 + nameBytes, kept)});
      pos += length;
    }
    return j;
  }
  QByteArray bytes() const {
    QByteArray out = header;
    for (const ForgedEntry& e : entries) {
      const qint64 length = 56 + e.name.size() + e.kept.size() + 16;
      QByteArray head(56, '\0');
      std::memcpy(head.data(), &length, 8);
      head[8] = char(e.kind);
      std::memcpy(head.data() + 16, &e.offset, 8);
      std::memcpy(head.data() + 24, &e.length, 8);
      const qint64 kept = e.kept.size();
      std::memcpy(head.data() + 32, &kept, 8);
      const qint32 nameBytes = qint32(e.name.size());
      std::memcpy(head.data() + 40, &nameBytes, 4);
      const quint64 headCheck = WriteJournal::checkBytes(token, head.left(48));
      std::memcpy(head.data() + 48, &headCheck, 8);
      QByteArray entry = head + e.name + e.kept;
      const quint64 check = WriteJournal::checkBytes(token, entry);
      entry.append(reinterpret_cast<const char*>(&check), 8);
      entry.append(reinterpret_cast<const char*>(&length), 8);
      out += entry;
    }
    return out;
  }
};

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
