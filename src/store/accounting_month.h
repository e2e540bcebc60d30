#pragma once
// Opening and closing the accounting month in use: its lbfs record gives the year and the month, and
// ZH, PZ, CB and HG of that month become the open month files with their counts.
#include "store/record_lengths.h"

// Opens ZH, PZ, CB, HG of the month at lbfs record `k` and sets the counts and paths.
void openAccountingMonth(int k);
// Closes the accounting month files (ZH, PZ, CB, HG).
void closeAccountingMonth();
