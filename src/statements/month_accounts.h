#pragma once
// The accounts of the accounting month in use as the statements read them: ZH read once, in one
// transfer, and kept while a statement is shown. The leaf accounts (those without sub-accounts) are
// found by the routine the posting uses and gathered by the 3- and 5-character code they begin
// with, each group with the sums a balance-sheet term takes; the level-1 and level-2 accounts are
// looked up by their whole code.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/field_index.h"
#include "store/record_bytes.h"
#include "accounts/chart_codes.h"

namespace statements {

// What the leaf accounts under one code contribute, summed in ZH order.
struct LeafGroup {
  double net = 0;              // closing balances, debit positive
  double debitBalances = 0;    // the debit balances (net of a leaf >= 0)
  double creditBalances = 0;   // the credit balances (net < 0), as positive amounts
  double yearNet = 0;          // the same of the balances at the start of the year
  double yearDebitBalances = 0;
  double yearCreditBalances = 0;
};

// What the terms of a statement's formula were found from: the formula, the chart (MonthAccounts::chart())
// and the level-1 code length. A statement keeps the terms of each line with their key and finds them again
// only when renew() says the key changed (and takes the new one).
struct FormulaKey {
  QString formula;
  unsigned chart = 0;  // 0: none
  int level1 = 0;

  bool renew(const QString& f, unsigned c, int l) {
    if (chart == c && level1 == l && formula == f) return false;
    formula = f;
    chart = c;
    level1 = l;
    return true;
  }
};

class MonthAccounts {
 public:
  // Two amounts of an account side by side, worked on lane by lane.
  using Lanes = double __attribute__((vector_size(16)));

  // Reads ZH of the month in use (its count checked against the file); damaged amounts are noted.
  // Throws FileError when the file cannot be read.
  void read();
  void clear();
  // Drops the records read; what was found from the chart stays for the next read of the same chart.
  void release();

  // Accounts 1 .. count(), in ZH order.
  int count() const { return records_.count(); }
  double amount(int j, int at) const { return records_.amount(j, at); }
  // The trimmed code of account j as text.
  QString code(int j) const;
  // Record numbers of the leaf accounts, in ZH order.
  const std::vector<int>& leaves() const;

  // The group of the leaf accounts whose code begins with `code` (3 or 5 characters); -1 when none.
  // The groups stay while the chart does (chart() the same), so a caller may keep them.
  int groupOf(QStringView code) const;
  // The sums of group g, found by groupOf() in the same chart() (all 0 while nothing is read). A
  // leaf's balance is ClosingDebit - ClosingCredit; its balance at the start of the year is
  // (OpeningDebit - OpeningCredit) - (CumulativeDebit - CumulativeCredit), which in a January is its
  // opening balance.
  const LeafGroup& groupSums(int g) const { return summed_[size_t(g)] ? groups_[size_t(g)] : sums(g); }
  // Changes whenever the leaves and groups are found anew (another chart, or after clear()).
  unsigned chart() const { return chart_; }
  // The first account whose trimmed code equals `code`, 0 when none. Only codes of at most 5
  // characters are looked up (level-1 and level-2 accounts); a longer code gives 0.
  int find(QStringView code) const;

 private:
  void load();
  // Drops the leaves, the groups and the code index.
  void forgetChart();
  // Finds the leaves and the groups they belong to, at the first need of them.
  void group() const;
  // The sums of group g, added up at the first need of them (all 0 while nothing is read).
  const LeafGroup& sums(int g) const;
  // The GBK bytes of a code typed in a formula, in `buffer` when it is ASCII.
  static std::string_view bytesOf(QStringView code, std::string& buffer);
  // The first `bytes` bytes of a code of the chart, in packed_ (which the indexes' keys view).
  static std::string_view bytesOf(const PackedCode& code, int bytes);

  // A stretch of consecutive leaves of one group: leaves_[from .. to), then run `next` (-1: none).
  struct Run {
    int from, to, next;
  };
  // Adds leaf k (an index into leaves_) to group g, after the leaves it holds.
  void addLeaf(int g, int k) const;

  RecordBytes records_;
  // The chart the leaves and groups were found from: its code fields as read, its codes and its
  // level-1 code length.
  std::vector<uint64_t> codeFields_;
  std::vector<PackedCode> packed_;
  int level1_ = 0;
  unsigned chart_ = 1;
  mutable std::vector<int> leaves_;
  mutable FieldIndex groupOf_;  // leading characters -> group
  mutable std::vector<Run> runs_;
  mutable std::vector<std::pair<int, int>> groupRuns_;  // group g's first and last run
  mutable std::vector<LeafGroup> groups_;
  mutable std::vector<char> summed_;
  // Each account's balance and balance at the start of the year (by record, from 0), found at the read.
  std::vector<Lanes> balances_;
  mutable bool grouped_ = false;
  mutable FieldIndex firstWithCode_;  // built at the first lookup
  mutable bool indexed_ = false;
};

}  // namespace statements
