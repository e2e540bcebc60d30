#include "ledgers/ledger.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "common/calendar.h"
#include "common/numbers.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "store/damaged_amounts.h"
#include "store/empty_files.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"

namespace ledger {

namespace {

using zh = AccountRecord::At;
using pz = VoucherLineRecord::At;

int integerAt(const char* record, int offset) {
  const auto* p = reinterpret_cast<const unsigned char*>(record + offset);
  return int16_t(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}

}  // namespace

QString monthTotalText() { return QStringLiteral("    本月合计"); }
QString cumulativeText() { return QStringLiteral("    累    计"); }
QString monthMovementText() { return QStringLiteral("    本月发生"); }
const QByteArray& monthTotalBytes() {
  static const QByteArray bytes = gbk::encode(monthTotalText());
  return bytes;
}
const QByteArray& cumulativeBytes() {
  static const QByteArray bytes = gbk::encode(cumulativeText());
  return bytes;
}
const QByteArray& monthMovementBytes() {
  static const QByteArray bytes = gbk::encode(monthMovementText());
  return bytes;
}

QString LedgerLine::category() const { return Trim(LineCategory.text()); }

quint64 leadingBlankCodeKey(const char* field) { return codeKey(field, 8); }

// ---------------------------------------------------------------------------------------------


namespace {

// One pass over records 1 .. n: the posting order and the keys (MonthLines::keyOf) into order[k] and keyOf[k],
// and the amounts' damage gathered and looked at once. True when an amount is damaged. A function of its own,
// so that the loop's values all stay in registers.
template <MonthLines::Keys Keys>
[[gnu::noinline]] bool takeOrderAndKeys(const char* r, int n, int* order, quint64* keyOf) {
  damaged_amounts_detail::Pair damage = {0, 0};
#pragma GCC unroll 4
  for (int k = 1; k <= n; ++k, r += VoucherLineRecord::Length) {
    order[k] = integerAt(r, pz::PostingSequence);
    keyOf[k] = MonthLines::keyOf(r, Keys);
    damage |= damaged_amounts_detail::carried<VoucherLineRecord>(r);
  }
  return damaged_amounts_detail::anyCarried(damage);
}

}  // namespace

void MonthLines::read(int fileNo, int storedCount, Keys keys) {
  clear();
  keys_ = keys;
  if (!files().isOpen(fileNo)) return;
  records_ = RecordBytes::read(fileNo, countFromFile(storedCount, files().file(fileNo)) - 1);
  const int n = size();
  order_.resize(size_t(n) + 1);
  keyOf_.resize(size_t(n) + 1);
  const char* first = records_.bytes().constData();
  damaged_ = keys == Keys::SubLedgers ? takeOrderAndKeys<Keys::SubLedgers>(first, n, order_.data(), keyOf_.data())
                                      : takeOrderAndKeys<Keys::Accounts>(first, n, order_.data(), keyOf_.data());
  // The damage is noted as the store notes it.
  if (damaged_) noteDamagedAmounts<VoucherLineRecord>(records_.bytes(), files().path(fileNo));
}

void MonthLines::clear() {
  records_ = RecordBytes();
  damaged_ = false;
  order_.assign(1, 0);
  keyOf_.assign(1, 0);
}

// ---------------------------------------------------------------------------------------------

void LedgerState::startLines(double opening) {
  Lines.assign(2, LedgerLine{});
  Lines[0].LineBalance = opening;
  LineCount = 1;
  LedgerDebitTotal = LedgerCreditTotal = 0;
}

LedgerLine& LedgerState::appendLine() {
  if (LineCount < 1) startLines(0);
  // Lines holds LineCount + 1 entries: the last is the end marker, all zero, which the new line takes.
  Lines.push_back(LedgerLine{});
  return Lines[size_t(LineCount++)];
}

void LedgerState::clearLines() {
  Lines.assign(1, LedgerLine{});
  LineCount = 0;
  LedgerDebitTotal = LedgerCreditTotal = 0;
  LedgerOpeningBalance = LedgerOpeningCredit = 0;
}

Selection selectionOf(int command, const QString& selectedCode) {
  Selection s;
  s.command = command;
  s.code = (command == UnitLedger || command == ItemLedger) ? gbk::encode(selectedCode) : gbk::encode(Trim(selectedCode));
  return s;
}

QString chartCode(const char* zhRecord) {
  const char* code = zhRecord + zh::AccountCode;
  int from = 0, to = 8;
  while (from < to && code[from] == ' ') ++from;
  while (to > from && code[to - 1] == ' ') --to;
  return gbk::decode(code + from, to - from);
}

QString chartName(const char* zhRecord) { return Trim(gbk::decode(zhRecord + zh::AccountName, 22).left(11)); }

void AccountNames::build(const LedgerState& s) {
  entryOfCode_.clear();
  names_.assign(size_t(std::max(s.AccountListCount, 1)), QString());
  made_.assign(names_.size(), 0);
  built_ = false;
}

const QString& AccountNames::of(const LedgerState& s, const FieldText<8>& code) const {
  static const QString none;
  if (code.size == 0) return none;
  if (!built_) {
    for (int e = 1; e < s.AccountListCount && size_t(e) < names_.size(); ++e)
      entryOfCode_.insert(codeKey(s.entryRecord(e) + zh::AccountCode, 8), e);
    built_ = true;
  }
  const int e = entryOfCode_.find(codeKey(code.bytes.data(), code.size));
  if (e <= 0 || size_t(e) >= names_.size()) return none;
  if (!made_[size_t(e)]) {
    names_[size_t(e)] = s.entryName(e);
    made_[size_t(e)] = 1;
  }
  return names_[size_t(e)];
}

// ---------------------------------------------------------------------------------------------
// The appenders.

namespace {

bool isAuxiliary(int command) { return command == UnitLedger || command == ItemLedger; }

// The key (MonthLines::keyOf) of the lines a selection picks; false when no line can carry it.
bool selectionKey(const Selection& sel, quint64& key) {
  if (isAuxiliary(sel.command)) {
    if (sel.code.size() != 4) return false;
    key = MonthLines::subLedgerKey(sel.command == UnitLedger ? 'x' : 'z', sel.code.constData());
    return true;
  }
  if (sel.code.size() > 8) return false;  // no code field holds it
  key = codeKey(sel.code.constData(), int(sel.code.size()));
  return true;
}

// The running balance after a line: debit + balance - credit, rounded as that sum is. A line with one side
// +0 (nearly every line) takes a single addition, which gives the same bits, so that the balances of
// successive lines wait on one addition each rather than two.
inline double nextBalance(double balance, double debit, double credit) {
  const bool noCredit = std::bit_cast<quint64>(credit) == 0, noDebit = std::bit_cast<quint64>(debit) == 0;
  if (!noCredit && !noDebit) [[unlikely]]
    return debit + balance - credit;
  return balance + (noCredit ? debit : -credit);
}

// Makes line `l` from a voucher line record of the month read (year, month), its amounts `debit` and
// `credit` already taken with amountField: every field as stored but the running balance, which is left for
// the appender to settle; the unit and item ledgers' lines (Auxiliary) also take the year and the line's
// account. Each field of the room is written once.
template <bool Auxiliary>
[[gnu::always_inline]] inline void makeLine(LedgerLine& l, const char* r, double debit, double credit, int year,
                                            int month) {
  l.LineDebit = debit;
  l.LineCredit = credit;
  l.LineSummary.setBytes(r + pz::Summary);
  l.LineCategory.setBytes(r + pz::VoucherCategory);
  if constexpr (Auxiliary) {
    l.LineSubText.setBytes(r + pz::AccountCode);
    l.LinePeriodYear = int16_t(year);
  } else {
    l.LineSubText = {};
    l.LinePeriodYear = 0;
  }
  l.LinePeriodMonth = int16_t(month);
  const int16_t voucherMonth = codec::getInt(r + pz::VoucherMonth);
  l.LineVoucherMonth = voucherMonth == 0 ? int16_t(month) : voucherMonth;
  l.LineDay = codec::getInt(r + pz::VoucherDay);
  l.LineVoucherNumber = codec::getInt(r + pz::VoucherNumber);
}

// Appends `count` lines at LineCount, each made in place and settled as it comes: its running balance and
// the ledger's totals, the lines taken in order. The balance and the totals stay in registers (through
// memory each line would wait for the store before it; the steps are always inlined so that they can);
// finish() puts the end marker after the lines.
class Appending {
 public:
  [[gnu::always_inline]] Appending(LedgerState& s, size_t count) : s_(s) {
    if (s.LineCount < 1) s.startLines(0);
    const size_t base = size_t(s.LineCount), need = base + count + 1;
    if (s.Lines.capacity() < need) s.Lines.reserve(std::max(need, 2 * s.Lines.capacity()));
    s.Lines.resize(base + count);  // the end marker's place is taken by the first new line
    next_ = s.Lines.data() + base;
    balance_ = next_[-1].LineBalance;
    debit_ = s.LedgerDebitTotal;
    credit_ = s.LedgerCreditTotal;
  }
  // Makes the next line from a voucher line record of the month read (year, month), settled (makeLine); its
  // amounts are looked at for damage when they may be damaged (Checked).
  template <bool Auxiliary, bool Checked>
  [[gnu::always_inline]] void add(const char* r, int year, int month) {
    LedgerLine& l = *new (next_++) LedgerLine;
    const double debit = amountField<Checked>(r, pz::Debit), credit = amountField<Checked>(r, pz::Credit);
    settle(l, debit, credit);
    makeLine<Auxiliary>(l, r, debit, credit, year, month);
  }
  // The next line as a copy of `made` (a line makeLine made), settled.
  [[gnu::always_inline]] void add(const LedgerLine& made) {
    LedgerLine& l = *new (next_++) LedgerLine;
    std::memcpy(static_cast<void*>(&l), &made, sizeof l);
    settle(l, made.LineDebit, made.LineCredit);
  }
  // After the `count` lines: the end marker, the totals. Returns how many were appended.
  [[gnu::always_inline]] int finish() {
    Q_ASSERT(next_ == s_.Lines.data() + s_.Lines.size());  // as many lines made as the room taken
    const int from = s_.LineCount;
    s_.LineCount = int(next_ - s_.Lines.data());
    s_.Lines.push_back(LedgerLine{});  // the end marker
    s_.LedgerDebitTotal = debit_;
    s_.LedgerCreditTotal = credit_;
    return s_.LineCount - from;
  }

