#pragma once
// The month's vouchers as the list "记账凭证情况表" shows them: the voucher lines of PZ grouped into
// vouchers, the debit and credit side chosen for each, ordered by the category list and by number;
// the full names of the postable accounts; and the audit, which writes the auditor into a voucher's lines.
#include <QHash>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "common/key_numbers.h"
#include "store/account_record.h"
#include "store/record_bytes.h"
#include "store/voucher_line_record.h"

namespace voucher_list {

// One voucher of the list: what orders and counts it, and where its texts lie in the month's lines
// (voucherTexts decodes them for the rows on screen). Its category and auditor are texts kept beside the
// list (ListTexts), shared by the vouchers that show the same.
struct VoucherListEntry {
  int EntryMonth = 0;          // month of the voucher; the month in use when stored as 0
  int EntryDay = 0;
  const QString* EntryCategory = nullptr;  // as stored, 8 characters; only the first three count (a list text)
  int EntryNumber = 0;
  int EntryDebitRecord = 0;    // PZ record of the line shown on the debit side, 0 when none
  double EntryDebitAmount = 0;
  int EntryCreditRecord = 0;
  double EntryCreditAmount = 0;
  const QString* EntryAuditor = nullptr;   // 8 characters; blank = not audited (a list text)
  int EntryLineCount = 0;      // records of the voucher
  int EntryFirstRecord = 0;    // PZ record of its first line
  int lastRecord() const { return EntryFirstRecord + EntryLineCount - 1; }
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
  // bytes and size in one word; otherwise the codes' texts are the keys.
  bool wordKeys = false;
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

// The vouchers of the month's lines (PZ records 1 .. lines.count()), in file order: a run of consecutive
// lines with the same first three characters of the category and the same number is one voucher. A blank
// line (no account code) belongs to no voucher. A voucher of one line is listed with its own date, number,
// auditor and account (on the debit side when its debit is not zero, else on the credit side).
// The entries' category and auditor texts are put in `texts`: keep it as long as the entries.
using ListTexts = std::deque<QString>;
std::vector<VoucherListEntry> groupVouchers(const RecordBytes& lines, int currentMonth, ListTexts& texts);
// The texts of one voucher of `lines`.
VoucherTexts voucherTexts(const RecordBytes& lines, const VoucherListEntry& entry, const ListAccounts& accounts);

// Orders the vouchers by category, in the order of `categories` (names whose first three characters
// count), then by number; vouchers of the same category and number keep their order, and vouchers of
// no listed category follow all others. Each voucher is placed once, under the first category it matches.
void orderVouchers(std::vector<VoucherListEntry>& entries, const std::vector<QString>& categories);

// The category list of lbfs records 1 .. VoucherCategoryCount - 1.
std::vector<QString> readCategoryOrder();
// PZ records first .. last of the month in use.
std::vector<VoucherLineRecord> readVoucherLines(int first, int last);
// The month's lines, PZ records 1 .. VoucherLineCount - 1, in one transfer.
RecordBytes readMonthLines();
// The month's list from its lines, ordered by the category list of the open files.
std::vector<VoucherListEntry> readVoucherList(const RecordBytes& lines, ListTexts& texts);

// The auditor's name as the voucher lines store it: cut to 8 bytes without splitting a character and
// padded with blanks.
QString auditorField(const QString& name);
// Writes the name into Auditor of PZ records first .. last; no other byte of the records changes.
void writeAuditor(int first, int last, const QString& name);

}  // namespace voucher_list
