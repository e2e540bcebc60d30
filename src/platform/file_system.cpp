#include "platform/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/io_faults.h"
#include "platform/write_journal.h"

namespace FileSystemObject {

bool FolderExists(const QString& path) { return QFileInfo(path).isDir(); }

bool CreateFolder(const QString& path) { return QDir().mkdir(path); }

bool DeleteFolder(const QString& path) { return QDir().rmdir(path); }

bool FileExists(const QString& path) {
  QFileInfo info(path);
  return info.exists() && info.isFile();
}

}  // namespace FileSystemObject

namespace fs {

bool deleteFile(const QString& path) {
  if (!FileSystemObject::FileExists(path)) return true;
  if (io_faults::grant({io_faults::Op::Remove, path, {}, 0, 0, 0}) == 0) return false;
  return QFile::remove(path);
}

bool deleteBookFile(const QString& path) {
  if (!FileSystemObject::FileExists(path)) return true;
  WriteJournal::beforeDelete(path);
  if (io_faults::grant({io_faults::Op::Remove, path, {}, 0, 0, 0}) == 0) return false;
  return QFile::remove(path);
}

bool renameFile(const QString& oldPath, const QString& newPath) {
  // rename(2) replaces the target in one step, so a crash leaves either the old or the new file;
  // the folder is flushed so that the new name itself survives a power failure.
  WriteJournal::beforeRename(newPath);  // the file it replaces is kept before it goes
  if (io_faults::grant({io_faults::Op::Rename, oldPath, newPath, 0, 0, 0}) == 0) return false;
  if (std::rename(QFile::encodeName(oldPath).constData(), QFile::encodeName(newPath).constData()) != 0) return false;
  const QString folder = QFileInfo(newPath).absolutePath();
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

}  // namespace fs
