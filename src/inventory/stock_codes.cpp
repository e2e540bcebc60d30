#include "inventory/stock_codes.h"

#include "common/numbers.h"
#include "platform/gbk.h"

namespace stock {

QString fitText(const QString& typed, int bytes) { return gbk::left(Trim(typed), bytes); }

QString fitCode(const QString& typed) { return fitText(typed, CodeBytes); }

QString storedCode(const QString& code) {
  const QString fitted = fitCode(code);
  const int width = gbk::byteWidth(fitted);
  return width >= CodeBytes ? fitted : QString(CodeBytes - width, QLatin1Char(' ')) + fitted;
}

QString listNumber(int n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

}  // namespace stock
