#include "store/counts.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/record_file.h"
#include "store/file_notes.h"

bool isBlankRecord(const char* record, int length) {
  for (int i = 0; i < length; ++i)
    if (record[i] != ' ' && record[i] != '\0') return false;
  return true;
}

bool holdsEntryOf(const char* record, int length, const HoldsEntry& holdsEntry) {
  return holdsEntry ? holdsEntry(record) : !isBlankRecord(record, length);
}

int countFromFile(int stored, const RecordFile& file, const HoldsEntry& holdsEntry) {
  const int records = file.isOpen() ? file.recordCount() : 0;
  if (stored >= 1 && stored <= records + 1) return stored;
  if (records == 0) return 1;
  const int length = file.recordLength();
  const QByteArray all = file.readRange(1, records);
  for (int k = records; k >= 1; --k)
    if (holdsEntryOf(all.constData() + qsizetype(k - 1) * length, length, holdsEntry)) return k + 1;
  return 1;
}

int countPastEntries(int stored, const RecordFile& file, const HoldsEntry& holdsEntry) {
  const int records = file.isOpen() ? file.recordCount() : 0;
  if (stored >= 1 && stored <= records + 1) {
    // Only the records from the count on are looked at: in a sound file they hold no entry.
    const int length = file.recordLength();
    const QByteArray tail = file.readRange(stored, records - stored + 1);
    bool entryAfter = false;
    for (qsizetype at = 0; at < tail.size() && !entryAfter; at += length)
      entryAfter = holdsEntryOf(tail.constData() + at, length, holdsEntry);
    if (!entryAfter) return stored;
  }
  return countFromFile(0, file, holdsEntry);
}

int checkedCount(int stored, const RecordFile& file, const HoldsEntry& holdsEntry, CountCheck check) {
  if (!file.isOpen()) return std::max(readCount(stored), 1);
  const int count = check == CountCheck::PastEveryEntry ? countPastEntries(stored, file, holdsEntry)
                                                        : countFromFile(stored, file, holdsEntry);
  if (count != readCount(stored)) {
    const QString name = QFileInfo(file.path()).fileName();
    noteFileLine(QStringLiteral("记录数与文件不符：%1，已按文件中的记录更正。").arg(name));
  }
  return count;
}
