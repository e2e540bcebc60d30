#pragma once
// The ledgers of one account, unit or item: the line tables that the ledger page shows and prints,
// the appenders bkc and bki that take a month's voucher lines in posting order, and the computation
// of the general ledger, detail ledger, journal and auxiliary ledgers over the month in use and,
// when asked, the following months. Plain functions over the open files and the global state, so
// that tests and benchmarks run them without the window.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gbk.h"
#include "store/code_key.h"
#include "store/record_bytes.h"

namespace ledger {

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
  std::array<char, N> bytes{};
  unsigned char size = 0;  // bytes used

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
  // The first `characters` characters of the text, as text().left(characters) gives them.
  QString first(int characters) const { return text().left(characters); }
  std::string_view view() const { return {bytes.data(), size}; }
  // True when the text is exactly the given GBK bytes.
  bool is(const QByteArray& gbkText) const { return view() == std::string_view(gbkText.constData(), size_t(gbkText.size())); }
  bool operator==(const FieldText& other) const { return view() == other.view(); }
};

// One line of a ledger. Line 0 holds only the opening balance (LineBalance). LedgerLine{} is the
// empty line (all zero).
struct LedgerLine {
  double LineDebit = 0;
  double LineCredit = 0;
  double LineBalance = 0;     // running balance after the line, debit positive
  FieldText<28> LineSummary;  // all 28 characters of the voucher line, or a totals text
  FieldText<8> LineCategory;  // as stored; category() trims it
  FieldText<8> LineSubText;   // auxiliary ledgers: the line's account code as stored; its name is subText
  int16_t LinePeriodYear = 0;     // year of the month read (auxiliary ledgers)
  int16_t LinePeriodMonth = 0;    // month read; the general ledger's month of its own lines
  int16_t LineVoucherMonth = 0;   // the voucher's month, the month read when it has none
  int16_t LineDay = 0;
  int16_t LineVoucherNumber = 0;  // 0 on totals lines

  QString category() const;
  QString summary() const { return LineSummary.text(); }
};

using LineTable = std::vector<LedgerLine>;

// The texts of the totals lines.
QString monthTotalText();       // "    本月合计"
QString cumulativeText();       // "    累    计"
QString monthMovementText();    // "    本月发生"
// The same as stored in a line's summary.
const QByteArray& monthTotalBytes();
const QByteArray& cumulativeBytes();
const QByteArray& monthMovementBytes();

// An account code field (8 bytes) without its outer blanks, as GBK bytes.
std::string_view codeBytes(const char* field);
// The texts of a chart record as the chooser lists them: the code without outer blanks; the first 11
// characters of the name, trimmed.
QString chartCode(const char* zhRecord);
QString chartName(const char* zhRecord);

// One month's voucher lines as the ledgers take them: the posting order (PostingOrderRecords) and the lines of
// the records a ledger takes. The month in use's are taken from the records the chooser holds, a following
// month's as a run on reads it (the open PZ, #2), each into the same tables.
struct MonthEntries {
  std::vector<int> order;   // order[k], k = 1 .. n: the record read k-th (PostingSequence of record k)
  std::vector<int> lineOf;  // by record: its line in `lines`, -1 when not taken
  LineTable lines;
  bool holdsEntry = false;  // a record of the month is not blank
};

struct LedgerState;

// Names of the chooser's accounts by code, for the account column of the auxiliary ledgers: the first
// entry with the code gives its name (ListNames of it); an account not listed has the empty name. Each
// name is decoded the first time it is asked for.
class AccountNames {
 public:
  // Starts afresh on the chooser's entries.
  void build(const LedgerState& s);
  const QString& of(const LedgerState& s, const FieldText<8>& code) const;

 private:
  QHash<CodeKey, int> entryOfCode_;  // the code: its first entry
  mutable std::vector<std::optional<QString>> names_;  // by entry, from the first time asked for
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
  QHash<CodeKey, int> ChartRecordOfCode;  // the first chart record of each code (33, 44, 45: of those the titles name)

