#include "inventory/detail_lists.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"
#include "store/record_types.h"

namespace stock {

namespace {

using Item = StockItemRecord::At;
using Line = StockDocLineRecord::At;

// The document types a receipt kind lists, the second one (if any) a return.
struct KindTypes {
  int type;
  int returnType;
};
KindTypes receiptTypes(int kind) {
  static constexpr KindTypes types[] = {{1, 2}, {3, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}};
  return kind >= 1 && kind <= 6 ? types[kind - 1] : KindTypes{0, 0};
}

// Finds catalogue items by code in the code order of the list's items: place j holds the item that the
// link of record j names, with its code (no item and an empty code where the link is out of range). The
// lines come in costing order, so the search goes on from where the last line's item stood (the list's
// ItemPlace); a code found nowhere gives no item. A search first reads the next few places from the item
// records; when the item is not among them, or once the list has read many places so, the list takes the
// whole code order into its tables and the search goes on there.
class ItemLookup {
 public:
  explicit ItemLookup(const DetailList& d)
      : d_(d), item_(d.DetailItems), count_(d.DetailItems.count()), places_(std::max(count_, 1)),
        position_(d.ItemPlace) {}

  // The item record of the code, or 0.
  int recordOf(const char* code) {
    const std::uint64_t wanted = bits(code);
    if (d_.PlaceItems.empty()) {
      if (d_.PlacesRead < FewPlaces) {
        for (int j = position_, to = std::min(places_, position_ + NearPlaces); j < to; ++j) {
          ++d_.PlacesRead;
          const int link = codec::getInt(item_.record(j) + Item::StockOrderLink);
          const bool in = link >= 1 && link < places_;
          if ((in ? bits(item_.record(link) + Item::StockCode) : 0) == wanted) return take(j, in ? link : 0);
        }
      }
      itemsInCodeOrder(item_.all(), places_, true, d_.PlaceItems, d_.PlaceCodes);
    }
    const StoredCode* codes = d_.PlaceCodes.data();
    const int end = int(d_.PlaceCodes.size());
    // Mostly the item stands where the last line's item stood or a few places on: those four places
    // are compared at once, without a branch for each.
    if (position_ + 4 <= end) {
      const StoredCode* at = codes + position_;
      const unsigned found = unsigned(bits(at[0].data()) == wanted) | unsigned(bits(at[1].data()) == wanted) << 1 |
                             unsigned(bits(at[2].data()) == wanted) << 2 | unsigned(bits(at[3].data()) == wanted) << 3;
      if (found) return takePlace(position_ + __builtin_ctz(found));
    }
    for (int pass = 0; pass < 2; ++pass) {
      const int from = pass == 0 ? position_ : 1;
      const int to = pass == 0 ? end : position_;
      for (int j = from; j < to; ++j)
        if (bits(codes[j].data()) == wanted) return takePlace(j);
    }
    return 0;
  }
  // Where the next search starts.
  int place() const { return position_; }

 private:
  static constexpr int NearPlaces = 64, FewPlaces = 4096;
  static std::uint64_t bits(const char* code) {
    std::uint64_t b;
    std::memcpy(&b, code, sizeof b);
    return b;
  }
  // The item `r` at place j, where the next search starts; 0 for a record out of range.
  int take(int j, int r) {
    if (r < 1 || r > count_) return 0;
    position_ = j;
    return r;
  }
  int takePlace(int j) { return take(j, d_.PlaceItems[size_t(j)]); }

