#include "vouchers/posting.h"

#include <QHash>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "common/key_numbers.h"
#include "common/numbers.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"

namespace {

// The window's tables hold 1800 accounts; a larger chart gets larger tables.
constexpr int TableEntries = 1801;

// Code widths of a level-1 and a level-2 account.
constexpr int Level1Width = 3;
constexpr int Level2Width = 5;

}  // namespace

QStringView codeHead(QStringView code, int characters) { return code.left(characters); }

QString trimmedCode(std::string_view field) {
  size_t from = 0, to = field.size();
  while (from < to && field[from] == ' ') ++from;
  while (to > from && field[to - 1] == ' ') --to;
  return gbk::decode(field.data() + from, int(to - from));
}

namespace {
// `to` made `size` characters long for writing, in its own storage when that holds them (a string shared
// with another is never written: it gets storage of its own).
QChar* reuseText(QString& to, qsizetype size) {
  if (to.isDetached() && to.capacity() >= size) {
    if (to.size() != size) to.resize(size);
  } else
    to = QString(size, Qt::Uninitialized);
  return to.data();
}

// `to` becomes `a`, "-" and `b`, in one allocation (none when its own storage holds them).
void joinWithDash(QString& to, QStringView a, QStringView b) {
  QChar* at = std::copy(a.begin(), a.end(), reuseText(to, a.size() + 1 + b.size()));
  *at++ = u'-';
  std::copy(b.begin(), b.end(), at);
}
}  // namespace

namespace {
bool isEmpty(QStringView code) { return code.isEmpty(); }
bool isEmpty(std::string_view code) { return code.empty(); }
bool isEmpty(PackedCode code) { return code.size == 0; }
}  // namespace


template <class Code>
std::vector<int> leafPositions(std::vector<Code> codes) {
  const int n = int(codes.size());
  for (int width : {Level1Width, Level2Width}) {
    if (n == 0) break;
    // Each code's head is taken once: `head` is that of codes[i].
    auto head = codeHead(codes[0], width);
    int i = 0;
    while (i < n - 1) {
      auto next = codeHead(codes[size_t(i) + 1], width);
      if (!sameCode(head, next)) {
        head = next;
        ++i;
        continue;
      }
      int j = i + 2;
      for (; j < n; ++j) {
        next = codeHead(codes[size_t(j)], width);
        if (!sameCode(next, head)) break;
      }
      codes[size_t(i)] = Code();
      head = next;
      i = j;
    }
  }
  std::vector<int> leaves;
  leaves.reserve(size_t(n));
  for (int i = 0; i < n; ++i)
    if (!isEmpty(codes[size_t(i)])) leaves.push_back(i);
  return leaves;
}
template std::vector<int> leafPositions(std::vector<QString> codes);
template std::vector<int> leafPositions(std::vector<QStringView> codes);
template std::vector<int> leafPositions(std::vector<std::string_view> codes);
template std::vector<int> leafPositions(std::vector<PackedCode> codes);

namespace {

// A balance on the side of its sign; a balance of 0 to the cent has both sides 0.
void setBalance(double balance, double& debit, double& credit) {
  const long long cents = ToCents(balance);
  debit = cents > 0 ? balance : 0.0;
  credit = cents < 0 ? -balance : 0.0;
}

// A debit and a credit sum netted onto one side.
void netOnOneSide(double debitSum, double creditSum, double& debit, double& credit) {
  const long long cents = ToCents(debitSum - creditSum);
  debit = cents > 0 ? debitSum - creditSum : 0.0;
  credit = cents < 0 ? creditSum - debitSum : 0.0;
}

// The amounts that posting writes: opening, month and closing, each a debit and a credit.
struct Amounts {
  double openingDebit, openingCredit, monthDebit, monthCredit, closingDebit, closingCredit;
};

// A debit and a credit as the two lanes of one vector, added to others lane by lane.
using AmountPair = double __attribute__((vector_size(16)));

// The debit and the credit of a voucher line, which lie side by side in its record (Debit, then
// Credit); a damaged amount (NaN, infinity) reads as 0, as codec::getDouble reads it.
AmountPair amountsOf(const char* record) {
  static_assert(VoucherLineRecord::At::Credit == VoucherLineRecord::At::Debit + 8);
  using Bits = std::int64_t __attribute__((vector_size(16)));
  AmountPair amounts;
  std::memcpy(&amounts, record + VoucherLineRecord::At::Debit, sizeof amounts);  // little-endian, as the files
  const AmountPair size = AmountPair(Bits(amounts) & std::numeric_limits<std::int64_t>::max());  // sign bit off
  return AmountPair(Bits(amounts) & (size <= std::numeric_limits<double>::max()));  // a lane is all ones when finite
}

// Keys of account codes: two codes get the same key exactly when their trimmed texts are equal. A code
// of plain ASCII (every code in practice) is its own key, its bytes without the outer blanks padded
// with blanks to 8 bytes, so the posting compares codes without decoding them; any other code gets a
// number of its own (top bit set) the first time its text is seen.
class CodeKeys {
 public:
  // A code field of 8 bytes as stored.
  std::uint64_t ofField(const char* field) {
    std::uint64_t raw;
    std::memcpy(&raw, field, sizeof raw);  // the platform is little-endian: the first byte is the lowest
    if ((raw & HighBits) == 0) return withoutLeadingBlanks(raw);
    return ofText(Trim(gbk::decode(field, 8)));
  }
  // A trimmed code.
  std::uint64_t ofText(const QString& code) {
    if (code.size() <= 8 && std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
      std::uint64_t key = Blanks;
      for (qsizetype i = 0; i < code.size(); ++i) {
        key &= ~(std::uint64_t(0xFF) << (8 * i));
        key |= std::uint64_t(code[i].unicode()) << (8 * i);
      }
      return key;
    }
    auto it = others_.constFind(code);
    if (it == others_.cend()) it = others_.insert(code, Other | std::uint64_t(others_.size()));
    return it.value();
  }

