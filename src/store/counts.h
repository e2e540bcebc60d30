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

// A stored count checked against its file. A count that disagrees with the file (negative, 0 while the file
// holds entries, or beyond the file's end) is taken from the file: its last record holding an entry, + 1.
// Any other count is taken as stored, so a count never reaches past the file and never pads it. By default
// a record holds an entry when any of its bytes is not blank.
int countFromFile(int stored, const RecordFile& file, const HoldsEntry& holdsEntry = {});

// The same for a list whose entries never lie at or past its count in a sound file (a removed entry is blanked
// in its record, the file compacted): a count that leaves an entry at or after it is taken from the file too.
int countPastEntries(int stored, const RecordFile& file, const HoldsEntry& holdsEntry);

// How the count of a list is checked against its file.
enum class CountCheck { WithinFile, PastEveryEntry };

// A count of the month being opened, checked against its file (countFromFile or countPastEntries). A count taken
// from the file is noted for the window to say once (store/file_notes.h), naming the file:
// "记录数与文件不符：GZC2008.5，已按文件中的记录更正。" A file that could not be opened decides nothing: the
// stored count stands, one below 1 read as 1.
int checkedCount(int stored, const RecordFile& file, const HoldsEntry& holdsEntry = {},
                 CountCheck check = CountCheck::WithinFile);
