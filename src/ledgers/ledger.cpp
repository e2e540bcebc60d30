#include "ledgers/ledger.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <QFileInfo>
#include <functional>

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

// ---------------------------------------------------------------------------------------------

quint64 codeKey(const char* code, int size) {
  int from = 0, to = size;
  while (from < to && code[from] == ' ') ++from;
  while (to > from && code[to - 1] == ' ') --to;
  char padded[8];
  std::memset(padded, ' ', sizeof padded);
  std::memcpy(padded, code + from, size_t(std::min(to - from, 8)));
  quint64 key;
  std::memcpy(&key, padded, sizeof key);
  return key;
}

quint64 MonthLines::subLedgerKey(char kind, const char* code4) {
  quint32 code;
  std::memcpy(&code, code4, sizeof code);
  return quint64(static_cast<unsigned char>(kind)) << 32 | code;
}

void MonthLines::read(int fileNo, int storedCount, Keys keys) {
  clear();
  keys_ = keys;
  if (!files().isOpen(fileNo)) return;
  records_ = RecordBytes::read(fileNo, countFromFile(storedCount, files().file(fileNo)) - 1);
  // One pass takes the posting order and the keys and looks for a damaged amount; the damage is noted
  // as the store notes it.
  order_.assign(size_t(size()) + 1, 0);
  keyOf_.assign(size_t(size()) + 1, 0);
  bool damaged = false;
  for (int k = 1; k <= size(); ++k) {
    const char* r = records_.record(k);
    order_[size_t(k)] = integerAt(r, pz::PostingSequence);
    if (keys == Keys::Accounts) {
      // A code stored left-aligned and blank-padded is its own key.
      const char* code = r + pz::AccountCode;
      quint64 key;
      std::memcpy(&key, code, sizeof key);
      keyOf_[size_t(k)] = code[0] == ' ' ? codeKey(code, 8) : key;
    } else {
      keyOf_[size_t(k)] = subLedgerKey(r[pz::SubLedgerKind], r + pz::SubLedgerCode);
    }
    for (int at : VoucherLineRecord::AmountFields) {
      double v;
      std::memcpy(&v, r + at, sizeof v);
      damaged |= !std::isfinite(v);
    }
  }
  if (damaged) noteDamagedAmounts<VoucherLineRecord>(records_.bytes(), files().path(fileNo));
}

bool MonthLines::holdsEntry() const {
  for (int k = 1; k <= size(); ++k)
    if (!isBlankRecord(records_.record(k), records_.recordLength())) return true;
  return false;
}

