#pragma once
// The payroll tables of a level: one line per department (1), team (2) or employee (3) row of the
// month in use, with the figures the calculation wrote, then the column sums; shown in vorn10 and
// printed page by page (payroll_tables_print.h).
#include <QString>
#include <QStringList>
#include <vector>

namespace payroll {

// Widths of the columns, in half-width columns.
constexpr int CodeColumns = 7;
constexpr int NameColumns = 17;
constexpr int FigureColumns = 12;

struct PayrollTableRow {
  QString code;                 // trimmed
  QString name;                 // trimmed, at most 8 characters
  std::vector<double> amounts;  // the figure of each column, as the month holds it or summed

};

struct PayrollTable {
  QString title;                 // "工资表" when every row is an employee, else "工资总表"
  std::vector<QString> columns;  // names of the figure columns
  std::vector<PayrollTableRow> rows;
  PayrollTableRow total;         // "合计"
  int width() const;             // half-width columns of a line
};

// The width of every figure column of the table in half-width columns: its widest figure (of the rows and the
// sums) and a blank before it, so that no figure runs into the one before it; at least FigureColumns.
int figureColumns(const PayrollTable& t);

// The table of level 1, 2 or 3 of the payroll month in use (GX read a block at a time: the codes, then the figures).
PayrollTable payrollTable(int level);

// A row as one line of the columns, its figures right-aligned in columns of `figureColumns`; the heading line
// of the table's columns.
QString tableLine(const PayrollTableRow& row, int figureColumns);
QString headingLine(const PayrollTable& t);

}  // namespace payroll
