#pragma once
// Dates of the asset cards: days since 1899-12-30 as stored, 0 for no date; typed as year-month-day and
// shown the same way, with no date shown as the time zero "0:00:00".
#include <QString>

// The date's year and month (no date is day 0 itself, 1899-12-30). The whole days count (rounded down); a
// date beyond ten million days either way, or no number, counts as day 0.
void yearMonthOf(double date, int* year, int* month);
// The date's month numbered 12·year + month, as months are counted between two dates.
int monthNumberOf(double date);
// "2008-05-15"; "0:00:00" for no date.
QString dateText(double date);
// A typed date: a four-digit year, then month and day of one or two digits, separated by "-", "/" or ".";
// false when the text is no such calendar date.
bool readDate(const QString& typed, double* date);
