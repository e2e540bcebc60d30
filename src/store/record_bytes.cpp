#include "store/record_bytes.h"

#include "store/files.h"

RecordBytes::RecordBytes(QByteArray bytes, int recordLength)
    : bytes_(std::move(bytes)), length_(recordLength), count_(recordLength > 0 ? int(bytes_.size() / recordLength) : 0) {}

RecordBytes RecordBytes::read(int fileNo, int count) {
  files().requireOpen(fileNo);  // a file that could not be opened is not read as an empty one
  if (!files().isOpen(fileNo)) return {};
  return read(files().file(fileNo), count);
}

RecordBytes RecordBytes::read(const RecordFile& file, int count) {
  if (count <= 0 || !file.isOpen()) return {};
  return RecordBytes(file.readRange(1, count), file.recordLength());
}
