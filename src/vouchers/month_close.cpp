#include "vouchers/month_close.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "store/accounting_month.h"
#include "common/numbers.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/empty_files.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_codec.h"
#include "store/paths.h"
#include "store/record_types.h"
#include "store/twin_file.h"
#include "vouchers/posting.h"

std::function<void(int step)> monthCloseStepHook;

namespace {

void step(int n) {
  if (monthCloseStepHook) monthCloseStepHook(n);
}

constexpr int StatementLines = 98;

struct YearMonth {
  int year = 0;
  int month = 0;
};

// The month after the given one: after December, January of the next year.
YearMonth monthAfter(int year, int month) { return month >= 12 ? YearMonth{year + 1, 1} : YearMonth{year, month + 1}; }

// ---- Reading and writing whole files ----

// Accounts, units and statement lines are read and written as the bytes of their records, with
// only the fields the close works on taken out and put back: names, addresses and other texts are
// copied, not converted, which keeps a close of 1800 accounts and 600 units quick. The offsets are
// those of AccountRecord, UnitItemRecord and StatementLineRecord.
namespace layout {
using A = AccountRecord::At;
using U = UnitItemRecord::At;
using S = StatementLineRecord::At;
constexpr int AccountCode = A::AccountCode, OpeningDebit = A::OpeningDebit, OpeningCredit = A::OpeningCredit,
              MonthDebit = A::MonthDebit, MonthCredit = A::MonthCredit, CumulativeDebit = A::CumulativeDebit,
              CumulativeCredit = A::CumulativeCredit, ClosingDebit = A::ClosingDebit, ClosingCredit = A::ClosingCredit,
              JournalFlag = A::JournalFlag, ManagedFlag = A::ManagedFlag;
constexpr int PartyCode = U::PartyCode, PartyOpeningBalance = U::PartyOpeningBalance,
              PartyMonthDebit = U::PartyMonthDebit, PartyMonthCredit = U::PartyMonthCredit,
              PartyClosingBalance = U::PartyClosingBalance, PartyCount = U::PartyCount, ItemCode = U::ItemCode,
              ItemCumulativeDebit = U::ItemCumulativeDebit, ItemCumulativeCredit = U::ItemCumulativeCredit,
              ItemCount = U::ItemCount;
constexpr int LeftOpening = S::LeftOpening, RightOpening = S::RightOpening, Note = S::Note, StatementUnused = 258;
}  // namespace layout
static_assert(AccountRecord::Length == 98 && UnitItemRecord::Length == 238 && StatementLineRecord::Length == 266);

// An account with its code, flags and amounts; the name stays in its bytes.
std::vector<AccountRecord> readAccounts(int fileNo, int count) {
  std::vector<AccountRecord> out(size_t(std::max(count, 0)));
  if (count <= 0) return out;
  const QByteArray all = files().file(fileNo).readRange(1, count);
  noteDamagedAmounts<AccountRecord>(all, files().path(fileNo));
  for (int i = 0; i < count; ++i) {
    AccountRecord& a = out[size_t(i)];
    a.raw = all.mid(qsizetype(i) * AccountRecord::Length, AccountRecord::Length);
    const QByteArray& b = a.raw;
    a.AccountCode = codec::getText(b, layout::AccountCode, 8);
    a.OpeningDebit = codec::getDouble(b, layout::OpeningDebit);
    a.OpeningCredit = codec::getDouble(b, layout::OpeningCredit);
    a.MonthDebit = codec::getDouble(b, layout::MonthDebit);
    a.MonthCredit = codec::getDouble(b, layout::MonthCredit);
    a.CumulativeDebit = codec::getDouble(b, layout::CumulativeDebit);
    a.CumulativeCredit = codec::getDouble(b, layout::CumulativeCredit);
    a.ClosingDebit = codec::getDouble(b, layout::ClosingDebit);
    a.ClosingCredit = codec::getDouble(b, layout::ClosingCredit);
    a.JournalFlag = codec::getText(b, layout::JournalFlag, 1);
    a.ManagedFlag = codec::getText(b, layout::ManagedFlag, 1);
  }
  return out;
}

QByteArray accountBytes(const std::vector<AccountRecord>& accounts) {
  QByteArray out;
  out.reserve(qsizetype(accounts.size()) * AccountRecord::Length);
  for (const AccountRecord& a : accounts) {
    QByteArray b = a.raw;
    codec::setDouble(b, layout::OpeningDebit, a.OpeningDebit);
    codec::setDouble(b, layout::OpeningCredit, a.OpeningCredit);
    codec::setDouble(b, layout::MonthDebit, a.MonthDebit);
    codec::setDouble(b, layout::MonthCredit, a.MonthCredit);
    codec::setDouble(b, layout::CumulativeDebit, a.CumulativeDebit);
    codec::setDouble(b, layout::CumulativeCredit, a.CumulativeCredit);
    codec::setDouble(b, layout::ClosingDebit, a.ClosingDebit);
    codec::setDouble(b, layout::ClosingCredit, a.ClosingCredit);
    out.append(b);
  }
  return out;
}

// A unit and an item with their amounts and counts; codes, names and the rest stay in the bytes.
std::vector<UnitItemRecord> readUnitsItems(int fileNo, int count) {
  std::vector<UnitItemRecord> out(size_t(std::max(count, 0)));
  if (count <= 0) return out;
  const QByteArray all = files().file(fileNo).readRange(1, count);
  noteDamagedAmounts<UnitItemRecord>(all, files().path(fileNo));
  for (int i = 0; i < count; ++i) {
    UnitItemRecord& r = out[size_t(i)];
    r.raw = all.mid(qsizetype(i) * UnitItemRecord::Length, UnitItemRecord::Length);
    const QByteArray& b = r.raw;
    r.PartyOpeningBalance = codec::getDouble(b, layout::PartyOpeningBalance);
    r.PartyMonthDebit = codec::getDouble(b, layout::PartyMonthDebit);
    r.PartyMonthCredit = codec::getDouble(b, layout::PartyMonthCredit);
    r.PartyClosingBalance = codec::getDouble(b, layout::PartyClosingBalance);
    r.PartyCount = codec::getInt(b, layout::PartyCount);
    r.ItemCumulativeDebit = codec::getDouble(b, layout::ItemCumulativeDebit);
    r.ItemCumulativeCredit = codec::getDouble(b, layout::ItemCumulativeCredit);
    r.ItemCount = codec::getInt(b, layout::ItemCount);
  }
  return out;
}

QByteArray unitItemBytes(const std::vector<UnitItemRecord>& records) {
  QByteArray out;
  out.reserve(qsizetype(records.size()) * UnitItemRecord::Length);
  for (const UnitItemRecord& r : records) {
    QByteArray b = r.raw;
    codec::setDouble(b, layout::PartyOpeningBalance, r.PartyOpeningBalance);
    codec::setDouble(b, layout::PartyMonthDebit, r.PartyMonthDebit);
    codec::setDouble(b, layout::PartyMonthCredit, r.PartyMonthCredit);
    codec::setDouble(b, layout::PartyClosingBalance, r.PartyClosingBalance);
    codec::setInt(b, layout::PartyCount, clamp16(r.PartyCount));
    codec::setDouble(b, layout::ItemCumulativeDebit, r.ItemCumulativeDebit);
    codec::setDouble(b, layout::ItemCumulativeCredit, r.ItemCumulativeCredit);
    codec::setInt(b, layout::ItemCount, clamp16(r.ItemCount));
    out.append(b);
  }
  return out;
}

// ---- Voucher lines, read straight from the bytes of VoucherLineRecord ----
// A month holds up to 32766 lines; the close needs only these few fields of each, so it reads them
// where the record keeps them instead of decoding every text of every line.
namespace line {
using At = VoucherLineRecord::At;
constexpr int Length = VoucherLineRecord::Length;
constexpr int Day = At::VoucherDay, Number = At::VoucherNumber, Account = At::AccountCode,
              SubCode = At::SubLedgerCode, SubKind = At::SubLedgerKind, Debit = At::Debit, Credit = At::Credit,
              Sequence = At::PostingSequence, Month = At::VoucherMonth;
}  // namespace line

// The lines 1 .. count of an open voucher file as one block of bytes.
struct VoucherLines {
  QByteArray bytes;
  int count = 0;
  const char* at(int r) const { return bytes.constData() + qsizetype(r - 1) * line::Length; }
};

VoucherLines readLines(const RecordFile& file, int count) {
  VoucherLines v;
  v.count = std::max(count, 0);
  if (v.count > 0) v.bytes = file.readRange(1, v.count);
  noteDamagedAmounts<VoucherLineRecord>(v.bytes, file.path());
  return v;
}

int16_t intAt(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return int16_t(uint16_t(u[0]) | uint16_t(u[1]) << 8);
}
// A stored NaN or infinity is damage and counts as 0 (the close notes it once for the window).
double doubleAt(const char* p) { return codec::getDouble(p); }

std::vector<PostingLine> postingLines(const VoucherLines& v) {
  std::vector<PostingLine> out(size_t(v.count));
  std::unordered_map<uint64_t, QString> codeOfField;  // each distinct account field is decoded once
  for (int r = 1; r <= v.count; ++r) {
    const char* p = v.at(r);
    PostingLine& l = out[size_t(r - 1)];
    l.VoucherDay = intAt(p + line::Day);
    l.VoucherMonth = intAt(p + line::Month);
    l.VoucherNumber = intAt(p + line::Number);
    const uint64_t field = codec::getWord(p + line::Account);
    auto it = codeOfField.find(field);
    if (it == codeOfField.end()) it = codeOfField.emplace(field, Trim(gbk::decode(p + line::Account, 8))).first;
    l.AccountCode = it->second;
    l.Debit = doubleAt(p + line::Debit);
    l.Credit = doubleAt(p + line::Credit);
  }
  return out;
}

// Posts the lines into the accounts and stores the posting order in the lines' bytes. Returns the
// span of lines whose posting order changed (first > last when none did).
std::pair<int, int> postLines(std::vector<AccountRecord>& accounts, VoucherLines& v, int month) {
  const std::vector<int> order = postMonth(accounts, postingLines(v), month);
  int first = v.count + 1, last = 0;
  char* base = v.bytes.data();
  for (int r = 1; r <= v.count && r <= int(order.size()); ++r) {
    char* p = base + qsizetype(r - 1) * line::Length + line::Sequence;
    const int16_t seq = clamp16(order[size_t(r - 1)]);
    if (intAt(p) == seq) continue;
    p[0] = char(uint16_t(seq) & 0xFF);
    p[1] = char(uint16_t(seq) >> 8);
    first = std::min(first, r);
    last = r;
  }
  return {first, last};
}

void writeChangedLines(RecordFile& file, const VoucherLines& v, std::pair<int, int> span) {
  if (span.first > span.second) return;
  const qsizetype from = qsizetype(span.first - 1) * line::Length;
  const qsizetype size = qsizetype(span.second - span.first + 1) * line::Length;
  file.writeRange(span.first, QByteArray::fromRawData(v.bytes.constData() + from, size));
}

// A 4-byte code as stored, as one number for hashing.
uint32_t codeKey(const char* p) {
  uint32_t k;
  std::memcpy(&k, p, 4);
  return k;
}

// Debit and credit totals per unit or item, 1-based.
struct SubLedgerSums {
  std::vector<double> debit, credit;
  std::unordered_map<uint32_t, int> first;  // the first entry with a code takes its lines
  explicit SubLedgerSums(const std::vector<uint32_t>& codes) : debit(codes.size(), 0.0), credit(codes.size(), 0.0) {
    first.reserve(codes.size() * 2);
    for (size_t k = 1; k < codes.size(); ++k) first.emplace(codes[k], int(k));
  }
  void add(const char* line) {
    const auto it = first.find(codeKey(line + line::SubCode));
    if (it == first.end()) return;
    debit[size_t(it->second)] += doubleAt(line + line::Debit);
    credit[size_t(it->second)] += doubleAt(line + line::Credit);
  }
};

// The lines of units ("x") and of items ("z") summed by the code they name (as stored), in line order.
void sumSubLedgers(const VoucherLines& v, SubLedgerSums& units, SubLedgerSums& items) {
  for (int r = 1; r <= v.count; ++r) {
    const char* p = v.at(r);
    if (p[line::SubKind] == 'x') units.add(p);
    else if (p[line::SubKind] == 'z') items.add(p);
  }
}

// ---- The next month's records ----

// The next month's account: the month's closing balance becomes its opening balance; the cumulative
// amounts run on to the end of the month, or start again with a new year. Month and closing amounts
// are left to the posting.
AccountRecord carriedAccount(const AccountRecord& a, bool newYear) {
  AccountRecord n = a;  // code, name and flags
  n.raw = QByteArray(AccountRecord::Length, '\0');
  std::memcpy(n.raw.data(), a.raw.constData(), 30);           // code and name as stored
  std::memcpy(n.raw.data() + 96, a.raw.constData() + 96, 2);  // the journal and managed flags as stored
  n.OpeningDebit = a.ClosingDebit;
  n.OpeningCredit = a.ClosingCredit;
  n.MonthDebit = n.MonthCredit = n.ClosingDebit = n.ClosingCredit = 0;
  n.CumulativeDebit = newYear ? 0.0 : a.CumulativeDebit + a.MonthDebit;
  n.CumulativeCredit = newYear ? 0.0 : a.CumulativeCredit + a.MonthCredit;
  return n;
}

std::vector<AccountRecord> carriedChart(const std::vector<AccountRecord>& month, bool newYear) {
  std::vector<AccountRecord> next;
  next.reserve(month.size());
  for (const AccountRecord& a : month) next.push_back(carriedAccount(a, newYear));
  return next;
}

// An expense account kept by items ("z") whose balance closed at zero opens the next month at zero,
// and so do all the accounts below it, whatever their own balances.
void zeroClosedExpenseAccounts(std::vector<AccountRecord>& next, int level1Length) {
  // The first characters of a code, with their number, as one key.
  auto head = [&](const QString& code) {
    const qsizetype n = std::min<qsizetype>(code.size(), level1Length);
    uint64_t key = uint64_t(n);
    for (qsizetype c = 0; c < n && c < 3; ++c) key |= uint64_t(code[c].unicode()) << (16 * (c + 1));
    return key;
  };
  std::vector<QString> codes(next.size());
  std::unordered_map<uint64_t, std::vector<size_t>> byHead;  // records whose code begins with the key
  for (size_t i = 0; i < next.size(); ++i) {
    codes[i] = Trim(next[i].AccountCode);
    byHead[head(codes[i])].push_back(i);
  }
  for (size_t i = 0; i < next.size(); ++i) {
    AccountRecord& a = next[i];
    if (codes[i].size() != level1Length || a.ManagedFlag != QLatin1String("z")) continue;
    if (ToCents(a.OpeningDebit) != ToCents(a.OpeningCredit)) continue;
    a.OpeningDebit = a.OpeningCredit = 0;
    for (size_t j : byHead[head(codes[i])])
      if (j > i && codes[j].startsWith(codes[i])) next[j].OpeningDebit = next[j].OpeningCredit = 0;
  }
}

// The first month's check: the openings of the leaf accounts balance to the cent.
bool openingsBalance(const std::vector<AccountRecord>& accounts) {
  const PostableTable t = buildPostableTable(accounts);
  double debit = 0, credit = 0;
  for (int k = 1; k < t.PostableCount; ++k) {
    const int i = t.PostableRecord[size_t(k)];
    if (i < 1 || i > int(accounts.size())) continue;
    debit += accounts[size_t(i - 1)].OpeningDebit;
    credit += accounts[size_t(i - 1)].OpeningCredit;
  }
  return ToCents(debit) == ToCents(credit);
}

// The next month's statement lines: every line as it is, the note without its outer blanks and the
// unused bytes zero; with a new year the year-start amounts are 0 until the balance sheet computes them.
QByteArray carriedStatementLines(const QByteArray& month, bool newYear) {
  QByteArray next = month;
  for (qsizetype at = 0; at + StatementLineRecord::Length <= next.size(); at += StatementLineRecord::Length) {
    QByteArray b = next.mid(at, StatementLineRecord::Length);
    codec::setText(b, layout::Note, 30, Trim(codec::getText(b, layout::Note, 30)));
    std::memset(b.data() + layout::StatementUnused, 0, size_t(StatementLineRecord::Length - layout::StatementUnused));
    if (newYear) {
      codec::setDouble(b, layout::LeftOpening, 0);
      codec::setDouble(b, layout::RightOpening, 0);
    }
    next.replace(at, StatementLineRecord::Length, b);
  }
  return next;
}

// The period list in memory: its records as stored, of which the close changes a few.
struct PeriodList {
  QByteArray bytes;
  AccountingPeriodRecord get(int k) const {
    return AccountingPeriodRecord::decode(bytes.mid(qsizetype(k - 1) * reclen::LBFS, reclen::LBFS));
  }
  template <class F>
  void change(int k, F f) {
    AccountingPeriodRecord r = get(k);
    f(r);
    bytes.replace(qsizetype(k - 1) * reclen::LBFS, reclen::LBFS, r.encode());
  }
};

// The voucher numbering of every category, and of the vouchers without category (kept in record 1),
// starts again.
template <class Change>
void restartNumbering(int categoryCount, Change change) {
  const int last = std::max(1, categoryCount - 1);
  for (int k = 1; k <= last; ++k) change(k, [](AccountingPeriodRecord& r) { r.VoucherCategoryLastNumber = 0; });
}

// The close changes the month's own files in place: each must be open for writing before anything is
// written, so that a file refusing writes stops the close before it changed anything.
void requireWritable(int fileNo) {
  const RecordFile& f = files().file(fileNo);
  if (f.openFailed()) throw FileError(FileError::Open, f.path());
  if (!f.isOpen() || f.isReadOnly()) throw FileError(FileError::Write, f.path());
}

// The work tables are emptied for the next window; the voucher window builds its account table
// again at its next showing.
void clearWorkTables() {
  postable().clear();
  Globals& g = G();
  for (auto* t : {&g.CodeTable, &g.NameTable, &g.ListCodes, &g.ListNames}) std::fill(t->begin(), t->end(), QString());
  for (auto* t : {&g.AmountTable1, &g.AmountTable2, &g.AmountTable3, &g.AmountTable4}) std::fill(t->begin(), t->end(), 0.0);
}

}  // namespace

