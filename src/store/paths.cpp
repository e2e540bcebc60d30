#include "store/paths.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include "store/counts.h"
#include "store/record_lengths.h"

QString dataFolder() { return QStringLiteral("财务数据库"); }

QString dataFilePath(const QString& name) { return dataFolder() + QDir::separator() + name; }

QString monthFilePath(const QString& prefix, int year, int month) {
  return dataFilePath(prefix + QString::number(year) + QLatin1Char('.') + QString::number(month));
}

long long largestRecordFileSize(const QString& name) {
  static const QHash<QString, int> lengths{
      {QStringLiteral("ZH"), reclen::ZH},   {QStringLiteral("PZ"), reclen::PZ},     {QStringLiteral("CB"), reclen::CB},
      {QStringLiteral("PZJ"), 1},
      {QStringLiteral("HG"), reclen::HG},   {QStringLiteral("GZC"), reclen::GZC},   {QStringLiteral("CHM"), reclen::CHM},
      {QStringLiteral("CHD"), reclen::CHD}, {QStringLiteral("CHB"), reclen::CHB},   {QStringLiteral("GX"), reclen::GX},
      {QStringLiteral("BHD"), reclen::CHD}, {QStringLiteral("BHM"), reclen::CHM},   {QStringLiteral("lbfs"), reclen::LBFS},
      {QStringLiteral("gzfy"), reclen::GZFY}, {QStringLiteral("lpfs"), reclen::LPFS}, {QStringLiteral("gxfs"), reclen::GXFS}};
  static const QRegularExpression month(QRegularExpression::anchoredPattern(
      QStringLiteral("(ZH|PZJ|PZ|CB|HG|GZC|CHM|CHD|CHB|GX|BHD|BHM)[AB]?\\d{1,4}\\.\\d{1,2}")));
  static const QRegularExpression list(QRegularExpression::anchoredPattern(QStringLiteral("(lbfs|gzfy|lpfs|gxfs)[AB]?")));
  QRegularExpressionMatch m = month.match(name);
  if (!m.hasMatch()) m = list.match(name);
  if (!m.hasMatch()) return 0;
  // Every record a 16-bit count can reach, twice over with the header records for an aside copy.
  return (2LL * (MaxCount + 1) + 2) * lengths.value(m.captured(1));
}