 private:
  void settle(LedgerLine& l, double debit, double credit) {
    balance_ = nextBalance(balance_, debit, credit);
    l.LineBalance = balance_;
    debit_ += debit;
    credit_ += credit;
  }
  LedgerState& s_;
  LedgerLine* next_;
  double balance_, debit_, credit_;
};

// Asks for a voucher line record's bytes ahead of their use.
void prefetchRecord(const char* r) {
  // Every 64 bytes from the first byte and the last byte: each cache line the record touches.
  for (int at = 0; at < VoucherLineRecord::Length - 1; at += 64) __builtin_prefetch(r + at);
  __builtin_prefetch(r + VoucherLineRecord::Length - 1);
}

// Appends the voucher lines of `records` of the month read (year, month), each settled as it is made; their
// amounts are looked at for damage only when the month's may be damaged (Checked).
template <bool Auxiliary, bool Checked>
void appendEntriesOf(LedgerState& s, std::span<const char* const> records, int year, int month) {
  Appending appending(s, records.size());
  const char* const* in = records.data();
  const size_t count = records.size();
  // Records in posting order lie all over the month: each is asked for a few lines ahead.
  constexpr size_t Ahead = 8;
  size_t i = 0;
  for (; i + Ahead < count; ++i) {
    prefetchRecord(in[i + Ahead]);
    appending.add<Auxiliary, Checked>(in[i], year, month);
  }
  for (; i < count; ++i) appending.add<Auxiliary, Checked>(in[i], year, month);
  appending.finish();
}
// appendEntriesOf the records of a month whose amounts hold damage when `damaged`.
template <bool Auxiliary>
void appendEntries(LedgerState& s, std::span<const char* const> records, int year, int month, bool damaged) {
  damaged ? appendEntriesOf<Auxiliary, true>(s, records, year, month)
          : appendEntriesOf<Auxiliary, false>(s, records, year, month);
}

// The lines picked from a month's voucher lines: made in file order, as the month is read front to back and
// each record is fresh in the cache, and appended in posting order, settled, once the whole order is known (a
// record the order names twice comes twice; a record no place names gives none).
class PickedLines {
 public:
  // Starts a month of `n` records, none picked.
  void start(int n) {
    // Only the entries of the records picked before are cleared: the table is touched no further than the
    // records named.
    if (pickOf_.empty()) pickOf_.assign(size_t(1) << 16, 0);
    for (int k = 0; k < count_; ++k) pickOf_[numbers_[size_t(k)]] = 0;
    count_ = 0;
    // Room for a line of every record, taken once and not cleared: only the room the lines made fill is touched.
    if (numbers_.size() < size_t(n)) {
      numbers_.resize(size_t(n));
      lines_.resize(size_t(n));
    }
  }
  // Makes the lines of the records hits[h], h < count, of the block at `block` (makeLine; the month read is
  // year, month), which are records first - 1 + hits[h] of the month.
  template <bool Auxiliary>
  void keep(const char* block, const int* hits, int count, int first, int year, int month, bool damaged) {
    damaged ? keepOf<Auxiliary, true>(block, hits, count, first, year, month)
            : keepOf<Auxiliary, false>(block, hits, count, first, year, month);
  }
  // keep, the amounts looked at for damage when the block's may be damaged (Checked).
  template <bool Auxiliary, bool Checked>
  void keepOf(const char* block, const int* hits, int count, int first, int year, int month) {
    // A place names a record up to 32767, which is at most the 32767th kept: 16 bits hold it. Records
    // beyond are never named.
    const int last = std::numeric_limits<int16_t>::max() - (first - 1);
    LedgerLine* to = lines_.data() + count_;
    uint16_t* pickOf = pickOf_.data();
    int kept = count_;
    for (int h = 0; h < count && hits[h] <= last; ++h, ++to) {
      const char* r = block + size_t(hits[h] - 1) * VoucherLineRecord::Length;
      makeLine<Auxiliary>(*new (to) LedgerLine, r, amountField<Checked>(r, pz::Debit), amountField<Checked>(r, pz::Credit),
                          year, month);
      const auto number = uint16_t(first - 1 + hits[h]);
      numbers_[size_t(kept)] = number;
      pickOf[number] = uint16_t(++kept);
    }
    count_ = kept;
  }
  // Appends the lines made in posting order, each settled as it comes: place k (1 .. n) names the record whose
  // number has the bits named[k]. Returns how many.
  int append(LedgerState& s, const uint16_t* named, int n) {
    if (count_ == 0) return 0;
    // The lines the places name, in order: the look-ups do not wait for one another and no branch
    // depends on them.
    inOrder_.resize(size_t(n));
    const uint16_t* pickOf = pickOf_.data();
    uint16_t* inOrder = inOrder_.data();
    int lines = 0;
#pragma GCC unroll 4
    for (int k = 1; k <= n; ++k) {
      const int j = pickOf[named[k]];
      inOrder[lines] = uint16_t(j);
      lines += j != 0;
    }
    Appending appending(s, size_t(lines));
    const LedgerLine* made = lines_.data() - 1;
    for (int i = 0; i < lines; ++i) appending.add(made[inOrder[i]]);
    appending.finish();
    return lines;
  }

