#include "inventory/costing_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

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

double toThousandth(double x) { return std::floor(x * 1000 + 0.5) / 1000; }

// The month fields of an item, Type1Qty up to YtdSalesCost (slots of the 36 amounts from OpeningQty),
// and their values when the run starts.
constexpr int MonthFirst = (I::Type1Qty - I::OpeningQty) / 8, MonthEnd = (I::YtdSalesCost - I::OpeningQty) / 8;
constexpr std::array<double, MonthEnd - MonthFirst> Fresh = [] {
  std::array<double, MonthEnd - MonthFirst> f{};
  f[size_t((I::CountedQty - I::Type1Qty) / 8)] = NoCountSentinel;
  return f;
}();

// One item's 36 amounts (OpeningQty .. OpeningEstimatedAmount) while the run
// works on it: read from the record once, and those the run sets written back
// by `store`. A value reads as the record would give it back (a non-finite one
// as 0).
class Item {
 public:
  static constexpr int Amounts = TotalsRow::Amounts;
  // The month fields are not read: startMonth sets them.
  explicit Item(char *record) : r_(record) {
    for (int i = 0; i < MonthFirst; ++i) value_[i] = codec::getDouble(r_ + I::OpeningQty + 8 * i);
    for (int i = MonthEnd; i < Amounts; ++i) value_[i] = codec::getDouble(r_ + I::OpeningQty + 8 * i);
  }
  double get(int at) const { return value_[slot(at)]; }
  void set(int at, double v) {
    stored_[slot(at)] = v;
    value_[slot(at)] = std::isfinite(v) ? v : 0.0;
    if (at == I::OpeningQty || at == I::OpeningAmount) openingChanged_ = true;
  }
  void add(int at, double v) { set(at, get(at) + v); }
  bool openingSet() const { return r_[I::OpeningSetFlag] == '1'; }
  void markOpeningSet() { r_[I::OpeningSetFlag] = '1'; }
  const double *amounts() const { return value_; }

  // Step 6: the month fields start afresh.
  void startMonth() {
    if (openingSet()) {
      set(I::OpeningQty, 0);
      set(I::OpeningAmount, 0);
    }
    std::memcpy(value_ + MonthFirst, Fresh.data(), sizeof Fresh);
    std::memcpy(stored_ + MonthFirst, Fresh.data(), sizeof Fresh);
  }
  // Every month field is set by the run; the opening when it is taken from
  // the lines.
  void store() const {
    std::memcpy(r_ + I::Type1Qty, stored_ + MonthFirst, sizeof Fresh);
    if (openingChanged_) std::memcpy(r_ + I::OpeningQty, stored_, 16);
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
  char *r_;
  double value_[Amounts], stored_[Amounts];
  bool openingChanged_ = false;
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

// The lines by code (equal codes in record order) and by date (equal dates in code order), and the
// codes in code order.
struct LineOrders {
  std::vector<int> byCode, byDate;
  std::vector<CodeKey> codes;
};

LineOrders orderLines(const RecordBytes &chd, int n, int month) {
  LineOrders o;
  std::vector<CodeKey> keys(size_t(n) + 1);
  std::vector<int> dates(size_t(n) + 1);
  std::vector<Keyed> sorted(static_cast<size_t>(n));
  bool plain = true;
  int earliest = 0;
  for (int k = 1; k <= n; ++k) {
    const CodeKey key = CodeKey::of(chd.record(k) + L::StockCode);
    keys[size_t(k)] = key;
    plain = plain && key.plain;
    sorted[size_t(k - 1)] = {key.bytes, k};
    const int m = chd.integer(k, L::DocMonth);
    const int date = (m == 0 ? month : m) * 100 + chd.integer(k, L::DocDay);
    dates[size_t(k)] = date;
    earliest = k == 1 ? date : std::min(earliest, date);
  }
  // Codes of plain characters compare as the number their bytes make; others through the comparison.
  if (plain)
    radixSort(sorted);
  else
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&keys](const Keyed &a, const Keyed &b) { return keys[size_t(a.entry)] < keys[size_t(b.entry)]; });
  o.byCode.resize(size_t(n));
  o.codes.resize(size_t(n));
  for (int q = 0; q < n; ++q) {
    const int k = sorted[size_t(q)].entry;
    o.byCode[size_t(q)] = k;
    o.codes[size_t(q)] = plain ? CodeKey{sorted[size_t(q)].key, chd.record(k) + L::StockCode, true} : keys[size_t(k)];
    sorted[size_t(q)] = {std::uint64_t(std::int64_t(dates[size_t(k)]) - earliest), k};
  }
  radixSort(sorted);
  o.byDate.resize(size_t(n));
  for (int q = 0; q < n; ++q) o.byDate[size_t(q)] = sorted[size_t(q)].entry;
  return o;
}

