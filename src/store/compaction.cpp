#include "store/compaction.h"

#include <cstring>

#include "store/files.h"
#include "store/twin_file.h"

std::function<void(int step)> compactionStepHook;

namespace {
void step(int n) {
  if (compactionStepHook) compactionStepHook(n);
}
}  // namespace

int compactFile(const Compaction& c, const CompactRecords& compact, QByteArray* kept) {
  RecordFile& src = files().file(c.fileNo);
  const int len = src.recordLength();
  const int n = std::min(c.count - 1, src.recordsBegun());
  // The records are compacted where they were read: one buffer, no copy of the month beside it.
  QByteArray records = n > 0 ? src.readRange(1, n) : QByteArray();
  const int written = n > 0 ? compact(records.data(), n, len) : 0;
  records.truncate(qsizetype(written) * len);
  // Steps 1 to 4: the twin written, flushed, the files closed, the twin renamed over the file.
  replaceOpenFile(c.fileNo, records, c.tempPath, step);
  const int newCount = written + 1;
  if (c.storeCount) c.storeCount(newCount);
  step(5);
  if (kept) *kept = std::move(records);
  return newCount;
}

int compactFile(const Compaction& c) {
  return compactFile(c, [&c](char* records, int n, int len) {
    int written = 0;
    QByteArray adjusted;  // one buffer for the records changed on the way
    for (int k = 0; k < n; ++k) {
      const char* rec = records + qsizetype(k) * len;
      if (!c.keep(QByteArray::fromRawData(rec, len))) continue;
      char* to = records + qsizetype(written) * len;
      if (to != rec) std::memmove(to, rec, size_t(len));
      if (c.adjust) {
        adjusted.resize(len);
        std::memcpy(adjusted.data(), to, size_t(len));
        c.adjust(adjusted);
        std::memcpy(to, adjusted.constData(), size_t(std::min<qsizetype>(len, adjusted.size())));
      }
      ++written;
    }
    return written;
  });
}
