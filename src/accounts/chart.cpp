#include "accounts/chart.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>

#include "common/numbers.h"
#include "platform/gbk.h"
#include "platform/write_journal.h"
#include "store/code_key.h"
#include "store/compaction.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_bytes.h"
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

using At = AccountRecord::At;

// Sets an amount of ZH's record k where its value changes (a stored -0 stays as it is).
void put(RecordBytes& zh, int k, int at, double v) {
  if (!(codec::getStoredDouble(zh.record(k) + at) == v)) zh.setAmount(k, at, v);
}

// A balance on the side of its sign; a balance of 0 to the cent stands on neither side.
void putBalance(RecordBytes& zh, int k, int debitAt, int creditAt, double balance) {
  const long long cents = ToCents(balance);
  put(zh, k, debitAt, cents > 0 ? balance : 0.0);
  put(zh, k, creditAt, cents < 0 ? -balance : 0.0);
}

struct Sums {
  double od = 0, oc = 0, md = 0, mc = 0, cd = 0, cc = 0, kd = 0, kc = 0;
  void add(const RecordBytes& zh, int k) {
    od += zh.amount(k, At::OpeningDebit);
    oc += zh.amount(k, At::OpeningCredit);
    md += zh.amount(k, At::MonthDebit);
    mc += zh.amount(k, At::MonthCredit);
    cd += zh.amount(k, At::CumulativeDebit);
    cc += zh.amount(k, At::CumulativeCredit);
    kd += zh.amount(k, At::ClosingDebit);
    kc += zh.amount(k, At::ClosingCredit);
  }
  // The opening and the closing pair each netted to one side, the others as summed.
  void storeInto(RecordBytes& zh, int k) const {
    putBalance(zh, k, At::OpeningDebit, At::OpeningCredit, od - oc);
    put(zh, k, At::MonthDebit, md);
    put(zh, k, At::MonthCredit, mc);
    put(zh, k, At::CumulativeDebit, cd);
    put(zh, k, At::CumulativeCredit, cc);
    putBalance(zh, k, At::ClosingDebit, At::ClosingCredit, kd - kc);
  }
};

// Each account with sub-accounts whose code has `parentLength` characters gets the sums of the accounts
// that follow it and begin with its code; `skip` marks accounts already counted inside a level-2 parent.
// Account i of `codes` is record i + 1.
void rollUpLevel(RecordBytes& zh, const std::vector<QString>& codes, int parentLength, std::vector<bool>& counted,
                 const std::vector<bool>* skip) {
  const size_t n = codes.size();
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
      s.add(zh, int(j) + 1);
      counted[j] = true;
    }
    s.storeInto(zh, int(i) + 1);
    i = j;
  }
}

void storeAccountCount(int count) {
  Globals& g = G();
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, g.PeriodIndex,
                                       [&](AccountingPeriodRecord& p) { p.PeriodAccountCount = count; });
  g.AccountCount = count;
}

// A text field as the chart is rewritten, on its bytes: up to a never-written (NUL) rest and its first
// `characters` characters, without outer blanks, left-aligned and padded with blanks. A field that is so
// already keeps its bytes, also bytes that are no valid GBK text (a blank or a NUL byte is never part of a
// double-byte character).
void normaliseField(char* field, int width, int characters) {
  int end = gbk::leadingBytes(field, width, characters);
  for (int i = 0; i < end; ++i)
    if (field[i] == '\0') end = i;
  int begin = 0;
  while (begin < end && field[begin] == ' ') ++begin;
  while (end > begin && field[end - 1] == ' ') --end;
  std::memmove(field, field + begin, size_t(end - begin));
  std::memset(field + (end - begin), ' ', size_t(width - (end - begin)));
}

// The code trimmed and the name cut to 11 characters, as the chart is rewritten.
void normalise(char* record) {
  normaliseField(record + AccountRecord::At::AccountCode, 8, 8);
  normaliseField(record + AccountRecord::At::AccountName, 22, 11);
}

