#pragma once
// The printed payroll table of a level: pages of 50 lines under the title, the header and the column
// heading, then the sums and the signature line.
#include <QString>

#include "payroll/payroll_tables.h"

class PrintDevice;

namespace payroll {

// Text lines of the table on a printed page.
constexpr int TableLinesPerPage = 50;

// How the table lies on the sheet. A row is one line on an upright sheet when that line fits there at 7
// points or more; a wider table turns the sheet across, and one too wide for a line even there spreads each
// row's figures over as few lines as take them at 7 points or more, the same number of columns on each but
// the last, the code and the name on the first. The heading and the sums follow the rows' lines.
struct PrintedLayout {
  int figureColumns = FigureColumns;  // width of every figure column: the widest figure and a blank, at least 12
  int perLine = 1;                    // figure columns on one printed line
  int lines = 1;                      // printed lines of a row
  double body = 9;                    // points: 9, or the largest half point at which a line fits
  bool across = false;                // the sheet lies across (landscape)

  // Half-width columns of a printed line, an even number so that the rules of "─" (two columns each) reach
  // its end.
  int width() const {
    const int columns = CodeColumns + NameColumns + figureColumns * perLine;
    return columns + columns % 2;
  }
};

// The layout of the table on sheets whose printable area is `upright` twips wide upright and `across` twips
// wide across. A figure too wide for a line even alone at 7 points (some 200 digits) is printed whole past
// the edge.
PrintedLayout printedLayout(const PayrollTable& t, double upright, double across);

// The printed table: title, header (unit, date, money unit) and heading on every page, 50 lines a page
// (fewer where the sheet is shorter), then a rule, the sums and the signature line. `date` is "2009年12月15日"
// or "2009年12月".
void printPayrollTable(PrintDevice& p, const PayrollTable& t, const QString& unit, const QString& date,
                       const QString& signatures);

}  // namespace payroll
