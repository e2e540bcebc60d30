#include "store/damaged_amounts.h"

#include <QFileInfo>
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
  // A Double is not a finite number when its exponent bits are all set; a record's amounts are tested
  // together.
  constexpr quint64 Exponent = 0x7FF0000000000000ull;
  for (qsizetype k = 0; k < n; ++k) {
    const char* rec = records.constData() + k * recordLength;
    bool damaged = false;
    for (int at : amountOffsets) {
      quint64 bits;
      std::memcpy(&bits, rec + at, sizeof bits);
      damaged |= (bits & Exponent) == Exponent;
    }
    if (!damaged) continue;
    pending() = QStringLiteral("金额数据已损坏：%1 第%2条记录，已按0计算。")
                    .arg(QFileInfo(path).fileName())
                    .arg(firstRecord + k);
    return;
  }
}

QString takeDamageMessage() { return std::exchange(pending(), QString()); }
