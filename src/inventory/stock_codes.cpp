#include "inventory/stock_codes.h"

#include <algorithm>
#include <numeric>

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

std::vector<int> codeOrder(const std::vector<CodeKey>& codes) {
  std::vector<int> order(codes.size());
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(),
                   [&codes](int a, int b) { return CodeKey::alignedLess(codes[size_t(a - 1)], codes[size_t(b - 1)]); });
  return order;
}

QString listNumber(int n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

}  // namespace stock
