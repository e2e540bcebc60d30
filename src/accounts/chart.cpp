#include "accounts/chart.h"

#include <QSet>
#include <algorithm>
#include <bit>
#include <cstring>

#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/compaction.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"

namespace chart {

namespace {

constexpr int Level1Length = 3;

// The six amounts a deletion or a new sub-account looks at, without the closing pair.
bool anyNonZero(std::initializer_list<double> amounts) {
  for (double a : amounts)
    if (ToCents(a) != 0) return true;
  return false;
}

// A pair of sums reduced to its net on one side; a net that is zero to the cent leaves both at 0.
void netPair(double& debit, double& credit) {
  const double net = debit - credit;
  const long long cents = ToCents(net);
  if (cents > 0) {
    debit = net;
    credit = 0;
  } else if (cents < 0) {
    credit = -net;
    debit = 0;
  } else {
    debit = 0;
    credit = 0;
  }
}

struct Sums {
  double od = 0, oc = 0, md = 0, mc = 0, cd = 0, cc = 0, kd = 0, kc = 0;
  void add(const AccountRecord& r) {
    od += r.OpeningDebit;
    oc += r.OpeningCredit;
    md += r.MonthDebit;
    mc += r.MonthCredit;
    cd += r.CumulativeDebit;
    cc += r.CumulativeCredit;
    kd += r.ClosingDebit;
    kc += r.ClosingCredit;
  }
  void storeInto(AccountRecord& r) {
    netPair(od, oc);
    netPair(kd, kc);
    r.OpeningDebit = od;
    r.OpeningCredit = oc;
    r.MonthDebit = md;
    r.MonthCredit = mc;
    r.CumulativeDebit = cd;
    r.CumulativeCredit = cc;
    r.ClosingDebit = kd;
    r.ClosingCredit = kc;
  }
};

// Each account with sub-accounts whose code has `parentLength` characters gets the sums of the accounts
// that follow it and begin with its code; `skip` marks accounts already counted inside a level-2 parent.
void rollUpLevel(std::vector<AccountRecord>& accounts, const std::vector<QString>& codes, int parentLength,
                 std::vector<bool>& counted, const std::vector<bool>* skip) {
  const size_t n = accounts.size();
  size_t i = 0;
  while (i + 1 < n) {
    const QString& parent = codes[i];
    if (parent.isEmpty() || codes[i + 1].left(parentLength) != parent) {
      ++i;
      continue;
    }
    Sums s;
    size_t j = i + 1;
    for (; j < n && codes[j].left(parentLength) == parent; ++j) {
      if (skip && (*skip)[j]) continue;
      s.add(accounts[j]);
      counted[j] = true;
    }
    s.storeInto(accounts[i]);
    i = j;
  }
}

void storeAccountCount(int count) {
  Globals& g = G();
  g.AccountCount = count;
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, g.PeriodIndex,
                                       [&](AccountingPeriodRecord& p) { p.PeriodAccountCount = count; });
}

// The code trimmed and the name cut to 11 characters, as the chart is rewritten.
void normalise(AccountRecord& r) {
  r.AccountCode = accountCode(r);
  r.AccountName = shortName(r);
}

}  // namespace

QString fieldText(const QString& field) {
  const qsizetype nul = field.indexOf(QChar(0));
  return Trim(nul < 0 ? field : field.left(nul));
}

QString accountCode(const AccountRecord& r) { return fieldText(r.AccountCode); }

QString shortName(const AccountRecord& r) { return fieldText(r.AccountName.left(11)); }

std::vector<AccountRecord> readChart() {
  const int n = G().AccountCount - 1;
  std::vector<AccountRecord> out;
  if (n <= 0) return out;
  out.reserve(size_t(n));
  const QByteArray all = files().file(ZH_FILE).readRange(1, n);
  for (int k = 0; k < n; ++k) out.push_back(AccountRecord::decode(all.mid(qsizetype(k) * AccountRecord::Length, AccountRecord::Length)));
  return out;
}

void writeChart(const std::vector<AccountRecord>& accounts) {
  if (accounts.empty()) return;
  QByteArray out;
  out.reserve(qsizetype(accounts.size()) * AccountRecord::Length);
  for (const AccountRecord& r : accounts) out.append(r.encode());
  files().file(ZH_FILE).writeRange(1, out);
}