// A chart command's writes as one: a failure puts every file back, and the count in memory, before it is
// passed on.
void asOneCommand(const std::function<void()>& writes) {
  const int count = G().AccountCount;
  try {
    WriteJournal journal;
    writes();
    journal.keep();
  } catch (const FileError&) {
    G().AccountCount = count;
    throw;
  }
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

QString codeOfField(std::string_view field) { return fieldText(gbk::decode(field.data(), int(field.size()))); }

namespace {

// The keys of a chart's code texts, in their order.
std::vector<CodeKey> keysOf(const std::vector<QString>& codes) {
  std::vector<CodeKey> keys;
  keys.reserve(codes.size());
  for (const QString& c : codes) keys.push_back(CodeKey::of(c));
  return keys;
}

}  // namespace

std::vector<bool> parentFlags(const std::vector<QString>& codes) {
  // The heads of the codes below level 1: their level-1 code, and the level-2 code of a level-3 code.
  const std::vector<CodeKey> keys = keysOf(codes);
  QSet<CodeKey> heads;
  for (size_t i = 0; i < codes.size(); ++i) {
    const int level = codeLevel(codes[i]);
    if (level >= 2) heads.insert(keys[i].head(Level1Length));
    if (level == 3) heads.insert(keys[i].head(Level1Length + 2));
  }
  std::vector<bool> out(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    const int level = codeLevel(codes[i]);
    out[i] = (level == 1 || level == 2) && heads.contains(keys[i]);
  }
  return out;
}

std::vector<QString> displayTitles(const std::vector<QString>& codes, const std::vector<QString>& names) {
  // The first account of each level-1 and level-2 code.
  const std::vector<CodeKey> keys = keysOf(codes);
  QHash<CodeKey, size_t> first;
  for (size_t i = 0; i < codes.size(); ++i) {
    const int level = codeLevel(codes[i]);
    if ((level == 1 || level == 2) && !first.contains(keys[i])) first.insert(keys[i], i);
  }
  std::vector<QString> out(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    const int level = codeLevel(codes[i]);
    QString title;
    for (int width : {Level1Length, Level1Length + 2}) {
      if (level < (width == Level1Length ? 2 : 3)) continue;
      const auto it = first.constFind(keys[i].head(width));
      if (it != first.cend()) title += names[it.value()] + QLatin1Char('-');
    }
    out[i] = title + names[i];
  }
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
  // The whole chart in code order (stable: equal codes keep their order), also where an earlier cut-off left
  // an account out of its place.
  std::vector<size_t> order(accounts.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&codes](size_t x, size_t y) { return codes[x] < codes[y]; });
  QByteArray out;
  out.reserve(qsizetype(accounts.size()) * AccountRecord::Length);
  for (size_t k : order) {
    QByteArray b = accounts[k].encode();
    normalise(b.data());
    out.append(b);
  }
  QByteArray created = a.encode();
  normalise(created.data());
  const int count = int(accounts.size()) + 1;
  asOneCommand([&] {
    // The new account into the first free record and the count first, the chart in code order after: a kill
    // between the steps leaves the account not created, or created last, and never an account past the count.
    files().file(ZH_FILE).writeRange(count - 1, created);
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& p) { p.ReverseBlocked = -1; });
    storeAccountCount(count);
    files().file(ZH_FILE).writeRange(1, out);
  });
  return AddResult::Created;
}

void renameAccount(int record, const QString& name) {
  asOneCommand([&] { updateRecord<AccountRecord>(ZH_FILE, record, [&](AccountRecord& r) { r.AccountName = name; }); });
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
  asOneCommand([&] {
    const int count = compactFile(Compaction{
        ZH_FILE,
        monthFilePath(QStringLiteral("ZHB"), g.CurrentYear, g.CurrentMonth),
        g.AccountCount,
        [&](const QByteArray&) { return !gone.contains(++k); },
        [](QByteArray& bytes) { normalise(bytes.data()); },
        storeAccountCount,
    });
    // The first free record holds no account.
    AccountRecord blank;
    blank.AccountCode = QString();
    blank.AccountName = QString();
    blank.JournalFlag = QStringLiteral(" ");
    blank.ManagedFlag = QStringLiteral(" ");
    writeRecord(ZH_FILE, count, blank);
  });
}

void rollUp(RecordBytes& zh) {
  std::vector<QString> codes;
  codes.reserve(size_t(zh.count()));
  for (int k = 1; k <= zh.count(); ++k) {
    putBalance(zh, k, At::ClosingDebit, At::ClosingCredit,
               zh.amount(k, At::OpeningDebit) - zh.amount(k, At::OpeningCredit) + zh.amount(k, At::MonthDebit) -
                   zh.amount(k, At::MonthCredit));
    codes.push_back(codeOfField(zh.field(k, At::AccountCode, 8)));
  }
  // Level-2 parents first; their level-3 accounts are then left out of the level-1 sums.
  std::vector<bool> underLevel2(codes.size()), counted(codes.size());
  rollUpLevel(zh, codes, Level1Length + 2, underLevel2, nullptr);
  rollUpLevel(zh, codes, Level1Length, counted, &underLevel2);
}

void updateAndRollUp(int record, const std::function<void(AccountRecord&)>& change) {
  RecordBytes zh = RecordBytes::read(ZH_FILE, G().AccountCount - 1);
  if (record < 1 || record > zh.count()) return;
  const QByteArray before = zh.bytes();  // shared until the first change
  AccountRecord a = zh.decode<AccountRecord>(record);
  change(a);
  const QByteArray changed = a.encode();
  std::copy(changed.cbegin(), changed.cend(), zh.recordToChange(record));
  rollUp(zh);
  // In place: the records whose bytes changed, each through the file's own record write.
  const int length = AccountRecord::Length;
  for (int k = 1; k <= zh.count(); ++k)
    if (std::memcmp(zh.record(k), before.constData() + qsizetype(k - 1) * length, size_t(length)) != 0)
      files().write(ZH_FILE, k, zh.recordBytes(k));
}

}  // namespace chart
