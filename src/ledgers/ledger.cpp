#include "ledgers/ledger.h"

#include <QSet>
#include <algorithm>
#include <functional>

#include "common/calendar.h"
#include "common/numbers.h"
#include "platform/file_error.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/empty_files.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"

namespace ledger {

namespace {

using zh = AccountRecord::At;
using pz = VoucherLineRecord::At;

bool isAuxiliary(int command) { return command == UnitLedger || command == ItemLedger; }

// The line of a voucher line record of the month read (year, month): every field as stored but the running
// balance, which the appender settles; the unit and item ledgers' lines also take the year and the line's
// account. A damaged amount reads as 0.
LedgerLine entryLine(const char* r, int year, int month, bool auxiliary) {
  LedgerLine l;
  l.LineDebit = codec::getDouble(r + pz::Debit);
  l.LineCredit = codec::getDouble(r + pz::Credit);
  l.LineSummary.setBytes(r + pz::Summary);
  l.LineCategory.setBytes(r + pz::VoucherCategory);
  if (auxiliary) {
    l.LineSubText.setBytes(r + pz::AccountCode);
    l.LinePeriodYear = int16_t(year);
  }
  l.LinePeriodMonth = int16_t(month);
  const int16_t voucherMonth = codec::getInt(r + pz::VoucherMonth);
  l.LineVoucherMonth = voucherMonth == 0 ? int16_t(month) : voucherMonth;
  l.LineDay = codec::getInt(r + pz::VoucherDay);
  l.LineVoucherNumber = codec::getInt(r + pz::VoucherNumber);
  return l;
}

// The month's voucher lines that `m` took, in posting order: place k names record order[k] (a record named
// twice comes twice; a place naming no record of the month gives none). `visit` gets the record and its line.
template <class Visit>
void walkPostingOrder(const MonthEntries& m, Visit visit) {
  const int n = int(m.order.size()) - 1;
  for (int k = 1; k <= n; ++k) {
    const int r = m.order[size_t(k)];
    if (r >= 1 && r <= n && m.lineOf[size_t(r)] >= 0) visit(r, m.lineOf[size_t(r)]);
  }
}

// The month's voucher lines that `m` took, appended in posting order. Returns how many.
int appendInPostingOrder(LedgerState& s, const MonthEntries& m) {
  if (s.LineCount < 1) s.startLines(0);
  const size_t need = s.Lines.size() + m.lines.size();
  if (s.Lines.capacity() < need) s.Lines.reserve(std::max(need, 2 * s.Lines.capacity()));
  int appended = 0;
  walkPostingOrder(m, [&](int, int line) {
    s.appendEntry(m.lines[size_t(line)]);
    ++appended;
  });
  return appended;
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

std::string_view codeBytes(const char* field) {
  std::string_view code(field, 8);
  while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  return code;
}

QString chartCode(const char* zhRecord) {
  const std::string_view code = codeBytes(zhRecord + zh::AccountCode);
  return gbk::decode(code.data(), int(code.size()));
}

QString chartName(const char* zhRecord) { return Trim(gbk::decode(zhRecord + zh::AccountName, 22).left(11)); }

void AccountNames::build(const LedgerState& s) {
  entryOfCode_.clear();
  names_.assign(size_t(std::max(s.AccountListCount, 1)), std::nullopt);
  for (int e = s.AccountListCount - 1; e >= 1; --e) {  // the first entry of a code stays
    entryOfCode_.insert(CodeKey::at(s.entryRecord(e) + zh::AccountCode, 8), e);
  }
}

const QString& AccountNames::of(const LedgerState& s, const FieldText<8>& code) const {
  static const QString none;
  if (code.size == 0) return none;
  const int e = entryOfCode_.value(CodeKey::at(code.bytes.data(), 8), 0);
  if (e == 0) return none;
  std::optional<QString>& name = names_[size_t(e)];
  if (!name) name = s.entryName(e);
  return *name;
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

void LedgerState::appendEntry(const LedgerLine& entry) {
  if (LineCount < 1) startLines(0);
  const double before = line(LineCount - 1).LineBalance;
  LedgerLine& l = appendLine();
  l = entry;
  l.LineBalance = entry.LineDebit + before - entry.LineCredit;
  LedgerDebitTotal += entry.LineDebit;
  LedgerCreditTotal += entry.LineCredit;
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
  s.code = isAuxiliary(command) ? gbk::encode(selectedCode) : gbk::encode(Trim(selectedCode));
  return s;
}

bool Selection::picks(const char* r) const {
  if (everyAccount) return true;
  if (isAuxiliary(command))
    return code.size() == 4 && r[pz::SubLedgerKind] == (command == UnitLedger ? 'x' : 'z') &&
           std::memcmp(r + pz::SubLedgerCode, code.constData(), 4) == 0;
  return codeBytes(r + pz::AccountCode) == std::string_view(code.constData(), size_t(code.size()));
}

// ---------------------------------------------------------------------------------------------
// Taking a month's voucher lines.

namespace {

// Starts `m` afresh for a month of n records, its tables reused.
void startEntries(MonthEntries& m, int n) {
  m.order.assign(size_t(n) + 1, 0);
  m.lineOf.assign(size_t(n) + 1, -1);
  m.lines.clear();
  m.lines.reserve(size_t(n));
  m.holdsEntry = false;
}

// Takes the records of `block`, records `first` .. of the month, into `m`: their posting order, and the lines
// of the records `sel` picks, made as the month read (year, month) gives them.
void takeEntries(MonthEntries& m, const RecordBytes& block, int first, const Selection& sel, int year, int month) {
  const bool auxiliary = isAuxiliary(sel.command);
  for (int i = 1; i <= block.count(); ++i) {
    const char* r = block.record(i);
    const int record = first + i - 1;
    m.order[size_t(record)] = codec::getInt(r + pz::PostingSequence);
    m.holdsEntry = m.holdsEntry || !isBlankRecord(r, VoucherLineRecord::Length);
    if (!sel.picks(r)) continue;
    m.lineOf[size_t(record)] = int(m.lines.size());
    m.lines.push_back(entryLine(r, year, month, auxiliary));
  }
}

// The open PZ (#2) read in one pass into `m`, a damaged amount noted as the store notes it.
void readMonthEntries(MonthEntries& m, const Selection& sel, int year, int month) {
  startEntries(m, 0);
  if (!files().isOpen(PZ_FILE)) return;
  const int n = std::max(checkedCount(G().VoucherLineCount, files().file(PZ_FILE)) - 1, 0);
  startEntries(m, n);
  RecordBytes::readInBlocks(PZ_FILE, n, [&](const RecordBytes& block, int first) {
    takeEntries(m, block, first, sel, year, month);
    noteDamagedAmounts<VoucherLineRecord>(block.bytes(), files().path(PZ_FILE), first);
  });
}

// The lines of the month taken appended to the ledger in posting order; for bkc, LedgerHasEntries -1 when it
// appended one.
void appendEntries(LedgerState& s, const Selection& sel) {
  if (appendInPostingOrder(s, s.Entries) > 0 && !isAuxiliary(sel.command)) s.LedgerHasEntries = -1;
}

}  // namespace

void holdMonthInUse(LedgerState& s) {
  s.MonthInUse = RecordBytes();
  if (!files().isOpen(PZ_FILE)) return;
  s.MonthInUse = RecordBytes::read(PZ_FILE, std::max(checkedCount(G().VoucherLineCount, files().file(PZ_FILE)) - 1, 0));
  noteDamagedAmounts<VoucherLineRecord>(s.MonthInUse.bytes(), files().path(PZ_FILE));
}

bool bkc(LedgerState& s, const Selection& sel, int month) {
  readMonthEntries(s.Entries, sel, 0, month);
  appendEntries(s, sel);
  return s.Entries.holdsEntry;
}

bool bki(LedgerState& s, const Selection& sel, int year, int month) {
  if (!isAuxiliary(sel.command)) return false;
  readMonthEntries(s.Entries, sel, year, month);
  appendEntries(s, sel);
  return s.Entries.holdsEntry;
}

namespace {

// bkc and bki over the month in use, from the records the chooser holds.
void appendMonthInUse(LedgerState& s, const Selection& sel) {
  const Globals& g = G();
  startEntries(s.Entries, s.MonthInUse.count());
  takeEntries(s.Entries, s.MonthInUse, 1, sel, isAuxiliary(sel.command) ? g.CurrentYear : 0, g.CurrentMonth);
  appendEntries(s, sel);
}

}  // namespace

LinesByAccount takeLinesOfEveryAccount(LedgerState& s) {
  Selection every;
  every.command = DetailLedger;
  every.everyAccount = true;
  startEntries(s.Entries, s.MonthInUse.count());
  takeEntries(s.Entries, s.MonthInUse, 1, every, 0, G().CurrentMonth);
  LinesByAccount byAccount;
  walkPostingOrder(s.Entries, [&](int r, int line) {
    byAccount[CodeKey::at(s.MonthInUse.record(r) + pz::AccountCode, 8)].push_back(line);
  });
  return byAccount;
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
    // The period records of the following months.
    constexpr int PeriodLength = AccountingPeriodRecord::Length;
    const QByteArray periodBytes = files().file(LBFS_FILE).readRange(g.PeriodIndex + 1, last - g.PeriodIndex);
    std::vector<AccountingPeriodRecord> periods;
    for (int idx = 1; g.PeriodIndex + idx <= last; ++idx)
      periods.push_back(AccountingPeriodRecord::decode(periodBytes.mid(qsizetype(idx - 1) * PeriodLength, PeriodLength)));
    if (!accounts) {
      // Room for every line the months can give (their totals lines too), so that the line table is not
      // moved as it grows; room that no line fills takes no memory.
      size_t room = s.Lines.size();
      for (const AccountingPeriodRecord& p : periods) room += size_t(std::max(p.PeriodVoucherCount, 0)) + 2;
      s.Lines.reserve(room);
    }
    for (int idx = 1; g.PeriodIndex + idx <= last; ++idx) {
      s.ContinuousMonthIndex = idx;
      const AccountingPeriodRecord& p = periods[size_t(idx - 1)];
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
        g.AccountCount = checkedCount(p.PeriodAccountCount, files().file(fileNo), holdsAccount);
      } else {
        g.PzPath = path;
        g.VoucherLineCount = checkedCount(p.PeriodVoucherCount, files().file(fileNo));
      }
      openHoldsEntry = step(p.PeriodYear, p.PeriodMonth);
    }
  } catch (const FileError&) {
    restore();
    throw;
  }
  restore();
}

// The chart of the open ZH (#1), `count` records read in one transfer: the first record of each wanted code.
ChartMonth readChartMonth(int year, int month, int count, const QSet<CodeKey>& wanted) {
  ChartMonth m;
  m.year = year;
  m.month = month;
  if (!files().isOpen(ZH_FILE)) return m;
  const RecordBytes chart = RecordBytes::read(ZH_FILE, count);
  noteDamagedAmounts<AccountRecord>(chart.bytes(), files().path(ZH_FILE));
  for (int i = 1; i <= chart.count(); ++i) {
    const CodeKey code = CodeKey::at(chart.record(i) + zh::AccountCode, 8);
    if (wanted.contains(code) && !m.accounts.contains(code)) m.accounts.insert(code, chart.recordBytes(i));
  }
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

const char* ChartMonth::account(const CodeKey& code) const {
  const auto it = accounts.constFind(code);
  return it == accounts.constEnd() ? nullptr : it->constData();
}

std::vector<ChartMonth> readGeneralLedgerMonths(LedgerState& s, const QStringList& codes) {
  const Globals& g = G();
  s.YearEndStop = 0;
  QSet<CodeKey> wanted;
  for (const QString& code : codes) wanted.insert(CodeKey::of(Trim(code)));
  std::vector<ChartMonth> months;
  const int inUse = files().isOpen(ZH_FILE) ? checkedCount(g.AccountCount, files().file(ZH_FILE), holdsAccount) - 1 : 0;
  months.push_back(readChartMonth(g.CurrentYear, g.CurrentMonth, inUse, wanted));
  // A following month's count is checked against its file as the run opens it.
  runFollowingMonths(s, RunFile::Accounts, true, [&](int year, int monthNo) {
    months.push_back(readChartMonth(year, monthNo, g.AccountCount - 1, wanted));
    return false;
  });
  return months;
}

void generalLedgerLines(LedgerState& s, const std::vector<ChartMonth>& months) {
  s.startLines(s.LedgerOpeningBalance);
  const Selection sel = selectionOf(GeneralLedger, G().SelectedAccountCode);
  double previous = s.LedgerOpeningBalance;  // balance of the last month line
  for (size_t m = 0; m < months.size(); ++m) {
    const char* r = months[m].account(sel.key());
    if (!r) continue;
    const double monthDebit = codec::getDouble(r + zh::MonthDebit), monthCredit = codec::getDouble(r + zh::MonthCredit);
    if (m == 0) {
      s.LedgerOpeningBalance = codec::getDouble(r + zh::OpeningDebit) - codec::getDouble(r + zh::OpeningCredit);
      s.Lines[0].LineBalance = previous = s.LedgerOpeningBalance;
    }
    LedgerLine& a = s.appendLine();
    a.LineSummary.setGbk(monthMovementBytes());
    a.LinePeriodMonth = int16_t(months[m].month);
    a.LineDay = int16_t(lastDayOfMonth(months[m].year, months[m].month));
    a.LineDebit = monthDebit;
    a.LineCredit = monthCredit;
    a.LineBalance = previous = monthDebit + previous - monthCredit;
    LedgerLine& b = s.appendLine();
    b.LineSummary.setGbk(cumulativeBytes());
    b.LineDebit = codec::getDouble(r + zh::CumulativeDebit) + monthDebit;
    b.LineCredit = codec::getDouble(r + zh::CumulativeCredit) + monthCredit;
  }
}

void computeGeneralLedger(LedgerState& s) {
  generalLedgerLines(s, readGeneralLedgerMonths(s, {G().SelectedAccountCode}));
}

void computeDetailLedgerOfMonth(LedgerState& s, const LinesByAccount& month) {
  s.YearEndStop = 0;
  s.startLines(s.LedgerOpeningBalance);
  const auto lines = month.constFind(selectionOf(DetailLedger, G().SelectedAccountCode).key());
  detailLedgerMonth(s, false, [&] {
    if (lines == month.cend()) return;
    for (int line : *lines) s.appendEntry(s.Entries.lines[size_t(line)]);
    if (!lines->empty()) s.LedgerHasEntries = -1;
  });
}

void computeDetailLedger(LedgerState& s, bool continuous) {
  const Globals& g = G();
  s.YearEndStop = 0;
  s.startLines(s.LedgerOpeningBalance);
  const Selection sel = selectionOf(DetailLedger, g.SelectedAccountCode);
  detailLedgerMonth(s, continuous, [&] { appendMonthInUse(s, sel); });
  if (!continuous) return;
  runFollowingMonths(s, RunFile::VoucherLines, true, [&](int, int monthNo) {
    bool holdsEntry = false;
    detailLedgerMonth(s, true, [&] { holdsEntry = bkc(s, sel, monthNo); });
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
  appendMonthInUse(s, sel);
  if (continuous)
    runFollowingMonths(s, RunFile::VoucherLines, true, [&](int, int monthNo) { return bkc(s, sel, monthNo); });

  // The balance once a day: on the last line of each day.
  for (int i = 1; i < s.LineCount; ++i)
    if (sameJournalDay(s.line(i), s.line(i + 1))) s.Lines[size_t(i)].LineBalance = 0;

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
  appendMonthInUse(s, sel);
  if (!continuous) return;
  // The unit ledger runs on across a year end; the item ledger's year-to-date amounts do not.
  runFollowingMonths(s, RunFile::VoucherLines, command == ItemLedger,
                     [&](int year, int monthNo) { return bki(s, sel, year, monthNo); });
}

namespace {
// A day given as an answer, read as the user reads it (full-width figures, "１５"); none where it is no figure.
int answeredDay(const QString& answer) {
  const TypedFigure typed = readTypedFigure(answer);
  return typed.fault == TypedFigure::None ? WholeNumber(typed.value) : 0;
}
}  // namespace

void setJournalDays(LedgerState& s, const QString& startAnswer, const QString& endAnswer) {
  s.JournalStartDay = answeredDay(startAnswer);
  if (s.JournalStartDay < 2 || s.JournalStartDay > 31) s.JournalStartDay = 1;
  s.JournalEndDay = answeredDay(endAnswer);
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
