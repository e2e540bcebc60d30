#pragma once
// Disks that fail, put between the program and its files through io_faults while the object lives.
#include <QString>
#include <QStringList>
#include <functional>
#include <set>

// Whether a write inside a file's present size needs room on the disk: not on an ordinary file system, but on
// a copy-on-write one, or under a quota, it does.
enum class Overwrites { NeedNoRoom, NeedRoom };

// A full disk: it takes `bytesLeft` more bytes of growth of any file, then refuses. Writes inside a file's
// present size still succeed, as on a real disk (unless overwrites need room: then every byte written counts);
// a write that would pass the limit writes what fits and fails. What a write journal puts back takes the room the
// command's writes freed, unless overwrites need room: then it needs room as any write does.
class FullDisk {
 public:
  explicit FullDisk(long long bytesLeft, Overwrites overwrites = Overwrites::NeedNoRoom);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  // True once a write was refused.
  bool refused() const { return refused_; }

 private:
  long long left_;
  bool refused_ = false;
};

// Files that refuse writing, by name ("PZ2008.5"), as read-only files do for a user who is not their owner
// (the tests run with every right, so permissions alone would not refuse them).
class ReadOnlyFiles {
 public:
  explicit ReadOnlyFiles(const QStringList& names);
  ~ReadOnlyFiles();
  ReadOnlyFiles(const ReadOnlyFiles&) = delete;
  ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

 private:
  std::set<QString> names_;
};

// A data folder that refuses new entries, as a read-only folder does: no file is made in it and none renamed
// over another; the files in it still take writes.
class ReadOnlyFolder {
 public:
  ReadOnlyFolder();
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
};

// Counts the disk operations (writes, flushes, renames, removals) of the data while it lives, and can end the
// process just before operation `dieAt` (1-based) as a kill would: used in a forked child.
class DiskOperations {
 public:
  explicit DiskOperations(int dieAt = 0);
  ~DiskOperations();
  DiskOperations(const DiskOperations&) = delete;
  DiskOperations& operator=(const DiskOperations&) = delete;
  int count() const { return count_; }
  // "write PZB2008.5", "flush PZB2008.5", "rename PZB2008.5", "remove xrrz", in order.
  const QStringList& log() const { return log_; }

 private:
  int dieAt_;
  int count_ = 0;
  QStringList log_;
};

// Runs `body` in a forked child, as a run of the program that a kill may end; the child ends with code 0 when
// the body returns. The code the child ended with (-1 when it did not end normally).
int runInChild(const std::function<void()>& body);
