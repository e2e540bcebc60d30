#include "inventory/costing_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <ranges>
#include <type_traits>
#include <vector>

#include "common/key_numbers.h"
#include "common/numbers.h"
#include "inventory/amount_pair.h"
#include "inventory/catalogue.h"
#include "inventory/inventory_period.h"
#include "inventory/stock_codes.h"
#include "platform/write_journal.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_bytes.h"
#include "store/stock_class_dept_record.h"
#include "store/stock_doc_line_record.h"
#include "store/stock_item_record.h"
#include "store/twin_file.h"

namespace stock {

namespace {

using I = StockItemRecord::At;
using L = StockDocLineRecord::At;
using C = StockClassDeptRecord::At;

using Pair = AmountPair;

// How many steps ahead a pass that reads in no order of the memory fetches what it will read.
constexpr int Ahead = 12;


// The month fields of an item, Type1Qty up to YtdSalesCost (slots of the 36 amounts from OpeningQty),
// and their values when the run starts.
constexpr int MonthFirst = (I::Type1Qty - I::OpeningQty) / 8, MonthEnd = (I::YtdSalesCost - I::OpeningQty) / 8;
constexpr std::array<double, MonthEnd - MonthFirst> Fresh = [] {
  std::array<double, MonthEnd - MonthFirst> f{};
  f[size_t((I::CountedQty - I::Type1Qty) / 8)] = NoCountSentinel;
  return f;
}();

// One item's 36 amounts (OpeningQty .. OpeningEstimatedAmount), and a spare one at `Spare` taking what goes to
// no field, while the run works on it: the amounts before
// the month read from the record once (a non-finite one as 0), the month fields started afresh (step 6), and
// those the run sets written back by `store`. Plain amounts hold whatever is set; checked ones hold a
// non-finite value set as 0 for the rest of the run and still write it as it was set. The run values an item
// with plain amounts and again with checked ones only when an amount came out non-finite.
constexpr int Spare = I::OpeningQty + 8 * TotalsRow::Amounts;

template <bool Checked>
class Item {
 public:
  static constexpr int Amounts = TotalsRow::Amounts;
  explicit Item(char *record) : r_(record), openingSet_(record[I::OpeningSetFlag] == '1') {
    static_assert(MonthFirst % 2 == 0 && MonthEnd % 2 == 0 && Amounts % 2 == 0);
    for (int i = 0; i < MonthFirst; i += 2) readPair(i);
    for (int i = MonthEnd; i < Amounts; i += 2) readPair(i);
    if (openingSet_) {
      setOpening(0, 0);
    }
    std::memcpy(value_ + MonthFirst, Fresh.data(), sizeof Fresh);
  }
  double get(int at) const { return value_[slot(at)]; }
  void set(int at, double v) {
    if constexpr (Checked) {
      const std::uint64_t bit = std::uint64_t(1) << slot(at);
      if (std::isfinite(v)) {
        value_[slot(at)] = v;
        nonFinite_ &= ~bit;
      } else {
        value_[slot(at)] = 0;
        nonFinite_ |= bit;
        set_[slot(at)] = v;
      }
    } else {
      value_[slot(at)] = v;
    }
  }
  void add(int at, double v) { set(at, get(at) + v); }
  bool openingSet() const { return openingSet_; }
  // The opening taken from the lines (or started afresh): written back with the month fields.
  void setOpening(double qty, double amount) {
    set(I::OpeningQty, qty);
    set(I::OpeningAmount, amount);
    openingChanged_ = true;
  }
  void markOpeningSet() { openingSet_ = true; }
  const double *amounts() const { return value_; }
  // True when every amount the run may set is finite (plain amounts then hold what checked ones would): a sum
  // with an infinite or NaN term is not finite. Finite amounts whose sum overflows only cost a second valuation.
  bool finite() const {
    static_assert(MonthEnd % 2 == 0);
    Pair sum{};
#pragma GCC unroll 14
    for (int i = 0; i < MonthEnd; i += 2) {
      Pair v;
      std::memcpy(&v, value_ + i, sizeof v);
      sum += v;
    }
    return std::isfinite(sum[0] + sum[1]);
  }

  // Every month field is set by the run; the opening when it is taken from the lines.
  void store() const {
    std::memcpy(r_ + I::Type1Qty, value_ + MonthFirst, sizeof Fresh);
    if (openingChanged_) std::memcpy(r_ + I::OpeningQty, value_, 16);
    if (openingSet_) r_[I::OpeningSetFlag] = '1';
    if constexpr (Checked) {
      for (std::uint64_t m = nonFinite_ & ~(std::uint64_t(1) << Amounts); m != 0; m &= m - 1) {
        const int s = __builtin_ctzll(m);
        std::memcpy(r_ + I::OpeningQty + 8 * s, &set_[s], 8);
      }
    }
  }

  double basisQty() const {
    return get(I::Type1Qty) + get(I::OpeningQty) - get(I::Type2Qty) + get(I::Type3Qty) + get(I::OpeningEstimatedQty) +
           get(I::Type8Qty);
  }
  double basisAmount() const {
    return get(I::Type1Amount) + get(I::OpeningAmount) - get(I::Type2Amount) + get(I::Type3Amount) +
           get(I::OpeningEstimatedAmount) + get(I::Type8Amount);
  }
  double bookQty() const {
    return get(I::Type1Qty) + get(I::OpeningQty) - get(I::Type2Qty) + get(I::Type8Qty) - get(I::Type4Qty) +
           get(I::Type5Qty) - get(I::Type6Qty) + get(I::Type7Qty) + get(I::Type3Qty) + get(I::OpeningEstimatedQty);
  }
  double bookAmount() const {
    return get(I::Type1Amount) + get(I::OpeningAmount) - get(I::Type2Amount) + get(I::Type8Amount) - get(I::Type4Cost) +
           get(I::Type5Cost) - get(I::Type6Cost) + get(I::Type7Cost) + get(I::Type3Amount) +
           get(I::OpeningEstimatedAmount);
  }

