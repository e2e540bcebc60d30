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

void yearMonthOf(double date, int* year, int* month) {
  // Days since 1899-12-30 to the civil date, by eras of 400 years counted from 0000-03-01 (every table
  // takes the start month of every card, so this stays free of calendar objects).
  const long long days = std::isfinite(date) && std::fabs(date) < 1e7 ? (long long)std::floor(date) : 0;
  const long long z = days + 693899;  // days since 0000-03-01
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int m = int(mp < 10 ? mp + 3 : mp - 9);
  *year = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
  *month = m;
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
