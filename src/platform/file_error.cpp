#include "platform/file_error.h"

#include <QFileInfo>
#include <cerrno>

QString FileError::fileName() const { return QFileInfo(path_).fileName(); }

QString FileError::message() const {
  switch (op_) {
    case Open:
      return QStringLiteral("文件不能打开：%1，%2。").arg(fileName(), kept_.isEmpty() ? QStringLiteral("本次操作未完成") : kept_);
    case Read:
      return QStringLiteral("文件不能读取：%1，%2。").arg(fileName(), kept_.isEmpty() ? QStringLiteral("本次操作未完成") : kept_);
    case Damaged: return QStringLiteral("数据文件夹的控制文件已损坏：%1，未做任何改动。").arg(fileName());
    case Stuck:
      if (cause_ == NotRenamed)
        return QStringLiteral("文件不能改名：%1，中断的修改记录未能移开，下次启动时移开；账簿暂不能修改。").arg(fileName());
      return QStringLiteral("文件不能写入：%1，中断的修改未能撤回，下次启动时撤回；账簿暂不能修改。").arg(fileName());
    case Write: break;
  }
  const QString said = kept_.isEmpty() ? QStringLiteral("本次操作未保存") : kept_;
  switch (cause_) {
    case DiskFull: return QStringLiteral("文件不能写入：%1，磁盘已满，%2。").arg(fileName(), said);
    case NoNewFiles: return QStringLiteral("文件夹不能建立新文件：%1，%2。").arg(fileName(), said);
    case Unknown:
    case NotRenamed: break;
  }
  return QStringLiteral("文件不能写入：%1，%2。").arg(fileName(), said);
}

FileError::Cause writeFailureCause(int error) {
  return error == ENOSPC || error == EDQUOT ? FileError::DiskFull : FileError::Unknown;
}

bool refusesNewFiles(int error) { return error == EACCES || error == EPERM || error == EROFS; }
