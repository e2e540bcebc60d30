#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <unistd.h>

#include <optional>
#include <utility>
#include <vector>

#include "common/file_guard.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/io_faults.h"
#include "platform/write_journal.h"
#include "store/damaged_amounts.h"
#include "store/file_notes.h"
#include "store/files.h"
#include "store/paths.h"
#include "store/twin_file.h"
#include "support/faulty_disk.h"

DataFolder folderSnapshot() {
  DataFolder out;
  for (const QString& name : QDir(dataFolder()).entryList(QDir::Files, QDir::Name)) {
    if (name == WriteJournal::tokenFileName()) continue;
    QFile f(dataFilePath(name));
    if (f.open(QIODevice::ReadOnly)) out[name] = f.readAll();
  }
  return out;
}

void restoreFolder(const DataFolder& folder) {
  files().closeAll();
  QDir dir(dataFolder());
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) dir.rmdir(name);
  for (const QString& name : dir.entryList(QDir::Files))
    if (name != WriteJournal::tokenFileName()) fs::deleteFile(dataFilePath(name));
  for (auto it = folder.begin(); it != folder.end(); ++it) {
    QFile f(dataFilePath(it.key()));
    if (f.open(QIODevice::WriteOnly)) f.write(it.value());
  }
}

QString runAsWindow(const std::function<void()>& command) { return runCommand(command); }

int runKilledAt(int dieAt, const std::function<void()>& start, const std::function<void()>& command) {
  return runInChild([&] {
    start();
    DiskOperations die(dieAt);
    command();
  });
}

bool runStoppedAt(int dieAt, const std::function<void()>& command) {
  // Every file as it is, the token file included.
  auto everyFile = [] {
    DataFolder out;
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files, QDir::Name)) {
      QFile f(dataFilePath(name));
      if (f.open(QIODevice::ReadOnly)) out[name] = f.readAll();
    }
    return out;
  };
  int seen = 0;
  std::optional<DataFolder> atKill;
  io_faults::install([&](const io_faults::Request& r) -> long long {
    if (r.op != io_faults::Op::OpenForWriting && ++seen == dieAt) atKill = everyFile();
    return r.op == io_faults::Op::Write ? r.bytes : 1;
  });
  command();
  io_faults::clear();
  if (!atKill) return false;
  files().closeAll();
  for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) QFile::remove(dataFilePath(name));
  for (auto it = atKill->begin(); it != atKill->end(); ++it) {
    QFile f(dataFilePath(it.key()));
    if (f.open(QIODevice::WriteOnly)) f.write(it.value());
  }
  return true;
}

int runOnFullDisks(const std::function<void()>& start, const std::function<void()>& command,
                   const std::function<void(const QString& shown, const QString& refused)>& check,
                   Overwrites overwrites) {
  // The room each write needs, in order, and its file; a rename or a file made anew needs none (-1), but names the
  // file a journal entry before it keeps.
  std::vector<std::pair<long long, QString>> writes;
  start();
  io_faults::install([&writes, overwrites](const io_faults::Request& r) -> long long {
    if (r.op == io_faults::Op::Rename) writes.push_back({-1, QFileInfo(r.target).fileName()});
    if (r.op == io_faults::Op::OpenForWriting && !QFileInfo::exists(r.path))
      writes.push_back({-1, QFileInfo(r.path).fileName()});  // a file made anew, which its journal entry names
    if (r.op != io_faults::Op::Write) return 1;
    const long long growth = std::max(0LL, r.offset + r.bytes - r.fileSize);
    writes.push_back({overwrites == Overwrites::NeedRoom ? r.bytes : growth, QFileInfo(r.path).fileName()});
    return r.bytes;
  });
  runAsWindow(command);
  io_faults::clear();
  // A write of the journal (or its token) that the disk refuses refuses the write it protects, the next one of
  // another file: that file is named.
  for (size_t i = writes.size(); i-- > 0;) {
    const QString& file = writes[i].second;
    if ((file == WriteJournal::fileName() || file == WriteJournal::tokenFileName()) && i + 1 < writes.size())
      writes[i].second = writes[i + 1].second;
  }
  long long room = 0;
  int runs = 0;
  for (const auto& [needed, file] : writes) {
    if (needed <= 0) continue;
    ++runs;
    start();
    QString shown;
    {
      FullDisk disk(room + needed / 2, overwrites);
      shown = runAsWindow(command);
      EXPECT_TRUE(disk.refused()) << file.toStdString();
    }
    check(shown, file);
    room += needed;
  }
  return runs;
}