void MonthLines::clear() {
  records_ = RecordBytes();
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
  Lines.resize(size_t(LineCount) + 2);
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

void KeyNumbers::clear() {
  slots_.clear();
  used_ = 0;
}

size_t KeyNumbers::slotOf(quint64 key) const {
  // The top bits of the product depend on every byte of the key (the low ones only on its first).
  return size_t(key * 0x9E3779B97F4A7C15ull >> (64 - std::countr_zero(slots_.size())));
}

void KeyNumbers::insert(quint64 key, int number) {
  if (slots_.empty()) slots_.resize(256);
  const size_t mask = slots_.size() - 1;
  size_t i = slotOf(key);
  for (; slots_[i].number != 0; i = (i + 1) & mask)
    if (slots_[i].key == key) return;
  slots_[i] = {key, number};
  if (++used_ * 2 > int(slots_.size())) {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t wider = slots_.size() - 1;
    for (const Slot& o : old)
      if (o.number != 0) {
        size_t j = slotOf(o.key);
        while (slots_[j].number != 0) j = (j + 1) & wider;
        slots_[j] = o;
      }
  }
}

int KeyNumbers::find(quint64 key) const {
  if (slots_.empty()) return 0;
  const size_t mask = slots_.size() - 1;
  for (size_t i = slotOf(key); slots_[i].number != 0; i = (i + 1) & mask)
    if (slots_[i].key == key) return slots_[i].number;
  return 0;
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

// The fields every appended voucher line takes from its record.
void fillEntry(LedgerLine& l, const char* r, int month) {
  l.LinePeriodMonth = month;
  l.LineVoucherMonth = integerAt(r, pz::VoucherMonth);
  if (l.LineVoucherMonth == 0) l.LineVoucherMonth = month;
  l.LineDay = integerAt(r, pz::VoucherDay);
  l.LineCategory.setBytes(r + pz::VoucherCategory);
  l.LineVoucherNumber = integerAt(r, pz::VoucherNumber);
  l.LineSummary.setBytes(r + pz::Summary);
  l.LineDebit = amountField(r, pz::Debit);
  l.LineCredit = amountField(r, pz::Credit);
}

// The running balance after line n and the ledger's totals, the lines taken in order.
void settleEntry(LedgerState& s, int n) {
  LedgerLine& l = s.line(n);
  l.LineBalance = l.LineDebit + s.line(n - 1).LineBalance - l.LineCredit;
  s.LedgerDebitTotal += l.LineDebit;
  s.LedgerCreditTotal += l.LineCredit;
}

// The records whose number `matches` picks, in posting order. The record numbers are tested in
// file order on the keys read with the month; only the records picked are then visited in posting order.
template <class Match>
std::vector<const char*> pickedInPostingOrder(const MonthLines& month, Match matches) {
  const int n = month.size();
  std::vector<unsigned char> picked(size_t(n) + 1, 0);
  int count = 0;
  for (int r = 1; r <= n; ++r)
    if (matches(r)) {
      picked[size_t(r)] = 1;
      ++count;
    }
  std::vector<const char*> records;
  if (count == 0) return records;
  records.reserve(size_t(count));
  for (int k = 1; k <= n; ++k) {
    const int r = month.postingOrder(k);
    if (r >= 1 && r <= n && picked[size_t(r)]) records.push_back(month.record(r));
  }
  return records;
}

// Appends the voucher lines of `records` (line space taken at once).
template <class Each>
void appendEntries(LedgerState& s, const std::vector<const char*>& records, int month, Each each) {
  if (s.LineCount < 1) s.startLines(0);
  const size_t need = size_t(s.LineCount) + records.size() + 2;
  if (s.Lines.capacity() < need) s.Lines.reserve(std::max(need, 2 * s.Lines.capacity()));
  // Records in posting order lie all over the month: each is asked for a few lines ahead.
  constexpr size_t Ahead = 8;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i + Ahead < records.size())
      for (int at = 0; at < VoucherLineRecord::Length; at += 64) __builtin_prefetch(records[i + Ahead] + at);
    s.appendLine();
    fillEntry(s.line(s.LineCount - 1), records[i], month);
    settleEntry(s, s.LineCount - 1);
    each(s.line(s.LineCount - 1), records[i]);
  }
}

// Appends the voucher lines whose record number `matches` picks, in posting order; returns how many.
// The records are read in file order, each written straight to its place among the new lines, so
// the month is read front to back rather than in the scattered posting order; balances and totals
// follow the lines in order. A posting order naming a record twice is taken record by record.
template <class Match, class Each>
int appendPicked(LedgerState& s, const MonthLines& month, int monthNo, Match matches, Each each) {
  if (s.LineCount < 1) s.startLines(0);
  const int n = month.size();
  // place[r]: 1 + the place of record r among the picked lines in posting order; 0: not picked.
  std::vector<int> place(size_t(n) + 1, 0);
  int picked = 0;
  for (int r = 1; r <= n; ++r) {
    const int m = matches(r) ? 1 : 0;
    place[size_t(r)] = -m;
    picked += m;
  }
  if (picked == 0) return 0;
  int count = 0;
  bool inFileOrder = true;  // the picked records come in posting order as they lie in the file
  for (int k = 1, last = 0; k <= n; ++k) {
    const int r = month.postingOrder(k);
    if (r < 1 || r > n || place[size_t(r)] == 0) continue;
    if (place[size_t(r)] > 0) {
      const auto records = pickedInPostingOrder(month, matches);
      appendEntries(s, records, monthNo, each);
      return int(records.size());
    }
    place[size_t(r)] = ++count;
    inFileOrder = inFileOrder && r > last;
    last = r;
  }
  const int base = s.LineCount;
  s.Lines.resize(size_t(base));
  s.Lines.reserve(size_t(base) + size_t(count) + 1);
  if (inFileOrder) {
    // Each line is made, filled and settled in one go.
    for (int r = 1; r <= n; ++r)
      if (place[size_t(r)] > 0) {
        LedgerLine& l = s.Lines.emplace_back();
        fillEntry(l, month.record(r), monthNo);
        each(l, month.record(r));
        settleEntry(s, int(s.Lines.size()) - 1);
      }
  } else {
    s.Lines.resize(size_t(base) + size_t(count));
    for (int r = 1; r <= n; ++r)
      if (place[size_t(r)] > 0) {
        LedgerLine& l = s.line(base + place[size_t(r)] - 1);
        fillEntry(l, month.record(r), monthNo);
        each(l, month.record(r));
      }
    for (int i = base; i < base + count; ++i) settleEntry(s, i);
  }
  s.Lines.emplace_back();  // the end marker, all zero
  s.LineCount = base + count;
  return count;
}

}  // namespace

