#include "assets/asset_dates.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace {

const QDate& dayZero() {
  static const QDate zero(1899, 12, 30);
  return zero;
}

QDate calendarDate(double date) { return dayZero().addDays(qint64(std::floor(date))); }

}  // namespace

int asset_dates_detail::monthNumberBeyondTable(double date) {
  const MarchMonth m = marchMonthOf(date);
  return 12 * m.year + m.month;
}

QString dateText(double date) {
  if (date == 0 || !std::isfinite(date)) return QStringLiteral("0:00:00");
  return calendarDate(date).toString(QStringLiteral("yyyy-MM-dd"));
}

bool readDate(const QString& typed, double* date) {
  static const QRegularExpression form(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})$"));
  const QRegularExpressionMatch m = form.match(typed.trimmed());
  if (!m.hasMatch()) return false;
  const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  if (!d.isValid()) return false;
  *date = double(dayZero().daysTo(d));
  return true;
}

double dateOf(int year, int month, int day) { return double(dayZero().daysTo(QDate(year, month, day))); }