// The figures of a document line that the run reads and writes, copied out of
// the line bytes once and written back at the end.
struct LineFigures {
  int record = 0;
  int position = 0;  // in the code order of the lines
  int type = 0, dept = 0;
  double qty = 0, price = 0, other = 0, costPrice = 0, difference = 0;
  double cost = 0;  // of a sale or issue
  double value() const { return toThousandth(price * qty); }
};

// A later count or adjustment line of an item, removed: its record is blanked,
// and the run sees it no more.
void blankLine(RecordBytes &chd, LineFigures &l) {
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

// Steps 8 to 10 for one item and its lines: the month totals, the weighted unit
// cost with each line's cost price, and the costs. True when a later count or
// adjustment line was removed.
bool costItem(Item &it, LineFigures *begin, LineFigures *end, RecordBytes &chd) {
  bool blanked = false;
  // Step 8, pass 1: month totals; only the first count or adjustment line of
  // an item counts.
  bool counted = false;
  for (LineFigures *l = begin; l != end; ++l) {
    const double qty = l->qty, other = l->other, value = l->value();
    switch (l->type) {
      case 1:
      case 2:
      case 8: {
        const int qAt = l->type == 1 ? I::Type1Qty : l->type == 2 ? I::Type2Qty : I::Type8Qty;
        it.add(qAt, qty);
        it.set(qAt + 8, value + it.get(qAt + 8) + other);
        break;
      }
      case 3:
        it.add(I::Type3Qty, qty);
        it.add(I::Type3Amount, value);
        break;
      case 4:
      case 5: {
        const int qAt = l->type == 4 ? I::Type4Qty : I::Type5Qty;
        it.add(qAt, qty);
        it.set(qAt + 16, value + it.get(qAt + 16) + other);
        break;
      }
      case 6:
      case 7: {
        const int qAt = l->type == 6 ? I::Type6Qty : I::Type7Qty;
        it.add(qAt, qty);
        it.add(qAt + 16, value);
        break;
      }
      case 9:
      case 10:
        if (counted) {
          blankLine(chd, *l);
          blanked = true;
        } else if (l->type == 9) {
          it.set(I::Type9Qty, qty);
          it.set(I::Type9Amount, value);
        } else {
          it.set(I::CountedQty, qty);
        }
        counted = true;
        break;
      case 11:
        if (it.openingSet() ||
            (it.get(I::OpeningQty) == 0 && it.get(I::OpeningAmount) == 0 && it.get(I::ClosingQty) == 0 &&
             it.get(I::YtdSalesCost) == 0 && it.get(I::YtdIssueCost) == 0 && it.get(I::YtdReceiptQty) == 0)) {
          it.set(I::OpeningQty, qty);
          it.set(I::OpeningAmount, value + other);
          it.markOpeningSet();
        }
        break;
      default:
        break;
    }
  }

  // Step 9, pass 2: the weighted unit cost and each line's cost price.
  const double basisQty = it.basisQty();
  const bool costed = std::floor(basisQty * 10000 + 0.5) != 0;
  const double unitCost = costed ? std::abs(it.basisAmount() / basisQty) : 0;
  for (LineFigures *l = begin; l != end; ++l) {
    const int type = l->type;
    // A count line always gets book less counted, also when nothing could be
    // costed.
    if (type == 10) l->difference = toThousandth(it.bookQty() - it.get(I::CountedQty));
    if (!costed) continue;
    if (type == 4 || type == 5 || type == 9 || type == 10) l->costPrice = unitCost;
    if (type == 6 || type == 7) {
      l->costPrice = unitCost;
      if (l->price == 0) it.add(type == 6 ? I::Type6Settlement : I::Type7Settlement, RoundToCents(l->qty * unitCost));
    }
  }

  // Step 10, pass 3: the costs and the counted amount (the departments follow
  // in code order).
  for (LineFigures *l = begin; l != end; ++l) {
    const int type = l->type;
    if (type >= 4 && type <= 7) {
      l->cost = RoundToCents(l->qty * l->costPrice);
      const int at = type == 4 ? I::Type4Cost : type == 5 ? I::Type5Cost : type == 6 ? I::Type6Cost : I::Type7Cost;
      it.add(at, l->cost);
    } else if (type == 10) {
      it.set(I::CountedAmount, RoundToCents(l->costPrice * it.get(I::CountedQty)));
    }
  }
  return blanked;
}

// What a costed sale or issue line adds to its department's month figures
// (step 10); type 0 for the other lines.
struct DepartmentShare {
  int type = 0, dept = 0;
  double settlement = 0, cost = 0;
};

DepartmentShare departmentShare(const LineFigures &l) {
  if (l.type < 4 || l.type > 7) return {};
  const double price = l.price, cost = l.cost, deptValue = RoundToCents(price * l.qty);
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

// Step 11 for one item: the closing balance, and with a count the difference
// it makes.
void closeItem(Item &it) {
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

// The seven category sums of an item.
std::array<double, 7> categorySums(const Item &it) {
  return {it.get(I::OpeningEstimatedAmount),
          it.get(I::OpeningAmount),
          it.get(I::Type1Amount) - it.get(I::Type2Amount) + it.get(I::Type8Amount),
          it.get(I::Type4Cost) - it.get(I::Type5Cost) + it.get(I::Type6Cost) - it.get(I::Type7Cost),
          it.get(I::Type4Settlement) - it.get(I::Type5Settlement) + it.get(I::Type6Settlement) -
              it.get(I::Type7Settlement),
          it.get(I::Type9Amount),
          it.get(I::Type3Amount)};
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

  // Steps 1 to 4: the chains (CostPrice 0 follows with the cost prices).
  LineOrders orders = orderLines(chd, n, d.month);
  const std::vector<int> &byCode = orders.byCode;

  // Step 5: the items in code order.
  std::vector<CodeKey> recordCodes(static_cast<size_t>(items));
  std::vector<int> itemOrder(static_cast<size_t>(items));
  for (int i = 1; i <= items; ++i) {
    recordCodes[size_t(i - 1)] = CodeKey::of(chm.record(i) + I::StockCode);
    itemOrder[size_t(i - 1)] = chm.integer(i, I::StockOrderLink);
  }
  itemOrder = codeOrder(recordCodes, itemOrder);
  std::vector<int> positionOf(size_t(items) + 1);  // record -> position in code order
  std::vector<CodeKey> codes(static_cast<size_t>(items));  // in code order
  for (int f = 0; f < items; ++f) {
    positionOf[size_t(itemOrder[size_t(f)])] = f;
    codes[size_t(f)] = recordCodes[size_t(itemOrder[size_t(f)] - 1)];
  }

  // Step 7: each item's lines, found by one merge walk over both code orders.
  std::vector<std::pair<int, int>> linesOf(static_cast<size_t>(items));  // positions [first, last) in byCode
  {
    int p = 0;
    for (int f = 0; f < items; ++f) {
      const CodeKey code = codes[size_t(f)];
      while (p < n && orders.codes[size_t(p)] < code) ++p;
      const int first = p;
      while (p < n && orders.codes[size_t(p)] == code) ++p;
      linesOf[size_t(f)] = {first, p};
    }
  }
  // The figures of each item's lines, item by item in record order (the order
  // of the pass over the items), each item's in code order; CostPrice starts
  // at 0. The lines of item record i are at [firstLine[i], firstLine[i + 1]).
  std::vector<LineFigures> lines;
  lines.reserve(size_t(n));
  std::vector<int> firstLine(size_t(items) + 2, 0);
  for (int i = 1; i <= items; ++i) {
    firstLine[size_t(i)] = int(lines.size());
    const auto [first, last] = linesOf[size_t(positionOf[size_t(i)])];
    for (int q = first; q < last; ++q) {
      const int k = byCode[size_t(q)];
      lines.push_back({k, q, chd.integer(k, L::DocType), chd.integer(k, L::DeptNo), chd.amount(k, L::Quantity),
                       chd.amount(k, L::UnitPrice), chd.amount(k, L::OtherAmount), 0,
                       chd.amount(k, L::TaxOrDifference)});
    }
  }
  firstLine[size_t(items) + 1] = int(lines.size());

  // Steps 6 and 8 to 12 item by item in record order: each item's figures
  // depend on nothing of another's.
  const int categories = std::max(d.categoryCount - 1, 0);
  const CategoryMembers members(codes, chb, categories);
  std::vector<std::array<double, 7>> categoryTotals(size_t(categories) + 1, std::array<double, 7>{});
  TotalsRow totals;
  std::vector<DepartmentShare> shares(static_cast<size_t>(n));  // in the code order of the lines
  bool blanked = false;
  for (int i = 1; i <= items; ++i) {
    Item it(itemBytes + qsizetype(i - 1) * StockItemRecord::Length);
    it.startMonth();
    LineFigures *first = lines.data() + firstLine[size_t(i)], *last = lines.data() + firstLine[size_t(i) + 1];
    if (first != last) {
      blanked = costItem(it, first, last, chd) || blanked;
      for (const LineFigures *l = first; l != last; ++l) shares[size_t(l->position)] = departmentShare(*l);
    }
    closeItem(it);

    const std::array<double, 7> sums = categorySums(it);
    const auto [from, to] = members.of(positionOf[size_t(i)]);
    for (const int *c = from; c != to; ++c)
      for (int s = 0; s < 7; ++s) categoryTotals[size_t(*c)][size_t(s)] += sums[size_t(s)];
    if (from == to)
      for (int s = 0; s < 7; ++s) categoryTotals[size_t(categories)][size_t(s)] += sums[size_t(s)];
    it.store();
    totals.add(it.amounts());
  }
  if (items > 0) totals.store(chm, items);

  // Step 10's department sums grow in code order.
  Departments issue, sales;
  issue.load(chb, d.issueCount, C::IssueDeptNo);
  sales.load(chb, d.salesCount, C::SalesDeptNo);
  for (const DepartmentShare &share : shares) {
    if (share.type == 4 || share.type == 5) sales.add(share.dept, share.settlement, share.cost);
    if (share.type == 6 || share.type == 7) issue.add(share.dept, share.settlement, share.cost);
  }

  // The chains into every line; CostPrice 0 and a count line's difference as
  // read into the lines of no item, then each item's lines' cost prices and
  // count differences.
  for (int k = 1; k <= n; ++k) {
    chd.setInteger(k, L::LineRecordNo, clamp16(byCode[size_t(k - 1)]));
    chd.setInteger(k, L::LineOrder, clamp16(orders.byDate[size_t(k - 1)]));
    chd.setAmount(k, L::CostPrice, 0);
    if (chd.integer(k, L::DocType) == 10) chd.setAmount(k, L::TaxOrDifference, chd.amount(k, L::TaxOrDifference));
  }
  for (const LineFigures &l : lines) {
    chd.setAmount(l.record, L::CostPrice, l.costPrice);
    if (l.type == 10) chd.setAmount(l.record, L::TaxOrDifference, l.difference);
  }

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
    orders = orderLines(d.chd, d.lines, d.month);
    for (int k = 1; k <= d.lines; ++k) {
      d.chd.setInteger(k, L::LineRecordNo, clamp16(orders.byCode[size_t(k - 1)]));
      d.chd.setInteger(k, L::LineOrder, clamp16(orders.byDate[size_t(k - 1)]));
    }
  }
  // The month figures of the categories and departments.
  {
    for (int c = 1; c <= categories + 1 && c <= d.slotCount(); ++c)
      for (int s = 0; s < 7; ++s)
        chb.setAmount(c, C::StockCategoryTotal1 + 8 * s, categoryTotals[size_t(c - 1)][size_t(s)]);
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
