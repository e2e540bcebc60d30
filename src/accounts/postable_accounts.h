#pragma once
// The postable-account table: the accounts of a chart that voucher lines may use (those without
// sub-accounts), in record order, with their display names. Entry k (1 .. PostableCount - 1) is the k-th
// such account; entry 0 is unused. The voucher window builds it at its showing (an3b), the month close for
// its opening check, the voucher list for the full names of its accounts.
#include <QString>
#include <vector>

#include "accounts/chart_codes.h"
#include "store/account_record.h"

struct PostableTable {
  std::vector<QString> CodeTable;           // the account code, trimmed
  std::vector<QString> NameTable;           // display name: level-1 name, "-", the names below it
  std::vector<QString> PostableKind;        // the account's managed flag: "x", "z" or blank
  std::vector<int> PostableRecord;          // its record number in ZH
  std::vector<QString> PostableLedgerName;  // the name of its level-1 account
  std::vector<QString> PostableDetailName;  // the names below level 1
  int PostableCount = 1;

  // Emptied: no account, the tables at their size of 1801 entries.
  void clear();
  // The first entry with the trimmed code, 0 when none.
  int find(const QString& code) const;
};

// The table of a chart's texts. The tables hold at least 1801 entries, more when the chart has more
// postable accounts.
PostableTable postableTableOf(const ChartText& text);
