#pragma once
// Counts are the next free record number of a list: n entries give n + 1; a stored 0 reads as 1.
#include <cstdint>
#include <functional>
#include <limits>

class RecordFile;

inline int readCount(int stored) { return stored == 0 ? 1 : stored; }

// The largest count a 16-bit field can hold.
constexpr int MaxCount = std::numeric_limits<int16_t>::max();

// A number stored in a 16-bit field: clamped to its range, never wrapped.
inline int16_t clamp16(long long v) {
  if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return int16_t(v);
}

// True when a list whose count is `count` can take one more entry without leaving the 16-bit range.
inline bool canAppend(int count) { return count < MaxCount; }

// True when every byte of the record is a blank or a never-written NUL.
bool isBlankRecord(const char* record, int length);

// Tells whether a record holds an entry of a list (lists that share records look at their own fields).
using HoldsEntry = std::function<bool(const char* record)>;

// True when the record holds an entry: by holdsEntry, or by default when any of its bytes is not blank.
bool holdsEntryOf(const char* record, int length, const HoldsEntry& holdsEntry);

// A stored count of a list checked against its file, the one rule for every list. A count of 1 or more within
// the file (at most its last whole record + 1) stands: records at and past it are leftovers of deletions, never
// entries, and the next addition writes over the record at the count. A count that cannot be right (a 0 while
// the file holds entries, a negative count, one past the file's last whole record) is taken from the file: its
// last record holding an entry, + 1; nothing is padded. A 0 over a file without entries is a list without
// entries. The list begins at record `first` (the common summaries at 2): its count is never below `first`, a
// stored 0 reading as `first`. By default a record holds an entry when any of its bytes is not blank; lists
// that share records look at their own fields.
//
// A count taken from the file is noted for the window to say once (store/file_notes.h), naming the file:
// "记录数与文件不符：GZC2008.5，已按文件中的记录更正。" A file that could not be opened decides nothing: the
// stored count stands, one below `first` read as `first`.
int checkedCount(int stored, const RecordFile& file, const HoldsEntry& holdsEntry = {}, int first = 1);
