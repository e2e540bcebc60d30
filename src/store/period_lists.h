#pragma once
// The period lists of fixed assets, inventory and payroll (gzfy, lpfs, gxfs): record k holds month k of its
// system, its year in bytes 0-1 and its month in bytes 2-3.

// Throws FileError(Damaged) naming the list open under `listFile` when its record k holds no month that can be
// opened: k lies outside the list (a last record cut short counts as one), or the record's year or month is no
// real one. Nothing is changed, so the month in use stays open.
void requireListMonth(int listFile, int k);