 private:
  static constexpr std::uint64_t HighBits = 0x8080808080808080ull, Blanks = 0x2020202020202020ull,
                                 Other = 0x8000000000000000ull;
  // Trailing blanks are the padding already; leading ones are dropped and the rest padded.
  static std::uint64_t withoutLeadingBlanks(std::uint64_t raw) {
    int lead = 0;
    while (lead < 8 && ((raw >> (8 * lead)) & 0xFF) == ' ') ++lead;
    if (lead == 0) return raw;
    if (lead == 8) return Blanks;
    return raw >> (8 * lead) | Blanks << (64 - 8 * lead);
  }
  QHash<QString, std::uint64_t> others_;
};

// The chart as the posting sees it, in record order. Codes are trimmed: decoded texts, or the bytes
// of the code fields as one word (PackedCode) when every code of the chart is plain ASCII.
template <class Code>
struct Chart {
  std::vector<Code> codes;
  std::vector<Amounts> amounts;
  std::vector<int> leaves;  // positions of the postable accounts
  KeyNumbers leafWithKey;   // key of a code -> index into leaves + 1 (the first such leaf)
  // The month totals of each postable account (entry k + 1 for leaves[k]), added in file order; entry 0
  // takes the lines of accounts that are not postable, so that no line needs a test.
  std::vector<AmountPair> totals;

  // `keyOf(i)`: the key of the code at position i.
  template <class KeyOf>
  void findLeaves(KeyOf keyOf) {
    leaves = leafPositions(codes);
    indexLeaves(keyOf);
  }
  // The same with `leaves` known.
  template <class KeyOf>
  void indexLeaves(KeyOf keyOf) {
    leafWithKey.reserve(2 * int(leaves.size()));  // a fifth of the slots used: most look-ups take one probe
    for (size_t k = 0; k < leaves.size(); ++k) leafWithKey.insert(keyOf(size_t(leaves[k])), int(k) + 1);
    totals.assign(leaves.size() + 1, AmountPair{0, 0});
  }
  // The entry of totals of a code's key.
  int totalOf(std::uint64_t key) const { return leafWithKey.find(key); }
};

// Sums the sub-accounts of each parent at one level into the parent: opening and closing netted,
// month amounts gross. At level 2 the summed sub-accounts are marked, and the level-1 roll-up
// leaves marked accounts out, since their level-2 parent already holds them.
template <class Code>
void rollUp(Chart<Code>& chart, int width, std::vector<char>& inLevel2Parent) {
  const bool level2 = width == Level2Width;
  const std::vector<Code>& codes = chart.codes;
  const int n = int(codes.size());
  int i = 0;
  while (i < n - 1) {
    const Code& parent = codes[size_t(i)];
    if (!sameCode(parent, codeHead(codes[size_t(i) + 1], width))) {
      ++i;
      continue;
    }
    Amounts s{0, 0, 0, 0, 0, 0};
    int j = i + 1;
    for (; j < n && sameCode(codeHead(codes[size_t(j)], width), parent); ++j) {
      if (!level2 && inLevel2Parent[size_t(j)]) continue;
      const Amounts& sub = chart.amounts[size_t(j)];
      s.openingDebit += sub.openingDebit;
      s.openingCredit += sub.openingCredit;
      s.monthDebit += sub.monthDebit;
      s.monthCredit += sub.monthCredit;
      s.closingDebit += sub.closingDebit;
      s.closingCredit += sub.closingCredit;
      if (level2) inLevel2Parent[size_t(j)] = 1;
    }
    Amounts& p = chart.amounts[size_t(i)];
    netOnOneSide(s.openingDebit, s.openingCredit, p.openingDebit, p.openingCredit);
    p.monthDebit = s.monthDebit;
    p.monthCredit = s.monthCredit;
    netOnOneSide(s.closingDebit, s.closingCredit, p.closingDebit, p.closingCredit);
    i = j;
  }
}

// Month amounts and closing balances of every account from the month totals of the postable
// accounts, then the parents' sums.
template <class Code>
void postAmounts(Chart<Code>& chart) {
  for (Amounts& a : chart.amounts) a.monthDebit = a.monthCredit = a.closingDebit = a.closingCredit = 0.0;
  for (size_t k = 0; k < chart.leaves.size(); ++k) {
    Amounts& a = chart.amounts[size_t(chart.leaves[k])];
    const AmountPair month = chart.totals[k + 1];
    setBalance(a.openingDebit - a.openingCredit + month[0] - month[1], a.closingDebit, a.closingCredit);
    a.monthDebit = month[0];
    a.monthCredit = month[1];
  }
  std::vector<char> inLevel2Parent(chart.codes.size(), 0);
  rollUp(chart, Level2Width, inLevel2Parent);
  rollUp(chart, Level1Width, inLevel2Parent);
}

// A line's place in the posting order.
struct OrderEntry {
  int month;  // 0 already read as the month in use
  int day;
  int number;
  std::int64_t date() const { return std::int64_t(month) * 100 + day; }
};

// The lines of a month in file order, taken as runs of consecutive lines in the same place (a voucher's
// lines, as a rule). A run's lines follow each other in the posting order in file order, so the order
// is found for the runs rather than for every line.
class OrderRuns {
  struct Run {
    std::uint64_t fields;  // month, day and number, 16 bits each
    int first;
  };

