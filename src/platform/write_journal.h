#pragma once
// The writes of one command, kept so that a command that fails half-way leaves every record file as it was.
// While a WriteJournal lives, each write of a record file first keeps the bytes it overwrites and the file's
// length, and each rename over a file keeps the file it replaces. What it keeps is copied file to file into an
// unnamed file of the temporary folder (in memory only where that file cannot take it), so that a run that
// overwrites a month's files does not read them a second time into memory of its own. A journal that ends without keep() (the
// command threw FileError) puts them back, last first, and cuts each file back to its length; the command's
// message then names the file that failed, and nothing it wrote before stays. keep() hands what the journal
// holds to the journal around it, if any, so that an enclosing command can still put it back.
//
//   WriteJournal journal;
//   ... the command's writes, any of which may throw FileError ...
//   journal.keep();
//
// Putting back is tidying after a failure: it writes in place and never throws. A kill is not a failure:
// what survives a kill is the business of the twin files and the order of the writes.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class WriteJournal {
 public:
  WriteJournal();
  ~WriteJournal();
  WriteJournal(const WriteJournal&) = delete;
  WriteJournal& operator=(const WriteJournal&) = delete;

  // The command is done: what it wrote stays (unless a journal around it puts it back).
  void keep();

  // For the record files and the renames of the platform: called before `bytes` bytes are written at
  // `offset` into the open file `fd` at `path`, and before a file is renamed over `target`.
  static void beforeWrite(int fd, const QString& path, long long offset, long long bytes);
  static void beforeRename(const QString& target);

 private:
  struct Entry {
    QString path;
    long long offset = 0;
    long long kept = -1;    // where the aside file holds what the region held (a replaced file: all it held)
    long long size = 0;     // how many bytes that is
    QByteArray bytes;       // the same, where the aside file could not take it
    long long length = -1;  // the file's length before the write; -1 for a replaced file
    bool existed = true;    // a replaced file: whether there was one
  };
  void putBack();
  // The innermost journal that still takes writes.
  static WriteJournal* open();

  std::vector<Entry> entries_;
  WriteJournal* outer_;
  bool kept_ = false;
};

// Runs the writes of a command as one after `mark` has written the flag that announces the work (costing or
// calculation due), so that the flag is on disk before the work it announces: a FileError puts every file
// back, and the flag in memory (`flag`) too, before it is passed on.
void writeAfterMark(int& flag, const std::function<void()>& mark, const std::function<void()>& writes);
