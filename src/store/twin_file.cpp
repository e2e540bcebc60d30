#include "store/twin_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>

#include "platform/file_system.h"
#include "store/files.h"
#include "store/paths.h"

namespace {

void call(const std::function<void(int)>& step, int n) {
  if (step) step(n);
}

// Writes the twin whole and flushes it; on any failure the twin goes and the error names `target`.
void writeTwin(const QString& target, const QString& twin, int recordLength, const QByteArray& records,
               const std::function<void(int)>& step) {
  try {
    fs::deleteFile(twin);  // a stale twin of an interrupted earlier run
    RecordFile f;
    if (!f.open(twin, recordLength) || f.isReadOnly()) throw FileError(FileError::Write, target);
    if (!records.isEmpty()) f.writeRange(1, records);
    call(step, 1);
    f.flush();
    call(step, 2);
  } catch (const FileError&) {
    fs::deleteFile(twin);
    throw FileError(FileError::Write, target);
  }
}

void renameOver(const QString& twin, const QString& target) {
  if (fs::renameFile(twin, target)) return;
  fs::deleteFile(twin);
  throw FileError(FileError::Write, target);
}

// A file that refuses writing is not replaced behind its back by a rename of its twin.
void requireWritable(const RecordFile& f) {
  if (f.openFailed()) throw FileError(FileError::Open, f.path());
  if (!f.isOpen() || f.isReadOnly()) throw FileError(FileError::Write, f.path());
}

// The path with `letter` after the prefix of the file's name (before its first digit).
QString withLetter(const QString& path, QChar letter) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  qsizetype at = 0;
  while (at < name.size() && !name[at].isDigit()) ++at;
  const QString folder = path.left(path.size() - name.size());
  return folder + name.left(at) + letter + name.mid(at);
}

// An aside copy: a header in its first records (the first record number, the number of records and the
// record length, 32-bit each), then the old records, then the new ones.
struct AsideHeader {
  qint32 first = 0, count = 0, length = 0;
  static constexpr int Bytes = 3 * 4;
  // The whole records the header takes.
  qint64 records() const { return (Bytes + length - 1) / length; }
};

QByteArray asideCopy(int first, int length, const QByteArray& old, const QByteArray& now) {
  const AsideHeader h{first, qint32(old.size() / length), length};
  QByteArray out(qsizetype(h.records() * length), '\0');
  std::memcpy(out.data(), &h.first, 4);  // the platform is little-endian
  std::memcpy(out.data() + 4, &h.count, 4);
  std::memcpy(out.data() + 8, &h.length, 4);
  return out + old + now;
}

// The header of a whole aside copy; none for a copy cut short.
bool asideHeaderOf(const QByteArray& copy, AsideHeader* h) {
  if (copy.size() < AsideHeader::Bytes) return false;
  std::memcpy(&h->first, copy.constData(), 4);
  std::memcpy(&h->count, copy.constData() + 4, 4);
  std::memcpy(&h->length, copy.constData() + 8, 4);
  return h->first >= 1 && h->count >= 1 && h->length >= 1 &&
         copy.size() == (h->records() + 2 * qint64(h->count)) * h->length;
}

}  // namespace

QString twinPathOf(const QString& path) { return withLetter(path, QLatin1Char('B')); }

QString asidePathOf(const QString& path) { return withLetter(path, QLatin1Char('A')); }

void replaceOpenFile(int fileNo, const QByteArray& records, const QString& twinPath,
                     const std::function<void(int)>& step) {
  OpenFileTable& t = files();
  requireWritable(t.file(fileNo));
  const QString path = t.file(fileNo).path();
  const int length = t.file(fileNo).recordLength();
  const QString twin = twinPath.isEmpty() ? twinPathOf(path) : twinPath;
  writeTwin(path, twin, length, records, step);
  t.close(fileNo);
  call(step, 3);
  try {
    renameOver(twin, path);
  } catch (const FileError&) {
    t.open(fileNo, path, length);
    throw;
  }
  call(step, 4);
  t.open(fileNo, path, length);
}

void renameTwinOver(int fileNo, const QString& twinPath) {
  OpenFileTable& t = files();
  try {
    requireWritable(t.file(fileNo));
  } catch (const FileError&) {
    fs::deleteFile(twinPath);
    throw;
  }
  const QString path = t.file(fileNo).path();
  const int length = t.file(fileNo).recordLength();
  t.close(fileNo);
  try {
    renameOver(twinPath, path);
  } catch (const FileError&) {
    t.open(fileNo, path, length);
    throw;
  }
  t.open(fileNo, path, length);
}

