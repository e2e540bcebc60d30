#include "statements/month_accounts.h"

#include <vector>

#include "store/account_record.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "accounts/chart_codes.h"
#include "common/numbers.h"

namespace statements {

namespace {

using At = AccountRecord::At;

// Adds a leaf's balance and its balance at the start of the year to a group: the net, and the balance
// on its side (a net of -0 counts as a debit balance).
void addLeaf(LeafGroup& g, double balance, double yearBalance) {
  const double debit = balance < 0 ? 0.0 : balance, yearDebit = yearBalance < 0 ? 0.0 : yearBalance;
  g.net += balance;
  g.debitBalances += debit;
  g.creditBalances += debit - balance;
  g.yearNet += yearBalance;
  g.yearDebitBalances += yearDebit;
  g.yearCreditBalances += yearDebit - yearBalance;
}

}  // namespace

void MonthAccounts::read() {
  release();
  files().requireOpen(ZH_FILE);
  if (!files().isOpen(ZH_FILE)) return;
  records_ = RecordBytes::read(ZH_FILE, checkedCount(G().AccountCount, files().file(ZH_FILE), holdsAccount) - 1);
  noteDamagedAmounts<AccountRecord>(records_.bytes(), files().path(ZH_FILE));
  const int level1 = G().Level1CodeLength, level2 = level1 + 2;
  std::vector<CodeKey> codes;
  for (int j = 1; j <= records_.count(); ++j) {
    const CodeKey& code = codes.emplace_back(CodeKey::at(records_.record(j) + At::AccountCode, 8));
    if (code.characters() <= level2 && !firstWithCode_.contains(code)) firstWithCode_.insert(code, j);
  }
  for (int i : leafPositions(codes)) {
    const int j = i + 1;
    const double balance = amount(j, At::ClosingDebit) - amount(j, At::ClosingCredit);
    const double yearBalance =
        (amount(j, At::OpeningDebit) - amount(j, At::OpeningCredit)) - (amount(j, At::CumulativeDebit) - amount(j, At::CumulativeCredit));
    for (int characters : {level1, level2})
      if (codes[size_t(i)].characters() >= characters) addLeaf(leafSums_[codes[size_t(i)].head(characters)], balance, yearBalance);
  }
}

void MonthAccounts::release() {
  records_ = RecordBytes();
  leafSums_.clear();
  firstWithCode_.clear();
}

const LeafGroup* MonthAccounts::leavesUnder(QStringView code) const {
  const auto it = leafSums_.constFind(CodeKey::of(code.toString()));
  return it == leafSums_.constEnd() ? nullptr : &it.value();
}

}  // namespace statements