 private:
  const DetailList& d_;
  const ItemRecords& item_;
  int count_, places_;
  int position_;
};

// A list's rows have no items looked up yet.
void forgetItems(DetailList& d) {
  d.RowItems.assign(1, 0);
  d.ItemPlace = 1;
  d.PlacesRead = 0;
  d.PlaceItems.clear();
  d.PlaceCodes.clear();
}

// What a line adds to the list's totals.
struct LineTotals {
  double total1 = 0, total2 = 0, total3 = 0, total4 = 0;
};

// What a list's rows take from the list itself: the document type listed negated and the month shown for a
// line of month 0.
struct ListTerms {
  int returnType;
  int monthInUse;
};
ListTerms termsOf(const DetailList& d) { return {d.DetailReturnType, d.DetailMonthInUse}; }

// Calls f with the list's command (644, 645, 648, or 0 for any other) and receipt kind (1 .. 6 for 644, else
// 0) as constants, so that a walk over many lines is made for the one list it builds.
template <class F>
decltype(auto) withListKind(int command, int kind, F&& f) {
  using std::integral_constant;
  switch (command) {
    case 644:
      switch (kind) {
        case 1: return f(integral_constant<int, 644>(), integral_constant<int, 1>());
        case 2: return f(integral_constant<int, 644>(), integral_constant<int, 2>());
        case 3: return f(integral_constant<int, 644>(), integral_constant<int, 3>());
        case 4: return f(integral_constant<int, 644>(), integral_constant<int, 4>());
        case 5: return f(integral_constant<int, 644>(), integral_constant<int, 5>());
        case 6: return f(integral_constant<int, 644>(), integral_constant<int, 6>());
        default: return f(integral_constant<int, 644>(), integral_constant<int, 0>());
      }
    case 645: return f(integral_constant<int, 645>(), integral_constant<int, 0>());
    case 648: return f(integral_constant<int, 648>(), integral_constant<int, 0>());
    default: return f(integral_constant<int, 0>(), integral_constant<int, 0>());
  }
}

// The figures of the line record `line`, whose item is `item` (or 0), as a list of `Command` and `Kind`
// takes them, and what the line adds to the list's totals. Inlined into the walk over the month's lines,
// where only the totals are kept.
template <int Command, int Kind>
[[gnu::always_inline]] inline DetailFigures lineFigures(ListTerms d, const ItemRecords& chm, const char* line,
                                                        int item, LineTotals& add) {
  auto amount = [line](int at) { return codec::getDouble(line + at); };
  auto stored = [line](int at) { return codec::getStoredDouble(line + at); };
  DetailFigures r;
  const int month = codec::getInt(line + Line::DocMonth);
  r.DetailMonth = month == 0 ? d.monthInUse : month;
  r.DetailDay = codec::getInt(line + Line::DocDay);

  double price = stored(Line::UnitPrice), qty = stored(Line::Quantity), other = stored(Line::OtherAmount),
         tax = stored(Line::TaxOrDifference), cost = stored(Line::CostPrice);
  // A stored NaN or infinity reads as 0; the sum is 0 unless one of the five is either.
  if ((price - price) + (qty - qty) + (other - other) + (tax - tax) + (cost - cost) != 0) {
    price = amount(Line::UnitPrice), qty = amount(Line::Quantity), other = amount(Line::OtherAmount),
    tax = amount(Line::TaxOrDifference), cost = amount(Line::CostPrice);
  }
  // A return lowers the list: its figures negated (a negated zero stays zero). Listed lines have a type.
  const double sign = codec::getInt(line + Line::DocType) == d.returnType ? -1 : 1;
  auto signedValue = [sign](double x) { return sign * x + 0.0; };
  r.DetailCostPrice = cost;
  r.DetailQty = signedValue(qty);
  r.DetailPrice = price;
  if constexpr (Command != 644) {
    const bool sales = Command == 645, issues = Command == 648;
    r.DetailOtherAmount = sales ? signedValue(other) : 0;
    r.DetailTax = sales ? signedValue(tax) : 0;
    if (issues && price == 0) r.DetailPrice = cost;
    // The sums of the sales and issue lists, on the row's signed values.
    add.total1 = rowAmount(r.DetailPrice, r.DetailQty) + (sales ? r.DetailOtherAmount : 0);
    add.total2 = rowAmount(r.DetailCostPrice, r.DetailQty);
    if (sales) add.total3 = r.DetailTax;
    return r;
  }
  switch (Kind) {
    case 1:
      r.DetailOtherAmount = signedValue(other);
      r.DetailTax = signedValue(tax);
      add.total2 = sign * other;
      add.total3 = sign * rowAmount(qty, price);
      add.total4 = sign * tax;
      break;
    case 2: r.DetailCostPrice = 0; break;
    case 3:
      r.DetailOtherAmount = other;
      add.total2 = other;
      add.total3 = rowAmount(qty, price);
      break;
    case 4: add.total1 = rowAmount(qty, price); break;
    case 5:
      r.DetailPrice = 0;
      r.DetailGainLossQty = item ? codec::getDouble(chm.record(item) + Item::Type9Qty) : 0;
      r.DetailGainLossAmount = item ? codec::getDouble(chm.record(item) + Item::Type9Amount) : 0;
      add.total1 = r.DetailGainLossAmount;
      break;
    case 6:
      // The value per unit with its sign, so that the row agrees with the list's total.
      r.DetailCostPrice = 0;
      r.DetailPrice = qty != 0 ? (qty * price + other) / qty + 0.0 : 0;
      add.total1 = rowAmount(qty, price) + other;
      break;
    default: break;
  }
  return r;
}

}  // namespace

void buildDetailList(ReportTables& t, DetailList& d, int command, int position) {
  const Globals& g = G();
  // The pick.
  const auto entry = size_t(position + 1);
  const bool picked = position >= 0 && entry < t.EntryCodes.size() && int(entry) <= t.EntryCount;
  d.ReceiptKind = 0;
  if (command == 644) {
    t.DetailPickCode = picked ? position + 1 : 0;
    d.ReceiptKind = t.DetailPickCode;
    d.DetailKindName = picked ? t.EntryNames[entry] : QString();
  } else {
    if (command == 645) t.AllRowFlag = 0;
    t.DetailPickCode = picked ? t.EntryCodes[entry] : 0;
    d.DetailPickName = picked ? t.EntryNames[entry] : QString();
    if (command == 645 && t.DetailPickCode == 111) t.AllRowFlag = -1;
    d.DetailOtherFlag = command == 648 && t.DetailPickCode == 121 ? -1 : 0;
  }

  // The reset: an empty list.
  d.Rows.assign(1, DetailRow());
  d.DetailLines = RecordBytes();
  d.DetailItems = ItemRecords();
  d.DetailRowCount = 1;
  d.DetailTotal1 = d.DetailTotal2 = d.DetailTotal3 = d.DetailTotal4 = 0;
  forgetItems(d);
  if (!picked) return;

  const int items = g.StockItemCount;
  d.DetailItems = t.MonthItems;
  d.DetailLines = t.MonthLines;
  const ItemRecords& chm = d.DetailItems;
  const RecordBytes& chd = d.DetailLines;
  if (command == 644 && d.ReceiptKind == 2 && items >= 1 && chm.count() >= items)
    d.DetailTotal1 = codec::getDouble(chm.record(items) + Item::Type3Amount);

  const KindTypes types = command == 644 ? receiptTypes(d.ReceiptKind) : KindTypes{t.DetailDocType, t.DetailReturnDocType};
  d.DetailCommand = command;
  d.DetailReturnType = types.returnType;
  d.DetailMonthInUse = g.InventoryMonth;
  const bool issues = command == 648, all = command == 644 || t.AllRowFlag == -1;
  auto taken = [&](int deptNo) {
    if (all) return true;
    if (issues && d.DetailOtherFlag == -1) {
      for (int k = 1; k < t.EntryCount && size_t(k) < t.EntryCodes.size(); ++k)
        if (t.EntryCodes[size_t(k)] == deptNo) return false;
      return true;
    }
    return deptNo == t.DetailPickCode;
  };

  const int lines = g.StockDocLineCount, count = chd.count();
  // Only the gains and losses need the rows' items for their totals: other lists look them up as their
  // rows are shown.
  const bool itemsNow = command == 644 && d.ReceiptKind == 5;
  if (itemsNow) chm.all();  // every row's item: all of them read at once
  ItemLookup lookup(d);
  const int end = std::min(lines, int(t.LineOrderTable.size()));
  const int* order = t.LineOrderTable.data();
  const FixedRecords<StockDocLineRecord> record(chd);
  // The line types the list takes, by the type table's entries (0 for a line out of range).
  const unsigned char* lineType = t.LineTypeTable.data();
  const unsigned limit = unsigned(std::min(count + 1, int(t.LineTypeTable.size())));
  bool listed[12] = {};
  for (const int type : {types.type, types.returnType})
    if (type >= 1 && type <= 11) listed[type] = true;
  double total1 = d.DetailTotal1, total2 = d.DetailTotal2, total3 = d.DetailTotal3, total4 = d.DetailTotal4;
  // The lines come in costing order, not file order. First the lines of the listed types are picked out by
  // the type table alone (no branch on the type: a line is written down always and kept only when listed);
  // then the picked lines are listed, each one's record asked for a few lines early, since they lie all
  // over the month.
  const auto chosen = std::make_unique_for_overwrite<int[]>(size_t(std::max(end, 1)));
  auto pickLines = [&](auto tested) {
    int* next = chosen.get();
#pragma GCC unroll 4  // a few instructions a line: the loop's own count and jump weigh
    for (const int *k = order + 1, *last = order + std::max(end, 1); k < last; ++k) {
      const int n = *k;
      *next = n;
      next += listed[lineType[tested && unsigned(n) >= limit ? 0 : n]];
    }
    return int(next - chosen.get());
  };
  // Each entry of the order table lies below the table's size: where the type table reaches as far, the
  // entries need no range test.
  const int m = t.LineOrderTable.size() <= limit ? pickLines(std::false_type()) : pickLines(std::true_type());
  d.Rows.resize(size_t(m) + 1);
  DetailRow* rows = d.Rows.data() + 1;
  if (itemsNow) d.RowItems.resize(size_t(m) + 1);
  int* rowItems = d.RowItems.data() + 1;
  int kept = 0;
  constexpr int Ahead = 16;
  const ListTerms terms = termsOf(d);
  withListKind(command, d.ReceiptKind, [&](auto listCommand, auto listKind) {
    for (int i = 0; i < m; ++i) {
      if (i + Ahead < m) {
        const char* ahead = record[chosen[size_t(i + Ahead)]];
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + StockDocLineRecord::Length - 1);
      }
      const int n = chosen[size_t(i)];
      const char* line = record[n];
      if (!taken(codec::getInt(line + Line::DeptNo))) continue;
      int item = 0;
      if constexpr (listCommand == 644 && listKind == 5)
        rowItems[kept] = item = lookup.recordOf(line + Line::StockCode);
      LineTotals add;
      lineFigures<listCommand, listKind>(terms, chm, line, item, add);
      total1 += add.total1;
      total2 += add.total2;
      total3 += add.total3;
      total4 += add.total4;
      rows[kept++] = {n};
    }
  });
  d.Rows.resize(size_t(kept) + 1);
  if (itemsNow) d.RowItems.resize(size_t(kept) + 1);
  d.ItemPlace = lookup.place();
  d.DetailTotal1 = total1;
  d.DetailTotal2 = total2;
  d.DetailTotal3 = total3;
  d.DetailTotal4 = total4;
  d.DetailRowCount = int(d.Rows.size());
}

