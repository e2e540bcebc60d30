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

// One item's record in the catalogue bytes, read and written by field.
struct Item {
  RecordBytes &chm;
  int k;
  double get(int at) const { return chm.amount(k, at); }
  void set(int at, double v) { chm.setAmount(k, at, v); }
  void add(int at, double v) { set(at, get(at) + v); }
  bool openingSet() const { return chm.record(k)[I::OpeningSetFlag] == '1'; }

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
};

// The figures of a document line that the run reads and writes, copied out of
// the line bytes once in code order (the order of every pass) and written back
// at the end.
struct LineFigures {
  int record = 0;
  int type = 0, dept = 0;
  double qty = 0, price = 0, other = 0, costPrice = 0, difference = 0;
  double value() const { return toThousandth(price * qty); }
};

std::vector<LineFigures> lineFigures(const RecordBytes &chd, const std::vector<int> &byCode) {
  std::vector<LineFigures> out(byCode.size());
  for (size_t q = 0; q < byCode.size(); ++q) {
    const int k = byCode[q];
    out[q] = {k,
              chd.integer(k, L::DocType),
              chd.integer(k, L::DeptNo),
              chd.amount(k, L::Quantity),
              chd.amount(k, L::UnitPrice),
              chd.amount(k, L::OtherAmount),
              chd.amount(k, L::CostPrice),
              chd.amount(k, L::TaxOrDifference)};
  }
  return out;
}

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

