#pragma once
// Posting of the month's voucher lines into the accounts, and the table of the accounts that voucher lines
// may use. Both work on the open files of the accounting month in use: ZH (file 1) and PZ (file 2).
#include <utility>

#include "accounts/postable_accounts.h"
#include "store/record_bytes.h"

// The voucher window's postable-account table; rebuilt by an3b.
PostableTable& postable();

// Builds the postable-account table from ZH.
void an3b();
// Posts every PZ line of the month into ZH: month amounts, closing balances, parents' sums and openings, and
// the posting order in PZ. Runs after an3b on the same files; it finds the postable accounts in ZH itself, so
// a table left from another chart does no harm.
void an3a();
// The same with the month's lines as the caller holds them (PZ records 1 .. VoucherLineCount - 1 as the file
// holds them, as the compaction leaves them): they are not read again, and they take the posting order too.
void an3a(RecordBytes& lines);

// The same posting on a month's records held in memory (ZH records 1 .. accounts.count(), PZ records
// 1 .. lines.count()), for the month close: month amounts, closing balances, parents' sums and openings go
// into the accounts' bytes, each line's posting order into its bytes; no other byte changes. `currentMonth`
// is the month of a line stored with month 0. Returns the first and the last line whose posting order
// changed (first > last when none did).
std::pair<int, int> postMonth(RecordBytes& accounts, RecordBytes& lines, int currentMonth);
