#include "statements/month_accounts.h"

#include "platform/gbk.h"
#include "store/account_record.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "vouchers/posting.h"

namespace statements {

namespace {

using At = AccountRecord::At;

std::string_view trimmedField(const char* field, int width) {
  int from = 0, to = width;
  while (from < to && field[from] == ' ') ++from;
  while (to > from && field[to - 1] == ' ') --to;
  return {field + from, size_t(to - from)};
}

void add(LeafGroup& g, double net, double yearNet) {
  g.net += net;
  if (net >= 0)
    g.debitBalances += net;
  else
    g.creditBalances += -net;
  g.yearNet += yearNet;
  if (yearNet >= 0)
    g.yearDebitBalances += yearNet;
  else
    g.yearCreditBalances += -yearNet;
}

}  // namespace

void MonthAccounts::read() {
  clear();
  files().requireOpen(ZH_FILE);
  if (!files().isOpen(ZH_FILE)) return;
  const int n = countFromFile(G().AccountCount, files().file(ZH_FILE)) - 1;
  records_ = RecordBytes::read(ZH_FILE, n);
  noteDamagedAmounts<AccountRecord>(records_.bytes(), files().path(ZH_FILE));
  const int count = records_.count();
  const int level1 = G().Level1CodeLength, level2 = level1 + 2;
  codes_.reserve(size_t(count));
  for (int j = 1; j <= count; ++j) codes_.push_back(trimmedField(records_.record(j) + At::AccountCode, 8));

  leaves_.reserve(size_t(count));
  std::string_view last[2];
  int lastGroup[2] = {-1, -1};
  for (int i : leafPositions(codes_)) {
    const int j = i + 1;
    leaves_.push_back(j);
    const double net = amount(j, At::ClosingDebit) - amount(j, At::ClosingCredit);
    const double yearNet = (amount(j, At::OpeningDebit) - amount(j, At::OpeningCredit)) -
                           (amount(j, At::CumulativeDebit) - amount(j, At::CumulativeCredit));
    const std::string_view code = codes_[size_t(i)];
    for (int w = 0; w < 2; ++w) {
      const int characters = w == 0 ? level1 : level2;
      const std::string_view head = codeHead(code, characters);
      if (head.size() < size_t(characters)) continue;  // a shorter code begins with no such code
      // The leaves of one group follow each other in a chart in code order.
      if (lastGroup[w] < 0 || !sameCode(head, last[w])) {
        auto [it, added] = groupOf_.try_emplace(std::string(head), int(groups_.size()));
        if (added) groups_.emplace_back();
        last[w] = head;
        lastGroup[w] = it->second;
      }
      add(groups_[size_t(lastGroup[w])], net, yearNet);
    }
  }
}

void MonthAccounts::clear() {
  records_ = RecordBytes();
  codes_.clear();
  leaves_.clear();
  groups_.clear();
  groupOf_.clear();
  firstWithCode_.clear();
  indexed_ = false;
}

QString MonthAccounts::code(int j) const {
  const std::string_view c = codes_[size_t(j - 1)];
  return gbk::decode(c.data(), int(c.size()));
}

std::string_view MonthAccounts::bytesOf(QStringView code, std::string& buffer) {
  buffer.clear();
  for (QChar c : code) {
    if (c.unicode() >= 0x80) {
      const QByteArray b = gbk::encode(code.toString());
      buffer.assign(b.constData(), size_t(b.size()));
      break;
    }
    buffer.push_back(char(c.unicode()));
  }
  return buffer;
}

const LeafGroup* MonthAccounts::leavesUnder(QStringView code) const {
  thread_local std::string buffer;
  const auto it = groupOf_.find(bytesOf(code, buffer));
  return it == groupOf_.end() ? nullptr : &groups_[size_t(it->second)];
}

int MonthAccounts::find(QStringView code) const {
  if (!indexed_) {
    const int level2 = G().Level1CodeLength + 2;
    for (int j = 1; j <= count(); ++j) {
      const std::string_view c = codes_[size_t(j - 1)];
      if (codeHead(c, level2).size() == c.size()) firstWithCode_.try_emplace(std::string(c), j);
    }
    indexed_ = true;
  }
  thread_local std::string buffer;
  const auto it = firstWithCode_.find(bytesOf(code, buffer));
  return it == firstWithCode_.end() ? 0 : it->second;
}

}  // namespace statements
