#include "platform/file_error.h"

#include <QFileInfo>

QString FileError::fileName() const { return QFileInfo(path_).fileName(); }

QString FileError::message() const {
  switch (op_) {
    case Open:
      return QStringLiteral("文件不能打开：%1，%2。").arg(fileName(), kept_.isEmpty() ? QStringLiteral("本次操作未完成") : kept_);
    case Read:
      return QStringLiteral("文件不能读取：%1，%2。").arg(fileName(), kept_.isEmpty() ? QStringLiteral("本次操作未完成") : kept_);
    case Damaged: return QStringLiteral("数据文件夹的控制文件已损坏：%1，未做任何改动。").arg(fileName());
    case Write: break;
  }
  return QStringLiteral("文件不能写入：%1，%2。").arg(fileName(), kept_.isEmpty() ? QStringLiteral("本次操作未保存") : kept_);
}
