#pragma once
// The chart of accounts of the month in use (ZH, file 1) as the chart window changes it: the code
// rules, adding, renaming and deleting accounts in code order, and the roll-up of balances into the
// accounts that have sub-accounts. Plain functions over the open files and the global counts.
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "store/account_record.h"
#include "store/record_bytes.h"

namespace chart {

// The chart holds at most this many accounts (the work tables of the chart and voucher windows).
constexpr int MaxAccounts = 1800;

// The level of a code from its length: 3 characters level 1, 5 level 2, 7 level 3; 0 for any other.
constexpr int levelOfLength(qsizetype length) { return length == 3 ? 1 : length == 5 ? 2 : length == 7 ? 3 : 0; }
inline int codeLevel(const QString& code) { return levelOfLength(code.size()); }
// A text field as the screens use it: up to a never-written (NUL) rest, without outer blanks.
QString fieldText(const QString& field);
// An account code as the screens use it, from the bytes of its field as stored.
QString codeOfField(std::string_view field);
// The account code, trimmed.
QString accountCode(const AccountRecord& r);
// The short name: the first 11 characters of the name, trimmed.
QString shortName(const AccountRecord& r);

// Records 1 .. AccountCount - 1 of ZH, read in one transfer.
std::vector<AccountRecord> readChart();

// For each code of a chart: true when it is of level 1 or 2 and the chart holds a code of a level below that
// begins with it (it has sub-accounts).
std::vector<bool> parentFlags(const std::vector<QString>& codes);
// The displayed names: level 1 its own name, level 2 "parent-own", level 3 "level 1-level 2-own".
// Parents are found by code, the first account of a code counting.
std::vector<QString> displayTitles(const std::vector<QString>& codes, const std::vector<QString>& names);

// Any of the six amounts that a parent must not hold before it gets its first sub-account.
bool holdsAmounts(const AccountRecord& r);
// An account that may not be deleted within the year: a net opening balance, or month or cumulative amounts.
bool inUse(const AccountRecord& r);

enum class AddResult {
  Created,
  NotSaved,       // the code is not 3, 5 or 7 characters long
  Duplicate,      // "   已有相同编码"
  ParentMissing,  // "   上级账户未创建"
  ParentUsed,     // "   上级账户已使用,不能建此下级账户。"
  ChartFull,      // 1800 accounts
};
// The label's message for a refused addition (empty for Created and NotSaved).
QString messageOf(AddResult result);

// Adds an account with all amounts 0 and both flags blank in its place by code, rewrites the chart in
// code order, blocks the reversal of the last close and stores the new count.
AddResult addAccount(const QString& code, const QString& name);

// Replaces the name of the account in record `record`; nothing else changes.
void renameAccount(int record, const QString& name);

// The records that deleting the account in record `record` removes: the account and, for a level-1 or
// level-2 account, every account whose code begins with its code.
std::vector<int> recordsDeletedWith(int record);
// True when none of those records is in use.
bool deletionAllowed(int record);
// Removes those records, compacts ZH in order and stores the new count.
void deleteAccount(int record);

// Every account's month-end balance from its opening balance and month amounts, on one side, and every account
// with sub-accounts holding the sums of its sub-accounts' eight amounts (the opening and the closing pair each
// netted to one side), over ZH's records in `zh` in code order; flags and texts keep their bytes, and so does an
// amount whose value stays.
void rollUp(RecordBytes& zh);
// Changes the account in record `record` and rolls ZH up with it: the records whose bytes that changes (the
// account and the parents whose sums follow it), each written once with its final values; the others keep theirs.
void updateAndRollUp(int record, const std::function<void(AccountRecord&)>& change);

}  // namespace chart
