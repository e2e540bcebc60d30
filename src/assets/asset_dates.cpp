#include "assets/asset_dates.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

#include "common/text_block.h"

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

QString dateText(TextBlock& block, double date) {
  if (date == 0 || !std::isfinite(date)) return dateText(date);
  const QDate d = calendarDate(date);
  int year = 0, month = 0, day = 0;
  d.getDate(&year, &month, &day);
  if (!d.isValid() || year < 1 || year > 9999) return dateText(date);
  char16_t* c = nullptr;
  QString text = block.make(10, c);
  auto digits = [](char16_t* at, int value, int count) {
    for (int i = count - 1; i >= 0; --i, value /= 10) at[i] = char16_t(u'0' + value % 10);
  };
  digits(c, year, 4);
  c[4] = u'-';
  digits(c + 5, month, 2);
  c[7] = u'-';
  digits(c + 8, day, 2);
  return text;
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