 public:
  OrderRuns(int lines, int currentMonth)
      : runs_(std::make_unique_for_overwrite<Run[]>(size_t(std::max(lines, 0)))),
        lines_(std::max(lines, 0)),
        currentMonth_(currentMonth) {}
  // Takes the lines of a loop, keeping what it needs of the runs in registers meanwhile; finish() hands
  // them back.
  class Adder {
   public:
    explicit Adder(OrderRuns& runs) : runs_(runs), at_(runs.runs_.get() + runs.size_), last_(runs.last_) {}
    // The next line in file order, record `record` (the lines come as records 1 .. lines, each once), with
    // its month, day and number as stored. It is written as a new run, which counts only when its fields
    // differ from the line before (no branch: runs change at random).
    void operator()(std::int16_t month, std::int16_t day, std::int16_t number, int record) {
      const std::uint64_t key = std::uint64_t(std::uint16_t(month)) << 32 | std::uint64_t(std::uint16_t(day)) << 16 |
                                std::uint16_t(number);
      const bool next = key != last_;
      *at_ = {key, record};
      at_ += int(next);
      last_ = key;
    }
    void finish() {
      runs_.last_ = last_;
      runs_.size_ = int(at_ - runs_.runs_.get());
    }

   private:
    OrderRuns& runs_;
    Run* at_;  // where the next run goes
    std::uint64_t last_;
  };
  int size() const { return size_; }
  // Run i (from 0): its place (month 0 read as the month in use), its first record and the record after
  // its last.
  OrderEntry place(int i) const {
    const std::uint64_t key = runs_[size_t(i)].fields;
    const int month = std::int16_t(key >> 32);
    return {month == 0 ? currentMonth_ : month, std::int16_t(key >> 16), std::int16_t(key)};
  }
  int first(int i) const { return runs_[size_t(i)].first; }
  int end(int i) const { return i + 1 < size_ ? runs_[size_t(i) + 1].first : lines_ + 1; }

 private:
  std::unique_ptr<Run[]> runs_;
  std::uint64_t last_ = ~std::uint64_t(0);  // the fields of no line
  int size_ = 0, lines_, currentMonth_;
};

// The posting order when every month lies in 0 .. 12 and every day in 0 .. 99 (no month damaged), into
// `order`; false, with `order` untouched, otherwise. Each date (month * 100 + day) is then one day: the
// runs are counted into their dates, then each date's runs put in order of number and file order as
// one key each.
bool plainPostingOrder(const OrderRuns& runs, std::vector<int>& order) {
  constexpr int Dates = 1300;
  const int n = runs.size();
  std::vector<int> end(Dates + 1, 0);
  const auto dates = std::make_unique_for_overwrite<std::uint16_t[]>(size_t(n));
  for (int i = 0; i < n; ++i) {
    const OrderEntry e = runs.place(i);
    if (unsigned(e.day) > 99 || unsigned(e.month) > 12) return false;
    dates[size_t(i)] = std::uint16_t(e.date());
    ++end[size_t(dates[size_t(i)]) + 1];
  }
  for (size_t d = 1; d < end.size(); ++d) end[d] += end[d - 1];
  // Number (made unsigned) above, run below: within a date the keys sort as the order.
  const auto keys = std::make_unique_for_overwrite<std::uint64_t[]>(size_t(n));
  for (int i = 0; i < n; ++i)
    keys[size_t(end[dates[size_t(i)]]++)] = std::uint64_t(runs.place(i).number + 0x80000000LL) << 32 | std::uint64_t(i);
  // end[d] is now where date d's runs end; they usually stand in number order already.
  for (int d = 0, from = 0; d < Dates; ++d) {
    const int to = end[size_t(d)];
    std::uint64_t *a = keys.get() + from, *b = keys.get() + to;
    if (to - from > 1 && !std::is_sorted(a, b)) std::sort(a, b);
    from = to;
  }
  // Each run's records go out as 8 in a row, of which as many stay as it has: runs are short, so that
  // as a rule no branch depends on a run's length.
  constexpr int Row = 8;  // the room order has beyond its records
  order.resize(order.size() + Row);
  size_t at = 0;
  for (int k = 0; k < n; ++k) {
    const int i = int(keys[size_t(k)] & 0xFFFFFFFFu);
    const int from = runs.first(i), to = runs.end(i);
    int* out = order.data() + at;
    for (int j = 0; j < Row; ++j) out[j] = from + j;
    for (int r = from + Row; r < to; ++r) out[r - from] = r;
    at += size_t(to - from);
  }
  order.resize(order.size() - Row);
  return true;
}

// The posting order: by month and day, then voucher number, then file order. Returns the record
// numbers in that order.
std::vector<int> postingOrder(const OrderRuns& runs) {
  const int n = runs.size() == 0 ? 0 : runs.end(runs.size() - 1) - 1;
  std::vector<int> order;
  order.reserve(size_t(n) + 8);  // room for plainPostingOrder's rows
  order.resize(size_t(n));
  if (n == 0) return order;
  if (plainPostingOrder(runs, order)) return order;
  // A damaged month: the lines one by one.
  std::vector<OrderEntry> lines(static_cast<size_t>(n));
  for (int i = 0; i < runs.size(); ++i)
    for (int r = runs.first(i), to = runs.end(i); r < to; ++r) lines[size_t(r - 1)] = runs.place(i);
  // The lines with their record numbers, put in order in place.
  struct Placed {
    OrderEntry line;
    int record;
  };
  std::vector<Placed> placed(static_cast<size_t>(n));

  // By month * 100 + day, stably: a counting sort when the dates lie close together (always,
  // unless a month is damaged), else a merge sort.
  std::int64_t first = lines[0].date(), last = first;
  for (const OrderEntry& e : lines) {
    first = std::min(first, e.date());
    last = std::max(last, e.date());
  }
  if (last - first < 65536) {
    std::vector<int> start(size_t(last - first) + 2, 0);
    for (const OrderEntry& e : lines) ++start[size_t(e.date() - first) + 1];
    for (size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
    for (int r = 1; r <= n; ++r) {
      const OrderEntry& e = lines[size_t(r - 1)];
      placed[size_t(start[size_t(e.date() - first)]++)] = {e, r};
    }
  } else {
    for (int r = 1; r <= n; ++r) placed[size_t(r - 1)] = {lines[size_t(r - 1)], r};
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.line.date() < b.line.date(); });
  }