void bkc(LedgerState& s, const MonthLines& month, const Selection& sel, int month_) {
  if (sel.code.size() > 8) return;  // no code field holds it
  const quint64 key = codeKey(sel.code.constData(), int(sel.code.size()));
  if (appendPicked(s, month, month_, [&](int r) { return month.accountKey(r) == key; }, [](LedgerLine&, const char*) {}))
    s.LedgerHasEntries = -1;
}

LinesByAccount::LinesByAccount(const MonthLines& month) {
  for (int k = 1; k <= month.size(); ++k) {
    const int r = month.postingOrder(k);
    if (r >= 1 && r <= month.size()) groups_[month.accountKey(r)].push_back(month.record(r));
  }
}

const std::vector<const char*>* LinesByAccount::of(const QByteArray& code) const {
  if (code.size() > 8) return nullptr;
  auto it = groups_.constFind(codeKey(code.constData(), int(code.size())));
  return it == groups_.constEnd() ? nullptr : &*it;
}

void bkc(LedgerState& s, const LinesByAccount& month, const Selection& sel, int month_) {
  const std::vector<const char*>* lines = month.of(sel.code);
  if (!lines) return;
  s.LedgerHasEntries = -1;
  appendEntries(s, *lines, month_, [](LedgerLine&, const char*) {});
}

