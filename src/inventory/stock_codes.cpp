#include "inventory/stock_codes.h"

#include <algorithm>
#include <cstring>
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

bool codeBytesLess(const char* a, const char* b) {
  for (int i = 0; i < CodeBytes;) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) {
      // A differing plain character decides as in the text order; so does a plain one against a
      // Chinese one, since every double-byte character lies above the plain ones.
      if (ca < 0x80 && cb < 0x80) return ca < cb;
      if (ca < 0x80 || cb < 0x80) return ca < 0x80;
      break;
    }
    if (ca < 0x81 || i + 1 == CodeBytes) {
      ++i;
    } else if (a[i + 1] == b[i + 1]) {
      i += 2;  // the same double-byte character
    } else {
      break;
    }
  }
  if (std::memcmp(a, b, CodeBytes) == 0) return false;
  return codeLess(gbk::decode(a, CodeBytes), gbk::decode(b, CodeBytes));
}

StoredCode storedCodeAt(const char* field) {
  StoredCode c;
  std::memcpy(c.data(), field, c.size());
  return c;
}

QString codeText(const StoredCode& code) { return gbk::decode(code.data(), int(code.size())); }

QString trimmedCodeText(const StoredCode& code) {
  int first = 0, last = int(code.size());
  while (first < last && code[size_t(first)] == ' ') ++first;
  while (last > first && code[size_t(last - 1)] == ' ') --last;
  return gbk::decode(code.data() + first, last - first);
}

std::vector<int> codeOrder(const std::vector<StoredCode>& codes) {
  std::vector<int> order(codes.size());
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(),
                   [&codes](int a, int b) { return codeBytesLess(codes[size_t(a - 1)], codes[size_t(b - 1)]); });
  return order;
}

QString listNumber(int n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

}  // namespace stock
