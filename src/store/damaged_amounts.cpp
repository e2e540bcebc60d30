#include "store/damaged_amounts.h"

#include <QFileInfo>
#include <utility>

namespace {
QString& pending() {
  static QString text;
  return text;
}
}  // namespace

void noteDamagedRecord(const QString& path, int record) {
  if (!pending().isEmpty()) return;
  pending() = QStringLiteral("金额数据已损坏：%1 第%2条记录，已按0计算。").arg(QFileInfo(path).fileName()).arg(record);
}

QString takeDamageMessage() { return std::exchange(pending(), QString()); }
