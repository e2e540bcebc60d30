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

int checkedCount(int stored, const RecordFile& file, const HoldsEntry& holdsEntry, int first) {
  const int asRead = std::max(stored == 0 ? first : stored, first);
  if (!file.isOpen()) return asRead;
  const int records = file.recordCount();
  // A count within the file stands: what lies at and past it is never read.
  if (stored >= 1 && stored <= records + 1) return asRead;
  // A 0 over entries, a negative count or one past the file's end: the last record holding an entry, + 1.
  int count = first;
  if (records >= first) {
    const int length = file.recordLength();
    const QByteArray looked = file.readRange(first, records - first + 1);
    for (int k = records; k >= first; --k)
      if (holdsEntryOf(looked.constData() + qsizetype(k - first) * length, length, holdsEntry)) {
        count = k + 1;
        break;
      }
  }
  // A 0 over a file that holds no entry is a list without entries, as every reader takes it.
  if (stored == 0 && count == first) return count;
  const QString name = QFileInfo(file.path()).fileName();
  noteFileLine(QStringLiteral("记录数与文件不符：%1，已按文件中的记录更正。").arg(name));
  return count;
}