 private:
  // By the bits of a record number: 1 + its index among the lines made; 0: not picked, or no record.
  std::vector<uint16_t> pickOf_;
  std::vector<uint16_t, DefaultInitAllocator<uint16_t>> numbers_;  // the numbers of the records picked
  std::vector<uint16_t> inOrder_;                    // 1 + the index of each line made, in posting order
  LineTable lines_;                                  // the lines made, in file order
  int count_ = 0;
};

}  // namespace

// The work tables of the picks, kept from pick to pick: their room is taken once.
struct PickTables {
  // The month in use's pick (appendPicked): by the 16 bits of a place's field, 1 when it names a record picked;
  // entries from picksFilled + 1 on are 0.
  std::vector<char> picks = std::vector<char>(size_t(1) << 16, 0);
  int picksFilled = 0;
  std::vector<const char*, DefaultInitAllocator<const char*>> inOrder;  // the records picked, in posting order
  // A run through the following months (FollowingMonthLines).
  std::vector<uint16_t> named;
  std::vector<int> hits;
  PickedLines picked;
};

PickTables& LedgerState::pickTables() {
  if (!PickWorkTables) PickWorkTables = std::make_shared<PickTables>();
  return *PickWorkTables;
}

namespace {

// Appends the voucher lines of the month read whose record number `matches` picks, in posting order (a
// record the order names twice comes twice, a place naming no record gives none); returns how many.
// Which records are picked is looked up in file order, as the keys lie, into a small table; the records
// picked are then listed in posting order without a branch and their lines made one after another.
template <bool Auxiliary, class Match>
int appendPicked(LedgerState& s, const MonthLines& month, int year, int monthNo, Match matches) {
  if (s.LineCount < 1) s.startLines(0);
  const int n = month.size();
  // By the 16 bits of a place's field: 1 when it names a record picked. A field names records 1 .. 32767 only,
  // so that a negative one (bits from 32768 on) or one beyond the month finds 0.
  PickTables& tables = s.pickTables();
  char* picks = tables.picks.data();
  const int named16 = std::min(n, int(std::numeric_limits<int16_t>::max()));
#pragma GCC unroll 4
  for (int r = 1; r <= named16; ++r) picks[r] = matches(r);
  if (tables.picksFilled > named16) std::memset(picks + named16 + 1, 0, size_t(tables.picksFilled - named16));
  tables.picksFilled = named16;
  // Record r lies at before + r * Length; the address is only used for a record picked.
  const auto before = reinterpret_cast<std::uintptr_t>(month.records().bytes().constData()) - VoucherLineRecord::Length;
  auto& inOrder = tables.inOrder;
  if (inOrder.size() < size_t(n)) inOrder.resize(size_t(n));
  const int* named = month.postingOrders();
  int count = 0;
#pragma GCC unroll 4
  for (int k = 1; k <= n; ++k) {
    const auto r = uint16_t(named[k]);
    inOrder[size_t(count)] = reinterpret_cast<const char*>(before + std::uintptr_t(r) * VoucherLineRecord::Length);
    count += picks[r];
  }
  if (count == 0) return 0;
  appendEntries<Auxiliary>(s, std::span<const char* const>(inOrder.data(), size_t(count)), year, monthNo,
                           month.damagedAmounts());
  return count;
}

}  // namespace

void bkc(LedgerState& s, const MonthLines& month, const Selection& sel, int month_) {
  quint64 key;
  if (!selectionKey(sel, key)) return;
  if (appendPicked<false>(s, month, 0, month_, [&](int r) { return month.accountKey(r) == key; }))
    s.LedgerHasEntries = -1;
}

LinesByAccount::LinesByAccount(const MonthLines& month) : damaged_(month.damagedAmounts()) {
  // Each code is given a group at its first line in posting order; the lines are then put in place.
  const int n = month.size();
  std::vector<int> groupAt(size_t(n) + 1, 0);  // by place in the posting order; 0: no record
  std::vector<int> sizes(1, 0);                // by group
  groupOfCode_.reserve(n);
  for (int k = 1; k <= n; ++k) {
    const int r = month.postingOrder(k);
    if (r < 1 || r > n) continue;
    const quint64 key = month.accountKey(r);
    int g = groupOfCode_.find(key);
    if (g == 0) {
      g = int(sizes.size());
      groupOfCode_.insert(key, g);
      sizes.push_back(0);
    }
    ++sizes[size_t(g)];
    groupAt[size_t(k)] = g;
  }
  starts_.assign(sizes.size() + 1, 0);
  for (size_t g = 1; g < sizes.size(); ++g) starts_[g + 1] = starts_[g] + sizes[g];
  records_.resize(size_t(starts_.back()));
  std::vector<int> next(starts_.begin(), starts_.end() - 1);
  for (int k = 1; k <= n; ++k)
    if (const int g = groupAt[size_t(k)]) records_[size_t(next[size_t(g)]++)] = month.record(month.postingOrder(k));
}

std::span<const char* const> LinesByAccount::of(const QByteArray& code) const {
  if (code.size() > 8) return {};
  const int g = groupOfCode_.find(codeKey(code.constData(), int(code.size())));
  if (g == 0) return {};
  return std::span<const char* const>(records_).subspan(size_t(starts_[size_t(g)]),
                                                        size_t(starts_[size_t(g) + 1] - starts_[size_t(g)]));
}

void bkc(LedgerState& s, const LinesByAccount& month, const Selection& sel, int month_) {
  const std::span<const char* const> lines = month.of(sel.code);
  if (lines.empty()) return;
  s.LedgerHasEntries = -1;
  appendEntries<false>(s, lines, 0, month_, month.damagedAmounts());
}

void bki(LedgerState& s, const MonthLines& month, const Selection& sel, int year, int month_) {
  quint64 key;
  if (!isAuxiliary(sel.command) || !selectionKey(sel, key)) return;
  appendPicked<true>(s, month, year, month_, [&](int r) { return month.subLedgerKey(r) == key; });
}

// ---------------------------------------------------------------------------------------------
// Running on through the following months.

namespace {

// The month in use as a run found it; the run gives it back exactly.
struct MonthInUse {
  int year, month, accountCount, voucherLineCount;
  QString zhPath, pzPath;
};

MonthInUse monthInUse() {
  const Globals& g = G();
  return {g.CurrentYear, g.CurrentMonth, g.AccountCount, g.VoucherLineCount, g.ZhPath, g.PzPath};
}

enum class RunFile { Accounts, VoucherLines };

// Reads the months after the month in use up to the latest one, or up to the month before a January
// when the ledger stops there: each is opened under the file number of ZH (#1) or PZ (#2) and
// `step` reads it. Afterwards the month in use is given back as it was: year, month, paths, counts
// and its own file, kept open aside while the run reads on. A following month whose file does not
// exist adds nothing and is not created.
// `step` returns true when it found the file holding an entry (it is then kept without a look).
void runFollowingMonths(LedgerState& s, RunFile which, bool stopsAtJanuary,
                        const std::function<bool(int year, int month)>& step) {
  Globals& g = G();
  const MonthInUse saved = monthInUse();
  const bool accounts = which == RunFile::Accounts;
  const int fileNo = accounts ? ZH_FILE : PZ_FILE;
  const int length = accounts ? AccountRecord::Length : VoucherLineRecord::Length;
  const QString prefix = accounts ? QStringLiteral("ZH") : QStringLiteral("PZ");
  bool switched = false;
  QString open;  // the following month's file open now
  bool openHoldsEntry = false;
  RecordFile inUse;  // the month in use's file while a following month holds its number
  // Leaves the following month's file (a voucher file that holds nothing goes) and puts the month in use's back.
  auto restore = [&] {
    g.CurrentYear = saved.year;
    g.CurrentMonth = saved.month;
    g.ZhPath = saved.zhPath;
    g.PzPath = saved.pzPath;
    g.AccountCount = saved.accountCount;
    g.VoucherLineCount = saved.voucherLineCount;
    if (!switched) return;
    files().close(fileNo);
    if (!accounts && !open.isEmpty() && !openHoldsEntry) deleteIfEmpty(open, length);
    files().file(fileNo) = std::move(inUse);
  };
  try {
    const int last = std::min(g.PeriodIndex + g.MonthsToLatest, g.PeriodCount);
    // The period records of the following months, in one transfer.
    constexpr int PeriodLength = AccountingPeriodRecord::Length;
    const QByteArray periods = files().file(LBFS_FILE).readRange(g.PeriodIndex + 1, last - g.PeriodIndex);
    for (int idx = 1; g.PeriodIndex + idx <= last; ++idx) {
      s.ContinuousMonthIndex = idx;
      const auto p = AccountingPeriodRecord::decode(periods.mid(qsizetype(idx - 1) * PeriodLength, PeriodLength));
      if (p.PeriodMonth == 1 && stopsAtJanuary) {
        s.YearEndStop = -9;
        break;
      }
      if (switched) files().close(fileNo);
      else inUse = std::move(files().file(fileNo));
      switched = true;
      if (!accounts && !open.isEmpty() && !openHoldsEntry) deleteIfEmpty(open, length);
      open.clear();
      openHoldsEntry = false;
      g.CurrentYear = p.PeriodYear;
      g.CurrentMonth = p.PeriodMonth;
      const QString path = monthFilePath(prefix, p.PeriodYear, p.PeriodMonth);
      if (!files().open(fileNo, path, length, RecordFile::Missing::LeaveAlone)) {
        if (files().file(fileNo).openFailed()) throw FileError(FileError::Open, path);
        continue;  // no such month file
      }
      open = path;
      // The month's count as its period record stores it, checked against its file.
      if (accounts) {
        g.ZhPath = path;
        g.AccountCount = countFromFile(p.PeriodAccountCount, files().file(fileNo));
      } else {
        g.PzPath = path;
        g.VoucherLineCount = countFromFile(p.PeriodVoucherCount, files().file(fileNo));
      }
      openHoldsEntry = step(p.PeriodYear, p.PeriodMonth);
    }
  } catch (const FileError&) {
    restore();
    throw;
  }
  restore();
}

// One pass over the `count` records of a block from `r` on, while they are fresh in the cache: place i of the
// posting order names the record whose number has the bits named[i] (the field of record i); the records
// whose key is `key` are listed in hits (their numbers in the block, from 1), and their number returned;
// `damaged` tells whether an amount is damaged. A function of its own, so that the loop's values all stay
// in registers.
template <MonthLines::Keys Keys>
[[gnu::noinline]] int scanBlock(const char* r, int count, quint64 key, uint16_t* named, int* hits, bool& damaged) {
  damaged_amounts_detail::Pair damage = {0, 0};
  int picked = 0;
#pragma GCC unroll 4
  for (int i = 1; i <= count; ++i, r += VoucherLineRecord::Length) {
    named[i] = uint16_t(integerAt(r, pz::PostingSequence));
    damage |= damaged_amounts_detail::carried<VoucherLineRecord>(r);
    // Most records are not picked: a sub-ledger code that differs settles it on its own.
    if constexpr (Keys == MonthLines::Keys::SubLedgers) {
      quint32 code;
      std::memcpy(&code, r + pz::SubLedgerCode, sizeof code);
      if (code != quint32(key)) [[likely]]
        continue;
    }
    if (MonthLines::keyOf(r, Keys) == key) hits[picked++] = i;
  }
  damaged = damaged_amounts_detail::anyCarried(damage);
  return picked;
}

// The following months of a run as one ledger reads them: each month's PZ (#2) in blocks, each block
// looked through while fresh in the cache, keeping the posting order and only the lines the ledger picks,
// which are put in posting order once the whole order is read. The tables go on from month to month.
class FollowingMonthLines {
 public:
  FollowingMonthLines(LedgerState& s, const Selection& sel)
      : command_(sel.command), picks_(selectionKey(sel, key_)),
        keys_(isAuxiliary(sel.command) ? MonthLines::Keys::SubLedgers : MonthLines::Keys::Accounts),
        tables_(s.pickTables()), named_(tables_.named), hits_(tables_.hits), picked_(tables_.picked) {}

