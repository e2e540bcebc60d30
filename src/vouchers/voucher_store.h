#pragma once
// The month's vouchers in PZ as the voucher window keeps them: the voucher list, storing a new voucher,
// rewriting a changed one, blanking a deleted one, loading one for change, the compaction at the window's
// exit and the list of missing voucher numbers. Plain functions over the open files (PZ under file 2,
// lbfs under file 3) and the global state, so that tests call them without the window.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "store/record_bytes.h"
#include "store/voucher_line_record.h"

namespace voucher_store {

// One voucher of the month: a run of consecutive PZ records with the same identity (the first three
// characters of the category and the number). Plain data, written whole where it is made, so that a list
// of thousands is laid out without setting each field twice.
struct VoucherListEntry {
  const QString* category;  // VoucherCategory as read (or as entered for a voucher stored in this visit),
                            // one of the list's CategoryTexts
  int number;
  int firstRecord;
  int lines;
};
// The category texts the entries of a voucher list point to, each distinct category once: kept as long as
// the list (adding texts leaves those there in place).
using CategoryTexts = std::deque<QString>;

// The part of a category that counts: its first three characters, blank-padded to three.
QString categoryKey(const QString& category);

// The voucher list of the month from PZ records 1 .. VoucherLineCount - 1, read once: ordered by number,
// equal numbers in file order; when `categories` (the first three characters of each voucher category, in
// the order of the category list) is not empty, grouped by category in that order, vouchers of a category
// that is no longer set up last. The entries' categories are put in `texts`.
std::vector<VoucherListEntry> buildVoucherList(const QStringList& categories, CategoryTexts& texts);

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
// count in VoucherLineCount and in the month's PeriodVoucherCount. Returns the first record written, 0 when
// there was no line, or -1 (nothing written) when the month's file cannot take that many more records.
int appendVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines);

// A changed voucher rewritten in its own records: line j goes into records[j], in order; the records left
// over are blanked. Returns how many records were blanked.
int rewriteVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines, const std::vector<int>& records);

// Blanks the records (a deleted voucher): they stay in PZ until the compaction.
void blankVoucherRecords(const std::vector<int>& records);

// The lines of the voucher listed at `first` with `count` records: records of another identity are
// skipped before the first line and end the reading after it.
struct LoadedVoucherLine {
  int record = 0;
  VoucherLineRecord line;
};
std::vector<LoadedVoucherLine> loadVoucherLines(int first, int count, const QString& category, int number);

// Drops the blank records of PZ through its twin PZB (flushed, renamed over PZ, then the count stored in
// VoucherLineCount and the month's PeriodVoucherCount); posting orders come out 0. Returns the new count;
// `lines`, when given, receives the month's lines as written.
int compactVoucherFile(RecordBytes* lines = nullptr);

// The voucher numbers missing from the month's sequence, one row each: without categories the plain
// numbers, with categories the rows of voucherRowText for each category in turn. `lines`: the month's
// lines 1 .. VoucherLineCount - 1 when the caller holds them, else they are read.
QStringList missingVoucherNumbers(const QStringList& categories, const RecordBytes* lines = nullptr);

}  // namespace voucher_store