 private:
  static constexpr int slot(int at) { return int(unsigned(at - I::OpeningQty) / 8); }
  void readPair(int i) {
    const Pair v = readAmountPair(r_ + I::OpeningQty + 8 * i);
    std::memcpy(value_ + i, &v, sizeof v);
  }
  char *r_;
  double value_[Amounts + 1];
  bool openingSet_;
  bool openingChanged_ = false;
  // Checked: the non-finite values set, written as they are, and the slots whose last value set was one.
  struct Empty {};
  [[no_unique_address]] std::conditional_t<Checked, double[Amounts + 1], Empty> set_;
  std::uint64_t nonFinite_ = 0;
};

// An entry to sort and its key.
struct Keyed {
  std::uint64_t key;
  int entry;
};

// Sorts by key, equal keys keeping their order: one counting pass per byte of the key, lowest first,
// skipping the bytes that are the same in every key.
void radixSort(std::vector<Keyed> &v) {
  if (v.empty()) return;
  std::uint64_t differ = 0;
  for (const Keyed &e : v) differ |= e.key ^ v[0].key;
  std::vector<Keyed> buffer(v.size());
  for (int shift = 0; shift < 64; shift += 8) {
    if ((differ >> shift & 0xff) == 0) continue;
    std::array<int, 257> start{};
    for (const Keyed &e : v) ++start[(e.key >> shift & 0xff) + 1];
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (const Keyed &e : v) buffer[size_t(start[e.key >> shift & 0xff]++)] = e;
    v.swap(buffer);
  }
}

// The items in code order, and the item that takes the lines of a code: of the items of an equal code the
// first in code order (the one a merge walk of the items and the lines in code order gives them to). Items
// are named by their position in the code order. Without lines (`withLines` false) no code is looked up.
class ItemCodes {
 public:
  ItemCodes(const RecordBytes &chm, int items, bool withLines) : chm_(chm), keys_(size_t(items)) {
    const FixedRecords<StockItemRecord> item(chm);
    std::vector<std::uint64_t> keyOf(size_t(items) + 1);
    order.resize(size_t(items));
    for (int i = 1; i <= items; ++i) {
      keyOf[size_t(i)] = CodeKey::of(item[i] + I::StockCode).bytes;
      order[size_t(i - 1)] = codec::getInt(item[i] + I::StockOrderLink);
    }
    if (!linksInOrder(keyOf)) {
      std::vector<CodeKey> recordCodes(static_cast<size_t>(items));
      for (int i = 1; i <= items; ++i) recordCodes[size_t(i - 1)] = CodeKey::of(item[i] + I::StockCode);
      order = codeOrder(recordCodes);
      for (int f = 0; f < items; ++f) keys_[size_t(f)] = keyOf[size_t(order[size_t(f)])];
    }
    // The stored bytes of each code give the item taking the lines of its equal codes.
    if (!withLines) return;
    firstOfBytes_.reserve(items);
    int first = 0;
    for (int f = 0; f < items; ++f) {
      if (f + Ahead < items) firstOfBytes_.prefetch(keys_[size_t(f + Ahead)]);
      if (f > 0 && step(f) > 0) first = f;
      firstOfBytes_.insert(keys_[size_t(f)], first + 1);
    }
  }
  int size() const { return int(order.size()); }
  void prefetch(const char *code) const { firstOfBytes_.prefetch(CodeKey::of(code).bytes); }

  // The code of the item at position f of the code order.
  CodeKey codeAt(int f) const {
    const std::uint64_t bytes = keys_[size_t(f)];
    return {bytes, chm_.record(order[size_t(f)]) + I::StockCode, (bytes & 0x8080808080808080u) == 0};
  }
  // The first position whose code is not less than `code` (lower), or greater than it (upper).
  int lowerBound(const CodeKey &code) const {
    const auto all = std::views::iota(0, size());
    return int(std::ranges::lower_bound(all, code, less, [this](int f) { return codeAt(f); }) - all.begin());
  }
  int upperBound(const CodeKey &code) const {
    const auto all = std::views::iota(0, size());
    return int(std::ranges::upper_bound(all, code, less, [this](int f) { return codeAt(f); }) - all.begin());
  }

  // The position of the item taking the lines of `code`; -1 when no item has the code, `after` then being the
  // position of the first greater code.
  int owner(const CodeKey &code, int &after) const {
    if (const int first = firstOfBytes_.find(code.bytes)) return first - 1;
    // Bytes of no item may still make an equal code when they are not plain characters.
    after = lowerBound(code);
    return after < size() && !(code < codeAt(after)) ? after : -1;
  }

  std::vector<int> order;  // the item records in code order