void bki(LedgerState& s, const MonthLines& month, const Selection& sel, int year, int month_) {
  const char kind = sel.command == UnitLedger ? 'x' : sel.command == ItemLedger ? 'z' : 0;
  if (kind == 0 || sel.code.size() != 4) return;
  const quint64 key = MonthLines::subLedgerKey(kind, sel.code.constData());
  appendPicked(s, month, month_, [&](int r) { return month.subLedgerKey(r) == key; }, [&](LedgerLine& l, const char* r) {
    l.LinePeriodYear = year;
    l.LineSubText.setBytes(r + pz::AccountCode);
  });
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
// and its file reopened. A following month whose file does not exist adds nothing and is not created.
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
  // Leaves the following month's file (a voucher file that holds nothing goes) and opens the month in use again.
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
    files().open(fileNo, accounts ? saved.zhPath : saved.pzPath, length);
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
      files().close(fileNo);
      switched = true;
      if (!accounts && !open.isEmpty() && !openHoldsEntry) deleteIfEmpty(open, length);
      open.clear();
      openHoldsEntry = false;
      g.CurrentYear = p.PeriodYear;
      g.CurrentMonth = p.PeriodMonth;
      const QString path = monthFilePath(prefix, p.PeriodYear, p.PeriodMonth);
      if (!QFileInfo::exists(path)) continue;
      if (!files().open(fileNo, path, length)) throw FileError(FileError::Open, path);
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

// The lines of the open PZ (#2) of the month being read.
MonthLines readMonthLines(MonthLines::Keys keys) {
  MonthLines m;
  m.read(PZ_FILE, G().VoucherLineCount, keys);
  return m;
}

// True when a chart gives the look-ups of the month before (`previous`, `wanted` codes asked for): it
// holds the same codes up to the last record found there, or, when not every code was found, the same
// codes throughout.
bool sameLookups(const ChartMonth& previous, const RecordBytes& chart, size_t wanted) {
  int last = previous.records.count();
  if (size_t(previous.firstWithCode.size()) == wanted) {
    last = 0;
    for (int i : previous.firstWithCode) last = std::max(last, i);
  } else if (chart.count() != last) {
    return false;
  }
  if (chart.count() < last) return false;
  for (int i = 1; i <= last; ++i)
    if (std::memcmp(previous.records.record(i) + zh::AccountCode, chart.record(i) + zh::AccountCode, 8) != 0)
      return false;
  return true;
}

// The chart of the open ZH (#1), read in one transfer, with the first record of each wanted code
// (keys sorted); a month whose codes give the look-ups of the month before (`previous`) takes them.
ChartMonth readChartMonth(int year, int month, const std::vector<quint64>& wanted, const ChartMonth* previous) {
  ChartMonth m;
  m.year = year;
  m.month = month;
  if (!files().isOpen(ZH_FILE)) return m;
  RecordFile& f = files().file(ZH_FILE);
  m.records = RecordBytes::read(ZH_FILE, countFromFile(G().AccountCount, f) - 1);
  noteDamagedAmounts<AccountRecord>(m.records.bytes(), f.path());
  if (previous && sameLookups(*previous, m.records, wanted.size())) {
    m.firstWithCode = previous->firstWithCode;
    return m;
  }
  for (int i = 1; i <= m.records.count() && m.firstWithCode.size() < qsizetype(wanted.size()); ++i) {
    const char* code = m.records.record(i) + zh::AccountCode;
    // A code stored left-aligned and blank-padded is its own key.
    quint64 key;
    std::memcpy(&key, code, sizeof key);
    if (code[0] == ' ') key = codeKey(code, 8);
    if (std::binary_search(wanted.begin(), wanted.end(), key) && !m.firstWithCode.contains(key))
      m.firstWithCode.insert(key, i);
  }
  return m;
}

// The detail ledger of one month: its entries, then, when it has any, the month's total and the
// total since the start of the year. A run on through the following months starts each month's
// totals afresh and carries the balance on the cumulative line.
template <class Lines>
void detailLedgerMonth(LedgerState& s, const Lines& month, const Selection& sel, int monthNo, bool runOn) {
  s.LedgerHasEntries = 0;
  bkc(s, month, sel, monthNo);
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
  auto it = firstWithCode.constFind(codeKey(code.constData(), int(code.size())));
  return it == firstWithCode.constEnd() ? nullptr : records.record(*it);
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
  months.push_back(readChartMonth(g.CurrentYear, g.CurrentMonth, wanted, nullptr));
  runFollowingMonths(s, RunFile::Accounts, true,
                     [&](int year, int monthNo) {
                       months.push_back(readChartMonth(year, monthNo, wanted, &months.back()));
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
  detailLedgerMonth(s, month, selectionOf(DetailLedger, G().SelectedAccountCode), G().CurrentMonth, false);
}

void computeDetailLedger(LedgerState& s, bool continuous) {
  const Globals& g = G();
  s.YearEndStop = 0;
  s.startLines(s.LedgerOpeningBalance);
  const Selection sel = selectionOf(DetailLedger, g.SelectedAccountCode);
  detailLedgerMonth(s, s.MonthInUseLines, sel, g.CurrentMonth, continuous);
  if (!continuous) return;
  runFollowingMonths(s, RunFile::VoucherLines, true, [&](int, int monthNo) {
    const MonthLines lines = readMonthLines(MonthLines::Keys::Accounts);
    detailLedgerMonth(s, lines, sel, monthNo, true);
    return lines.holdsEntry();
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
  if (continuous)
    runFollowingMonths(s, RunFile::VoucherLines, true,
                       [&](int, int monthNo) {
                         const MonthLines lines = readMonthLines(MonthLines::Keys::Accounts);
                         bkc(s, lines, sel, monthNo);
                         return lines.holdsEntry();
                       });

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
  runFollowingMonths(s, RunFile::VoucherLines, command == ItemLedger, [&](int year, int monthNo) {
    const MonthLines lines = readMonthLines(MonthLines::Keys::SubLedgers);
    bki(s, lines, sel, year, monthNo);
    return lines.holdsEntry();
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
