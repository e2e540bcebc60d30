#pragma once
// Opening a payroll month: its gxfs record gives the year, the month and the row count, and GX of that month
// becomes the open month file with its count.

// Opens the month at gxfs record `k` (start, set-up, the period picker and the month close); its count is
// checked against GX. Throws FileError(Damaged) naming gxfs, with nothing changed, when record `k` holds no
// month.
void openPayrollMonth(int k);
