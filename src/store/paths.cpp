#include "store/paths.h"

#include <QDir>

QString dataFolder() { return QStringLiteral("财务数据库"); }

QString dataFilePath(const QString& name) { return dataFolder() + QDir::separator() + name; }

QString monthFilePath(const QString& prefix, int year, int month) {
  return dataFilePath(prefix + QString::number(year) + QLatin1Char('.') + QString::number(month));
}