namespace {
constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full, High = 0x8080808080808080ull, Blanks = 0x2020202020202020ull;

// Of a field of 8 bytes below 0x80, bit 7 of each byte of its code: cut at the first NUL byte, then
// without outer blanks, the bytes from the first to the last byte before the NUL that is not a blank.
// A byte b below 0x80 is not 0 exactly when b + 0x7F has bit 7 set (no carry reaches the next byte).
inline uint64_t codeBytes(uint64_t bytes) {
  const uint64_t nul = ~(bytes + Low7) & High;
  const uint64_t kept = ((bytes ^ Blanks) + Low7) & High;
  return kept & ((nul & (0 - nul)) - 1);  // below the first NUL (everything when there is none)
}

inline int sizeOfCodeBytes(uint64_t kept) {
  return kept == 0 ? 0 : (63 - std::countl_zero(kept)) / 8 + 1 - std::countr_zero(kept) / 8;
}
}  // namespace

inline Code Code::ofPlain(uint64_t bytes) {
  const uint64_t kept = codeBytes(bytes);
  Code c;
  if (kept == 0) return c;
  const int n = sizeOfCodeBytes(kept);
  bytes >>= 8 * (std::countr_zero(kept) / 8);
  if (n < Capacity) bytes &= (uint64_t(1) << (8 * n)) - 1;
  // Four bytes to four 16-bit characters.
  auto widen = [](uint64_t x) {
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
  };
  c.low_ = widen(bytes & 0xFFFFFFFFu);
  c.high_ = widen(bytes >> 32);
  c.size_ = uint8_t(n);
  return c;
}

Code Code::of(std::string_view field) {
  uint64_t bytes = 0;
  if (field.size() == Capacity) std::memcpy(&bytes, field.data(), Capacity);
  // A plain field of 8 ASCII bytes straight from its bytes; any other by its text.
  if (field.size() != Capacity || (bytes & 0x8080808080808080ull) != 0)
    return of(fieldText(gbk::decode(field.data(), int(field.size()))));
  return ofPlain(bytes);
}

Code Code::of(QStringView text) {
  Code c;
  c.size_ = uint8_t(std::min<qsizetype>(text.size(), Capacity));
  for (int k = 0; k < c.size_; ++k) (k < 4 ? c.low_ : c.high_) |= uint64_t(text.utf16()[k]) << (16 * (k % 4));
  return c;
}

QString Code::toString() const {
  QString s(size_, Qt::Uninitialized);
  QChar* out = s.data();
  for (int k = 0; k < size_; ++k) out[k] = QChar(unit(k));
  return s;
}

bool Code::is(QStringView text) const {
  if (text.size() != size_) return false;
  for (int k = 0; k < size_; ++k)
    if (text.utf16()[k] != unit(k)) return false;
  return true;
}

std::vector<bool> parentFlags(const std::vector<Code>& codes) {
  // The heads of the codes below level 1, sorted; codes in a row mostly share theirs, which go in once.
  std::vector<Code> heads;
  Code head1, head2;
  for (const Code& c : codes) {
    const int level = codeLevel(c);
    if (level >= 2 && c.left(Level1Length) != head1) heads.push_back(head1 = c.left(Level1Length));
    if (level == 3 && c.left(Level1Length + 2) != head2) heads.push_back(head2 = c.left(Level1Length + 2));
  }
  std::sort(heads.begin(), heads.end());
  std::vector<bool> out(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    const int level = codeLevel(codes[i]);
    out[i] = (level == 1 || level == 2) && std::binary_search(heads.begin(), heads.end(), codes[i]);
  }
  return out;
}

Titles::Titles(std::vector<Code> codes) : codes_(std::move(codes)) {
  for (size_t i = 0; i < codes_.size(); ++i) {
    const int level = codeLevel(codes_[i]);
    if (level == 1 || level == 2) first_.emplace_back(codes_[i], i);
  }
  sortFirst();
}

Titles::Titles(const QByteArray& records, int count, int length, int at, bool everyCode)
    : records_(records), count_(std::max(count, 0)), length_(length), at_(at) {
  // One pass over the code fields. Unless every code is wanted, only the codes of level 1 and 2 are made
  // now, the size of a plain code (ASCII, the rule) taken from its bytes.
  const char* fields = records_.constData() + at_;
  if (everyCode) {
    codes_.resize(size_t(count_));
    made_ = true;
  }
  auto titled = [](int size) { return levelOfLength(size) == 1 || levelOfLength(size) == 2; };
  for (size_t i = 0; i < size_t(count_); ++i) {
    uint64_t f;
    std::memcpy(&f, fields + qsizetype(i) * length_, sizeof f);
    if (everyCode) {
      const Code c = (f & High) == 0 ? Code::ofPlain(f) : codeOfField(f);
      codes_[i] = c;
      if (titled(c.size_)) first_.emplace_back(c, i);
      continue;
    }
    const int size = (f & High) == 0 ? sizeOfCodeBytes(codeBytes(f)) : codeOfField(f).size();
    if (titled(size)) first_.emplace_back(codeOfField(f), i);
  }
  sortFirst();
}

