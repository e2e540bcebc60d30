#pragma once
// The data folder of a small set of books, a command killed before it was done, and the journal file taken apart
// so that a test can forge one in the program's layout.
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

namespace left_journal {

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

}  // namespace left_journal
