#pragma once
// The accounting month close and voucher pre-processing, as plain operations over the open files
// of the accounting month in use. The voucher window asks the questions and shows the messages.
#include <functional>

// What the close did.
enum class CloseOutcome {
  Closed,            // the next month is the month in use, its files written and open
  OpeningImbalance,  // first month: the opening debits and credits of the leaves differ; nothing written
};

// Carries the month in use into the next month (the user has answered Yes to "确实要结转吗？").
// `openingImbalance` is the voucher window's flag: 44 once the opening check has failed (the check
// is then not made again), 0 from the window's activation.
//
// The close is safe against interruption: the next month's files are written and flushed first,
// and the period list names the new month in one atomic step at the end, so a crash leaves either
// the unclosed month (which closes again to the same result) or the closed one complete.
CloseOutcome runMonthClose(int& openingImbalance);

// Opens the next month early for voucher entry (the user has answered Yes in the main window).
void runPreprocessing();

// Tests set this to stop a close between its steps: 1 after the month's own files are posted,
// 2 after the next month's files and the new period list are written beside the month in use,
// 3 once they are flushed, 4 once the new period list has replaced the old one, 5 at the end.
extern std::function<void(int step)> monthCloseStepHook;