CloseOutcome runMonthClose(int& openingImbalance) {
  Globals& g = G();
  for (int no : {ZH_FILE, PZ_FILE, HG_FILE, LBFS_FILE}) requireWritable(no);
  files().requireOpen(CB_FILE);
  const int accountCount = std::max(g.AccountCount - 1, 0);
  std::vector<AccountRecord> accounts = readAccounts(ZH_FILE, accountCount);

  if (g.PeriodIndex == 1 && openingImbalance != 44 && !openingsBalance(accounts)) openingImbalance = 44;
  if (openingImbalance != 0) return CloseOutcome::OpeningImbalance;

  // The month itself: posted, and its units' month amounts and balances.
  VoucherLines lines = readLines(files().file(PZ_FILE), g.VoucherLineCount - 1);
  const auto changed = postLines(accounts, lines, g.CurrentMonth);

  const int units = std::max(g.ManagedUnitCount - 1, 0);
  const int items = std::max(g.ManagedItemCount - 1, 0);
  std::vector<UnitItemRecord> hg = readUnitsItems(HG_FILE, std::max(units, items));
  std::vector<uint32_t> unitCodes(size_t(units + 1)), itemCodes(size_t(items + 1));
  for (int k = 1; k <= units; ++k) unitCodes[size_t(k)] = codeKey(hg[size_t(k - 1)].raw.constData() + layout::PartyCode);
  for (int k = 1; k <= items; ++k) itemCodes[size_t(k)] = codeKey(hg[size_t(k - 1)].raw.constData() + layout::ItemCode);
  SubLedgerSums unitSums(unitCodes), itemSums(itemCodes);
  sumSubLedgers(lines, unitSums, itemSums);
  for (int k = 1; k <= units; ++k) {
    UnitItemRecord& u = hg[size_t(k - 1)];
    u.PartyMonthDebit = unitSums.debit[size_t(k)];
    u.PartyMonthCredit = unitSums.credit[size_t(k)];
    u.PartyClosingBalance = u.PartyOpeningBalance + u.PartyMonthDebit - u.PartyMonthCredit;
  }
  step(1);

  // The next month's files, complete, before the period list names the month.
  const YearMonth next = monthAfter(g.CurrentYear, g.CurrentMonth);
  const bool newYear = next.month == 1;
  const int nextIndex = g.PeriodIndex + 1;
  NewFiles written;

  std::vector<AccountRecord> nextAccounts = carriedChart(accounts, newYear);
  zeroClosedExpenseAccounts(nextAccounts, g.Level1CodeLength);

  PeriodList list;
  list.bytes = files().file(LBFS_FILE).readRange(
      1, std::max({files().recordCount(LBFS_FILE), nextIndex, g.VoucherCategoryCount - 1}));
  // The vouchers entered ahead by pre-processing, as many as their file holds.
  const QString aheadPath = monthFilePath("PZ", next.year, next.month);
  RecordFile* aheadFile = nullptr;
  int aheadCount = 1;
  if (FileSystemObject::FileExists(aheadPath)) {
    aheadFile = &written.open(aheadPath, reclen::PZ);
    aheadCount = countFromFile(list.get(nextIndex).PeriodVoucherCount, *aheadFile);
  }
  const bool aheadLines = aheadCount > 1;

  // The vouchers entered ahead are posted into the new accounts, which are then written once.
  VoucherLines ahead;
  if (aheadLines) ahead = readLines(*aheadFile, aheadCount - 1);
  const auto aheadChanged = postLines(nextAccounts, ahead, next.month);
  written.create(monthFilePath("ZH", next.year, next.month), reclen::ZH, accountBytes(nextAccounts));

  const QByteArray cb = files().file(CB_FILE).readRange(1, StatementLines);
  written.create(monthFilePath("CB", next.year, next.month), reclen::CB, carriedStatementLines(cb, newYear));

  std::vector<UnitItemRecord> nextHg(std::max<size_t>(hg.size(), 1));
  for (size_t i = 0; i < hg.size(); ++i) {
    UnitItemRecord& n = nextHg[i] = hg[i];  // codes, names, address, bank and the item's account as they are
    const size_t k = i + 1;
    const bool item = k <= size_t(items);
    n.PartyOpeningBalance = hg[i].PartyClosingBalance;
    n.PartyMonthDebit = n.PartyMonthCredit = n.PartyClosingBalance = 0;
    n.ItemCumulativeDebit = newYear ? 0.0 : hg[i].ItemCumulativeDebit + (item ? itemSums.debit[k] : 0.0);
    n.ItemCumulativeCredit = newYear ? 0.0 : hg[i].ItemCumulativeCredit + (item ? itemSums.credit[k] : 0.0);
  }
  nextHg[0].PartyCount = g.ManagedUnitCount;
  nextHg[0].ItemCount = g.ManagedItemCount;
  written.create(monthFilePath("HG", next.year, next.month), reclen::HG, unitItemBytes(nextHg));

  // The new period list: the new month's record, the number of months, the reversal allowed again,
  // and the numbering started afresh unless vouchers were entered ahead.
  list.change(nextIndex, [&](AccountingPeriodRecord& r) {
    r.PeriodYear = next.year;
    r.PeriodMonth = next.month;
    r.PeriodAccountCount = g.AccountCount;
  });
  list.change(1, [&](AccountingPeriodRecord& r) {
    r.SettingValue = nextIndex;
    r.ReverseBlocked = 0;
  });
  if (!aheadLines) restartNumbering(g.VoucherCategoryCount, [&](int k, auto f) { list.change(k, f); });
  const QString newList = twinPathOf(files().path(LBFS_FILE));
  written.create(newList, reclen::LBFS, list.bytes);
  if (aheadFile) writeChangedLines(*aheadFile, ahead, aheadChanged);  // in place, after every new file took its room
  step(2);
  written.flushAndClose();
  // The closed month's own figures go into its files in place once everything new is on the disk: they take
  // no new room, and a close stopped after them runs again to the same figures.
  if (!accounts.empty()) files().file(ZH_FILE).writeRange(1, accountBytes(accounts));
  writeChangedLines(files().file(PZ_FILE), lines, changed);
  if (units > 0)
    files().file(HG_FILE).writeRange(1, unitItemBytes(std::vector<UnitItemRecord>(hg.begin(), hg.begin() + units)));
  for (int no : {ZH_FILE, PZ_FILE, HG_FILE}) files().file(no).flush();
  step(3);
  // The new period list replaces the old one in one step, once every new file is on the disk.
  renameTwinOver(LBFS_FILE, newList);
  written.keep();
  step(4);

  // Move to the new month.
  const QString closedPz = g.PzPath, closedHg = g.HgPath;
  const bool closedHadLines = g.VoucherLineCount > 1;
  const bool closedHadUnitsOrItems = units > 0 || items > 0;
  closeAccountingMonth();
  if (!closedHadLines) deleteIfEmpty(closedPz, reclen::PZ);
  if (!closedHadUnitsOrItems) deleteIfEmpty(closedHg, reclen::HG);
  g.PeriodIndex = g.PeriodCount = nextIndex;
  openAccountingMonth(nextIndex);
  clearWorkTables();
  step(5);
  return CloseOutcome::Closed;
}

