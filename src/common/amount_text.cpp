#include "common/amount_text.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"

namespace {

// An amount rounded to the cent: its sign, whether it is zero and its magnitude in cents; beyond
// 10^16 yuan, where a Double holds no cents at all, its own digits ("12345678901234567.00").
struct RoundedAmount {
  RoundedAmount(double x) {
    // Up to 10^16 yuan the cents fit a long long exactly as ToCents gives them.
    if (std::fabs(x) < 1e16) {
      const long long c = ToCents(x);
      negative = c < 0;
      zero = c == 0;
      cents = c < 0 ? 0ULL - static_cast<unsigned long long>(c) : static_cast<unsigned long long>(c);
    } else {
      negative = x < 0;
      bigDigits = QString::number(std::fabs(x), 'f', 2);
    }
  }

  bool negative = false;
  bool zero = false;
  unsigned long long cents = 0;
  QString bigDigits;
};

// How many digits the whole number takes (at least one): by comparisons, not a division a digit.
int DigitCount(unsigned long long n) {
  int count = 1;
  for (unsigned long long limit = 10; n >= limit && count < 20; limit *= 10) ++count;
  return count;
}

// The amount's text in one piece: blanks up to `width` places, "-" when `sign` asks it and the amount
// is negative, the whole yuan (grouped by thousands or plain, "0" below one yuan), ".", the two cent
// digits, then `suffix`.
QString Compose(const RoundedAmount& r, AmountStyle style, bool sign, int width, QStringView suffix) {
  const bool grouped = style == AmountStyle::Grouped;
  const bool minus = sign && r.negative;
  const unsigned long long yuan = r.cents / 100;
  const qsizetype whole = r.bigDigits.isEmpty() ? DigitCount(yuan) : r.bigDigits.size() - 3;
  const qsizetype body = (minus ? 1 : 0) + whole + (grouped ? (whole - 1) / 3 : 0) + 3;
  const qsizetype pad = std::max<qsizetype>(0, width - body);
  const qsizetype size = pad + body + suffix.size();
  // Blanks, then the rest written from the end backwards.
  QString out(size, QLatin1Char(' '));
  char16_t* p = reinterpret_cast<char16_t*>(out.data()) + size;
  for (qsizetype i = suffix.size() - 1; i >= 0; --i) *--p = suffix.utf16()[i];
  if (r.bigDigits.isEmpty()) {
    *--p = char16_t(u'0' + r.cents % 10);
    *--p = char16_t(u'0' + r.cents / 10 % 10);
    *--p = u'.';
    // Three digits at a time, the group's comma before them; then the 1 to 3 digits in front.
    unsigned long long rest = yuan;
    qsizetype left = whole;
    for (; left > 3; left -= 3) {
      const unsigned group = unsigned(rest % 1000);
      rest /= 1000;
      *--p = char16_t(u'0' + group % 10);
      *--p = char16_t(u'0' + group / 10 % 10);
      *--p = char16_t(u'0' + group / 100);
      if (grouped) *--p = u',';
    }
    for (unsigned front = unsigned(rest); left > 0; --left, front /= 10) *--p = char16_t(u'0' + front % 10);
  } else {
    const char16_t* digits = reinterpret_cast<const char16_t*>(r.bigDigits.constData());
    for (qsizetype i = 0; i < 3; ++i) *--p = digits[whole + 2 - i];
    for (qsizetype i = 0; i < whole; ++i) {
      if (grouped && i > 0 && i % 3 == 0) *--p = u',';
      *--p = digits[whole - 1 - i];
    }
  }
  if (minus) *--p = u'-';
  return out;
}

QString PadLeft(const QString& text, int width) {
  if (text.size() >= width) return text;
  return QString(width - text.size(), QLatin1Char(' ')) + text;
}

}  // namespace

QString AmountText(double x, int width, AmountStyle style, ZeroAmount zero) {
  // An amount that is not a number at all is shown as such rather than as a made-up figure.
  if (!std::isfinite(x)) return PadLeft(QString::number(x), width);
  const RoundedAmount r(x);
  if (r.zero && zero == ZeroAmount::Blank) return QString(qMax(width, 0), QLatin1Char(' '));
  return Compose(r, style, true, width, {});
}

QString AmountTextOrBlank(double x, int width, AmountStyle style) {
  return AmountText(x, width, style, ZeroAmount::Blank);
}

QString BalanceMark(double balance) {
  const long long cents = ToCents(balance);
  if (cents > 0) return QStringLiteral("(借)");
  if (cents < 0) return QStringLiteral("(贷)");
  return QString();
}

QString BalanceText(double balance, int width, AmountStyle style, ZeroAmount zero) {
  if (!std::isfinite(balance)) return PadLeft(QString::number(balance), width);
  const RoundedAmount r(balance);
  if (r.zero && zero == ZeroAmount::Blank) return QString(qMax(width, 0), QLatin1Char(' '));
  // The mark of the rounded balance, as BalanceMark gives it.
  const QStringView mark = r.zero ? QStringView() : r.negative ? QStringView(u"(贷)") : QStringView(u"(借)");
  return Compose(r, style, false, width, mark);
}

QString ScreenBalanceText(double balance, int width) {
  if (balance > 0) return QStringLiteral("(借)") + AmountText(balance, width);
  if (balance < 0) return QStringLiteral("(贷)") + AmountText(-balance, width);
  return QString();
}

QString PrintedBalanceText(double balance, int width) {
  const double shown = balance >= 0 ? balance : -balance;
  const QStringView mark = balance >= 0 ? QStringView(u"(借)") : QStringView(u"(贷)");
  if (!std::isfinite(shown)) return AmountText(shown, width).append(mark);
  return Compose(RoundedAmount(shown), AmountStyle::Grouped, true, width, mark);
}

QString AmountTextUnlessZero(double x, int width, AmountStyle style) {
  return x == 0 ? QString() : AmountText(x, width, style);
}
