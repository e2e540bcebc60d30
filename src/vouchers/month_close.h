#pragma once
// The accounting month close and voucher pre-processing, as plain operations over the open files
// of the accounting month in use. The voucher window asks the questions and shows the messages.

// What the close did.
enum class CloseOutcome {
  Closed,            // the next month is the month in use, its files written and open
  OpeningImbalance,  // first month: the opening debits and credits of the leaves differ; nothing written
};

// Carries the month in use into the next month (the user has answered Yes to "确实要结转吗？").
// `openingImbalance` is the voucher window's flag: 44 once the opening check has failed (the check
// is then not made again), 0 from the window's activation.
CloseOutcome runMonthClose(int& openingImbalance);

// Opens the next month early for voucher entry (the user has answered Yes in the main window).
void runPreprocessing();
