#pragma once
// The posting that the month's vouchers are owed. The voucher window marks it due before it changes PZ (a file
// of its own beside PZ: "PZJ2008.5", empty), and its exit clears the mark once the posting is made. An exit that
// cannot post, or a kill before the posting, leaves the mark: the posting is then made at the next start, or at
// the next opening of the voucher window if sooner, so that the ledgers never show a voucher PZ no longer holds
// nor miss one it holds.
#include <QString>

namespace posting_due {

// The mark of the accounting month in use.
QString markPath();
// Marks the posting of the month in use due. A mark that cannot be made is passed over: the exit posts all
// the same, only a kill before it then goes unnoticed.
void mark();
bool isDue();
// The posting is made: the mark goes.
void clear();

// When the posting is due: the deleted lines of PZ dropped (where a deletion's compaction did not happen), the
// month posted, all or nothing, and the mark removed. Throws FileError naming the file that refused; the mark
// then stays.
void catchUp();

}  // namespace posting_due