// Orders the lines by code (stable) and then by date (stable, from the code
// order) and writes the chains.
void chainLines(RecordBytes &chd, int n, int month, std::vector<int> &byCode, bool resetCost,
                std::vector<CodeKey> &keys) {
  keys.assign(size_t(n) + 1, CodeKey{});
  std::vector<int> dates(size_t(n) + 1);
  for (int k = 1; k <= n; ++k) {
    keys[size_t(k)] = CodeKey::of(chd.record(k) + L::StockCode);
    const int m = chd.integer(k, L::DocMonth);
    dates[size_t(k)] = (m == 0 ? month : m) * 100 + chd.integer(k, L::DocDay);
  }
  byCode.resize(size_t(n));
  for (int k = 1; k <= n; ++k) byCode[size_t(k - 1)] = k;
  std::stable_sort(byCode.begin(), byCode.end(), [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
  std::vector<int> byDate = byCode;
  std::stable_sort(byDate.begin(), byDate.end(),
                   [&dates](int a, int b) { return dates[size_t(a)] < dates[size_t(b)]; });
  for (int k = 1; k <= n; ++k) {
    chd.setInteger(k, L::LineRecordNo, clamp16(byCode[size_t(k - 1)]));
    chd.setInteger(k, L::LineOrder, clamp16(byDate[size_t(k - 1)]));
    if (resetCost) chd.setAmount(k, L::CostPrice, 0);
  }
}

// A department list of CHB: the number of each slot and the month sums the run
// collects.
struct Departments {
  std::vector<int> numbers;  // slot i at index i - 1
  std::vector<double> settlement, cost;
  void load(const RecordBytes &chb, int count, int at) {
    for (int i = 1; i < count; ++i) numbers.push_back(chb.integer(i, at));
    settlement.assign(numbers.size(), 0);
    cost.assign(numbers.size(), 0);
  }
  void add(int deptNo, double s, double c) {
    for (size_t i = 0; i < numbers.size(); ++i)
      if (numbers[i] == deptNo) {
        settlement[i] += s;
        cost[i] += c;
      }
  }
};

// The categories whose code range holds each item (0-based slots, ascending). A
// range is a run of positions in the code order, so the members of all ranges
// are listed by one pass over the ranges.
class CategoryMembers {
 public:
  CategoryMembers(const RecordBytes &chm, const std::vector<int> &itemOrder, const RecordBytes &chb, int categories)
      : positionOf_(itemOrder.size() + 1), start_(itemOrder.size() + 1, 0) {
    const size_t items = itemOrder.size();
    std::vector<CodeKey> codes(items);
    for (size_t f = 0; f < items; ++f) {
      codes[f] = CodeKey::of(chm.record(itemOrder[f]) + I::StockCode);
      positionOf_[size_t(itemOrder[f])] = int(f);
    }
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
  // The categories of the item in CHM record k.
  std::pair<const int *, const int *> of(int k) const {
    const size_t f = size_t(positionOf_[size_t(k)]);
    return {members_.data() + start_[f], members_.data() + start_[f + 1]};
  }

 private:
  std::vector<int> positionOf_;  // record -> position in code order
  std::vector<int> start_;       // position -> first entry in members_
  std::vector<int> members_;
};

}  // namespace

bool costMonth(MonthData &d) {
  const int n = d.lines;
  const int items = d.items;
  RecordBytes &chd = d.chd;
  RecordBytes &chm = d.chm;
  RecordBytes &chb = d.chb;

  // Steps 1 to 4: the chains, CostPrice 0.
  std::vector<int> byCode;
  std::vector<CodeKey> keys;
  chainLines(chd, n, d.month, byCode, true, keys);
  std::vector<CodeKey> lineKeys(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) lineKeys[size_t(i)] = keys[size_t(byCode[size_t(i)])];
  std::vector<LineFigures> lines = lineFigures(chd, byCode);

  // Step 5: the items in code order.
  std::vector<int> itemOrder(static_cast<size_t>(items));
  for (int i = 1; i <= items; ++i) itemOrder[size_t(i - 1)] = chm.integer(i, I::StockOrderLink);
  itemOrder = codeOrder(chm, items, itemOrder);

  // Step 6: the month fields start afresh.
  for (int i = 1; i <= items; ++i) {
    Item it{chm, i};
    if (it.openingSet()) {
      it.set(I::OpeningQty, 0);
      it.set(I::OpeningAmount, 0);
    }
    for (int at = I::Type1Qty; at <= I::ClosingAmount; at += 8) it.set(at, 0);
    it.set(I::CountedQty, NoCountSentinel);
    it.set(I::CountedAmount, 0);
  }

  // Step 7: each item's lines, found by one merge walk over both code orders.
  std::vector<std::pair<int, int>> linesOf(static_cast<size_t>(items));  // positions [first, last) in byCode
  {
    int p = 0;
    for (int f = 0; f < items; ++f) {
      const CodeKey code = CodeKey::of(chm.record(itemOrder[size_t(f)]) + I::StockCode);
      while (p < n && lineKeys[size_t(p)] < code) ++p;
      const int first = p;
      while (p < n && lineKeys[size_t(p)] == code) ++p;
      linesOf[size_t(f)] = {first, p};
    }
  }
  bool blanked = false;

  // Steps 8 to 10 take the items in code order, each item through its three
  // passes at once: the passes of one item depend on nothing of another, and
  // the department sums still grow in code order.
  Departments issue, sales;
  issue.load(chb, d.issueCount, C::IssueDeptNo);
  sales.load(chb, d.salesCount, C::SalesDeptNo);
  for (int f = 0; f < items; ++f) {
    if (linesOf[size_t(f)].first == linesOf[size_t(f)].second) continue;  // nothing moved
    Item it{chm, itemOrder[size_t(f)]};
    // Step 8, pass 1: month totals; only the first count or adjustment line of
    // an item counts.
    bool counted = false;
    for (int q = linesOf[size_t(f)].first; q < linesOf[size_t(f)].second; ++q) {
      LineFigures &l = lines[size_t(q)];
      const double qty = l.qty, other = l.other, value = l.value();
      switch (l.type) {
        case 1:
        case 2:
        case 8: {
          const int qAt = l.type == 1 ? I::Type1Qty : l.type == 2 ? I::Type2Qty : I::Type8Qty;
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
          const int qAt = l.type == 4 ? I::Type4Qty : I::Type5Qty;
          it.add(qAt, qty);
          it.set(qAt + 16, value + it.get(qAt + 16) + other);
          break;
        }
        case 6:
        case 7: {
          const int qAt = l.type == 6 ? I::Type6Qty : I::Type7Qty;
          it.add(qAt, qty);
          it.add(qAt + 16, value);
          break;
        }
        case 9:
        case 10:
          if (counted) {
            blankLine(chd, l);
            blanked = true;
          } else if (l.type == 9) {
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
            chm.bytes()[qsizetype(it.k - 1) * StockItemRecord::Length + I::OpeningSetFlag] = '1';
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
    for (int q = linesOf[size_t(f)].first; q < linesOf[size_t(f)].second; ++q) {
      LineFigures &l = lines[size_t(q)];
      const int type = l.type;
      // A count line always gets book less counted, also when nothing could be
      // costed.
      if (type == 10) l.difference = toThousandth(it.bookQty() - it.get(I::CountedQty));
      if (!costed) continue;
      if (type == 4 || type == 5 || type == 9 || type == 10) l.costPrice = unitCost;
      if (type == 6 || type == 7) {
        l.costPrice = unitCost;
        if (l.price == 0) it.add(type == 6 ? I::Type6Settlement : I::Type7Settlement, RoundToCents(l.qty * unitCost));
      }
    }

    // Step 10, pass 3: costs, departments and the counted amount.
    for (int q = linesOf[size_t(f)].first; q < linesOf[size_t(f)].second; ++q) {
      const LineFigures &l = lines[size_t(q)];
      const double qty = l.qty, price = l.price, costPrice = l.costPrice;
      const double cost = RoundToCents(qty * costPrice), deptValue = RoundToCents(price * qty);
      const int dept = l.dept;
      switch (l.type) {
        case 4:
          it.add(I::Type4Cost, cost);
          sales.add(dept, deptValue + l.other, cost);
          break;
        case 5:
          it.add(I::Type5Cost, cost);
          sales.add(dept, -deptValue - l.other, -cost);
          break;
        case 6:
          it.add(I::Type6Cost, cost);
          issue.add(dept, deptValue + (price == 0 ? cost : 0), cost);
          break;
        case 7:
          it.add(I::Type7Cost, cost);
          issue.add(dept, -deptValue - (price == 0 ? cost : 0), -cost);
          break;
        case 10:
          it.set(I::CountedAmount, RoundToCents(costPrice * it.get(I::CountedQty)));
          break;
        default:
          break;
      }
    }
  }

  // The lines' cost prices and count differences go back into their records.
  for (const LineFigures &l : lines) {
    chd.setAmount(l.record, L::CostPrice, l.costPrice);
    if (l.type == 10) chd.setAmount(l.record, L::TaxOrDifference, l.difference);
  }

  // Step 11: closing balances and category sums, in record order.
  const int categories = std::max(d.categoryCount - 1, 0);
  const CategoryMembers members(chm, itemOrder, chb, categories);
  std::vector<std::array<double, 7>> categoryTotals(size_t(categories) + 1, std::array<double, 7>{});
  for (int i = 1; i <= items; ++i) {
    Item it{chm, i};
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
    const std::array<double, 7> sums = {
        it.get(I::OpeningEstimatedAmount),
        it.get(I::OpeningAmount),
        it.get(I::Type1Amount) - it.get(I::Type2Amount) + it.get(I::Type8Amount),
        it.get(I::Type4Cost) - it.get(I::Type5Cost) + it.get(I::Type6Cost) - it.get(I::Type7Cost),
        it.get(I::Type4Settlement) - it.get(I::Type5Settlement) + it.get(I::Type6Settlement) -
            it.get(I::Type7Settlement),
        it.get(I::Type9Amount),
        it.get(I::Type3Amount)};
    const auto [first, last] = members.of(i);
    for (const int *c = first; c != last; ++c)
      for (int s = 0; s < 7; ++s) categoryTotals[size_t(*c)][size_t(s)] += sums[size_t(s)];
    if (first == last)
      for (int s = 0; s < 7; ++s) categoryTotals[size_t(categories)][size_t(s)] += sums[size_t(s)];
  }
  // Step 12: the totals row.
  if (items > 0) setTotalsRow(chm, items);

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
    chainLines(d.chd, d.lines, d.month, byCode, false, keys);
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
