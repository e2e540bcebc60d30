#include "statements/month_accounts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gbk.h"
#include "store/account_record.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "accounts/chart_codes.h"

namespace statements {

namespace {

using At = AccountRecord::At;
using Lanes = MonthAccounts::Lanes;
using BitLanes = uint64_t __attribute__((vector_size(16)));

std::string_view trimmedField(const char* field, int width) {
  int from = 0, to = width;
  while (from < to && field[from] == ' ') ++from;
  while (to > from && field[to - 1] == ' ') --to;
  return {field + from, size_t(to - from)};
}

// An account's balance and its balance at the start of the year, side by side (see groupSums), from
// the amounts as `amount` reads them.
template <class Amount>
Lanes balancesOf(const char* record, Amount amount) {
  return Lanes{amount(record + At::ClosingDebit) - amount(record + At::ClosingCredit),
               (amount(record + At::OpeningDebit) - amount(record + At::OpeningCredit)) -
                   (amount(record + At::CumulativeDebit) - amount(record + At::CumulativeCredit))};
}
double storedAmount(const char* field) { return codec::getStoredDouble(field); }
double checkedAmount(const char* field) { return codec::getDouble(field); }

// The bits of x - x, lane by lane: none set for a finite amount, some for a NaN or an infinity.
BitLanes nonFinite(Lanes x) { return BitLanes(x - x); }

// A code field (8 bytes) from its first non-blank byte (`code`, its trimmed view); the field is
// loaded whole, as one word.
PackedCode packedCode(const char* field, std::string_view code) {
  uint64_t w = codec::getWord(field);
  const size_t lead = size_t(code.data() - field);
  if (lead >= sizeof w) return {};
  w >>= 8 * lead;
  return {code.size() >= 8 ? w : w & ((uint64_t(1) << (8 * code.size())) - 1), int(code.size())};
}

}  // namespace

void MonthAccounts::read() {
  try {
    load();
  } catch (...) {
    clear();
    throw;
  }
}

void MonthAccounts::load() {
  records_ = RecordBytes();
  files().requireOpen(ZH_FILE);
  if (!files().isOpen(ZH_FILE)) return forgetChart();
  const int n = countFromFile(G().AccountCount, files().file(ZH_FILE)) - 1;
  records_ = RecordBytes::read(ZH_FILE, n);
  const int count = records_.count();
  const int level1 = G().Level1CodeLength;
  // The leaves, their groups and the code index found from the chart read last stay while its code
  // fields and the code length are the same (an activation after another window); the sums are new.
  const bool comparable = level1_ == level1 && codeFields_.size() == size_t(count);
  uint64_t differ = 0;
  bool damaged = false;
  balances_.resize(size_t(count));
  // One pass over the records, a block at a time while it is in the cache: the code fields compared
  // and each account's balances worked out from its amounts as stored. A balance is finite only when
  // every amount in it is, so finite balances and month totals clear a record's amounts; a block
  // where one is not is checked for damage and its balances worked out again with damaged amounts
  // read as 0.
  const FixedRecords<AccountRecord> records(records_);
  constexpr int Block = 32;
  for (int first = 1; first <= count; first += Block) {
    const int last = std::min(count, first + Block - 1);
    BitLanes suspect = {0, 0};
    for (int j = first; j <= last; ++j) {
      const char* record = records[j];
      if (comparable) differ |= codec::getWord(record + At::AccountCode) ^ codeFields_[size_t(j - 1)];
      const Lanes balances = balancesOf(record, storedAmount);
      const Lanes month = {storedAmount(record + At::MonthDebit), storedAmount(record + At::MonthCredit)};
      suspect |= nonFinite(balances) | nonFinite(month);
      balances_[size_t(j - 1)] = balances;
    }
    if ((suspect[0] | suspect[1]) == 0) continue;
    for (int j = first; j <= last; ++j) {
      const Lanes& balances = balances_[size_t(j - 1)];
      if (!std::isfinite(balances[0]) || !std::isfinite(balances[1]))
        balances_[size_t(j - 1)] = balancesOf(records[j], checkedAmount);
    }
    damaged |= hasDamagedAmounts<AccountRecord>(records[first], last - first + 1);
  }
  if (damaged) noteDamagedAmounts<AccountRecord>(records_.bytes(), files().path(ZH_FILE));
  if (!comparable || differ != 0) {
    forgetChart();
    codeFields_.reserve(size_t(count));
    packed_.reserve(size_t(count));
    for (int j = 1; j <= count; ++j) {
      const char* field = records[j] + At::AccountCode;
      codeFields_.push_back(codec::getWord(field));
      packed_.push_back(packedCode(field, trimmedField(field, 8)));
    }
    level1_ = level1;
  }
  summed_.assign(summed_.size(), 0);
}

void MonthAccounts::group() const {
  if (grouped_) return;
  grouped_ = true;
  const int level1 = level1_, level2 = level1 + 2;
  const std::vector<int> positions = leafPositions(packed_);
  leaves_.reserve(positions.size());
  for (int i : positions) leaves_.push_back(i + 1);
  // The leaves of one group follow each other in a chart in code order: a leaf's head is compared
  // with that of the leaf before it, and only a new head is looked up.
  PackedCode last[2];
  int lastGroup[2] = {-1, -1};
  for (size_t k = 0; k < leaves_.size(); ++k) {
    const int i = leaves_[k] - 1;
    for (int w = 0; w < 2; ++w) {
      const int characters = w == 0 ? level1 : level2;
      const PackedCode head = codeHead(packed_[size_t(i)], characters);
      if (head.size < characters) continue;  // a shorter code begins with no such code
      if (lastGroup[w] < 0 || !sameCode(head, last[w])) {
        lastGroup[w] = groupOf_.insert(bytesOf(packed_[size_t(i)], head.size), int(groups_.size()));
        if (lastGroup[w] == int(groups_.size())) {
          groups_.emplace_back();
          groupRuns_.emplace_back(-1, -1);
        }
        last[w] = head;
      }
      addLeaf(lastGroup[w], int(k));
    }
  }
  summed_.assign(groups_.size(), 0);
}

void MonthAccounts::addLeaf(int g, int k) const {
  auto& [first, lastRun] = groupRuns_[size_t(g)];
  if (lastRun >= 0 && runs_[size_t(lastRun)].to == k) {
    ++runs_[size_t(lastRun)].to;
    return;
  }
  const int run = int(runs_.size());
  runs_.push_back({k, k + 1, -1});
  (lastRun >= 0 ? runs_[size_t(lastRun)].next : first) = run;
  lastRun = run;
}

const LeafGroup& MonthAccounts::sums(int g) const {
  static const LeafGroup none;
  if (records_.count() == 0) return none;  // released: nothing read
  LeafGroup& sum = groups_[size_t(g)];
  if (summed_[size_t(g)]) return sum;
  summed_[size_t(g)] = 1;
  // The balances and the balances at the start of the year are added side by side, each lane by the
  // same steps. The side not taken adds 0, which leaves a sum of such amounts as it is; a credit
  // balance is the debit balance less the net, exactly -net or 0, so that no side is guessed by a
  // branch. The debit balance keeps a net of -0 as it is, as max(net, 0) does.
  Lanes net = {0, 0}, debit = {0, 0}, credit = {0, 0};
  for (int r = groupRuns_[size_t(g)].first; r >= 0; r = runs_[size_t(r)].next)
    for (int k = runs_[size_t(r)].from; k < runs_[size_t(r)].to; ++k) {
      const Lanes n = balances_[size_t(leaves_[size_t(k)] - 1)];
      const Lanes d = n < 0 ? Lanes{0, 0} : n;
      net += n;
      debit += d;
      credit += d - n;
    }
  sum = {net[0], debit[0], credit[0], net[1], debit[1], credit[1]};
  return sum;
}

void MonthAccounts::clear() {
  records_ = RecordBytes();
  forgetChart();
}

void MonthAccounts::release() {
  records_ = RecordBytes();
  summed_.assign(summed_.size(), 0);
}

void MonthAccounts::forgetChart() {
  ++chart_;
  codeFields_.clear();
  packed_.clear();
  leaves_.clear();
  groupOf_.clear();
  runs_.clear();
  groupRuns_.clear();
  groups_.clear();
  summed_.clear();
  grouped_ = false;
  firstWithCode_.clear();
  indexed_ = false;
}

QString MonthAccounts::code(int j) const {
  const std::string_view c = trimmedField(records_.record(j) + At::AccountCode, 8);
  return gbk::decode(c.data(), int(c.size()));
}

std::string_view MonthAccounts::bytesOf(const PackedCode& code, int bytes) {
  return {reinterpret_cast<const char*>(&code.bytes), size_t(bytes)};  // the platform is little-endian
}

std::string_view MonthAccounts::bytesOf(QStringView code, std::string& buffer) {
  if (code.size() <= 8) {  // an ASCII code in place
    buffer.resize(size_t(code.size()));
    bool ascii = true;
    for (qsizetype i = 0; i < code.size(); ++i) {
      ascii = ascii && code[i].unicode() < 0x80;
      buffer[size_t(i)] = char(code[i].unicode());
    }
    if (ascii) return buffer;
  }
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

int MonthAccounts::groupOf(QStringView code) const {
  group();
  thread_local std::string buffer;
  return groupOf_.find(bytesOf(code, buffer));
}

int MonthAccounts::find(QStringView code) const {
  if (!indexed_) {
    firstWithCode_ = FieldIndex(size_t(count()));
    const int level2 = level1_ + 2;
    for (int j = 1; j <= count(); ++j) {
      const PackedCode& c = packed_[size_t(j - 1)];
      if (codeHead(c, level2).size == c.size) firstWithCode_.insert(bytesOf(c, c.size), j);
    }
    indexed_ = true;
  }
  thread_local std::string buffer;
  return std::max(0, firstWithCode_.find(bytesOf(code, buffer)));
}

}  // namespace statements
