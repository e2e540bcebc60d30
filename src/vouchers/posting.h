#pragma once
// Posting of the month's voucher lines into the accounts, and the table of the accounts that
// voucher lines may use (the leaf accounts of the chart). Both work on the open files of the
// accounting month in use: ZH (file 1) and PZ (file 2).
#include <QString>
#include <vector>

// The postable-account table, entries 1 .. PostableCount - 1 (entry 0 unused); rebuilt by an3b.
struct PostableTable {
  std::vector<QString> CodeTable;           // the account code, trimmed
  std::vector<QString> NameTable;           // display name: level-1 name, "-", the names below it
  std::vector<QString> PostableKind;        // the account's ManagedFlag: "x", "z" or blank
  std::vector<int> PostableRecord;          // its record number in ZH
  std::vector<QString> PostableLedgerName;  // the name of its level-1 account
  std::vector<QString> PostableDetailName;  // the names below level 1
  int PostableCount = 1;
  void clear();
};
PostableTable& postable();

// Builds the postable-account table from ZH.
void an3b();
// Posts every PZ line of the month into ZH: month amounts, closing balances, parents' sums and
// openings, and the posting order in PZ. Runs after an3b on the same files.
void an3a();