  // Reads the open PZ of the month (year, month) as MonthLines::read does; true when a line read holds an entry.
  bool read(int year, int month) {
    picked_.start(0);
    n_ = 0;
    year_ = year;
    month_ = month;
    if (!files().isOpen(PZ_FILE)) return false;
    const int n = std::max(countFromFile(G().VoucherLineCount, files().file(PZ_FILE)) - 1, 0);
    n_ = n;
    named_.resize(size_t(n) + 1);
    picked_.start(n);
    return keys_ == MonthLines::Keys::SubLedgers ? readMonth<MonthLines::Keys::SubLedgers>()
                                                 : readMonth<MonthLines::Keys::Accounts>();
  }

  // Appends the lines read in posting order (a record the order names twice comes twice), as bkc and bki do.
  void append(LedgerState& s) {
    if (picked_.append(s, named_.data(), n_) > 0 && !isAuxiliary(command_)) s.LedgerHasEntries = -1;
  }

 private:
  template <MonthLines::Keys Keys>
  bool readMonth() {
    bool holds = false;
    RecordBytes::readInBlocks(PZ_FILE, n_, [&](const RecordBytes& block, int first) {
      uint16_t* named = named_.data() + first - 1;
      hits_.resize(size_t(block.count()));
      int* hits = hits_.data();
      const FixedRecords<VoucherLineRecord> records(block);
      for (int i = 1; i <= block.count() && !holds; ++i) holds = !isBlankRecord(records[i], VoucherLineRecord::Length);
      bool damaged = false;
      const int count = scanBlock<Keys>(records[1], block.count(), key_, named, hits, damaged);
      if (picks_)
        picked_.keep<Keys == MonthLines::Keys::SubLedgers>(block.bytes().constData(), hits, count, first, year_, month_,
                                                           damaged);
      if (damaged) noteDamagedAmounts<VoucherLineRecord>(block.bytes(), files().path(PZ_FILE), first);
    });
    return holds;
  }

