#pragma once
// Days of the Gregorian calendar, for the last day of a month that ledgers, statements and
// printouts show.

inline bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The last day of `month` (1..12) of `year`; 31 for a month outside 1..12.
inline int lastDayOfMonth(int year, int month) {
  switch (month) {
    case 2: return isLeapYear(year) ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
  }
}
