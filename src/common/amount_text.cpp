#include "common/amount_text.h"

#include <QLocale>
#include <cmath>
#include <cstdio>

#include "common/numbers.h"

namespace {

// Whole numbers with "," between groups of three, and without.
const QLocale& numberLocale(AmountStyle style) {
  static const QLocale grouped = [] {
    QLocale l = QLocale::c();
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l;
  }();
  static const QLocale plain = [] {
    QLocale l = QLocale::c();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
  }();
  return style == AmountStyle::Grouped ? grouped : plain;
}

// The magnitude of an amount rounded to the cent, "-" in front when `sign` asks it and it is below 0 to the
// cent. Up to 10^16 yuan the cents fit a long long exactly as ToCents gives them; beyond, where a Double
// holds no cents at all, the value's own digits.
QString amountDigits(double x, AmountStyle style, bool sign) {
  const QLocale& locale = numberLocale(style);
  if (!(std::fabs(x) < 1e16)) {
    const QString digits = locale.toString(std::fabs(x), 'f', 2);
    return sign && x < 0 ? QLatin1Char('-') + digits : digits;
  }
  const long long cents = ToCents(x);
  const unsigned long long magnitude = cents < 0 ? 0ULL - (unsigned long long)cents : (unsigned long long)cents;
  QString text = locale.toString(qulonglong(magnitude / 100)) + QLatin1Char('.') +
                 QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
  return sign && cents < 0 ? QLatin1Char('-') + text : text;
}

// x with `decimals` decimals as Qt rounds it, "-" only when not all its digits are 0, with a "," before its
// last six places when `comma` asks it and the text is longer, right-aligned in `places`.
QString fixedText(double x, int decimals, bool comma, int places) {
  QString s = QString::number(x, 'f', decimals);
  if (s.startsWith(QLatin1Char('-')) && s.count(QLatin1Char('0')) == s.size() - 2) s.remove(0, 1);  // "-0.00"
  if (comma && s.size() > 6) s.insert(s.size() - 6, QLatin1Char(','));
  return rightAligned(s, places);
}

}  // namespace

QString AmountText(double x, int width, AmountStyle style, ZeroAmount zero) {
  // An amount that is not a number at all is shown as such rather than as a made-up figure.
  if (!std::isfinite(x)) return rightAligned(QString::number(x), width);
  if (zero == ZeroAmount::Blank && IsZeroAmount(x)) return QString(qMax(width, 0), QLatin1Char(' '));
  return rightAligned(amountDigits(x, style, true), width);
}

QString AmountTextOrBlank(double x, int width, AmountStyle style) {
  return AmountText(x, width, style, ZeroAmount::Blank);
}

QString AmountTextUnlessZero(double x, int width, AmountStyle style) {
  return x == 0 ? QString() : AmountText(x, width, style);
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

QString rightAligned(const QString& text, int places) { return text.rightJustified(places, QLatin1Char(' ')); }

QString strNumber(double value) {
  if (!std::isfinite(value)) return QString::number(value);
  if (value == 0) return QStringLiteral(" 0");  // also -0
  const double magnitude = std::fabs(value);
  QString digits;
  if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    digits = QString::number(qint64(magnitude));
  } else {
    // The C library's 15 significant digits: an exact half rounds to even there (100000000000000.5 gives
    // "100000000000000"), where Qt rounds it up.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", magnitude);
    digits = QString::fromLatin1(buf);
  }
  if (digits.startsWith(QLatin1String("0."))) digits.remove(0, 1);  // ".5", as the system writes it
  return (value < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + digits;
}

QString printedNumber(double value) { return strNumber(value) + QLatin1Char(' '); }

QString quantityText(double q, int width) {
  const double rounded = RoundToTenThousandths(q);
  return rightAligned(QString::number(rounded == 0 ? 0.0 : rounded, 'g', 15), width);
}

QString generalNumber(double x, int places) {
  if (x == 0) return rightAligned(QStringLiteral("0"), places);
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

QString fixed2(double x, int places) { return fixedText(x, 2, false, places); }
QString fixed4(double x, int places) { return fixedText(x, 4, false, places); }
QString commaMasked(double x, int width) { return fixedText(x, 2, true, width); }
QString ledgerAmount(double x, int width) { return fixedText(x, 2, std::fabs(x) >= 1000, width); }

QString ledgerPrice(double x, int width, bool byMagnitude) {
  return fixedText(x, (byMagnitude ? std::fabs(x) : x) < 1000 ? 4 : 2, false, width);
}
