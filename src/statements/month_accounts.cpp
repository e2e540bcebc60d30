#include "statements/month_accounts.h"

#include <algorithm>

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

// Whether `code` begins with `head`, a head of `characters` ASCII characters: then its own head of
// that many characters is `head` (GBK is read from the start, so equal bytes give equal characters).
bool beginsWithAsciiHead(std::string_view code, std::string_view head, int characters) {
  if (head.size() != size_t(characters) || code.size() < head.size()) return false;
  for (size_t i = 0; i < head.size(); ++i)
    if (code[i] != head[i] || static_cast<unsigned char>(head[i]) >= 0x80) return false;
  return true;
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
  codes_.reserve(size_t(count));
  for (int j = 1; j <= count; ++j) codes_.push_back(trimmedField(records_.record(j) + At::AccountCode, 8));
}

void MonthAccounts::group() const {
  if (grouped_) return;
  grouped_ = true;
  const int count = records_.count();
  const int level1 = G().Level1CodeLength, level2 = level1 + 2;
  groupOf_ = FieldIndex(size_t(count));
  const std::vector<int> positions = leafPositions(codes_);
  leaves_.reserve(positions.size());
  for (int i : positions) leaves_.push_back(i + 1);
  // Each leaf's group at both levels (-1: its code is too short), then the leaves of each group.
  std::vector<int> groupOfLeaf(leaves_.size() * 2, -1);
  std::vector<int> sizes;
  std::string_view last[2];
  int lastGroup[2] = {-1, -1};
  for (size_t k = 0; k < leaves_.size(); ++k) {
    const std::string_view code = codes_[size_t(leaves_[k] - 1)];
    for (int w = 0; w < 2; ++w) {
      const int characters = w == 0 ? level1 : level2;
      // The leaves of one group follow each other in a chart in code order.
      if (lastGroup[w] < 0 || !beginsWithAsciiHead(code, last[w], characters)) {
        const std::string_view head = codeHead(code, characters);
        if (head.size() < size_t(characters)) continue;  // a shorter code begins with no such code
        if (lastGroup[w] < 0 || !sameCode(head, last[w])) {
          lastGroup[w] = groupOf_.insert(head, int(sizes.size()));
          if (lastGroup[w] == int(sizes.size())) sizes.push_back(0);
          last[w] = head;
        }
      }
      groupOfLeaf[k * 2 + size_t(w)] = lastGroup[w];
      ++sizes[size_t(lastGroup[w])];
    }
  }
  memberStart_.assign(sizes.size() + 1, 0);
  for (size_t g = 0; g < sizes.size(); ++g) memberStart_[g + 1] = memberStart_[g] + sizes[g];
  members_.resize(size_t(memberStart_.back()));
  std::vector<int> next(memberStart_.begin(), memberStart_.end() - 1);
  for (size_t k = 0; k < leaves_.size(); ++k)
    for (int w = 0; w < 2; ++w)
      if (const int g = groupOfLeaf[k * 2 + size_t(w)]; g >= 0) members_[size_t(next[size_t(g)]++)] = leaves_[k];
  groups_.assign(sizes.size(), LeafGroup());
  summed_.assign(sizes.size(), 0);
}

const LeafGroup& MonthAccounts::sums(int g) const {
  LeafGroup& sum = groups_[size_t(g)];
  if (summed_[size_t(g)]) return sum;
  summed_[size_t(g)] = 1;
  for (int m = memberStart_[size_t(g)]; m < memberStart_[size_t(g) + 1]; ++m) {
    const int j = members_[size_t(m)];
    const double net = amount(j, At::ClosingDebit) - amount(j, At::ClosingCredit);
    const double yearNet = (amount(j, At::OpeningDebit) - amount(j, At::OpeningCredit)) -
                           (amount(j, At::CumulativeDebit) - amount(j, At::CumulativeCredit));
    add(sum, net, yearNet);
  }
  return sum;
}

void MonthAccounts::clear() {
  records_ = RecordBytes();
  codes_.clear();
  leaves_.clear();
  groupOf_.clear();
  memberStart_.clear();
  members_.clear();
  groups_.clear();
  summed_.clear();
  firstWithCode_.clear();
  indexed_ = false;
  grouped_ = false;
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

const std::vector<int>& MonthAccounts::leaves() const {
  group();
  return leaves_;
}

const LeafGroup* MonthAccounts::leavesUnder(QStringView code) const {
  group();
  thread_local std::string buffer;
  const int group = groupOf_.find(bytesOf(code, buffer));
  return group < 0 ? nullptr : &sums(group);
}

int MonthAccounts::find(QStringView code) const {
  if (!indexed_) {
    firstWithCode_ = FieldIndex(size_t(count()));
    const int level2 = G().Level1CodeLength + 2;
    for (int j = 1; j <= count(); ++j) {
      const std::string_view c = codes_[size_t(j - 1)];
      if (codeHead(c, level2).size() == c.size()) firstWithCode_.insert(c, j);
    }
    indexed_ = true;
  }
  thread_local std::string buffer;
  return std::max(0, firstWithCode_.find(bytesOf(code, buffer)));
}

}  // namespace statements
