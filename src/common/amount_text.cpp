#include "common/amount_text.h"

#include <QByteArray>
#include <cmath>
#include <iterator>

#include "common/numbers.h"

namespace {

// An amount rounded to the cent: its sign and the digits of its magnitude ("1,234.50" grouped,
// "1234.50" plain), written without building texts on the way.
class RoundedAmount {
 public:
  RoundedAmount(double x, AmountStyle style) {
    // Up to 10^16 yuan the cents fit a long long exactly as ToCents gives them; beyond that a Double
    // holds no cents at all and its own digits are written.
    if (std::fabs(x) < 1e16) {
      const long long cents = ToCents(x);
      unsigned long long m = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
      negative = cents < 0;
      zero = cents == 0;
      char* p = std::end(digits_);
      *--p = char('0' + m % 10);
      m /= 10;
      *--p = char('0' + m % 10);
      m /= 10;
      *--p = '.';
      for (int n = 0; n == 0 || m != 0; ++n, m /= 10) {  // "0" below one yuan
        if (style == AmountStyle::Grouped && n > 0 && n % 3 == 0) *--p = ',';
        *--p = char('0' + m % 10);
      }
      magnitude = QLatin1StringView(p, std::end(digits_));
    } else {
      const QByteArray all = QByteArray::number(std::fabs(x), 'f', 2);
      negative = x < 0;
      const QByteArray whole = all.left(all.size() - 3);
      big_ = style == AmountStyle::Grouped ? group(whole) : whole;
      big_ += all.right(3);
      magnitude = QLatin1StringView(big_);
    }
  }
  RoundedAmount(const RoundedAmount&) = delete;
  RoundedAmount& operator=(const RoundedAmount&) = delete;

  bool negative = false;
  bool zero = false;
  QLatin1StringView magnitude;

 private:
  static QByteArray group(const QByteArray& digits) {
    QByteArray out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
      out += digits[i];
    }
    return out;
  }
  char digits_[32];
  QByteArray big_;
};

// Blanks up to the width, then the parts, in one text.
QString padded(int width, QLatin1StringView sign, QLatin1StringView magnitude, QStringView mark = {}) {
  const qsizetype size = sign.size() + magnitude.size();
  const qsizetype blanks = width > size ? width - size : 0;
  QString out;
  out.reserve(blanks + size + mark.size());
  out.resize(blanks, QLatin1Char(' '));
  out.append(sign).append(magnitude).append(mark);
  return out;
}

QString PadLeft(const QString& text, int width) {
  if (text.size() >= width) return text;
  return QString(width - text.size(), QLatin1Char(' ')) + text;
}

// AmountText followed by a mark.
QString markedAmountText(double x, int width, AmountStyle style, ZeroAmount zero, QStringView mark) {
  // An amount that is not a number at all is shown as such rather than as a made-up figure.
  if (!std::isfinite(x)) return PadLeft(QString::number(x), width).append(mark);
  const RoundedAmount r(x, style);
  if (r.zero && zero == ZeroAmount::Blank) return QString(qMax(width, 0), QLatin1Char(' ')).append(mark);
  return padded(width, r.negative ? QLatin1StringView("-") : QLatin1StringView(), r.magnitude, mark);
}

}  // namespace

QString AmountText(double x, int width, AmountStyle style, ZeroAmount zero) {
  return markedAmountText(x, width, style, zero, {});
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
  const RoundedAmount r(balance, style);
  if (r.zero && zero == ZeroAmount::Blank) return QString(qMax(width, 0), QLatin1Char(' '));
  return padded(width, {}, r.magnitude, BalanceMark(balance));
}

QString ScreenBalanceText(double balance, int width) {
  if (balance > 0) return QStringLiteral("(借)") + AmountText(balance, width);
  if (balance < 0) return QStringLiteral("(贷)") + AmountText(-balance, width);
  return QString();
}

QString PrintedBalanceText(double balance, int width) {
  if (balance >= 0) return markedAmountText(balance, width, AmountStyle::Grouped, ZeroAmount::Shown, u"(借)");
  return markedAmountText(-balance, width, AmountStyle::Grouped, ZeroAmount::Shown, u"(贷)");
}
