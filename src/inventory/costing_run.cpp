#include "inventory/costing_run.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/numbers.h"
#include "inventory/catalogue.h"
#include "inventory/inventory_period.h"
#include "inventory/stock_codes.h"
#include "platform/file_system.h"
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

// Numbers listed by an index 0 .. n - 1 in one vector: first how many each index lists is counted, then the
// numbers are added, each index's in the order it keeps them.
class Groups {
 public:
  Groups() = default;
  explicit Groups(size_t n) : start_(n + 1, 0) {}
  void count(size_t i, int numbers = 1) { start_[i + 1] += numbers; }
  void close() {
    for (size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
    members_.resize(size_t(start_.back()));
    next_.assign(start_.begin(), start_.end() - 1);
  }
  void add(size_t i, int number) { members_[size_t(next_[i]++)] = number; }
  std::span<const int> of(size_t i) const {
    return {members_.data() + start_[i], members_.data() + start_[i + 1]};
  }

 private:
  std::vector<int> start_, members_, next_;
};

constexpr int Amounts = TotalsRow::Amounts;
// The month fields of an item, Type1Qty up to YtdSalesCost, among the 36 amounts from OpeningQty.
constexpr int MonthFirst = (I::Type1Qty - I::OpeningQty) / 8, MonthEnd = (I::YtdSalesCost - I::OpeningQty) / 8;
// Where what goes to no field of the item is added: past the 36 amounts, never stored.
constexpr int Spare = I::OpeningQty + 8 * Amounts;

// The records of a month file from the first to the last one whose bytes the run changed.
struct ChangedRecords {
  int first = INT_MAX, last = 0;
  void add(int k) {
    first = std::min(first, k);
    last = std::max(last, k);
  }
  // Records of `after` that differ from those of `before`.
  void compare(const RecordBytes& before, const RecordBytes& after) {
    for (int k = 1; k <= after.count(); ++k)
      if (k > before.count() || std::memcmp(before.record(k), after.record(k), size_t(after.recordLength())) != 0) add(k);
  }
  // Writes records first .. last of `records` to the open file in one write, with the records the file does not
  // hold yet; nothing when none changed.
  void write(int fileNo, const RecordBytes& records) {
    RecordFile& file = files().file(fileNo);
    for (int k = file.recordCount() + 1; k <= records.count(); ++k) add(k);
    if (last < first) return;
    const qsizetype length = records.recordLength();
    // Straight from the month's bytes, without a copy of them.
    file.writeRange(first, QByteArray::fromRawData(records.bytes().constData() + qsizetype(first - 1) * length,
                                                   (last - first + 1) * length));
  }
};

// Sets an Integer or an amount of record k, noting the record when its bytes change.
void putInteger(RecordBytes& records, int k, int at, int16_t v, ChangedRecords& changed) {
  if (records.integer(k, at) == v) return;
  records.setInteger(k, at, v);
  changed.add(k);
}
void putAmount(RecordBytes& records, int k, int at, double v, ChangedRecords& changed) {
  if (std::memcmp(records.record(k) + at, &v, sizeof v) == 0) return;
  std::memcpy(records.recordToChange(k) + at, &v, sizeof v);
  changed.add(k);
}

// One item's 36 amounts (OpeningQty .. OpeningEstimatedAmount) while the run values it, and the spare one. The
// amounts before the month are read from the record once, a damaged one as 0; the month fields start afresh,
// CountedQty at "no count". An amount the run sets is written back as it was set; an amount set to a value
// out of range (an infinity, or no number) counts as 0 for the rest of the run.
class Item {
 public:
  explicit Item(char* record) : r_(record), openingSet_(record[I::OpeningSetFlag] == '1') {
    for (int s = 0; s < Amounts; ++s)
      value_[s] = s >= MonthFirst && s < MonthEnd ? 0 : codec::getDouble(record + I::OpeningQty + 8 * s);
    value_[slot(I::CountedQty)] = NoCountSentinel;
    value_[Amounts] = 0;
    std::copy(value_, value_ + Amounts + 1, written_);
    if (openingSet_) setOpening(0, 0);  // taken from the lines again
  }
  double get(int at) const { return value_[slot(at)]; }
  void set(int at, double v) {
    written_[slot(at)] = v;
    value_[slot(at)] = std::isfinite(v) ? v : 0;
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
  const double* amounts() const { return value_; }

  // Every month field, and the opening when it was taken from the lines.
  void store() const {
    std::memcpy(r_ + I::Type1Qty, written_ + MonthFirst, sizeof(double) * (MonthEnd - MonthFirst));
    if (openingChanged_) std::memcpy(r_ + I::OpeningQty, written_, 2 * sizeof(double));
    if (openingSet_) r_[I::OpeningSetFlag] = '1';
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
  static int slot(int at) { return (at - I::OpeningQty) / 8; }
  char* r_;
  bool openingSet_;
  bool openingChanged_ = false;
  double value_[Amounts + 1];    // as the run reads them
  double written_[Amounts + 1];  // as the run set them
};

// The items in code order, and the item that takes the lines of a code: of the items of an equal code the
// first in code order. Items are named by their position in the code order.
class ItemCodes {
 public:
  // `codes`: each item's code, by record - 1; `known`: their code order where the source knows it, else empty.
  ItemCodes(std::vector<CodeKey> codes, std::vector<int> known)
      : order(known.empty() ? codeOrder(codes) : std::move(known)), codes_(std::move(codes)) {}
  int size() const { return int(order.size()); }
  // Each item's code, by record - 1, handed on when the codes are no longer needed here.
  std::vector<CodeKey> takeCodes() { return std::move(codes_); }
  const CodeKey& codeAt(int f) const { return codes_[size_t(order[size_t(f)] - 1)]; }
  auto positionCodes() const {
    return [this](int f) -> const CodeKey& { return codeAt(f); };
  }

  // The first position whose code is not less than `code` (lower), or greater than it (upper).
  int lowerBound(const CodeKey& code) const {
    return int(std::partition_point(order.begin(), order.end(),
                                    [&](int r) { return CodeKey::alignedLess(codes_[size_t(r - 1)], code); }) -
               order.begin());
  }
  int upperBound(const CodeKey& code) const {
    return int(std::partition_point(order.begin(), order.end(),
                                    [&](int r) { return !CodeKey::alignedLess(code, codes_[size_t(r - 1)]); }) -
               order.begin());
  }

  // The position of the item taking the lines of `code`; -1 when no item has the code, `after` then being the
  // position of the first greater code.
  int owner(const CodeKey& code, int& after) const {
    // Made for the first line: the next month of a close has none (bench_stock_month_bench's BM_MonthClose).
    if (!byCode_) indexCodes();
    // The item of exactly this code where there is one (damaged codes may sort out of step): of the items
    // with those bytes the last in code order, and the first item of its run of equal codes.
    const std::span<const int> same = byCode_->positionsOf(code, positionCodes());
    if (!same.empty()) return firstOfRun_[size_t(same.back())];
    // Bytes of no item may still make an equal code when they are not plain characters.
    after = lowerBound(code);
    return after < size() && !CodeKey::alignedLess(code, codeAt(after)) ? after : -1;
  }

  std::vector<int> order;  // the item records in code order

 private:
  // The positions by their codes, and each position's first of its run of equal codes.
  void indexCodes() const {
    byCode_.emplace(0, size(), positionCodes());
    firstOfRun_.resize(size_t(size()));
    for (int f = 0, first = 0; f < size(); ++f) {
      if (f > 0 && CodeKey::alignedLess(codeAt(f - 1), codeAt(f))) first = f;
      firstOfRun_[size_t(f)] = first;
    }
  }

  std::vector<CodeKey> codes_;  // by item record - 1
  mutable std::optional<CodeIndex> byCode_;
  mutable std::vector<int> firstOfRun_;
};

// The catalogue file of the month in use valued into its temporary file BHM as the run walks it, so that the
// run never holds the whole catalogue. BHM takes every record of the file; keep() renames it over the
// catalogue when a record changed, and otherwise, or when the run ends without keep(), BHM goes.
class CatalogueTwin {
 public:
  explicit CatalogueTwin(int items)
      : items_(items),
        path_(files().path(CHM_FILE)),
        twinPath_(monthFilePath(QStringLiteral("BHM"), G().InventoryYear, G().InventoryMonth)) {}
  ~CatalogueTwin() {
    if (twin_.isOpen()) twin_.close();
    if (!renamed_) fs::deleteFile(twinPath_);
  }
  // The walk of the run: nothing without items, else every record of the file and the totals row.
  CatalogueBlocks blocks() {
    CatalogueBlocks b;
    b.records = items_ > 0 ? std::max(items_ + 1, files().file(CHM_FILE).recordsBegun()) : 0;
    b.take = [this](RecordBytes& block, int) {
      if (!twin_.isOpen()) open();
      before_ = block.bytes();
    };
    b.put = [this](const RecordBytes& block, int first) {
      changed_ = changed_ || block.bytes() != before_;
      guarded([&] { twin_.writeRange(first, block.bytes()); });
    };
    return b;
  }
  // The twin over the catalogue when the run changed a record. Throws FileError naming the catalogue.
  void keep() {
    // A totals row past the file's end is written also when it holds nothing.
    if (!changed_ && files().file(CHM_FILE).recordCount() > items_) return;
    guarded([this] { twin_.flush(); });
    twin_.close();
    renameTwinOver(CHM_FILE, twinPath_);
    renamed_ = true;
  }

 private:
  void open() {
    fs::deleteFile(twinPath_);  // left by a run that was stopped
    if (!twin_.open(twinPath_, StockItemRecord::Length) || twin_.isReadOnly()) throw twin_.refusal(path_);
  }
  // A failure of the twin is one of the catalogue's; another file that refuses is named.
  void guarded(const std::function<void()>& io) {
    try {
      io();
    } catch (const FileError& e) {
      if (e.path() != twinPath_) throw;
      throw e.naming(path_);
    }
  }

  int items_;
  QString path_, twinPath_;
  RecordFile twin_;
  QByteArray before_;  // the block in hand as read
  bool changed_ = false, renamed_ = false;
};

// A document line of an item: the figures the run reads, and its value.
struct Line {
  int record, type, deptNo;
  double qty, price, other, value;
  static Line read(const char* r, int k) {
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

// The document lines of the month: each line's item, the lines of each item, and the two chains' orders.
struct MonthLines {
  std::vector<int> itemOf;                // by line record: its item's record, 0 for none
  Groups ofItem;                         // by item record: its lines in record order (0: those of no item)
  std::vector<int> byCode;               // the line records in code order
  std::vector<int> byDate;               // and in date order
};

// The code order of the lines: the items' lines in the items' code order, each item's in record order, each
// line of no item before the lines of the first item of a greater code, those among themselves by code. The
// date order: the code order by month and day, lines of one date in code order. A line of month 0 is of
// `month`.
MonthLines readLines(const RecordBytes& chd, int n, int month, const ItemCodes& items) {
  struct Place {
    int position;  // the item's, or for a line of no item that of the first greater code
    bool item;
  };
  MonthLines m;
  m.itemOf.assign(size_t(n) + 1, 0);
  std::vector<Place> places(size_t(n) + 1);
  std::vector<int> dates(size_t(n) + 1);
  for (int k = 1; k <= n; ++k) {
    const char* r = chd.record(k);
    const CodeKey code = stock::codeAt(r + L::StockCode);
    int after = 0;
    const int f = items.owner(code, after);
    places[size_t(k)] = {f >= 0 ? f : after, f >= 0};
    if (f >= 0) m.itemOf[size_t(k)] = items.order[size_t(f)];
    const int docMonth = codec::getInt(r + L::DocMonth);
    dates[size_t(k)] = (docMonth == 0 ? month : docMonth) * 100 + codec::getInt(r + L::DocDay);
  }
  m.ofItem = Groups(size_t(items.size()) + 1);
  for (int k = 1; k <= n; ++k) m.ofItem.count(size_t(m.itemOf[size_t(k)]));
  m.ofItem.close();
  for (int k = 1; k <= n; ++k) m.ofItem.add(size_t(m.itemOf[size_t(k)]), k);
  m.byCode.resize(size_t(n));
  for (int k = 1; k <= n; ++k) m.byCode[size_t(k - 1)] = k;
  auto codeOf = [&chd](int k) { return stock::codeAt(chd.record(k) + L::StockCode); };
  std::stable_sort(m.byCode.begin(), m.byCode.end(), [&places, &codeOf](int a, int b) {
    const Place &pa = places[size_t(a)], &pb = places[size_t(b)];
    if (pa.position != pb.position) return pa.position < pb.position;
    if (pa.item != pb.item) return pb.item;
    return !pa.item && CodeKey::alignedLess(codeOf(a), codeOf(b));
  });
  m.byDate = m.byCode;
  std::stable_sort(m.byDate.begin(), m.byDate.end(),
                   [&dates](int a, int b) { return dates[size_t(a)] < dates[size_t(b)]; });
  return m;
}

// A later count or adjustment line of an item, removed: its record is blanked, and the run sees it no more.
void removeLine(RecordBytes& chd, Line& l) {
  blankDocLine(chd.recordToChange(l.record));
  l.type = 0;
  l.qty = l.price = 0;
}

// The issuing list (lines of types 6 and 7) or the sales list (4 and 5) of CHB: its departments' numbers and
// month sums. A department's month sums grow in every entry of its number.
class DepartmentList {
 public:
  DepartmentList(const RecordBytes& chb, int count, int numberAt) {
    for (int i = 1; i < count; ++i) entriesOf_[chb.integer(i, numberAt)].push_back(i - 1);
    settlement_.assign(size_t(std::max(count - 1, 0)), 0);
    cost_ = settlement_;
  }
  void add(int deptNo, double settlement, double cost) {
    const auto it = entriesOf_.find(deptNo);
    if (it == entriesOf_.end()) return;
    for (int e : it->second) {
      settlement_[size_t(e)] += settlement;
      cost_[size_t(e)] += cost;
    }
  }
  void store(RecordBytes& chb, int settlementAt, int costAt) const {
    for (size_t e = 0; e < settlement_.size(); ++e) {
      chb.setAmount(int(e) + 1, settlementAt, settlement_[e]);
      chb.setAmount(int(e) + 1, costAt, cost_[e]);
    }
  }

 private:
  std::unordered_map<int, std::vector<int>> entriesOf_;  // number -> entries (0-based)
  std::vector<double> settlement_, cost_;
};

// What a line of types 1 to 8 adds to in step 8: its quantity field, its amount field, and whether its other
// amount goes with its value (1 or 0).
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
// The cost field of a sale or issue line (types 4 to 7).
constexpr int CostOfType[] = {I::Type4Cost, I::Type5Cost, I::Type6Cost, I::Type7Cost};

// What a costed sale or issue line adds to its department's month figures (step 10): a sale (4) or an issue
// (6) adds its value and its other amount or, without a price, its cost; a return (5, 7) takes them off.
struct DepartmentShare {
  double settlement, cost;
};
DepartmentShare departmentShare(const Line& l, double cost) {
  const double price = l.price, deptValue = RoundToCents(price * l.qty);
  const bool sale = l.type == 4 || l.type == 5, added = l.type == 4 || l.type == 6;
  const double extra = sale ? l.other : price == 0 ? cost : 0;
  return {added ? deptValue + extra : -deptValue - extra, added ? cost : -cost};
}

// Steps 8 to 10 for one item and its lines: the month totals, the weighted unit cost with each line's cost
// price, and the costs. Each line's cost price and a count line's difference go straight into its record.
// True when a later count or adjustment line was removed.
bool costItem(Item& it, std::vector<Line>& lines, RecordBytes& chd, ChangedRecords& changedLines) {
  bool blanked = false;
  // Step 8: month totals; only the first count or adjustment line of an item counts.
  bool counted = false;
  for (Line& l : lines) {
    const int type = l.type;
    if (type >= 1 && type <= 8) {
      const TypeTotals& t = TotalsOfType[size_t(type)];
      it.add(t.qty, l.qty);
      it.set(t.amount, l.value + it.get(t.amount) + l.other * t.withOther);
    } else if (type == 9 || type == 10) {
      if (counted) {
        removeLine(chd, l);
        blanked = true;
      } else if (type == 9) {
        it.set(I::Type9Qty, l.qty);
        it.set(I::Type9Amount, l.value);
      } else {
        it.set(I::CountedQty, l.qty);
      }
      counted = true;
    } else if (type == 11) {
      if (it.openingSet() ||
          (it.get(I::OpeningQty) == 0 && it.get(I::OpeningAmount) == 0 && it.get(I::ClosingQty) == 0 &&
           it.get(I::YtdSalesCost) == 0 && it.get(I::YtdIssueCost) == 0 && it.get(I::YtdReceiptQty) == 0)) {
        it.setOpening(l.qty, l.value + l.other);
        it.markOpeningSet();
      }
    }
  }

  // Step 9, the weighted unit cost and each line's cost price, and step 10, the costs and the counted amount.
  const double basisQty = it.basisQty();
  const double tenThousandths = basisQty * 10000 + 0.5;  // costed when it does not round to 0
  const bool costed = !(tenThousandths >= 0 && tenThousandths < 1);
  const double unitCost = costed ? std::abs(it.basisAmount() / basisQty) : 0;
  for (const Line& l : lines) {
    const int type = l.type;
    const bool saleOrIssue = type >= 4 && type <= 7;
    const double price = costed && (saleOrIssue || type == 9 || type == 10) ? unitCost : 0;
    const double cost = RoundToCents(l.qty * price);
    // An issue without a price is settled at cost.
    if (costed && l.price == 0 && (type == 6 || type == 7)) it.add(type == 6 ? I::Type6Settlement : I::Type7Settlement, cost);
    it.add(saleOrIssue ? CostOfType[type - 4] : Spare, cost);
    // A count line always gets book less counted, also when nothing could be costed.
    if (type == 10) {
      putAmount(chd, l.record, L::TaxOrDifference, RoundToThousandths(it.bookQty() - it.get(I::CountedQty)),
                changedLines);
      it.set(I::CountedAmount, RoundToCents(price * it.get(I::CountedQty)));
    }
    putAmount(chd, l.record, L::CostPrice, price, changedLines);
  }
  return blanked;
}

// Step 11 for one item: the closing balance, and with a count the difference it makes.
void closeItem(Item& it) {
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

// Step 12: the seven category sums of an item, StockCategoryTotal1 to StockCategoryTotal7.
using CategorySums = std::array<double, 7>;
CategorySums categorySums(const Item& it) {
  return {it.get(I::OpeningEstimatedAmount),
          it.get(I::OpeningAmount),
          it.get(I::Type1Amount) - it.get(I::Type2Amount) + it.get(I::Type8Amount),
          it.get(I::Type4Cost) - it.get(I::Type5Cost) + it.get(I::Type6Cost) - it.get(I::Type7Cost),
          it.get(I::Type4Settlement) - it.get(I::Type5Settlement) + it.get(I::Type6Settlement) -
              it.get(I::Type7Settlement),
          it.get(I::Type9Amount),
          it.get(I::Type3Amount)};
}

// The categories whose code range holds the item at each position of the code order, ascending; an item of
// none goes to the slot after the last category.
Groups categoriesOfItems(const ItemCodes& codes, const RecordBytes& chb, int categories) {
  const size_t n = size_t(codes.size());
  std::vector<std::pair<int, int>> ranges(static_cast<size_t>(categories));
  for (int c = 0; c < categories; ++c)
    ranges[size_t(c)] = {codes.lowerBound(stock::codeAt(chb.record(c + 1) + C::StockCategoryFirstCode)),
                         codes.upperBound(stock::codeAt(chb.record(c + 1) + C::StockCategoryLastCode))};
  std::vector<int> counts(n, 0);
  for (const auto& [from, to] : ranges)
    for (int f = from; f < to; ++f) ++counts[size_t(f)];
  Groups of(n);
  for (size_t f = 0; f < n; ++f) of.count(f, std::max(counts[f], 1));
  of.close();
  for (int c = 0; c < categories; ++c)
    for (int f = ranges[size_t(c)].first; f < ranges[size_t(c)].second; ++f) of.add(size_t(f), c);
  for (size_t f = 0; f < n; ++f)
    if (counts[f] == 0) of.add(f, categories);
  return of;
}

// The chains of the lines, and the cost price 0 of the lines of no item.
void storeLines(RecordBytes& chd, const MonthLines& lines, ChangedRecords& changed) {
  for (int k = 1; k <= chd.count(); ++k) {
    putInteger(chd, k, L::LineRecordNo, clamp16(lines.byCode[size_t(k - 1)]), changed);
    putInteger(chd, k, L::LineOrder, clamp16(lines.byDate[size_t(k - 1)]), changed);
    if (lines.itemOf[size_t(k)] == 0) putAmount(chd, k, L::CostPrice, 0, changed);
  }
}

// Values the month, its catalogue walked as `blocks` says; the lines whose bytes changed are noted.
bool costMonth(MonthData& d, const CatalogueBlocks& blocks, ChangedRecords& changedLines) {
  const int n = d.lines, items = d.items;
  RecordBytes& chd = d.chd;
  RecordBytes& chb = d.chb;

  // Step 5: the items in code order. Steps 1 to 4 and 7: each item's lines.
  ItemCodes codes(std::move(d.codes), std::move(d.order));
  const MonthLines lines = readLines(chd, n, d.month, codes);
  // A line of no item costs 0; a count line of no item keeps its difference as read.
  for (int k = 1; k <= n; ++k)
    if (lines.itemOf[size_t(k)] == 0 && codec::getInt(chd.record(k) + L::DocType) == 10)
      putAmount(chd, k, L::TaxOrDifference, chd.amount(k, L::TaxOrDifference), changedLines);

  // Steps 6 and 8 to 12 item by item in record order: each item's figures depend on nothing of another's.
  const int categories = std::max(d.categoryCount - 1, 0);
  std::vector<int> positionOf(size_t(items) + 1);
  for (int f = 0; f < items; ++f) positionOf[size_t(codes.order[size_t(f)])] = f;
  const Groups categoriesOf = categoriesOfItems(codes, chb, categories);
  std::vector<CategorySums> categoryTotals(size_t(categories) + 1, CategorySums{});
  TotalsRow totals;
  bool blanked = false;
  std::vector<Line> itemLines;
  const int totalsRow = items > 0 ? items + 1 : 0;
  RecordBytes::readInBlocks(files().file(CHM_FILE), blocks.records, [&](RecordBytes& block, int first) {
    if (blocks.take) blocks.take(block, first);
    const int last = first + block.count() - 1;
    for (int i = first; i <= std::min(last, items); ++i) {
      itemLines.clear();
      for (int k : lines.ofItem.of(size_t(i))) itemLines.push_back(Line::read(chd.record(k), k));
      Item it(block.recordToChange(i - first + 1));
      blanked = costItem(it, itemLines, chd, changedLines) || blanked;
      closeItem(it);
      const CategorySums sums = categorySums(it);
      for (int c : categoriesOf.of(size_t(positionOf[size_t(i)])))
        for (size_t s = 0; s < sums.size(); ++s) categoryTotals[size_t(c)][s] += sums[s];
      it.store();
      totals.add(it.amounts());
    }
    if (totalsRow >= first && totalsRow <= last) totals.store(block.recordToChange(totalsRow - first + 1));
    blocks.put(block, first);
  });

  // Step 10's department sums growing in code order from the sales and issues of items, each at the cost
  // price the run gave it; then the chains.
  DepartmentList issues(chb, d.issueCount, C::IssueDeptNo), sales(chb, d.salesCount, C::SalesDeptNo);
  for (int k : lines.byCode) {
    const char* r = chd.record(k);
    const int type = codec::getInt(r + L::DocType);
    if (lines.itemOf[size_t(k)] == 0 || type < 4 || type > 7) continue;
    const Line l = Line::read(r, k);
    const DepartmentShare share = departmentShare(l, RoundToCents(l.qty * codec::getDouble(r + L::CostPrice)));
    (type >= 6 ? issues : sales).add(l.deptNo, share.settlement, share.cost);
  }
  storeLines(chd, lines, changedLines);

  // The removed lines go; the kept ones are chained again for their new records.
  if (blanked) {
    QByteArray kept;
    kept.reserve(chd.bytes().size());
    for (int k = 1; k <= n; ++k) {
      const char* r = chd.record(k);
      if (holdsStockCode(r + L::StockCode)) kept.append(r, StockDocLineRecord::Length);
    }
    d.chd = RecordBytes(kept, StockDocLineRecord::Length);
    d.lines = d.chd.count();
    const MonthLines chained = readLines(d.chd, d.lines, d.month, codes);
    for (int k = 1; k <= d.lines; ++k) {
      d.chd.setInteger(k, L::LineRecordNo, clamp16(chained.byCode[size_t(k - 1)]));
      d.chd.setInteger(k, L::LineOrder, clamp16(chained.byDate[size_t(k - 1)]));
    }
  }
  // The month figures of the categories and departments.
  for (int c = 1; c <= categories + 1 && c <= d.slotCount(); ++c)
    for (int s = 0; s < 7; ++s) chb.setAmount(c, C::StockCategoryTotal1 + 8 * s, categoryTotals[size_t(c - 1)][size_t(s)]);
  issues.store(chb, C::IssueMonthSettlement, C::IssueMonthCost);
  sales.store(chb, C::SalesMonthSettlement, C::SalesMonthCost);
  d.order = codes.order;
  d.codes = codes.takeCodes();
  return blanked;
}

// The month in use without its catalogue, whose codes are read here (so that a damaged amount is named in the
// order of the files: the lines, the catalogue, the lists).
MonthData readMonth() {
  const Globals& g = G();
  MonthData d;
  // A count past the end of CHD (a run stopped between the compaction and the period list) is taken from the
  // file.
  d.lines = std::max(checkedCount(g.StockDocLineCount, files().file(CHD_FILE)) - 1, 0);
  d.items = std::max(g.StockItemCount - 1, 0);
  d.categoryCount = g.StockCategoryCount;
  d.issueCount = g.IssueDepartmentCount;
  d.salesCount = g.SalesDepartmentCount;
  d.month = g.InventoryMonth;
  d.chd = RecordBytes::read(CHD_FILE, d.lines);
  // A damaged amount reads as 0 (the run reads every amount so) and is named once.
  noteDamagedAmounts<StockDocLineRecord>(d.chd.bytes(), files().path(CHD_FILE));
  d.codes.resize(size_t(d.items));
  eachRecord<StockItemRecord>(
      files().file(CHM_FILE), d.items,
      [&d](int k, const char* r) { d.codes[size_t(k - 1)] = stock::codeAt(r + I::StockCode); }, true);
  d.chb = RecordBytes::read(CHB_FILE, d.slotCount());
  noteDamagedAmounts<StockClassDeptRecord>(d.chb.bytes(), files().path(CHB_FILE));
  return d;
}

}  // namespace

bool costMonth(MonthData& d, const CatalogueBlocks& blocks) {
  ChangedRecords lines;
  return costMonth(d, blocks, lines);
}

MonthData costingRun() {
  Globals& g = G();
  MonthData d = readMonth();
  CatalogueTwin items(d.items);
  const RecordBytes lists = d.chb;
  ChangedRecords lines, listRecords;
  const bool removed = costMonth(d, items.blocks(), lines);
  listRecords.compare(lists, d.chb);
  // The catalogue (its twin renamed over it), then the lines (through BHD when lines were removed), then the
  // lists, each from its first to its last record that changed; the flag last. A failure puts every file back:
  // the run has not happened.
  WriteJournal journal;
  if (d.items > 0) items.keep();
  if (removed)
    replaceOpenFile(CHD_FILE, d.chd.bytes(), monthFilePath(QStringLiteral("BHD"), g.InventoryYear, g.InventoryMonth));
  else
    lines.write(CHD_FILE, d.chd);
  // Stored when the period list's count differs, also when the month's opening took the count from the file.
  storeDocLineCount(d.lines + 1);
  listRecords.write(CHB_FILE, d.chb);
  ClearProcessingPending();
  journal.keep();
  g.StockDocLineCount = d.lines + 1;
  return d;
}

}  // namespace stock
