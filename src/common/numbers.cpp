#include "common/numbers.h"

#include <algorithm>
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


namespace {

// The number at the start of a typed text as Val reads it: leading blanks, tabs and line breaks skipped, then an
// optional sign, figures, an optional point with figures and an optional exponent.
struct ScannedNumber {
  bool negative = false;
  std::string mantissa;  // the figures and the point, as typed
  int whole = 0;         // figures before the point
  int decimals = 0;      // and after it
  bool significant = false;  // a figure other than 0 was seen
  long long magnitude = 0;   // the decimal place of the first significant figure
  long long exponent = 0;    // saturated far beyond any Double
};

ScannedNumber scanNumber(const QString& text) {
  ScannedNumber s;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') || text[i] == QLatin1Char('\n') ||
                   text[i] == QLatin1Char('\r')))
    ++i;

  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    s.negative = text[i] == QLatin1Char('-');
    ++i;
  }

  long long integerDigits = 0;
  while (i < n && IsDigit(text[i])) {
    const char d = static_cast<char>(text[i].unicode());
    s.mantissa += d;
    ++s.whole;
    if (s.significant || d != '0') {
      s.significant = true;
      ++integerDigits;
    }
    ++i;
  }
  s.magnitude = integerDigits - 1;
  if (i < n && text[i] == QLatin1Char('.')) {
    s.mantissa += '.';
    ++i;
    long long position = 0;
    while (i < n && IsDigit(text[i])) {
      const char d = static_cast<char>(text[i].unicode());
      s.mantissa += d;
      ++s.decimals;
      --position;
      if (!s.significant && d != '0') {
        s.significant = true;
        s.magnitude = position;
      }
      ++i;
    }
  }
  if (s.whole + s.decimals == 0) return s;

  // The exponent counts only when digits follow its letter.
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
        if (s.exponent < 100000) s.exponent = s.exponent * 10 + (text[j].unicode() - '0');
        ++j;
      }
      if (exponentNegative) s.exponent = -s.exponent;
    }
  }
  return s;
}

}  // namespace

double Val(const QString& text) {
  const ScannedNumber s = scanNumber(text);
  if (!s.significant) return 0.0;
  std::string number = s.mantissa;
  if (s.exponent != 0) number += 'e' + std::to_string(s.exponent);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range)
    value = s.magnitude + s.exponent > 0 ? std::numeric_limits<double>::max() : 0.0;
  else if (error != std::errc())
    value = 0.0;
  if (s.negative) value = -value;
  return value + 0.0;  // "-0" reads as 0
}

namespace {

// A character as its half-width form: the full-width figures, sign, point and comma an input method in full-width mode
// types, the minus sign, the ideographic blank.
QChar halfWidth(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 0xFF10 && u <= 0xFF19) return QChar(char16_t(u'0' + (u - 0xFF10)));
  switch (u) {
    case 0xFF0B: return QLatin1Char('+');
    case 0xFF0D:
    case 0x2212: return QLatin1Char('-');
    case 0xFF0E: return QLatin1Char('.');
    case 0xFF0C: return QLatin1Char(',');
    case 0x3000: return QLatin1Char(' ');
    default: return c;
  }
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Reads a typed figure into `plain`; `onTheWay` judges a text that more typing at its end may yet finish.
TypedFigure::Fault scanTyped(const QString& text, bool onTheWay, QString* plain) {
  QString t;
  t.reserve(text.size());
  for (QChar c : text) t += halfWidth(c);
  qsizetype from = 0, to = t.size();
  while (from < to && isBlank(t[from])) ++from;
  while (to > from && isBlank(t[to - 1])) --to;
  qsizetype i = from;
  if (i < to && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
    if (t[i] == QLatin1Char('-')) *plain += QLatin1Char('-');
    ++i;
  }
  int leading = 0;   // figures before the first comma
  int group = -1;    // figures after the last comma; -1: none yet
  int figures = 0;
  bool point = false;
  for (; i < to; ++i) {
    const QChar c = t[i];
    if (IsDigit(c)) {
      *plain += c;
      ++figures;
      if (point) continue;
      if (group < 0)
        ++leading;
      else if (++group > 3)
        return TypedFigure::Separators;
    } else if (c == QLatin1Char(',')) {
      if (point || (group < 0 ? leading == 0 || leading > 3 : group != 3)) return TypedFigure::Separators;
      group = 0;
    } else if (c == QLatin1Char('.')) {
      if (point) return TypedFigure::NoFigure;
      if (group >= 0 && group != 3) return TypedFigure::Separators;
      point = true;
      *plain += c;
    } else {
      return TypedFigure::NoFigure;
    }
  }
  if (onTheWay) return TypedFigure::None;
  if (group >= 0 && group != 3) return TypedFigure::Separators;
  if (figures == 0 && from < to) return TypedFigure::NoFigure;  // a sign or a point alone
  return TypedFigure::None;
}

}  // namespace

TypedFigure readTypedFigure(const QString& text) {
  TypedFigure f;
  f.fault = scanTyped(text, false, &f.plain);
  if (f.fault != TypedFigure::None)
    f.plain.clear();
  else
    f.value = Val(f.plain);
  return f;
}

TypedFigure::Fault figureOnTheWay(const QString& text, QString* plain) {
  QString scanned;
  return scanTyped(text, true, plain ? plain : &scanned);
}

double Figures::kept(double typed) const {
  if (decimals == 0) return RoundHalfEven(typed);
  if (decimals == 2) return RoundToCents(typed);
  if (whole + decimals >= DoubleFigures) return typed + 0.0;
  const double scale = std::pow(10.0, decimals);
  return std::round(typed * scale) / scale + 0.0;
}

bool Figures::keeps(double kept) const {
  if (!std::isfinite(kept) || std::fabs(kept) >= std::pow(10.0, whole)) return false;
  if (kept < least || (aboveLeast && kept <= least)) return false;
  return !(kept > most || (belowMost && kept >= most));
}

int wholeFigures(const QString& text) {
  const ScannedNumber s = scanNumber(text);
  // An exponent moves figures across the point: 1.5E3 has four before it, 15E-3 none; it moves no figure of 0.
  const long long exponent = s.significant ? s.exponent : 0;
  return int(std::clamp<long long>(s.whole + exponent, 0, std::numeric_limits<int>::max()));
}

int keptWholeFigures(const QString& text, int decimals) {
  const int typed = wholeFigures(text);
  if (typed > DoubleFigures) return typed;  // past the figures of every field: no rounding to look at
  // Rounded as the field keeps it: to the cent as RoundToCents, else half away from zero, which carries where a
  // half to the even neighbour does (…999.5).
  const double x = Val(text);
  const double scale = std::pow(10.0, decimals);
  const double kept = std::fabs(decimals == 2 ? RoundToCents(x) : std::round(x * scale) / scale);
  int figures = 0;
  while (figures <= DoubleFigures && kept >= std::pow(10.0, figures)) ++figures;
  return std::max(typed, figures);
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
