#include "vouchers/accounting_close.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/accounting_month.h"
#include "common/numbers.h"
#include "platform/file_system.h"
#include "platform/write_journal.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/empty_files.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"
#include "store/paths.h"
#include "store/record_types.h"
#include "store/twin_file.h"
#include "vouchers/posting.h"
#include "vouchers/posting_due.h"
#include "vouchers/voucher_store.h"

std::function<void(int step)> monthCloseStepHook;

namespace {

void step(int n) {
  if (monthCloseStepHook) monthCloseStepHook(n);
}

constexpr int StatementLines = 98;

using A = AccountRecord::At;
using U = UnitItemRecord::At;
using L = VoucherLineRecord::At;
using S = StatementLineRecord::At;

struct YearMonth {
  int year = 0;
  int month = 0;
};

// The month after the given one: after December, January of the next year.
YearMonth monthAfter(int year, int month) { return month >= 12 ? YearMonth{year + 1, 1} : YearMonth{year, month + 1}; }

// Records 1 .. count of a file, in one transfer; a damaged amount among them is noted for the window.
template <class R>
RecordBytes readRecords(const RecordFile& file, int count) {
  RecordBytes records = count > 0 ? RecordBytes::read(file, count) : RecordBytes(QByteArray(), R::Length);
  noteDamagedAmounts<R>(records.bytes(), file.path());
  return records;
}
template <class R>
RecordBytes readRecords(int fileNo, int count) {
  return readRecords<R>(files().file(fileNo), count);
}

// The amount fields of record k written back as they read: a damaged amount (read as 0) is stored as 0.
template <class R>
void storeAmountsAsRead(RecordBytes& records, int k) {
  for (int at : R::AmountFields) records.setAmount(k, at, records.amount(k, at));
}

// Records first .. last of `records` written in place, in one transfer.
void writeChangedLines(RecordFile& file, const RecordBytes& lines, std::pair<int, int> span) {
  if (span.first > span.second) return;
  const qsizetype from = qsizetype(span.first - 1) * VoucherLineRecord::Length;
  const qsizetype size = qsizetype(span.second - span.first + 1) * VoucherLineRecord::Length;
  file.writeRange(span.first, QByteArray::fromRawData(lines.bytes().constData() + from, size));
}

// The debit and credit totals of the lines of units ("x") or of items ("z") per unit or item (entry k for
// unit or item k), in line order: a line counts for the first unit or item whose code (as stored) is the one
// it names.
struct SubLedgerSums {
  std::vector<double> debit, credit;
  SubLedgerSums(const RecordBytes& hg, int count, int codeAt, const RecordBytes& lines, char kind)
      : debit(size_t(count) + 1, 0.0), credit(size_t(count) + 1, 0.0) {
    std::unordered_map<std::string_view, int> first;
    for (int k = count; k >= 1; --k) first[hg.field(k, codeAt, 4)] = k;
    for (int r = 1; r <= lines.count(); ++r) {
      if (lines.field(r, L::SubLedgerKind, 1)[0] != kind) continue;
      const auto it = first.find(lines.field(r, L::SubLedgerCode, 4));
      if (it == first.end()) continue;
      debit[size_t(it->second)] += lines.amount(r, L::Debit);
      credit[size_t(it->second)] += lines.amount(r, L::Credit);
    }
  }
};

// The next month's accounts: codes, names and flags as stored; the month's closing balance becomes the
// opening balance; the cumulative amounts run on to the end of the month, or start again with a new year.
// Month and closing amounts are left to the posting.
RecordBytes carriedChart(const RecordBytes& month, bool newYear) {
  RecordBytes next(QByteArray(qsizetype(month.count()) * AccountRecord::Length, '\0'), AccountRecord::Length);
  for (int k = 1; k <= month.count(); ++k) {
    std::copy_n(month.record(k) + A::AccountCode, A::OpeningDebit - A::AccountCode, next.recordToChange(k) + A::AccountCode);
    std::copy_n(month.record(k) + A::JournalFlag, 2, next.recordToChange(k) + A::JournalFlag);  // both flags
    next.setAmount(k, A::OpeningDebit, month.amount(k, A::ClosingDebit));
    next.setAmount(k, A::OpeningCredit, month.amount(k, A::ClosingCredit));
    next.setAmount(k, A::CumulativeDebit, newYear ? 0.0 : month.amount(k, A::CumulativeDebit) + month.amount(k, A::MonthDebit));
    next.setAmount(k, A::CumulativeCredit,
                   newYear ? 0.0 : month.amount(k, A::CumulativeCredit) + month.amount(k, A::MonthCredit));
  }
  return next;
}

// An expense account kept by items ("z") of level 1 whose balance closed at zero opens the next month at
// zero, and so do all the accounts below it, whatever their own balances.
void zeroClosedExpenseAccounts(RecordBytes& next, int level1Length) {
  std::vector<QString> codes;
  for (int k = 1; k <= next.count(); ++k) codes.push_back(Trim(next.text(k, A::AccountCode, 8)));
  for (int k = 1; k <= next.count(); ++k) {
    const QString& code = codes[size_t(k - 1)];
    if (code.size() != level1Length || next.text(k, A::ManagedFlag, 1) != QLatin1String("z")) continue;
    if (ToCents(next.amount(k, A::OpeningDebit)) != ToCents(next.amount(k, A::OpeningCredit))) continue;
    for (int j = k; j <= next.count(); ++j) {
      if (j > k && !codes[size_t(j - 1)].startsWith(code)) continue;
      next.setAmount(j, A::OpeningDebit, 0);
      next.setAmount(j, A::OpeningCredit, 0);
    }
  }
}

// The first month's check: the openings of the postable accounts balance to the cent.
bool openingsBalance(const RecordBytes& accounts) {
  const PostableTable t = postableTableOf(chartTextOf(accounts.bytes(), accounts.count()));
  double debit = 0, credit = 0;
  for (int k = 1; k < t.PostableCount; ++k) {
    const int i = t.PostableRecord[size_t(k)];
    debit += accounts.amount(i, A::OpeningDebit);
    credit += accounts.amount(i, A::OpeningCredit);
  }
  return ToCents(debit) == ToCents(credit);
}

// The next month's statement lines: every line as it is, the note without its outer blanks and the unused
// bytes after it zero; with a new year the year-start amounts are 0 until the balance sheet computes them.
QByteArray carriedStatementLines(const QByteArray& month, bool newYear) {
  constexpr int Unused = S::Note + 30;
  RecordBytes next(month, StatementLineRecord::Length);
  for (int k = 1; k <= next.count(); ++k) {
    QByteArray b = next.recordBytes(k);
    codec::keepOrSetText(b, S::Note, 30, Trim(codec::getText(b, S::Note, 30)));
    std::fill(b.begin() + Unused, b.end(), '\0');
    std::copy(b.cbegin(), b.cend(), next.recordToChange(k));
    if (newYear) {
      next.setAmount(k, S::LeftOpening, 0);
      next.setAmount(k, S::RightOpening, 0);
    }
  }
  return next.bytes();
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
  RecordBytes accounts = readRecords<AccountRecord>(ZH_FILE, std::max(g.AccountCount - 1, 0));

  if (g.PeriodIndex == 1 && openingImbalance != 44 && !openingsBalance(accounts)) openingImbalance = 44;
  if (openingImbalance != 0) return CloseOutcome::OpeningImbalance;

  // The month itself: posted (its amounts stored as they read besides), and its units' month amounts and
  // balances.
  RecordBytes lines = readRecords<VoucherLineRecord>(PZ_FILE, g.VoucherLineCount - 1);
  for (int k = 1; k <= accounts.count(); ++k) storeAmountsAsRead<AccountRecord>(accounts, k);
  const auto changed = postMonth(accounts, lines, g.CurrentMonth);

  const int units = std::max(g.ManagedUnitCount - 1, 0);
  const int items = std::max(g.ManagedItemCount - 1, 0);
  RecordBytes hg = readRecords<UnitItemRecord>(HG_FILE, std::max(units, items));
  const SubLedgerSums unitSums(hg, units, U::PartyCode, lines, 'x'), itemSums(hg, items, U::ItemCode, lines, 'z');
  for (int k = 1; k <= hg.count(); ++k) storeAmountsAsRead<UnitItemRecord>(hg, k);
  for (int k = 1; k <= units; ++k) {
    hg.setAmount(k, U::PartyMonthDebit, unitSums.debit[size_t(k)]);
    hg.setAmount(k, U::PartyMonthCredit, unitSums.credit[size_t(k)]);
    hg.setAmount(k, U::PartyClosingBalance,
                 hg.amount(k, U::PartyOpeningBalance) + unitSums.debit[size_t(k)] - unitSums.credit[size_t(k)]);
  }
  step(1);

  // The next month's files, complete, before the period list names the month.
  const YearMonth next = monthAfter(g.CurrentYear, g.CurrentMonth);
  const bool newYear = next.month == 1;
  const int nextIndex = g.PeriodIndex + 1;
  NewFiles written;

  RecordBytes nextAccounts = carriedChart(accounts, newYear);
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
    aheadCount = checkedCount(list.get(nextIndex).PeriodVoucherCount, *aheadFile);
  } else {
    written.create(aheadPath, reclen::PZ, {});  // the new month's vouchers, none yet
  }
  const bool aheadLines = aheadCount > 1;

