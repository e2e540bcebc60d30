#include "inventory/report_formats.h"

#include <cmath>

namespace stock {

namespace {

QString fixed(double x, int decimals) {
  QString s = QString::number(x, 'f', decimals);
  if (s.startsWith(QLatin1Char('-')) && s.count(QLatin1Char('0')) == s.size() - 2) s.remove(0, 1);  // "-0.00"
  return s;
}

}  // namespace

QString generalNumber(double x) {
  if (x == 0) return QStringLiteral("0");
  QString s = QString::number(x, 'g', 15);
  if (s.contains(QLatin1Char('e'))) {
    s = QString::number(x, 'f', 15);
    if (s.contains(QLatin1Char('.'))) {
      while (s.endsWith(QLatin1Char('0'))) s.chop(1);
      if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
  }
  return s;
}

QString rightAligned(const QString& text, int places) {
  return text.size() >= places ? text : QString(places - text.size(), QLatin1Char(' ')) + text;
}

QString fixed2(double x) { return fixed(x, 2); }
QString fixed4(double x) { return fixed(x, 4); }

QString commaMasked(double x, int width) {
  const QString s = fixed2(x);
  const QString masked = s.size() > 6 ? s.left(s.size() - 6) + QLatin1Char(',') + s.right(6) : s;
  return rightAligned(masked, width);
}

QString ledgerAmount(double x, int width) {
  return std::fabs(x) < 1000 ? rightAligned(fixed2(x), width) : commaMasked(x, width);
}

QString ledgerPrice(double x, int width, bool byMagnitude) {
  return rightAligned((byMagnitude ? std::fabs(x) : x) < 1000 ? fixed4(x) : fixed2(x), width);
}

}  // namespace stock
