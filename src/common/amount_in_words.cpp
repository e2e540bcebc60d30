#include "common/amount_in_words.h"

#include <cmath>
#include <string>

#include "common/numbers.h"

namespace {

// The capitals of the digits 1 to 9.
const QString kDigits = QStringLiteral("壹贰叁肆伍陆柒捌玖");

// The unit of each digit position counted from the right, position 1 being the 分. Positions 1 to
// 15 reach 9999999999999.99 yuan; positions 16 to 18 continue the pattern with the tens, hundreds
// and thousands of 萬亿, so amounts up to 9999999999999999.99 yuan are written in full.
const QString kUnits = QStringLiteral("分角元拾佰仟萬拾佰仟亿拾佰仟萬拾佰仟");

// Amounts of 10^16 yuan and more have no unit left; they are written as the largest amount that
// has one. Such amounts cannot arise in the books, and a Double holds no cents that large anyway.
constexpr long long kLargestCents = 999999999999999999LL;

}  // namespace

QString AmountInWords(double x) {
  long long cents = ToCents(std::fabs(x));
  if (cents > kLargestCents) cents = kLargestCents;
  const std::string digits = std::to_string(cents);
  const int n = static_cast<int>(digits.size());

  QString text;
  bool zeroPending = false;
  // On while the digits since the last 亿 are all zero, so that 壹亿 is not followed by 萬.
  bool wanBlocked = false;
  for (int m = 1; m <= n; ++m) {
    const int d = digits[m - 1] - '0';
    const int p = n - m + 1;
    if (d != 0) {
      text += kDigits[d - 1];
      text += kUnits[p - 1];
      zeroPending = false;
      wanBlocked = p >= 11;
    } else if (!zeroPending) {
      text += QStringLiteral("零");
      zeroPending = true;
    }
    if (!zeroPending) continue;
    // Zeros that reach 分, 元, 萬 or 亿 give that unit (or 整) in place of the pending 零.
    QChar unit;
    if (p == 1) {
      unit = QChar(u'整');
    } else if (p == 3) {
      unit = QChar(u'元');
    } else if (p == 7 && !wanBlocked) {
      unit = QChar(u'萬');
    } else if (p == 11) {
      unit = QChar(u'亿');
      wanBlocked = true;
    } else if (p == 15) {
      // The 萬 of 萬亿: a pending zero here follows a digit above it, so the unit is always due.
      unit = QChar(u'萬');
    }
    if (!unit.isNull()) {
      text[text.size() - 1] = unit;
      zeroPending = false;
    }
  }
  return text;
}
