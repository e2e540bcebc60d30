#pragma once
// The accounts of the accounting month in use as the statements read them: ZH read once, in one
// transfer, and kept while a statement is shown; codes trimmed; the leaf accounts (those without
// sub-accounts) found by the routine the posting uses, and looked up by the 3- or 5-character code
// they begin with; any account looked up by its whole code.
#include <QHash>
#include <QString>
#include <vector>

#include "store/record_bytes.h"

namespace statements {

class MonthAccounts {
 public:
  // Reads ZH of the month in use (its count checked against the file); damaged amounts are noted.
  // Throws FileError when the file cannot be read.
  void read();
  void clear();

  // Accounts 1 .. count(), in ZH order.
  int count() const { return records_.count(); }
  const QString& code(int j) const { return codes_[size_t(j - 1)]; }
  double amount(int j, int at) const { return records_.amount(j, at); }
  // ClosingDebit - ClosingCredit of account j.
  double closingBalance(int j) const { return closing_[size_t(j)]; }
  // The balance at the start of the year, debit positive: (OpeningDebit - OpeningCredit) -
  // (CumulativeDebit - CumulativeCredit), which in a January is the opening balance itself.
  double yearOpeningBalance(int j) const { return yearOpening_[size_t(j)]; }

  // Record numbers of the leaf accounts, in ZH order.
  const std::vector<int>& leaves() const { return leaves_; }
  // The leaf accounts whose code begins with `code` (3 or 5 characters), in ZH order.
  const std::vector<int>& leavesUnder(const QString& code) const;
  // The first account whose trimmed code equals `code`, 0 when none.
  int find(const QString& code) const { return firstWithCode_.value(code, 0); }

 private:
  RecordBytes records_;
  std::vector<QString> codes_;
  std::vector<double> closing_, yearOpening_;  // entry 0 unused
  std::vector<int> leaves_;
  QHash<QString, std::vector<int>> leavesByHead_;
  QHash<QString, int> firstWithCode_;
};

}  // namespace statements
