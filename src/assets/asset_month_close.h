#pragma once
// The fixed-asset month close: the month's card file is copied unchanged into the next month's,
// the next month is appended to the period list gzfy with the three counts, and it becomes the
// month in use. Depreciation is never stored, so nothing else is carried.
#include <QString>
#include <functional>

// Closes the month in use (the user has answered Yes). The next month's GZC is written afresh through
// its temporary twin GZCB, flushed and renamed into place before gzfy names the new month, so an
// interruption leaves either the month unclosed or the close complete. Returns an empty text, or the
// path of the file that could not be written (nothing is then changed in gzfy or in memory).
QString runAssetMonthClose();

// Tests set this to stop a close between its steps: 1 once the next month's card file is in place,
// 2 once gzfy holds the new month's record, 3 once record 1 names it.
extern std::function<void(int step)> assetCloseStepHook;
