#pragma once
// The summary tables of the month in use: the account tables of the three levels, the unit summary of
// the receivable/payable units and the managed-item summary of an expense account, computed from ZH,
// HG and PZ (their printed pages: summary_tables_print.h).
#include <QHash>
#include <QString>
#include <array>
#include <vector>

#include "store/code_key.h"
#include "store/record_bytes.h"

namespace summary {

enum Command { AccountTable = 31, LevelTwoTable = 32, LevelThreeTable = 33, UnitTable = 411, ItemTable = 413 };

// One row of an account or unit table: code, name and the six amounts (opening debit and credit,
// the month's debit and credit, closing debit and credit), the balances netted to one side.
struct SummaryRow {
  QString code, name;  // none in the unit table: see SummaryTable::code
  std::array<double, 6> amounts{};
};

struct SummaryTable {
  std::vector<SummaryRow> rows;
  std::array<double, 6> totals{};
  // Level-3 table: the level-1 account above the picked level-2 account.
  QString HeaderAccountCode, HeaderAccountName;
  // The unit table: the units' records, row r from record r + 1, whose codes and names are decoded
  // only as rows are shown or printed.
  RecordBytes units;

  // Row r's code and name.
  QString code(size_t r) const;
  QString name(size_t r) const;
};

// The table of command 31, 32 or 33 from the month's accounts; `selectedCode` is the account picked
// in the ledger chooser (32, 33).
SummaryTable accountTable(int command, const QString& selectedCode);
// The unit summary: every unit of HG with the month's unit lines of PZ.
SummaryTable unitTable();

// What the managed-item frame reads once per showing.
struct ManagedAccount {
  QString code, name;
  CodeKey key;  // the code, as the item lines are summed by it
};
struct ManagedItem {
  int codeId = 0;  // its code among the distinct item codes (items of one code share it)
  double cumulativeDebit = 0, cumulativeCredit = 0;
  QString account;  // its account code: the first 7 characters, trimmed
};
struct ItemSums {  // a debit and credit sum
  double debit = 0, credit = 0;
};
struct ManagedData {
  std::vector<ManagedAccount> accounts;  // the "z" accounts in chart order
  std::vector<ManagedItem> items;        // HG records 1 .. ManagedItemCount - 1
  RecordBytes itemRecords;               // those records, for the codes and names of rows shown
  int itemCodes = 0;                     // distinct item codes
  // The month's item lines summed in PZ order by their account code and item code (codeId).
  QHash<CodeKey, std::vector<ItemSums>> sums;
};
ManagedData readManagedData();
// The list entry of a managed account: names lined up whatever the code's level.
QString managedListEntry(const ManagedAccount& a);

struct ItemRow {
  int item = 0;  // its item (ManagedData::items)
  double debit = 0, credit = 0, net = 0, accumulated = 0;
};
struct ItemSummary {
  QString HeaderAccountCode, HeaderAccountName;
  std::vector<ItemRow> rows;
  double debitTotal = 0, creditTotal = 0, netTotal = 0, accumulatedTotal = 0;
  RecordBytes itemRecords;  // ManagedData::itemRecords

  // Row r's item code and name as stored, 4 and 16 characters, decoded as the row is shown or printed.
  QString code(size_t r) const;
  QString name(size_t r) const;
};
// The managed-item table of managed account `index` (0-based).
ItemSummary itemSummary(const ManagedData& data, int index);

// A balance with its side: the amount aligned to the width and "(借)" when its cents are 0 or more,
// else the magnitude with "(贷)".
QString sidedAmount(double balance, int width);

}  // namespace summary
