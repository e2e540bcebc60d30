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
// Marks the posting of the month in use due. A mark that cannot be made (a read-only folder, an entry of another
// kind in its place) throws FileError naming it: the change of PZ must not go ahead, since a kill before its
// posting would then go unnoticed.
void mark();
bool isDue();
// The posting is made: the mark goes, once the journal of the posting is gone (a kill before leaves it owed).
void clear();

// When the posting is due: the deleted lines of PZ dropped (where a deletion's compaction did not happen), the
// month posted, all or nothing, and the mark removed. Throws FileError naming the file that refused; the mark
// then stays.
void catchUp();

// At start, the marks of months other than the month in use go: the close posted the month it left, and a month
// ahead is posted by the close that reaches it. The start says once which it removed, or could not remove.
void removeOtherMonthsMarks();

}  // namespace posting_due