  // Then by number, stably, within each run of lines of the same month and day (the lines of a day
  // usually stand in number order already). A damaged day beyond 99 can give two dates the same
  // month * 100 + day; lines of different dates are never exchanged then.
  auto byNumber = [](const Placed& a, const Placed& b) { return a.line.number < b.line.number; };
  auto sameDay = [](const Placed& a, const Placed& b) { return a.line.month == b.line.month && a.line.day == b.line.day; };
  for (int a = 0, b = 0; a < n; a = b) {
    b = a + 1;
    while (b < n && sameDay(placed[size_t(b)], placed[size_t(a)])) ++b;
    const auto from = placed.begin() + a, to = placed.begin() + b;
    if (!std::is_sorted(from, to, byNumber)) std::stable_sort(from, to, byNumber);
  }
  for (int i = 0; i < n; ++i) order[size_t(i)] = placed[size_t(i)].record;
  return order;
}



// Reads the first `count` records of an open file in one transfer.
QByteArray readAll(int fileNo, int count) {
  if (count <= 0 || !files().isOpen(fileNo)) return {};
  return files().file(fileNo).readRange(1, count);
}

// Writes `count` records in one transfer; the last goes through the file's buffer, which then
// holds it, as after a record-by-record pass.
void writeAll(int fileNo, const QByteArray& bytes, int count, int length) {
  if (count <= 0 || !files().isOpen(fileNo)) return;
  const qsizetype lastAt = qsizetype(count - 1) * length;
  if (count > 1) files().file(fileNo).writeRange(1, QByteArray::fromRawData(bytes.constData(), lastAt));
  files().write(fileNo, count, bytes.mid(lastAt, length));
}

// Field offsets in the records.
using zh = AccountRecord::At;
using pz = VoucherLineRecord::At;

// Walks the accounts without sub-accounts of a chart (`leaves`, their positions from leafPositions) in
// record order: each(k, position, ledger, detail), k counted from 1, with the name of its level-1
// account (its own on level 1) and the names below level 1 (null on level 1), the first account of a
// code naming it.
std::vector<int> leavesOf(const ChartText& text) {
  return leafPositions(std::vector<QStringView>(text.codes.cbegin(), text.codes.cend()));
}

template <class Each>
void forEachPostable(const ChartText& text, const std::vector<int>& leaves, Each each) {
  const std::vector<QString>& codes = text.codes;
  const std::vector<QString>& names = text.names;
  QHash<QStringView, int> firstWithCode;
  for (size_t i = 0; i < codes.size(); ++i)
    if (codes[i].size() <= Level2Width && !firstWithCode.contains(codes[i])) firstWithCode.insert(codes[i], int(i));
  auto nameWithCode = [&](QStringView code) -> const QString& {
    static const QString none;
    const auto it = firstWithCode.constFind(code);
    return it == firstWithCode.cend() ? none : names[size_t(it.value())];
  };
  int k = 1;
  for (int i : leaves) {
    const QString& code = codes[size_t(i)];
    const QString& own = names[size_t(i)];
    if (code.size() <= Level1Width) {
      each(k, i, own, nullptr);
    } else if (code.size() <= Level2Width) {
      each(k, i, nameWithCode(QStringView(code).left(Level1Width)), &own);
    } else {
      QString detail;
      joinWithDash(detail, nameWithCode(QStringView(code).left(Level2Width)), own);
      each(k, i, nameWithCode(QStringView(code).left(Level1Width)), &detail);
    }
    ++k;
  }
}

