#pragma once
// The fixed-asset month close: the month's card file is copied into the next month's,
// the next month is appended to the period list gzfy with the three counts, and it becomes the
// month in use. Depreciation is never stored, so nothing else is carried.
#include <QString>
#include <functional>

// Closes the month in use (the user has answered Yes). The next month's GZC (a damaged amount carried as 0)
// and the new period list (its twin gzfyB) are written whole beside the data and flushed; the rename of the
// list over gzfy names the new month. An interruption leaves either the month unclosed, with at most a next
// month's file that the next close writes anew, or the close complete. Throws FileError when the month's card
// file cannot be read or a file cannot be written (the files written for the close are then removed, and
// nothing is changed in gzfy or in memory).
void runAssetMonthClose();

// Tests set this to stop a close between its steps: 1 once the new files are written and flushed, 2 once
// gzfy names the new month.
extern std::function<void(int step)> assetCloseStepHook;
