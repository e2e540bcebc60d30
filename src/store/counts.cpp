#include "store/counts.h"

#include "platform/record_file.h"

bool isBlankRecord(const char* record, int length) {
  for (int i = 0; i < length; ++i)
    if (record[i] != ' ' && record[i] != '\0') return false;
  return true;
}

int countFromFile(int stored, const RecordFile& file, const HoldsEntry& holdsEntry) {
  const int records = file.isOpen() ? file.recordCount() : 0;
  if (stored >= 1 && stored <= records + 1) return stored;
  if (records == 0) return 1;
  const int length = file.recordLength();
  const QByteArray all = file.readRange(1, records);
  for (int k = records; k >= 1; --k) {
    const char* rec = all.constData() + qsizetype(k - 1) * length;
    if (holdsEntry ? holdsEntry(rec) : !isBlankRecord(rec, length)) return k + 1;
  }
  return 1;
}