  // The vouchers entered ahead are posted into the new accounts, which are then written once.
  RecordBytes ahead(QByteArray(), VoucherLineRecord::Length);
  if (aheadLines) ahead = readRecords<VoucherLineRecord>(*aheadFile, aheadCount - 1);
  const auto aheadChanged = postMonth(nextAccounts, ahead, next.month);
  written.create(monthFilePath("ZH", next.year, next.month), reclen::ZH, nextAccounts.bytes());

  const QByteArray cb = files().file(CB_FILE).readRange(1, StatementLines);
  written.create(monthFilePath("CB", next.year, next.month), reclen::CB, carriedStatementLines(cb, newYear));

  // Units and items: codes, names, address, bank and the item's account as they are; the unit's closing
  // balance opens the next month; the item's cumulative amounts run on, or start again with a new year.
  RecordBytes nextHg = hg.count() > 0 ? hg : RecordBytes(QByteArray(UnitItemRecord::Length, '\0'), UnitItemRecord::Length);
  for (int k = 1; k <= hg.count(); ++k) {
    const bool item = k <= items;
    nextHg.setAmount(k, U::PartyOpeningBalance, hg.amount(k, U::PartyClosingBalance));
    for (int at : {U::PartyMonthDebit, U::PartyMonthCredit, U::PartyClosingBalance}) nextHg.setAmount(k, at, 0);
    nextHg.setAmount(k, U::ItemCumulativeDebit,
                     newYear ? 0.0 : hg.amount(k, U::ItemCumulativeDebit) + (item ? itemSums.debit[size_t(k)] : 0.0));
    nextHg.setAmount(k, U::ItemCumulativeCredit,
                     newYear ? 0.0 : hg.amount(k, U::ItemCumulativeCredit) + (item ? itemSums.credit[size_t(k)] : 0.0));
  }
  nextHg.setInteger(1, U::PartyCount, clamp16(g.ManagedUnitCount));
  nextHg.setInteger(1, U::ItemCount, clamp16(g.ManagedItemCount));
  written.create(monthFilePath("HG", next.year, next.month), reclen::HG, nextHg.bytes());

