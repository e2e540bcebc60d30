#pragma once
// The payroll calculation of the month in use and the close of the month into the next one. Plain
// functions over the global payroll state and the open files, so tests and benchmarks run them
// without windows. Both read the month file once and write what they change once.
#include <functional>

namespace payroll {

// Computes every employee's item results, gross pay, deductions (the income tax among them) and net
// pay, sums employees into their teams and teams into their departments, writes the rows and then
// clears the calculation-pending flag. Throws FileError when a file cannot be written; the flag then
// stays set.
void calculateMonth();

// Closes the latest month: the next month's GX with the same definition and rows (ages one higher
// into January) and its period record, then that month in use. The new GX and the new period list
// are written whole and flushed before the list is renamed into place, so a failure before the
// rename leaves the month in use and every file as they were. `step`, when given, is called after
// the new files are written (1) and flushed (2) and after the period list is in place (3).
void closeMonth(const std::function<void(int)>& step = {});

// An age one year on, kept within its Integer field.
int nextYearsAge(int age);

}  // namespace payroll
