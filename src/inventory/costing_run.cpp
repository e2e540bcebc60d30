#include "inventory/costing_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "common/key_numbers.h"
#include "common/numbers.h"
#include "inventory/catalogue.h"
#include "inventory/inventory_period.h"
#include "inventory/stock_codes.h"
#include "store/counts.h"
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

// Two amounts side by side, added as one.
using Pair = double __attribute__((vector_size(16)));

double toThousandth(double x) { return std::floor(x * 1000 + 0.5) / 1000; }

// The month fields of an item, Type1Qty up to YtdSalesCost (slots of the 36 amounts from OpeningQty),
// and their values when the run starts.
constexpr int MonthFirst = (I::Type1Qty - I::OpeningQty) / 8, MonthEnd = (I::YtdSalesCost - I::OpeningQty) / 8;
constexpr std::array<double, MonthEnd - MonthFirst> Fresh = [] {
  std::array<double, MonthEnd - MonthFirst> f{};
  f[size_t((I::CountedQty - I::Type1Qty) / 8)] = NoCountSentinel;
  return f;
}();

// One item's 36 amounts (OpeningQty .. OpeningEstimatedAmount) while the run works on it: the amounts before
// the month read from the record once (a non-finite one as 0), the month fields started afresh (step 6), and
// those the run sets written back by `store`. Plain amounts hold whatever is set; checked ones hold a
// non-finite value set as 0 for the rest of the run and still write it as it was set. The run values an item
// with plain amounts and again with checked ones only when an amount came out non-finite.
template <bool Checked>
class Item {
 public:
  static constexpr int Amounts = TotalsRow::Amounts;
  explicit Item(char *record) : r_(record), openingSet_(record[I::OpeningSetFlag] == '1') {
    static_assert(MonthFirst % 2 == 0 && MonthEnd % 2 == 0 && Amounts % 2 == 0);
    for (int i = 0; i < MonthFirst; i += 2) readPair(i);
    for (int i = MonthEnd; i < Amounts; i += 2) readPair(i);
    if (openingSet_) {
      set(I::OpeningQty, 0);
      set(I::OpeningAmount, 0);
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
    if (at == I::OpeningQty || at == I::OpeningAmount) openingChanged_ = true;
  }
  void add(int at, double v) { set(at, get(at) + v); }
  bool openingSet() const { return openingSet_; }
  void markOpeningSet() { openingSet_ = true; }
  const double *amounts() const { return value_; }
  // True when every amount the run may set is finite (plain amounts then hold what checked ones would): x - x
  // is 0 for a finite x and NaN for any other, so the sums stay 0 only when all are finite.
  bool finite() const {
    static_assert(MonthEnd % 2 == 0);
    Pair sum{};
    for (int i = 0; i < MonthEnd; i += 2) {
      Pair v;
      std::memcpy(&v, value_ + i, sizeof v);
      sum += v - v;
    }
    return sum[0] + sum[1] == 0;
  }

  // Every month field is set by the run; the opening when it is taken from the lines.
  void store() const {
    std::memcpy(r_ + I::Type1Qty, value_ + MonthFirst, sizeof Fresh);
    if (openingChanged_) std::memcpy(r_ + I::OpeningQty, value_, 16);
    if (openingSet_) r_[I::OpeningSetFlag] = '1';
    if constexpr (Checked) {
      for (std::uint64_t m = nonFinite_; m != 0; m &= m - 1) {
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
  static constexpr int slot(int at) { return (at - I::OpeningQty) / 8; }
  // Slots i and i + 1 as codec::getDouble reads them, a non-finite amount as 0 (x - x is 0 only for a finite x).
  void readPair(int i) {
    using Bits = std::int64_t __attribute__((vector_size(16)));
    Pair v;
    std::memcpy(&v, r_ + I::OpeningQty + 8 * i, sizeof v);
    v = Pair(Bits(v) & (v - v == 0));
    std::memcpy(value_ + i, &v, sizeof v);
  }
  char *r_;
  double value_[Amounts];
  bool openingSet_;
  bool openingChanged_ = false;
  // Checked: the non-finite values set, written as they are, and the slots whose last value set was one.
  struct Empty {};
  [[no_unique_address]] std::conditional_t<Checked, double[Amounts], Empty> set_;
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
// first in code order (the one a merge walk of the items and the lines in code order gives them to).
class ItemCodes {
 public:
  ItemCodes(const RecordBytes &chm, int items) {
    std::vector<CodeKey> recordCodes(static_cast<size_t>(items));
    std::vector<int> links(static_cast<size_t>(items));
    for (int i = 1; i <= items; ++i) {
      recordCodes[size_t(i - 1)] = CodeKey::of(chm.record(i) + I::StockCode);
      links[size_t(i - 1)] = chm.integer(i, I::StockOrderLink);
    }
    order = codeOrder(recordCodes, links);
    positionOf.resize(size_t(items) + 1);
    codes.resize(size_t(items));
    for (int f = 0; f < items; ++f) {
      positionOf[size_t(order[size_t(f)])] = f;
      codes[size_t(f)] = recordCodes[size_t(order[size_t(f)] - 1)];
    }
    // The stored bytes of each code give the item record taking the lines of its equal codes.
    recordOfBytes_.reserve(items);
    int first = 0;
    for (int f = 0; f < items; ++f) {
      if (f > 0 && codes[size_t(f - 1)] < codes[size_t(f)]) first = f;
      recordOfBytes_.insert(codes[size_t(f)].bytes, order[size_t(first)]);
    }
  }
  int size() const { return int(codes.size()); }

  // The item record taking the lines of `code`; 0 when no item has the code, `position` then being the
  // position in the code order of the first greater code.
  int owner(const CodeKey &code, int &position) const {
    if (const int record = recordOfBytes_.find(code.bytes)) return record;
    // Bytes of no item may still make an equal code when they are not plain characters.
    position = int(std::lower_bound(codes.begin(), codes.end(), code) - codes.begin());
    return position < size() && !(code < codes[size_t(position)]) ? order[size_t(position)] : 0;
  }

  std::vector<int> order;       // the item records in code order
  std::vector<int> positionOf;  // item record -> position in the code order
  std::vector<CodeKey> codes;   // the items' codes in code order

 private:
  KeyNumbers recordOfBytes_;
};

// The figures of a document line of an item that the run reads.
struct Line {
  int record;
  std::int16_t type, dept;
  double qty, price, other;
  double value() const { return toThousandth(price * qty); }
};

// A line of a code of no item, and the position in the items' code order of the first greater code.
struct Stray {
  CodeKey code;
  int position, record;
};

// The document lines of the month: the items' lines grouped by item, and what the chains need.
struct MonthLines {
  std::unique_ptr<Line[]> lines;  // the lines of items, by item record, each item's in record order
  std::vector<int> firstLine;     // item record i's lines at [firstLine[i], firstLine[i + 1]) of lines
  std::vector<Stray> strays;      // in code order
  std::unique_ptr<int[]> dates;   // by line record: month * 100 + day
  int earliest = 0, latest = 0;   // of the dates
};

// Two passes in record order over the lines: the first finds each line's item and date, the second copies the
// figures of the items' lines to their item's place. A count line of no item keeps its difference as read,
// and the cost price of a line of no item is 0.
MonthLines readLines(RecordBytes &chd, int n, int month, const ItemCodes &items, double *costPrice) {
  MonthLines m;
  const FixedRecords<StockDocLineRecord> line(chd);
  char *const base = chd.bytes().data();
  const auto owner = std::make_unique_for_overwrite<int[]>(size_t(n) + 1);
  m.dates = std::make_unique_for_overwrite<int[]>(size_t(n) + 1);
  m.firstLine.assign(size_t(items.size()) + 2, 0);
  for (int k = 1; k <= n; ++k) {
    const char *r = line[k];
    const CodeKey code = CodeKey::of(r + L::StockCode);
    int position = 0;
    const int i = items.owner(code, position);
    owner[size_t(k)] = i;
    ++m.firstLine[size_t(i) + 1];
    if (i == 0) {
      m.strays.push_back({code, position, k});
      if (costPrice) {
        costPrice[k] = 0;
        if (codec::getInt(r + L::DocType) == 10) {
          const double difference = codec::getDouble(r + L::TaxOrDifference);
          std::memcpy(base + qsizetype(k - 1) * StockDocLineRecord::Length + L::TaxOrDifference, &difference, 8);
        }
      }
    }
    const int docMonth = codec::getInt(r + L::DocMonth);
    const int date = (docMonth == 0 ? month : docMonth) * 100 + codec::getInt(r + L::DocDay);
    m.dates[size_t(k)] = date;
    m.earliest = k == 1 ? date : std::min(m.earliest, date);
    m.latest = k == 1 ? date : std::max(m.latest, date);
  }
  std::stable_sort(m.strays.begin(), m.strays.end(), [](const Stray &a, const Stray &b) { return a.code < b.code; });
  // Item record i's lines after those of records below it; the lines of no item (record 0) are not kept.
  m.firstLine[1] = 0;
  for (size_t i = 2; i < m.firstLine.size(); ++i) m.firstLine[i] += m.firstLine[i - 1];
  m.lines = std::make_unique_for_overwrite<Line[]>(size_t(m.firstLine.back()));
  std::vector<int> next(m.firstLine.begin(), m.firstLine.end() - 1);
  for (int k = 1; k <= n; ++k) {
    if (const int i = owner[size_t(k)]) {
      const char *r = line[k];
      m.lines[size_t(next[size_t(i)]++)] = {k,
                                            codec::getInt(r + L::DocType),
                                            codec::getInt(r + L::DeptNo),
                                            codec::getDouble(r + L::Quantity),
                                            codec::getDouble(r + L::UnitPrice),
                                            codec::getDouble(r + L::OtherAmount)};
    }
  }
  return m;
}

// What a costed sale or issue line adds to its department's month figures (step 10); type 0 for the other
// lines.
struct DepartmentShare {
  int type, dept;
  double settlement, cost;
};

// The code order of the lines: the items' lines in the items' code order, each line of no item before the
// first item of a greater code, those among themselves by code. Places the lines of no item in `byCode` (and
// their empty shares in `shares` when given) and gives where each item record's lines start in it.
std::vector<int> placeLines(const MonthLines &m, const ItemCodes &items, int n, std::vector<int> &byCode,
                            DepartmentShare *shares = nullptr) {
  byCode.resize(size_t(n));
  std::vector<int> start(size_t(items.size()) + 1);
  int q = 0;
  auto stray = m.strays.begin();
  auto placeStray = [&] {
    if (shares) shares[q].type = 0;
    byCode[size_t(q++)] = (stray++)->record;
  };
  for (int f = 0; f < items.size(); ++f) {
    while (stray != m.strays.end() && stray->position <= f) placeStray();
    const int i = items.order[size_t(f)];
    start[size_t(i)] = q;
    q += m.firstLine[size_t(i) + 1] - m.firstLine[size_t(i)];
  }
  while (stray != m.strays.end()) placeStray();
  return start;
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
  char *r = chd.bytes().data() + qsizetype(k - 1) * StockDocLineRecord::Length;
  std::memset(r + L::DocNumber, ' ', 6);
  std::memset(r + L::Handler, ' ', 8);
  std::memset(r + L::StockCode, ' ', CodeBytes);
  std::memset(r + L::Remark, ' ', 16);
  l.type = l.dept = 0;
  l.qty = l.price = 0;
}

// A department list of CHB: the number of each slot and the month sums the run
// collects.
class Departments {
 public:
  void load(const RecordBytes &chb, int count, int at) {
    for (int i = 1; i < count; ++i) numbers.push_back(chb.integer(i, at));
    settlement.assign(numbers.size(), 0);
    cost.assign(numbers.size(), 0);
    if (numbers.empty()) return;
    const auto [low, high] = std::minmax_element(numbers.begin(), numbers.end());
    low_ = *low;
    first_.assign(size_t(*high - *low) + 1, -1);
    next_.assign(numbers.size(), -1);
    for (size_t i = numbers.size(); i-- > 0;) {
      next_[i] = first_[size_t(numbers[i] - low_)];
      first_[size_t(numbers[i] - low_)] = int(i);
    }
  }
  // Adds to every slot of the number.
  void add(int deptNo, double s, double c) {
    if (deptNo < low_ || deptNo - low_ >= int(first_.size())) return;
    for (int i = first_[size_t(deptNo - low_)]; i >= 0; i = next_[size_t(i)]) {
      settlement[size_t(i)] += s;
      cost[size_t(i)] += c;
    }
  }

  std::vector<int> numbers;  // slot i at index i - 1
  std::vector<double> settlement, cost;

 private:
  int low_ = 0;
  std::vector<int> first_, next_;  // the slots of each number from the lowest, chained
};

// The categories whose code range holds each item (0-based slots, ascending). A
// range is a run of positions in the code order, so the members of all ranges
// are listed by one pass over the ranges.
class CategoryMembers {
 public:
  // `codes`: the items' codes in code order.
  CategoryMembers(const std::vector<CodeKey> &codes, const RecordBytes &chb, int categories)
      : start_(codes.size() + 1, 0) {
    const size_t items = codes.size();
    std::vector<std::pair<size_t, size_t>> ranges(static_cast<size_t>(categories));  // positions [from, to)
    for (int c = 0; c < categories; ++c) {
      const CodeKey first = CodeKey::of(chb.record(c + 1) + C::StockCategoryFirstCode);
      const CodeKey last = CodeKey::of(chb.record(c + 1) + C::StockCategoryLastCode);
      const size_t from = size_t(std::lower_bound(codes.begin(), codes.end(), first) - codes.begin());
      const size_t to = size_t(std::upper_bound(codes.begin(), codes.end(), last) - codes.begin());
      ranges[size_t(c)] = {from, std::max(from, to)};
      for (size_t f = from; f < to; ++f) ++start_[f + 1];
    }
    for (size_t f = 1; f <= items; ++f) start_[f] += start_[f - 1];
    members_.resize(size_t(start_[items]));
    std::vector<int> next(start_.begin(), start_.end() - 1);
    for (int c = 0; c < categories; ++c)
      for (size_t f = ranges[size_t(c)].first; f < ranges[size_t(c)].second; ++f) members_[size_t(next[f]++)] = c;
  }
  // The categories of the item at position f of the code order.
  std::pair<const int *, const int *> of(int f) const {
    return {members_.data() + start_[size_t(f)], members_.data() + start_[size_t(f) + 1]};
  }

 private:
  std::vector<int> start_;  // position -> first entry in members_
  std::vector<int> members_;
};

// What a line of types 1 to 8 adds to in step 8: its quantity field, its amount field, and whether its other
// amount goes with its value.
struct TypeTotals {
  int qty, amount;
  bool withOther;
};
constexpr std::array<TypeTotals, 9> TotalsOfType{{{},
                                                  {I::Type1Qty, I::Type1Amount, true},
                                                  {I::Type2Qty, I::Type2Amount, true},
                                                  {I::Type3Qty, I::Type3Amount, false},
                                                  {I::Type4Qty, I::Type4Settlement, true},
                                                  {I::Type5Qty, I::Type5Settlement, true},
                                                  {I::Type6Qty, I::Type6Settlement, false},
                                                  {I::Type7Qty, I::Type7Settlement, false},
                                                  {I::Type8Qty, I::Type8Amount, true}}};
// The cost field of a sale or issue line, types 4 to 7.
constexpr std::array<int, 4> CostOfType{I::Type4Cost, I::Type5Cost, I::Type6Cost, I::Type7Cost};

DepartmentShare departmentShare(const Line &l, double cost) {
  const double price = l.price, deptValue = RoundToCents(price * l.qty);
  switch (l.type) {
    case 4:
      return {4, l.dept, deptValue + l.other, cost};
    case 5:
      return {5, l.dept, -deptValue - l.other, -cost};
    case 6:
      return {6, l.dept, deptValue + (price == 0 ? cost : 0), cost};
    default:
      return {7, l.dept, -deptValue - (price == 0 ? cost : 0), -cost};
  }
}

// What the run sets in the lines: CostPrice by line record, a count line's difference straight in its record,
// and by the place in the code order the record number and the share of its department.
struct LineResults {
  RecordBytes &chd;
  double *costPrice;
  int *byCode;
  DepartmentShare *shares;
};

// Steps 8 to 10 for one item and its lines [begin, end), at `place` on in the code order: the month totals, the
// weighted unit cost with each line's cost price, and the costs. True when a later count or adjustment line
// was removed.
template <class Amounts>
bool costItem(Amounts &it, Line *begin, Line *end, int place, LineResults &out) {
  bool blanked = false;
  // Step 8, pass 1: month totals; only the first count or adjustment line of
  // an item counts.
  bool counted = false;
  for (Line *l = begin; l != end; ++l) {
    const int type = l->type;
    const double qty = l->qty, value = l->value();
    if (type >= 1 && type <= 8) {
      const TypeTotals &t = TotalsOfType[size_t(type)];
      it.add(t.qty, qty);
      it.set(t.amount, t.withOther ? value + it.get(t.amount) + l->other : it.get(t.amount) + value);
    } else if (type == 9 || type == 10) {
      if (counted) {
        blankLine(out.chd, *l);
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
        it.set(I::OpeningQty, qty);
        it.set(I::OpeningAmount, value + l->other);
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
  for (Line *l = begin; l != end; ++l, ++place) {
    const int type = l->type;
    double costPrice = 0;
    out.byCode[place] = l->record;
    out.shares[place].type = 0;
    if (type >= 4 && type <= 7) {
      if (costed) costPrice = unitCost;
      const double cost = RoundToCents(l->qty * costPrice);
      // An issue without a price is settled at cost.
      if (costed && type >= 6 && l->price == 0) it.add(type == 6 ? I::Type6Settlement : I::Type7Settlement, cost);
      it.add(CostOfType[size_t(type - 4)], cost);
      out.shares[place] = departmentShare(*l, cost);
    } else if (type == 9 || type == 10) {
      if (costed) costPrice = unitCost;
      // A count line always gets book less counted, also when nothing could be costed.
      if (type == 10) {
        const double difference = toThousandth(it.bookQty() - it.get(I::CountedQty));
        out.chd.setAmount(l->record, L::TaxOrDifference, difference);
        it.set(I::CountedAmount, RoundToCents(costPrice * it.get(I::CountedQty)));
      }
    }
    out.costPrice[l->record] = costPrice;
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

// The chains and CostPrice in every line.
void storeLines(RecordBytes &chd, const std::vector<int> &byCode, const std::vector<int> &byDate,
                const double *costPrice) {
  char *const base = chd.bytes().data();
  auto put16 = [](char *field, int16_t v) {
    field[0] = char(uint16_t(v) & 0xFF);
    field[1] = char(uint16_t(v) >> 8);
  };
  for (int k = 1; k <= chd.count(); ++k) {
    char *r = base + qsizetype(k - 1) * StockDocLineRecord::Length;
    put16(r + L::LineRecordNo, clamp16(byCode[size_t(k - 1)]));
    put16(r + L::LineOrder, clamp16(byDate[size_t(k - 1)]));
    std::memcpy(r + L::CostPrice, &costPrice[k], 8);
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
  const ItemCodes codes(chm, items);
  const auto costPrice = std::make_unique_for_overwrite<double[]>(size_t(n) + 1);
  MonthLines lines = readLines(chd, n, d.month, codes, costPrice.get());
  std::vector<int> byCode;
  const auto shares = std::make_unique_for_overwrite<DepartmentShare[]>(size_t(n));
  const std::vector<int> codeStart = placeLines(lines, codes, n, byCode, shares.get());
  LineResults results{chd, costPrice.get(), byCode.data(), shares.get()};

  // Steps 6 and 8 to 12 item by item in record order: each item's figures
  // depend on nothing of another's.
  const int categories = std::max(d.categoryCount - 1, 0);
  const CategoryMembers members(codes.codes, chb, categories);
  std::vector<CategorySums> categoryTotals(size_t(categories) + 1, CategorySums{});
  TotalsRow totals;
  bool blanked = false;
  auto finish = [&](const auto &it, int i) {
    const CategorySums sums = categorySums(it);
    auto addTo = [&sums](CategorySums &total) {
      for (size_t s = 0; s < sums.size(); ++s) total[s] += sums[s];
    };
    const auto [from, to] = members.of(codes.positionOf[size_t(i)]);
    for (const int *c = from; c != to; ++c) addTo(categoryTotals[size_t(*c)]);
    if (from == to) addTo(categoryTotals[size_t(categories)]);
    it.store();
    totals.add(it.amounts());
  };
  for (int i = 1; i <= items; ++i) {
    char *const record = itemBytes + qsizetype(i - 1) * StockItemRecord::Length;
    Line *const begin = lines.lines.get() + lines.firstLine[size_t(i)];
    Line *const end = lines.lines.get() + lines.firstLine[size_t(i) + 1];
    const int place = codeStart[size_t(i)];
    Item<false> it(record);
    blanked = costItem(it, begin, end, place, results) || blanked;
    closeItem(it);
    if (it.finite()) {
      finish(it, i);
    } else {
      // An amount out of range: valued again, a non-finite amount counting as 0 after it is set.
      Item<true> checked(record);
      costItem(checked, begin, end, place, results);
      closeItem(checked);
      finish(checked, i);
    }
  }
  if (items > 0) totals.store(chm, items);

  // Step 10's department sums grow in code order.
  Departments issue, sales;
  issue.load(chb, d.issueCount, C::IssueDeptNo);
  sales.load(chb, d.salesCount, C::SalesDeptNo);
  for (int p = 0; p < n; ++p) {
    const DepartmentShare &share = shares[size_t(p)];
    if (share.type == 4 || share.type == 5) sales.add(share.dept, share.settlement, share.cost);
    if (share.type == 6 || share.type == 7) issue.add(share.dept, share.settlement, share.cost);
  }
  storeLines(chd, byCode, dateOrder(lines, byCode), costPrice.get());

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
    const std::vector<int> start = placeLines(chained, codes, d.lines, byCode);
    for (int i = 1; i <= items; ++i)
      for (int j = chained.firstLine[size_t(i)], p = start[size_t(i)]; j < chained.firstLine[size_t(i) + 1]; ++j, ++p)
        byCode[size_t(p)] = chained.lines[size_t(j)].record;
    const std::vector<int> byDate = dateOrder(chained, byCode);
    for (int k = 1; k <= d.lines; ++k) {
      d.chd.setInteger(k, L::LineRecordNo, clamp16(byCode[size_t(k - 1)]));
      d.chd.setInteger(k, L::LineOrder, clamp16(byDate[size_t(k - 1)]));
    }
  }
  // The month figures of the categories and departments.
  {
    for (int c = 1; c <= categories + 1 && c <= d.slotCount(); ++c)
      for (int s = 0; s < 7; ++s)
        chb.setAmount(c, C::StockCategoryTotal1 + 8 * s, categoryTotals[size_t(c - 1)][size_t(s / 2)][s % 2]);
    for (size_t i = 0; i < issue.numbers.size(); ++i) {
      chb.setAmount(int(i) + 1, C::IssueMonthSettlement, issue.settlement[i]);
      chb.setAmount(int(i) + 1, C::IssueMonthCost, issue.cost[i]);
    }
    for (size_t i = 0; i < sales.numbers.size(); ++i) {
      chb.setAmount(int(i) + 1, C::SalesMonthSettlement, sales.settlement[i]);
      chb.setAmount(int(i) + 1, C::SalesMonthCost, sales.cost[i]);
    }
  }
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
  return d;
}

MonthData costingRun() {
  Globals &g = G();
  MonthData d = readMonth();
  const bool removed = costMonth(d);
  // The catalogue, then the lines (through BHD when lines were removed), then
  // the lists; the flag last.
  if (d.items > 0) files().file(CHM_FILE).writeRange(1, d.chm.bytes());
  if (removed)
    replaceOpenFile(CHD_FILE, d.chd.bytes(), monthFilePath(QStringLiteral("BHD"), g.InventoryYear, g.InventoryMonth));
  else if (d.lines > 0)
    files().file(CHD_FILE).writeRange(1, d.chd.bytes());
  if (g.StockDocLineCount != d.lines + 1) {
    g.StockDocLineCount = d.lines + 1;
    storeDocLineCount(g.StockDocLineCount);
  }
  files().file(CHB_FILE).writeRange(1, d.chb.bytes());
  ClearProcessingPending();
  return d;
}

}  // namespace stock