// The display name of a postable account: its level-1 name, "-" and the names below it.
void joinName(QString& to, const QString& ledger, const QString* detail) {
  if (!detail)
    to = ledger;
  else
    joinWithDash(to, ledger, *detail);
}

// The table made ready for `count` - 1 entries, its strings kept for their storage; with a chart, the
// texts are made from it when asked for.
void openTable(PostableTable& t, int count, const std::shared_ptr<const PostableChart>& chart = nullptr) {
  const size_t size = size_t(std::max(count, TableEntries));
  for (PostableColumn* c : {&t.CodeTable, &t.NameTable, &t.PostableKind, &t.PostableLedgerName, &t.PostableDetailName})
    c->open(count, size, chart);
  t.PostableRecord.resize(size);
  t.chart = chart;
}

// The record numbers a longer table held before emptied, and the count set.
void closeTable(PostableTable& t, int count) {
  const size_t size = t.PostableRecord.size();
  for (size_t e = size_t(count); e < size_t(std::max(t.PostableCount, 1)) && e < size; ++e) t.PostableRecord[e] = 0;
  t.PostableCount = count;
}

// Fills the table from the texts of a chart. The strings the table held keep their storage where they
// can, so that building the table again, as every showing of the voucher window does, allocates little.
void fillPostableTable(const ChartText& text, PostableTable& t) {
  const std::vector<int> leaves = leavesOf(text);
  const int count = int(leaves.size()) + 1;
  openTable(t, count);
  forEachPostable(text, leaves, [&](int k, int i, const QString& ledger, const QString* detail) {
    t.CodeTable.text(size_t(k)) = text.codes[size_t(i)];
    t.PostableKind.text(size_t(k)) = text.flags[size_t(i)];
    t.PostableRecord[size_t(k)] = i + 1;
    t.PostableLedgerName.text(size_t(k)) = ledger;
    t.PostableDetailName.text(size_t(k)) = detail ? *detail : QString();
    joinName(t.NameTable.text(size_t(k)), ledger, detail);
  });
  closeTable(t, count);
}

PostableTable postableTableOf(const ChartText& text) {
  PostableTable t;
  t.clear();
  fillPostableTable(text, t);
  return t;
}

}  // namespace

void PostableTable::clear() {
  *this = PostableTable();  // the strings' storage freed
  openTable(*this, 1);
}

PostableTable& postable() {
  static PostableTable table = [] {
    PostableTable t;
    t.clear();
    return t;
  }();
  return table;
}

PostableTable buildPostableTable(const std::vector<AccountRecord>& accounts) {
  ChartText text(accounts.size());
  for (const AccountRecord& a : accounts) text.add(a.AccountCode, a.AccountName, a.ManagedFlag);
  return postableTableOf(text);
}

PostingLine PostingLine::of(const VoucherLineRecord& r) {
  return {r.VoucherDay, r.VoucherMonth, r.VoucherNumber, Trim(r.AccountCode), r.Debit, r.Credit};
}

std::vector<int> postMonth(std::vector<AccountRecord>& accounts, const std::vector<PostingLine>& lines,
                           int currentMonth) {
  Chart<QString> chart;
  for (const AccountRecord& a : accounts) {
    chart.codes.push_back(Trim(a.AccountCode));
    chart.amounts.push_back({a.OpeningDebit, a.OpeningCredit, 0, 0, 0, 0});
  }
  CodeKeys keys;
  chart.findLeaves([&](size_t i) { return keys.ofText(chart.codes[i]); });
  OrderRuns runs(int(lines.size()), currentMonth);
  OrderRuns::Adder addRun(runs);
  int record = 0;
  for (const PostingLine& l : lines) {
    chart.totals[size_t(chart.totalOf(keys.ofText(l.AccountCode)))] += AmountPair{l.Debit, l.Credit};
    addRun(std::int16_t(l.VoucherMonth), std::int16_t(l.VoucherDay), std::int16_t(l.VoucherNumber), ++record);
  }
  addRun.finish();
  postAmounts(chart);
  for (size_t i = 0; i < accounts.size(); ++i) {
    const Amounts& a = chart.amounts[i];
    AccountRecord& r = accounts[i];
    r.OpeningDebit = a.openingDebit;
    r.OpeningCredit = a.openingCredit;
    r.MonthDebit = a.monthDebit;
    r.MonthCredit = a.monthCredit;
    r.ClosingDebit = a.closingDebit;
    r.ClosingCredit = a.closingCredit;
  }
  return postingOrder(runs);
}

void postMonth(std::vector<AccountRecord>& accounts, std::vector<VoucherLineRecord>& lines, int currentMonth) {
  std::vector<PostingLine> posting;
  posting.reserve(lines.size());
  for (const VoucherLineRecord& r : lines) posting.push_back(PostingLine::of(r));
  const std::vector<int> order = postMonth(accounts, posting, currentMonth);
  for (size_t r = 0; r < lines.size(); ++r) lines[r].PostingSequence = order[r];
}