void runPreprocessing() {
  Globals& g = G();
  requireWritable(LBFS_FILE);
  const YearMonth next = monthAfter(g.CurrentYear, g.CurrentMonth);
  const std::vector<AccountRecord> accounts = readAccounts(ZH_FILE, std::max(g.AccountCount - 1, 0));
  std::vector<AccountRecord> nextAccounts = carriedChart(accounts, next.month == 1);
  const int nextIndex = g.PeriodIndex + 1;
  const QString nextZh = monthFilePath("ZH", next.year, next.month);
  const QString nextPz = monthFilePath("PZ", next.year, next.month);

  // The provisional accounts, already posted with the vouchers entered ahead, are on the disk before the
  // month changes: a failure leaves the month in use as it was.
  int aheadCount = 1;
  {
    NewFiles written;
    RecordFile* pz = nullptr;
    VoucherLines ahead;
    if (FileSystemObject::FileExists(nextPz)) {
      pz = &written.open(nextPz, reclen::PZ);
      aheadCount = countFromFile(readRecord<AccountingPeriodRecord>(LBFS_FILE, nextIndex).PeriodVoucherCount, *pz);
      ahead = readLines(*pz, aheadCount - 1);
    }
    const auto changed = postLines(nextAccounts, ahead, next.month);
    written.create(nextZh, reclen::ZH, accountBytes(nextAccounts));
    if (pz) writeChangedLines(*pz, ahead, changed);
    written.flushAndClose();
    written.keep();
  }
  if (aheadCount <= 1)
    restartNumbering(g.VoucherCategoryCount, [](int k, auto f) { updateRecord<AccountingPeriodRecord>(LBFS_FILE, k, f); });

  files().close(PZ_FILE);
  if (g.VoucherLineCount <= 1) deleteIfEmpty(g.PzPath, reclen::PZ);
  files().close(ZH_FILE);
  g.PeriodIndex = nextIndex;
  g.VoucherLineCount = aheadCount;
  g.CurrentYear = next.year;
  g.CurrentMonth = next.month;
  g.ZhPath = nextZh;
  g.PzPath = nextPz;
  g.PreprocessMode = -1;
  files().open(PZ_FILE, g.PzPath, reclen::PZ);
  files().open(ZH_FILE, g.ZhPath, reclen::ZH);
  clearWorkTables();
}
