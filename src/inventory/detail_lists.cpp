#include "inventory/detail_lists.h"

#include <algorithm>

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

// The rows' items in row order: a row's code is searched from the place where the row before found its
// item, past the last place on from the first; a code at a place of no item, or found nowhere, gives none.
std::vector<int> rowItems(const DetailList& d) {
  std::vector<int> items(d.Rows.size(), 0);
  const ItemPlaces* places = d.DetailItems.get();
  if (!places) return items;
  const RecordBytes& chd = d.DetailLines;
  int from = 1;
  for (size_t row = 1; row < d.Rows.size(); ++row) {
    const int n = d.Rows[row].DetailLineRecord;
    if (n < 1 || n > chd.count()) continue;
    const int j = places->placeOf(codeAt(chd.record(n) + Line::StockCode), from);
    const int r = j == 0 ? 0 : places->items[size_t(j)];
    if (r < 1 || r > places->recordCount) continue;
    items[row] = r;
    from = j;
  }
  return items;
}

// What a line adds to the list's totals.
struct LineTotals {
  double total1 = 0, total2 = 0, total3 = 0, total4 = 0;
};

// The figures of the line record `line`, whose item is `item` (or 0), as the list `d` takes them (its
// command, receipt kind, returns and month in use), and what the line adds to the list's totals.
DetailFigures lineFigures(const DetailList& d, const char* line, int item, LineTotals& add) {
  auto amount = [line](int at) { return codec::getDouble(line + at); };
  DetailFigures r;
  const int month = codec::getInt(line + Line::DocMonth);
  r.DetailMonth = month == 0 ? d.DetailMonthInUse : month;
  r.DetailDay = codec::getInt(line + Line::DocDay);

  const double price = amount(Line::UnitPrice), qty = amount(Line::Quantity), other = amount(Line::OtherAmount),
               tax = amount(Line::TaxOrDifference), cost = amount(Line::CostPrice);
  // A return lowers the list: its figures negated (a negated zero stays zero). Listed lines have a type.
  const double sign = codec::getInt(line + Line::DocType) == d.DetailReturnType ? -1 : 1;
  auto signedValue = [sign](double x) { return sign * x + 0.0; };
  r.DetailCostPrice = cost;
  r.DetailQty = signedValue(qty);
  r.DetailPrice = price;
  if (d.DetailCommand != 644) {
    const bool sales = d.DetailCommand == 645, issues = d.DetailCommand == 648;
    r.DetailOtherAmount = sales ? signedValue(other) : 0;
    r.DetailTax = sales ? signedValue(tax) : 0;
    if (issues && price == 0) r.DetailPrice = cost;
    // The sums of the sales and issue lists, on the row's signed values.
    add.total1 = rowAmount(r.DetailPrice, r.DetailQty) + (sales ? r.DetailOtherAmount : 0);
    add.total2 = rowAmount(r.DetailCostPrice, r.DetailQty);
    if (sales) add.total3 = r.DetailTax;
    return r;
  }
  switch (d.ReceiptKind) {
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
      r.DetailGainLossQty = item ? d.DetailItems->gainLossQty[size_t(item)] : 0;
      r.DetailGainLossAmount = item ? d.DetailItems->gainLossAmount[size_t(item)] : 0;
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
  d.DetailItems.reset();
  d.DetailRowCount = 1;
  d.DetailTotal1 = d.DetailTotal2 = d.DetailTotal3 = d.DetailTotal4 = 0;
  d.RowItems.assign(1, 0);
  if (!picked) return;

  const int items = g.StockItemCount;
  d.DetailItems = t.MonthItems;
  d.DetailLines = t.MonthLines;
  const RecordBytes& chd = d.DetailLines;
  // The estimated receipts' total is the totals row's.
  if (command == 644 && d.ReceiptKind == 2 && items >= 1 && d.DetailItems && d.DetailItems->recordCount >= items)
    d.DetailTotal1 = codec::getDouble(files().file(CHM_FILE).readRange(items, 1).constData() + Item::Type3Amount);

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
  auto listed = [&](int type) { return type >= 1 && type <= 11 && (type == types.type || type == types.returnType); };

  const int end = std::min(g.StockDocLineCount, int(t.LineOrderTable.size()));
  // The lines in costing order, those of the listed types and departments.
  for (int k = 1; k < end; ++k) {
    const int n = t.LineOrderTable[size_t(k)];
    if (n < 1 || n > chd.count()) continue;
    const char* line = chd.record(n);
    if (!listed(codec::getInt(line + Line::DocType)) || !taken(codec::getInt(line + Line::DeptNo))) continue;
    d.Rows.push_back({n});
  }
  d.DetailRowCount = int(d.Rows.size());
  d.RowItems = rowItems(d);
  for (size_t row = 1; row < d.Rows.size(); ++row) {
    LineTotals add;
    lineFigures(d, chd.record(d.Rows[row].DetailLineRecord), d.RowItems[row], add);
    d.DetailTotal1 += add.total1;
    d.DetailTotal2 += add.total2;
    d.DetailTotal3 += add.total3;
    d.DetailTotal4 += add.total4;
  }
}

int detailItem(const DetailList& d, int row) {
  return row >= 1 && size_t(row) < d.RowItems.size() ? d.RowItems[size_t(row)] : 0;
}

DetailRowRecords detailRowRecords(const DetailList& d, int row, const DetailItemRecords* items) {
  DetailRowRecords s;
  const RecordBytes& chd = d.DetailLines;
  if (row < 1 || size_t(row) >= d.Rows.size()) return s;
  const int n = d.Rows[size_t(row)].DetailLineRecord;
  if (n < 1 || n > chd.count()) return s;
  const int item = detailItem(d, row);
  LineTotals unused;
  s.line = chd.record(n);
  static_cast<DetailFigures&>(s) = lineFigures(d, s.line, item, unused);
  // The item's record as the catalogue holds it: the month's catalogue is not written while the lists are open.
  if (item && items && items->count(item)) s.item = items->at(item);
  if (item && s.item.isEmpty()) s.item = files().file(CHM_FILE).readRange(item, 1);
  return s;
}

// The bytes of an item record that hold its code, name, model/size and unit: what a printed row shows of it.
constexpr int TextBytes = Item::StockUnit + 4;

DetailItemRecords detailItemRecords(const DetailList& d) {
  DetailItemRecords items;
  int last = 0;
  for (int row = 1; row < d.DetailRowCount && size_t(row) < d.Rows.size(); ++row)
    if (const int item = detailItem(d, row)) {
      items.emplace(item, QByteArray());
      last = std::max(last, item);
    }
  RecordBytes::readInBlocks(CHM_FILE, last, [&items](const RecordBytes& block, int first) {
    for (int i = 1; i <= block.count(); ++i)
      if (const auto it = items.find(first + i - 1); it != items.end()) it->second = QByteArray(block.record(i), TextBytes);
  });
  return items;
}

DetailShownRow detailShownRow(const DetailList& d, int row) {
  const DetailRowRecords r = detailRowRecords(d, row);
  DetailShownRow s;
  static_cast<DetailFigures&>(s) = r;
  if (!r.line) return s;
  s.DetailDocNumber = Trim(gbk::decode(r.line + Line::DocNumber, 6));
  s.DetailCode = Trim(gbk::decode(r.line + Line::StockCode, 8));
  if (!r.item.isEmpty()) {
    const char* item = r.item.constData();
    s.DetailName = gbk::decode(item + Item::StockName, 18);
    s.DetailSpec = Trim(gbk::decode(item + Item::StockSpec, 15));
    s.DetailUnit = gbk::decode(item + Item::StockUnit, 4);
  }
  return s;
}

}  // namespace stock
