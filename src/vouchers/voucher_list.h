#pragma once
// The month's vouchers as the list "记账凭证情况表" shows them: the voucher lines of PZ grouped into
// vouchers, the debit and credit side chosen for each, ordered by the category list and by number;
// the full names of the postable accounts; and the audit, which writes the auditor into a voucher's lines.
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/key_numbers.h"
#include "store/account_record.h"
#include "store/record_bytes.h"
#include "store/voucher_line_record.h"

namespace voucher_list {

// One voucher of the list: what orders it and where its lines lie in the month's lines; what its row
// shows is read from those lines when the row is shown (voucherRow, voucherTexts).
struct VoucherListEntry {
  std::uint64_t EntryKey = 0;  // its place in the order: category rank above, number (made unsigned) below
  int EntryFirstRecord = 0;    // PZ record of its first line
  int EntryLineCount = 0;      // records of the voucher
  int lastRecord() const { return EntryFirstRecord + EntryLineCount - 1; }
};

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

// The accounts that no other account extends, in chart order, with their full names: the short
// names (first 11 characters, trimmed) of the level-1 and level-2 accounts above and of the account,
// joined by "-". A full name is made when it is asked for: a list shows a few of them.
struct ListAccounts {
  // The full name of a postable account by its trimmed code (first one listed); empty when none.
  QString fullName(const QString& code) const;
  // The trimmed codes of the postable accounts, in chart order.
  std::vector<QString> listCodes() const;

  // Of the account at a position of the chart (0-based): its trimmed code and its short name.
  std::function<QString(size_t)> codeAt, shortName;
  std::vector<int> listed;  // positions of the postable accounts
  // Positions + 1 by code: of the first listed account with a code, and of the first account with a code of
  // 3 or 5 characters. When every code of the chart is printable ASCII (wordKeys), a code's key is its
  // bytes and size in one word; otherwise the codes' texts are the keys. A chart of such codes in rising
  // order, each code once (as charts are kept), needs no index: its codes' bytes, the first byte highest,
  // are searched in `ordered`.
  bool wordKeys = false;
  std::vector<std::uint64_t> ordered;
  KeyNumbers listedByWord, headsByWord;
  QHash<QString, int> listedByText, headsByText;
  // The position of the account found by `code` among the listed accounts or the heads, -1 when none.
  int positionOf(const QString& code, bool head) const;
};
// accounts[k - 1] is ZH record k.
ListAccounts listAccounts(const std::vector<AccountRecord>& accounts);
// The same from the trimmed codes and short names (first 11 characters, trimmed) of the records.
ListAccounts listAccounts(const std::vector<QString>& codes, const std::vector<QString>& shortNames);
// The same from the trimmed codes, the short names given by position when asked for.
ListAccounts listAccounts(std::vector<QString> codes, std::function<QString(size_t)> shortName);
// The same from ZH records 1 .. AccountCount - 1 of the month in use.
ListAccounts readListAccounts();

// The vouchers of the month's lines (PZ records 1 .. lines.count()): a run of consecutive lines with the
// same first three characters of the category and the same number is one voucher; a blank line (no
// account code) belongs to no voucher. They are ordered by category, in the order of `categories` (names
// whose first three characters count), then by number; vouchers of the same category and number keep their
// file order, and vouchers of no listed category follow all others. Each voucher is placed once, under the
// first category it matches.
std::vector<VoucherListEntry> listVouchers(const RecordBytes& lines, const std::vector<QString>& categories);
// The row of one voucher of `lines`: its category and number from its first line, date and auditor from its
// second (every line carries the same), the first when it is alone. The side of each amount: the first line's
// debit with the second's credit when both are not zero, else the second line's debit with the first's
// credit; a voucher of one line on the debit side when its debit is not zero, else on the credit side.
VoucherRow voucherRow(const RecordBytes& lines, const VoucherListEntry& entry, int currentMonth);
// The texts of that row.
VoucherTexts voucherTexts(const RecordBytes& lines, const VoucherListEntry& entry, const VoucherRow& row,
                          const ListAccounts& accounts);

// The category list of lbfs records 1 .. VoucherCategoryCount - 1.
std::vector<QString> readCategoryOrder();
// PZ records first .. last of the month in use.
std::vector<VoucherLineRecord> readVoucherLines(int first, int last);
// The month's lines, PZ records 1 .. VoucherLineCount - 1, in one transfer.
RecordBytes readMonthLines();
// The month's list from its lines, ordered by the category list of the open files.
std::vector<VoucherListEntry> readVoucherList(const RecordBytes& lines);

// Writes the name into Auditor of PZ records first .. last, and of the same records of `lines` (the month's
// lines as read); no other byte of the records changes.
void writeAuditor(RecordBytes& lines, int first, int last, const QString& name);

}  // namespace voucher_list
