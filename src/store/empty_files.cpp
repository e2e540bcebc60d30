#include "store/empty_files.h"

#include <QFile>

#include "platform/file_system.h"

bool holdsNothing(const QString& path, int recordLength, const HoldsEntry& holdsEntry) {
  if (!FileSystemObject::FileExists(path)) return true;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray all = f.readAll();
  if (f.error() != QFileDevice::NoError) return false;
  if (recordLength <= 0) return all.isEmpty();
  // A last record cut short counts with its bytes.
  for (qsizetype at = 0; at < all.size(); at += recordLength) {
    QByteArray rec = all.mid(at, recordLength);
    if (rec.size() < recordLength) rec.append(QByteArray(recordLength - rec.size(), '\0'));
    if (holdsEntryOf(rec.constData(), recordLength, holdsEntry)) return false;
  }
  return true;
}

bool deleteIfEmpty(const QString& path, int recordLength, const HoldsEntry& holdsEntry) {
  if (!FileSystemObject::FileExists(path) || !holdsNothing(path, recordLength, holdsEntry)) return false;
  return fs::deleteBookFile(path);
}