  int command_;
  quint64 key_ = 0;
  bool picks_;  // a line can carry the selection
  MonthLines::Keys keys_;
  int n_ = 0;                 // records read
  int year_ = 0, month_ = 0;  // the month read
  PickTables& tables_;
  std::vector<uint16_t>& named_;  // by place: the record it names (PostingOrderRecords), the field's bits
  std::vector<int>& hits_;        // the records of a block picked
  PickedLines& picked_;
};

// True when a chart whose code fields are `codes` gives the look-ups of the month before (`previous`, its
// codes `previousCodes`, `wanted` codes asked for): it holds the same codes up to the last record found
// there, or, when not every code was found, the same codes throughout.
bool sameLookups(const ChartMonth& previous, const std::vector<quint64>& previousCodes,
                 const std::vector<quint64>& codes, size_t wanted) {
  size_t last = previousCodes.size();
  if (previous.accounts.size() == wanted) {
    last = 0;
    for (const ChartMonth::Account& a : previous.accounts) last = std::max(last, size_t(a.record));
  } else if (codes.size() != last) {
    return false;
  }
  return codes.size() >= last && std::equal(codes.begin(), codes.begin() + qsizetype(last), previousCodes.begin());
}

// The chart of the open ZH (#1), `count` records read in one transfer and looked through once while
// fresh in the cache, keeping the first record of each wanted code (keys sorted). `codes` receives the
// code field of every record; a month whose codes give the look-ups of the month before (`previous`,
// whose codes `previousCodes` holds) takes them.
ChartMonth readChartMonth(int year, int month, int count, const std::vector<quint64>& wanted,
                          const ChartMonth* previous, const std::vector<quint64>& previousCodes,
                          std::vector<quint64>& codes) {
  ChartMonth m;
  m.year = year;
  m.month = month;
  if (!files().isOpen(ZH_FILE)) {
    codes.clear();
    return m;
  }
  const RecordBytes chart = RecordBytes::read(ZH_FILE, count);
  const FixedRecords<AccountRecord> records(chart);
  const int n = chart.count();
  // The code fields and the damage check, a block of records at a time while it is in the cache.
  codes.resize(size_t(n));
  bool damaged = false;
  constexpr int Block = 32;
  for (int first = 1; first <= n; first += Block) {
    const int last = std::min(n, first + Block - 1);
    for (int i = first; i <= last; ++i) codes[size_t(i - 1)] = codec::getWord(records[i] + zh::AccountCode);
    damaged |= hasDamagedAmounts<AccountRecord>(records[first], last - first + 1);
  }
  if (damaged) noteDamagedAmounts<AccountRecord>(chart.bytes(), files().path(ZH_FILE));
  m.accounts.reserve(wanted.size());
  auto keep = [&](quint64 key, int i) {
    ChartMonth::Account& a = m.accounts.emplace_back();
    a.key = key;
    a.record = i;
    std::memcpy(a.bytes.data(), records[i], AccountRecord::Length);
  };
  if (previous && sameLookups(*previous, previousCodes, codes, wanted.size())) {
    for (const ChartMonth::Account& a : previous->accounts) keep(a.key, a.record);
    return m;
  }
  std::vector<char> found(wanted.size(), 0);
  for (int i = 1; i <= n && m.accounts.size() < wanted.size(); ++i) {
    quint64 key = codes[size_t(i - 1)];
    // A code stored left-aligned and blank-padded is its own key.
    if (char(key) == ' ') key = codeKey(records[i] + zh::AccountCode, 8);
    const auto at = std::lower_bound(wanted.begin(), wanted.end(), key);
    if (at == wanted.end() || *at != key || found[size_t(at - wanted.begin())]) continue;
    found[size_t(at - wanted.begin())] = 1;
    keep(key, i);
  }
  std::sort(m.accounts.begin(), m.accounts.end(),
            [](const ChartMonth::Account& a, const ChartMonth::Account& b) { return a.key < b.key; });
  return m;
}

// The detail ledger of one month: its entries, then, when it has any, the month's total and the
// total since the start of the year. A run on through the following months starts each month's
// totals afresh and carries the balance on the cumulative line.
template <class Append>
void detailLedgerMonth(LedgerState& s, bool runOn, Append append) {
  s.LedgerHasEntries = 0;
  append();
  if (s.LedgerHasEntries != -1) return;
  s.LedgerCumulativeDebit += s.LedgerDebitTotal;
  s.LedgerCumulativeCredit += s.LedgerCreditTotal;
  const double balance = s.line(s.LineCount - 1).LineBalance;
  LedgerLine& total = s.appendLine();
  total.LineSummary.setGbk(monthTotalBytes());
  total.LineDebit = s.LedgerDebitTotal;
  total.LineCredit = s.LedgerCreditTotal;
  total.LineBalance = balance;
  if (runOn) s.LedgerDebitTotal = s.LedgerCreditTotal = 0;
  LedgerLine& cumulative = s.appendLine();
  cumulative.LineSummary.setGbk(cumulativeBytes());
  cumulative.LineDebit = s.LedgerCumulativeDebit;
  cumulative.LineCredit = s.LedgerCumulativeCredit;
  cumulative.LineBalance = runOn ? balance : 0.0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The ledgers.

const char* ChartMonth::account(const QByteArray& code) const {
  if (code.size() > 8) return nullptr;
  const quint64 key = codeKey(code.constData(), int(code.size()));
  auto it = std::lower_bound(accounts.begin(), accounts.end(), key,
                             [](const Account& a, quint64 k) { return a.key < k; });
  return it == accounts.end() || it->key != key ? nullptr : it->bytes.data();
}

std::vector<ChartMonth> readGeneralLedgerMonths(LedgerState& s, const QStringList& codes) {
  const Globals& g = G();
  s.YearEndStop = 0;
  std::vector<quint64> wanted;
  for (const QString& code : codes) {
    const QByteArray b = gbk::encode(Trim(code));
    if (b.size() <= 8) wanted.push_back(codeKey(b.constData(), int(b.size())));
  }
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::vector<ChartMonth> months;
  std::vector<quint64> chartCodes, previousCodes;  // the code fields of the chart read last and the one before
  const int inUse = files().isOpen(ZH_FILE) ? countFromFile(g.AccountCount, files().file(ZH_FILE)) - 1 : 0;
  months.push_back(readChartMonth(g.CurrentYear, g.CurrentMonth, inUse, wanted, nullptr, previousCodes, chartCodes));
  // A following month's count is checked against its file as the run opens it.
  runFollowingMonths(s, RunFile::Accounts, true, [&](int year, int monthNo) {
    chartCodes.swap(previousCodes);
    months.push_back(
        readChartMonth(year, monthNo, g.AccountCount - 1, wanted, &months.back(), previousCodes, chartCodes));
    return false;
  });
  return months;
}

void generalLedgerLines(LedgerState& s, const std::vector<ChartMonth>& months) {
  s.startLines(s.LedgerOpeningBalance);
  const Selection sel = selectionOf(GeneralLedger, G().SelectedAccountCode);
  double previous = s.LedgerOpeningBalance;  // balance of the last month line
  for (size_t m = 0; m < months.size(); ++m) {
    const char* r = months[m].account(sel.code);
    if (!r) continue;
    const double monthDebit = amountField(r, zh::MonthDebit), monthCredit = amountField(r, zh::MonthCredit);
    if (m == 0) {
      s.LedgerOpeningBalance = amountField(r, zh::OpeningDebit) - amountField(r, zh::OpeningCredit);
      s.line(0).LineBalance = previous = s.LedgerOpeningBalance;
    }
    LedgerLine& a = s.appendLine();
    a.LineSummary.setGbk(monthMovementBytes());
    a.LinePeriodMonth = months[m].month;
    a.LineDay = lastDayOfMonth(months[m].year, months[m].month);
    a.LineDebit = monthDebit;
    a.LineCredit = monthCredit;
    a.LineBalance = previous = monthDebit + previous - monthCredit;
    LedgerLine& b = s.appendLine();
    b.LineSummary.setGbk(cumulativeBytes());
    b.LineDebit = amountField(r, zh::CumulativeDebit) + monthDebit;
    b.LineCredit = amountField(r, zh::CumulativeCredit) + monthCredit;
  }
}

void computeGeneralLedger(LedgerState& s) {
  generalLedgerLines(s, readGeneralLedgerMonths(s, {G().SelectedAccountCode}));
}

void computeDetailLedgerOfMonth(LedgerState& s, const LinesByAccount& month) {
  s.YearEndStop = 0;
  s.startLines(s.LedgerOpeningBalance);
  const Selection sel = selectionOf(DetailLedger, G().SelectedAccountCode);
  detailLedgerMonth(s, false, [&] { bkc(s, month, sel, G().CurrentMonth); });
}

void computeDetailLedger(LedgerState& s, bool continuous) {
  const Globals& g = G();
  s.YearEndStop = 0;
  s.startLines(s.LedgerOpeningBalance);
  const Selection sel = selectionOf(DetailLedger, g.SelectedAccountCode);
  detailLedgerMonth(s, continuous, [&] { bkc(s, s.MonthInUseLines, sel, g.CurrentMonth); });
  if (!continuous) return;
  FollowingMonthLines following(s, sel);
  runFollowingMonths(s, RunFile::VoucherLines, true, [&](int year, int monthNo) {
    const bool holdsEntry = following.read(year, monthNo);
    detailLedgerMonth(s, true, [&] { following.append(s); });
    return holdsEntry;
  });
}

void computeJournal(LedgerState& s, bool continuous) {
  const Globals& g = G();
  s.JournalFirstLine = 1;
  s.JournalRangeDebit = s.JournalRangeCredit = 0;
  s.YearEndStop = 0;
  s.startLines(s.LedgerOpeningBalance);
  const Selection sel = selectionOf(Journal, g.SelectedAccountCode);
  bkc(s, s.MonthInUseLines, sel, g.CurrentMonth);
  if (continuous) {
    FollowingMonthLines following(s, sel);
    runFollowingMonths(s, RunFile::VoucherLines, true, [&](int year, int monthNo) {
      const bool holdsEntry = following.read(year, monthNo);
      following.append(s);
      return holdsEntry;
    });
  }

  // The balance once a day: on the last line of each day.
  for (int i = 1; i < s.LineCount; ++i)
    if (sameJournalDay(s.line(i), s.line(i + 1))) s.line(i).LineBalance = 0;

  if (continuous) {
    s.JournalStartDay = 1;
    s.JournalEndDay = 33;
    s.JournalRangeDebit = s.LedgerDebitTotal;
    s.JournalRangeCredit = s.LedgerCreditTotal;
    return;
  }
  // From the start day on: the lines before it are carried into the opening balance.
  if (g.AccountingPastView != -1 && s.JournalStartDay != 1) {
    const int start = g.CurrentMonth * 100 + s.JournalStartDay;
    s.JournalNoPriorLine = -1;
    int i = 1;
    for (; i < s.LineCount && journalKey(s.line(i)) < start; ++i) {
      s.LedgerOpeningBalance += s.line(i).LineDebit - s.line(i).LineCredit;
      s.JournalNoPriorLine = 0;
    }
    s.JournalFirstLine = i;
    if (s.JournalNoPriorLine == -1) s.JournalStartDay = 1;
  }
  for (int i = s.JournalFirstLine; i < s.LineCount; ++i)
    if (journalLineShown(s, i)) {
      s.JournalRangeDebit += s.line(i).LineDebit;
      s.JournalRangeCredit += s.line(i).LineCredit;
    }
}

void computeAuxiliaryLedger(LedgerState& s, int command, bool continuous) {
  const Globals& g = G();
  s.YearEndStop = 0;
  s.startLines(s.LedgerOpeningBalance);
  const Selection sel = selectionOf(command, g.SelectedAccountCode);
  s.LineAccountNames.build(s);
  bki(s, s.MonthInUseLines, sel, g.CurrentYear, g.CurrentMonth);
  if (!continuous) return;
  // The unit ledger runs on across a year end; the item ledger's year-to-date amounts do not.
  FollowingMonthLines following(s, sel);
  runFollowingMonths(s, RunFile::VoucherLines, command == ItemLedger, [&](int year, int monthNo) {
    const bool holdsEntry = following.read(year, monthNo);
    following.append(s);
    return holdsEntry;
  });
}

void setJournalDays(LedgerState& s, const QString& startAnswer, const QString& endAnswer) {
  s.JournalStartDay = WholeNumber(Val(startAnswer));
  if (s.JournalStartDay < 2 || s.JournalStartDay > 31) s.JournalStartDay = 1;
  s.JournalEndDay = WholeNumber(Val(endAnswer));
  if (s.JournalEndDay < s.JournalStartDay) s.JournalEndDay = 33;
}

bool sameJournalDay(const LedgerLine& a, const LedgerLine& b) {
  return a.LinePeriodMonth == b.LinePeriodMonth && a.LineVoucherMonth == b.LineVoucherMonth && a.LineDay == b.LineDay;
}

bool journalLineShown(const LedgerState& s, int n) {
  const Globals& g = G();
  if (g.AccountingPastView == -1) return true;
  return n >= s.JournalFirstLine && journalKey(s.line(n)) <= g.CurrentMonth * 100 + s.JournalEndDay;
}

}  // namespace ledger
