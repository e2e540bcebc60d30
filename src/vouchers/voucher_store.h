#pragma once
// The month's vouchers in PZ as the voucher window keeps them: the voucher list, storing a new voucher,
// rewriting a changed one, blanking a deleted one, loading one for change, the compaction at the window's
// exit and the list of missing voucher numbers. Plain functions over the open files (PZ under file 2,
// lbfs under file 3) and the global state, so that tests call them without the window.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "store/accounting_period_record.h"
#include "store/record_bytes.h"
#include "store/voucher_line_record.h"
#include "vouchers/month_vouchers.h"

namespace voucher_store {

// The voucher window's list of the month's vouchers, from PZ records 1 .. VoucherLineCount - 1 read a block at a
// time (a damaged amount among them is noted for the window); a line without an account code counts as a line
// of a voucher. Ordered by number, equal numbers in file order; when `categories` (the names of the category
// list, in its order) is not empty, grouped by category in that order, a category named twice listing its
// vouchers twice, and vouchers of a category that is no longer set up last.
// `deletedLines`, when given, tells whether records a deletion blanked were met (left by an exit that could not
// compact the file); they belong to no voucher.
std::vector<MonthVoucher> buildVoucherList(const QStringList& categories, bool* deletedLines = nullptr);

// A row of the voucher list or of the missing numbers: the first three characters of the category, a
// blank and the number ("记", three blanks, "12" for category 记 and number 12).
QString voucherRowText(const QString& category, int number);

// The header of a voucher as it is written into each of its lines.
struct VoucherHeader {
  int day = 0;
  int month = 0;
  QString category;
  int number = 0;
  QString supervisor, preparer, cashier;
  int attachments = 0;
};

// One complete line of a voucher.
struct VoucherLine {
  QString summary, account, subCode, subName, subKind;
  double debit = 0;
  double credit = 0;
};

// Appends the lines at VoucherLineCount, in order, with the header and a blank auditor, and stores the new
// count in VoucherLineCount and in the month's PeriodVoucherCount, and the numbering the voucher leaves in lbfs
// (the last number of its category, or without categories the next number), as the window's exit does. Returns the first record written, 0 when
// there was no line, or -1 (nothing written) when the month's file cannot take that many more records.
int appendVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines);

// A changed voucher rewritten in its own records: line j goes into records[j], in order; the records left
// over are blanked. Returns how many records were blanked. The records of one voucher lie together: they
// are read in one transfer and written back all or nothing (store/twin_file.h, rewriteInPlace), so that a
// failure, a write cut short or a kill leaves the voucher wholly old or wholly new.
int rewriteVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines, const std::vector<int>& records);

// Blanks the records (a deleted voucher) in the same way: they stay in PZ until the compaction.
void blankVoucherRecords(const std::vector<int>& records);

// The lines of the voucher listed at `first` with `count` records: records of another identity are
// skipped before the first line and end the reading after it.
struct LoadedVoucherLine {
  int record = 0;
  VoucherLineRecord line;
};
std::vector<LoadedVoucherLine> loadVoucherLines(int first, int count, const QString& category, int number);

// True when PZ records 1 .. VoucherLineCount - 1 hold a line a deletion blanked (no account code).
bool holdsDeletedLines();

// Drops the blank records of PZ through its twin PZB (flushed, renamed over PZ, then the count stored in
// VoucherLineCount and the month's PeriodVoucherCount); posting orders come out 0. Returns the new count;
// `lines`, when given, receives the month's lines as written.
int compactVoucherFile(RecordBytes* lines = nullptr);

// The month's vouchers posted into its accounts: the compaction first when `compact` (its lines written into
// `lines`, when given, which the posting then takes), then the posting, after which the posting is no longer due
// (vouchers/posting_due.h). All or nothing: a FileError puts the files and VoucherLineCount back and passes on.
// True when `lines` holds the month's lines.
bool postVouchers(bool compact, RecordBytes* lines);

// The writes of the voucher window's exit: the numbering of the categories back into lbfs (on every exit; without
// categories, `uncategorisedNextNumber` when vouchers changed), then, when vouchers changed, postVouchers (with
// the compaction when lines were blanked). All or nothing, as postVouchers.
bool storeVoucherExit(bool linesBlanked, bool vouchersChanged, int uncategorisedNextNumber, RecordBytes* lines);

// The numbering of a month taken up from the vouchers it holds, for the month that a close, pre-processing or the
// reversal of a close moves to: each category's last number the highest its vouchers hold; without categories,
// record 1 keeps the number after the highest; a month without vouchers starts afresh (0 everywhere). `lines`: the
// month's lines 1 .. count; `change(k, f)` applies f to record k of the period list (records 1 to
// VoucherCategoryCount - 1, record 1 at least).
using PeriodRecordChange = std::function<void(int k, const std::function<void(AccountingPeriodRecord&)>& f)>;
void takeUpNumbering(const RecordBytes& lines, const PeriodRecordChange& change);
// The same for the month in use, from PZ, written into lbfs.
void resumeNumbering();

// The voucher numbers missing from the month's sequence, one row each: without categories the plain numbers,
// with categories the rows of voucherRowText for each category in turn. `lines`: the month's lines
// 1 .. VoucherLineCount - 1 when the caller holds them, else they are read a block at a time.
QStringList missingVoucherNumbers(const QStringList& categories, const RecordBytes* lines = nullptr);

}  // namespace voucher_store