void ChartText::add(const QString& code, const QString& name, const QString& managedFlag) {
  codes.push_back(Trim(code));
  names.push_back(Trim(name.left(11)));
  flags.push_back(Trim(managedFlag));
}

ChartText chartTextOf(const QByteArray& zhBytes, int accounts) {
  using At = AccountRecord::At;
  const int n = std::clamp(accounts, 0, int(zhBytes.size() / AccountRecord::Length));
  const RecordBytes zh(QByteArray::fromRawData(zhBytes.constData(), qsizetype(n) * AccountRecord::Length),
                       AccountRecord::Length);
  ChartText text(static_cast<size_t>(n));
  // Flags and names repeat: each distinct field is decoded once.
  TextCache flags(TextCache::Trimmed);
  std::unordered_map<std::string_view, QString> shortNames;
  for (int k = 1; k <= n; ++k) {
    text.codes.push_back(trimmedCode(zh.field(k, At::AccountCode, 8)));
    const std::string_view name = zh.field(k, At::AccountName, 22);
    auto it = shortNames.find(name);
    if (it == shortNames.end()) it = shortNames.emplace(name, Trim(gbk::decode(name.data(), 22).left(11))).first;
    text.names.push_back(it->second);
    text.flags.push_back(flags.of(zh.field(k, At::ManagedFlag, 1)));
  }
  return text;
}

PostableTable buildPostableTable(const ChartText& text) { return postableTableOf(text); }

std::vector<PostableAccount> postableAccounts(const ChartText& text) {
  std::vector<PostableAccount> accounts;
  accounts.reserve(text.codes.size());
  forEachPostable(text, leavesOf(text), [&](int, int i, const QString& ledger, const QString* detail) {
    accounts.push_back({i + 1, QString()});
    joinName(accounts.back().name, ledger, detail);
  });
  return accounts;
}

PackedCode packedCode(const char* field) {
  std::uint64_t raw;
  std::memcpy(&raw, field, sizeof raw);  // the platform is little-endian: the first byte is the lowest
  const std::uint64_t notBlank = raw ^ 0x2020202020202020ull;  // a blank byte becomes 0
  if (notBlank == 0) return {};
  const int from = std::countr_zero(notBlank) / 8, size = 8 - from - std::countl_zero(notBlank) / 8;
  return {size == 8 ? raw : (raw >> (8 * from)) & ((std::uint64_t(1) << (8 * size)) - 1), size};
}

namespace {

// The code field of ZH record i + 1 as one word (the platform is little-endian, as the files).
std::uint64_t codeField(const QByteArray& zhBytes, int i) {
  return codec::getWord(zhBytes.constData() + qsizetype(i) * AccountRecord::Length + zh::AccountCode);
}

// True when every code field of ZH's records is plain ASCII, so that its bytes compare as its text does.
bool plainCodes(const QByteArray& zhBytes, int n) {
  std::uint64_t high = 0;
  for (int i = 0; i < n; ++i) high |= codeField(zhBytes, i);
  return (high & 0x8080808080808080ull) == 0;
}

// `to` becomes the Latin-1 text given, in its own storage when that holds it.
void setLatin1(QString& to, std::string_view text) {
  std::copy(text.begin(), text.end(), reuseText(to, qsizetype(text.size())));
}

// `to` becomes a copy of `text` in its own storage when that holds it: no count of users changes on
// either string, as sharing would.
void setText(QString& to, const QString& text) {
  if (text.isEmpty()) {
    to.clear();
    return;
  }
  std::memcpy(reuseText(to, text.size()), text.constData(), size_t(text.size()) * sizeof(QChar));
}

// A field's text without its outer blanks; `characters` >= 0 takes only that many first.
QString trimmedText(std::string_view field, qsizetype characters = -1) {
  QString text = gbk::decode(field.data(), int(field.size()));
  if (characters >= 0) text.truncate(characters);
  return Trim(std::move(text));
}

// Exact codes of levels 1 and 2 as one word each (a code of at most 5 bytes and its size).
std::uint64_t shortCodeKey(PackedCode c) { return c.bytes | std::uint64_t(c.size) << 56; }

}  // namespace

// The chart a table was read from when every code is plain ASCII: ZH's bytes as read, the codes as packed
// words, the positions of the postable accounts, and the first account of each level-1 and level-2 code.
// The table's texts are made from it when asked for.
struct PostableChart {
  QByteArray zh;
  int n = 0;
  std::vector<PackedCode> codes;
  std::vector<int> leaves;
  KeyNumbers firstWithCode;  // shortCodeKey -> index + 1

