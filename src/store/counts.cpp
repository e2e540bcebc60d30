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
  const int asRead = stored == 0 ? first : stored;
  if (!file.isOpen()) return std::max(asRead, first);
  const int records = file.recordCount();
  const int length = file.recordLength();
  // A count within the file: only the records from it on are looked at, which in a sound file hold no entry.
  // Any other count: every record of the list.
  const bool within = asRead >= first && asRead <= records + 1;
  const int from = within ? asRead : first;
  const QByteArray looked = file.readRange(from, records - from + 1);
  int count = within ? asRead : first;
  for (int k = records; k >= from; --k)
    if (holdsEntryOf(looked.constData() + qsizetype(k - from) * length, length, holdsEntry)) {
      count = k + 1;
      break;
    }
  if (count != asRead) {
    const QString name = QFileInfo(file.path()).fileName();
    noteFileLine(QStringLiteral("记录数与文件不符：%1，已按文件中的记录更正。").arg(name));
  }
  return count;
}