 private:
  static bool less(const CodeKey &a, const CodeKey &b) { return a < b; }
  // The code at position f against the one before it: 1 greater, 0 equal, -1 less (plain codes by their bytes
  // alone).
  int step(int f) const {
    const std::uint64_t a = keys_[size_t(f - 1)], b = keys_[size_t(f)];
    if (((a | b) & 0x8080808080808080u) == 0) return int(a < b) - int(b < a);
    const CodeKey ka = codeAt(f - 1), kb = codeAt(f);
    return int(ka < kb) - int(kb < ka);
  }
  // True when the order links, read into `order`, name each record once and are the stable code order;
  // the codes in that order are then in keys_.
  bool linksInOrder(const std::vector<std::uint64_t> &keyOf) {
    const int n = size();
    std::vector<char> seen(size_t(n) + 1, 0);
    for (int f = 0; f < n; ++f) {
      const int b = order[size_t(f)];
      if (b < 1 || b > n || seen[size_t(b)]) return false;
      seen[size_t(b)] = 1;
      keys_[size_t(f)] = keyOf[size_t(b)];
      if (f > 0) {
        const int s = step(f);
        if (s < 0 || (s == 0 && !(order[size_t(f - 1)] < b))) return false;
      }
    }
    return true;
  }

  const RecordBytes &chm_;
  std::vector<std::uint64_t> keys_;  // the codes' bytes in code order
  KeyNumbers firstOfBytes_;  // code bytes -> 1 + the position of the item taking their lines
};

// The department lists of CHB, issuing (lines of types 6 and 7) and sales (4 and 5), as one row of slots: the
// issuing list's, the sales list's, and a spare one taking what goes to no department. A department's month
// sums grow in every slot of its number.
class DepartmentSums {
 public:
  DepartmentSums(const RecordBytes &chb, int issueCount, int salesCount)
      : spare_(std::max(issueCount - 1, 0) + std::max(salesCount - 1, 0)) {
    load(issue_, chb, issueCount, C::IssueDeptNo);
    load(sales_, chb, salesCount, C::SalesDeptNo);
    next_.push_back(-1);
    settlement_.assign(next_.size(), 0);
    cost_.assign(next_.size(), 0);
  }
  // The first slot that a line of `type` and department `deptNo` adds to: the spare one for a line that is
  // no sale or issue or whose department is in no slot. Without tests on the line: its list's table is
  // bounded by spare slots.
  int slotOf(int type, int deptNo) const {
    const List &list = type >= 6 ? issue_ : sales_;
    const int at = std::clamp(deptNo - list.low + 1, 0, int(list.first.size()) - 1);
    const int candidates[2] = {spare_, list.first[size_t(at)]};
    return candidates[(type >= 4) & (type <= 7)];
  }
  // Adds to `slot` and the later slots of its number.
  void add(int slot, double settlement, double cost) {
    for (; slot >= 0; slot = next_[size_t(slot)]) {
      settlement_[size_t(slot)] += settlement;
      cost_[size_t(slot)] += cost;
    }
  }
  void store(RecordBytes &chb) const {
    for (int i = 0; i < issue_.count; ++i) {
      chb.setAmount(i + 1, C::IssueMonthSettlement, settlement_[size_t(issue_.from + i)]);
      chb.setAmount(i + 1, C::IssueMonthCost, cost_[size_t(issue_.from + i)]);
    }
    for (int i = 0; i < sales_.count; ++i) {
      chb.setAmount(i + 1, C::SalesMonthSettlement, settlement_[size_t(sales_.from + i)]);
      chb.setAmount(i + 1, C::SalesMonthCost, cost_[size_t(sales_.from + i)]);
    }
  }

