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

// The year and month of a date, the years counted from March: March to December of a year are months
// 3 .. 12, January and February 13 and 14 of the year before. Years before the year 1 count on backwards
// through a year 0.
struct MarchMonth {
  int year, month;
};
MarchMonth marchMonthOf(double date) {
  int days = 0;
  if (date > -1e7 && date < 1e7) days = int(std::floor(date));
  const int z = days + 693899;  // days since 0000-03-01
  const int era = (z >= 0 ? z : z - 146096) / 146097;  // 400 years each
  const int dayOfEra = z - era * 146097;
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);  // from March 1
  return {400 * era + yearOfEra, (5 * dayOfYear + 2) / 153 + 3};
}

}  // namespace

void yearMonthOf(double date, int* year, int* month) {
  const MarchMonth m = marchMonthOf(date);
  const bool nextYear = m.month > 12;  // January and February
  *year = m.year + (nextYear ? 1 : 0);
  *month = nextYear ? m.month - 12 : m.month;
}

int monthNumberOf(double date) {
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

