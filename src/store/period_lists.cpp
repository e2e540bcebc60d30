#include "store/period_lists.h"

#include "platform/file_error.h"
#include "store/files.h"
#include "store/record_codec.h"

void requireListMonth(int listFile, int k) {
  RecordFile& list = files().file(listFile);
  files().requireOpen(listFile);
  const int length = list.recordLength();
  const long long records = length > 0 ? (list.size() + length - 1) / length : 0;
  bool month = k >= 1 && k <= records;
  if (month) {
    const QByteArray r = list.read(k);
    const int year = codec::getInt(r, 0), m = codec::getInt(r, 2);
    month = year > 0 && m >= 1 && m <= 12;
  }
  if (!month) throw FileError(FileError::Damaged, list.path());
}