Code Titles::codeOfField(uint64_t field) {
  if ((field & High) == 0) return Code::ofPlain(field);
  char bytes[Code::Capacity];
  std::memcpy(bytes, &field, sizeof bytes);
  return Code::of(std::string_view(bytes, sizeof bytes));
}

const std::vector<Code>& Titles::codes() const {
  if (!records_.isNull() && !made_) {
    codes_.resize(size_t(count_));
    for (size_t i = 0; i < codes_.size(); ++i) codes_[i] = codeOfField(field(i));
    made_ = true;
  }
  return codes_;
}

void Titles::sortFirst() {
  // By code, then by account: the first of equal codes stays. A chart in code order has them so already.
  if (!std::is_sorted(first_.begin(), first_.end())) std::sort(first_.begin(), first_.end());
  first_.erase(std::unique(first_.begin(), first_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
               first_.end());
}

std::ptrdiff_t Titles::firstWith(const Code& code) const {
  const auto it = std::lower_bound(first_.begin(), first_.end(), code,
                                   [](const std::pair<Code, size_t>& e, const Code& c) { return e.first < c; });
  return it != first_.end() && it->first == code ? std::ptrdiff_t(it->second) : -1;
}

QString Titles::of(size_t i, const std::function<QString(size_t)>& name) const {
  const Code c = code(i);
  QString t;
  const int level = codeLevel(c);
  if (level >= 2) {
    if (const std::ptrdiff_t p = firstWith(c.left(Level1Length)); p >= 0) t += name(size_t(p)) + QLatin1Char('-');
  }
  if (level == 3) {
    if (const std::ptrdiff_t p = firstWith(c.left(Level1Length + 2)); p >= 0) t += name(size_t(p)) + QLatin1Char('-');
  }
  return t + name(i);
}

std::vector<QString> displayTitles(const std::vector<QString>& codes, const std::vector<QString>& names) {
  std::vector<Code> keys;
  keys.reserve(codes.size());
  for (const QString& c : codes) keys.push_back(Code::of(c));
  const Titles titles(std::move(keys));
  std::vector<QString> out(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) out[i] = titles.of(i, [&](size_t j) { return names[j]; });
  return out;
}

bool holdsAmounts(const AccountRecord& r) {
  return anyNonZero({r.OpeningDebit, r.OpeningCredit, r.MonthDebit, r.MonthCredit, r.CumulativeDebit,
                     r.CumulativeCredit});
}

bool inUse(const AccountRecord& r) {
  return ToCents(r.OpeningDebit) - ToCents(r.OpeningCredit) != 0 ||
         anyNonZero({r.MonthDebit, r.MonthCredit, r.CumulativeDebit, r.CumulativeCredit});
}

QString messageOf(AddResult result) {
  switch (result) {
    case AddResult::Duplicate: return QStringLiteral("   已有相同编码");
    case AddResult::ParentMissing: return QStringLiteral("   上级账户未创建");
    case AddResult::ParentUsed: return QStringLiteral("   上级账户已使用,不能建此下级账户。");
    case AddResult::ChartFull: return QStringLiteral("   账户已达1800个,不能再增加。");
    default: return {};
  }
}

AddResult addAccount(const QString& typedCode, const QString& name) {
  const QString code = Trim(typedCode);
  const int level = codeLevel(code);
  if (level == 0) return AddResult::NotSaved;
  std::vector<AccountRecord> accounts = readChart();
  std::vector<QString> codes;
  codes.reserve(accounts.size());
  for (const AccountRecord& r : accounts) codes.push_back(accountCode(r));
  for (const QString& c : codes)
    if (c == code) return AddResult::Duplicate;
  if (level > 1) {
    // The first account under the parent's code is the parent; a second one is a sub-account already.
    const QString parent = code.left(level == 2 ? Level1Length : Level1Length + 2);
    int first = -1;
    bool hasSub = false;
    for (size_t i = 0; i < codes.size(); ++i) {
      if (codes[i].left(parent.size()) != parent) continue;
      if (first < 0) {
        first = int(i);
      } else {
        hasSub = true;
        break;
      }
    }
    if (first < 0) return AddResult::ParentMissing;
    if (!hasSub && holdsAmounts(accounts[size_t(first)])) return AddResult::ParentUsed;
  }
  if (int(accounts.size()) >= MaxAccounts) return AddResult::ChartFull;

  AccountRecord a;
  a.AccountCode = code;
  a.AccountName = name;
  a.JournalFlag = QStringLiteral(" ");
  a.ManagedFlag = QStringLiteral(" ");
  accounts.push_back(a);
  codes.push_back(code);
  // One backward pass moves the new code to its place.
  for (size_t k = accounts.size() - 1; k >= 1; --k) {
    if (codes[k - 1] > codes[k]) {
      std::swap(codes[k - 1], codes[k]);
      std::swap(accounts[k - 1], accounts[k]);
    }
  }
  for (AccountRecord& r : accounts) normalise(r);
  writeChart(accounts);
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& p) { p.ReverseBlocked = -1; });
  storeAccountCount(int(accounts.size()) + 1);
  return AddResult::Created;
}

