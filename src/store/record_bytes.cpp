#include "store/record_bytes.h"

#include "platform/gbk.h"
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

const QString& TextCache::lookUp(std::string_view field) {
  auto it = texts_.find(field);
  if (it == texts_.end()) {
    QString text = gbk::decode(field.data(), int(field.size()));
    if (mode_ == Trimmed) {
      qsizetype from = 0, to = text.size();
      while (from < to && text[from] == QLatin1Char(' ')) ++from;
      while (to > from && text[to - 1] == QLatin1Char(' ')) --to;
      text = text.mid(from, to - from);
    }
    std::deque<QString>& store = store_ ? *store_ : own_;
    it = texts_.emplace(fields_.emplace_back(field), &store.emplace_back(std::move(text))).first;
  }
  lastKey_ = it->first;
  last_ = it->second;
  return *last_;
}
