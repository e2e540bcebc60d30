#include "platform/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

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
  return QFile::remove(path);
}

bool renameFile(const QString& oldPath, const QString& newPath) {
  // rename(2) replaces the target in one step, so a crash leaves either the old or the new file.
  return std::rename(QFile::encodeName(oldPath).constData(), QFile::encodeName(newPath).constData()) == 0;
}

}  // namespace fs
