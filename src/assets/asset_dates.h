#pragma once
// Dates of the asset cards: days since 1899-12-30 as stored, 0 for no date; typed as year-month-day and
// shown the same way, with no date shown as the time zero "0:00:00".
#include <QString>
#include <cstdint>
#if defined(__x86_64__)
#include <immintrin.h>

class TextBlock;
#endif

namespace asset_dates_detail {
// The year and month of a date counted from March: the months March to December of a year are 3 .. 12,
// January and February 13 and 14 of the year before. Every table takes the start month of every card, so
// this is plain integer arithmetic: the whole days (rounded down; a date beyond ten million days, or none,
// is day 0) counted from 0000-03-01, less 40000 years so that they are positive, then centuries, years of
// the century and months, each by a multiplication in place of a division (Neri and Schneider's calendar
// algorithm).
struct MarchMonth {
  int year, month;
};
constexpr MarchMonth marchMonthOfDay(int days) {
  constexpr uint32_t EraDays = 146097, YearsBefore = 40000;
  const uint32_t n = uint32_t(days + 693899) + YearsBefore / 400 * EraDays;
  const uint32_t n1 = 4 * n + 3;
  const uint32_t century = n1 / EraDays;
  const uint32_t dayOfCentury = n1 % EraDays / 4;
  const uint64_t p2 = uint64_t(2939745) * (4 * dayOfCentury + 3);
  const uint32_t yearOfCentury = uint32_t(p2 >> 32);
  const uint32_t dayOfYear = uint32_t(p2) / 2939745 / 4;  // from March 1
  const uint32_t m = (2141 * dayOfYear + 197913) >> 16;  // 3 .. 14
  return {int(100 * century + yearOfCentury) - int(YearsBefore), int(m)};
}
inline MarchMonth marchMonthOf(double date) {
  int days = 0;
  if (date > -1e7 && date < 1e7) {
    days = int(date);
    if (days > date) --days;
  }
  return marchMonthOfDay(days);
}

// The month numbers (12·year + month) of the days 0 .. TableDays - 1, one entry a day, made when
// compiling asset_dates.cpp; the tables look up every card's start date in it.
inline constexpr int TableDays = 1 << 17;
struct MonthTable {
  uint16_t at[TableDays];
};
extern const MonthTable monthTable;
}  // namespace asset_dates_detail

// The date's year and month (no date is day 0 itself, 1899-12-30).
inline void yearMonthOf(double date, int* year, int* month) {
  const asset_dates_detail::MarchMonth m = asset_dates_detail::marchMonthOf(date);
  const bool nextYear = m.month > 12;  // January and February
  *year = m.year + (nextYear ? 1 : 0);
  *month = nextYear ? m.month - 12 : m.month;
}
namespace asset_dates_detail {
// The whole days of a date towards zero; INT64_MIN for a NaN or a date beyond 64 bits (the processor's
// conversion; C++ leaves such a conversion undefined).
inline int64_t truncatedDays(double date) {
#if defined(__x86_64__)
  return _mm_cvttsd_si64(_mm_set_sd(date));
#else
  return date > -9.2e18 && date < 9.2e18 ? int64_t(date) : INT64_MIN;
#endif
}
// monthNumberOf for a date outside the table (out of line: the tables rarely need it).
int monthNumberBeyondTable(double date);
}  // namespace asset_dates_detail
// The month number of the whole days `day` of a date (truncatedDays) in the month table: the day is in it
// when it is below TableDays taken as unsigned. Any other day gives the month of some day in the table (no
// branch, no read beyond it), for loops that look every date up first and test their days together (days
// OR-ed together stay below TableDays only when every one of them is).
inline int monthNumberOfDay(int64_t day) {
  using namespace asset_dates_detail;
  return monthTable.at[uint64_t(day) % uint64_t(TableDays)];
}
// The month of a date in the month table into `month`; false for a date outside it (or no number), whose
// month monthNumberOf works out. A date in (-1, 0) has the month of day 0 either way.
inline bool monthNumberInTable(double date, int& month) {
  const int64_t day = asset_dates_detail::truncatedDays(date);
  month = monthNumberOfDay(day);
  return uint64_t(day) < uint64_t(asset_dates_detail::TableDays);
}
// The date's month numbered 12·year + month, as months are counted between two dates.
inline int monthNumberOf(double date) {
  int month;
  if (monthNumberInTable(date, month)) [[likely]]
    return month;
  return asset_dates_detail::monthNumberBeyondTable(date);
}
// "2008-05-15"; "0:00:00" for no date.
QString dateText(double date);
// The same made in a block of texts (common/text_block.h), for printouts of many dates.
QString dateText(TextBlock& block, double date);
// A typed date: a four-digit year, then month and day of one or two digits, separated by "-", "/" or ".";
// false when the text is no such calendar date.
bool readDate(const QString& typed, double* date);
// The stored form of a calendar date.
double dateOf(int year, int month, int day);