  // The new period list: the new month's record, the number of months, the reversal allowed again,
  // and the numbering taken up from the vouchers entered ahead (none: afresh).
  list.change(nextIndex, [&](AccountingPeriodRecord& r) {
    r.PeriodYear = next.year;
    r.PeriodMonth = next.month;
    r.PeriodAccountCount = g.AccountCount;
  });
  list.change(1, [&](AccountingPeriodRecord& r) {
    r.SettingValue = nextIndex;
    r.ReverseBlocked = 0;
  });
  voucher_store::takeUpNumbering(ahead, [&list](int k, const auto& f) { list.change(k, f); });
  const QString newList = twinPathOf(files().path(LBFS_FILE));
  written.create(newList, reclen::LBFS, list.bytes);
  if (aheadFile) writeChangedLines(*aheadFile, ahead, aheadChanged);  // in place, after every new file took its room
  step(2);
  written.flushAndClose();
  // The closed month's own figures go into its files in place once everything new is on the disk: they take
  // no new room, and a close stopped after them runs again to the same figures.
  if (accounts.count() > 0) files().file(ZH_FILE).writeRange(1, accounts.bytes());
  writeChangedLines(files().file(PZ_FILE), lines, changed);
  if (units > 0) files().file(HG_FILE).writeRange(1, hg.bytes().left(qsizetype(units) * UnitItemRecord::Length));
  for (int no : {ZH_FILE, PZ_FILE, HG_FILE}) files().file(no).flush();
  step(3);
  // The new period list replaces the old one in one step, once every new file is on the disk.
  renameTwinOver(LBFS_FILE, newList);
  written.keep();
  step(4);

