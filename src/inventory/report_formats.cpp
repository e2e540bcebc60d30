#include "inventory/report_formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>


namespace stock {

namespace {

// Below this magnitude the number texts are written here from the exact value, with one allocation;
// beyond it (and for NaN or infinity) QString::number writes them.
constexpr double Written = 1e15;

QString fixedByQt(double x, int decimals) {
  QString s = QString::number(x, 'f', decimals);
  if (s.startsWith(QLatin1Char('-')) && s.count(QLatin1Char('0')) == s.size() - 2) s.remove(0, 1);  // "-0.00"
  return s;
}

QString commaByQt(const QString& s) { return s.size() > 6 ? s.left(s.size() - 6) + QLatin1Char(',') + s.right(6) : s; }

// |x| * 10^decimals rounded to a whole number as QString::number rounds it: from the exact binary value,
// halves away from zero. For |x| < 1e15 and up to 4 decimals the result fits 64 bits.
std::uint64_t scaledMagnitude(double x, int decimals) {
  static constexpr std::uint64_t tens[] = {1, 10, 100, 1000, 10000};
  int e = 0;
  const double m = std::frexp(std::fabs(x), &e);  // |x| = m * 2^e, 0.5 <= m < 1
  const auto mantissa = std::uint64_t(std::ldexp(m, 53));
  e -= 53;  // |x| = mantissa * 2^e exactly
  const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * tens[decimals];
  if (e >= 0) return std::uint64_t(product << e);
  const int shift = -e;
  if (shift >= 128) return 0;  // the product is below 2^67, far less than half a unit
  const auto whole = std::uint64_t(product >> shift);
  const unsigned __int128 rest = product - (static_cast<unsigned __int128>(whole) << shift);
  return whole + (rest >= static_cast<unsigned __int128>(1) << (shift - 1) ? 1 : 0);
}

// An ASCII text right-aligned in `places`, in one allocation.
QString padded(const char* text, int size, int places) {
  const int pad = std::max(places - size, 0);
  QString out(pad + size, Qt::Uninitialized);
  QChar* p = out.data();
  std::fill_n(p, pad, QLatin1Char(' '));
  std::copy_n(text, size, p + pad);
  return out;
}

// x with `decimals` decimals ("-" only when not all its digits are 0), with a "," before its last six
// places when `comma` asks it and the text is longer, right-aligned in `places`.
QString fixedText(double x, int decimals, bool comma, int places) {
  if (!(std::fabs(x) < Written)) {
    const QString s = fixedByQt(x, decimals);
    return rightAligned(comma ? commaByQt(s) : s, places);
  }
  const std::uint64_t n = scaledMagnitude(x, decimals);
  char digits[24];
  const int count = int(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
  // Zeros in front up to one whole digit: "0.05".
  const int length = std::max(count, decimals + 1), whole = length - decimals;
  char all[24];
  std::copy_n(digits, count, std::fill_n(all, length - count, '0'));
  char text[48];
  char* p = text;
  if (x < 0 && n != 0) *p++ = '-';
  p = std::copy_n(all, whole, p);
  *p++ = '.';
  p = std::copy_n(all + whole, decimals, p);
  int size = int(p - text);
  if (comma && size > 6) {
    std::memmove(text + size - 5, text + size - 6, 6);
    text[size - 6] = ',';
    ++size;
  }
  return padded(text, size, places);
}

QString generalText(double x, int places) {
  if (x == 0) return places > 1 ? padded("0", 1, places) : QStringLiteral("0");
  if (std::fabs(x) < Written && x == std::trunc(x)) {
    char text[24];
    const int size = int(std::to_chars(text, text + sizeof text, static_cast<long long>(x)).ptr - text);
    return padded(text, size, places);
  }
  QString s = QString::number(x, 'g', 15);
  if (s.contains(QLatin1Char('e'))) {
    s = QString::number(x, 'f', 15);
    if (s.contains(QLatin1Char('.'))) {
      while (s.endsWith(QLatin1Char('0'))) s.chop(1);
      if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
  }
  return rightAligned(s, places);
}

}  // namespace

QString generalNumber(double x, int places) { return generalText(x, places); }

QString rightAligned(const QString& text, int places) {
  if (text.size() >= places) return text;
  const qsizetype pad = places - text.size();
  QString out(places, Qt::Uninitialized);
  std::fill_n(out.data(), pad, QLatin1Char(' '));
  std::copy_n(text.constData(), text.size(), out.data() + pad);
  return out;
}

QString fixed2(double x, int places) { return fixedText(x, 2, false, places); }
QString fixed4(double x, int places) { return fixedText(x, 4, false, places); }

QString commaMasked(double x, int width) { return fixedText(x, 2, true, width); }


QString ledgerAmount(double x, int width) { return fixedText(x, 2, std::fabs(x) >= 1000, width); }

QString ledgerPrice(double x, int width, bool byMagnitude) {
  return fixedText(x, (byMagnitude ? std::fabs(x) : x) < 1000 ? 4 : 2, false, width);
}

QString WidthFittedText(const QString& text, int window) { return text.left(widthFittedLength(text, window)); }

qsizetype widthFittedLength(QStringView text, int window) {
  // The length of the first `window` characters without their outer blanks.
  qsizetype from = 0, to = window >= 0 && window < text.size() ? window : text.size();
  while (from < to && text[from] == QLatin1Char(' ')) ++from;
  while (to > from && text[to - 1] == QLatin1Char(' ')) --to;
  const int length = int(to - from);
  int doubles = 0;
  for (int i = 0; i < length && i < text.size(); ++i)
    if (text[i].unicode() >= 0x80) ++doubles;
  doubles = std::min(doubles, window / 2);
  const qsizetype kept = window - doubles;
  return kept < 0 || kept > text.size() ? text.size() : kept;
}

}  // namespace stock
