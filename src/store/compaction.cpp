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

int compactFile(const Compaction& c) {
  OpenFileTable& t = files();
  RecordFile& src = t.file(c.fileNo);
  const int len = src.recordLength();

  const int n = std::min(c.count - 1, src.recordCount());
  const QByteArray all = n > 0 ? src.readRange(1, n) : QByteArray();
  QByteArray out;
  out.reserve(all.size());
  int written = 0;
  QByteArray adjusted;  // one buffer for the records changed on the way
  for (int k = 0; k < n; ++k) {
    const char* rec = all.constData() + qsizetype(k) * len;
    if (!c.keep(QByteArray::fromRawData(rec, len))) continue;
    if (c.adjust) {
      adjusted.resize(len);
      std::memcpy(adjusted.data(), rec, size_t(len));
      c.adjust(adjusted);
      out.append(adjusted);
    } else {
      out.append(rec, len);
    }
    ++written;
  }
  // Steps 1 to 4: the twin written, flushed, the files closed, the twin renamed over the file.
  replaceOpenFile(c.fileNo, out, c.tempPath, step);
  const int newCount = written + 1;
  if (c.storeCount) c.storeCount(newCount);
  step(5);
  return newCount;
}
