#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

long long ToCents(double x) {
  if (std::isnan(x)) return 0;
  const double cents = std::floor(numbers_detail::TimesHundred(x) + 0.5);
  // 2^63 is exact as a Double; anything at or beyond it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (cents >= kLimit) return std::numeric_limits<long long>::max();
  if (cents < -kLimit) return std::numeric_limits<long long>::min();
  return static_cast<long long>(cents);
}


double Val(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') || text[i] == QLatin1Char('\n') ||
                   text[i] == QLatin1Char('\r')))
    ++i;

  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }

  // The mantissa, and the decimal magnitude of its first significant digit (to tell an exponent
  // that overflows from one that underflows).
  std::string mantissa;
  int digitCount = 0;
  bool significantSeen = false;
  long long integerDigits = 0;
  while (i < n && IsDigit(text[i])) {
    const char d = static_cast<char>(text[i].unicode());
    mantissa += d;
    ++digitCount;
    if (significantSeen || d != '0') {
      significantSeen = true;
      ++integerDigits;
    }
    ++i;
  }
  long long magnitude = integerDigits - 1;
  if (i < n && text[i] == QLatin1Char('.')) {
    mantissa += '.';
    ++i;
    long long position = 0;
    while (i < n && IsDigit(text[i])) {
      const char d = static_cast<char>(text[i].unicode());
      mantissa += d;
      ++digitCount;
      --position;
      if (!significantSeen && d != '0') {
        significantSeen = true;
        magnitude = position;
      }
      ++i;
    }
  }
  if (digitCount == 0 || !significantSeen) return 0.0;

  // The exponent counts only when digits follow its letter; it is saturated far beyond any Double.
  long long exponent = 0;
  if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e') || text[i] == QLatin1Char('D') ||
                text[i] == QLatin1Char('d'))) {
    qsizetype j = i + 1;
    bool exponentNegative = false;
    if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
      exponentNegative = text[j] == QLatin1Char('-');
      ++j;
    }
    if (j < n && IsDigit(text[j])) {
      while (j < n && IsDigit(text[j])) {
        if (exponent < 100000) exponent = exponent * 10 + (text[j].unicode() - '0');
        ++j;
      }
      if (exponentNegative) exponent = -exponent;
    }
  }

  std::string number = mantissa;
  if (exponent != 0) number += 'e' + std::to_string(exponent);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range)
    value = magnitude + exponent > 0 ? std::numeric_limits<double>::max() : 0.0;
  else if (error != std::errc())
    value = 0.0;
  if (negative) value = -value;
  return value + 0.0;  // "-0" reads as 0
}

int RoundHalfEven(double x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (x <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  double whole = std::floor(x);
  const double fraction = x - whole;  // exact for values in the range of int
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole > static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

int WholeNumber(double x) { return RoundHalfEven(x); }

qint16 WholeNumber16(double x) { return ClampToInt16(RoundHalfEven(x)); }

qint16 ClampToInt16(long long value) {
  if (value > std::numeric_limits<qint16>::max()) return std::numeric_limits<qint16>::max();
  if (value < std::numeric_limits<qint16>::min()) return std::numeric_limits<qint16>::min();
  return static_cast<qint16>(value);
}

QString LTrim(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && text[start] == QLatin1Char(' ')) ++start;
  return text.mid(start);
}

QString RTrim(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
  return text.left(end);
}

QString Trim(QString text) {
  // A text without outer blanks comes back as it is; a shared one is copied only as far as it is kept; a
  // text of its own (a temporary) is cut in place.
  const QStringView kept = TrimView(text);
  if (kept.size() == text.size()) return text;
  if (!text.isDetached()) return kept.toString();
  const qsizetype from = kept.data() - text.constData();
  text.truncate(from + kept.size());
  text.remove(0, from);
  return text;
}
