#pragma once
// Opening an inventory month: its lpfs record gives the year, the month and the item and line counts, and
// CHM, CHD and CHB of that month become the open month files with their counts.

// Opens the month at lpfs record `k` (start, set-up, the period picker and the month close); its counts are
// checked against the month files. Throws FileError(Damaged) naming lpfs, with nothing changed, when record `k`
// holds no month.
void openInventoryMonth(int k);
