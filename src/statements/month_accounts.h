#pragma once
// The accounts of the accounting month in use as the statements read them: ZH read once, in one
// transfer, and kept while a statement is shown. The leaf accounts (those without sub-accounts) are
// summed by the 3- and 5-character code they begin with, each sum with what a balance-sheet term
// takes; the level-1 and level-2 accounts are looked up by their whole code.
#include <QHash>
#include <QString>
#include <QStringView>

#include "store/record_bytes.h"
#include "accounts/chart_codes.h"

namespace statements {

// What the leaf accounts under one code contribute, summed in ZH order. A leaf's balance is
// ClosingDebit - ClosingCredit; its balance at the start of the year is (OpeningDebit - OpeningCredit)
// - (CumulativeDebit - CumulativeCredit), which in a January is its opening balance.
struct LeafGroup {
  double net = 0;              // closing balances, debit positive
  double debitBalances = 0;    // the debit balances (net of a leaf >= 0)
  double creditBalances = 0;   // the credit balances (net < 0), as positive amounts
  double yearNet = 0;          // the same of the balances at the start of the year
  double yearDebitBalances = 0;
  double yearCreditBalances = 0;
};

class MonthAccounts {
 public:
  // Reads ZH of the month in use (its count checked against the file); damaged amounts are noted and
  // read as 0. Throws FileError when the file cannot be read.
  void read();
  // Drops what was read.
  void release();

  // Accounts 1 .. count, in ZH order.
  double amount(int j, int at) const { return records_.amount(j, at); }
  // The sums of the leaf accounts whose code begins with `code` (3 or 5 characters); nullptr when none does.
  const LeafGroup* leavesUnder(QStringView code) const;
  // The first account whose trimmed code equals `code`, 0 when none. Only codes of at most 5
  // characters are looked up (level-1 and level-2 accounts); a longer code gives 0.
  int find(QStringView code) const { return firstWithCode_.value(CodeKey::of(code.toString()), 0); }

 private:
  RecordBytes records_;
  QHash<CodeKey, LeafGroup> leafSums_;  // by the leading characters of the leaves' codes
  QHash<CodeKey, int> firstWithCode_;   // level-1 and level-2 codes
};

}  // namespace statements
