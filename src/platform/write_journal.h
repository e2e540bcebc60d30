#pragma once
// The writes of one command, all or nothing, also across a kill. While a WriteJournal lives, each write of a
// record file first keeps the bytes it overwrites and the file's length, and each rename over a file keeps the
// file it replaces (or that there was none), in the journal file "xrrz" beside the files written (the data
// folder). Each entry goes into the journal whole, with its length and a check, before the write it protects,
// so that a kill at any point leaves a journal that puts back every write made.
//
// A journal that ends without keep() (the command threw FileError) puts them back, last first, and cuts each
// file back to its length; the command's message then names the file that failed, and nothing it wrote before
// stays. keep() hands what the journal holds to the journal around it, if any, so that an enclosing command can
// still put it back; keep() of the outermost journal removes the journal file: the command is done.
//
//   WriteJournal journal;
//   ... the command's writes, any of which may throw FileError ...
//   journal.keep();
//
// A journal file that cannot be made or take an entry (a read-only folder, a full disk) refuses the write it
// would protect with FileError naming the journal file. A journal file left by a kill is put back at the next
// start (putBackLeftOver), before anything reads the data. Putting back writes in place and never throws.
#include <QString>
#include <functional>
#include <vector>

class WriteJournal {
 public:
  // The journal file's name in the folder of the files it protects.
  static QString fileName() { return QStringLiteral("xrrz"); }

  WriteJournal();
  ~WriteJournal();
  WriteJournal(const WriteJournal&) = delete;
  WriteJournal& operator=(const WriteJournal&) = delete;

  // The command is done: what it wrote stays (unless a journal around it puts it back).
  void keep();

  // For the record files and the renames of the platform: called before `bytes` bytes are written at
  // `offset` into the open file `fd` at `path`, and before a file is renamed over `target`. Throw FileError
  // when the journal cannot keep what the write would overwrite.
  static void beforeWrite(int fd, const QString& path, long long offset, long long bytes);
  static void beforeRename(const QString& target);

  // At start: puts back, last first, what the journal file a stopped command left in `folder` holds, and
  // removes it. An entry cut short (the kill came while it was written) and what follows it are left out: their
  // writes had not begun. False when a file did not take back what it held (`refused` names it): the journal
  // file stays for the next start. True when there was nothing to put back.
  static bool putBackLeftOver(const QString& folder, QString* refused);

  // What a write or a rename changed, and where the journal file keeps what was there before.
  struct Entry {
    QString path;
    bool replaced = false;  // a file replaced by a rename: `kept` is all it held; else a region written in place
    bool existed = true;    // a replaced file: whether there was one
    long long offset = 0;   // a region: where it begins
    long long length = 0;   // a region: the file's length before the write
    long long at = 0;       // where the journal file holds the kept bytes
    long long kept = 0;     // how many bytes that is
  };

 private:
  void putBack();
  // The innermost journal from `j` outwards that still takes writes.
  static WriteJournal* openFrom(WriteJournal* j);
  static void add(Entry e, int source);

  std::vector<Entry> entries_;
  WriteJournal* outer_;
  long long fileStart_ = 0;  // where this journal's entries begin in the journal file
  bool kept_ = false;
};

// Runs the writes of a command as one after `mark` has written the flag that announces the work (costing or
// calculation due), so that the flag is on disk before the work it announces: a FileError puts every file
// back, and the flag in memory (`flag`) too, before it is passed on.
void writeAfterMark(int& flag, const std::function<void()>& mark, const std::function<void()>& writes);