  // The ledger picked.
  QString SelectedAccountTitle;
  QString ChosenWholeName;  // 412, 414: the unit's or item's name as stored, for the printout's name
  double LedgerOpeningBalance = 0;  // debit positive
  double LedgerOpeningCredit = 0;
  double LedgerCumulativeDebit = 0;  // the account's amounts from the start of the year
  double LedgerCumulativeCredit = 0;
  double ItemCumulativeDebitChosen = 0;  // 414: the item's amounts from the start of the year
  double ItemCumulativeCreditChosen = 0;
  QString ChosenUnitAddress, ChosenUnitBank, ChosenUnitBankAccount;  // 412, as stored

  // Line table: lines 1 .. LineCount - 1 after line 0; the line after the last is the end marker (all zero).
  LineTable Lines = LineTable(1);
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

  AccountNames LineAccountNames;  // the names the lines' LineSubText codes stand for
  RecordBytes MonthInUse;         // 44, 45, 412, 414: the month's voucher lines, from the chooser's opening to its exit
  MonthEntries Entries;           // the month whose lines a pick (or print-all) is taking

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

  const LedgerLine& line(int n) const { return Lines[size_t(n < 1 ? 0 : n)]; }
  const QString& subText(int n) const { return LineAccountNames.of(*this, line(n).LineSubText); }
  // Chart record of account entry e and its texts (ListCodes(e), ListNames(e)).
  const char* entryRecord(int e) const { return ChooserChart.record(ChooserAccountRecord[size_t(e)]); }
  QString entryCode(int e) const { return chartCode(entryRecord(e)); }
  QString entryName(int e) const { return chartName(entryRecord(e)); }
  // Starts an empty ledger with the opening balance in line 0.
  void startLines(double opening);
  // Appends an empty line at LineCount; the element after it stays zero.
  LedgerLine& appendLine();
  // Appends a voucher line: its running balance after the line before it, and the ledger's totals.
  void appendEntry(const LedgerLine& entry);
  // Empties the line tables and the totals (the ledger page's exit); their room stays for the next pick.
  void clearLines();
};

// Which lines of a month belong to the ledger.
struct Selection {
  int command = 0;
  QByteArray code;  // 42, 44, 45: the account code, trimmed; 412, 414: the 4-byte unit or item code
  bool everyAccount = false;  // 44: the lines of every account (print-all)
  // True when the voucher line record belongs to the ledger: 44 and 45 by its account code trimmed, 412
  // and 414 by its sub-ledger kind ("x" a unit, "z" an item) and its 4-byte code.
  bool picks(const char* pzRecord) const;
  // 42, 44, 45: the account code as a key.
  CodeKey key() const { return CodeKey::at(code.constData(), int(code.size())); }
};
Selection selectionOf(int command, const QString& selectedCode);

// Reads the month in use's voucher lines for the picks of the chooser (its activation), noting the first
// damaged amount; nothing is held when the file is not open.
void holdMonthInUse(LedgerState& s);

// bkc: appends the lines of the chosen account of the month read (the open PZ; the month given) in
// posting order; LedgerHasEntries -1 when it appended one. Returns whether the month holds an entry.
bool bkc(LedgerState& s, const Selection& sel, int month);
// bki: appends the lines of the chosen unit (412) or item (414) of the month read (year and month given).
bool bki(LedgerState& s, const Selection& sel, int year, int month);

// The month in use's lines of every account, for the detail ledgers of print-all: taken once into Entries as a
// pick takes one account's, and walked once in posting order into each account's, by its code (trimmed).
using LinesByAccount = QHash<CodeKey, std::vector<int>>;  // lines of Entries, in posting order
LinesByAccount takeLinesOfEveryAccount(LedgerState& s);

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
  QHash<CodeKey, QByteArray> accounts;  // by the code: its first record's bytes
  // The first record of the account (one of those asked for), or nullptr.
  const char* account(const CodeKey& code) const;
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