 private:
  // A list's slots [from, from + count) and the first slot of each number from the lowest, the spare slot for
  // a number of no slot, before the lowest and after the highest.
  struct List {
    int from = 0, count = 0, low = 0;
    std::vector<int> first;
  };
  void load(List &list, const RecordBytes &chb, int count, int at) {
    list.from = int(next_.size());
    std::vector<int> numbers;
    for (int i = 1; i < count; ++i) numbers.push_back(chb.integer(i, at));
    list.count = int(numbers.size());
    next_.resize(next_.size() + numbers.size(), -1);
    if (numbers.empty()) {
      list.first.assign(1, spare_);
      return;
    }
    const auto [low, high] = std::minmax_element(numbers.begin(), numbers.end());
    list.low = *low;
    list.first.assign(size_t(*high - *low) + 3, spare_);
    for (size_t i = numbers.size(); i-- > 0;) {
      int &first = list.first[size_t(numbers[i] - list.low + 1)];
      next_[size_t(list.from) + i] = first == spare_ ? -1 : first;
      first = list.from + int(i);
    }
  }
  int spare_;
  List issue_, sales_;
  std::vector<int> next_;  // the next slot of the same number, or -1
  std::vector<double> settlement_, cost_;
};

// A document line of an item: the figures the run reads, and its value.
struct Line {
  int record;
  int type;
  double qty, price, other, value;
  int deptNo;
  static Line read(const char *r, int k) {
    Line l;
    l.record = k;
    l.type = codec::getInt(r + L::DocType);
    l.deptNo = codec::getInt(r + L::DeptNo);
    l.qty = codec::getDouble(r + L::Quantity);
    l.price = codec::getDouble(r + L::UnitPrice);
    l.other = codec::getDouble(r + L::OtherAmount);
    l.value = RoundToThousandths(l.price * l.qty);
    return l;
  }
};

// What the run finds for a line: its cost price, and for a costed sale or issue of an item the slot of its
// department (-1 for none) and what it adds there.
struct LineResult {
  double costPrice, settlement, cost;
  int slot;
};

// Starts fetching the figures of a line (they may cross a cache line).
void prefetchLine(const char *r) {
  __builtin_prefetch(r);
  __builtin_prefetch(r + L::OtherAmount + 7);
}

// A line of a code of no item, and the position in the items' code order of the first greater code.
struct Stray {
  CodeKey code;
  int position, record;
};

// The document lines of the month: the items' lines grouped by item record, and the chains' orders.
struct MonthLines {
  std::unique_ptr<int[]> itemLines;  // the records of the items' lines, item by item in record order
  std::vector<int> firstLine;        // those of item record i at [firstLine[i - 1], firstLine[i])
  std::vector<int> byCode;           // the line records in code order
  std::unique_ptr<int[]> owner;      // by line record: its item's position, -1 for none
  std::unique_ptr<int[]> dates;   // by line record: month * 100 + day
  int earliest = 0, latest = 0;   // of the dates
};

// Two passes in record order over the lines: the first finds each line's item and date, the second gives each
// line its place in the code order and, in the run's first reading (with `result`), its place among its item's.
// There a line of no item costs 0 and a count line of no item keeps its difference as read.
// The code order of the lines: the items' lines in the items' code order, each item's in record order, each line
// of no item before the lines of the first item of a greater code, those among themselves by code.
MonthLines readLines(RecordBytes &chd, int n, int month, const ItemCodes &items, LineResult *result) {
  MonthLines m;
  const FixedRecords<StockDocLineRecord> line(chd);
  char *const base = chd.bytes().data();
  m.owner = std::make_unique_for_overwrite<int[]>(size_t(n) + 1);
  int *const owner = m.owner.get();
  m.dates = std::make_unique_for_overwrite<int[]>(size_t(n) + 1);
  const size_t positions = size_t(items.size());
  std::vector<int> cursor(positions + 1, 0);  // lines by position, then where the next goes in the code order
  std::vector<Stray> strays;
  for (int k = 1; k <= n; ++k) {
    if (k + Ahead <= n) items.prefetch(line[k + Ahead] + L::StockCode);
    const char *r = line[k];
    const CodeKey code = CodeKey::of(r + L::StockCode);
    int after = 0;
    const int f = items.owner(code, after);
    owner[size_t(k)] = f;
    if (f >= 0) {
      ++cursor[size_t(f)];
    } else {
      strays.push_back({code, after, k});
      if (result) result[k] = {0, 0, 0, -1};
      if (result && codec::getInt(r + L::DocType) == 10) {
        const double difference = codec::getDouble(r + L::TaxOrDifference);
        std::memcpy(base + qsizetype(k - 1) * StockDocLineRecord::Length + L::TaxOrDifference, &difference, 8);
      }
    }
    const int docMonth = codec::getInt(r + L::DocMonth);
    const int date = (docMonth == 0 ? month : docMonth) * 100 + codec::getInt(r + L::DocDay);
    m.dates[size_t(k)] = date;
    m.earliest = k == 1 ? date : std::min(m.earliest, date);
    m.latest = k == 1 ? date : std::max(m.latest, date);
  }
  std::stable_sort(strays.begin(), strays.end(), [](const Stray &a, const Stray &b) { return a.code < b.code; });
  // Each position's strays, then its item's lines; the strays take their places now. The items' line counts by
  // record.
  m.byCode.resize(size_t(n));
  if (result) m.firstLine.assign(positions + 1, 0);
  auto stray = strays.begin();
  int q = 0;
  for (size_t f = 0; f <= positions; ++f) {
    for (; stray != strays.end() && size_t(stray->position) <= f; ++stray) {
      m.byCode[size_t(q++)] = stray->record;
    }
    const int count = cursor[f];
    if (result && f < positions) m.firstLine[size_t(items.order[f])] = count;
    cursor[f] = q;
    q += count;
  }
  if (!result) {
    for (int k = 1; k <= n; ++k)
      if (const int f = owner[size_t(k)]; f >= 0) m.byCode[size_t(cursor[size_t(f)]++)] = k;
    return m;
  }
  for (size_t i = 1; i <= positions; ++i) m.firstLine[i] += m.firstLine[i - 1];
  m.itemLines = std::make_unique_for_overwrite<int[]>(size_t(m.firstLine.back()));
  std::vector<int> next(m.firstLine.begin(), m.firstLine.end() - 1);  // by item record - 1
  for (int k = 1; k <= n; ++k) {
    const int f = owner[size_t(k)];
    if (f < 0) continue;
    m.byCode[size_t(cursor[size_t(f)]++)] = k;
    m.itemLines[size_t(next[size_t(items.order[size_t(f)] - 1)]++)] = k;
  }
  return m;
}

// The date order: the code order sorted by date, equal dates keeping their order; one counting pass when the
// dates span few days.
std::vector<int> dateOrder(const MonthLines &m, const std::vector<int> &byCode) {
  const int n = int(byCode.size());
  std::vector<int> byDate(static_cast<size_t>(n));
  if (m.latest - m.earliest < 1 << 16) {
    std::vector<int> start(size_t(m.latest - m.earliest) + 2, 0);
    for (int k = 1; k <= n; ++k) ++start[size_t(m.dates[size_t(k)] - m.earliest) + 1];
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (const int k : byCode) byDate[size_t(start[size_t(m.dates[size_t(k)] - m.earliest)]++)] = k;
  } else {
    std::vector<Keyed> sorted(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) {
      const int k = byCode[size_t(p)];
      sorted[size_t(p)] = {std::uint64_t(std::int64_t(m.dates[size_t(k)]) - m.earliest), k};
    }
    radixSort(sorted);
    for (int p = 0; p < n; ++p) byDate[size_t(p)] = sorted[size_t(p)].entry;
  }
  return byDate;
}

// A later count or adjustment line of an item, removed: its record is blanked,
// and the run sees it no more.
void blankLine(RecordBytes &chd, Line &l) {
  const int k = l.record;
  chd.setInteger(k, L::DocType, 0);
  chd.setInteger(k, L::DocDay, 0);
  chd.setInteger(k, L::DeptNo, 0);
  chd.setAmount(k, L::Quantity, 0);
  chd.setAmount(k, L::UnitPrice, 0);
  char *r = chd.recordToChange(k);
  std::memset(r + L::DocNumber, ' ', 6);
  std::memset(r + L::Handler, ' ', 8);
  std::memset(r + L::StockCode, ' ', CodeBytes);
  std::memset(r + L::Remark, ' ', 16);
  l.type = 0;
  l.qty = l.price = 0;
}

// The categories whose code range holds each item (0-based slots, ascending; an item of none goes to the slot
// after the last). A range is a run of positions in the code order, so the members of all ranges are listed
// by one pass over the ranges.
class CategoryMembers {
 public:
  CategoryMembers(const ItemCodes &codes, const RecordBytes &chb, int categories)
      : start_(size_t(codes.size()) + 1, 0), slot_(size_t(codes.size()) + 1) {
    const size_t items = size_t(codes.size());
    std::vector<std::pair<size_t, size_t>> ranges(static_cast<size_t>(categories));  // positions [from, to)
    for (int c = 0; c < categories; ++c) {
      const size_t from = size_t(codes.lowerBound(CodeKey::of(chb.record(c + 1) + C::StockCategoryFirstCode)));
      const size_t to = size_t(codes.upperBound(CodeKey::of(chb.record(c + 1) + C::StockCategoryLastCode)));
      ranges[size_t(c)] = {from, std::max(from, to)};
      for (size_t f = from; f < to; ++f) ++start_[f + 1];
    }
    for (size_t f = 1; f <= items; ++f) start_[f] += start_[f - 1];
    members_.resize(size_t(start_[items]));
    std::vector<int> next(start_.begin(), start_.end() - 1);
    for (int c = 0; c < categories; ++c)
      for (size_t f = ranges[size_t(c)].first; f < ranges[size_t(c)].second; ++f) members_[size_t(next[f]++)] = c;
    // By item record: its one slot, or -1 - its position when it has several.
    for (size_t f = 0; f < items; ++f) {
      const int count = start_[f + 1] - start_[f];
      slot_[size_t(codes.order[f])] = count == 0 ? categories : count == 1 ? members_[size_t(start_[f])] : -1 - int(f);
    }
  }
  // Calls `add(slot)` for each slot item record i goes to.
  template <class Add>
  void forEach(int i, Add &&add) const {
    const int s = slot_[size_t(i)];
    if (s >= 0) {
      add(s);
      return;
    }
    for (int p = start_[size_t(-1 - s)]; p < start_[size_t(-s)]; ++p) add(members_[size_t(p)]);
  }

