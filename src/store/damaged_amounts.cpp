#include "store/damaged_amounts.h"

#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
QString& pending() {
  static QString text;
  return text;
}
}  // namespace

void noteDamagedAmounts(const QByteArray& records, int recordLength, std::span<const int> amountOffsets,
                        const QString& path, int firstRecord) {
  if (!pending().isEmpty() || recordLength <= 0) return;
  const qsizetype n = records.size() / recordLength;
  for (qsizetype k = 0; k < n; ++k) {
    const char* rec = records.constData() + k * recordLength;
    for (int at : amountOffsets) {
      double v;
      std::memcpy(&v, rec + at, sizeof v);
      if (std::isfinite(v)) continue;
      pending() = QStringLiteral("金额数据已损坏：%1 第%2条记录，已按0计算。")
                      .arg(QFileInfo(path).fileName())
                      .arg(firstRecord + k);
      return;
    }
  }
}

QString takeDamageMessage() { return std::exchange(pending(), QString()); }
