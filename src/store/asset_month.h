#pragma once
// Opening a fixed-asset month: its gzfy record gives the year, the month and the three counts,
// and its card file GZC becomes the card file of the month in use.

// Opens the month at gzfy record `k` (start, set-up, the period picker and the month close); its counts are
// checked against the card file. Throws FileError(Damaged) naming gzfy, with nothing changed, when record `k`
// holds no month.
void openFixedAssetMonth(int k);
