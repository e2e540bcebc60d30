#pragma once
// The month's vouchers as the list "记账凭证情况表" shows them: the voucher lines of PZ grouped into
// vouchers, the debit and credit side chosen for each, ordered by the category list and by number; the full
// names of the postable accounts; and the audit, which writes the auditor into a voucher's lines.
#include <QString>
#include <vector>

#include "accounts/postable_accounts.h"
#include "store/record_bytes.h"
#include "store/voucher_line_record.h"
#include "vouchers/month_vouchers.h"

namespace voucher_list {

// What a voucher's row shows besides its texts.
struct VoucherRow {
  int EntryMonth = 0;          // month of the voucher; the month in use when stored as 0
  int EntryDay = 0;
  QString EntryCategory;       // as stored, 8 characters; only the first three count
  int EntryNumber = 0;
  int EntryDebitRecord = 0;    // PZ record of the line shown on the debit side, 0 when none
  double EntryDebitAmount = 0;
  int EntryCreditRecord = 0;
  double EntryCreditAmount = 0;
  QString EntryAuditor;        // 8 characters; blank = not audited
};

// The texts of a voucher's row.
struct VoucherTexts {
  QString EntrySummary;        // summary of the first line
  QString EntryDebitCode;      // account code of the debit side as stored (8 characters), empty when none
  QString EntryDebitName;      // full name of that account
  QString EntryCreditCode;
  QString EntryCreditName;
};

// The full name of a postable account by its trimmed code (the first one listed): the display name of the
// postable-account table; empty when no postable account has the code.
QString fullName(const PostableTable& accounts, const QString& code);

// The row of one voucher of `lines`: its category and number from its first line, date and auditor from its
// second (every line carries the same), the first when it is alone. The side of each amount: the first line's
// debit with the second's credit when both are not zero, else the second line's debit with the first's
// credit; a voucher of one line on the debit side when its debit is not zero, else on the credit side.
VoucherRow voucherRow(const RecordBytes& lines, const MonthVoucher& voucher, int currentMonth);
// The texts of that row.
VoucherTexts voucherTexts(const RecordBytes& lines, const MonthVoucher& voucher, const VoucherRow& row,
                          const PostableTable& accounts);

// The month's list: the vouchers of PZ records 1 .. VoucherLineCount - 1 (read a block at a time); a blank line
// (no account code) belongs to no voucher. They are ordered by category, in the order of the category list of
// lbfs records 1 .. VoucherCategoryCount - 1 (names whose first three characters count), then by number;
// vouchers of the same category and number keep their file order, and vouchers of no listed category follow
// all others. Each voucher is placed once, under the first category it matches.
std::vector<MonthVoucher> readVoucherList();
// The first lines of a voucher of the month, as many as its row needs (two at the most), read from PZ; with
// them the voucher as voucherRow and voucherTexts take it, its first line being record 1 of them.
struct VoucherHead {
  RecordBytes lines;
  MonthVoucher voucher;
};
VoucherHead readVoucherHead(const MonthVoucher& voucher);
// PZ records first .. last of the month in use.
std::vector<VoucherLineRecord> readVoucherLines(int first, int last);

// Writes the name into Auditor of PZ records first .. last; no other byte of the records changes.
void writeAuditor(int first, int last, const QString& name);

}  // namespace voucher_list
