#pragma once
// A calendar date as the asset cards store it: days since 1899-12-30.
#include <QDate>

inline double dateOf(int year, int month, int day) { return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day))); }
