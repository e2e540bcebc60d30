#pragma once
// Compaction of a month file through its temporary twin (store/twin_file.h): the kept records are copied
// in order, the twin is flushed and renamed over the original, and only then is the new count stored.
// A crash at any step leaves either the old file with the old count, or the new file with the old or the
// new count (an old count beyond the new file is taken from the file when the month is opened). A failure
// throws FileError naming the file and leaves the file and its count as they were.
#include <QByteArray>
#include <QString>
#include <functional>

struct Compaction {
  int fileNo = 0;         // the open file to compact; it is reopened under the same number
  QString tempPath;       // the temporary twin's path
  int count = 1;          // the file's count: records 1 .. count-1 are read
  std::function<bool(const QByteArray&)> keep;       // which records stay
  std::function<void(QByteArray&)> adjust;           // changes a kept record before it is copied (may be empty)
  std::function<void(int newCount)> storeCount;      // stores the new count in the period list and the global
};

// Returns the new count (records written + 1). Records beyond the end of the file are not copied; a last record
// cut short is copied as far as it is whole, zero bytes after.
int compactFile(const Compaction& c);

// The same for a caller that picks and changes the records itself in one pass (keep and adjust of `c` are
// not used): `compact` gets the file's records 1 .. count-1 as read, n records of `length` bytes, moves the
// records that stay to the front in order, changing them as it goes, and returns how many it kept. `kept`,
// when given, receives the records as written.
using CompactRecords = std::function<int(char* records, int n, int length)>;
int compactFile(const Compaction& c, const CompactRecords& compact, QByteArray* kept = nullptr);

// Tests set this to stop a compaction between its steps (1 after the copy, 2 after the flush,
// 3 after closing, 4 after the rename, 5 after the count is stored).
extern std::function<void(int step)> compactionStepHook;
