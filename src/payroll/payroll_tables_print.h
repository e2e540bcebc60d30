#pragma once
// The printed payroll table of a level: pages of 50 lines under the title, the header and the column
// heading, then the sums and the signature line.
#include <QString>

#include "payroll/payroll_tables.h"

class PrintDevice;

namespace payroll {

// Table lines on a printed page.
constexpr int TableLinesPerPage = 50;

// The body size of the printed table: 9 points, or the largest half point at which a line fits into
// `lineTwips`, the width of the printable area.
double tableBodySize(const PayrollTable& t, double lineTwips);

// The printed table: title, header (unit, date, money unit) and heading on every page, 50 lines a
// page, then a rule, the sums and the signature line. `date` is "2009年12月15日" or "2009年12月".
void printPayrollTable(PrintDevice& p, const PayrollTable& t, const QString& unit, const QString& date,
                       const QString& signatures);

}  // namespace payroll
