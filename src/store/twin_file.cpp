#include "store/twin_file.h"

#include <QFileInfo>

#include "platform/file_system.h"
#include "store/files.h"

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

}  // namespace

QString twinPathOf(const QString& path) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  qsizetype at = 0;
  while (at < name.size() && !name[at].isDigit()) ++at;
  const QString twinName = name.left(at) + QLatin1Char('B') + name.mid(at);
  const QString folder = path.left(path.size() - name.size());
  return folder + twinName;
}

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
