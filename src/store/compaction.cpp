#include "store/compaction.h"

#include "platform/file_system.h"
#include "platform/record_file.h"
#include "store/files.h"

std::function<void(int step)> compactionStepHook;

namespace {
void step(int n) {
  if (compactionStepHook) compactionStepHook(n);
}
}  // namespace

int compactFile(const Compaction& c) {
  OpenFileTable& t = files();
  RecordFile& src = t.file(c.fileNo);
  const QString path = src.path();
  const int len = src.recordLength();

  // A stale twin of an interrupted earlier run is replaced.
  fs::deleteFile(c.tempPath);
  t.open(SCRATCH_FILE, c.tempPath, len);
  const int n = c.count - 1;
  const QByteArray all = n > 0 ? src.readRange(1, n) : QByteArray();
  QByteArray out;
  out.reserve(all.size());
  int written = 0;
  for (int k = 0; k < n; ++k) {
    QByteArray rec = all.mid(qsizetype(k) * len, len);
    if (!c.keep(rec)) continue;
    if (c.adjust) c.adjust(rec);
    out.append(rec);
    ++written;
  }
  if (!out.isEmpty()) t.file(SCRATCH_FILE).writeRange(1, out);
  step(1);
  t.file(SCRATCH_FILE).flush();
  step(2);
  t.close(SCRATCH_FILE);
  t.close(c.fileNo);
  step(3);
  fs::renameFile(c.tempPath, path);
  step(4);
  const int newCount = written + 1;
  if (c.storeCount) c.storeCount(newCount);
  step(5);
  t.open(c.fileNo, path, len);
  return newCount;
}
