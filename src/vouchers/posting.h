#pragma once
// Posting of the month's voucher lines into the accounts, and the table of the accounts that
// voucher lines may use (the leaf accounts of the chart). Both work on the open files of the
// accounting month in use: ZH (file 1) and PZ (file 2).
#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "store/account_record.h"
#include "store/voucher_line_record.h"

struct PostableChart;

// One text column of the postable-account table: entry k for k in 1 .. PostableCount - 1, a null text for
// any other k. A table built from ZH's bytes makes an entry's text the first time it is asked for (a
// window shows and picks few of them) and keeps it; the others are made whole.
class PostableColumn {
 public:
  enum Kind { Code, Name, Flag, Ledger, Detail };
  explicit PostableColumn(Kind kind) : kind_(kind) {}
  const QString& operator[](size_t k) const;
  size_t size() const { return texts_.size(); }

  // For the builders: the column made ready for `count` - 1 entries in `size` slots, its strings kept for
  // their storage; with a chart, entries are made from it when asked for, else set through text().
  void open(int count, size_t size, std::shared_ptr<const PostableChart> chart);
  QString& text(size_t k) { return texts_[k]; }

 private:
  Kind kind_;
  int count_ = 1;
  mutable std::vector<QString> texts_;
  mutable std::vector<char> made_;
  std::shared_ptr<const PostableChart> chart_;
};

// The postable-account table, entries 1 .. PostableCount - 1 (entry 0 unused); rebuilt by an3b.
struct PostableTable {
  PostableColumn CodeTable{PostableColumn::Code};            // the account code, trimmed
  PostableColumn NameTable{PostableColumn::Name};            // display name: level-1 name, "-", the names below it
  PostableColumn PostableKind{PostableColumn::Flag};         // the account's ManagedFlag: "x", "z" or blank
  std::vector<int> PostableRecord;                           // its record number in ZH
  PostableColumn PostableLedgerName{PostableColumn::Ledger};  // the name of its level-1 account
  PostableColumn PostableDetailName{PostableColumn::Detail};  // the names below level 1
  int PostableCount = 1;
  // The chart it was built from when read from ZH's bytes with plain codes (else null).
  std::shared_ptr<const PostableChart> chart;
  void clear();
};
PostableTable& postable();

// Positions (0-based) of the leaf accounts (those without sub-accounts) among the trimmed codes of a
// chart, in record order. The chart is in code order, so an account is a level-1 parent when the
// account right after it shares its first 3 characters, and a level-2 parent when it shares its
// first 5; each scan skips the parent's sub-accounts. Codes are QStrings (or views of them), or the GBK bytes of the
// code fields (std::string_view), whose first characters `head` counts in GBK characters.
// PackedCode holds such bytes as one word, for charts read field by field.
template <class Code>
std::vector<int> leafPositions(std::vector<Code> codes);
// The GBK bytes of a code of at most 8 bytes, the first in the lowest byte, zero after the last.
struct PackedCode {
  std::uint64_t bytes = 0;
  int size = 0;
};
extern template std::vector<int> leafPositions(std::vector<QString> codes);
extern template std::vector<int> leafPositions(std::vector<QStringView> codes);
extern template std::vector<int> leafPositions(std::vector<std::string_view> codes);
extern template std::vector<int> leafPositions(std::vector<PackedCode> codes);
// Codes or heads of codes equal (short texts compared in place).
inline bool sameCode(QStringView a, QStringView b) { return a == b; }
inline bool sameCode(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
// The first `characters` characters of a code.
QStringView codeHead(QStringView code, int characters);
// An account code field without its outer blanks, as Trim of the decoded field gives it (a blank byte is
// never part of a double-byte character).
QString trimmedCode(std::string_view field);
inline std::string_view codeHead(std::string_view code, int characters) {
  size_t at = 0;
  for (int c = 0; c < characters && at < code.size(); ++c) at += static_cast<unsigned char>(code[at]) >= 0x80 ? 2 : 1;
  return code.substr(0, at < code.size() ? at : code.size());
}
// A code field (8 bytes) without its outer blanks as one word (a blank byte is never part of a
// double-byte character).
PackedCode packedCode(const char* field);
inline bool sameCode(PackedCode a, PackedCode b) { return a.bytes == b.bytes && a.size == b.size; }
inline PackedCode codeHead(PackedCode code, int characters) {
  int at = 0;
  if (characters > 0 && characters <= 8 && characters <= code.size && (code.bytes & (0x8080808080808080ull >> (64 - 8 * characters))) == 0)
    at = characters;  // all ASCII
  else
    for (int c = 0; c < characters && at < code.size; ++c) at += (code.bytes >> (8 * at) & 0x80) ? 2 : 1;
  const int size = at < code.size ? at : code.size;
  return {size >= 8 ? code.bytes : code.bytes & ((std::uint64_t(1) << (8 * size)) - 1), size};
}

// Builds the postable-account table from ZH.
void an3b();
// Posts every PZ line of the month into ZH: month amounts, closing balances, parents' sums and
// openings, and the posting order in PZ. Runs after an3b on the same files. It finds the postable
// accounts in ZH itself, so a table left from another chart does no harm.
void an3a();

// ---- The same work on records held in memory (accounts[i - 1] is ZH record i, lines[r - 1] is
// PZ record r), for the month close and the benchmarks. ----

// The postable-account table of a chart. The vectors hold at least 1801 entries, more when the
// chart has more leaf accounts.
PostableTable buildPostableTable(const std::vector<AccountRecord>& accounts);

// What the table takes from each account of a chart, in record order: the code trimmed, the first 11
// characters of the name trimmed, the managed flag trimmed.
struct ChartText {
  std::vector<QString> codes, names, flags;

  explicit ChartText(size_t accounts = 0) {
    codes.reserve(accounts);
    names.reserve(accounts);
    flags.reserve(accounts);
  }
  void add(const QString& code, const QString& name, const QString& managedFlag);
};
// The texts of ZH records 1 .. accounts from their bytes, read in one transfer.
ChartText chartTextOf(const QByteArray& zhBytes, int accounts);
PostableTable buildPostableTable(const ChartText& text);
// The accounts without sub-accounts of a chart, in record order: the record number and the display
// name of the table (NameTable), without the table's other columns.
struct PostableAccount {
  int record = 0;
  QString name;
};
std::vector<PostableAccount> postableAccounts(const ChartText& text);

// What the posting reads of a voucher line.
struct PostingLine {
  int VoucherDay = 0;
  int VoucherMonth = 0;  // as stored: 0 counts as the month in use
  int VoucherNumber = 0;
  QString AccountCode;   // trimmed
  double Debit = 0;
  double Credit = 0;
  static PostingLine of(const VoucherLineRecord& r);
};

// Posts the lines into the chart: month amounts and closing balances of every account, the
// parents' sums and net openings. Lines on accounts that are not postable are not posted. Touches
// no flag and no other field. Returns the posting order: entry r - 1 is the record number of the
// line that comes r-th, i.e. the PostingSequence of record r.
std::vector<int> postMonth(std::vector<AccountRecord>& accounts, const std::vector<PostingLine>& lines,
                           int currentMonth);
// The same for whole voucher lines; also sets every line's PostingSequence.
void postMonth(std::vector<AccountRecord>& accounts, std::vector<VoucherLineRecord>& lines, int currentMonth);
