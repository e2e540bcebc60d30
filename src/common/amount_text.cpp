#include "common/amount_text.h"

#include <cmath>

#include "common/numbers.h"

namespace {

// An amount rounded to the cent, as a sign and the unsigned digits before and after the point.
struct RoundedAmount {
  bool negative = false;
  bool zero = false;
  QString whole;     // digits without leading zeros ("0" below one yuan)
  QString fraction;  // two digits
};

RoundedAmount Round(double x) {
  RoundedAmount r;
  // Up to 10^16 yuan the cents fit a long long exactly as ToCents gives them; beyond that a Double
  // holds no cents at all and its own digits are written.
  if (std::fabs(x) < 1e16) {
    const long long cents = ToCents(x);
    const unsigned long long magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    r.negative = cents < 0;
    r.zero = cents == 0;
    r.whole = QString::number(magnitude / 100);
    r.fraction = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
  } else {
    const QString digits = QString::number(std::fabs(x), 'f', 2);
    r.negative = x < 0;
    r.whole = digits.left(digits.size() - 3);
    r.fraction = digits.right(2);
  }
  return r;
}

QString Group(const QString& digits) {
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += QLatin1Char(',');
    out += digits[i];
  }
  return out;
}

QString Magnitude(const RoundedAmount& r, AmountStyle style) {
  return (style == AmountStyle::Grouped ? Group(r.whole) : r.whole) + QLatin1Char('.') + r.fraction;
}

QString PadLeft(const QString& text, int width) {
  if (text.size() >= width) return text;
  return QString(width - text.size(), QLatin1Char(' ')) + text;
}

}  // namespace

QString AmountText(double x, int width, AmountStyle style, ZeroAmount zero) {
  // An amount that is not a number at all is shown as such rather than as a made-up figure.
  if (!std::isfinite(x)) return PadLeft(QString::number(x), width);
  const RoundedAmount r = Round(x);
  if (r.zero && zero == ZeroAmount::Blank) return QString(qMax(width, 0), QLatin1Char(' '));
  return PadLeft((r.negative ? QStringLiteral("-") : QString()) + Magnitude(r, style), width);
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
  const RoundedAmount r = Round(balance);
  if (r.zero && zero == ZeroAmount::Blank) return QString(qMax(width, 0), QLatin1Char(' '));
  return PadLeft(Magnitude(r, style), width) + BalanceMark(balance);
}

QString ScreenBalanceText(double balance, int width) {
  if (balance > 0) return QStringLiteral("(借)") + AmountText(balance, width);
  if (balance < 0) return QStringLiteral("(贷)") + AmountText(-balance, width);
  return QString();
}

QString PrintedBalanceText(double balance, int width) {
  if (balance >= 0) return AmountText(balance, width) + QStringLiteral("(借)");
  return AmountText(-balance, width) + QStringLiteral("(贷)");
}

QString AmountTextUnlessZero(double x, int width, AmountStyle style) {
  return x == 0 ? QString() : AmountText(x, width, style);
}