  // Reads the chart from ZH's bytes (n records, every code plain ASCII).
  PostableChart(const QByteArray& zhBytes, int records) : zh(zhBytes), n(records), codes(size_t(records)) {
    for (int i = 0; i < n; ++i) codes[size_t(i)] = packedCode(field(i, zh::AccountCode));
    leaves = leafPositions(codes);
    for (int i = 0; i < n; ++i)
      if (codes[size_t(i)].size <= Level2Width) firstWithCode.insert(shortCodeKey(codes[size_t(i)]), i + 1);
  }
  // True when ZH's bytes (n records) hold exactly the code fields read.
  bool holds(const QByteArray& zhBytes, int records) const {
    if (records != n || zhBytes.size() < qsizetype(n) * AccountRecord::Length) return false;
    std::uint64_t differ = 0;
    for (int i = 0; i < n; ++i) differ |= codeField(zhBytes, i) ^ codeField(zh, i);
    return differ == 0;
  }
  const char* field(int i, int at) const { return zh.constData() + qsizetype(i) * AccountRecord::Length + at; }
  // The name of account i as the table shows it: the first 11 characters of the field, without outer blanks.
  QString nameAt(int i) const { return trimmedText({field(i, zh::AccountName), 22}, 11); }
  // That of the first account with a code; none when no account has it.
  QString nameWithCode(PackedCode code) const {
    const int i = firstWithCode.find(shortCodeKey(code)) - 1;
    return i < 0 ? QString() : nameAt(i);
  }
  // The names below level 1 of the leaf at position i with its code (level 2 or below).
  QString detailOf(int i, PackedCode code) const {
    if (code.size <= Level2Width) return nameAt(i);
    QString detail;
    joinWithDash(detail, nameWithCode(codeHead(code, Level2Width)), nameAt(i));
    return detail;
  }
  // Entry k's text of a column, into `to` (in its own storage where that holds it).
  void make(PostableColumn::Kind kind, size_t k, QString& to) const {
    const int i = leaves[k - 1];
    const PackedCode code = codes[size_t(i)];
    switch (kind) {
      case PostableColumn::Code:
        setLatin1(to, std::string_view(reinterpret_cast<const char*>(&code.bytes), size_t(code.size)));
        return;
      case PostableColumn::Flag:
        setText(to, trimmedText({field(i, zh::ManagedFlag), 1}));
        return;
      case PostableColumn::Ledger:
        setText(to, code.size <= Level1Width ? nameAt(i) : nameWithCode(codeHead(code, Level1Width)));
        return;
      case PostableColumn::Detail:
        if (code.size <= Level1Width)
          to = QString();
        else
          setText(to, detailOf(i, code));
        return;
      case PostableColumn::Name:
        if (code.size <= Level1Width)
          setText(to, nameAt(i));
        else
          joinWithDash(to, nameWithCode(codeHead(code, Level1Width)), detailOf(i, code));
        return;
    }
  }
};

void PostableColumn::open(int count, size_t size, std::shared_ptr<const PostableChart> chart) {
  count_ = count;
  texts_.resize(size);
  made_.assign(size, chart ? 0 : 1);
  chart_ = std::move(chart);
}

const QString& PostableColumn::operator[](size_t k) const {
  static const QString none;
  if (k == 0 || k >= size_t(count_)) return none;
  if (!made_[k]) {
    chart_->make(kind_, k, texts_[k]);
    made_[k] = 1;
  }
  return texts_[k];
}