void clearDetailList(DetailList& d) {
  // Rows emptied; DetailRowCount stays until the next pick.
  for (size_t k = 1; k < d.Rows.size(); ++k) d.Rows[k] = DetailRow();
  d.DetailLines = RecordBytes();
  d.DetailItems = ItemRecords();
  forgetItems(d);
}

int detailItem(const DetailList& d, int row) {
  if (row < 1 || size_t(row) >= d.Rows.size()) return 0;
  if (size_t(row) >= d.RowItems.size()) {
    // The rows up to this one in turn, so that each search starts where it did for the row before. An
    // emptied row has no line, hence no item.
    const RecordBytes& chd = d.DetailLines;
    ItemLookup lookup(d);
    for (size_t k = d.RowItems.size(); k <= size_t(row); ++k) {
      const int n = d.Rows[k].DetailLineRecord;
      d.RowItems.push_back(n >= 1 && n <= chd.count() ? lookup.recordOf(chd.record(n) + Line::StockCode) : 0);
    }
    d.ItemPlace = lookup.place();
  }
  return d.RowItems[size_t(row)];
}

DetailRowRecords detailRowRecords(const DetailList& d, int row) {
  DetailRowRecords s;
  const RecordBytes& chd = d.DetailLines;
  const ItemRecords& chm = d.DetailItems;
  if (row < 1 || size_t(row) >= d.Rows.size()) return s;
  const int n = d.Rows[size_t(row)].DetailLineRecord;
  if (n < 1 || n > chd.count()) return s;
  const int item = detailItem(d, row);
  LineTotals unused;
  s.line = chd.record(n);
  static_cast<DetailFigures&>(s) = withListKind(d.DetailCommand, d.ReceiptKind, [&](auto command, auto kind) {
    return lineFigures<command, kind>(termsOf(d), chm, s.line, item, unused);
  });
  if (item) s.item = chm.record(item);
  return s;
}

