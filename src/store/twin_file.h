#pragma once
// Whole-file rewrites of record files. The new content is written to the file's temporary twin beside it,
// flushed, and the twin renamed over the file in one step (the folder flushed too), so that a failure or a
// crash at any point leaves either the old file whole or the new one whole. On a failure the twin is
// removed, the file keeps what it held, and FileError naming the file is thrown (naming the folder where it takes
// no new files, and the file the books wait for where a journal could not be put back).
//
//   QByteArray records = ...;                      // every record of the new file, in order
//   replaceOpenFile(PZ_FILE, records);             // PZ2008.5 through PZB2008.5, reopened under file 2
//   storeCount(records.size() / len + 1);          // counts only after the file is in place
//
// Several new files that become part of the data together (a month close: the next month's files, then the
// period list naming that month) are written through NewFiles and committed by renaming the last twin.
//
// A few records rewritten in place (a changed or deleted voucher) go through the file's aside copy instead, so
// that the write is all or nothing also where an overwrite needs room on the disk (copy-on-write file systems,
// quotas) and may stop short:
//
//   rewriteInPlace(PZ_FILE, first, records);      // the old records aside, the new ones in place
#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>

#include "platform/record_file.h"

// The twin of a file: "B" after the prefix of a month file (PZ2008.5 -> PZB2008.5), after the name of
// any other (lbfs -> lbfsB).
QString twinPathOf(const QString& path);

// Replaces the content of the open file under `fileNo` through its twin (`step`, when given, is called after
// the twin is written (1), flushed (2) and closed (3), and after the rename (4)): it is closed for the rename
// and opened again under its number, also when the rewrite failed. A file open for reading only (or not open) is refused before anything is written.
void replaceOpenFile(int fileNo, const QByteArray& records, const QString& twinPath = {},
                     const std::function<void(int)>& step = {});

// The last step alone, for a twin written and flushed with other new files: renames it over the open file
// under `fileNo` and reopens that. Throws, with the twin removed, when the rename fails.
void renameTwinOver(int fileNo, const QString& twinPath);

// New files written whole beside the data and made part of it only by a later step. Until keep(), leaving
// the scope (by a failure or an early return) removes every twin this object created; the files of the books it
// made go back with the command's write journal (without one, they are removed too).
class NewFiles {
 public:
  NewFiles() = default;
  NewFiles(const NewFiles&) = delete;
  NewFiles& operator=(const NewFiles&) = delete;
  ~NewFiles();

  // A file written anew: a file of that name (left by an earlier attempt, or entered ahead) is replaced, kept in
  // the command's write journal first.
  RecordFile& create(const QString& path, int recordLength, const QByteArray& records);
  // The same for the twin of `target` (twinPathOf), to be renamed over it later: a failure names the target,
  // the file the user knows.
  RecordFile& createTwinOf(const QString& target, int recordLength, const QByteArray& records);
  // A file that keeps what it holds (vouchers entered ahead); it is never removed here.
  RecordFile& open(const QString& path, int recordLength);
  // Flushes and closes every file.
  void flushAndClose();
  // The files are part of the data now.
  void keep() { created_.clear(); }

 private:
  RecordFile& createNamed(const QString& path, int recordLength, const QByteArray& records, const QString& named);
  RecordFile& openNamed(const QString& path, int recordLength, const QString& named);

  std::deque<RecordFile> files_;
  std::deque<QString> named_;  // the name a failure of each file gives
  std::deque<QString> created_;
  std::deque<bool> createdTwin_;
};

// The aside copy of a file: "A" after the prefix of a month file (PZ2008.5 -> PZA2008.5).
QString asidePathOf(const QString& path);

// Rewrites records `first` .. of the open file under `fileNo` with `records` (whole records), all or nothing:
// the records they replace, and the new ones, are first written into the file's aside copy; then the new
// records are written in place, and the aside copy goes. A write that fails puts the old records back and throws
// FileError naming the file; where even that fails (or the program is killed), the aside copy stays and puts
// them back at the next start. Records that would not change are not written. Like the other writes of a
// month's records in place, nothing is flushed: the order of the writes is what a kill or a full disk meets.
void rewriteInPlace(int fileNo, int first, const QByteArray& records);

// Puts back the old records that the aside copy of the file at `path` holds, and removes the copy, as long as
// the file still holds the old or the new records there (a file rewritten whole since keeps what it holds); an
// empty copy (a kill before its write, the file untouched) just goes. A copy that cannot be checked (cut short,
// or its bytes changed since it was written, its first record among them) is neither put back nor deleted: it
// is renamed out of the way ("PZA2008.5.损坏") and a line noted names it. A copy that cannot be put back stays for
// the next try, and a line noted says so. Nothing when there is no copy.
enum class PutBack { Nothing, Done, SetAside, NotFinished };
PutBack putBackAside(const QString& path);
// At start, before a month file is opened: the write journal a stopped command left puts back every write it
// made (platform/write_journal.h); then one walk of the data folder: every aside copy a stopped change left is put
// back (as putBackAside), and the temporary twins and the files a journal kept under other names that a stopped
// command left (by a kill, or a failure that could not tidy up) go, since no command refers to them any more
// ("PZB2008.5", "lbfsB", "BHD2008.5", "xrrz.1"). A journal set aside is said with what the books may hold.
void tidyAfterStoppedCommands();