namespace {

// The table from ZH's bytes (n records) when every code is plain ASCII: the codes and leaves read, the texts
// made when asked for. The same table as fillPostableTable(chartTextOf(...)) gives.
void fillPostableTableFromBytes(const QByteArray& zhBytes, int n, PostableTable& t) {
  auto chart = std::make_shared<const PostableChart>(zhBytes, n);
  const int count = int(chart->leaves.size()) + 1;
  openTable(t, count, chart);
  for (int k = 1; k < count; ++k) t.PostableRecord[size_t(k)] = chart->leaves[size_t(k) - 1] + 1;
  closeTable(t, count);
}

// The posting of the open month's files, ZH (n accounts, its bytes read) and PZ, with the chart's codes as
// `Code` (see Chart); the codes and leaves taken from `known` when given (the chart of the same code fields).
template <class Code>
void postOpenMonth(QByteArray& zhBytes, int n, const PostableChart* known = nullptr) {
  constexpr int ZhLength = AccountRecord::Length;
  constexpr int PzLength = VoucherLineRecord::Length;
  const int m = files().isOpen(PZ_FILE) ? std::max(0, G().VoucherLineCount - 1) : 0;

  Chart<Code> chart;
  chart.amounts.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    const int at = i * ZhLength;
    chart.amounts[size_t(i)] = {codec::getDouble(zhBytes, at + zh::OpeningDebit),
                                codec::getDouble(zhBytes, at + zh::OpeningCredit), 0, 0, 0, 0};
  }
  CodeKeys keys;
  auto keyOf = [&](size_t i) { return keys.ofField(zhBytes.constData() + i * ZhLength + zh::AccountCode); };
  if constexpr (std::is_same_v<Code, PackedCode>) {
    if (known) {
      chart.codes = known->codes;
      chart.leaves = known->leaves;
      chart.indexLeaves(keyOf);
    }
  }
  if (!known) {
    chart.codes.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
      const char* code = zhBytes.constData() + i * ZhLength + zh::AccountCode;
      if constexpr (std::is_same_v<Code, QString>)
        chart.codes[size_t(i)] = trimmedCode(std::string_view(code, 8));
      else
        chart.codes[size_t(i)] = packedCode(code);
    }
    chart.findLeaves(keyOf);
  }

  // PZ is read in blocks, each taken while it is fresh in the cache; the posting order each record holds
  // is kept, so that only the records whose order changes are read and written again.
  OrderRuns runs(m, G().CurrentMonth);
  const auto stored = std::make_unique_for_overwrite<int[]>(size_t(m));
  QByteArray lastRecord;
  RecordBytes::readInBlocks(PZ_FILE, m, [&](const RecordBytes& block, int first) {
    const char* data = block.bytes().constData();
    auto* totals = chart.totals.data();
    OrderRuns::Adder addRun(runs);
    for (int i = 0; i < block.count(); ++i) {
      const char* record = data + qsizetype(i) * PzLength;
      totals[chart.totalOf(keys.ofField(record + pz::AccountCode))] += amountsOf(record);
      const size_t r = size_t(first - 1 + i);
      addRun(codec::getInt(record + pz::VoucherMonth), codec::getInt(record + pz::VoucherDay),
             codec::getInt(record + pz::VoucherNumber), int(r) + 1);
      stored[r] = codec::getInt(record + pz::PostingSequence);
    }
    addRun.finish();
    if (first - 1 + block.count() == m) lastRecord = block.recordBytes(block.count());
  });
  postAmounts(chart);
  const std::vector<int> order = postingOrder(runs);

  // Each record is written once, with its final amounts and order; every other byte stays as read.
  for (int i = 0; i < n; ++i) {
    const Amounts& a = chart.amounts[size_t(i)];
    const int at = i * ZhLength;
    codec::setDouble(zhBytes, at + zh::OpeningDebit, a.openingDebit);
    codec::setDouble(zhBytes, at + zh::OpeningCredit, a.openingCredit);
    codec::setDouble(zhBytes, at + zh::MonthDebit, a.monthDebit);
    codec::setDouble(zhBytes, at + zh::MonthCredit, a.monthCredit);
    codec::setDouble(zhBytes, at + zh::ClosingDebit, a.closingDebit);
    codec::setDouble(zhBytes, at + zh::ClosingCredit, a.closingCredit);
  }
  writeAll(ZH_FILE, zhBytes, n, ZhLength);

  // Of PZ only the records whose posting order changed are written again, then the last record through
  // the file's buffer, which then holds it as after a record-by-record pass; the file's bytes end up as
  // after writing every record.
  if (m == 0) return;
  int firstChanged = m, lastChanged = 0;
  // As a rule every record holds its order already (a record number always fits the field then).
  const bool same = m <= std::numeric_limits<std::int16_t>::max() &&
                    std::memcmp(stored.get(), order.data(), size_t(m) * sizeof(int)) == 0;
  for (int r = 0; r < m && !same; ++r) {
    if (stored[size_t(r)] == clamp16(order[size_t(r)])) continue;
    firstChanged = std::min(firstChanged, r + 1);
    lastChanged = r + 1;
  }
  // The posting order into a record's bytes (the platform is little-endian, as the files).
  auto setSequence = [&](char* record, int r) {
    const std::int16_t sequence = clamp16(order[size_t(r - 1)]);
    std::memcpy(record + pz::PostingSequence, &sequence, sizeof sequence);
  };
  lastChanged = std::min(lastChanged, m - 1);
  // In blocks of about 256 KiB, each changed and written back while it is fresh in the cache (after a
  // compaction every order changes: one buffer of the whole file would be new memory to fault in).
  constexpr int Block = (256 << 10) / PzLength;
  for (int from = firstChanged; from <= lastChanged; from += Block) {
    const int to = std::min(lastChanged, from + Block - 1);
    QByteArray span = files().file(PZ_FILE).readRange(from, to - from + 1);
    for (int r = from; r <= to; ++r) setSequence(span.data() + qsizetype(r - from) * PzLength, r);
    files().file(PZ_FILE).writeRange(from, span);
  }
  setSequence(lastRecord.data(), m);
  files().write(PZ_FILE, m, lastRecord);
}

}  // namespace

void an3b() {
  if (!files().isOpen(ZH_FILE)) {
    postable().clear();
    return;
  }
  const int n = std::max(0, G().AccountCount - 1);
  const QByteArray zhBytes = readAll(ZH_FILE, n);
  const int records = std::clamp(n, 0, int(zhBytes.size() / AccountRecord::Length));
  if (plainCodes(zhBytes, records))
    fillPostableTableFromBytes(zhBytes, records, postable());
  else
    fillPostableTable(chartTextOf(zhBytes, records), postable());
}

void an3a() {
  for (int no : {ZH_FILE, PZ_FILE}) files().requireOpen(no);  // a file that could not be opened stops the posting
  if (!files().isOpen(ZH_FILE)) return;
  const int n = std::max(0, G().AccountCount - 1);
  // Both files are read once; only the fields the posting uses are taken from the bytes.
  QByteArray zhBytes = readAll(ZH_FILE, n);
  // As a rule the table was read just before from the same chart: its codes and leaves serve again.
  const std::shared_ptr<const PostableChart> table = postable().chart;
  if (table && table->holds(zhBytes, n))
    postOpenMonth<PackedCode>(zhBytes, n, table.get());
  else if (plainCodes(zhBytes, n))
    postOpenMonth<PackedCode>(zhBytes, n);
  else
    postOpenMonth<QString>(zhBytes, n);
}