void renameAccount(int record, const QString& name) {
  updateRecord<AccountRecord>(ZH_FILE, record, [&](AccountRecord& r) { r.AccountName = name; });
}

std::vector<int> recordsDeletedWith(int record) {
  const std::vector<AccountRecord> accounts = readChart();
  std::vector<int> out;
  if (record < 1 || record > int(accounts.size())) return out;
  const QString code = accountCode(accounts[size_t(record - 1)]);
  const int level = codeLevel(code);
  if (level == 3 || level == 0) return {record};
  const QString prefix = code.left(level == 1 ? Level1Length : Level1Length + 2);
  for (size_t i = 0; i < accounts.size(); ++i)
    if (accountCode(accounts[i]).left(prefix.size()) == prefix) out.push_back(int(i) + 1);
  return out;
}

bool deletionAllowed(int record) {
  const std::vector<int> doomed = recordsDeletedWith(record);
  if (doomed.empty()) return false;
  for (int k : doomed)
    if (inUse(readRecord<AccountRecord>(ZH_FILE, k))) return false;
  return true;
}

void deleteAccount(int record) {
  Globals& g = G();
  const std::vector<int> doomed = recordsDeletedWith(record);
  if (doomed.empty()) return;
  const QSet<int> gone(doomed.begin(), doomed.end());
  int k = 0;
  const int count = compactFile(Compaction{
      ZH_FILE,
      monthFilePath(QStringLiteral("ZHB"), g.CurrentYear, g.CurrentMonth),
      g.AccountCount,
      [&](const QByteArray&) { return !gone.contains(++k); },
      [](QByteArray& bytes) {
        AccountRecord r = AccountRecord::decode(bytes);
        normalise(r);
        bytes = r.encode();
      },
      storeAccountCount,
  });
  // The first free record holds no account.
  AccountRecord blank;
  blank.AccountCode = QString();
  blank.AccountName = QString();
  blank.JournalFlag = QStringLiteral(" ");
  blank.ManagedFlag = QStringLiteral(" ");
  writeRecord(ZH_FILE, count, blank);
}

void setClosingBalance(AccountRecord& r) {
  const double b = r.OpeningDebit - r.OpeningCredit + r.MonthDebit - r.MonthCredit;
  const long long cents = ToCents(b);
  if (cents > 0) {
    r.ClosingDebit = b;
    r.ClosingCredit = 0;
  } else if (cents < 0) {
    r.ClosingDebit = 0;
    r.ClosingCredit = -b;
  } else {
    r.ClosingDebit = 0;
    r.ClosingCredit = 0;
  }
}

void rollUp(std::vector<AccountRecord>& accounts) {
  std::vector<QString> codes;
  codes.reserve(accounts.size());
  for (AccountRecord& r : accounts) {
    setClosingBalance(r);
    codes.push_back(accountCode(r));
  }
  // Level-2 parents first; their level-3 accounts are then left out of the level-1 sums.
  std::vector<bool> underLevel2(accounts.size()), counted(accounts.size());
  rollUpLevel(accounts, codes, Level1Length + 2, underLevel2, nullptr);
  rollUpLevel(accounts, codes, Level1Length, counted, &underLevel2);
}

void rollUpChart() {
  std::vector<AccountRecord> accounts = readChart();
  rollUp(accounts);
  writeChart(accounts);
}

}  // namespace chart