 private:
  std::vector<int> start_;  // position -> first entry in members_
  std::vector<int> members_;
  std::vector<int> slot_;   // item record -> its slot, or -1 - its position
};

// What a line of types 1 to 8 adds to in step 8: its quantity field, its amount field, and whether its other
// amount goes with its value (1 or 0: the amount is never -0, so adding 0 times the other changes nothing).
struct TypeTotals {
  int qty, amount;
  double withOther;
};
constexpr std::array<TypeTotals, 9> TotalsOfType{{{},
                                                  {I::Type1Qty, I::Type1Amount, 1},
                                                  {I::Type2Qty, I::Type2Amount, 1},
                                                  {I::Type3Qty, I::Type3Amount, 0},
                                                  {I::Type4Qty, I::Type4Settlement, 1},
                                                  {I::Type5Qty, I::Type5Settlement, 1},
                                                  {I::Type6Qty, I::Type6Settlement, 0},
                                                  {I::Type7Qty, I::Type7Settlement, 0},
                                                  {I::Type8Qty, I::Type8Amount, 1}}};
// By type (0 to 11): the cost field of a sale or issue line (types 4 to 7), and the settlement field that an
// issue without a price takes at cost (types 6 and 7); the spare amount for the other lines.
constexpr std::array<int, 12> CostOfType{Spare, Spare, Spare, Spare, I::Type4Cost, I::Type5Cost,
                                         I::Type6Cost, I::Type7Cost, Spare, Spare, Spare, Spare};
constexpr std::array<int, 12> SettledAtCost{Spare, Spare, Spare, Spare, Spare, Spare,
                                            I::Type6Settlement, I::Type7Settlement, Spare, Spare, Spare, Spare};

// What a costed sale or issue line adds to its department's month figures (step 10): a sale (4) or an issue
// (6) adds its value and its other amount or, without a price, its cost; a return (5, 7) takes them off.
struct DepartmentShare {
  double settlement, cost;
};
inline DepartmentShare departmentShare(const Line &l, double cost) {
  const double price = l.price, deptValue = RoundToCents(price * l.qty);
  const bool sale = l.type == 4 || l.type == 5, added = l.type == 4 || l.type == 6;
  const double atCost[2] = {0, cost}, extras[2] = {atCost[price == 0], l.other}, extra = extras[sale];
  const double settlement[2] = {-deptValue - extra, deptValue + extra}, signedCost[2] = {-cost, cost};
  return {settlement[added], signedCost[added]};
}

// Steps 8 to 10 for one item and its lines [begin, end): the month totals, the weighted unit cost with each
// line's cost price and department share (by line record), and the costs. A count line's difference goes
// straight into its record. True when a later count or adjustment line was removed.
template <class Amounts>
bool costItem(Amounts &it, Line *begin, Line *end, LineResult *result, const DepartmentSums &departments,
              RecordBytes &chd) {
  bool blanked = false;
  // Step 8, pass 1: month totals; only the first count or adjustment line of
  // an item counts.
  bool counted = false;
  for (Line *l = begin; l != end; ++l) {
    const int type = l->type;
    const double qty = l->qty, value = l->value;
    if (type >= 1 && type <= 8) {
      const TypeTotals &t = TotalsOfType[size_t(type)];
      it.add(t.qty, qty);
      it.set(t.amount, value + it.get(t.amount) + l->other * t.withOther);
    } else if (type == 9 || type == 10) {
      if (counted) {
        blankLine(chd, *l);
        blanked = true;
      } else if (type == 9) {
        it.set(I::Type9Qty, qty);
        it.set(I::Type9Amount, value);
      } else {
        it.set(I::CountedQty, qty);
      }
      counted = true;
    } else if (type == 11) {
      if (it.openingSet() ||
          (it.get(I::OpeningQty) == 0 && it.get(I::OpeningAmount) == 0 && it.get(I::ClosingQty) == 0 &&
           it.get(I::YtdSalesCost) == 0 && it.get(I::YtdIssueCost) == 0 && it.get(I::YtdReceiptQty) == 0)) {
        it.setOpening(qty, value + l->other);
        it.markOpeningSet();
      }
    }
  }

  // Step 9, the weighted unit cost and each line's cost price, and step 10, the costs and the counted amount
  // (the departments follow in code order). The two touch different totals, so one pass does both.
  const double basisQty = it.basisQty();
  const double tenThousandths = basisQty * 10000 + 0.5;  // costed when it does not round to 0
  const bool costed = !(tenThousandths >= 0 && tenThousandths < 1);
  const double unitCost = costed ? std::abs(it.basisAmount() / basisQty) : 0;
  // A sale, an issue or a count line is costed; the other lines go the same way, adding to the spare amount.
  for (Line *l = begin; l != end; ++l) {
    const int type = l->type;
    const size_t kind = unsigned(type) < CostOfType.size() ? size_t(type) : 0;
    const bool priced = costed & (((type >= 4) & (type <= 7)) | (type == 9) | (type == 10));
    const double prices[2] = {0, unitCost}, price = prices[priced];
    const double cost = RoundToCents(l->qty * price);
    // An issue without a price is settled at cost.
    const int settledAt[2] = {Spare, SettledAtCost[kind]}, settled = settledAt[costed & (l->price == 0)];
    it.add(settled, cost);
    it.add(CostOfType[kind], cost);
    // A count line always gets book less counted, also when nothing could be costed.
    if (type == 10) {
      const double difference = RoundToThousandths(it.bookQty() - it.get(I::CountedQty));
      chd.setAmount(l->record, L::TaxOrDifference, difference);
      it.set(I::CountedAmount, RoundToCents(price * it.get(I::CountedQty)));
    }
    LineResult &r = result[l->record];
    r.costPrice = price;
    if (type >= 4 && type <= 7) {
      const DepartmentShare share = departmentShare(*l, cost);
      r.settlement = share.settlement;
      r.cost = share.cost;
      r.slot = departments.slotOf(type, l->deptNo);
    } else {
      r.slot = -1;
    }
  }
  return blanked;
}

// Step 11 for one item: the closing balance, and with a count the difference
// it makes.
template <class Amounts>
void closeItem(Amounts &it) {
  if (it.get(I::CountedQty) == NoCountSentinel) {
    it.set(I::ClosingQty, it.get(I::Type1Qty) + it.get(I::OpeningQty) - it.get(I::Type2Qty) + it.get(I::Type8Qty) -
                              it.get(I::Type4Qty) + it.get(I::Type5Qty) - it.get(I::Type6Qty) + it.get(I::Type7Qty) +
                              it.get(I::Type9Qty));
    it.set(I::ClosingAmount, it.get(I::Type1Amount) + it.get(I::OpeningAmount) - it.get(I::Type2Amount) +
                                 it.get(I::Type8Amount) - it.get(I::Type4Cost) + it.get(I::Type5Cost) -
                                 it.get(I::Type6Cost) + it.get(I::Type7Cost) + it.get(I::Type9Amount));
  } else {
    const double counted = it.get(I::CountedQty), countedAmount = it.get(I::CountedAmount);
    it.set(I::ClosingQty, counted - it.get(I::Type3Qty) - it.get(I::OpeningEstimatedQty));
    it.set(I::ClosingAmount, countedAmount - it.get(I::Type3Amount) - it.get(I::OpeningEstimatedAmount));
    const double book = it.bookQty(), bookAmount = it.bookAmount();
    it.set(I::Type9Qty, -(book - counted));
    it.set(I::Type9Amount, -(bookAmount - countedAmount));
  }
}

// The seven category sums of an item, two to a pair (the eighth always 0), so that they add a pair at a time.
using CategorySums = std::array<Pair, 4>;
template <class Amounts>
CategorySums categorySums(const Amounts &it) {
  return {Pair{it.get(I::OpeningEstimatedAmount), it.get(I::OpeningAmount)},
          Pair{it.get(I::Type1Amount) - it.get(I::Type2Amount) + it.get(I::Type8Amount),
               it.get(I::Type4Cost) - it.get(I::Type5Cost) + it.get(I::Type6Cost) - it.get(I::Type7Cost)},
          Pair{it.get(I::Type4Settlement) - it.get(I::Type5Settlement) + it.get(I::Type6Settlement) -
                   it.get(I::Type7Settlement),
               it.get(I::Type9Amount)},
          Pair{it.get(I::Type3Amount), 0}};
}

// Steps 6, 11 and 12 for an item without lines this month. Every month total is 0: the month fields are as
// started, the closing is the opening as the sums of step 11 give it (x + 0.0). A zero adds nothing to a sum
// from +0 (which never becomes -0), so the totals take only the amounts that may not be 0; the categories'
// opening sums are returned.
Pair storeItemWithoutLines(char *record, TotalsRow &totals) {
  const bool reset = record[I::OpeningSetFlag] == '1';  // taken from the lines, of which there are none
  const Pair opening = reset ? Pair{} : readAmountPair(record + I::OpeningQty), closing = opening + Pair{};
  if (reset) writeAmountPair(record + I::OpeningQty, opening);
  std::memcpy(record + I::Type1Qty, Fresh.data(), sizeof Fresh);
  writeAmountPair(record + I::ClosingQty, closing);
  totals.add(0, opening[0], opening[1]);
  totals.add((I::ClosingQty - I::OpeningQty) / 8, closing[0], closing[1]);
  totals.add((I::CountedQty - I::OpeningQty) / 8, NoCountSentinel, 0);
  static_assert(MonthEnd % 2 == 0 && TotalsRow::Amounts % 2 == 0);
  for (int s = MonthEnd; s < TotalsRow::Amounts; s += 2) {
    const Pair v = readAmountPair(record + I::OpeningQty + 8 * s);
    totals.add(s, v[0], v[1]);
  }
  return Pair{readAmountPair(record + I::OpeningEstimatedQty)[1], opening[1]};
}

// The chains and CostPrice in every line.
void storeLines(RecordBytes &chd, const std::vector<int> &byCode, const std::vector<int> &byDate,
                const LineResult *result) {
  char *const base = chd.bytes().data();
  auto put16 = [](char *field, int16_t v) {
    field[0] = char(uint16_t(v) & 0xFF);
    field[1] = char(uint16_t(v) >> 8);
  };
  for (int k = 1; k <= chd.count(); ++k) {
    char *r = base + qsizetype(k - 1) * StockDocLineRecord::Length;
    put16(r + L::LineRecordNo, clamp16(byCode[size_t(k - 1)]));
    put16(r + L::LineOrder, clamp16(byDate[size_t(k - 1)]));
    std::memcpy(r + L::CostPrice, &result[k].costPrice, 8);
  }
}

}  // namespace

bool costMonth(MonthData &d) {
  const int n = d.lines;
  const int items = d.items;
  RecordBytes &chd = d.chd;
  RecordBytes &chm = d.chm;
  RecordBytes &chb = d.chb;
  // Codes are read in place: the bytes are made the run's own before any is.
  char *const itemBytes = chm.bytes().data();
  chd.bytes().data();

  // Step 5: the items in code order. Steps 1 to 4 and 7: each item's lines.
  ItemCodes codes(chm, items, n > 0);
  DepartmentSums departments(chb, d.issueCount, d.salesCount);
  const auto result = std::make_unique_for_overwrite<LineResult[]>(size_t(n) + 1);
  const MonthLines lines = readLines(chd, n, d.month, codes, result.get());

  // Steps 6 and 8 to 12 item by item in record order: each item's figures
  // depend on nothing of another's.
  const int categories = std::max(d.categoryCount - 1, 0);
  const CategoryMembers members(codes, chb, categories);
  std::vector<CategorySums> categoryTotals(size_t(categories) + 1, CategorySums{});
  TotalsRow totals;
  bool blanked = false;
  auto finish = [&](const auto &it, int i) {
    const CategorySums sums = categorySums(it);
    members.forEach(i, [&](int c) {
      for (size_t s = 0; s < sums.size(); ++s) categoryTotals[size_t(c)][s] += sums[s];
    });
    it.store();
    totals.add(it.amounts());
  };
  // Each item's lines are read into `buffer`; the lines of the items some records ahead are fetched meanwhile.
  int most = 0;
  for (int i = 1; i <= items; ++i) most = std::max(most, lines.firstLine[size_t(i)] - lines.firstLine[size_t(i - 1)]);
  const auto buffer = std::make_unique_for_overwrite<Line[]>(size_t(most));
  const int *const itemLines = lines.itemLines.get();
  const int itemLineCount = lines.firstLine.back();
  int fetched = 0;
  for (int i = 1; i <= items; ++i) {
    char *const record = itemBytes + qsizetype(i - 1) * StockItemRecord::Length;
    const int from = lines.firstLine[size_t(i - 1)], to = lines.firstLine[size_t(i)];
    for (const int ahead = std::min(to + 2 * Ahead, itemLineCount); fetched < ahead; ++fetched)
      prefetchLine(chd.record(itemLines[fetched]));
    if (from == to) {
      const Pair openings = storeItemWithoutLines(record, totals);
      members.forEach(i, [&](int c) { categoryTotals[size_t(c)][0] += openings; });
      continue;
    }
    for (int j = from; j < to; ++j) buffer[size_t(j - from)] = Line::read(chd.record(itemLines[j]), itemLines[j]);
    Line *const begin = buffer.get(), *const end = begin + (to - from);
    Item<false> it(record);
    blanked = costItem(it, begin, end, result.get(), departments, chd) || blanked;
    closeItem(it);
    if (it.finite()) {
      finish(it, i);
    } else {
      // An amount out of range: valued again, a non-finite amount counting as 0 after it is set.
      Item<true> checked(record);
      costItem(checked, begin, end, result.get(), departments, chd);
      closeItem(checked);
      finish(checked, i);
    }
  }
  if (items > 0) totals.store(chm, items);

  // Step 10's department sums growing in code order from the costed sales and issues, and the chains.
  for (int j = 0; j < n; ++j) {
    if (j + 2 * Ahead < n) __builtin_prefetch(&result[lines.byCode[size_t(j + 2 * Ahead)]]);
    const LineResult &r = result[lines.byCode[size_t(j)]];
    if (r.slot >= 0) departments.add(r.slot, r.settlement, r.cost);
  }
  storeLines(chd, lines.byCode, dateOrder(lines, lines.byCode), result.get());

  // The removed lines go; the kept ones are chained again for their new
  // records.
  if (blanked) {
    QByteArray kept;
    kept.reserve(chd.bytes().size());
    for (int k = 1; k <= n; ++k) {
      const char *r = chd.record(k);
      if (std::any_of(r + L::StockCode, r + L::StockCode + CodeBytes, [](char c) { return c != ' '; }))
        kept.append(r, StockDocLineRecord::Length);
    }
    d.chd = RecordBytes(kept, StockDocLineRecord::Length);
    d.lines = d.chd.count();
    const MonthLines chained = readLines(d.chd, d.lines, d.month, codes, nullptr);
    const std::vector<int> &keptByCode = chained.byCode;
    const std::vector<int> byDate = dateOrder(chained, keptByCode);
    for (int k = 1; k <= d.lines; ++k) {
      d.chd.setInteger(k, L::LineRecordNo, clamp16(keptByCode[size_t(k - 1)]));
      d.chd.setInteger(k, L::LineOrder, clamp16(byDate[size_t(k - 1)]));
    }
  }
  // The month figures of the categories and departments.
  {
    for (int c = 1; c <= categories + 1 && c <= d.slotCount(); ++c)
      for (int s = 0; s < 7; ++s)
        chb.setAmount(c, C::StockCategoryTotal1 + 8 * s, categoryTotals[size_t(c - 1)][size_t(s / 2)][s % 2]);
    departments.store(chb);
  }
  d.order = std::move(codes.order);
  return blanked;
}

MonthData readMonth() {
  const Globals &g = G();
  MonthData d;
  // A count past the end of CHD (a run stopped between the compaction and the
  // period list) is taken from the file.
  d.lines = std::max(countFromFile(g.StockDocLineCount, files().file(CHD_FILE)) - 1, 0);
  d.items = std::max(g.StockItemCount - 1, 0);
  d.categoryCount = g.StockCategoryCount;
  d.issueCount = g.IssueDepartmentCount;
  d.salesCount = g.SalesDepartmentCount;
  d.month = g.InventoryMonth;
  d.chd = RecordBytes::read(CHD_FILE, d.lines);
  d.chm = RecordBytes::read(CHM_FILE, d.items + 1);
  d.chb = RecordBytes::read(CHB_FILE, d.slotCount());
  // A damaged amount reads as 0 (the run reads every amount so) and is named once.
  noteDamagedAmounts<StockDocLineRecord>(d.chd.bytes(), files().path(CHD_FILE));
  noteDamagedAmounts<StockItemRecord>(d.chm.bytes().left(qsizetype(d.items) * StockItemRecord::Length),
                                      files().path(CHM_FILE));
  noteDamagedAmounts<StockClassDeptRecord>(d.chb.bytes(), files().path(CHB_FILE));
  return d;
}

MonthData costingRun() {
  Globals &g = G();
  MonthData d = readMonth();
  const bool removed = costMonth(d);
  // The catalogue, then the lines (through BHD when lines were removed), then
  // the lists; the flag last. A failure puts every file back: the run has not
  // happened.
  WriteJournal journal;
  if (d.items > 0) files().file(CHM_FILE).writeRange(1, d.chm.bytes());
  if (removed)
    replaceOpenFile(CHD_FILE, d.chd.bytes(), monthFilePath(QStringLiteral("BHD"), g.InventoryYear, g.InventoryMonth));
  else if (d.lines > 0)
    files().file(CHD_FILE).writeRange(1, d.chd.bytes());
  // Stored when the period list's count differs, also when the month's opening took the count from the file.
  storeDocLineCount(d.lines + 1);
  files().file(CHB_FILE).writeRange(1, d.chb.bytes());
  ClearProcessingPending();
  journal.keep();
  g.StockDocLineCount = d.lines + 1;
  return d;
}

}  // namespace stock