  // Move to the new month.
  const QString closedPz = g.PzPath, closedHg = g.HgPath, closedMark = posting_due::markPath();
  const bool closedHadLines = g.VoucherLineCount > 1;
  const bool closedHadUnitsOrItems = units > 0 || items > 0;
  closeAccountingMonth();
  if (!closedHadLines) deleteIfEmpty(closedPz, reclen::PZ);
  if (!closedHadUnitsOrItems) deleteIfEmpty(closedHg, reclen::HG);
  WriteJournal::whenDone([closedMark] { fs::deleteFile(closedMark); });  // the close posted the month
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
  const RecordBytes accounts = readRecords<AccountRecord>(ZH_FILE, std::max(g.AccountCount - 1, 0));
  RecordBytes nextAccounts = carriedChart(accounts, next.month == 1);
  const int nextIndex = g.PeriodIndex + 1;
  const QString nextZh = monthFilePath("ZH", next.year, next.month);
  const QString nextPz = monthFilePath("PZ", next.year, next.month);

  // The provisional accounts, already posted with the vouchers entered ahead, are on the disk before the
  // month changes: a failure leaves the month in use as it was.
  int aheadCount = 1;
  RecordBytes ahead(QByteArray(), VoucherLineRecord::Length);
  {
    NewFiles written;
    RecordFile* pz = nullptr;
    if (FileSystemObject::FileExists(nextPz)) {
      pz = &written.open(nextPz, reclen::PZ);
      aheadCount = checkedCount(readRecord<AccountingPeriodRecord>(LBFS_FILE, nextIndex).PeriodVoucherCount, *pz);
      ahead = readRecords<VoucherLineRecord>(*pz, aheadCount - 1);
    } else {
      written.create(nextPz, reclen::PZ, {});  // the vouchers entered ahead, none yet
    }
    const auto changed = postMonth(nextAccounts, ahead, next.month);
    written.create(nextZh, reclen::ZH, nextAccounts.bytes());
    if (pz) writeChangedLines(*pz, ahead, changed);
    written.flushAndClose();
    written.keep();
  }
  // The numbering taken up from the vouchers entered ahead in an earlier run (none: afresh).
  voucher_store::takeUpNumbering(
      ahead, [](int k, const auto& f) { updateRecord<AccountingPeriodRecord>(LBFS_FILE, k, f); });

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
