#include "statements/month_accounts.h"

#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/account_record.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "vouchers/posting.h"

namespace statements {

void MonthAccounts::read() {
  clear();
  files().requireOpen(ZH_FILE);
  if (!files().isOpen(ZH_FILE)) return;
  const int n = countFromFile(G().AccountCount, files().file(ZH_FILE)) - 1;
  records_ = RecordBytes::read(ZH_FILE, n);
  noteDamagedAmounts<AccountRecord>(records_.bytes(), files().path(ZH_FILE));
  using At = AccountRecord::At;
  const int count = records_.count();
  codes_.reserve(size_t(count));
  closing_.assign(size_t(count) + 1, 0.0);
  yearOpening_.assign(size_t(count) + 1, 0.0);
  for (int j = 1; j <= count; ++j) {
    codes_.push_back(Trim(gbk::decode(records_.record(j) + At::AccountCode, 8)));
    closing_[size_t(j)] = amount(j, At::ClosingDebit) - amount(j, At::ClosingCredit);
    yearOpening_[size_t(j)] = (amount(j, At::OpeningDebit) - amount(j, At::OpeningCredit)) -
                              (amount(j, At::CumulativeDebit) - amount(j, At::CumulativeCredit));
  }
  firstWithCode_.reserve(qsizetype(codes_.size()));
  for (int j = int(codes_.size()); j >= 1; --j) firstWithCode_.insert(codes_[size_t(j - 1)], j);
  for (int i : leafPositions(codes_)) {
    const int j = i + 1;
    leaves_.push_back(j);
    const QString& c = code(j);
    for (int width : {G().Level1CodeLength, G().Level1CodeLength + 2})
      if (c.size() >= width) leavesByHead_[c.left(width)].push_back(j);
  }
}

void MonthAccounts::clear() {
  records_ = RecordBytes();
  codes_.clear();
  closing_.clear();
  yearOpening_.clear();
  leaves_.clear();
  leavesByHead_.clear();
  firstWithCode_.clear();
}

const std::vector<int>& MonthAccounts::leavesUnder(const QString& code) const {
  static const std::vector<int> none;
  const auto it = leavesByHead_.constFind(code);
  return it == leavesByHead_.constEnd() ? none : *it;
}

}  // namespace statements
