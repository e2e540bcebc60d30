#include "store/files.h"

#include <algorithm>
#include <cstring>

OpenFileTable& files() {
  static OpenFileTable table;
  return table;
}

bool OpenFileTable::open(int no, const QString& path, int recordLength, RecordFile::Missing missing) {
  if (no < 1 || no > MaxFileNumber) return false;
  Slot& s = slots_[size_t(no)];
  s.buffer = QByteArray(recordLength, '\0');
  return s.file.open(path, recordLength, missing);
}

void OpenFileTable::requireOpen(int no) {
  const RecordFile& f = file(no);
  if (f.openFailed()) throw FileError(FileError::Open, f.path());
}

void OpenFileTable::close(int no) {
  if (no >= 1 && no <= MaxFileNumber) slots_[size_t(no)].file.close();
}

void OpenFileTable::closeAll() {
  for (int no = 1; no <= MaxFileNumber; ++no) close(no);
}

bool OpenFileTable::isOpen(int no) const {
  return no >= 1 && no <= MaxFileNumber && slots_[size_t(no)].file.isOpen();
}

QString OpenFileTable::path(int no) const { return isOpen(no) ? slots_[size_t(no)].file.path() : QString(); }

int OpenFileTable::recordCount(int no) const { return isOpen(no) ? slots_[size_t(no)].file.recordCount() : 0; }

RecordFile& OpenFileTable::file(int no) { return slots_[size_t(no)].file; }

const QByteArray& OpenFileTable::read(int no, int k) {
  Slot& s = slots_[size_t(no)];
  s.buffer = s.file.read(k);
  return s.buffer;
}

void OpenFileTable::write(int no, int k, const QByteArray& record) {
  Slot& s = slots_[size_t(no)];
  s.buffer = record;
  s.file.write(k, record);
}

void writeChangedRecords(int no, int first, const QByteArray& before, const QByteArray& after) {
  RecordFile& f = files().file(no);
  const qsizetype length = f.recordLength();
  if (length <= 0) return;
  qsizetype from = after.size(), to = 0;  // the changed records' bytes, [from, to)
  for (qsizetype at = 0; at + length <= after.size(); at += length) {
    if (at + length <= before.size() && std::memcmp(after.constData() + at, before.constData() + at, size_t(length)) == 0)
      continue;
    from = std::min(from, at);
    to = at + length;
  }
  if (from < to) f.writeRange(first + int(from / length), after.mid(from, to - from));
}