int runRefusingEachOperation(const std::function<void()>& start, const std::function<void()>& command,
                             const std::function<void(const QString& shown, const QString& refused)>& check) {
  start();
  QStringList operations;
  {
    DiskOperations count;
    runAsWindow(command);
    operations = count.log();
  }
  for (int refused = 1; refused <= operations.size(); ++refused) {
    start();
    int seen = 0;
    io_faults::install([&seen, refused](const io_faults::Request& r) -> long long {
      if (r.op == io_faults::Op::OpenForWriting) return 1;
      if (++seen == refused) return 0;
      return r.op == io_faults::Op::Write ? r.bytes : 1;
    });
    const QString shown = runAsWindow(command);
    io_faults::clear();
    check(shown, operations[refused - 1]);
  }
  return int(operations.size());
}

QString putBackOfANewRun() {
  files().closeAll();
  WriteJournal::forgetRun();
  takeFileLines();
  tidyAfterStoppedCommands();
  return takeFileLines();
}

int putBackStoppedEachWay(const DataFolder& left, const std::function<void()>& check) {
  restoreFolder(left);
  QStringList operations;
  {
    DiskOperations count;
    EXPECT_EQ(putBackOfANewRun(), QString());
    operations = count.log();
  }
  check();
  for (int dieAt = 1; dieAt <= operations.size(); ++dieAt) {
    SCOPED_TRACE(operations[dieAt - 1].toStdString());
    restoreFolder(left);
    EXPECT_EQ(runInChild([dieAt] {
                WriteJournal::forgetRun();
                DiskOperations die(dieAt);
                tidyAfterStoppedCommands();
                _exit(1);  // not stopped
              }),
              0);
    EXPECT_EQ(putBackOfANewRun(), QString());
    check();
  }
  const int writes = int(operations.filter(QRegularExpression(QStringLiteral("^write "))).size());
  for (int refused = 1; refused <= writes; ++refused) {
    SCOPED_TRACE(refused);
    restoreFolder(left);
    io_faults::install([refused, seen = 0](const io_faults::Request& r) mutable -> long long {
      if (r.op != io_faults::Op::Write) return 1;
      return ++seen == refused ? 0 : r.bytes;
    });
    const QString said = putBackOfANewRun();
    io_faults::clear();
    EXPECT_TRUE(said.endsWith(QStringLiteral("中断的修改未能撤回，下次启动时撤回；账簿暂不能修改。"))) << said.toStdString();
    EXPECT_TRUE(WriteJournal::stuck());
    EXPECT_EQ(putBackOfANewRun(), QString());
    check();
  }
  return writes;
}

void expectEachRefused(const std::vector<RefusedCommand>& table, const std::function<void(int before)>& start,
                       const std::function<void(int before)>& check) {
  for (const RefusedCommand& c : table) {
    SCOPED_TRACE(c.name);
    const int runs = runRefusingEachOperation([&] { start(c.before); }, c.command,
                                              [&](const QString& shown, const QString& refused) {
                                                // The journal not removed is emptied, a file not kept under a
                                                // second name is copied into the journal, one that stays after
                                                // the command goes at the next start: the command is kept.
                                                if (refused == QStringLiteral("remove ") + WriteJournal::fileName() ||
                                                    refused.startsWith(QStringLiteral("link ")) ||
                                                    WriteJournal::isKeptName(refused.section(QLatin1Char(' '), 1)))
                                                  return;
                                                SCOPED_TRACE(refused.toStdString());
                                                EXPECT_FALSE(shown.isEmpty()) << "not refused";
                                                check(c.before);
                                              });
    EXPECT_GT(runs, 1);
  }
}
