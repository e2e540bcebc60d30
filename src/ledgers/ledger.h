#pragma once
// The ledgers of one account, unit or item: the line tables that the ledger page shows and prints,
// the month's voucher lines read in posting order, the appenders bkc and bki, and the computation
// of the general ledger, detail ledger, journal and auxiliary ledgers over the month in use and,
// when asked, the following months. Plain functions over the open files and the global state, so
// that tests and benchmarks run them without the window.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/default_init_allocator.h"
#include "common/key_numbers.h"
#include "platform/gbk.h"
#include "store/account_record.h"
#include "store/damaged_amounts.h"
#include "store/record_bytes.h"
#include "store/voucher_line_record.h"

namespace ledger {

// The amount at `offset` of a record's bytes (a damaged one reads as 0).
inline double amountField(const char* record, int offset) { return codec::getDouble(record + offset); }
// amountField where the record's amounts may be damaged (Checked); else the amount as stored, for a record of
// a month or block whose amounts were all found to be finite numbers.
template <bool Checked>
inline double amountField(const char* record, int offset) {
  if constexpr (Checked) return amountField(record, offset);
  return codec::getStoredDouble(record + offset);
}

// Commands of the ledger window.
enum Command : int {
  LevelTwoTable = 32,
  LevelThreeTable = 33,
  GeneralLedger = 42,
  DetailLedger = 44,
  Journal = 45,
  UnitLedger = 412,
  ItemLedger = 414,
};

// A text of a voucher line kept as its GBK bytes and decoded only where it is shown or printed.
// FieldText<N>{} is the empty text.
template <int N>
struct FieldText {
  std::array<char, N> bytes;
  unsigned char size;  // bytes used

  void setBytes(const char* field) {
    std::memcpy(bytes.data(), field, N);
    size = N;
  }
  void setText(const QString& text) { setGbk(gbk::encode(text)); }
  // The text given as its GBK bytes.
  void setGbk(const QByteArray& gbkText) {
    const QByteArray b = gbk::cut(gbkText, N);
    std::memcpy(bytes.data(), b.constData(), size_t(b.size()));
    size = static_cast<unsigned char>(b.size());
  }
  QString text() const { return gbk::decode(bytes.data(), size); }
  std::string_view view() const { return {bytes.data(), size}; }
  // True when the text is exactly the given GBK bytes.
  bool is(const QByteArray& gbkText) const {
    return gbkText.size() == size && std::memcmp(bytes.data(), gbkText.constData(), size) == 0;
  }
};

// One line of a ledger. Line 0 holds only the opening balance (LineBalance). The numbers are kept at the
// width their records store them, so that a month of lines takes little room. LedgerLine{} is the
// empty line (all zero); the members have no initialisers, so that a table of lines grows without
// first clearing the room its lines are then made in (LineTable).
struct LedgerLine {
  double LineDebit;
  double LineCredit;
  double LineBalance;         // running balance after the line, debit positive
  FieldText<28> LineSummary;  // all 28 characters of the voucher line, or a totals text
  FieldText<8> LineCategory;  // as stored; category() trims it
  FieldText<8> LineSubText;   // auxiliary ledgers: the line's account code as stored; its name is subText
  int16_t LinePeriodYear;     // year of the month read (auxiliary ledgers)
  int16_t LinePeriodMonth;    // month read; the general ledger's month of its own lines
  int16_t LineVoucherMonth;   // the voucher's month, the month read when it has none
  int16_t LineDay;
  int16_t LineVoucherNumber;  // 0 on totals lines

  LedgerLine() = default;