NewFiles::~NewFiles() {
  files_.clear();  // closed before they are removed
  for (const QString& path : created_) fs::deleteFile(path);
}

RecordFile& NewFiles::create(const QString& path, int recordLength, const QByteArray& records) {
  return createNamed(path, recordLength, records, path);
}

RecordFile& NewFiles::createTwinOf(const QString& target, int recordLength, const QByteArray& records) {
  return createNamed(twinPathOf(target), recordLength, records, target);
}

RecordFile& NewFiles::createNamed(const QString& path, int recordLength, const QByteArray& records,
                                  const QString& named) {
  fs::deleteFile(path);
  created_.push_back(path);
  RecordFile& f = openNamed(path, recordLength, named);
  try {
    if (!records.isEmpty()) f.writeRange(1, records);
  } catch (const FileError&) {
    throw FileError(FileError::Write, named);
  }
  return f;
}

RecordFile& NewFiles::open(const QString& path, int recordLength) { return openNamed(path, recordLength, path); }

RecordFile& NewFiles::openNamed(const QString& path, int recordLength, const QString& named) {
  files_.emplace_back();
  named_.push_back(named);
  if (!files_.back().open(path, recordLength) || files_.back().isReadOnly()) throw FileError(FileError::Write, named);
  return files_.back();
}

void NewFiles::flushAndClose() {
  for (size_t i = 0; i < files_.size(); ++i) {
    try {
      files_[i].flush();
    } catch (const FileError&) {
      throw FileError(FileError::Write, named_[i]);
    }
  }
  files_.clear();
  named_.clear();
}

void rewriteInPlace(int fileNo, int first, const QByteArray& records) {
  RecordFile& f = files().file(fileNo);
  requireWritable(f);
  const int length = f.recordLength();
  const QByteArray old = f.readRange(first, int(records.size() / length));
  if (old == records) return;
  const QString path = f.path();
  const QString aside = asidePathOf(path);
  putBackAside(path);  // what an earlier write left aside goes back before anything else is written
  try {
    fs::deleteFile(aside);
    RecordFile copy;
    if (!copy.open(aside, length) || copy.isReadOnly()) throw FileError(FileError::Write, path);
    copy.writeRange(1, asideCopy(first, length, old, records));
  } catch (const FileError&) {
    fs::deleteFile(aside);
    throw FileError(FileError::Write, path);
  }
  try {
    f.writeRange(first, records);
  } catch (const FileError&) {
    try {
      f.writeRange(first, old);
      fs::deleteFile(aside);
    } catch (const FileError&) {
      // The aside copy puts them back at the next start.
    }
    throw;
  }
  fs::deleteFile(aside);
}

void putBackAside(const QString& path) {
  const QString aside = asidePathOf(path);
  QFile in(aside);
  if (!in.exists() || !in.open(QIODevice::ReadOnly)) return;
  const QByteArray copy = in.readAll();
  in.close();
  AsideHeader h;
  if (!asideHeaderOf(copy, &h)) {
    fs::deleteFile(aside);
    return;
  }
  const qsizetype at = qsizetype(h.records() * h.length), bytes = qsizetype(h.count) * h.length;
  const QByteArray old = copy.mid(at, bytes), now = copy.mid(at + bytes, bytes);
  RecordFile f;
  if (!f.open(path, h.length, RecordFile::Missing::LeaveAlone)) {
    if (!f.openFailed()) fs::deleteFile(aside);  // no such file: nothing to put back
    return;
  }
  if (f.isReadOnly()) return;
  try {
    const QByteArray there = f.readRange(h.first, h.count);
    bool oldOrNew = true;
    for (qsizetype i = 0; i < bytes && oldOrNew; ++i) oldOrNew = there[i] == old[i] || there[i] == now[i];
    if (oldOrNew && there != old) {
      f.writeRange(h.first, old);
      f.flush();
    }
  } catch (const FileError&) {
    return;
  }
  f.close();
  fs::deleteFile(aside);
}

void putBackAsideCopies() {
  static const QRegularExpression asideName(QStringLiteral("^([A-Za-z]+)A(\\d+\\.\\d+)$"));
  const QDir folder(dataFolder());
  for (const QString& name : folder.entryList(QDir::Files)) {
    const QRegularExpressionMatch m = asideName.match(name);
    if (m.hasMatch()) putBackAside(dataFilePath(m.captured(1) + m.captured(2)));
  }
}