void prefetchDetailRow(const DetailList& d, int row) {
  if (row < 1 || size_t(row) >= d.Rows.size()) return;
  const int n = d.Rows[size_t(row)].DetailLineRecord;
  if (n < 1 || n > d.DetailLines.count()) return;
  const char* line = d.DetailLines.record(n);
  __builtin_prefetch(line);
  __builtin_prefetch(line + Line::TaxOrDifference + 7);
  if (const int item = detailItem(d, row)) {
    const char* r = d.DetailItems.record(item);
    __builtin_prefetch(r);
    __builtin_prefetch(r + Item::StockUnit + 3);
  }
}

DetailShownRow detailShownRow(const DetailList& d, int row) {
  const DetailRowRecords r = detailRowRecords(d, row);
  DetailShownRow s;
  static_cast<DetailFigures&>(s) = r;
  if (!r.line) return s;
  s.DetailDocNumber = Trim(gbk::decode(r.line + Line::DocNumber, 6));
  s.DetailCode = Trim(gbk::decode(r.line + Line::StockCode, 8));
  if (r.item) {
    s.DetailName = gbk::decode(r.item + Item::StockName, 18);
    s.DetailSpec = Trim(gbk::decode(r.item + Item::StockSpec, 15));
    s.DetailUnit = gbk::decode(r.item + Item::StockUnit, 4);
  }
  return s;
}

}  // namespace stock
