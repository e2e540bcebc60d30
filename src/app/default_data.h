#pragma once
// The standard data of a new system, written into the start month's files that are already open
// under their file numbers. Each record is read first and only the fields of the standard data are set,
// so everything else keeps what was read (zero bytes in a new file).

// Balance-sheet lines (CB records 1 to 37) and the formulas of the income and expenditure statement
// (records 41 to 94).
void writeDefaultStatementLines();

// The standard chart of accounts for public institutions (ZH records 1 to 43). The caller stores the
// account counts.
void writeDefaultChart();

// The standard payroll definition: income items, deductions and the income-tax table
// (heads of GX records 1 to 81).
void writeDefaultPayrollDefinition();