  QString category() const;
  QString summary() const { return LineSummary.text(); }
};

// The line tables: an element added without a value is not cleared (add LedgerLine{} for an empty line).
using LineTable = std::vector<LedgerLine, DefaultInitAllocator<LedgerLine>>;

// The texts of the totals lines.
QString monthTotalText();       // "    本月合计"
QString cumulativeText();       // "    累    计"
QString monthMovementText();    // "    本月发生"
// The same as stored in a line's summary.
const QByteArray& monthTotalBytes();
const QByteArray& cumulativeBytes();
const QByteArray& monthMovementBytes();

// An account code of at most 8 bytes as a key: its bytes without outer blanks, padded with blanks.
inline quint64 codeKey(const char* code, int size) {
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
// codeKey(field, 8) of a code field that starts with a blank: out of line, so that the loops over every record
// stay short (nearly every code is stored left-aligned).
quint64 leadingBlankCodeKey(const char* field);
// An 8-byte code field as its key, codeKey(field, 8): a code stored left-aligned and blank-padded is its own key.
inline quint64 codeFieldKey(const char* field) {
  const quint64 key = codec::getWord(field);
  return field[0] == ' ' ? leadingBlankCodeKey(field) : key;
}

// One month's voucher lines (PZ) in memory, read in one transfer, with their posting order.
class MonthLines {
 public:
  // The field the ledgers pick lines by: the account code (general, detail ledger, journal) or the
  // sub-ledger kind and code (unit and item ledgers).
  enum class Keys { Accounts, SubLedgers };
  // Reads the lines of the open PZ file `fileNo`, `storedCount` (the next free record) checked
  // against the file, with the keys of the lines.
  void read(int fileNo, int storedCount, Keys keys);
  void clear();
  // Lines read (records 1 .. size()).
  int size() const { return records_.count(); }
  // PostingOrderRecords(k), k = 1 .. size(): the record read k-th; 0 means none.
  int postingOrder(int k) const { return order_[size_t(k)]; }
  // The posting order as a table: postingOrders()[k] == postingOrder(k).
  const int* postingOrders() const { return order_.data(); }
  // The records read.
  const RecordBytes& records() const { return records_; }
  // Record r (1-based) as bytes, or nullptr when the month holds no such record.
  const char* record(int r) const { return r >= 1 && r <= size() ? records_.record(r) : nullptr; }
  // Record r's account code as a key (lines read with Keys::Accounts): the field trimmed, padded with
  // blanks to its 8 bytes.
  quint64 accountKey(int r) const {
    Q_ASSERT(keys_ == Keys::Accounts);
    return keyOf_[size_t(r)];
  }
  // Record r's sub-ledger kind and code as a key (Keys::SubLedgers): subLedgerKey(kind, code).
  quint64 subLedgerKey(int r) const {
    Q_ASSERT(keys_ == Keys::SubLedgers);
    return keyOf_[size_t(r)];
  }
  static quint64 subLedgerKey(char kind, const char* code4) {
    quint32 code;
    std::memcpy(&code, code4, sizeof code);
    return quint64(static_cast<unsigned char>(kind)) << 32 | code;
  }
  // The key of a voucher line record.
  static quint64 keyOf(const char* record, Keys keys) {
    if (keys == Keys::SubLedgers) return subLedgerKey(record[VoucherLineRecord::At::SubLedgerKind], record + VoucherLineRecord::At::SubLedgerCode);
    return codeFieldKey(record + VoucherLineRecord::At::AccountCode);
  }
  // True when an amount of a voucher line record is not a finite number.
  static bool damagedAmount(const char* record) { return hasDamagedAmount<VoucherLineRecord>(record); }
  // True when an amount of a line read is not a finite number.
  bool damagedAmounts() const { return damaged_; }

 private:
  RecordBytes records_;
  // Filled whole by read(): the room it takes is not cleared first.
  std::vector<int, DefaultInitAllocator<int>> order_ = {0};
  // The field the ledgers pick lines by, taken in the one pass that reads the posting order.
  Keys keys_ = Keys::Accounts;
  std::vector<quint64, DefaultInitAllocator<quint64>> keyOf_ = {0};
  bool damaged_ = false;
};

// The texts of a chart record as the chooser lists them: the code without outer blanks; the first 11
// characters of the name, trimmed.
QString chartCode(const char* zhRecord);
QString chartName(const char* zhRecord);

struct LedgerState;
struct PickTables;

// Names of the chooser's accounts by code, for the account column of the auxiliary ledgers: the first
// entry with the code gives its name (ListNames of it); an account not listed has the empty name. The
// entries are indexed by code at the first name asked for after build, each name decoded at its first use.
class AccountNames {
 public:
  // Starts afresh on the chooser's entries.
  void build(const LedgerState& s);
  const QString& of(const LedgerState& s, const FieldText<8>& code) const;

 private:
  mutable KeyNumbers entryOfCode_;
  mutable bool built_ = false;
  mutable std::vector<QString> names_;  // by entry
  mutable std::vector<char> made_;
};

// The state of the ledger window: chooser tables of its own, the line tables, the ledger's totals
// and the journal's day range. The shared work tables (ListCodes, CodeTable, AmountTable1 ...) and
// SelectedAccountCode/Name are the globals.
struct LedgerState {
  // Chooser: the chart (ZH) of the month in use and, for 412 and 414, the units or items (HG) as the
  // activation read them. Account entry e (1 .. AccountListCount - 1) is chart record
  // ChooserAccountRecord[e]; unit or item row k is HG record k. Their codes, names and titles are decoded
  // where a row is shown, picked or printed (ListCodes, ListNames, CodeTable ... of the chooser).
  int AccountListCount = 1;   // entries + 1
  int UnitItemListCount = 0;  // 412, 414: rows + 1
  std::vector<int> ChooserAccountRecord = std::vector<int>(1);
  RecordBytes ChooserChart;
  RecordBytes ChooserUnitsItems;
  KeyNumbers ChartRecordOfCode;  // the first chart record of each code (33, 44, 45: of those the titles name)
  MonthLines MonthInUseLines;    // PostingOrderRecords of the month in use and its lines

  // The ledger picked.
  QString SelectedAccountTitle;
  double LedgerOpeningBalance = 0;  // debit positive
  double LedgerOpeningCredit = 0;
  double LedgerCumulativeDebit = 0;  // the account's amounts from the start of the year
  double LedgerCumulativeCredit = 0;
  double ItemCumulativeDebitChosen = 0;  // 414: the item's amounts from the start of the year
  double ItemCumulativeCreditChosen = 0;
  QString ChosenUnitAddress, ChosenUnitBank, ChosenUnitBankAccount;  // 412, as stored

  // Line tables: lines 1 .. LineCount - 1; Lines[LineCount] is the end marker (all zero).
  LineTable Lines = LineTable(1, LedgerLine{});
  int LineCount = 0;
  double LedgerDebitTotal = 0;
  double LedgerCreditTotal = 0;
  int LedgerHasEntries = 0;
  int YearEndStop = 0;  // -9 once a run met a January
  int ContinuousMonthIndex = 0;

  // Journal.
  int JournalStartDay = 1;
  int JournalEndDay = 31;
  int JournalFirstLine = 1;
  int JournalNoPriorLine = 0;
  double JournalRangeDebit = 0;
  double JournalRangeCredit = 0;

  AccountNames LineAccountNames;  // the names the lines' LineSubText numbers stand for
  // The work tables of the picks (made at the first pick).
  std::shared_ptr<PickTables> PickWorkTables;
  PickTables& pickTables();

  // Printing.
  double PrintLineHeight = 285;                 // body row of the ruled pages, in twips
  double PrintedDebitTotal = 0;                 // amounts printed since the first line (detail ledger:
  double PrintedCreditTotal = 0;                // since the last month total)
  QString Level1AccountCode, Level1AccountName;  // the parents of the account printed
  QString Level2AccountCode, Level2AccountName;
  int PrintAllIndex = 0;                        // chooser row being printed; 1 for a single printout
  double JournalDayDebit = 0;                   // the journal's day in progress
  double JournalDayCredit = 0;
  double JournalMonthDebit = 0;                 // its month in progress
  double JournalMonthCredit = 0;
  double JournalRunDebit = 0;                   // since its first printed month
  double JournalRunCredit = 0;
  int JournalCutOff = 0;                        // -1 once it stopped at the end day
  double ItemMonthDebit = 0;                    // the item ledger's month in progress
  double ItemMonthCredit = 0;

  const LedgerLine& line(int n) const { return Lines[size_t(n)]; }
  const QString& subText(int n) const { return LineAccountNames.of(*this, line(n).LineSubText); }
  // Chart record of account entry e and its texts (ListCodes(e), ListNames(e)).
  const char* entryRecord(int e) const { return ChooserChart.record(ChooserAccountRecord[size_t(e)]); }
  QString entryCode(int e) const { return chartCode(entryRecord(e)); }
  QString entryName(int e) const { return chartName(entryRecord(e)); }
  LedgerLine& line(int n) { return Lines[size_t(n)]; }
  // Starts an empty ledger with the opening balance in line 0.
  void startLines(double opening);
  // Appends a line at LineCount; the element after it stays zero.
  LedgerLine& appendLine();
  // Empties the line tables and the totals (the ledger page's exit).
  void clearLines();
};

// Which lines of the month read belong to the ledger.
struct Selection {
  int command = 0;
  QByteArray code;  // 42, 44, 45: the account code, trimmed; 412, 414: the 4-byte unit or item code
};
Selection selectionOf(int command, const QString& selectedCode);

// bkc: appends the lines of the chosen account of the month read (year and month given).
void bkc(LedgerState& s, const MonthLines& month, const Selection& sel, int month_);
// The month's voucher lines grouped by account code (trimmed), each group in posting order: read once,
// it serves the ledgers of every account of the month.
class LinesByAccount {
 public:
  explicit LinesByAccount(const MonthLines& month);
  // The records of the account's lines in posting order; none when it has none.
  std::span<const char* const> of(const QByteArray& code) const;
  // True when an amount of the month's lines is not a finite number.
  bool damagedAmounts() const { return damaged_; }

 private:
  bool damaged_;                      // the month's lines hold a damaged amount
  KeyNumbers groupOfCode_;            // by the code trimmed, padded to 8 bytes: its group, 1 ..
  std::vector<int> starts_;           // group g is records_[starts_[g] .. starts_[g + 1])
  std::vector<const char*> records_;  // the groups one after another
};
void bkc(LedgerState& s, const LinesByAccount& month, const Selection& sel, int month_);

// bki: appends the lines of the chosen unit (412) or item (414).
void bki(LedgerState& s, const MonthLines& month, const Selection& sel, int year, int month_);

// The computations of the pick (after the chooser has set the selection and the opening amounts):
// the ledger of the month in use and, where it runs on, of the following months; afterwards the
// month in use and its files are exactly as before, also when a following month's file fails
// (FileError, thrown on once the month in use is back).
void computeGeneralLedger(LedgerState& s);

// The charts a general ledger reads: the month in use and the months it runs on through (up to the
// latest, stopping before a January), each read once, with the first record of each of the accounts
// asked for. The month in use is given back as it was.
struct ChartMonth {
  int year = 0, month = 0;
  // The first record of each account asked for that the chart holds: its number and its bytes.
  struct Account {
    quint64 key = 0;  // the code, trimmed and padded to 8 bytes
    int record = 0;
    std::array<char, AccountRecord::Length> bytes;
  };
  std::vector<Account> accounts;  // by key
  // The first record of the account (one of those asked for), or nullptr.
  const char* account(const QByteArray& code) const;
};
std::vector<ChartMonth> readGeneralLedgerMonths(LedgerState& s, const QStringList& codes);
// The general ledger of SelectedAccountCode from the charts read: two lines a month, from the
// month in use on.
void generalLedgerLines(LedgerState& s, const std::vector<ChartMonth>& months);
// The detail ledger of SelectedAccountCode over the month in use alone, from its lines by account.
void computeDetailLedgerOfMonth(LedgerState& s, const LinesByAccount& month);
void computeDetailLedger(LedgerState& s, bool continuous);
void computeJournal(LedgerState& s, bool continuous);
void computeAuxiliaryLedger(LedgerState& s, int command, bool continuous);

// The journal's day range from the two answers of the input boxes (month in use only).
void setJournalDays(LedgerState& s, const QString& startAnswer, const QString& endAnswer);
// Two journal lines of one day: the same accounting month, voucher month and day.
bool sameJournalDay(const LedgerLine& a, const LedgerLine& b);
// key(i) of the journal: voucher month x 100 + day.
inline int journalKey(const LedgerLine& l) { return l.LineVoucherMonth * 100 + l.LineDay; }
// A journal line of the month in use is shown when it lies within the chosen range.
bool journalLineShown(const LedgerState& s, int n);

}  // namespace ledger
