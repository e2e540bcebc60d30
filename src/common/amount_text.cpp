#include "common/amount_text.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

#include "common/numbers.h"

namespace {

// An amount rounded to the cent: its sign, its whole digits (least significant first, "0" below one
// yuan) and its two cent digits.
struct RoundedAmount {
  bool negative = false;
  bool zero = false;
  QVarLengthArray<char16_t, 24> wholeReversed;
  char16_t cents[2] = {u'0', u'0'};
};

RoundedAmount Round(double x) {
  RoundedAmount r;
  // Up to 10^16 yuan the cents fit a long long exactly as ToCents gives them; beyond that a Double
  // holds no cents at all and its own digits are written.
  if (std::fabs(x) < 1e16) {
    const long long cents = ToCents(x);
    unsigned long long magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    r.negative = cents < 0;
    r.zero = cents == 0;
    r.cents[1] = char16_t(u'0' + magnitude % 10);
    r.cents[0] = char16_t(u'0' + magnitude / 10 % 10);
    magnitude /= 100;
    do {
      r.wholeReversed.push_back(char16_t(u'0' + magnitude % 10));
      magnitude /= 10;
    } while (magnitude > 0);
  } else {
    const QString digits = QString::number(std::fabs(x), 'f', 2);
    r.negative = x < 0;
    const qsizetype n = digits.size();
    r.cents[0] = digits[n - 2].unicode();
    r.cents[1] = digits[n - 1].unicode();
    for (qsizetype i = n - 4; i >= 0; --i) r.wholeReversed.push_back(digits[i].unicode());
  }
  return r;
}

// The amount's text in one piece: blanks up to `width` places, "-" when `sign` asks it and the amount
// is negative, the whole digits (grouped by thousands or plain), ".", the cents, then `suffix`.
QString Compose(const RoundedAmount& r, AmountStyle style, bool sign, int width, QStringView suffix = {}) {
  const qsizetype whole = r.wholeReversed.size();
  const bool grouped = style == AmountStyle::Grouped;
  const bool minus = sign && r.negative;
  const qsizetype body = (minus ? 1 : 0) + whole + (grouped ? (whole - 1) / 3 : 0) + 3;
  const qsizetype pad = std::max<qsizetype>(0, width - body);
  QString out(pad + body + suffix.size(), Qt::Uninitialized);
  QChar* p = out.data();
  for (qsizetype i = 0; i < pad; ++i) *p++ = QLatin1Char(' ');
  if (minus) *p++ = QLatin1Char('-');
  for (qsizetype i = whole - 1; i >= 0; --i) {
    *p++ = QChar(r.wholeReversed[i]);
    if (grouped && i > 0 && i % 3 == 0) *p++ = QLatin1Char(',');
  }
  *p++ = QLatin1Char('.');
  *p++ = QChar(r.cents[0]);
  *p++ = QChar(r.cents[1]);
  for (QChar c : suffix) *p++ = c;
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
  const RoundedAmount r = Round(x);
  if (r.zero && zero == ZeroAmount::Blank) return QString(qMax(width, 0), QLatin1Char(' '));
  return Compose(r, style, true, width);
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
  return Compose(r, style, false, width, BalanceMark(balance));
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
