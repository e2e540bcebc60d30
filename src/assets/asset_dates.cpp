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

namespace asset_dates_detail {

namespace {

constexpr MonthTable makeMonthTable() {
  MonthTable t{};
  for (int day = 0; day < TableDays; ++day) {
    const MarchMonth m = marchMonthOfDay(day);
    t.at[day] = uint16_t(12 * m.year + m.month);
  }
  return t;
}
static_assert(12 * marchMonthOfDay(TableDays - 1).year + 14 <= UINT16_MAX, "month numbers fit the table");

}  // namespace

constinit const MonthTable monthTable = makeMonthTable();

}  // namespace asset_dates_detail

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
